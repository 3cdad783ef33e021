// A gauge metric: an atomic value set by its owner.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"

#include <atomic>

namespace metrics {

// Made for T = long, int, unsigned long.
template <class T>
class Gauge : public Metric {
 public:
  static constexpr Type kType = Type::Gauge;

  Gauge() noexcept : Metric(kType) {}

  void Set(T value) noexcept { value_.store(value); }
  T Value() const noexcept { return value_.load(); }

  ClientMetric Collect() const override {
    ClientMetric m;
    m.value = ClientMetric::Gauge(static_cast<double>(value_.load()));
    m.timestamp = NowNs() / 1000;
    return m;
  }
  void Clear() override { value_.store(0); }

 private:
  std::atomic<T> value_{0};
};

}  // namespace metrics
