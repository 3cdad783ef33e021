// Creation on first use and destruction with the last reference for the process-wide
// singletons that are reached through accessor objects.
#pragma once

#include "base/SyncPrimitives.h"

#include <atomic>
#include <mutex>

namespace cmn {

// The published object, or one made by make() under the guard's mutex (tested again under it).
// The caller holds a reference on the guard.
template <class T, class Make>
T* SingletonGetOrCreate(std::atomic<T*>& ptr, SingletonMutexAllocator& guard, Make make) {
  T* p = ptr.load(std::memory_order_acquire);
  if (p != nullptr) return p;
  std::lock_guard<std::mutex> lock(*guard.Mutex());
  p = ptr.load(std::memory_order_acquire);
  if (p == nullptr) {
    p = make();
    ptr.store(p, std::memory_order_release);
  }
  return p;
}

// Gives back one reference; the last one takes the object out of ptr and deletes it.
template <class T>
void SingletonRelease(std::atomic<T*>& ptr, SingletonMutexAllocator& guard) {
  if (guard.ReleaseMutex()) delete ptr.exchange(nullptr);
}

}  // namespace cmn
