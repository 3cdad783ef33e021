#include "base/TimeZone.h"

#include <algorithm>

namespace DateTime {

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kSecondsPerDay = 86400;

std::tm EmptyBreakdown() {
  std::tm fields{};
  fields.tm_isdst = -1;
  return fields;
}

}  // namespace

std::tm* GmTime(std::tm* out, std::int64_t t) {
  if (out == nullptr) return nullptr;
  const std::time_t tt = t;
  return gmtime_r(&tt, out);
}

std::tm* LocalTime(std::tm* out, std::int64_t t) {
  if (out == nullptr) return nullptr;
  const std::time_t tt = t;
  return localtime_r(&tt, out);
}

std::tm GmTime(std::int64_t t) {
  std::tm fields = EmptyBreakdown();
  if (GmTime(&fields, t) == nullptr) fields = EmptyBreakdown();
  return fields;
}

std::tm LocalTime(std::int64_t t) {
  std::tm fields = EmptyBreakdown();
  if (LocalTime(&fields, t) == nullptr) fields = EmptyBreakdown();
  return fields;
}

std::int64_t MkTime(std::tm* fields) { return std::mktime(fields); }

std::int64_t MkGmTime(std::tm* fields) { return timegm(fields); }

std::int64_t UtcToLocalTimeT(std::int64_t t) {
  std::tm fields;
  // Beyond the C library's years there is no zone to apply.
  if (LocalTime(&fields, t) == nullptr) return t;
  return timegm(&fields);
}

std::int64_t LocalToUtcTimeT(std::int64_t t) {
  // The offsets in force a day before and a day after the reading bracket any change of the
  // zone's offset near it. mktime with tm_isdst -1 would do the same, but glibc answers a
  // repeated hour from a hint left by earlier calls, so the rule is spelled out here.
  const std::int64_t before = TimeZoneOffsetTimeT(t - kSecondsPerDay);
  const std::int64_t after = TimeZoneOffsetTimeT(t + kSecondsPerDay);
  const std::int64_t early = t - std::max(before, after);
  const std::int64_t late = t - std::min(before, after);
  // A reading shown twice (clocks set back) is taken at its first occurrence.
  if (UtcToLocalTimeT(early) == t) return early;
  if (UtcToLocalTimeT(late) == t) return late;
  // A reading skipped when clocks go forward is read with the offset in force before the change.
  return t - before;
}

std::int64_t TimeZoneOffsetTimeT(std::int64_t t) { return UtcToLocalTimeT(t) - t; }

std::int64_t TimeZoneOffsetNowTimeT() { return TimeZoneOffsetTimeT(std::time(nullptr)); }

std::int64_t TimeZoneOffset(std::int64_t t) { return TimeZoneOffsetTimeT(t) * kNanosPerSecond; }

std::int64_t TimeZoneOffsetNow() { return TimeZoneOffsetNowTimeT() * kNanosPerSecond; }

}  // namespace DateTime
