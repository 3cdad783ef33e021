/*
 * Holds one block of bytes per object and resizes, copies and pushes data in it. Growth goes
 * through _Grow, which refuses attached memory, to _AllocateBufferMemory, which replaces the block
 * members on success and leaves them alone on failure; callers therefore save the old pointer and
 * capacity first and free them last. Freed blocks are offered to a per-thread cache, where the
 * next allocation looks first. The allocator pointer and the failure counter are shared by the
 * whole process.
 */
#include "media/AlignedMemoryBuffer.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "base/AlignedMalloc.h"
#include "base/ThreadBlockCache.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media {

constinit std::atomic<std::uint64_t> mem_assert_flag{0};

namespace {

constinit std::atomic<AlignedMallocFn> g_allocator{os::aligned_malloc};

constexpr std::size_t kRoundMask = AlignedMemoryBuffer::kAlignment - 1;
constexpr std::size_t kOverhead = 2 * AlignedMemoryBuffer::kGuardSize;

// A stream hands out a new buffer per block and drops the one before: each thread keeps the
// last few freed blocks, so that steady streaming reuses them instead of paying the aligned
// allocator's split and the free's coalescing for every block.
struct AlignedBlocks;
using BlockCache = os::ThreadBlockCache<AlignedBlocks, 4, 128 * 1024, &os::aligned_free>;

}  // namespace

// Null restores os::aligned_malloc. An installed allocator must return blocks that
// os::aligned_free can release, because freeing has no matching hook.
AlignedMallocFn SetAlignedMallocForTest(AlignedMallocFn allocator) {
  return g_allocator.exchange(allocator != nullptr ? allocator : os::aligned_malloc);
}

void DoLogging(const char* text) {
  if (std::shared_ptr<IDebugLog> log = Environment()->DebugLog()) log->LogRecord(std::string_view(text));
}

AlignedMemoryBuffer::AlignedMemoryBuffer(const AlignedMemoryBuffer& source) {
  if (source.m_dataSize == 0 || source.m_memory == nullptr) return;
  if (!_AllocateBufferMemory(source.m_dataSize)) return;
  std::memcpy(m_memory, source.m_memory, source.m_dataSize);
  m_dataSize = source.m_dataSize;
}

// When the copy fails, the data size is already 0 but the old block is still held.
AlignedMemoryBuffer& AlignedMemoryBuffer::operator=(const AlignedMemoryBuffer& source) {
  if (this != &source && !CopyDataFromAnotherBuffer(source)) throw std::bad_alloc();
  return *this;
}

AlignedMemoryBuffer::~AlignedMemoryBuffer() { _FreeOwned(); }

bool AlignedMemoryBuffer::_AllocateBufferMemory(std::size_t size) {
  // A size whose rounding would wrap is a request no allocator can meet.
  void* block = nullptr;
  std::size_t capacity = 0;
  // Rounding and guards add at most 31 + 64 = 95 bytes. A size of 100 gives capacity 128 and a
  // block of 192; a size of 0 still gets a block, made of the two guards alone.
  if (size <= SIZE_MAX - kRoundMask - kOverhead) {
    capacity = (size + kRoundMask) & ~kRoundMask;
    const AlignedMallocFn allocator = g_allocator.load(std::memory_order_relaxed);
    // A test's allocator sees every request.
    if (allocator == os::aligned_malloc) block = BlockCache::Take(capacity + kOverhead);
    if (block == nullptr) block = allocator(capacity + kOverhead, kAlignment);
  }
  if (block == nullptr) {
    if (mem_assert_flag.fetch_add(1) == 0) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "AlignedMemoryBuffer::_AllocateBufferMemory - aligned_malloc() has failed to "
                    "allocate %zu "
                    "(0x%zX) bytes",
                    size, size);
      DoLogging(text);
    }
    return false;
  }
  // A run of failures ends here; the common case, no run, stores nothing.
  if (mem_assert_flag.load(std::memory_order_relaxed) != 0) {
    mem_assert_flag.store(0);
    std::atomic_thread_fence(std::memory_order_seq_cst);
  }
  auto* start = static_cast<unsigned char*>(block);
  std::memset(start, 0, kGuardSize);
  std::memset(start + kGuardSize + capacity, 0, kGuardSize);
  // The guard is as long as the alignment, so the data pointer stays aligned to 32. The bytes
  // between the guards are not cleared and may hold a recycled block's contents. m_dataSize is
  // left for the caller to set.
  m_memory = start + kGuardSize;
  m_memorySize = capacity;
  m_attached = false;
  return true;
}

// The capacity must be the block's own m_memorySize: adding kOverhead recreates the size that was
// allocated, which is what the cache is told.
void AlignedMemoryBuffer::_FreeBufferMemory(unsigned char* memory, std::size_t capacity) {
  if (memory == nullptr) return;
  unsigned char* const block = memory - kGuardSize;
  if (BlockCache::Keep(block, capacity + kOverhead)) return;
  os::aligned_free(block);
}

void AlignedMemoryBuffer::_FreeOwned() {
  if (!m_attached) _FreeBufferMemory(m_memory, m_memorySize);
  m_memory = nullptr;
  m_memorySize = 0;
  m_dataSize = 0;
  m_attached = false;
}

// Also serves exact shrinking, where data beyond the new capacity is cut. With 100 bytes held, a
// size of 40 gives capacity 64 and a data size of 64, not 40.
bool AlignedMemoryBuffer::_Grow(std::size_t size) {
  if (m_attached) return false;
  unsigned char* const old = m_memory;
  const std::size_t oldSize = m_memorySize;
  const std::size_t oldData = m_dataSize;
  if (!_AllocateBufferMemory(size)) {
    m_memory = old;  // nothing was installed; the block and sizes stand
    return false;
  }
  const std::size_t kept = oldData < m_memorySize ? oldData : m_memorySize;
  if (old != nullptr && kept != 0) std::memcpy(m_memory, old, kept);
  m_dataSize = old != nullptr ? kept : 0;
  _FreeBufferMemory(old, oldSize);
  return true;
}

bool AlignedMemoryBuffer::AttachMemoryToBuffer(void* memory, std::size_t memorySize, std::size_t dataSize) {
  if (dataSize > memorySize || (memory == nullptr && memorySize != 0)) return false;
  _FreeOwned();
  m_memory = static_cast<unsigned char*>(memory);
  m_memorySize = memorySize;
  m_dataSize = dataSize;
  m_attached = true;
  return true;
}

void AlignedMemoryBuffer::DetachMemoryFromBuffer() { _FreeOwned(); }

void AlignedMemoryBuffer::SwapBuffersMemory(AlignedMemoryBuffer& other) {
  std::swap(m_memory, other.m_memory);
  std::swap(m_memorySize, other.m_memorySize);
  std::swap(m_dataSize, other.m_dataSize);
  // The flag must travel with its pointer; otherwise a caller's memory would be freed or an owned
  // block leaked.
  std::swap(m_attached, other.m_attached);
}

bool AlignedMemoryBuffer::MoveDataFromAnotherBuffer(AlignedMemoryBuffer& other) {
  if (this == &other) return true;
  _FreeOwned();
  // Attached memory is copied, so this buffer does not depend on the caller's block. If that copy
  // fails, this buffer is empty and the other keeps its data.
  if (other.m_attached) {
    if (!PutDataToBuffer(0, other.m_memory, other.m_dataSize)) return false;
    other.m_memory = nullptr;
    other.m_memorySize = 0;
    other.m_dataSize = 0;
    other.m_attached = false;
    return true;
  }
  SwapBuffersMemory(other);
  return true;
}

bool AlignedMemoryBuffer::CopyDataFromAnotherBuffer(const AlignedMemoryBuffer& other) {
  if (this == &other) return true;
  // Clearing first means that a failure leaves no data but keeps the block. It also lets the code
  // below allocate directly instead of through _Grow, as there are no old bytes to carry over.
  m_dataSize = 0;
  if (other.m_dataSize == 0) return true;
  if (other.m_memory == nullptr) {
    DoLogging("AlignedMemoryBuffer::PutDataToBuffer(): !pt_data");
    return false;
  }
  if (m_memorySize < other.m_dataSize) {
    if (m_attached) return false;
    unsigned char* const old = m_memory;
    const std::size_t oldSize = m_memorySize;
    if (!_AllocateBufferMemory(other.m_dataSize)) {
      m_memory = old;
      return false;
    }
    _FreeBufferMemory(old, oldSize);
  }
  std::memcpy(m_memory, other.m_memory, other.m_dataSize);
  m_dataSize = other.m_dataSize;
  return true;
}

bool AlignedMemoryBuffer::SetMemorySize(std::size_t size, bool exact) {
  if (!exact) {
    if (m_memorySize >= size) return true;
    return _Grow(size);
  }
  if (m_attached) return m_memorySize >= size;
  if (size == 0) {
    _FreeOwned();
    return true;
  }
  return _Grow(size);
}

bool AlignedMemoryBuffer::SetDataSize(std::size_t size) {
  if (size > m_memorySize && !_Grow(size)) return false;
  m_dataSize = size;
  return true;
}

bool AlignedMemoryBuffer::PutDataToBuffer(std::size_t offset, const void* data, std::size_t length) {
  // Cuts or extends the data to the offset first, so bytes behind the written range are dropped:
  // 100 bytes held, offset 40 and length 20 leave 60. An offset beyond the old end leaves
  // uninitialised bytes in the gap. The source must not lie in this buffer, whose block may be
  // replaced before the copy.
  if (!SetDataSize(offset)) return false;
  if (length == 0) return true;
  if (data == nullptr) {
    DoLogging("AlignedMemoryBuffer::PutDataToBuffer(): !pt_data");
    return false;
  }
  std::size_t end = 0;
  if (__builtin_add_overflow(offset, length, &end)) return false;
  if (end > m_memorySize && !_Grow(end)) return false;
  std::memcpy(m_memory + offset, data, length);
  m_dataSize = end;
  return true;
}

std::size_t AlignedMemoryBuffer::GetDataFromBuffer(std::size_t offset, void* destination, std::size_t maximum) const {
  if (offset >= m_dataSize || destination == nullptr) return 0;
  // The check above keeps the subtraction from wrapping. With 100 bytes held, offset 90 and
  // maximum 32 copy 10.
  const std::size_t count = maximum < m_dataSize - offset ? maximum : m_dataSize - offset;
  std::memcpy(destination, m_memory + offset, count);
  return count;
}

// Growth adds no reserve beyond the rounding to 32: one byte pushed onto a full 64-byte capacity
// gives 96. Callers pushing many small pieces should set the memory size beforehand.
bool AlignedMemoryBuffer::_RoomForPush(const void* data, std::size_t length, const char* nullMessage,
                                       const char* growMessage) {
  if (data == nullptr) {
    DoLogging(nullMessage);
    return false;
  }
  std::size_t end = 0;
  if (__builtin_add_overflow(m_dataSize, length, &end) || (end > m_memorySize && !_Grow(end))) {
    DoLogging(growMessage);
    return false;
  }
  return true;
}

bool AlignedMemoryBuffer::PushBack(const void* data, std::size_t length) {
  if (length == 0) return true;
  if (!_RoomForPush(data, length, "AlignedMemoryBuffer::PushBack() - !buf",
                    "AlignedMemoryBuffer::PushBack() - SetMemorySize has failed")) {
    return false;
  }
  std::memcpy(m_memory + m_dataSize, data, length);
  m_dataSize += length;
  return true;
}

bool AlignedMemoryBuffer::PushFront(const void* data, std::size_t length) {
  if (length == 0) return true;
  if (!_RoomForPush(data, length, "AlignedMemoryBuffer::PushFront() !buf",
                    "AlignedMemoryBuffer::PushFront() - SetMemorySize has failed")) {
    return false;
  }
  // The held bytes must move up before the new ones overwrite the start; the ranges can overlap,
  // hence memmove.
  if (m_dataSize != 0) std::memmove(m_memory + length, m_memory, m_dataSize);
  std::memcpy(m_memory, data, length);
  m_dataSize += length;
  return true;
}

bool AlignedMemoryBuffer::PopFront(std::size_t length) {
  if (length == 0) return true;
  if (length < m_dataSize) {
    // Data has to begin at m_memory, so the remainder is moved down, at a cost proportional to
    // what is left.
    std::memmove(m_memory, m_memory + length, m_dataSize - length);
    m_dataSize -= length;
    return true;
  }
  const bool whole = length == m_dataSize;
  m_dataSize = 0;
  return whole;
}

bool AlignedMemoryBuffer::PopBack(std::size_t length) {
  if (length == 0) return true;
  if (length <= m_dataSize) {
    m_dataSize -= length;
    return true;
  }
  DoLogging("AlignedMemoryBuffer::PopBack byte_size > _DataSize");
  m_dataSize = 0;
  return false;
}

}  // namespace media
