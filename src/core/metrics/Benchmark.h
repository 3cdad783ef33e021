// A stopwatch metric: the whole seconds of the last completed start-stop pair, collected as a
// counter.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"

#include <atomic>
#include <cstdint>

namespace metrics {

// Start and Stop come from one thread at a time (the owner's); any thread may read.
class Benchmark : public Metric {
 public:
  static constexpr Type kType = Type::Counter;

  Benchmark();
  // With the time source the stopwatch reads instead of the system clock.
  explicit Benchmark(TimeSource now);

  void Start();
  void Stop();
  // Whole seconds, truncated toward zero; a running measurement shows only once it stops.
  std::int64_t Get() const noexcept;

  ClientMetric Collect() const override;
  void Clear() override;

 private:
  TimeSource now_;
  std::atomic<bool> running_{false};
  std::atomic<std::int64_t> start_{0};    // nanoseconds since the epoch
  std::atomic<std::int64_t> elapsed_{0};  // nanoseconds
};

}  // namespace metrics
