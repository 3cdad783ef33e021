// Processing settings with the echo canceller alone (and the silence detector), as the console's
// audio client runs it: shared by its tests and its benchmark.
#pragma once

#include "audioproc/AudioProcessorSettings.h"

namespace echoscene {

inline Media::AudioProcessing::AudioProcessorInfo EchoCancellerOnly() {
  Media::AudioProcessing::AudioProcessorInfo i;
  i.EchoDetectorEnabled = false;
  i.EchoCancellerEnabled = true;
  i.NoiseSuppressionEnabled = false;
  i.GainControllerEnabled = false;
  i.TransientSuppressionEnabled = false;
  i.HighPassFilterEnabled = false;
  i.SilenceDetectorEnabled = true;
  i.EchoDelay = 0;
  return i;
}

}  // namespace echoscene
