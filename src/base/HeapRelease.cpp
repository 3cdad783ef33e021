/*
 * Returns free heap pages through glibc's malloc_trim, keeping no padding on top.
 */
#include "base/HeapRelease.h"

#include <malloc.h>

namespace os {

void ReleaseFreedHeap() { ::malloc_trim(0); }

}  // namespace os
