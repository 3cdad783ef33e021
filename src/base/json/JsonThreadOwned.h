// One object of a type per thread, made on first use and destroyed when the thread ends, for
// caches and spare buffers of the JSON value that no other thread may touch.
#pragma once

namespace JSON::detail {

// The thread's object, or null once the thread's clean-up has destroyed it (destructors of
// other thread-local objects may still run after that); such callers do without.
template <class T>
T* ThreadOwned() {
  struct Slot {
    T* object = nullptr;
    bool ended = false;
  };
  static thread_local Slot slot;  // trivially destructible: readable at any time
  struct Reaper {
    ~Reaper() {
      delete slot.object;
      slot.object = nullptr;
      slot.ended = true;
    }
  };
  static thread_local Reaper reaper;
  if (slot.object != nullptr || slot.ended) return slot.object;
  static_cast<void>(&reaper);  // registers the clean-up at thread end
  slot.object = new T();
  return slot.object;
}

}  // namespace JSON::detail
