/*
 * Sets up WebRTC audio processing from two sides: a factory for the AEC3 echo canceller with its
 * own tuning, and a translation of the processor settings into the module's configuration. The two
 * do not call each other.
 */
#include "audioproc/TolvaneEchoControlFactory.h"

#include "api/audio/echo_canceller3_config.h"
#include "audioproc/AudioProcessorSettings.h"
#include "modules/audio_processing/aec3/echo_canceller3.h"

namespace Media::AudioProcessing {

std::unique_ptr<webrtc::EchoControl> TolvaneEchoControlFactory::Create(int sampleRateHz, int numRenderChannels,
                                                                       int numCaptureChannels) {
  // A negative count would become a huge one in the casts to size_t below.
  if (numRenderChannels < 0 || numCaptureChannels < 0) return nullptr;
  webrtc::EchoCanceller3Config config;
  config.filter.coarse_initial.length_blocks = 1;
  config.multi_channel.detect_stereo_content = true;
  // With a threshold of zero any difference between the channels counts as stereo, and with no
  // hysteresis the switch to the multichannel configuration is immediate.
  config.multi_channel.stereo_detection_threshold = 0.0f;
  config.multi_channel.stereo_detection_hysteresis_seconds = 0.0f;

  webrtc::EchoCanceller3Config multichannel = webrtc::EchoCanceller3::CreateDefaultMultichannelConfig();
  multichannel.filter.coarse_initial.length_blocks = 2;

  // Validate clamps values that are out of range in place and returns false if it had to, so a
  // changed tuning yields no canceller.
  if (!webrtc::EchoCanceller3Config::Validate(&config)) return nullptr;
  return std::make_unique<webrtc::EchoCanceller3>(config, multichannel, sampleRateHz,
                                                  static_cast<std::size_t>(numRenderChannels),
                                                  static_cast<std::size_t>(numCaptureChannels));
}

webrtc::AudioProcessing::Config MakeApmConfig(const AudioProcessorInfo& settings) {
  using Config = webrtc::AudioProcessing::Config;
  Config config;
  config.pipeline.maximum_internal_processing_rate = 48000;
  config.pipeline.multi_channel_render = settings.FarEndFormat.GetNumberOfChannels() > 1;
  config.pipeline.multi_channel_capture = settings.NearEndFormat.GetNumberOfChannels() > 1;
  config.high_pass_filter.enabled = settings.HighPassFilterEnabled;
  config.echo_canceller.enabled = settings.EchoCancellerEnabled;
  // Mobile mode is requested only together with the canceller, so the flag alone has no effect.
  config.echo_canceller.mobile_mode = settings.EchoCancellerEnabled && settings.MobileMode;
  config.noise_suppression.enabled = settings.NoiseSuppressionEnabled;
  // Stays in force when suppression is off or the level matches no case below.
  config.noise_suppression.level = Config::NoiseSuppression::kModerate;
  if (settings.NoiseSuppressionEnabled) {
    switch (settings.NoiseSuppressionLevel) {
      case NoiseReductionLevel::Low: config.noise_suppression.level = Config::NoiseSuppression::kLow; break;
      case NoiseReductionLevel::Moderate: config.noise_suppression.level = Config::NoiseSuppression::kModerate; break;
      case NoiseReductionLevel::High: config.noise_suppression.level = Config::NoiseSuppression::kHigh; break;
      case NoiseReductionLevel::VeryHigh: config.noise_suppression.level = Config::NoiseSuppression::kVeryHigh; break;
    }
  }
  config.transient_suppression.enabled = settings.TransientSuppressionEnabled;
  config.gain_controller2.enabled = settings.GainControllerEnabled;
  // The second controller's adaptive stage has its own switch; enabling the controller alone would
  // leave it off.
  config.gain_controller2.adaptive_digital.enabled = settings.GainControllerEnabled;
  return config;
}

}  // namespace Media::AudioProcessing
