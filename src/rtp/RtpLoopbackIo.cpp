/*
 * Keeps the last packet sent in `m_loop`, which Init allocates and the sends and receives share;
 * while it is empty they return without effect. LoopbackIo copies channels straight across. SwapIo
 * and MappedIo check their own channel rule, let the base Init do the rest, and send through
 * _SendRouted, which asks _Target where each channel goes. Receiving is the same for all three.
 */
#include "rtp/RtpLoopbackIo.h"

#include <algorithm>
#include <cstring>

namespace Network {

namespace {

// Channels lie one after another, so with a packet of 480 samples channel 2 starts at float 960.
// The loop must exist and the channel be in range; callers check both.
float* LoopChannel(const media::AudioBufferPtr& loop, unsigned channel) {
  return reinterpret_cast<float*>(loop->GetMemoryPtr()) +
         static_cast<std::size_t>(channel) * static_cast<std::size_t>(loop->GetNumPcmSamples().Get());
}

}  // namespace

LoopbackIo::LoopbackIo(const std::wstring& name) : m_name(name.empty() ? L"RtpLoopbackIo" : name) {}

ErrInfo LoopbackIo::Init(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  if (!info.Format.IsPcmAudioFormat()) return err.StrError(L"Can't initialize RtpLoopbackIo with non PCM audio format");
  m_info = info;
  const std::optional<std::uint64_t> packet = m_info.CalculatePacketSizeSamples();
  if (!packet || *packet == 0) return err.StrError(L"Can't initialize RtpLoopbackIo with invalid packet length");
  media::AudioFormat format = m_info.Format;
  // Any PCM input format is accepted, but the loop is planar float at the same rate and channel
  // count, so array sends and receives are plain memory copies.
  format.Setup(media::AudioCodecType::PCM32FloatP, format.GetSampleFrequency(), format.GetNumberOfChannels(), {});
  m_loop = media::AudioBuffer::Allocate(format, media::SampleCounter(static_cast<std::int64_t>(*packet)));
  if (!m_loop) return err.StrError(L"Can't initialize RtpLoopbackIo with invalid packet length");
  m_loop->SetPcmSampleSize(static_cast<std::int64_t>(*packet), true);
  // All zero bits are 0.0 in float, so a receive before the first send yields silence.
  std::memset(m_loop->GetMemoryPtr(), 0, m_loop->GetDataSize());
  return err;
}

void LoopbackIo::SendAudio(const media::AudioBuffer& block) {
  if (!m_loop || !block.IsValidAudioBuffer() || block.GetNumChannels() != _Channels()) return;
  (void)m_loop->CopyAudio(block, 0, 0, std::min(block.GetNumPcmSamples().Get(), _PacketFrames()));
  m_loop->SetPcmSampleSize(_PacketFrames(), true);
}

void LoopbackIo::SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  if (!m_loop || channels.size() != _Channels()) return;
  // A short send replaces only the start: with a packet of 480 and a count of 160, samples 160 to
  // 479 keep the earlier audio. A null array leaves its whole channel as it was.
  const std::int64_t n = std::min(count.Get(), _PacketFrames());
  if (n <= 0) return;
  for (unsigned c = 0; c < channels.size(); ++c)
    if (channels[c] != nullptr)
      std::memcpy(LoopChannel(m_loop, c), channels[c], static_cast<std::size_t>(n) * sizeof(float));
}

// Unlike the plain send, a count other than one packet is dropped entirely. If two sources share a
// target, the higher source wins; with targets 1 and 1, loop channel 1 holds source 1 and channel
// 0 keeps its old content.
void LoopbackIo::_SendRouted(const std::vector<const float*>& channels, std::int64_t count) {
  if (!m_loop || channels.size() != _Channels() || count != _PacketFrames()) return;
  for (unsigned c = 0; c < channels.size(); ++c) {
    const int target = _Target(c);
    // The negative test comes first, as the cast would turn -1 into a large number.
    if (target < 0 || static_cast<std::uint32_t>(target) >= _Channels() || channels[c] == nullptr) continue;
    std::memcpy(LoopChannel(m_loop, static_cast<unsigned>(target)), channels[c],
                static_cast<std::size_t>(count) * sizeof(float));
  }
}

void LoopbackIo::_SendRouted(const media::AudioBuffer& block) {
  if (!m_loop || !block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer() || block.GetNumChannels() != _Channels() ||
      block.GetNumPcmSamples().Get() != _PacketFrames())
    return;
  media::AudioBufferPtr planar;
  const media::AudioBuffer* source = &block;
  // Routing copies raw floats, so other PCM layouts are converted first; an incomplete conversion
  // drops the block and the loop keeps its last packet.
  if (block.GetAudioCodecType() != media::AudioCodecType::PCM32FloatP) {
    planar = media::AudioBuffer::Allocate(m_loop->GetAudioFormatPtr(), _PacketFrames());
    if (!planar || planar->CopyAudio(block, 0, 0, _PacketFrames()).Get() != _PacketFrames()) return;
    source = planar.get();
  }
  std::vector<const float*> channels(_Channels());
  for (unsigned c = 0; c < channels.size(); ++c)
    channels[c] = reinterpret_cast<const float*>(source->GetMemoryPtr()) +
                  static_cast<std::size_t>(c) * static_cast<std::size_t>(_PacketFrames());
  _SendRouted(channels, _PacketFrames());
}

void LoopbackIo::RecvAudio(media::AudioBuffer& block) {
  if (!m_loop || !block.IsValidAudioBuffer()) return;
  (void)block.CopyAudio(*m_loop, 0, 0, 0);
}

// Nothing is consumed: receiving twice without a send in between gives the same packet again. Each
// non-null array needs room for a whole packet.
void LoopbackIo::RecvAudio(const std::vector<float*>& channels, const media::SampleCounter&) {
  if (!m_loop || channels.size() != _Channels()) return;
  for (unsigned c = 0; c < channels.size(); ++c)
    if (channels[c] != nullptr)
      std::memcpy(channels[c], LoopChannel(m_loop, c), static_cast<std::size_t>(_PacketFrames()) * sizeof(float));
}

ErrInfo SwapIo::Init(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  // With 3 channels, source 2 would map to channel 3, which does not exist, and its audio would be
  // lost.
  if (info.Format.GetNumberOfChannels() % 2 != 0)
    return err.StrError(L"The number of streams must be even for this RtpIo implementation!");
  return LoopbackIo::Init(info);
}

ErrInfo MappedIo::Init(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  // One map entry per channel, so each source has an entry to look up in _Target.
  if (info.Format.GetNumberOfChannels() != info.ChannelMap.size())
    return err.StrError(L"Mapped channels vector can't differ from channels amount");
  return LoopbackIo::Init(info);
}

// An empty entry mutes its source. The value itself is not checked here; _SendRouted skips targets
// outside the loop.
int MappedIo::_Target(unsigned source) const {
  if (source >= m_info.ChannelMap.size() || !m_info.ChannelMap[source]) return -1;
  return *m_info.ChannelMap[source];
}

}  // namespace Network
