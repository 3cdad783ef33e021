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
constinit std::atomic<std::uint64_t> Environment::_generation{1};

namespace {

IEnvironment* MakeEnvironment(const wchar_t* path, std::atomic<std::uint64_t>& generation) {
  IEnvironment* environment = IEnvironment::Create(path);
  generation.fetch_add(1);
  return environment;
}

// The caller holds a reference on the guard.
IEnvironment* GetOrCreate(std::atomic<IEnvironment*>& pointer, std::atomic<std::uint64_t>& generation) {
  return cmn::SingletonGetOrCreate(pointer, env_mutex, [&] { return MakeEnvironment(nullptr, generation); });
}

}  // namespace

Environment::Environment() { env_mutex.EnsureAllocatedMutex(true); }

Environment::Environment(const Environment&) : Environment() {}

Environment::~Environment() { Finalize(); }

// The accessor's own reference keeps the guard's mutex: no call-long reference is needed.
IEnvironment* Environment::operator->() const { return GetOrCreate(_ShPtEnvironment, _generation); }

IEnvironment* Environment::Get() {
  TemporaryReference reference;
  return GetOrCreate(_ShPtEnvironment, _generation);
}

bool Environment::InitWithWorkingPath(const wchar_t* path) {
  TemporaryReference reference;
  std::lock_guard lock(*env_mutex.Mutex());
  if (_ShPtEnvironment.load(std::memory_order_acquire) != nullptr) return false;
  _ShPtEnvironment.store(MakeEnvironment(path, _generation), std::memory_order_release);
  return true;
}

void Environment::Finalize() {
  if (!env_mutex.ReleaseMutex()) return;
  IEnvironment* environment = _ShPtEnvironment.exchange(nullptr);
  if (environment == nullptr) return;
  _generation.fetch_add(1);
  delete environment;
}

IEnvironment* Environment::Existing() { return _ShPtEnvironment.load(std::memory_order_acquire); }
