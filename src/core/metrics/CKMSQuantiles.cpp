/*
 * Estimates quantiles of a stream of numbers from a reduced, sorted sample instead of keeping
 * every value. New values gather in a buffer, which insertBatch sorts and merges into the sample;
 * compress then joins neighbours where the targets' allowed error leaves room. Both run when the
 * buffer fills and before each answer, so reading a quantile changes the state too.
 */
#include "core/metrics/CKMSQuantiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace metrics::detail {

CKMSQuantiles::CKMSQuantiles(const std::vector<Quantile>& targets) : targets_(targets) {}

void CKMSQuantiles::insert(double value) {
  buffer_[bufferCount_] = value;
  ++bufferCount_;
  // Emptying the buffer as soon as it is full keeps the next write inside it.
  if (bufferCount_ == kBufferSize) {
    insertBatch();
    compress();
  }
}

double CKMSQuantiles::get(double q) {
  insertBatch();
  compress();
  if (sample_.empty()) return std::numeric_limits<double>::quiet_NaN();
  const int desired = static_cast<int>(q * static_cast<double>(count_));
  const double bound = desired + allowableError(desired) / 2;
  int rank = 0;
  for (std::size_t i = 1; i < sample_.size(); ++i) {
    const Item& prev = sample_[i - 1];
    const Item& item = sample_[i];
    // The sum of g up to prev; the first item whose g and delta carry it past the bound makes prev
    // the answer.
    rank += prev.g;
    if (rank + item.g + item.delta > bound) return prev.value;
  }
  return sample_.back().value;
}

void CKMSQuantiles::reset() {
  count_ = 0;
  sample_.clear();
  bufferCount_ = 0;
}

double CKMSQuantiles::allowableError(int rank) const {
  const double n = static_cast<double>(sample_.size());
  double minError = n + 1;
  for (const Quantile& target : targets_) {
    const double error = rank <= target.quantile * n ? target.u * (n - rank) : target.v * rank;
    minError = std::min(minError, error);
  }
  return minError;
}

bool CKMSQuantiles::insertBatch() {
  if (bufferCount_ == 0) return false;
  // Sorted, so that the search for each value goes on from the previous one's place.
  std::sort(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bufferCount_));
  std::size_t next = 0;
  if (sample_.empty()) {
    sample_.push_back(Item{buffer_[0], 1, 0});
    ++count_;
    next = 1;
  }
  std::size_t item = 0;
  std::size_t idx = 1;
  for (; next < bufferCount_; ++next) {
    const double x = buffer_[next];
    while (idx < sample_.size() && sample_[item].value < x) item = idx++;
    if (sample_[item].value > x) --idx;
    int delta = 0;
    if (idx - 1 != 0 && idx + 1 != sample_.size()) {
      delta = static_cast<int>(std::floor(allowableError(static_cast<int>(idx + 1)))) + 1;
    }
    sample_.insert(sample_.begin() + static_cast<std::ptrdiff_t>(idx), Item{x, 1, delta});
    ++count_;
    item = idx++;
  }
  bufferCount_ = 0;
  return true;
}

void CKMSQuantiles::compress() {
  if (sample_.size() < 2) return;
  for (std::size_t i = 1; i < sample_.size(); ++i) {
    const Item& prev = sample_[i - 1];
    Item& item = sample_[i];
    if (prev.g + item.g + item.delta <= allowableError(static_cast<int>(i))) {
      // The right neighbour takes over the erased item's weight, so the g values still add up to
      // count_: 2 and 1 become 3.
      item.g += prev.g;
      sample_.erase(sample_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
  }
}

}  // namespace metrics::detail
