/*
 * Spreads a multi-channel stream over single-channel SoxrStretchBuffer objects and joins their
 * results. Raw float pointers are read as planar: all samples of channel 0, then all of channel 1,
 * and so on. Blocks in another layout are first converted through m_pushWork, or on the way out
 * through m_pullWork, so that each path ends in the pointer overloads and from there in
 * _ForEachChannel. Create is the way to obtain a usable object, because it turns an incomplete set
 * of channels into an empty pointer.
 */
#include "audioproc/RtpChannelsStretchBuffer.h"

#include <limits>

#include "audioproc/SoxrStretchBuffer.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/metrics/MetricNames.h"

namespace Media {

namespace {

using media::AudioCodecType;

std::size_t Plane(std::uint32_t channel, const media::SampleCounter& count) {
  // Offset, in floats, of a channel's first sample in a planar block: with 480 frames, channel 2
  // starts at 960. The cast widens before the multiplication.
  return static_cast<std::size_t>(count.count) * channel;
}

}  // namespace

std::shared_ptr<RtpChannelsStretchBuffer> RtpChannelsStretchBuffer::Create(metrics::Registry& registry,
                                                                           const metrics::Labels& labels,
                                                                           const Network::StretchBufferContext& context,
                                                                           const std::wstring& name) {
  auto buffer = std::make_shared<RtpChannelsStretchBuffer>(registry, labels, context, name);
  // A constructor has no return value to refuse with, so a failed set-up is detected here.
  if (!buffer->IsComplete()) return nullptr;
  return buffer;
}

RtpChannelsStretchBuffer::RtpChannelsStretchBuffer(metrics::Registry& registry, const metrics::Labels&,
                                                   const Network::StretchBufferContext& context,
                                                   const std::wstring& name)
    : m_expected(context.Format.GetNumberOfChannels()) {
  auto log = ::Environment()->DebugLog();
  if (context.LogEnabled && log) log->LogRecord(L"Creating channels stretch buffer: " + name, 5);
  Network::StretchBufferContext mono = context;
  mono.Format.SetNumberOfChannels(1);
  // Only channel 0 keeps the log switches of the context; the others are silenced so that one
  // stream does not write the same kind of log once per channel.
  Network::StretchBufferContext quiet = mono;
  quiet.LogEnabled = quiet.StateLogEnabled = quiet.TraceLogEnabled = false;
  for (std::uint32_t i = 0; i < m_expected; ++i) {
    const std::wstring channelName = name + L" #" + std::to_wstring(i);
    const metrics::Labels labels{metrics::MakeLabelDeviceId(channelName), metrics::LabelCompSoxrStretchBuffer};
    auto channel = SoxrStretchBuffer::Create(registry, labels, channelName, i == 0 ? mono : quiet);
    if (!channel) {  // its set-up error is in the log already
      // A partial set is dropped whole. m_expected is above zero here, so the empty vector makes
      // IsComplete false.
      m_channels.clear();
      return;
    }
    m_channels.push_back(std::move(channel));
  }
  media::AudioFormat planar = context.Format;
  // Planar float lets the memory of both work buffers go straight to the pointer overloads.
  planar.SetCodecType(AudioCodecType::PCM32FloatP);
  m_pushWork = media::AudioBuffer::Allocate(planar);
  m_pullWork = media::AudioBuffer::Allocate(planar);
  if (context.LogEnabled && log)
    log->LogRecord(L"Multichannel Duplicate-Delete StretchBuffer created (" + name + L")", 5);
}

RtpChannelsStretchBuffer::~RtpChannelsStretchBuffer() = default;

template <class Op>
bool RtpChannelsStretchBuffer::_ForEachChannel(Op&& op) {
  bool ok = true;
  // op stands left of && on purpose: with the operands swapped, the first failure would keep the
  // remaining channels from being pushed or pulled at all.
  for (std::uint32_t i = 0; i < m_channels.size(); ++i) ok = op(i, *m_channels[i]) && ok;
  return ok;
}

bool RtpChannelsStretchBuffer::PushData(const float* samples, const media::SampleCounter& count) {
  return _ForEachChannel(
      [&](std::uint32_t i, ISyncStretchBuffer& channel) { return channel.PushData(samples + Plane(i, count), count); });
}

bool RtpChannelsStretchBuffer::PullData(float* samples, const media::SampleCounter& count) {
  return _ForEachChannel(
      [&](std::uint32_t i, ISyncStretchBuffer& channel) { return channel.PullData(samples + Plane(i, count), count); });
}

bool RtpChannelsStretchBuffer::PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) {
  return _ForEachChannel([&](std::uint32_t i, ISyncStretchBuffer& channel) {
    // A channel buffer sees a mono stream, so the placement and channel it passes are ignored and
    // the caller's writer is asked for channel i in planar form. The caller's writer must
    // therefore be able to serve the same block channel by channel. It is captured by reference,
    // so this wrapper must not be kept beyond the call.
    const StretchBufferWriter one = [&writer, i](float* destination, const media::SampleCounter& frames,
                                                 const media::SampleCounter& offset, dsp::AudioChannelPlacement,
                                                 std::optional<unsigned long>) {
      writer(destination, frames, offset, dsp::AudioChannelPlacement::Planar, i);
    };
    return channel.PushData(one, count);
  });
}

bool RtpChannelsStretchBuffer::_HasOwnLayout(const media::AudioBuffer& block) const {
  const AudioCodecType type = block.GetAudioCodecType();
  const std::uint32_t channels = block.GetNumChannels();
  // With a single channel there is nothing to interleave, so both float types can be used without
  // conversion.
  return channels == m_channels.size() &&
         (type == AudioCodecType::PCM32FloatP || (channels == 1 && type == AudioCodecType::PCM32Float));
}

bool RtpChannelsStretchBuffer::PushData(const media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer()) return false;
  const media::SampleCounter count = block.GetNumPcmSamples();
  if (count.count == 0) return false;
  const float* planes = reinterpret_cast<const float*>(block.GetMemoryPtr());
  if (!_HasOwnLayout(block)) {
    // The work buffer takes exactly count frames, which is the plane spacing Plane assumes. A
    // conversion that comes up short is refused before any channel has received data.
    if (!m_pushWork || !m_pushWork->SetPcmSampleSize(count, false) ||
        m_pushWork->CopyAudio(block, 0, 0, count) != count)
      return false;
    planes = reinterpret_cast<const float*>(m_pushWork->GetMemoryPtr());
  }
  return PushData(planes, count);
}

bool RtpChannelsStretchBuffer::PullData(media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return false;
  const media::SampleCounter count = block.GetNumPcmSamples();
  if (_HasOwnLayout(block)) return PullData(reinterpret_cast<float*>(block.GetMemoryPtr()), count);
  if (!m_pullWork || !m_pullWork->SetPcmSampleSize(count, false)) return false;
  const bool ok = PullData(reinterpret_cast<float*>(m_pullWork->GetMemoryPtr()), count);
  // The copy is made even after a failed pull, so the block still gets the channels that
  // succeeded; ok carries the failure to the caller.
  block.CopyAudio(*m_pullWork, 0, 0, count);
  return ok;
}

bool RtpChannelsStretchBuffer::PushChannelData(unsigned long channel, const float* samples,
                                               const media::SampleCounter& count) {
  // An index out of range is refused; otherwise only this channel's fill changes and the others
  // stay as they were.
  if (channel >= m_channels.size()) return false;
  return m_channels[channel]->PushData(samples, count);
}

bool RtpChannelsStretchBuffer::PullChannelData(unsigned long channel, float* samples,
                                               const media::SampleCounter& count) {
  if (channel >= m_channels.size()) return false;
  return m_channels[channel]->PullData(samples, count);
}

std::uint64_t RtpChannelsStretchBuffer::GetNumElems() const {
  return m_channels.empty() ? 0 : m_channels.front()->GetNumElems();
}

std::pair<std::uint64_t, std::uint64_t> RtpChannelsStretchBuffer::GetMinMaxNumElems() const {
  // Starting from the opposite extremes lets the first channel set both ends: fills of 480, 512
  // and 496 give (480, 512). Without channels the pair stays inverted, with the maximum value
  // first and 0 second.
  std::pair<std::uint64_t, std::uint64_t> range{std::numeric_limits<std::uint64_t>::max(), 0};
  for (const auto& channel : m_channels) {
    const std::uint64_t n = channel->GetNumElems();
    range.first = std::min(range.first, n);
    range.second = std::max(range.second, n);
  }
  return range;
}

void RtpChannelsStretchBuffer::SetBufferEventCallback(StretchBufEventCallback callback) {
  // The callback goes to each channel buffer, so one push or pull of the whole stream can lead to
  // several calls of it.
  for (auto& channel : m_channels) channel->SetBufferEventCallback(callback);
}

void RtpChannelsStretchBuffer::SetBufferLogCallback(StretchBufLogCallback callback) {
  for (auto& channel : m_channels) channel->SetBufferLogCallback(callback);
}

bool RtpChannelsStretchBuffer::CollectStatistics(std::wostringstream& out) {
  return !m_channels.empty() && m_channels.front()->CollectStatistics(out);
}

}  // namespace Media
