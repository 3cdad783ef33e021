// The byte store behind audio and video buffers: one block whose start is aligned to 32 bytes,
// with a capacity (memory size) and the bytes held from its start (data size). Owned blocks are
// allocated in multiples of 32 bytes between two zeroed 32-byte guard areas; attached blocks
// belong to a caller and are never freed or grown. Not synchronised: one thread at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace media {

// Allocation failures since the last successful allocation; only the first of a run is logged.
extern std::atomic<std::uint64_t> mem_assert_flag;

// The allocator behind owned blocks (os::aligned_malloc by default). Tests put a failing one in
// place to see allocation failures; the previous one is returned.
using AlignedMallocFn = void* (*)(unsigned long size, unsigned long alignment);
AlignedMallocFn SetAlignedMallocForTest(AlignedMallocFn allocator);

// One record in the process debug log, when there is one.
void DoLogging(const char* text);

class AlignedMemoryBuffer {
 public:
  static constexpr std::size_t kAlignment = 32;
  static constexpr std::size_t kGuardSize = 32;

  AlignedMemoryBuffer() = default;
  // Owned memory holding a copy of the source's data; empty when the source holds none or the
  // allocation fails.
  AlignedMemoryBuffer(const AlignedMemoryBuffer& source);
  // Copies the source's data; throws std::bad_alloc when it cannot.
  AlignedMemoryBuffer& operator=(const AlignedMemoryBuffer& source);
  virtual ~AlignedMemoryBuffer();

  // Frees owned memory and uses the caller's memory with the given sizes. False, changing
  // nothing, for a data size above the memory size or null memory of a non-zero size.
  bool AttachMemoryToBuffer(void* memory, std::size_t memorySize, std::size_t dataSize);
  // Frees owned memory (attached memory is left alone) and empties the buffer.
  void DetachMemoryFromBuffer();
  void ReleaseBufferMemory() { DetachMemoryFromBuffer(); }
  void SwapBuffersMemory(AlignedMemoryBuffer& other);
  // Takes the other's block (attached memory is copied into owned memory) and empties it.
  bool MoveDataFromAnotherBuffer(AlignedMemoryBuffer& other);
  bool CopyDataFromAnotherBuffer(const AlignedMemoryBuffer& other);

  unsigned char* GetMemoryPtr() const { return m_memory; }
  std::size_t GetMemorySize() const { return m_memorySize; }
  std::size_t GetDataSize() const { return m_dataSize; }
  bool IsMemoryAttached() const { return m_attached; }

  // exact false: grows only (0 is always satisfied). exact true: reallocates owned memory to
  // the size rounded to 32 (0 frees it); attached memory only answers whether it is big enough.
  bool SetMemorySize(std::size_t size, bool exact);
  // Grows the memory when needed; new bytes are not initialised.
  bool SetDataSize(std::size_t size);
  // Writes at the offset; the data then ends at offset + length.
  bool PutDataToBuffer(std::size_t offset, const void* data, std::size_t length);
  // Copies up to maximum bytes from the offset; the count copied.
  std::size_t GetDataFromBuffer(std::size_t offset, void* destination, std::size_t maximum) const;
  bool PushBack(const void* data, std::size_t length);
  bool PushFront(const void* data, std::size_t length);
  // More than the data empties it and answers false.
  bool PopFront(std::size_t length);
  bool PopBack(std::size_t length);

 private:
  // Installs a new owned block for the size; the caller still holds, copies and frees the old.
  bool _AllocateBufferMemory(std::size_t size);
  // Owned memory of that capacity; the thread may keep the block for its next allocation.
  static void _FreeBufferMemory(unsigned char* memory, std::size_t capacity);
  // The reallocation step of the growing operations: keeps min(data, new capacity) bytes.
  bool _Grow(std::size_t size);
  // Room for length more bytes behind the data; logs the push's own messages when it fails.
  bool _RoomForPush(const void* data, std::size_t length, const char* nullMessage, const char* growMessage);
  void _FreeOwned();

  unsigned char* m_memory = nullptr;
  std::size_t m_memorySize = 0;
  std::size_t m_dataSize = 0;
  bool m_attached = false;
};

}  // namespace media
