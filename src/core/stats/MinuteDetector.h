// Tells its owner, when asked, that a new period of N whole minutes of the wall clock has begun;
// owners of statistics ask it in their periodic work and write their records on a yes.
#pragma once

#include "core/metrics/Clock.h"

#include <cstdint>

// Periods are aligned to multiples of N minutes since the epoch. Not locked.
class MinuteDetector {
 public:
  // N = 0 counts as 1. `now` is the wall clock; empty: the system clock.
  explicit MinuteDetector(unsigned int minutes = 1, metrics::TimeSource now = {});

  // True once after each period boundary; the very first question only primes the detector.
  bool CheckMinue();
  // Stores the current period without answering: the next true comes with the next period.
  void ResetMinue();
  unsigned int GetMinuteNum() const noexcept { return minutes_; }
  // Keeps the stored period.
  void SetMinuteNum(unsigned int minutes) noexcept { minutes_ = minutes == 0 ? 1 : minutes; }

 private:
  std::uint64_t CurrentPeriod() const;

  std::uint64_t last_ = 0;  // start of the last seen period in minutes since the epoch; 0: never asked
  unsigned int minutes_;
  metrics::TimeSource now_;
};
