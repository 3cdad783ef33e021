// A streaming estimator of targeted quantiles (the biased-quantile algorithm of Cormode, Korn,
// Muthukrishnan and Srivastava): answers within a chosen rank error without keeping every value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace metrics::detail {

class CKMSQuantiles {
 public:
  // One target: the quantile (0 < quantile < 1) and its allowed rank error as a share of the count.
  struct Quantile {
    Quantile(double q, double e) : quantile(q), error(e), u(2.0 * e / (1.0 - q)), v(2.0 * e / q) {}

    double quantile;
    double error;
    double u;
    double v;
  };

  static constexpr std::size_t kBufferSize = 500;

  // The targets are owned by the caller and must outlive the estimator.
  explicit CKMSQuantiles(const std::vector<Quantile>& targets);

  void insert(double value);
  // The estimate of quantile q; NaN while nothing was inserted.
  double get(double q);
  void reset();

  // Merges the buffered values into the sample; false when nothing was buffered.
  bool insertBatch();
  // Merges neighbouring sample items as far as the error allows.
  void compress();
  double allowableError(int rank) const;

  std::uint64_t count() const noexcept { return count_; }
  std::uint64_t bufferCount() const noexcept { return bufferCount_; }

 private:
  struct Item {
    double value;
    int g;      // rank difference to the previous item
    int delta;  // uncertainty of the item's rank
  };

  const std::vector<Quantile>& targets_;
  std::uint64_t count_ = 0;
  std::vector<Item> sample_;
  std::array<double, kBufferSize> buffer_{};
  std::uint64_t bufferCount_ = 0;
};

}  // namespace metrics::detail
