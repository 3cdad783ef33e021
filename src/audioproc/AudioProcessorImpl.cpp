#include "audioproc/AudioProcessorImpl.h"

#include <algorithm>

#include "audioproc/AudioProcessorBufferSet.h"
#include "audioproc/IAudioProcessorEngine.h"

namespace Media::AudioProcessing {

namespace {

std::int64_t SampleAt(std::uint32_t rate, std::uint64_t ms) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(rate) * ms / 1000);
}

// The whole milliseconds, up to `wanted`, of the stretch from positionMs that the caller's
// buffer holds beyond its cursor, counted at the frame buffer's rate.
unsigned HeldMilliseconds(const media::AudioBufferPtr& caller, const media::AudioBufferPtr& frame,
                          std::uint32_t positionMs, unsigned wanted) {
  if (!frame) return wanted;
  if (!caller) return 0;
  const std::int64_t held = caller->GetNumPcmSamples().Get() - caller->GetAudioPositionCounter().Get();
  const std::uint32_t rate = frame->GetSampleFrequency();
  const std::int64_t start = SampleAt(rate, positionMs);
  unsigned ms = wanted;
  while (ms > 0 && SampleAt(rate, std::uint64_t{positionMs} + ms) - start > held) --ms;
  return ms;
}

bool SameShape(const media::AudioFormat& format, const media::AudioBufferPtr& buffer) {
  if (!buffer) return false;
  return format.GetSampleFrequency() == buffer->GetSampleFrequency() &&
         format.GetNumberOfChannels() == buffer->GetNumChannels();
}

}  // namespace

AudioProcessorImpl::AudioProcessorImpl(const AudioProcessorPoolConfig& config,
                                       std::unique_ptr<IAudioProcessorEngine> engine)
    : Settings(config),
      ProcessingFrameMs(AudioProcessorInfo::GetProcessingFrameSizeMs(config.EngineType)),
      Engine(std::move(engine)) {}

AudioProcessorImpl::~AudioProcessorImpl() = default;

DurStatistic* AudioProcessorImpl::GetStatistics() { return Engine ? Engine->GetStatistics() : nullptr; }

void AudioProcessorImpl::_Advance(unsigned milliseconds) {
  if (FramePositionMs + milliseconds < ProcessingFrameMs) {
    FramePositionMs += milliseconds;
    return;
  }
  FramePositionMs = 0;
  ProcessFullFrame();
}

unsigned AudioProcessorImpl::ProcessSamples(media::AudioBufferPtr nearEnd, media::AudioBufferPtr farEnd,
                                            media::AudioBufferPtr out, unsigned milliseconds) {
  AudioProcessorBufferSet* set = _FillingSet();
  if (set == nullptr) return 0;
  unsigned count = std::min(milliseconds, ProcessingFrameMs - FramePositionMs);
  count = HeldMilliseconds(nearEnd, set->Input, FramePositionMs, count);
  count = HeldMilliseconds(farEnd, set->Reference, FramePositionMs, count);
  if (count == 0) return 0;
  set->CopySamples(nearEnd, farEnd, out, FramePositionMs, count);
  _Advance(count);
  return count;
}

unsigned AudioProcessorImpl::ProcessSamples(const float* const* nearEnd, unsigned nearChannels,
                                            const float* const* farEnd, unsigned farChannels, float* const* out,
                                            unsigned outChannels, unsigned milliseconds) {
  AudioProcessorBufferSet* set = _FillingSet();
  if (set == nullptr) return 0;
  const unsigned count = std::min(milliseconds, ProcessingFrameMs - FramePositionMs);
  if (count == 0) return 0;
  set->CopySamples(nearEnd, nearChannels, farEnd, farChannels, out, outChannels, FramePositionMs, count);
  _Advance(count);
  return count;
}

bool AudioProcessorImpl::_EngineFits(const AudioProcessorBufferSet& set) const {
  if (!Engine) return false;
  const AudioProcessorInfo& info = Engine->GetProcessingInfo();
  return SameShape(info.NearEndFormat, set.Input) && SameShape(info.FarEndFormat, set.Reference) && set.Output &&
         set.Output->GetSampleFrequency() == info.NearEndFormat.GetSampleFrequency();
}

}  // namespace Media::AudioProcessing
