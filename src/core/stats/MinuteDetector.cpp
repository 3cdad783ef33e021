/*
 * Rounds the clock down to a period start and compares it with the stored one.
 */
#include "core/stats/MinuteDetector.h"

#include "core/stats/StatSupport.h"

#include <utility>

MinuteDetector::MinuteDetector(unsigned int minutes, metrics::TimeSource now) : now_(std::move(now)) {
  // Gives minutes_ its first value and turns 0 into 1, so CurrentPeriod cannot divide by zero.
  SetMinuteNum(minutes);
}

std::uint64_t MinuteDetector::CurrentPeriod() const {
  const std::int64_t ns = stats::NowNs(now_);
  const std::uint64_t seconds = ns > 0 ? static_cast<std::uint64_t>(ns / 1000000000) : 0;
  // Integer division aligns the minute: with N=15, minute 1007 gives 1005.
  return seconds / 60 / minutes_ * minutes_;
}

bool MinuteDetector::CheckMinue() {
  const std::uint64_t current = CurrentPeriod();
  // Any difference counts, so a clock set back into an earlier period also answers true.
  if (current == last_) return false;
  const bool primed = last_ != 0;
  last_ = current;
  return primed;
}

void MinuteDetector::ResetMinue() { last_ = CurrentPeriod(); }
