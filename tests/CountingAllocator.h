// Counts the allocations one thread makes, through every form of the global operator new and the
// media library's aligned allocator, for tests that show a path allocates nothing once running.
// Counting only the calling thread keeps the figure independent of other threads.
//
// This header defines the replacement allocation functions: include it from exactly one source
// file of a test program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "media/AlignedMemoryBuffer.h"

namespace testalloc {

inline thread_local bool t_counting = false;
inline thread_local long t_allocations = 0;
inline media::AlignedMallocFn g_alignedMalloc = nullptr;

inline void* Counted(std::size_t size, std::size_t alignment = 0) {
  if (t_counting) ++t_allocations;
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else if (posix_memalign(&p, alignment, size) != 0) {
    p = nullptr;
  }
  return p;
}

inline void* CountedOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Counted(size, alignment)) return p;
  throw std::bad_alloc();
}

// Counts this thread's allocations while it lives, from 0.
class CountingScope {
 public:
  CountingScope() {
    g_alignedMalloc = media::SetAlignedMallocForTest([](unsigned long size, unsigned long alignment) {
      if (t_counting) ++t_allocations;
      return g_alignedMalloc(size, alignment);
    });
    t_allocations = 0;
    t_counting = true;
  }
  ~CountingScope() {
    t_counting = false;
    media::SetAlignedMallocForTest(g_alignedMalloc);
  }
  CountingScope(const CountingScope&) = delete;
  CountingScope& operator=(const CountingScope&) = delete;

  long Count() const { return t_allocations; }
  void Reset() { t_allocations = 0; }
};

}  // namespace testalloc

// Every form of the global allocation functions, so that each allocation meets its own release.
void* operator new(std::size_t n) { return testalloc::CountedOrThrow(n); }
void* operator new[](std::size_t n) { return testalloc::CountedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return testalloc::Counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return testalloc::Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  return testalloc::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return testalloc::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testalloc::Counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testalloc::Counted(n, static_cast<std::size_t>(a));
}
// Optimising, GCC pairs a `new` expression it inlined with the free() in these replacements and
// warns of a mismatch; the replacements are the matching pair, so the warning is mistaken here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
