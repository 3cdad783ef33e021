// A growable byte buffer that tells its filled part (the data) from its allocated part (the
// buffer); received data arrives in packets and data to send leaves in them.
#pragma once

#include <cstddef>
#include <memory>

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

}  // namespace Network
