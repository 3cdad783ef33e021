/*
 * Turns calendar fields into counts from 1970 and back, and reads and writes them as fixed-width
 * text. The counting getters start from DaysSince1970, whose arithmetic SetDateFromInteger undoes,
 * so a change to one needs the matching change in the other. The clock, TimeVal and std::tm
 * sources go through SetFromBreakdown. Parsers collect digits in temporary field groups and assign
 * them only after the whole layout has matched, so a failed parse leaves the object as it was.
 * Formatters return the position of the terminating zero, which lets them be chained.
 */
#include "base/UnpackedValue.h"

#include "base/FloorDiv.h"
#include "base/TimeZone.h"

#include <time.h>
#include <stdexcept>

namespace DateTime {

namespace {

constexpr std::int64_t kDaysPer4Years = 1461;
constexpr std::int64_t kMillisPerDay = 86400000;
constexpr std::uint32_t kMjdOf1970 = 40587;

[[noreturn]] void ThrowYearBefore1970() {
  throw std::invalid_argument("UnpackedValue::GetDateAsInteger() : year must not be less 1970");
}

// Days since 1970-01-01 with a leap year every fourth year.
std::int64_t DaysSince1970(const UnpackedValue& v) {
  if (v.year < 1970) ThrowYearBefore1970();
  std::int64_t year = v.year;
  std::int64_t month = v.month;
  if (month < 1 || month > 12) {
    // Counting in months lets one division carry either way: 1970 with month 13 is 23652, which
    // gives 1971 and month 1.
    const std::int64_t months = year * 12 + month - 1;
    year = cmn::FloorDiv(months, 12);
    month = cmn::FloorMod(months, 12) + 1;
    // The carry can move the year back, so 1970 with month 0 becomes December 1969 and is refused
    // here.
    if (year < 1970) ThrowYearBefore1970();
  }
  // Counts from 1968, a leap year that starts 731 days before 1970. The term year % 4 * 365 leaves
  // out the leap day of the block's first year, and the 1-based day makes up for it: 1970-01-01
  // gives 0 + 730 + 0 + 1 - 731 = 0.
  std::int64_t days = (year - 1968) / 4 * kDaysPer4Years + year % 4 * 365 + month_acc[month - 1] + v.day - 731;
  // The leap day of a leap year lies ahead in January and February.
  if (year % 4 == 0 && month <= 2) --days;
  return days;
}

std::uint64_t TotalSeconds(const UnpackedValue& v) {
  // Hour, minute and second are added without a range check, so hour 24 counts as midnight of the
  // next day.
  return static_cast<std::uint64_t>(DaysSince1970(v)) * 86400 + v.hour * 3600u + v.minute * 60u + v.second;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads `count` digits at p and moves past them; p stays put when they are not all digits.
bool ReadDigits(const wchar_t*& p, int count, std::uint16_t& value) {
  unsigned v = 0;
  for (int i = 0; i < count; ++i) {
    // The terminating zero is no digit, so a short text ends the loop before anything behind it is
    // read.
    if (!IsDigit(p[i])) return false;
    v = v * 10 + static_cast<unsigned>(p[i] - L'0');
  }
  value = static_cast<std::uint16_t>(v);
  p += count;
  return true;
}

// Moves past c; the terminating zero never matches, so nothing beyond it is read.
bool ReadChar(const wchar_t*& p, wchar_t c) {
  if (c == 0 || *p != c) return false;
  ++p;
  return true;
}

struct DateFields {
  std::uint16_t year = 0, month = 0, day = 0;
};

struct TimeFields {
  std::uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Checks the layout only, so month 13 or day 00 passes. A mismatch can leave p partway through the
// date, so callers must give up then.
bool ReadDate(const wchar_t*& p, wchar_t sep, DateFields& d) {
  return ReadDigits(p, 4, d.year) && ReadChar(p, sep) && ReadDigits(p, 2, d.month) && ReadChar(p, sep) &&
         ReadDigits(p, 2, d.day);
}

bool ReadTime(const wchar_t*& p, wchar_t sep, TimeFields& t) {
  return ReadDigits(p, 2, t.hour) && ReadChar(p, sep) && ReadDigits(p, 2, t.minute) && ReadChar(p, sep) &&
         ReadDigits(p, 2, t.second) && ReadChar(p, L'.') && ReadDigits(p, 3, t.millisecond);
}

void Assign(UnpackedValue& v, const DateFields& d) {
  v.year = d.year;
  v.month = d.month;
  v.day = d.day;
}

void Assign(UnpackedValue& v, const TimeFields& t) {
  v.hour = t.hour;
  v.minute = t.minute;
  v.second = t.second;
  v.millisecond = t.millisecond;
}

template <class CharT>
CharT* PutDigits(CharT* p, unsigned value, int width) {
  // Fills from the right, so leading zeros appear by themselves and digits beyond the width are
  // lost: 123 at width 2 gives 23.
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<CharT>('0' + value % 10);
    value /= 10;
  }
  return p + width;
}

}  // namespace

UnpackedValue::UnpackedValue(const std::tm& fields) { SetFromBreakdown(fields); }

// Leaves millisecond untouched, since std::tm has no such field; the clock and TimeVal setters
// store it themselves afterwards.
void UnpackedValue::SetFromBreakdown(const std::tm& fields) {
  year = static_cast<std::uint16_t>(fields.tm_year + 1900);
  month = static_cast<std::uint16_t>(fields.tm_mon + 1);
  dayOfWeek = static_cast<std::uint16_t>(fields.tm_wday);
  day = static_cast<std::uint16_t>(fields.tm_mday);
  hour = static_cast<std::uint16_t>(fields.tm_hour);
  minute = static_cast<std::uint16_t>(fields.tm_min);
  second = static_cast<std::uint16_t>(fields.tm_sec);
}

void UnpackedValue::_SetFromSystemStruc(const void* fields) {
  if (fields != nullptr) SetFromBreakdown(*static_cast<const std::tm*>(fields));
}

std::tm UnpackedValue::GetAsStdTm() const {
  // tm_isdst and tm_yday stay 0, so mktime would take the result as standard time.
  std::tm fields{};
  fields.tm_sec = second;
  fields.tm_min = minute;
  fields.tm_hour = hour;
  fields.tm_mday = day;
  fields.tm_mon = month - 1;
  fields.tm_year = year - 1900;
  fields.tm_wday = dayOfWeek;
  return fields;
}

void UnpackedValue::_ClearTime() { *this = UnpackedValue(); }

namespace {

// Fills v from the real-time clock broken down by `breakdown`.
template <class Breakdown>
void SetFromClock(UnpackedValue& v, Breakdown breakdown) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
  std::tm fields{};
  if (breakdown(&fields, now.tv_sec) == nullptr) {
    v._ClearTime();
    return;
  }
  // Replaces the whole object, millisecond included, so the clock's milliseconds must be stored
  // after this line.
  v = UnpackedValue(fields);
  v.millisecond = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
}

}  // namespace

void UnpackedValue::SetCurrentUtcTime() {
  SetFromClock(*this, [](std::tm* out, std::int64_t t) { return GmTime(out, t); });
}

void UnpackedValue::SetCurrentLocalTime() {
  SetFromClock(*this, [](std::tm* out, std::int64_t t) { return LocalTime(out, t); });
}

bool UnpackedValue::SetFromTimeVal(const TimeVal& tv) {
  std::tm fields{};
  if (GmTime(&fields, tv.sec) == nullptr) {
    _ClearTime();
    return false;
  }
  *this = UnpackedValue(fields);
  millisecond = static_cast<std::uint16_t>(tv.nsec / 1000000);
  return true;
}

std::uint32_t UnpackedValue::GetDateAsInteger() const { return static_cast<std::uint32_t>(DaysSince1970(*this)); }

std::uint32_t UnpackedValue::GetDateAsIntegerMJD() const { return GetDateAsInteger() + kMjdOf1970; }

std::uint64_t UnpackedValue::GetTotalHoursAsInteger() const {
  return static_cast<std::uint64_t>(DaysSince1970(*this)) * 24 + hour;
}

std::uint64_t UnpackedValue::GetTotalMinutesAsInteger() const {
  return static_cast<std::uint64_t>(DaysSince1970(*this)) * 1440 + hour * 60u + minute;
}

std::uint64_t UnpackedValue::GetTotalSecondsAsInteger() const { return TotalSeconds(*this); }

std::uint64_t UnpackedValue::GetTotalMillisecondsAsInteger() const { return TotalSeconds(*this) * 1000 + millisecond; }

void UnpackedValue::SetDateFromInteger(std::uint32_t days) {
  // Days since 1968-01-01, widened first so that the largest 32-bit count cannot wrap.
  const std::uint64_t c = static_cast<std::uint64_t>(days) + 731;
  const std::uint64_t blockStart = 1968 + c / kDaysPer4Years * 4;
  std::uint64_t d = c % kDaysPer4Years;
  // Index 59 of a four-year block, after 31 days of January and 28 of February, is its 29
  // February, which month_acc has no place for.
  if (d == 59) {
    year = static_cast<std::uint16_t>(blockStart);
    month = 2;
    day = 29;
    return;
  }
  if (d > 59) --d;  // past the leap day
  // With the leap day taken out, each of the four years has 365 days and d / 365 is 0 to 3. Day
  // 19844 gives block 2024 and d 121, reduced to 120, which is 1 May 2024.
  year = static_cast<std::uint16_t>(blockStart + d / 365);
  const auto dayOfYear = static_cast<std::uint16_t>(d % 365);
  // The search stops at January at the latest, because month_acc[0] is 0.
  int m = 11;
  while (month_acc[m] > dayOfYear) --m;
  month = static_cast<std::uint16_t>(m + 1);
  day = static_cast<std::uint16_t>(dayOfYear - month_acc[m] + 1);
}

void UnpackedValue::SetTotalMillisecondsFromInteger(std::uint64_t ms) {
  millisecond = static_cast<std::uint16_t>(ms % 1000);
  second = static_cast<std::uint16_t>(ms / 1000 % 60);
  minute = static_cast<std::uint16_t>(ms / 60000 % 60);
  hour = static_cast<std::uint16_t>(ms / 3600000 % 24);
  SetDateFromInteger(static_cast<std::uint32_t>(ms / kMillisPerDay));
}

bool UnpackedValue::SetDateFromString(const wchar_t* text, wchar_t sep) {
  DateFields d;
  if (text == nullptr || !ReadDate(text, sep, d)) return false;
  Assign(*this, d);
  return true;
}

bool UnpackedValue::SetDateFromCompactString(const wchar_t* text) {
  DateFields d;
  if (text == nullptr || !(ReadDigits(text, 4, d.year) && ReadDigits(text, 2, d.month) && ReadDigits(text, 2, d.day))) {
    return false;
  }
  Assign(*this, d);
  return true;
}

// The point before the milliseconds is fixed, whatever sep is.
bool UnpackedValue::SetTimeFromString(const wchar_t* text, wchar_t sep) {
  TimeFields t;
  if (text == nullptr || !ReadTime(text, sep, t)) return false;
  Assign(*this, t);
  return true;
}

bool UnpackedValue::SetDateTimeFromString(const wchar_t* text, wchar_t dateSep, wchar_t timeSep) {
  DateFields d;
  TimeFields t;
  if (text == nullptr || !ReadDate(text, dateSep, d) || !ReadChar(text, L' ') || !ReadTime(text, timeSep, t)) {
    return false;
  }
  Assign(*this, d);
  Assign(*this, t);
  return true;
}

template <class CharT>
CharT* UnpackedValue::FormatDate(CharT* buf, std::type_identity_t<CharT> sep) const {
  // A year above 9999 loses its leading digit: 12024 is written as 2024.
  CharT* p = PutDigits(buf, year % 10000u, 4);
  if (sep != 0) *p++ = sep;
  p = PutDigits(p, month, 2);
  if (sep != 0) *p++ = sep;
  p = PutDigits(p, day, 2);
  *p = 0;
  return p;
}

template <class CharT>
CharT* UnpackedValue::FormatTime(CharT* buf, std::type_identity_t<CharT> sep) const {
  CharT* p = PutDigits(buf, hour, 2);
  if (sep != 0) *p++ = sep;
  p = PutDigits(p, minute, 2);
  if (sep != 0) *p++ = sep;
  p = PutDigits(p, second, 2);
  if (sep != 0) {
    *p++ = CharT('.');
    p = PutDigits(p, millisecond, 3);
  }
  *p = 0;
  return p;
}

template <class CharT>
CharT* UnpackedValue::FormatDateTimeCompact(CharT* buf) const {
  // The returned pointer is at the date's terminating zero, which the dash overwrites. Passing 0
  // to FormatTime also leaves out the milliseconds.
  CharT* p = FormatDate(buf, 0);
  *p++ = CharT('-');
  return FormatTime(p, 0);
}

template <class CharT>
CharT* UnpackedValue::FormatDateTime(CharT* buf, std::type_identity_t<CharT> dateSep,
                                     std::type_identity_t<CharT> timeSep, std::type_identity_t<CharT> midSep) const {
  CharT* p = FormatDate(buf, dateSep);
  if (midSep != 0) *p++ = midSep;
  return FormatTime(p, timeSep);
}

// The template bodies are in this file and the header declares these instantiations extern, so
// using another character type elsewhere would fail to link.
template char* UnpackedValue::FormatDate<char>(char*, char) const;
template wchar_t* UnpackedValue::FormatDate<wchar_t>(wchar_t*, wchar_t) const;
template char* UnpackedValue::FormatTime<char>(char*, char) const;
template wchar_t* UnpackedValue::FormatTime<wchar_t>(wchar_t*, wchar_t) const;
template char* UnpackedValue::FormatDateTimeCompact<char>(char*) const;
template wchar_t* UnpackedValue::FormatDateTimeCompact<wchar_t>(wchar_t*) const;
template char* UnpackedValue::FormatDateTime<char>(char*, char, char, char) const;
template wchar_t* UnpackedValue::FormatDateTime<wchar_t>(wchar_t*, wchar_t, wchar_t, wchar_t) const;

}  // namespace DateTime
