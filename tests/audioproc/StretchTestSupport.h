// Helpers of the stretch-buffer tests: contexts, planar blocks, and the metrics a buffer
// registered, looked up in its registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audioproc/StretchBuffer.h"
#include "core/metrics/MetricNames.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace stretchtest {

inline Network::StretchBufferContext Context(Network::StretchBufferType type, std::uint32_t rate,
                                             std::uint32_t channels, std::uint32_t targetMs, std::uint32_t sizeMs,
                                             const wchar_t* name = L"dev") {
  Network::StretchBufferContext c;
  c.StretchBufferType = type;
  c.Format = media::AudioFormat(media::AudioCodecType::PCM32Float, rate, channels);
  c.Transport.RecvDelay = targetMs;
  c.Transport.RecvDelayMax = sizeMs;
  c.Name = name;
  return c;
}

// Planar frames of `channels` channels: channel c, frame f holds base + c x 10000 + f.
inline std::vector<float> Ramp(std::size_t frames, std::uint32_t channels, float base) {
  std::vector<float> v(frames * channels);
  for (std::uint32_t c = 0; c < channels; ++c)
    for (std::size_t f = 0; f < frames; ++f)
      v[c * frames + f] = base + static_cast<float>(c) * 10000.0f + static_cast<float>(f);
  return v;
}

// The metric of kind T with these labels in the family of that name and constant labels.
template <class T>
T* FindMetric(metrics::Registry& registry, const std::string& family, const metrics::Labels& constantLabels,
              const metrics::Labels& labels) {
  auto& f = registry.AddFamily<T>(family, "", constantLabels);
  return dynamic_cast<T*>(f.Find(labels));
}

// A buffer that only reports a fill the test sets; the rest is the interface's.
class FixedFillBuffer : public Media::ISyncStretchBuffer {
 public:
  bool PushData(const float*, const media::SampleCounter&) override { return true; }
  bool PushData(const Media::StretchBufferWriter&, const media::SampleCounter&) override { return true; }
  bool PushData(const media::AudioBuffer&) override { return true; }
  bool PullData(media::AudioBuffer&) override { return true; }
  bool PullData(float*, const media::SampleCounter&) override { return true; }
  std::uint64_t GetNumElems() const override { return fill; }
  void SetBufferEventCallback(Media::StretchBufEventCallback) override {}
  void SetBufferLogCallback(Media::StretchBufLogCallback) override {}
  double GetIoRatio() const override { return 1.0; }
  double SetIoRatio(const double&) override { return 1.0; }

  std::uint64_t fill = 0;
};

inline metrics::Labels DeviceLabels(const std::wstring& device, const metrics::LabelPair& comp) {
  return metrics::Labels{metrics::MakeLabelDeviceId(device), comp};
}

}  // namespace stretchtest
