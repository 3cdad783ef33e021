#include "audioproc/AudioProcessorEngineImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audioproc/ChannelAdapt.h"
#include "base/hrt.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"

namespace Media::AudioProcessing {

namespace {

// Constant over the frame and below 1.0 in magnitude: digital silence, or a stuck converter.
bool IsSilentChannel(const float* samples, std::size_t n) {
  if (std::trunc(samples[0]) != 0.0f) return false;
  for (std::size_t i = 1; i < n; ++i) {
    if (std::memcmp(&samples[i], &samples[0], sizeof(float)) != 0) return false;
  }
  return true;
}

}  // namespace

AudioProcessorEngineImpl::AudioProcessorEngineImpl(AudioProcessorEngineType type, const AudioProcessorInfo& info,
                                                   const std::wstring& name)
    : Info(info),
      Log(::Environment()->DebugLog()),
      LogPrefix(name + L": "),
      LogEnabled(Log && Log->IsLogEnabled(L"AudioProcessor")),
      MinuteDetector(std::make_unique<::MinuteDetector>(1)),
      Statistics(std::make_unique<DurStatistic>(L"STATISTICS: " + name + L".Dur (mks)")),
      ProcessingFrameMs(static_cast<std::int32_t>(AudioProcessorInfo::GetProcessingFrameSizeMs(type))),
      SilenceFrameLimit(info.DetectionPeriodMs / ProcessingFrameMs) {
  Statistics->Init(1, 1000000.0 / static_cast<double>(hrt::GetClockFreq()));
}

AudioProcessorEngineImpl::~AudioProcessorEngineImpl() = default;

ErrInfo AudioProcessorEngineImpl::Configure(const AudioProcessorInfo&) {
  ErrInfo err = ERR_INFO();
  err.StrError(std::string_view("Audio processor engine is not implemented"));
  return err;
}

std::size_t AudioProcessorEngineImpl::_FrameSamples() const {
  const std::uint64_t ms = std::min<std::uint64_t>(Info.FrameSizeMs, static_cast<std::uint64_t>(ProcessingFrameMs));
  return static_cast<std::size_t>(Info.NearEndFormat.GetSampleFrequency() * ms / 1000);
}

void AudioProcessorEngineImpl::Bypass(float* const* destination, unsigned destinationChannels,
                                      const float* const* source, unsigned sourceChannels) {
  const std::size_t n = _FrameSamples();
  BypassInternal(destination, destinationChannels, n, source, sourceChannels, n);
}

void AudioProcessorEngineImpl::Bypass(std::vector<float*>& destination, const std::vector<float*>& source) {
  Bypass(destination.data(), static_cast<unsigned>(destination.size()), source.data(),
         static_cast<unsigned>(source.size()));
}

void AudioProcessorEngineImpl::BypassInternal(float* const* destination, unsigned destinationChannels, std::size_t,
                                              const float* const* source, unsigned sourceChannels,
                                              std::size_t sourceSamples) {
  CopyFrameChannels(destination, destinationChannels, source, sourceChannels, sourceSamples, ChannelFan::Pair);
}

void AudioProcessorEngineImpl::BypassInternal(std::vector<float*>& destination, std::size_t destinationSamples,
                                              const std::vector<float*>& source, std::size_t sourceSamples) {
  BypassInternal(destination.data(), static_cast<unsigned>(destination.size()), destinationSamples, source.data(),
                 static_cast<unsigned>(source.size()), sourceSamples);
}

void AudioProcessorEngineImpl::Process(const float* const*, unsigned, const float* const*, unsigned, float* const*,
                                       unsigned) {}

void AudioProcessorEngineImpl::Process(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
                                       std::vector<float*>& output) {
  Process(nearEnd.data(), static_cast<unsigned>(nearEnd.size()), farEnd.data(), static_cast<unsigned>(farEnd.size()),
          output.data(), static_cast<unsigned>(output.size()));
}

DurStatistic* AudioProcessorEngineImpl::GetStatistics() { return Statistics.get(); }

bool AudioProcessorEngineImpl::Preprocess(const std::vector<float*>& nearEnd, const std::vector<float*>& farEnd,
                                          std::vector<float*>& output) {
  return Preprocess(nearEnd.data(), static_cast<unsigned>(nearEnd.size()), farEnd.data(),
                    static_cast<unsigned>(farEnd.size()), output.data(), static_cast<unsigned>(output.size()));
}

bool AudioProcessorEngineImpl::Preprocess(const float* const* nearEnd, unsigned nearChannels, const float* const*,
                                          unsigned, float* const* output, unsigned outputChannels) {
  if (!Info.IsProcessingNeeded()) {
    Bypass(output, outputChannels, nearEnd, nearChannels);
    return true;
  }
  if (!Info.SilenceDetectorEnabled) return false;

  // Every near-end channel must be silent: one dead microphone of a pair must not switch the
  // processing off.
  const std::size_t n = _FrameSamples();
  const unsigned channels = std::min(Info.NearEndFormat.GetNumberOfChannels(), nearChannels);
  bool silent = channels != 0 && n != 0;
  for (unsigned c = 0; silent && c < channels; ++c) silent = IsSilentChannel(nearEnd[c], n);
  if (!silent) {
    SilentFrames = 0;
    return false;
  }
  ++SilentFrames;
  if (SilentFrames <= SilenceFrameLimit) return false;
  Bypass(output, outputChannels, nearEnd, nearChannels);
  return true;
}

}  // namespace Media::AudioProcessing
