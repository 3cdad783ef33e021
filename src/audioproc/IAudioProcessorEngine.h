// The engine interface: what turns one 10 ms frame of captured (near-end) audio, with the
// matching frame of played (far-end) reference audio, into one frame of output. All audio is
// planar 32-bit float, one pointer per channel, each holding one whole frame.
#pragma once

#include <vector>

#include "audioproc/AudioProcessorSettings.h"
#include "base/ErrInfo.h"

class DurStatistic;

namespace Media::AudioProcessing {

class IAudioProcessorEngine {
 public:
  virtual ~IAudioProcessorEngine() = default;

  virtual ErrInfo Configure(const AudioProcessorInfo& info) = 0;
  // One frame from source to destination with the channel rule of the engine frame.
  virtual void Bypass(float* const* destination, unsigned destinationChannels, const float* const* source,
                      unsigned sourceChannels) = 0;
  virtual void Bypass(std::vector<float*>& destination, const std::vector<float*>& source) = 0;
  virtual void Process(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd,
                       unsigned farChannels, float* const* output, unsigned outputChannels) = 0;
  virtual void Process(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
                       std::vector<float*>& output) = 0;
  virtual DurStatistic* GetStatistics() = 0;
  // True when the output has been written and the frame must not be processed.
  virtual bool Preprocess(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
                          std::vector<float*>& output) = 0;
  virtual bool Preprocess(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd,
                          unsigned farChannels, float* const* output, unsigned outputChannels) = 0;
  virtual const AudioProcessorInfo& GetProcessingInfo() const = 0;
};

}  // namespace Media::AudioProcessing
