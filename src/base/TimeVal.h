// Fixed-width time stamps for stored file times and generator seeds, and the current time of day
// in either form.
#pragma once

#include <cstdint>

struct FileTimeVal;

// Seconds since 1970-01-01 UTC (times after 2038-01-19 03:14:07 do not fit) and nanoseconds.
struct TimeVal {
  std::int32_t sec = 0;
  std::uint32_t nsec = 0;

  // The inverse of FileTimeVal's assignment from a TimeVal: 100-ns units since 1970.
  TimeVal& operator=(const FileTimeVal& ft);
};

// 100-ns units since 1970-01-01 UTC.
struct FileTimeVal {
  std::int64_t value = 0;

  FileTimeVal& operator=(const TimeVal& tv);
};

static_assert(sizeof(TimeVal) == 8 && sizeof(FileTimeVal) == 8);

namespace os {

// The current time of day; false with zero fields when the system call fails.
bool GetSystemTime(TimeVal& out);
bool GetSystemTime(FileTimeVal& out);

}  // namespace os
