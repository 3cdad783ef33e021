// A probe that measures how long a scope takes and writes a record of level 0 to the
// program's debug log when that reaches 5 ms.
#pragma once

#include <cstdint>

#include "base/hrt.h"

class DbgDuration {
 public:
  using Clock = std::uint64_t (*)();

  // `name` is not copied: it must outlive the probe. `clock` gives monotonic nanoseconds.
  explicit DbgDuration(const wchar_t* name, Clock clock = &hrt::GetClock)
      : m_clock(clock), m_start(clock()), m_name(name) {}
  DbgDuration(const DbgDuration&) = delete;
  DbgDuration& operator=(const DbgDuration&) = delete;
  // Writes "DURATION: <ms> ms : <name>" when the scope took 5 ms or more.
  ~DbgDuration();

 private:
  Clock m_clock;
  std::uint64_t m_start;
  std::uint32_t m_thresholdMs = 5;
  const wchar_t* m_name;
};
