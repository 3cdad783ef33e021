/*
 * Gathers pushed frames in one of two vectors and swaps them on each pull. Both pushes go through
 * _Allocate, which grows the write half up to the set capacity and cuts a block that does not fit.
 * Init must come first: with no channels, pushes fail and pulls give null.
 */
#include "audioproc/SwapAudioBuffer.h"

#include <cstring>

namespace Media {

void SwapAudioBuffer::Init(unsigned long channels, const media::SampleCounter& frames) {
  m_channels = channels;
  m_frameCapacity = frames.count > 0 ? static_cast<std::uint64_t>(frames.count) : 0;
  m_floatCapacity = m_channels * m_frameCapacity;
  for (int i = 0; i < 2; ++i) {
    m_fill[i] = 0;
    m_halves[i].resize(0);
  }
}

void SwapAudioBuffer::Clear() { m_fill[0] = m_fill[1] = 0; }

// With 200 floats of room in 2 channels, 150 filled and 40 frames asked for, need falls from 80 to
// 50: 25 frames are reserved and *complete is false. A later call may resize the half, so the
// pointer must be used before then.
float* SwapAudioBuffer::_Allocate(unsigned long* frames, bool* complete) {
  *complete = false;
  if (m_channels == 0) {
    *frames = 0;
    return nullptr;
  }
  std::vector<float>& half = m_halves[m_writeIndex];
  std::uint64_t need = std::uint64_t{*frames} * m_channels;
  const std::uint64_t cur = m_fill[m_writeIndex];
  *complete = true;
  if (cur + need > half.size()) {
    if (m_floatCapacity == 0 || cur + need <= m_floatCapacity) {
      half.resize(cur + need);
    } else {
      *complete = false;
      need = m_floatCapacity - cur;
      if (need == 0) {
        *frames = 0;
        return nullptr;
      }
      half.resize(m_floatCapacity);
    }
  }
  m_fill[m_writeIndex] = cur + need;
  *frames = static_cast<unsigned long>(need / m_channels);
  return half.data() + cur;
}

bool SwapAudioBuffer::Push(const float* source, unsigned long frames) {
  bool complete = false;
  float* room = _Allocate(&frames, &complete);
  if (room == nullptr) return false;
  std::memcpy(room, source, std::size_t{frames} * m_channels * sizeof(float));
  return complete;
}

bool SwapAudioBuffer::Push(const StretchBufferWriter& fill, unsigned long frames) {
  bool complete = false;
  float* room = _Allocate(&frames, &complete);
  if (room == nullptr) return false;
  if (frames != 0 && fill)
    fill(room, media::SampleCounter(static_cast<std::int64_t>(frames)), media::SampleCounter(0),
         dsp::AudioChannelPlacement::Interleaved, std::nullopt);
  return complete;
}

float* SwapAudioBuffer::Pull(unsigned long* frames) {
  if (m_channels == 0) {
    *frames = 0;
    return nullptr;
  }
  const std::uint64_t taken = m_writeIndex;
  *frames = static_cast<unsigned long>(m_fill[taken] / m_channels);
  m_writeIndex ^= 1;
  // Only the counters are reset; the samples of the half taken stay in place for the puller to
  // read.
  m_fill[0] = m_fill[1] = 0;
  return m_halves[taken].data();
}

unsigned long SwapAudioBuffer::CurrentSmplSize() const {
  return m_channels == 0 ? 0 : static_cast<unsigned long>(m_fill[m_writeIndex] / m_channels);
}

}  // namespace Media
