/*
 * Cuts blocks of PCM samples into RTP packets of one fixed size and hands each to the base sender
 * when it is full. Both `_sendAudio` overloads wrap their source in a fill step, and `DoSendAudio`
 * calls that step until the block is used up. The packet, the view over it and the packetizer over
 * the view are made in that order and let go in reverse. A part-filled packet stays in these
 * members under `m_packetLock` for the next block to continue.
 */
#include "rtp/RtpAudioSenderPcm.h"

#include <algorithm>

#include "core/WStringFormat.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

RtpAudioSenderPcm::~RtpAudioSenderPcm() {
  // A channels renderer's tick must not reach this sender while it is half destroyed.
  RtpAudioSenderBase::Deinit();
  // Users go before what they were built over. Frames in a packet that is still open are dropped,
  // not sent.
  m_packetizer.reset();
  m_view.reset();
  m_packet.reset();
}

ErrInfo RtpAudioSenderPcm::Init(const RtpAudioSenderInfo& info) {
  ErrInfo err = ERR_INFO();
  // The codec is checked before the base class sees the info, so a refused format starts nothing
  // there.
  if (!media::IsPcmAudioType(info.Format.GetCodecType()))
    return err.StrError(wstring_format(L"Can't init RtpAudioSenderPcm with the following codec: %ls",
                                       info.Format.GetCodecDecriptionString().c_str()));
  return RtpAudioSenderBase::Init(info);
}

std::unique_ptr<Packet> RtpAudioSenderPcm::_prepareZeroPacket(unsigned long bytes) {
  auto packet = AllocateUdpPacket(bytes);
  packet->SetDataSize(bytes);
  // A buffer shorter than the 12-byte header is returned without one.
  if (bytes >= RtpHeader::kSize) {
    auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
    header->Clear(2);
    header->SetPayloadType(IRtpIo::AudioFormatToPayloadType(m_info.Format, m_info.PayloadProtocolVersion));
  }
  return packet;
}

void RtpAudioSenderPcm::_sendAudio(const media::AudioBuffer& block) {
  DoSendAudio([&block](RtpAudioPacketizerPcm& p, const media::SampleCounter& n,
                       const media::SampleCounter& offset) { return p.PutFrameToRtpPacket(block, n, offset); },
              block.GetNumPcmSamples());
}

void RtpAudioSenderPcm::_sendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  OnMetricsSendAudioStarted();
  DoSendAudio(
      [&channels](RtpAudioPacketizerPcm& p, const media::SampleCounter& n,
                  const media::SampleCounter& offset) -> media::SampleCounter {
        const RtpTransportContext& context = p.GetTransportContext();
        // Returning 0 frames makes `DoSendAudio` give up the rest of the block.
        if (!media::IsPcmAudioType(context.Format.GetCodecType()) ||
            context.Format.GetNumberOfChannels() != channels.size())
          return 0;
        std::vector<const float*> pointers(channels);
        return p.PutFrameToRtpPacket(pointers.data(), static_cast<unsigned>(pointers.size()), n, offset);
      },
      count);
  // A negative count becomes 0 first, as the unsigned cast would turn -1 into a huge duration.
  OnMetricsSendAudioCompleted(_DurationMks(static_cast<std::uint64_t>(std::max<std::int64_t>(count.Get(), 0))));
}

void RtpAudioSenderPcm::DoSendAudio(const FillStep& fill, const media::SampleCounter& count) {
  const std::uint32_t channels = m_info.Format.GetNumberOfChannels();
  if (channels == 0) return;
  const std::uint64_t frameBytes =
      static_cast<std::uint64_t>(channels) * media::GetPcmFormatInfo(m_info.Format.GetCodecType()).bytesPerSample;
  if (frameBytes == 0) return;
  // Whole frames only: stereo with 3 bytes per sample has 6-byte frames, so a limit of 1000 bytes
  // allows 166.
  const std::uint64_t maxFrames = m_info.GetMaxRtpBlockLengthBytes() / frameBytes;
  std::int64_t remaining = count.Get();
  if (remaining <= 0) return;
  // Without a set packet length the block itself is the packet, cut to `maxFrames`.
  std::uint64_t p = m_info.CalculatePacketSizeSamples().value_or(static_cast<std::uint64_t>(remaining));
  p = std::min(p, maxFrames);
  const std::uint64_t packetBytes = frameBytes * p + RtpHeader::kSize;
  std::int64_t offset = 0;

  while (remaining > 0) {
    std::unique_lock lock(m_packetLock);
    const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(p), remaining);
    // `p` is 0 when not even one frame fits the limit.
    if (n == 0) return;
    OnMetricsEncodingStarted();
    if (m_packet && m_packet->GetDataSize() != packetBytes) {
      // The packet size changed (blocks of another length and no frame length): a packet opened
      // for the old size could never fill up, so it leaves with what it holds.
      const std::uint64_t written = m_packetizer->GetFramesWritten();
      m_packetizer.reset();
      m_view.reset();
      if (written > 0) {
        // The packet is trimmed to its real content: 48 frames of 6 bytes leave 300 bytes with the
        // header.
        m_packet->SetDataSize(RtpHeader::kSize + written * frameBytes);
        _sendPacket(std::move(m_packet));
        _AdvanceSamples(written);
      }
      m_packet.reset();
    }
    if (!m_packet) {
      m_packet = _prepareZeroPacket(static_cast<unsigned long>(packetBytes));
      m_view = std::make_unique<RtpPacketView>(*m_packet);
      m_packetizer = std::make_unique<RtpAudioPacketizerPcm>(*m_view, m_info);
    }
    const std::int64_t k = std::max<std::int64_t>(fill(*m_packetizer, n, offset).Get(), 0);
    OnMetricsEncodingCompleted();
    offset += k;
    remaining -= k;
    // With `p` = 48, a first block of 100 frames sends two packets and leaves 4 frames in a third.
    if (m_packetizer->GetFramesWritten() == p) {
      const std::uint64_t written = m_packetizer->GetFramesWritten();
      m_packetizer.reset();
      m_view.reset();
      _sendPacket(std::move(m_packet));
      _AdvanceSamples(written);
    }
    lock.unlock();
    // A fill step that takes nothing would otherwise keep this loop running forever.
    if (k == 0) return;
  }
}

}  // namespace Network
