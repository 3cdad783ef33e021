// The three frame buffers of one processing frame (near-end input, processed output, far-end
// reference) in planar 32-bit float, each sized from its own rate, with their channel pointers.
#pragma once

#include <cstdint>
#include <vector>

#include "media/AudioBuffer.h"

namespace Media::AudioProcessing {

class IAudioProcessorEngine;

class AudioProcessorBufferSet {
 public:
  // Each buffer in its format turned planar float, frameSizeMs long at its own rate, silent.
  AudioProcessorBufferSet(std::uint32_t frameCount, std::uint32_t frameSizeMs, const media::AudioFormat& nearEnd,
                          const media::AudioFormat& output, const media::AudioFormat& farEnd);
  AudioProcessorBufferSet(std::uint32_t frameCount, std::uint32_t frameSizeMs, const media::AudioFormat& format);
  virtual ~AudioProcessorBufferSet() = default;
  AudioProcessorBufferSet(const AudioProcessorBufferSet&) = delete;
  AudioProcessorBufferSet& operator=(const AudioProcessorBufferSet&) = delete;

  // Moves the milliseconds [positionMs, positionMs + countMs) of a frame: the caller's
  // buffers, read and written at their position counters (which advance by what moved),
  // into Input and Reference, and the same stretch of Output into out. When out is the near
  // buffer, the output lands where the input was read. Each side moves what both it and the
  // frame hold.
  virtual void CopySamples(const media::AudioBufferPtr& nearEnd, const media::AudioBufferPtr& farEnd,
                           const media::AudioBufferPtr& out, std::uint32_t positionMs, std::uint32_t countMs);
  // The same from channel pointers, each read and written from its start; as many pointers as
  // each buffer has channels.
  virtual void CopySamples(const float* const* nearEnd, const float* const* farEnd, float* const* out,
                           std::uint32_t positionMs, std::uint32_t countMs);
  // With the caller's channel counts: no array is read or written past its count, and frame
  // channels the caller does not supply get silence.
  void CopySamples(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
                   float* const* out, unsigned outChannels, std::uint32_t positionMs, std::uint32_t countMs);

  // Output cleared, then processed by the engine when one is given.
  void Process(IAudioProcessorEngine* engine);
  // Input into Output: equal channel counts copy, one input channel fans out, one output
  // channel gets the mean; other combinations leave Output silent.
  void BypassInternal();
  void ResetAudioPosition();
  void SetAudioPosition(const media::AudioPosition& position);
  void ClearAll();
  void ClearOutput();
  // The buffers' formats differ.
  bool operator!=(const AudioProcessorBufferSet& other) const;
  // Whether the three buffers are in these formats once turned planar float.
  bool HasFormats(const media::AudioFormat& nearEnd, const media::AudioFormat& output,
                  const media::AudioFormat& farEnd) const;

  // Samples per channel of a frame in each buffer.
  std::size_t InputFrames() const { return m_inputFrames; }
  std::size_t OutputFrames() const { return m_outputFrames; }
  std::size_t ReferenceFrames() const { return m_referenceFrames; }

  media::AudioBufferPtr Input;
  media::AudioBufferPtr Output;
  media::AudioBufferPtr Reference;
  std::vector<float*> InputChannels;
  std::vector<float*> OutputChannels;
  std::vector<float*> ReferenceChannels;
  std::uint32_t FrameCount = 1;
  std::uint32_t FrameSizeMs = 10;

 private:
  std::size_t m_inputFrames = 0;
  std::size_t m_outputFrames = 0;
  std::size_t m_referenceFrames = 0;
};

}  // namespace Media::AudioProcessing
