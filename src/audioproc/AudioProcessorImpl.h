// The base of both processors: the stored configuration, the engine, the position in the
// current frame and the cutting of caller blocks into frames, which both processors share.
#pragma once

#include <cstdint>
#include <memory>

#include "audioproc/IAudioProcessor.h"

namespace Media::AudioProcessing {

class AudioProcessorBufferSet;
class IAudioProcessorEngine;

class AudioProcessorImpl : public IAudioProcessor {
 public:
  // The engine may be none (engine types None and Bypass: frames pass through).
  AudioProcessorImpl(const AudioProcessorPoolConfig& config, std::unique_ptr<IAudioProcessorEngine> engine);
  ~AudioProcessorImpl() override;

  // Up to the end of the current frame into the set being filled: the milliseconds consumed.
  // A caller buffer holding less moves only the whole milliseconds it holds. A completed frame
  // runs the virtual ProcessFullFrame.
  unsigned ProcessSamples(media::AudioBufferPtr nearEnd, media::AudioBufferPtr farEnd, media::AudioBufferPtr out,
                          unsigned milliseconds) override;
  unsigned ProcessSamples(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd,
                          unsigned farChannels, float* const* out, unsigned outChannels,
                          unsigned milliseconds) override;
  const AudioProcessorPoolConfig& GetProcessingEngineInfo() const override { return Settings; }
  DurStatistic* GetStatistics() override;

 protected:
  // The set that ProcessSamples fills and drains; none before the first set is built.
  virtual AudioProcessorBufferSet* _FillingSet() = 0;
  // Whether the engine was configured for the set's formats, so that it neither reads nor
  // writes past the set's frames.
  bool _EngineFits(const AudioProcessorBufferSet& set) const;

  AudioProcessorPoolConfig Settings;
  std::uint32_t FramePositionMs = 0;
  std::uint32_t ProcessingFrameMs = 10;
  std::unique_ptr<IAudioProcessorEngine> Engine;

 private:
  void _Advance(unsigned milliseconds);
};

}  // namespace Media::AudioProcessing
