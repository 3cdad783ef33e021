// The processor interface: near-end (captured) audio, far-end (reference) audio and an output
// block come in blocks of any whole number of milliseconds; processors cut them into 10 ms
// frames, have each full frame processed by their engine or passed through, and hand back the
// processed audio with a fixed latency (one frame synchronously, two asynchronously).
#pragma once

#include "audioproc/AudioProcessorSettings.h"
#include "base/ErrInfo.h"
#include "media/AudioBuffer.h"

class DurStatistic;

namespace Media::AudioProcessing {

class IAudioProcessor {
 public:
  virtual ~IAudioProcessor() = default;

  virtual ErrInfo Configure(const AudioProcessorInfo& info) = 0;
  // Stops outstanding work; processing may go on afterwards.
  virtual void Finalize() = 0;
  // Ends the frame that the last ProcessSamples completed.
  virtual void ProcessFullFrame() = 0;
  // Up to the end of the current frame: the milliseconds consumed (0 when nothing could be).
  // The buffers' position counters are the cursors; near and out may be one buffer.
  virtual unsigned ProcessSamples(media::AudioBufferPtr nearEnd, media::AudioBufferPtr farEnd,
                                  media::AudioBufferPtr out, unsigned milliseconds) = 0;
  // The same with planar float channels, each read and written from its start.
  virtual unsigned ProcessSamples(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd,
                                  unsigned farChannels, float* const* out, unsigned outChannels,
                                  unsigned milliseconds) = 0;
  virtual const AudioProcessorPoolConfig& GetProcessingEngineInfo() const = 0;
  // The engine's duration statistic; none without an engine.
  virtual DurStatistic* GetStatistics() = 0;
};

}  // namespace Media::AudioProcessing
