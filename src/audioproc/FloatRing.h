// The sample store of the stretch buffers: a growable ring of interleaved floats. The content
// starts at the read index and runs for the stored count, continuing at the start of the
// vector; whole frames of the owner's channel count move in and out, so a piece never splits
// a frame. Not synchronised: the owning buffer holds its lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Media::detail {

class FloatRing {
 public:
  // A ring of that many zeroed floats, empty.
  void Reset(std::size_t floats);

  std::size_t Size() const { return m_data.size(); }
  std::size_t Stored() const { return m_stored; }
  std::size_t Free() const { return m_data.size() - m_stored; }
  std::size_t ReadIndex() const { return m_read; }

  // Appends k floats (from the source, or zeros), growing the ring to exactly stored + k floats
  // when it is shorter.
  void Append(const float* source, std::size_t k);
  void AppendZeros(std::size_t k);
  // Lets fill(piece, length, done) write each piece of the room for k floats, done floats
  // having been written before it; growth as for Append.
  template <class Fill>
  void AppendWith(std::size_t k, Fill&& fill) {
    _Grow(m_stored + k);
    const std::size_t size = m_data.size();
    std::size_t at = m_read + m_stored;
    if (at >= size) at -= size;
    const std::size_t first = k < size - at ? k : size - at;
    if (first != 0) fill(m_data.data() + at, first, std::size_t{0});
    if (k > first) fill(m_data.data(), k - first, first);
    m_stored += k;
  }
  // Appends frames from a planar block of that many frames, interleaving them.
  void AppendPlanar(const float* planar, std::size_t frames, std::uint32_t channels);
  // Moves the oldest k floats (k at most the stored count) to the destination.
  void Read(float* destination, std::size_t k);
  // Moves the oldest frames (at most those stored) to a planar block of that many frames.
  void ReadPlanar(float* planar, std::size_t frames, std::uint32_t channels);
  // Forgets the oldest k floats (at most the stored count).
  void Drop(std::size_t k);
  // Keeps the newest k floats when more are stored.
  void TrimTo(std::size_t k) {
    if (m_stored > k) Drop(m_stored - k);
  }

 private:
  // Stored content that runs past the end moves to a new vector's start; otherwise the vector
  // is extended with zeros.
  void _Grow(std::size_t required);

  std::vector<float> m_data;
  std::size_t m_read = 0;
  std::size_t m_stored = 0;
};

}  // namespace Media::detail
