/*
 * Owns the families, decides whether a registration reuses one, and joins their snapshots. Its
 * mutex guards the list and is held while each family takes its own lock, so nothing called during
 * a collection may call back into the registry.
 */
#include "core/metrics/Registry.h"

#include <iterator>
#include <stdexcept>

namespace metrics {

Registry::Registry(DuplicatePolicy policy) : policy_(policy) {}

Registry::~Registry() {
  // Destroys the families in registration order, which the vector's own destructor does not
  // promise.
  for (std::unique_ptr<Family>& family : families_) family.reset();
}

// A type mismatch throws under either policy. Under Reuse, with "x" registered for net=0 and
// net=1, asking for net=1 gives the second, and net=2 gives null, so AddFamily makes a third.
Family* Registry::FindFamily(Metric::Type type, const std::string& name, const Labels& constantLabels) const {
  for (const std::unique_ptr<Family>& family : families_) {
    if (family->GetName() != name) continue;
    if (family->GetType() != type) throw std::invalid_argument("Family name already exists with different type");
    switch (policy_) {
      case DuplicatePolicy::Reuse:
        if (family->GetConstantLabels() == constantLabels) return family.get();
        break;
      case DuplicatePolicy::Reject: throw std::invalid_argument("Family name already exists");
    }
  }
  return nullptr;
}

// A null filter takes every family.
std::vector<MetricFamily> Registry::CollectFamilies(const Labels* constLabels) const {
  std::lock_guard lock(mutex_);
  std::vector<MetricFamily> result;
  for (const std::unique_ptr<Family>& family : families_) {
    if (constLabels != nullptr && !family->HasConstLabels(*constLabels)) continue;
    std::vector<MetricFamily> collected = family->Collect();
    result.insert(result.end(), std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
  }
  return result;
}

std::vector<MetricFamily> Registry::Collect() const { return CollectFamilies(nullptr); }

std::vector<MetricFamily> Registry::Collect(const Labels& constLabels) const { return CollectFamilies(&constLabels); }

}  // namespace metrics
