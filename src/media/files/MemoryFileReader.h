// An IAbstractFileReader over bytes in memory: the stream parser and the tag locator run on it
// where no file is wanted (tests, fuzzing, benchmarks). The bytes are the caller's and must
// outlive the reader.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "media/files/IAbstractFileReader.h"

namespace media {

class MemoryFileReader final : public IAbstractFileReader {
 public:
  MemoryFileReader(const void* data, std::size_t size)
      : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}

  void Lock() override { ++m_locks; }
  void Unlock() override { --m_locks; }
  bool IsFileOpened() const override { return m_data != nullptr || m_size == 0; }
  bool SetFilePointer(std::uint64_t position, int origin, std::uint64_t& newPosition) override {
    std::uint64_t base = 0;
    if (origin == 1) base = m_at;
    else if (origin == 2) base = m_size;
    else if (origin != 0) return false;
    if (position > UINT64_MAX - base) return false;
    m_at = base + position;
    newPosition = m_at;
    return true;
  }
  std::uint64_t GetFilePointer() const override { return m_at; }
  bool ReadRawFileBytes(void* buffer, std::uint32_t count, std::uint32_t& bytesRead) override {
    bytesRead = 0;
    if (count == 0) return true;
    if (buffer == nullptr) return false;
    ++m_reads;
    if (m_at >= m_size) return true;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - m_at));
    std::memcpy(buffer, m_data + m_at, n);
    m_at += n;
    bytesRead = static_cast<std::uint32_t>(n);
    return true;
  }

  // Lock depth (0 when every Lock was matched) and the number of reads made.
  int GetLockDepth() const { return m_locks; }
  std::uint64_t GetReadCount() const { return m_reads; }

 private:
  const unsigned char* m_data;
  std::size_t m_size;
  std::uint64_t m_at = 0;
  int m_locks = 0;
  std::uint64_t m_reads = 0;
};

}  // namespace media
