// The registry of metric families: components register labelled families of metrics in it, and
// it collects them all into snapshot records.
#pragma once

#include "core/metrics/Collectable.h"
#include "core/metrics/Family.h"
#include "core/metrics/Labels.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace metrics {

class Registry : public Collectable {
 public:
  // What AddFamily does with a name that is already registered for the same kind: Reuse returns
  // the family with equal constant labels (or adds one more family of that name), Reject throws.
  enum class DuplicatePolicy : int { Reuse = 0, Reject = 1 };

  explicit Registry(DuplicatePolicy policy = DuplicatePolicy::Reuse);
  ~Registry() override;

  // The family of kind T of that name and constant labels, found or made. Throws
  // std::invalid_argument for a bad name or label name, a name registered with another kind, or
  // (Reject) a name registered at all; std::bad_cast when the family found holds another type.
  template <class T>
  CustomFamily<T>& AddFamily(const std::string& name, const std::string& help, const Labels& constantLabels) {
    std::lock_guard lock(mutex_);
    if (Family* existing = FindFamily(T::kType, name, constantLabels)) return dynamic_cast<CustomFamily<T>&>(*existing);
    auto family = std::make_unique<CustomFamily<T>>(T::kType, name, help, constantLabels);
    CustomFamily<T>& result = *family;
    families_.push_back(std::move(family));
    return result;
  }

  // Families in registration order; a family without metrics gives nothing.
  std::vector<MetricFamily> Collect() const override;
  std::vector<MetricFamily> Collect(const Labels& constLabels) const override;

 private:
  // Under mutex_: the family to reuse, or null when a new one is to be made; throws as above.
  Family* FindFamily(Metric::Type type, const std::string& name, const Labels& constantLabels) const;
  std::vector<MetricFamily> CollectFamilies(const Labels* constLabels) const;

  const DuplicatePolicy policy_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Family>> families_;
};

}  // namespace metrics
