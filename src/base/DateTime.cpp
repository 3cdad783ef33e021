#include "base/DateTime.h"

#include "base/FloorDiv.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace DateTime {

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kNanosPerHour = 3600 * kNanosPerSecond;
constexpr std::int64_t kNanosPerDay = kSecondsPerDay * kNanosPerSecond;
constexpr std::int64_t kFileUnitsPerSecond = 10000000;
constexpr std::int64_t kFileEpochSeconds = kFileTimeEpochOffset / kFileUnitsPerSecond;

using cmn::FloorDiv;

constexpr std::int64_t FloorTo(std::int64_t a, std::int64_t unit) { return FloorDiv(a, unit) * unit; }

Time FromNanos(std::int64_t ns) { return Time(std::chrono::nanoseconds(ns)); }

// Local-shifted seconds of the local midnight that opens the day of the UTC instant.
std::int64_t LocalDayStartSeconds(std::int64_t utcNanos) {
  return FloorTo(UtcToLocalTimeT(FloorDiv(utcNanos, kNanosPerSecond)), kSecondsPerDay);
}

Time FromSeconds(std::int64_t s, bool local) { return FromNanos((local ? LocalToUtcTimeT(s) : s) * kNanosPerSecond); }

// Whole units of `perSecond` in `count` become seconds (converted from local when asked), the
// rest becomes nanoseconds.
Time FromUnits(std::uint64_t count, std::uint64_t perSecond, bool local) {
  const auto seconds = static_cast<std::int64_t>(count / perSecond);
  const auto rest = static_cast<std::int64_t>(count % perSecond * (kNanosPerSecond / perSecond));
  return FromNanos(FromSeconds(seconds, local).Utc() + rest);
}

Time FromFileTime(std::int64_t ft, bool local) {
  if (ft == 0) return Time();
  const std::int64_t seconds = FloorDiv(ft, kFileUnitsPerSecond);
  const std::int64_t rest = cmn::FloorMod(ft, kFileUnitsPerSecond);
  return FromNanos(FromSeconds(seconds - kFileEpochSeconds, local).Utc() + rest * 100);
}

Time FromString(const wchar_t* text, const wchar_t* format, bool local) {
  if (text == nullptr || format == nullptr) throw std::logic_error("time text or format is null");
  std::tm fields{};
  std::wistringstream in{std::wstring(text)};
  in >> std::get_time(&fields, format);
  // Read as UTC the fields give local-shifted seconds for a local text.
  return FromSeconds(MkGmTime(&fields), local);
}

}  // namespace

std::int64_t Time::Local() const { return Utc() + TimeZoneOffset(FloorDiv(Utc(), kNanosPerSecond)); }

std::int64_t Time::LocalTimeT() const { return UtcToLocalTimeT(UtcTimeT()); }

std::int64_t Time::UtcFileTime() const {
  if (Utc() == 0) return 0;
  return Utc() / 100 + kFileTimeEpochOffset;
}

std::int64_t Time::LocalFileTime() const {
  if (Utc() == 0) return 0;
  return Utc() / 100 + TimeZoneOffsetTimeT(FloorDiv(Utc(), kNanosPerSecond)) * kFileUnitsPerSecond +
         kFileTimeEpochOffset;
}

Time Time::DayStartUtc() const { return FromNanos(FloorTo(Utc(), kNanosPerDay)); }
Time Time::NextDayStartUtc() const { return FromNanos(FloorTo(Utc(), kNanosPerDay) + kNanosPerDay); }
Time Time::HourStart() const { return FromNanos(FloorTo(Utc(), kNanosPerHour)); }
Time Time::NextHourStart() const { return FromNanos(FloorTo(Utc(), kNanosPerHour) + kNanosPerHour); }

Time Time::DayStartLocal() const { return FromSeconds(LocalDayStartSeconds(Utc()), true); }

Time Time::NextDayStartLocal() const { return FromSeconds(LocalDayStartSeconds(Utc()) + kSecondsPerDay, true); }

Time Time::FromUtcTimeT(std::int64_t s) { return FromSeconds(s, false); }
Time Time::FromLocalTimeT(std::int64_t s) { return FromSeconds(s, true); }
Time Time::FromUtcMillisec(std::uint64_t ms) { return FromUnits(ms, 1000, false); }
Time Time::FromUtcMicrosec(std::uint64_t us) { return FromUnits(us, 1000000, false); }
Time Time::FromLocalMillisec(std::uint64_t ms) { return FromUnits(ms, 1000, true); }
Time Time::FromLocalMicrosec(std::uint64_t us) { return FromUnits(us, 1000000, true); }
Time Time::FromUtcFileTime(std::int64_t ft) { return FromFileTime(ft, false); }
Time Time::FromLocalFileTime(std::int64_t ft) { return FromFileTime(ft, true); }

Time Time::FromUtcStringW(const wchar_t* text, const wchar_t* format) { return FromString(text, format, false); }

Time Time::FromLocalStringW(const wchar_t* text, const wchar_t* format) { return FromString(text, format, true); }

Time Now() { return Time(std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now())); }

}  // namespace DateTime
