// A counter metric: an atomic total that only grows, until cleared.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"

#include <atomic>
#include <cstdint>

namespace metrics {

// Made for T = long, int, unsigned long.
template <class T>
class Counter : public Metric {
 public:
  static constexpr Type kType = Type::Counter;

  Counter() noexcept : Metric(kType) {}

  void Increment() noexcept { value_.fetch_add(1); }
  // Zero and negative amounts change nothing.
  void Increment(T amount) noexcept {
    if (amount > 0) value_.fetch_add(amount);
  }
  T Value() const noexcept { return value_.load(); }
  // Reads and replaces in one step, so no increment falls between the reading and the clearing.
  T Exchange(T value) noexcept { return value_.exchange(value); }

  ClientMetric Collect() const override {
    ClientMetric m;
    m.value = ClientMetric::Counter(static_cast<std::int64_t>(value_.load()));
    m.timestamp = NowNs() / 1000;
    return m;
  }
  void Clear() override { value_.store(0); }

 private:
  std::atomic<T> value_{0};
};

}  // namespace metrics
