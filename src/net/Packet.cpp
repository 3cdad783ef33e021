/*
 * Implements the byte buffer and the pool that recycles it. Growth goes through Reallocate, which
 * carries over only the data bytes, and at least doubles the data size when data is added, so
 * repeated appends copy little. Take lends a packet out as a shared pointer whose deleter brings
 * it back through Give.
 */
#include "net/Packet.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Network {

namespace {

std::unique_ptr<char[]> Allocate(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<long long>::max()))
    throw std::length_error("Packet: requested size too large");
  // Not cleared: receive buffers are overwritten at once.
  return size == 0 ? nullptr : std::unique_ptr<char[]>(new char[size]);
}

}  // namespace

Packet::Packet(std::size_t bufSize) : m_buf(Allocate(bufSize)), m_bufSize(bufSize) {}

void Packet::Reallocate(std::size_t newSize) {
  std::unique_ptr<char[]> grown = Allocate(newSize);
  // An empty packet may have a null buffer, which memcpy must not be given. Callers pass a
  // `newSize` no smaller than the data.
  if (m_dataSize != 0) std::memcpy(grown.get(), m_buf.get(), m_dataSize);
  m_buf = std::move(grown);
  m_bufSize = newSize;
}

void Packet::SetDataSize(std::size_t size) {
  if (size <= m_dataSize) {
    m_dataSize = size;
    return;
  }
  // With 100 bytes of data, asking for 150 gives a buffer of 100 + 100 = 200, and asking for 350
  // gives 100 + 250 = 350.
  if (size > m_bufSize) Reallocate(m_dataSize + std::max(m_dataSize, size - m_dataSize));
  std::memset(m_buf.get() + m_dataSize, 0, size - m_dataSize);
  m_dataSize = size;
}

void Packet::SetBufSize(std::size_t size) {
  if (size > m_bufSize) Reallocate(size);
}

void Packet::PopFront(std::size_t count) {
  if (count >= m_dataSize) {
    m_dataSize = 0;
    return;
  }
  std::memmove(m_buf.get(), m_buf.get() + count, m_dataSize - count);
  m_dataSize -= count;
}

void Packet::Append(const char* data, std::size_t len) {
  if (data == nullptr || len == 0) return;
  // Comparing the free space with `len` avoids a sum that could overflow.
  if (m_bufSize - m_dataSize < len) Reallocate(m_dataSize + std::max(m_dataSize, len));
  std::memcpy(m_buf.get() + m_dataSize, data, len);
  m_dataSize += len;
}

std::unique_ptr<Packet> AllocateUdpPacket(std::size_t size) { return std::make_unique<Packet>(size); }

std::shared_ptr<Packet> PacketPool::Take(std::size_t bufSize) {
  std::unique_ptr<Packet> packet;
  {
    std::lock_guard lock(m_mutex);
    if (!m_free.empty()) {
      packet = std::move(m_free.back());
      m_free.pop_back();
    }
  }
  // Only the most recently returned buffer is tried; one that is too small is freed and replaced.
  if (!packet || packet->GetBufSize() < bufSize) packet = AllocateUdpPacket(bufSize);
  packet->SetFilledSize(0);
  // The weak pointer keeps a lent packet from prolonging the pool's life.
  return std::shared_ptr<Packet>(packet.release(), [pool = weak_from_this()](Packet* raw) {
    std::unique_ptr<Packet> back(raw);
    if (const std::shared_ptr<PacketPool> owner = pool.lock()) owner->Give(std::move(back));
  });
}

void PacketPool::Give(std::unique_ptr<Packet> packet) {
  std::lock_guard lock(m_mutex);
  if (m_free.size() < m_keep) m_free.push_back(std::move(packet));
}

}  // namespace Network
