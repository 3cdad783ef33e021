#include "base/PutTime.h"

#include "base/FloorDiv.h"

#include <iomanip>
#include <sstream>

namespace DateTime {

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kNanosPerMilli = 1000000;

}  // namespace

template <class CharT>
std::basic_ostream<CharT>& PutTmTime<CharT>::ToStream(std::basic_ostream<CharT>& os) const {
  if (!IsSet()) return os;
  os << std::put_time(&time, format);
  if (hasMillisec) os << CharT('.') << std::setfill(CharT('0')) << std::setw(3) << millisec;
  return os;
}

template <class CharT>
std::basic_string<CharT> PutTmTime<CharT>::ToString() const {
  std::basic_ostringstream<CharT> os;
  ToStream(os);
  return os.str();
}

template <class CharT, bool WithMillisec, bool AsUtc>
void PutTime<CharT, WithMillisec, AsUtc>::Set(std::int64_t seconds, std::int64_t millis, bool utc,
                                              const CharT* pattern) {
  this->time = utc ? GmTime(seconds) : LocalTime(seconds);
  this->format = pattern;
  if (WithMillisec) {
    this->millisec = millis;
    this->hasMillisec = true;
  }
}

template <class CharT, bool WithMillisec, bool AsUtc>
void PutTime<CharT, WithMillisec, AsUtc>::SetFromNanos(std::int64_t nanos, bool utc, const CharT* pattern) {
  // Floor division keeps the milliseconds of times before 1970 within 0..999.
  Set(cmn::FloorDiv(nanos, kNanosPerSecond), cmn::FloorMod(nanos, kNanosPerSecond) / kNanosPerMilli, utc, pattern);
}

template <class CharT, bool WithMillisec, bool AsUtc>
PutTime<CharT, WithMillisec, AsUtc>::PutTime(const SystemTimePoint& tp, const CharT* pattern) {
  const std::int64_t nanos = tp.time_since_epoch().count();
  if (nanos / kNanosPerSecond != 0) SetFromNanos(nanos, AsUtc, pattern);
}

template <class CharT, bool WithMillisec, bool AsUtc>
PutTime<CharT, WithMillisec, AsUtc>::PutTime(const std::chrono::steady_clock::time_point& tp, const CharT* pattern) {
  const std::int64_t nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(tp.time_since_epoch()).count();
  if (nanos != 0) SetFromNanos(nanos, true, pattern);
}

template <class CharT, bool WithMillisec, bool AsUtc>
void PutTime<CharT, WithMillisec, AsUtc>::_Init(std::int64_t durationMs, const CharT* pattern) {
  Set(cmn::FloorDiv(durationMs, 1000), cmn::FloorMod(durationMs, 1000), true, pattern);
}

template struct PutTmTime<char>;
template struct PutTmTime<wchar_t>;
template struct PutTime<char, false, false>;
template struct PutTime<char, false, true>;
template struct PutTime<char, true, false>;
template struct PutTime<char, true, true>;
template struct PutTime<wchar_t, false, false>;
template struct PutTime<wchar_t, false, true>;
template struct PutTime<wchar_t, true, false>;
template struct PutTime<wchar_t, true, true>;

}  // namespace DateTime
