// Calendar date and time in separate fields, without a time zone: filled from the clock, a C
// broken-down time or fixed-layout text, written as fixed-layout text and counted from 1970.
#pragma once

#include "base/TimeVal.h"

#include <compare>
#include <cstdint>
#include <ctime>
#include <tuple>
#include <type_traits>

namespace DateTime {

// Days before each month in a common year.
inline constexpr std::uint16_t month_acc[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

struct UnpackedValue {
  std::uint16_t year = 0;
  std::uint16_t month = 0;      // 1 = January
  std::uint16_t dayOfWeek = 0;  // 0 = Sunday
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t millisecond = 0;

  UnpackedValue() = default;
  explicit UnpackedValue(const std::tm& fields);

  // From a std::tm given by address; the millisecond keeps its value.
  void _SetFromSystemStruc(const void* fields);
  std::tm GetAsStdTm() const;
  // Every field to 0, the date included.
  void _ClearTime();

  // The real-time clock; unchanged when it cannot be read, all zero when the breakdown fails.
  void SetCurrentUtcTime();
  void SetCurrentLocalTime();
  // The stamp's seconds broken down as UTC; false with all fields 0 when that fails.
  bool SetFromTimeVal(const TimeVal& tv);

  // Counts from 1970-01-01 read from the fields as they stand (every fourth year a leap year).
  // They throw std::invalid_argument for a year before 1970. A month outside 1..12 carries into
  // the year (13 is January of the next year, 0 December of the year before).
  std::uint32_t GetDateAsInteger() const;
  std::uint32_t GetDateAsIntegerMJD() const;
  std::uint64_t GetTotalHoursAsInteger() const;
  std::uint64_t GetTotalMinutesAsInteger() const;
  std::uint64_t GetTotalSecondsAsInteger() const;
  std::uint64_t GetTotalMillisecondsAsInteger() const;
  // Year, month and day from days since 1970-01-01; other fields unchanged.
  void SetDateFromInteger(std::uint32_t days);
  // Date and time from milliseconds since 1970-01-01; the day of week is unchanged.
  void SetTotalMillisecondsFromInteger(std::uint64_t ms);

  // Fixed layouts of digits; true and the fields set only when the text matches. A separator of
  // 0 never matches. Characters after the layout are not looked at.
  bool SetDateFromString(const wchar_t* text, wchar_t sep);  // YYYY-MM-DD
  bool SetDateFromCompactString(const wchar_t* text);        // YYYYMMDD
  bool SetTimeFromString(const wchar_t* text, wchar_t sep);  // HH:MM:SS.mmm
  bool SetDateTimeFromString(const wchar_t* text, wchar_t dateSep, wchar_t timeSep);

  // Each writes a terminating zero into the caller's buffer and returns a pointer to it.
  // YYYY-MM-DD (11 characters with the zero), or YYYYMMDD (9) when sep is 0.
  template <class CharT>
  CharT* FormatDate(CharT* buf, std::type_identity_t<CharT> sep) const;
  // HH:MM:SS.mmm (13), or HHMMSS without milliseconds (7) when sep is 0.
  template <class CharT>
  CharT* FormatTime(CharT* buf, std::type_identity_t<CharT> sep) const;
  // YYYYMMDD-HHMMSS (16).
  template <class CharT>
  CharT* FormatDateTimeCompact(CharT* buf) const;
  // Date, middle separator (left out when 0), time: 2024/05/01 13:45:12.345 (24).
  template <class CharT>
  CharT* FormatDateTime(CharT* buf, std::type_identity_t<CharT> dateSep, std::type_identity_t<CharT> timeSep,
                        std::type_identity_t<CharT> midSep) const;

  // Year, month, day, hour, minute, second, millisecond; the day of week takes no part.
  bool operator==(const UnpackedValue& o) const;
  std::strong_ordering operator<=>(const UnpackedValue& o) const;

 private:
  auto Key() const { return std::tie(year, month, day, hour, minute, second, millisecond); }
  void SetFromBreakdown(const std::tm& fields);
};

static_assert(sizeof(UnpackedValue) == 16);

inline bool UnpackedValue::operator==(const UnpackedValue& o) const { return Key() == o.Key(); }
inline std::strong_ordering UnpackedValue::operator<=>(const UnpackedValue& o) const { return Key() <=> o.Key(); }

extern template char* UnpackedValue::FormatDate<char>(char*, char) const;
extern template wchar_t* UnpackedValue::FormatDate<wchar_t>(wchar_t*, wchar_t) const;
extern template char* UnpackedValue::FormatTime<char>(char*, char) const;
extern template wchar_t* UnpackedValue::FormatTime<wchar_t>(wchar_t*, wchar_t) const;
extern template char* UnpackedValue::FormatDateTimeCompact<char>(char*) const;
extern template wchar_t* UnpackedValue::FormatDateTimeCompact<wchar_t>(wchar_t*) const;
extern template char* UnpackedValue::FormatDateTime<char>(char*, char, char, char) const;
extern template wchar_t* UnpackedValue::FormatDateTime<wchar_t>(wchar_t*, wchar_t, wchar_t, wchar_t) const;

}  // namespace DateTime
