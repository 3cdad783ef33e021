/*
 * Each value goes into every estimator, while rotations reset them one after another. The current
 * bucket is the one reset longest ago, so reads use the longest history: with 60 s in 5 buckets,
 * 48 to 60 s once the window has filled. No timer runs; an insert or a read makes up for the
 * rotations due.
 */
#include "core/metrics/TimeWindowQuantiles.h"

#include <algorithm>
#include <utility>

namespace metrics::detail {

TimeWindowQuantiles::TimeWindowQuantiles(const std::vector<CKMSQuantiles::Quantile>& targets, std::int64_t maxAgeNs,
                                         std::uint64_t ageBuckets, TimeSource now)
    : targets_(targets), now_(std::move(now)) {
  const std::uint64_t buckets = std::max<std::uint64_t>(ageBuckets, 1);
  estimators_.reserve(buckets);
  for (std::uint64_t i = 0; i < buckets; ++i) estimators_.emplace_back(targets_);
  rotationInterval_ = std::max<std::int64_t>(maxAgeNs / static_cast<std::int64_t>(buckets), 1);
  lastRotation_ = now_();
}

CKMSQuantiles& TimeWindowQuantiles::rotate() const {
  std::int64_t elapsed = now_() - lastRotation_;
  // An age of exactly one interval does not rotate yet. With interval 12, elapsed 25 gives 2 steps
  // and moves lastRotation_ by 24, so the remainder of 1 is not lost.
  if (elapsed > rotationInterval_) {
    // One rotation per elapsed interval; after a whole round every estimator is empty anyway.
    const std::int64_t steps = (elapsed - 1) / rotationInterval_;
    const std::size_t size = estimators_.size();
    if (static_cast<std::uint64_t>(steps) >= size) {
      for (CKMSQuantiles& estimator : estimators_) estimator.reset();
    } else {
      for (std::int64_t i = 0; i < steps; ++i)
        estimators_[(currentBucket_ + static_cast<std::size_t>(i)) % size].reset();
    }
    currentBucket_ = (currentBucket_ + static_cast<std::size_t>(static_cast<std::uint64_t>(steps) % size)) % size;
    lastRotation_ += steps * rotationInterval_;
  }
  return estimators_[currentBucket_];
}

double TimeWindowQuantiles::get(double q) const { return rotate().get(q); }

void TimeWindowQuantiles::insert(double value) {
  // Must come first: after a long idle spell, the overdue rotation would otherwise wipe the new
  // value along with the expired ones.
  rotate();
  for (CKMSQuantiles& estimator : estimators_) estimator.insert(value);
}

}  // namespace metrics::detail
