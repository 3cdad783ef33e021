// Tells whether code allocates: the test program defines malloc, calloc and realloc itself and
// forwards to the C library's allocator; an armed thread that allocates writes a marker line to
// the armed descriptor (with write, once). Include in exactly one source file of a program.
// Under a sanitizer its runtime owns the allocator: the probe is left out (ProbeWorks false),
// and ThreadSanitizer reports allocations in signal handlers by itself.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstring>

// GCC says so with __SANITIZE_*__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IC_ALLOCATION_PROBE_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define IC_ALLOCATION_PROBE_OFF 1
#endif
#endif

namespace test {

inline constexpr char kAllocationMarker[] = "ALLOCATION ON THE ARMED THREAD\n";

#ifdef IC_ALLOCATION_PROBE_OFF
inline bool AllocationProbeWorks() { return false; }
inline void ArmAllocationProbe(int) {}
#else
inline bool AllocationProbeWorks() { return true; }
inline thread_local int t_allocationProbeFd = -1;
// From now on the calling thread's allocations are reported to `fd`.
inline void ArmAllocationProbe(int fd) { t_allocationProbeFd = fd; }
inline void NoteAllocation() {
  const int fd = t_allocationProbeFd;
  if (fd < 0) return;
  t_allocationProbeFd = -1;
  [[maybe_unused]] const ssize_t n = ::write(fd, kAllocationMarker, sizeof kAllocationMarker - 1);
}
#endif

}  // namespace test

#ifndef IC_ALLOCATION_PROBE_OFF
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
  test::NoteAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  test::NoteAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  test::NoteAllocation();
  return __libc_realloc(block, size);
}
}
#endif
