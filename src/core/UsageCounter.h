// The member a counted class holds so that its live objects are counted by the process's
// usage-counter manager: `cmn::UsageCounter<AudioBuffer> m_usage{"AudioBuffer"};`.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Environment.h"
#include "core/UsageCounterManager.h"

namespace cmn {

namespace impl {
// The thread's weak reference to the manager it last took, with the environment generation of
// then. Trivially destructible, so that objects counted while the thread's other storage is torn
// down find it closed and take the manager through the accessor.
struct UsageCounterManagerCache {
  std::uint64_t generation;
  std::weak_ptr<IUsageCounterManager>* manager;
  bool closed;
};
extern constinit thread_local UsageCounterManagerCache t_usageCounterManagerCache;

// Takes the manager through the accessor and keeps it for the thread (unless closed).
std::shared_ptr<IUsageCounterManager> RefreshUsageCounterManager(std::uint64_t generation);

// The environment's manager, as Environment()->UsageCounterManager() gives it, without an
// accessor while the environment that gave it to this thread lives.
inline std::shared_ptr<IUsageCounterManager> EnvironmentUsageCounterManager() {
  const UsageCounterManagerCache& cache = t_usageCounterManagerCache;
  // Read before the manager is taken: a change after that makes the next call take it anew.
  const std::uint64_t generation = Environment::Generation();
  if (cache.manager != nullptr && cache.generation == generation) {
    if (std::shared_ptr<IUsageCounterManager> manager = cache.manager->lock()) return manager;
  }
  return RefreshUsageCounterManager(generation);
}
}  // namespace impl

template <class T>
class UsageCounter {
 public:
  // Holds no manager: neither counts nor uncounts.
  UsageCounter() = default;

  explicit UsageCounter(const char* name) : m_manager(impl::EnvironmentUsageCounterManager()) {
    if (!m_manager) return;
    if (_CounterIndex == 0) m_manager->RegisterCounter(name, &_CounterMemory, _CounterIndex);
    m_manager->IncrementCounter(_CounterIndex);
  }

  // A copy is one more object of the class.
  UsageCounter(const UsageCounter& other) : m_manager(other.m_manager) {
    if (m_manager) m_manager->IncrementCounter(_CounterIndex);
  }
  UsageCounter(UsageCounter&& other) : UsageCounter(static_cast<const UsageCounter&>(other)) {}

  ~UsageCounter() {
    if (m_manager) m_manager->DecrementCounter(_CounterIndex);
  }

  // Assignment leaves the count alone: the object stays one object.
  UsageCounter& operator=(const UsageCounter&) { return *this; }
  UsageCounter& operator=(UsageCounter&&) { return *this; }

  alignas(8) static inline std::int64_t _CounterMemory = 0;
  static inline UsageCounterIndex _CounterIndex{0};

 private:
  std::shared_ptr<IUsageCounterManager> m_manager;
};

}  // namespace cmn
