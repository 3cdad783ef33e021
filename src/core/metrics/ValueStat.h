// A value statistic metric: count, average, minimum and maximum (with the time of the maximum)
// of observed values, read as a ValueStatData snapshot.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"
#include "core/metrics/StatArith.h"
#include "core/metrics/StatData.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace metrics {

// Made for T = double, float, int, unsigned int, long, unsigned long. One owner thread observes
// without a lock; the fields are atomics so that a reader on another thread never sees a torn
// value, only figures of slightly different moments. Get and Collect serialise on the mutex.
template <class T>
class ValueStat : public Metric {
 public:
  static constexpr Type kType = Type::ValueStat;

  ValueStat() : Metric(kType) {}

  void Observe(T x) noexcept {
    const std::uint64_t steps = steps_.load(std::memory_order_relaxed);
    if (steps == 0) {
      sum_.store(x, kRelaxed);
      min_.store(x, kRelaxed);
      max_.store(x, kRelaxed);
      maxTimePoint_.store(NowNs(), kRelaxed);
      steps_.store(1, std::memory_order_release);
      return;
    }
    if (x < min_.load(kRelaxed)) min_.store(x, kRelaxed);
    if (x > max_.load(kRelaxed)) {
      max_.store(x, kRelaxed);
      maxTimePoint_.store(NowNs(), kRelaxed);
    }
    sum_.store(detail::WrapAdd(sum_.load(kRelaxed), x), kRelaxed);
    steps_.store(steps + 1, std::memory_order_release);
  }

  bool IsEmpty() const noexcept { return steps_.load(std::memory_order_acquire) == 0; }

  // The figures so far; with reset, the statistic starts afresh under the same lock.
  ValueStatData<T> Get(bool reset) {
    ValueStatData<T> data;
    if (IsEmpty()) return data;
    std::lock_guard lock(mutex_);
    Fill(data);
    if (reset) Clear();
    return data;
  }

  ClientMetric Collect() const override {
    ClientMetric m;
    if (IsEmpty()) return m;
    m.timestamp = NowNs() / 1000;
    std::lock_guard lock(mutex_);
    ValueStatData<T> data;
    Fill(data);
    ClientMetric::ValueStat stat;
    stat.steps = data.steps;
    stat.avg = static_cast<double>(data.avg);
    stat.min = static_cast<double>(data.min);
    stat.max = static_cast<double>(data.max);
    stat.maxTimePoint = data.maxTimePoint;
    m.value = stat;
    return m;
  }

  // The time of the maximum stays; the next value observed counts as the first.
  void Clear() override {
    steps_.store(0, std::memory_order_release);
    min_.store(T{}, kRelaxed);
    max_.store(T{}, kRelaxed);
  }

 private:
  static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;

  void Fill(ValueStatData<T>& data) const {
    data.steps = steps_.load(std::memory_order_acquire);
    if (data.steps == 0) return;
    data.min = min_.load(kRelaxed);
    data.max = max_.load(kRelaxed);
    data.maxTimePoint = DateTime::SystemTimePoint(std::chrono::nanoseconds(maxTimePoint_.load(kRelaxed)));
    data.avg = detail::Average(sum_.load(kRelaxed), data.steps);
  }

  std::atomic<T> sum_{};
  std::atomic<T> min_{};
  std::atomic<T> max_{};
  std::atomic<std::int64_t> maxTimePoint_{0};  // nanoseconds since the epoch
  std::atomic<std::uint64_t> steps_{0};
  mutable std::mutex mutex_;
};

}  // namespace metrics
