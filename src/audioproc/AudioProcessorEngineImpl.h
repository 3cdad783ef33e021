// The base of every engine: keeps the engine's settings, its debug-log handles and duration
// statistics, decides per frame whether processing is needed at all (every stage off, or a
// long stretch of digital silence) and copies the input to the output with a simple channel
// adaptation when it is not. It processes nothing itself and refuses configuration.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audioproc/IAudioProcessorEngine.h"

class IDebugLog;
class MinuteDetector;

namespace Media::AudioProcessing {

class AudioProcessorEngineImpl : public IAudioProcessorEngine {
 public:
  AudioProcessorEngineImpl(AudioProcessorEngineType type, const AudioProcessorInfo& info, const std::wstring& name);
  ~AudioProcessorEngineImpl() override;
  AudioProcessorEngineImpl(const AudioProcessorEngineImpl&) = delete;
  AudioProcessorEngineImpl& operator=(const AudioProcessorEngineImpl&) = delete;

  // Always the error "Audio processor engine is not implemented".
  ErrInfo Configure(const AudioProcessorInfo& info) override;
  void Bypass(float* const* destination, unsigned destinationChannels, const float* const* source,
              unsigned sourceChannels) override;
  void Bypass(std::vector<float*>& destination, const std::vector<float*>& source) override;
  // Does nothing.
  void Process(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
               float* const* output, unsigned outputChannels) override;
  void Process(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
               std::vector<float*>& output) override;
  DurStatistic* GetStatistics() override;
  bool Preprocess(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
                  std::vector<float*>& output) override;
  // Every stage off: the near end is passed through. Otherwise, with the silence detector on,
  // a frame whose near-end channels are all constant and below 1.0 in magnitude counts as
  // silent, and from the first silent frame beyond the limit on frames are passed through.
  bool Preprocess(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
                  float* const* output, unsigned outputChannels) override;
  const AudioProcessorInfo& GetProcessingInfo() const override { return Info; }

  // The same copy with an explicit count per channel (the source's; the destination's count
  // is not used).
  void BypassInternal(float* const* destination, unsigned destinationChannels, std::size_t destinationSamples,
                      const float* const* source, unsigned sourceChannels, std::size_t sourceSamples);
  void BypassInternal(std::vector<float*>& destination, std::size_t destinationSamples,
                      const std::vector<float*>& source, std::size_t sourceSamples);

 protected:
  // Samples per channel of one near-end frame: the near-end rate times the frame length. The
  // frame never counts as longer than the processing frame, the length of the buffers the
  // processors hand over.
  std::size_t _FrameSamples() const;

  AudioProcessorInfo Info;
  std::shared_ptr<IDebugLog> Log;
  std::wstring LogPrefix;
  bool LogEnabled = false;
  std::unique_ptr<::MinuteDetector> MinuteDetector;
  std::unique_ptr<DurStatistic> Statistics;
  std::int32_t ProcessingFrameMs = 10;
  std::int64_t SilentFrames = 0;
  std::int32_t SilenceFrameLimit = 0;
  std::mutex Lock;  // held by a derived engine's Configure
};

}  // namespace Media::AudioProcessing
