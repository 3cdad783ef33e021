// Prerollers: processors placed right behind a stream's decoder that swallow what lies before a
// target position, so that a stream positioned early (to warm its decoder up) starts exactly
// where it was asked to. Audio is trimmed to the sample, video dropped by whole frames.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "media/MediaGraph.h"
#include "media/SampleCounter.h"

namespace media {

class IAudioPcmPrerollProcessor : public IMediaProcessor {
 public:
  // Clears the processing state, then drops everything before `position` (source samples).
  virtual void ResetPreroll(SampleCounter position) = 0;
};

class IVideoPrerollProcessor : public IMediaProcessor {
 public:
  operator IVideoPrerollProcessor*() override { return this; }
  virtual void ResetPreroll(FrameCounter position) = 0;
};

// The position that every buffer lies at or after.
inline constexpr std::int64_t kNoPrerollPosition = std::numeric_limits<std::int64_t>::min();

std::shared_ptr<IAudioPcmPrerollProcessor> CreateAudioPcmPrerollProcessor();
std::shared_ptr<IVideoPrerollProcessor> CreateVideoPrerollProcessor();

}  // namespace media
