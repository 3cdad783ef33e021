// Makes processors from settings, and the engines processors run.
#pragma once

#include <memory>

#include "audioproc/AudioProcessorSettings.h"

namespace Media::AudioProcessing {

class IAudioProcessor;
class IAudioProcessorEngine;

class AudioProcessorFactory {
 public:
  // Mode Sync: a synchronous processor; any other mode an asynchronous one. Configured only
  // by its constructor; the caller owns it.
  static std::unique_ptr<IAudioProcessor> CreateAudioProcessor(AudioProcessorPoolConfig& config);
  // The echo canceller engine for WebRTC3; none for every other type (None and Bypass pass
  // the audio through without an engine).
  static std::unique_ptr<IAudioProcessorEngine> CreateAudioProcessorEngine(AudioProcessorEngineType type,
                                                                           const AudioProcessorInfo& info);
  static bool IsAudioProcessorEngineAvailable(AudioProcessorEngineType type);
};

}  // namespace Media::AudioProcessing
