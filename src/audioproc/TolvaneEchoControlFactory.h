// The echo-control factory handed to the audio processing module: echo canceller 3 with this
// system's tuning. Includes the library's headers: only code built with the library's compile
// definitions (the engine, its tests and benchmark) may include it.
#pragma once

#include <memory>

#include "api/audio/echo_control.h"
#include "modules/audio_processing/include/audio_processing.h"

namespace Media::AudioProcessing {

class AudioProcessorInfo;

class TolvaneEchoControlFactory : public webrtc::EchoControlFactory {
 public:
  // Echo canceller 3 with a short coarse initial filter and stereo detection that switches at
  // once; none when the library refuses the configuration (the module then runs without
  // echo cancellation).
  std::unique_ptr<webrtc::EchoControl> Create(int sampleRateHz, int numRenderChannels, int numCaptureChannels) override;
  ~TolvaneEchoControlFactory() override = default;
};

// The module configuration the engine applies for these settings: the library's defaults with
// the stages switched as the settings say.
webrtc::AudioProcessing::Config MakeApmConfig(const AudioProcessorInfo& settings);

}  // namespace Media::AudioProcessing
