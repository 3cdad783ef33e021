// A duration statistic metric: count, minimum, maximum, average and busy ratio of intervals
// given by begin and end times in the caller's unit, read as a DurationStatData snapshot.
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

// Made for T = long, int, double, float. A time of 0 means no time set. One owner thread
// updates without a lock; the fields are atomics so that a reader on another thread never sees
// a torn value. Get and Collect serialise on the mutex.
template <class T>
class DurationStat : public Metric {
 public:
  static constexpr Type kType = Type::DurationStat;

  DurationStat() : Metric(kType) {}

  void Begin(T t) noexcept {
    start_.store(t, kRelaxed);
    if (firstStart_.load(kRelaxed) == T{}) firstStart_.store(t, kRelaxed);
  }

  // Closes the running interval, if any, and opens the next one at t.
  void End(T t) noexcept {
    const T start = start_.load(kRelaxed);
    if (start != T{}) {
      const T d = detail::WrapSub(t, start);
      if (d > max_.load(kRelaxed)) {
        max_.store(d, kRelaxed);
        maxTimePoint_.store(NowNs(), kRelaxed);
      }
      const T min = min_.load(kRelaxed);
      if (d < min || min < T{}) min_.store(d, kRelaxed);
      total_.store(detail::WrapAdd(total_.load(kRelaxed), d), kRelaxed);
      // After a Clear the observed span starts with the first interval measured again.
      if (firstStart_.load(kRelaxed) == T{}) firstStart_.store(start, kRelaxed);
      lastEnd_.store(t, kRelaxed);
      steps_.store(steps_.load(kRelaxed) + 1, std::memory_order_release);
    } else {
      if (firstStart_.load(kRelaxed) == T{}) firstStart_.store(t, kRelaxed);
      lastEnd_.store(t, kRelaxed);
    }
    start_.store(t, kRelaxed);
  }

  void Observe(T begin, T end) noexcept {
    Begin(begin);
    End(end);
  }

  // The figures so far; with reset, the statistic starts afresh under the same lock.
  DurationStatData<T> Get(bool reset) {
    DurationStatData<T> data;
    data.Reset();
    if (steps_.load(std::memory_order_acquire) == 0) return data;
    std::lock_guard lock(mutex_);
    Fill(data);
    if (reset) Clear();
    return data;
  }

  ClientMetric Collect() const override {
    ClientMetric m;
    if (steps_.load(std::memory_order_acquire) == 0) return m;
    m.timestamp = NowNs() / 1000;
    std::lock_guard lock(mutex_);
    DurationStatData<T> data;
    Fill(data);
    ClientMetric::DurationStat stat;
    stat.steps = data.steps;
    stat.min = static_cast<long>(data.min);
    stat.max = static_cast<long>(data.max);
    stat.avg = static_cast<long>(data.avg);
    stat.ratio = data.ratio;
    stat.maxTimePoint = data.maxTimePoint;
    m.value = stat;
    return m;
  }

  // The running interval stays open: the next End still measures from its start.
  void Clear() override {
    steps_.store(0, std::memory_order_release);
    min_.store(T(-1), kRelaxed);
    max_.store(T{}, kRelaxed);
    maxTimePoint_.store(0, kRelaxed);
    total_.store(T{}, kRelaxed);
    firstStart_.store(T{}, kRelaxed);
    lastEnd_.store(T{}, kRelaxed);
  }

 private:
  static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;

  void Fill(DurationStatData<T>& data) const {
    data.steps = steps_.load(std::memory_order_acquire);
    if (data.steps == 0) return;
    const T total = total_.load(kRelaxed);
    const T span = detail::WrapSub(lastEnd_.load(kRelaxed), firstStart_.load(kRelaxed));
    data.min = min_.load(kRelaxed);
    data.max = max_.load(kRelaxed);
    data.avg = detail::Average(total, data.steps);
    data.ratio = span != T{} ? static_cast<double>(total) / static_cast<double>(span) : 0.0;
    data.maxTimePoint = DateTime::SystemTimePoint(std::chrono::nanoseconds(maxTimePoint_.load(kRelaxed)));
  }

  std::atomic<std::uint64_t> steps_{0};
  std::atomic<T> min_{T(-1)};
  std::atomic<T> max_{};
  std::atomic<std::int64_t> maxTimePoint_{0};  // nanoseconds since the epoch
  std::atomic<T> total_{};
  std::atomic<T> start_{};
  std::atomic<T> firstStart_{};
  std::atomic<T> lastEnd_{};
  mutable std::mutex mutex_;
};

}  // namespace metrics
