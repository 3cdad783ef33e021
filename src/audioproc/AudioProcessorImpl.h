// The base of both processors: the stored configuration, the position in the current frame and
// the cutting of caller blocks into frames, which both processors share.
#pragma once

#include <cstdint>

#include "audioproc/IAudioProcessor.h"

namespace Media::AudioProcessing {

class AudioProcessorBufferSet;
class IAudioProcessorEngine;

class AudioProcessorImpl : public IAudioProcessor {
 public:
  explicit AudioProcessorImpl(const AudioProcessorPoolConfig& config);
  const AudioProcessorPoolConfig& GetProcessingEngineInfo() const override { return Settings; }

 protected:
  // One piece of a caller block, up to the end of the current frame, into the set: the
  // milliseconds consumed. A caller buffer holding less moves only the whole milliseconds it
  // holds. A completed frame runs the virtual ProcessFullFrame.
  unsigned _ProcessSamples(AudioProcessorBufferSet* set, const media::AudioBufferPtr& nearEnd,
                           const media::AudioBufferPtr& farEnd, const media::AudioBufferPtr& out,
                           unsigned milliseconds);
  unsigned _ProcessSamples(AudioProcessorBufferSet* set, const float* const* nearEnd,
                           unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
                           float* const* out, unsigned outChannels, unsigned milliseconds);
  // Whether the engine was configured for the set's formats, so that it neither reads nor
  // writes past the set's frames.
  static bool _EngineFits(const IAudioProcessorEngine& engine, const AudioProcessorBufferSet& set);

  AudioProcessorPoolConfig Settings;
  std::uint32_t FramePositionMs = 0;
  std::uint32_t ProcessingFrameMs = 10;

 private:
  void _Advance(unsigned milliseconds);
};

}  // namespace Media::AudioProcessing
