#include "core/Environment.h"

#include <mutex>

#include "base/SingletonPtr.h"

namespace {

// Allocated with one extra reference that only Finalize gives back.
constinit SingletonMutexAllocator env_mutex;

// A reference held for the length of one call.
struct TemporaryReference {
  TemporaryReference() { env_mutex.EnsureAllocatedMutex(true); }
  ~TemporaryReference() { Environment::Finalize(); }
  TemporaryReference(const TemporaryReference&) = delete;
  TemporaryReference& operator=(const TemporaryReference&) = delete;
};

}  // namespace

constinit std::atomic<IEnvironment*> Environment::_ShPtEnvironment{nullptr};

Environment::Environment() { env_mutex.EnsureAllocatedMutex(true); }

Environment::Environment(const Environment&) : Environment() {}

Environment::~Environment() { Finalize(); }

IEnvironment* Environment::operator->() const { return Get(); }

IEnvironment* Environment::Get() {
  TemporaryReference reference;
  return cmn::SingletonGetOrCreate(_ShPtEnvironment, env_mutex, [] { return IEnvironment::Create(nullptr); });
}

bool Environment::InitWithWorkingPath(const wchar_t* path) {
  TemporaryReference reference;
  std::lock_guard lock(*env_mutex.Mutex());
  if (_ShPtEnvironment.load(std::memory_order_acquire) != nullptr) return false;
  _ShPtEnvironment.store(IEnvironment::Create(path), std::memory_order_release);
  return true;
}

void Environment::Finalize() { cmn::SingletonRelease(_ShPtEnvironment, env_mutex); }

IEnvironment* Environment::Existing() { return _ShPtEnvironment.load(std::memory_order_acquire); }
