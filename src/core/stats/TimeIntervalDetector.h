// Tells its owner that a given interval of seconds or milliseconds of the wall clock has passed
// since it last said so.
#pragma once

#include "core/metrics/Clock.h"

#include <chrono>
#include <cstdint>
#include <utility>

// Made for Dur = std::chrono::seconds and std::chrono::milliseconds. Not locked.
template <class Dur>
class TimeIntervalDetector {
 public:
  // Interval 0, not started: never true until reset. `now` is the wall clock; empty: the system
  // clock.
  explicit TimeIntervalDetector(metrics::TimeSource now = {}) : now_(std::move(now)) {}
  // Started now.
  explicit TimeIntervalDetector(Dur interval, metrics::TimeSource now = {})
      : interval_(interval.count()), now_(std::move(now)) {
    Reset();
  }

  // The wall clock as a count of Dur since the epoch, truncated toward zero.
  std::int64_t Now() const {
    const std::int64_t ns = now_ ? now_() : metrics::NowNs();
    return std::chrono::duration_cast<Dur>(std::chrono::nanoseconds(ns)).count();
  }
  void Reset() { last_ = Now(); }
  void Reset(Dur interval) {
    interval_ = interval.count();
    Reset();
  }
  void Reset(unsigned long interval) {
    interval_ = static_cast<std::int64_t>(interval);
    Reset();
  }

  // True when the interval has passed since the start or the previous true answer.
  bool CheckTimeInterval() {
    if (last_ == 0) return false;
    const std::int64_t now = Now();
    if (now - last_ < interval_) return false;
    last_ = now;
    return true;
  }

 private:
  std::int64_t interval_ = 0;  // count of Dur
  std::int64_t last_ = 0;      // count of Dur since the epoch; 0: not started
  metrics::TimeSource now_;
};
