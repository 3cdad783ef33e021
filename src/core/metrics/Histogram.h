// A bucket histogram metric: counts of observed values per bucket of caller-given upper bounds,
// and their sum.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Counter.h"
#include "core/metrics/Metric.h"

#include <atomic>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace metrics {

// Made for T = long, int, unsigned long. Counts and sum are atomics: any thread may observe, and
// a collection beside an observation may see the sum and the counts of different moments.
template <class T>
class Histogram : public Metric {
 public:
  static constexpr Type kType = Type::Histogram;

  // No boundaries and no buckets: observations only add to the sum.
  Histogram() : Metric(kType) {}
  // Bounds are kept in the caller's order, neither sorted nor tested; one more bucket counts the
  // values above all of them.
  explicit Histogram(std::vector<T> boundaries)
      : Metric(kType), boundaries_(std::move(boundaries)), counts_(boundaries_.size() + 1) {}

  void Observe(T value) noexcept {
    size_t bucket = 0;
    while (bucket < boundaries_.size() && boundaries_[bucket] < value) ++bucket;
    sum_.fetch_add(value);
    if (bucket < counts_.size()) counts_[bucket].Increment();
  }

  // One increment per bucket; only positive increments count.
  void ObserveMultiple(const std::vector<T>& increments, T sumOfValues) {
    if (increments.size() != counts_.size())
      throw std::length_error("The size of bucket_increments was not equal to the number of buckets in the histogram.");
    sum_.fetch_add(sumOfValues);
    for (size_t i = 0; i < increments.size(); ++i) counts_[i].Increment(increments[i]);
  }

  ClientMetric Collect() const override {
    ClientMetric m;
    ClientMetric::Histogram h;
    h.buckets.reserve(counts_.size());
    std::uint64_t cumulative = 0;
    for (size_t i = 0; i < counts_.size(); ++i) {
      cumulative += static_cast<std::uint64_t>(counts_[i].Value());
      const double bound =
          i < boundaries_.size() ? static_cast<double>(boundaries_[i]) : std::numeric_limits<double>::infinity();
      h.buckets.emplace_back(cumulative, bound);
    }
    h.count = cumulative;
    h.sum = static_cast<double>(sum_.load());
    m.value = std::move(h);
    m.timestamp = NowNs() / 1000;
    return m;
  }

  // Only the sum; the bucket counts stay.
  void Clear() override { sum_.store(0); }

 private:
  const std::vector<T> boundaries_;
  std::vector<Counter<T>> counts_;
  std::atomic<T> sum_{0};
};

}  // namespace metrics
