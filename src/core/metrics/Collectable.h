// Whatever can be collected into snapshot records of metric families: the registry and each family.
#pragma once

#include "core/metrics/Labels.h"
#include "core/metrics/MetricFamily.h"

#include <vector>

namespace metrics {

class Collectable {
 public:
  Collectable() = default;
  Collectable(const Collectable&) = delete;
  Collectable& operator=(const Collectable&) = delete;
  virtual ~Collectable() = default;

  virtual std::vector<MetricFamily> Collect() const = 0;
  // Only what carries every pair of constLabels among its constant labels.
  virtual std::vector<MetricFamily> Collect(const Labels& constLabels) const = 0;
};

}  // namespace metrics
