// A quantile summary metric: count, sum, average and extremes of its observations, and
// estimates of chosen quantiles over a sliding time window.
#pragma once

#include "core/metrics/CKMSQuantiles.h"
#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"
#include "core/metrics/TimeWindowQuantiles.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace metrics {

// Several threads may observe; observing and collecting serialise on one mutex.
class Summary : public Metric {
 public:
  using Quantiles = std::vector<detail::CKMSQuantiles::Quantile>;
  static constexpr Type kType = Type::Summary;

  // The median within 5%, over 60 s in 5 steps.
  Summary();
  // now replaces the system clock (tests drive the window with it).
  explicit Summary(const Quantiles& quantiles, std::chrono::milliseconds maxAge = std::chrono::seconds(60),
                   std::uint64_t ageBuckets = 5, TimeSource now = &NowNs);

  void Observe(double value);
  ClientMetric Collect() const override;
  // A summary is never cleared: its window forgets on its own.
  void Clear() override {}

 private:
  const Quantiles quantiles_;
  mutable std::mutex mutex_;
  std::uint64_t count_ = 0;
  double sum_ = 0;
  double max_ = 0;  // both from the first value on
  double min_ = 0;
  std::int64_t maxTimePoint_ = 0;  // nanoseconds since the epoch
  detail::TimeWindowQuantiles window_;
};

}  // namespace metrics
