// Wall-clock time points: nanoseconds since 1970-01-01 UTC, with their conversions to seconds,
// file times, milliseconds, text and local-shifted readings (UTC plus the zone offset).
#pragma once

#include "base/TimeZone.h"

#include <chrono>
#include <cstdint>

namespace DateTime {

// A system-clock time point at nanosecond resolution.
using SystemTimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// 100-ns units from 1601-01-01 (the file-time epoch) to 1970-01-01.
inline constexpr std::int64_t kFileTimeEpochOffset = 116444736000000000;

class Time : public SystemTimePoint {
 public:
  constexpr Time() = default;
  constexpr Time(const SystemTimePoint& tp) : SystemTimePoint(tp) {}
  constexpr explicit Time(std::chrono::nanoseconds sinceEpoch) : SystemTimePoint(sinceEpoch) {}

  // Nanoseconds since the epoch, UTC.
  std::int64_t Utc() const { return time_since_epoch().count(); }
  // Nanoseconds shifted by the zone offset in force at this instant.
  std::int64_t Local() const;
  // Whole seconds, truncated towards zero.
  std::int64_t UtcTimeT() const { return Utc() / 1000000000; }
  std::int64_t LocalTimeT() const;
  // 100-ns units since 1601; 0 stands for no time and maps to a zero value both ways.
  std::int64_t UtcFileTime() const;
  std::int64_t LocalFileTime() const;

  Time DayStartUtc() const;
  Time NextDayStartUtc() const;
  // UTC instants of the local midnights that open this value's local day and the next one.
  Time DayStartLocal() const;
  Time NextDayStartLocal() const;
  // UTC hours; there is no local variant.
  Time HourStart() const;
  Time NextHourStart() const;

  static Time FromUtcTimeT(std::int64_t s);
  static Time FromLocalTimeT(std::int64_t s);
  static Time FromUtcMillisec(std::uint64_t ms);
  static Time FromUtcMicrosec(std::uint64_t us);
  static Time FromLocalMillisec(std::uint64_t ms);
  static Time FromLocalMicrosec(std::uint64_t us);
  static Time FromUtcFileTime(std::int64_t ft);
  static Time FromLocalFileTime(std::int64_t ft);
  // Parses text with a strftime-style format (std::get_time); fields that are not read stay 0,
  // so a failed parse is not reported. A null text or format throws std::logic_error.
  static Time FromUtcStringW(const wchar_t* text, const wchar_t* format);
  static Time FromLocalStringW(const wchar_t* text, const wchar_t* format);
};

// The system clock now.
Time Now();

}  // namespace DateTime
