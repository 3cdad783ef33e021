// A growable byte buffer on the C allocator: exact sizes, no growth reserve. Memory is either
// the buffer's own or attached from outside, with or without ownership.
#pragma once

#include <cstdint>

class MemoryBuffer {
 public:
  MemoryBuffer() = default;
  MemoryBuffer(const MemoryBuffer&) = delete;
  MemoryBuffer& operator=(const MemoryBuffer&) = delete;
  virtual ~MemoryBuffer();

  // Room for n more bytes behind the data; the first free byte, or null when the buffer has no
  // memory (also when the allocation failed; the buffer is then unchanged).
  std::uint8_t* EnsureFreeSpace(std::uint64_t n);
  // Grows the memory to exactly `size` when needed, keeping the data (new bytes are not
  // initialised), and sets the data size. Returns the data size, the old one when the
  // allocation failed.
  std::uint64_t SetDataSize(std::uint64_t size);
  // Replaces the data with a copy of the other's; false (and unchanged) when memory runs out.
  bool CopyFrom(const MemoryBuffer& other);
  // Empties the buffer and makes sure it holds at least n bytes; the data pointer (null when
  // the allocation failed).
  std::uint8_t* Allocate(std::uint64_t n);
  // Frees owned memory and leaves the buffer without memory.
  void Free();
  // Frees owned memory, then takes the given memory as it is.
  void Attach(void* memory, std::uint64_t capacity, std::uint64_t dataSize, bool owns);

  std::uint8_t* Data() const { return m_data; }
  std::uint64_t Capacity() const { return m_capacity; }
  std::uint64_t DataSize() const { return m_dataSize; }
  bool Owns() const { return m_owns; }

 private:
  // New owned memory of exactly `size` bytes holding the first `keep` bytes of the data.
  bool Reallocate(std::uint64_t size, std::uint64_t keep);

  std::uint8_t* m_data = nullptr;
  std::uint64_t m_capacity = 0;
  std::uint64_t m_dataSize = 0;
  bool m_owns = false;
};
