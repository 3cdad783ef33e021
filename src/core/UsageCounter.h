// The member a counted class holds so that its live objects are counted by the process's
// usage-counter manager: `cmn::UsageCounter<AudioBuffer> m_usage{"AudioBuffer"};`.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Environment.h"
#include "core/UsageCounterManager.h"

namespace cmn {

template <class T>
class UsageCounter {
 public:
  // Holds no manager: neither counts nor uncounts.
  UsageCounter() = default;

  explicit UsageCounter(const char* name) : m_manager(Environment()->UsageCounterManager()) {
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
