// The local time zone of the process: breakdowns of seconds since 1970 and the conversions
// between UTC seconds and local-shifted seconds (UTC plus the zone offset at that instant).
#pragma once

#include <cstdint>
#include <ctime>

namespace DateTime {

// UTC seconds to local-shifted seconds: broken down as local time, read back as UTC.
std::int64_t UtcToLocalTimeT(std::int64_t t);
// Local-shifted seconds to the UTC instant whose local wall-clock reading they show, with the
// offset (daylight saving included) in force at that instant. A reading that occurs twice when
// clocks go back gives the first instant; one skipped when they go forward is read with the
// offset from before the change (02:30 becomes 03:30 summer time).
std::int64_t LocalToUtcTimeT(std::int64_t t);

// Local wall-clock time minus UTC at instant t (seconds since 1970), daylight saving included.
std::int64_t TimeZoneOffsetTimeT(std::int64_t t);
std::int64_t TimeZoneOffsetNowTimeT();
// The same offsets in nanoseconds.
std::int64_t TimeZoneOffset(std::int64_t t);
std::int64_t TimeZoneOffsetNow();

// Fill the caller's record with the UTC / local breakdown of t; null when the C library fails.
std::tm* GmTime(std::tm* out, std::int64_t t);
std::tm* LocalTime(std::tm* out, std::int64_t t);
// The breakdown by value; all fields 0 with tm_isdst -1 when the C library fails.
std::tm GmTime(std::int64_t t);
std::tm LocalTime(std::int64_t t);

// mktime (fields read as local time) and timegm (fields read as UTC).
std::int64_t MkTime(std::tm* fields);
std::int64_t MkGmTime(std::tm* fields);

}  // namespace DateTime
