#include "audioproc/AudioProcessorFactory.h"

#include "audioproc/AudioProcessorAsync.h"
#include "audioproc/AudioProcessorEngineWebRTC.h"
#include "audioproc/AudioProcessorSync.h"

namespace Media::AudioProcessing {

std::unique_ptr<IAudioProcessor> AudioProcessorFactory::CreateAudioProcessor(AudioProcessorPoolConfig& config) {
  if (config.Mode == AudioProcessorMode::Sync) return std::make_unique<AudioProcessorSync>(config);
  return std::make_unique<AudioProcessorAsync>(config);
}

std::unique_ptr<IAudioProcessorEngine> AudioProcessorFactory::CreateAudioProcessorEngine(
    AudioProcessorEngineType type, const AudioProcessorInfo& info) {
  if (type != AudioProcessorEngineType::WebRTC3) return nullptr;
  return std::make_unique<AudioProcessorEngineWebRTC>(info);
}

bool AudioProcessorFactory::IsAudioProcessorEngineAvailable(AudioProcessorEngineType type) {
  return type == AudioProcessorEngineType::None || type == AudioProcessorEngineType::Bypass ||
         type == AudioProcessorEngineType::WebRTC3;
}

}  // namespace Media::AudioProcessing
