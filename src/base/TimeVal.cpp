/*
 * Converts between seconds with nanoseconds and a single count of 100-ns units, and fills either
 * form from gettimeofday.
 */
#include "base/TimeVal.h"

#include "base/FloorDiv.h"

#include <sys/time.h>

namespace {

constexpr std::int64_t kUnitsPerSecond = 10000000;

}  // namespace

FileTimeVal& FileTimeVal::operator=(const TimeVal& tv) {
  // The division drops whatever is below 100 ns: an nsec of 250 counts as 2 units.
  value = static_cast<std::int64_t>(tv.sec) * kUnitsPerSecond + tv.nsec / 100;
  return *this;
}

TimeVal& TimeVal::operator=(const FileTimeVal& ft) {
  // Rounding down keeps nsec from going negative before 1970: a value of -1 becomes sec -1 and
  // nsec 999999900.
  sec = static_cast<std::int32_t>(cmn::FloorDiv(ft.value, kUnitsPerSecond));
  nsec = static_cast<std::uint32_t>(cmn::FloorMod(ft.value, kUnitsPerSecond) * 100);
  return *this;
}

namespace os {

bool GetSystemTime(TimeVal& out) {
  timeval tv{};
  if (gettimeofday(&tv, nullptr) != 0) {
    out = TimeVal{};
    return false;
  }
  out.sec = static_cast<std::int32_t>(tv.tv_sec);
  out.nsec = static_cast<std::uint32_t>(tv.tv_usec) * 1000;
  return true;
}

bool GetSystemTime(FileTimeVal& out) {
  timeval tv{};
  if (gettimeofday(&tv, nullptr) != 0) {
    out = FileTimeVal{};
    return false;
  }
  // Full 64-bit seconds: the 100-ns count has room for times after 2038.
  out.value = static_cast<std::int64_t>(tv.tv_sec) * kUnitsPerSecond + tv.tv_usec * 10;
  return true;
}

}  // namespace os
