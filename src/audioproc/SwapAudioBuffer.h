// The double buffer through which the pull-clocked resampling buffer hands pushed audio from
// the network thread to the audio thread: pushes append interleaved frames to one half; a pull
// takes that whole half and makes pushes continue in the other, so the puller can read the
// half it took without a lock until its next pull. No lock of its own: the user serialises
// Init, Clear, Push and Pull.
#pragma once

#include <cstdint>
#include <vector>

#include "audioproc/StretchBuffer.h"

namespace Media {

class SwapAudioBuffer {
 public:
  SwapAudioBuffer() = default;
  virtual ~SwapAudioBuffer() = default;

  // Empties both halves (their storage stays) and sets the room of each: frames of that many
  // channels; 0 frames means unlimited. The write half stays.
  void Init(unsigned long channels, const media::SampleCounter& frames);
  void Clear();
  // Appends interleaved frames; false when not all fitted (those that fitted are kept).
  bool Push(const float* source, unsigned long frames);
  // Reserves room the same way and lets the writer fill it (offset 0, interleaved, all channels).
  bool Push(const StretchBufferWriter& fill, unsigned long frames);
  // Hands out the write half (frames: its frame count) and makes the other one the write half.
  float* Pull(unsigned long* frames);
  unsigned long CurrentSmplSize() const;
  std::uint64_t GetFloatCapacity() const { return m_floatCapacity; }

  // Reserves room for *frames frames without writing: where to write, with *frames set to the
  // frames reserved and *complete to whether all fitted; null when nothing was reserved.
  float* _Allocate(unsigned long* frames, bool* complete);

 private:
  std::vector<float> m_halves[2];
  std::uint64_t m_fill[2] = {0, 0};
  std::uint64_t m_writeIndex = 0;
  std::uint64_t m_frameCapacity = 0;
  std::uint64_t m_floatCapacity = 0;
  std::uint64_t m_channels = 0;
};

}  // namespace Media
