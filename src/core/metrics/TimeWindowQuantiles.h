// Quantile estimates over a sliding time window: several estimators of different ages, the
// oldest reset and reused as time goes by.
#pragma once

#include "core/metrics/CKMSQuantiles.h"
#include "core/metrics/Clock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace metrics::detail {

class TimeWindowQuantiles {
 public:
  // The window covers up to maxAgeNs in ageBuckets steps; at least one bucket and one
  // nanosecond per step are kept. Throws std::length_error for more buckets than fit in memory.
  TimeWindowQuantiles(const std::vector<CKMSQuantiles::Quantile>& targets, std::int64_t maxAgeNs,
                      std::uint64_t ageBuckets, TimeSource now = &NowNs);
  TimeWindowQuantiles(const TimeWindowQuantiles&) = delete;
  TimeWindowQuantiles& operator=(const TimeWindowQuantiles&) = delete;

  // Resets the buckets whose turn has come and gives the one to read.
  CKMSQuantiles& rotate() const;
  double get(double q) const;
  void insert(double value);

  std::int64_t rotationInterval() const noexcept { return rotationInterval_; }
  std::int64_t now() const { return now_(); }

 private:
  const std::vector<CKMSQuantiles::Quantile> targets_;  // the estimators refer to it
  mutable std::vector<CKMSQuantiles> estimators_;
  mutable std::size_t currentBucket_ = 0;
  mutable std::int64_t lastRotation_;  // nanoseconds since the epoch
  std::int64_t rotationInterval_;      // nanoseconds
  TimeSource now_;
};

}  // namespace metrics::detail
