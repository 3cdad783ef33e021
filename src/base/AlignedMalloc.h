// Aligned heap blocks for buffers that vector code reads.
#pragma once

namespace os {

// alignment must be a power of two multiple of the pointer size; null for size 0, a bad
// alignment or no memory. Free with aligned_free.
void* aligned_malloc(unsigned long size, unsigned long alignment);
void aligned_free(void* p);

}  // namespace os
