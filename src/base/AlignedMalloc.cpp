#include "base/AlignedMalloc.h"

#include <cstdint>
#include <cstdlib>

namespace os {

// posix_memalign splits and frees the slack of every block, which costs several times a plain
// malloc for the buffer sizes the media code allocates per block; over-allocating by the
// alignment and keeping the malloc pointer just before the aligned one is much cheaper. The
// alignment is at least the pointer size and malloc's blocks are pointer aligned, so there is
// always room for that pointer.
void* aligned_malloc(unsigned long size, unsigned long alignment) {
  if (size == 0) return nullptr;
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return nullptr;
  if (size > SIZE_MAX - alignment) return nullptr;
  void* raw = std::malloc(size + alignment);
  if (raw == nullptr) return nullptr;
  const std::uintptr_t aligned = (reinterpret_cast<std::uintptr_t>(raw) + alignment) & ~(alignment - 1);
  void** p = reinterpret_cast<void**>(aligned);
  p[-1] = raw;
  return p;
}

void aligned_free(void* p) {
  if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

}  // namespace os
