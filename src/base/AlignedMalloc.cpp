#include "base/AlignedMalloc.h"

#include <cstdlib>

namespace os {

void* aligned_malloc(unsigned long size, unsigned long alignment) {
  if (size == 0) return nullptr;
  // Checked here rather than left to posix_memalign, which some allocators treat as fatal.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return nullptr;
  void* p = nullptr;
  if (posix_memalign(&p, alignment, size) != 0) return nullptr;
  return p;
}

void aligned_free(void* p) { std::free(p); }

}  // namespace os
