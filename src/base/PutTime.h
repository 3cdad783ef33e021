// Stream formatters that write a time stamp with a strftime-style format and, when asked, a point
// and three millisecond digits (debug-log and statistics time stamps).
#pragma once

#include "base/DateTime.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>

namespace DateTime {

// A broken-down time with the format to write it in. The format is not owned: the caller keeps
// it alive until the value has been written. Unset (writes nothing) while the format is null.
template <class CharT>
struct PutTmTime {
  std::tm time{};
  const CharT* format = nullptr;
  std::int64_t millisec = 0;
  bool hasMillisec = false;

  bool IsSet() const { return format != nullptr; }
  std::basic_ostream<CharT>& ToStream(std::basic_ostream<CharT>& os) const;
  std::basic_string<CharT> ToString() const;
};

template <class CharT>
std::basic_ostream<CharT>& operator<<(std::basic_ostream<CharT>& os, const PutTmTime<CharT>& v) {
  return v.ToStream(os);
}

// WithMillisec appends the milliseconds; AsUtc breaks system-clock times down as UTC, else local.
template <class CharT, bool WithMillisec, bool AsUtc>
struct PutTime : PutTmTime<CharT> {
  PutTime() = default;
  // Unset when the whole seconds (truncated towards zero) are 0.
  PutTime(const SystemTimePoint& tp, const CharT* pattern);
  // Elapsed time shown as a time of day from 1970-01-01 UTC; unset for a zero count.
  PutTime(const std::chrono::steady_clock::time_point& tp, const CharT* pattern);
  // A duration shown as a time of day from 1970-01-01 UTC; always set.
  PutTime(std::chrono::milliseconds duration, const CharT* pattern) { _Init(duration.count(), pattern); }

  void _Init(std::int64_t durationMs, const CharT* pattern);

 private:
  void Set(std::int64_t seconds, std::int64_t millis, bool utc, const CharT* pattern);
  void SetFromNanos(std::int64_t nanos, bool utc, const CharT* pattern);
};

extern template struct PutTmTime<char>;
extern template struct PutTmTime<wchar_t>;
extern template struct PutTime<char, false, false>;
extern template struct PutTime<char, false, true>;
extern template struct PutTime<char, true, false>;
extern template struct PutTime<char, true, true>;
extern template struct PutTime<wchar_t, false, false>;
extern template struct PutTime<wchar_t, false, true>;
extern template struct PutTime<wchar_t, true, false>;
extern template struct PutTime<wchar_t, true, true>;

}  // namespace DateTime
