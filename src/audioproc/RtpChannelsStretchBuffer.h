// The "Channels" stretch buffer: a multi-channel stream split into one single-channel
// resampling buffer per channel, so that each channel can also be pushed and pulled on its own.
// The channels are not kept in step: each keeps its own fill and drift control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audioproc/StretchBuffer.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace Media {

class RtpChannelsStretchBuffer final : public IAsyncStretchBuffer {
 public:
  // The buffer with a channel buffer per channel of the context's format; empty when one of
  // them cannot be made (the stream would otherwise lose channels silently).
  static std::shared_ptr<RtpChannelsStretchBuffer> Create(metrics::Registry& registry, const metrics::Labels& labels,
                                                          const Network::StretchBufferContext& context,
                                                          const std::wstring& name);
  // The constant labels are not used: each channel buffer carries labels of its own. When a
  // channel buffer cannot be made, the buffer holds none (IsComplete is false).
  RtpChannelsStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                           const Network::StretchBufferContext& context, const std::wstring& name);
  ~RtpChannelsStretchBuffer() override;

  bool IsComplete() const { return !m_channels.empty() || m_expected == 0; }

  // Whole-stream operations: the AND of the channel buffers' results (true without any).
  bool PushData(const float* samples, const media::SampleCounter& count) override;
  bool PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) override;
  bool PushData(const media::AudioBuffer& block) override;
  bool PullData(media::AudioBuffer& block) override;
  bool PullData(float* samples, const media::SampleCounter& count) override;
  bool PushChannelData(unsigned long channel, const float* samples, const media::SampleCounter& count) override;
  bool PullChannelData(unsigned long channel, float* samples, const media::SampleCounter& count) override;
  // The fill of channel 0.
  std::uint64_t GetNumElems() const override;
  std::pair<std::uint64_t, std::uint64_t> GetMinMaxNumElems() const override;
  void SetBufferEventCallback(StretchBufEventCallback callback) override;
  void SetBufferLogCallback(StretchBufLogCallback callback) override;
  // Channel 0's statistics.
  bool CollectStatistics(std::wostringstream& out) override;

 private:
  // Planar native float of our channel count, or one channel of native float.
  bool _HasOwnLayout(const media::AudioBuffer& block) const;
  template <class Op>
  bool _ForEachChannel(Op&& op);

  std::vector<std::shared_ptr<ISyncStretchBuffer>> m_channels;
  std::uint32_t m_expected = 0;
  // One work buffer per direction: the pushing and the pulling thread never share one.
  media::AudioBufferPtr m_pushWork;
  media::AudioBufferPtr m_pullWork;
};

}  // namespace Media
