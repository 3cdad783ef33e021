// A growable byte buffer that tells its filled part (the data) from its allocated part (the
// buffer); received data arrives in packets and data to send leaves in them.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Network {

class Packet {
 public:
  // An empty packet whose buffer holds `bufSize` bytes (not cleared).
  explicit Packet(std::size_t bufSize);
  Packet(const Packet&) = delete;
  Packet& operator=(const Packet&) = delete;
  virtual ~Packet() = default;

  char* GetDataPtr() const { return m_buf.get(); }
  std::size_t GetDataSize() const { return m_dataSize; }
  std::size_t GetBufSize() const { return m_bufSize; }

  // Growing clears the new bytes; the buffer grows to the larger of twice the data and `size`.
  void SetDataSize(std::size_t size);
  // Grows the buffer to exactly `size` when it is smaller; never shrinks.
  void SetBufSize(std::size_t size);
  // Marks the first `size` bytes, just written into the buffer, as the data, without clearing
  // anything; at most the buffer size.
  void SetFilledSize(std::size_t size) { m_dataSize = size < m_bufSize ? size : m_bufSize; }
  // Removes bytes from the front; the rest moves to the start. The buffer stays.
  void PopFront(std::size_t count);
  void Append(const char* data, std::size_t len);

 private:
  void Reallocate(std::size_t newSize);

  std::unique_ptr<char[]> m_buf;
  std::size_t m_dataSize = 0;
  std::size_t m_bufSize = 0;
};

// The one factory of packets handed over by unique ownership: data size 0, buffer `size` bytes.
std::unique_ptr<Packet> AllocateUdpPacket(std::size_t size);

// Shared packets whose buffers come back to the pool when their last holder lets them go, so
// that a stream of reads reuses a few buffers instead of allocating one per read. The pool may
// go first: packets still held are then freed as usual. Any thread.
class PacketPool : public std::enable_shared_from_this<PacketPool> {
 public:
  static std::shared_ptr<PacketPool> Create(std::size_t keep = 8) {
    return std::shared_ptr<PacketPool>(new PacketPool(keep));
  }
  // An empty packet (data size 0) whose buffer holds at least `bufSize` bytes.
  std::shared_ptr<Packet> Take(std::size_t bufSize);

 private:
  explicit PacketPool(std::size_t keep) : m_keep(keep) {}
  void Give(std::unique_ptr<Packet> packet);

  const std::size_t m_keep;  // buffers kept at most
  std::mutex m_mutex;
  std::vector<std::unique_ptr<Packet>> m_free;
};

}  // namespace Network
