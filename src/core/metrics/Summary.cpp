/*
 * Keeps lifetime totals next to quantile estimates that forget with age. Observe updates both
 * under the mutex and Collect reads both under it, so the figures match one set of observations.
 * Times are kept in nanoseconds and reported in microseconds.
 */
#include "core/metrics/Summary.h"

#include <utility>

namespace metrics {

Summary::Summary() : Summary(Quantiles{{0.5, 0.05}}) {}

Summary::Summary(const Quantiles& quantiles, std::chrono::milliseconds maxAge, std::uint64_t ageBuckets, TimeSource now)
    : Metric(kType),
      quantiles_(quantiles),
      window_(quantiles, std::chrono::nanoseconds(maxAge).count(), ageBuckets, std::move(now)) {}

void Summary::Observe(double value) {
  std::lock_guard lock(mutex_);
  // The extremes start from the first value, so a summary of positive values has a true minimum.
  if (count_ == 0 || value > max_) {
    max_ = value;
    maxTimePoint_ = window_.now();
  }
  if (count_ == 0 || value < min_) min_ = value;
  ++count_;
  sum_ += value;
  window_.insert(value);
}

ClientMetric Summary::Collect() const {
  std::lock_guard lock(mutex_);
  ClientMetric m;
  m.timestamp = window_.now() / 1000;
  ClientMetric::Summary s;
  s.quantiles.reserve(quantiles_.size());
  // Each get may rotate the window and reset estimators, so even this const read needs the mutex.
  for (const auto& target : quantiles_) s.quantiles.emplace_back(target.quantile, window_.get(target.quantile));
  s.count = count_;
  s.sum = sum_;
  s.avg = count_ != 0 ? sum_ / static_cast<double>(count_) : 0.0;
  s.min = min_;
  s.max = max_;
  s.maxTimePoint = maxTimePoint_ / 1000;
  // The defaults, 60 s in 5 buckets, give a step of 12 s, reported as 12000000.
  s.period = static_cast<std::uint64_t>(window_.rotationInterval() / 1000);
  m.value = std::move(s);
  return m;
}

}  // namespace metrics
