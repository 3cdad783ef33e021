// Per-thread caches of freed heap blocks. A media stream makes and drops the same few objects for
// every block it hands out (a buffer, its byte store, a queue node); keeping the last few freed
// blocks of each size on the thread that freed them saves the heap's work on each of them.
// Sanitizer builds cache nothing, so that they still see every use after free.
#pragma once

#include <cstddef>
#include <new>

namespace os {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadBlockCaches = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kThreadBlockCaches = false;
#else
inline constexpr bool kThreadBlockCaches = true;
#endif
#else
inline constexpr bool kThreadBlockCaches = true;
#endif

// Up to `Slots` freed blocks of at most `MaxBytes` each, any sizes, for the thread's next
// requests of exactly the same size. `Free` gives a block back to the allocator it came from;
// blocks from one allocator only. When the cache is full the oldest block goes back; at the
// thread's end all of them do, and blocks freed after that go straight back.
template <class Tag, std::size_t Slots, std::size_t MaxBytes, void (*Free)(void*)>
class ThreadBlockCache {
 public:
  // A kept block of that size, or null.
  static void* Take(std::size_t bytes) {
    if constexpr (!kThreadBlockCaches) {
      return nullptr;
    } else {
      State& state = t_state;
      for (std::size_t i = state.count; i-- != 0;) {
        if (state.sizes[i] != bytes) continue;
        void* block = state.blocks[i];
        Remove(state, i);
        return block;
      }
      return nullptr;
    }
  }

  // True when the block was kept; false when the caller must free it.
  static bool Keep(void* block, std::size_t bytes) {
    if constexpr (!kThreadBlockCaches) {
      return false;
    } else {
      if (block == nullptr || bytes > MaxBytes) return false;
      State& state = t_state;
      if (state.closed) return false;
      if (!state.armed) {
        state.armed = true;
        t_drain.armed = true;  // the first use registers the thread's drain
      }
      if (state.count == Slots) {
        Free(state.blocks[0]);
        Remove(state, 0);
      }
      state.blocks[state.count] = block;
      state.sizes[state.count] = bytes;
      ++state.count;
      return true;
    }
  }

 private:
  // Trivially destructible: still usable after the drain has run.
  struct State {
    void* blocks[Slots];
    std::size_t sizes[Slots];
    std::size_t count;
    bool armed;
    bool closed;
  };
  // Closes the gap at i, keeping the others oldest first.
  static void Remove(State& state, std::size_t i) {
    for (std::size_t j = i + 1; j < state.count; ++j) {
      state.blocks[j - 1] = state.blocks[j];
      state.sizes[j - 1] = state.sizes[j];
    }
    --state.count;
  }
  struct Drain {
    bool armed = false;
    ~Drain() {
      State& state = t_state;
      state.closed = true;
      while (state.count != 0) Free(state.blocks[--state.count]);
    }
  };

  static constinit inline thread_local State t_state{};
  static inline thread_local Drain t_drain;
};

inline void OperatorDelete(void* p) { ::operator delete(p); }

struct SmallObjectBlocks;

// An allocator for objects that are made and dropped over and over on the same threads (through
// std::allocate_shared or a node container): single objects come from the thread's cache of
// freed blocks of their size before the global operator new.
template <class T>
class CachingAllocator {
  using Cache = ThreadBlockCache<SmallObjectBlocks, 8, 1024, &OperatorDelete>;

 public:
  using value_type = T;

  CachingAllocator() = default;
  template <class U>
  CachingAllocator(const CachingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (n == 1) {
      if (void* block = Cache::Take(sizeof(T))) return static_cast<T*>(block);
      return static_cast<T*>(::operator new(sizeof(T)));
    }
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1 && Cache::Keep(p, sizeof(T))) return;
    ::operator delete(p);
  }

  template <class U>
  bool operator==(const CachingAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace os
