/*
 * Manages one block of bytes with a capacity, a data size and an ownership flag. Growth goes
 * through Reallocate, which fills the new block before giving up the old one, so a failed
 * allocation loses nothing. Borrowed memory is never freed here; growing past it moves the data
 * into owned memory.
 */
#include "base/MemoryBuffer.h"

#include <cstdlib>
#include <cstring>

MemoryBuffer::~MemoryBuffer() { Free(); }

bool MemoryBuffer::Reallocate(std::uint64_t size, std::uint64_t keep) {
  std::uint8_t* fresh = nullptr;
  if (size != 0) {
    fresh = static_cast<std::uint8_t*>(std::malloc(size));
    if (fresh == nullptr) return false;
    if (keep != 0) std::memcpy(fresh, m_data, keep);
  }
  if (m_owns) std::free(m_data);
  m_data = fresh;
  m_capacity = size;
  m_owns = true;
  return true;
}

std::uint8_t* MemoryBuffer::EnsureFreeSpace(std::uint64_t n) {
  // The subtraction is unsigned and relies on the data size not exceeding the capacity, which
  // callers of Attach must respect too.
  if (m_capacity - m_dataSize < n && !Reallocate(m_dataSize + n, m_dataSize)) return nullptr;
  return m_data != nullptr ? m_data + m_dataSize : nullptr;
}

std::uint64_t MemoryBuffer::SetDataSize(std::uint64_t size) {
  if (size > m_capacity && !Reallocate(size, m_dataSize)) return m_dataSize;
  m_dataSize = size;
  return m_dataSize;
}

bool MemoryBuffer::CopyFrom(const MemoryBuffer& other) {
  if (other.m_dataSize == 0) {
    m_dataSize = 0;
    return true;
  }
  // Nothing is kept, since the old data is about to be overwritten.
  if (m_capacity < other.m_dataSize && !Reallocate(other.m_dataSize, 0)) return false;
  std::memcpy(m_data, other.m_data, other.m_dataSize);
  m_dataSize = other.m_dataSize;
  return true;
}

std::uint8_t* MemoryBuffer::Allocate(std::uint64_t n) {
  // The data size drops to 0 even if the allocation then fails; the old memory stays.
  m_dataSize = 0;
  if (m_capacity < n && !Reallocate(n, 0)) return nullptr;
  return m_data;
}

void MemoryBuffer::Free() {
  if (m_owns) std::free(m_data);
  m_data = nullptr;
  m_capacity = 0;
  m_dataSize = 0;
  m_owns = false;
}

void MemoryBuffer::Attach(void* memory, std::uint64_t capacity, std::uint64_t dataSize, bool owns) {
  if (m_owns) std::free(m_data);
  m_data = static_cast<std::uint8_t*>(memory);
  m_capacity = capacity;
  m_dataSize = dataSize;
  m_owns = owns;
}
