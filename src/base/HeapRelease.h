// The C library's heap after large transient data. glibc gives each thread that allocates an
// arena of its own (up to eight per core), and an arena keeps the pages of its peak: a large poll
// answer decoded on another thread of the HTTP library's pool each time grows the resident memory
// by its size each time, though all of it is freed after each. Released, those pages go back.
#pragma once

#include <cstddef>

namespace os {

// An answer at least this large is followed by ReleaseFreedHeap once it is freed.
inline constexpr std::size_t kReleaseAfterBytes = std::size_t(1) << 20;

// Gives the free pages of every arena back to the system. It walks the free lists: call it off
// the GUI thread, after large data was freed, not routinely.
void ReleaseFreedHeap();

}  // namespace os
