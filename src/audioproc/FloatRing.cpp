#include "audioproc/FloatRing.h"

#include <algorithm>
#include <cstring>

#include "dsp/OffsetCopy.h"

namespace Media::detail {

void FloatRing::Reset(std::size_t floats) {
  m_data.assign(floats, 0.0f);
  m_read = 0;
  m_stored = 0;
}

void FloatRing::_Grow(std::size_t required) {
  if (m_data.size() >= required) return;
  if (m_read + m_stored <= m_data.size()) {
    m_data.resize(required, 0.0f);
    return;
  }
  std::vector<float> grown(required, 0.0f);
  const std::size_t head = m_data.size() - m_read;
  std::memcpy(grown.data(), m_data.data() + m_read, head * sizeof(float));
  std::memcpy(grown.data() + head, m_data.data(), (m_stored - head) * sizeof(float));
  m_data.swap(grown);
  m_read = 0;
}

void FloatRing::Append(const float* source, std::size_t k) {
  AppendWith(k, [source](float* piece, std::size_t length, std::size_t done) {
    std::memcpy(piece, source + done, length * sizeof(float));
  });
}

void FloatRing::AppendZeros(std::size_t k) {
  AppendWith(k, [](float* piece, std::size_t length, std::size_t) { std::fill_n(piece, length, 0.0f); });
}

void FloatRing::Read(float* destination, std::size_t k) {
  const std::size_t size = m_data.size();
  const std::size_t first = std::min(k, size - m_read);
  std::memcpy(destination, m_data.data() + m_read, first * sizeof(float));
  if (k > first) std::memcpy(destination + first, m_data.data(), (k - first) * sizeof(float));
  Drop(k);
}

void FloatRing::AppendPlanar(const float* planar, std::size_t frames, std::uint32_t channels) {
  AppendWith(frames * channels, [=](float* piece, std::size_t length, std::size_t done) {
    dsp::CopyConvertPlanarToInterleavedWithOffset<float, float>(piece, length / channels, planar, done / channels,
                                                                frames, channels);
  });
}

void FloatRing::ReadPlanar(float* planar, std::size_t frames, std::uint32_t channels) {
  const std::size_t k = frames * channels;
  const std::size_t first = std::min(k, m_data.size() - m_read);
  dsp::CopyConvertInterleavedToPlanarWithOffset<float, float>(planar, 0, frames, m_data.data() + m_read,
                                                              first / channels, channels);
  if (k > first)
    dsp::CopyConvertInterleavedToPlanarWithOffset<float, float>(planar, first / channels, frames, m_data.data(),
                                                                (k - first) / channels, channels);
  Drop(k);
}

void FloatRing::Drop(std::size_t k) {
  const std::size_t size = m_data.size();
  if (size != 0) {
    m_read += k % size;
    if (m_read >= size) m_read -= size;
  }
  m_stored -= k;
}

}  // namespace Media::detail
