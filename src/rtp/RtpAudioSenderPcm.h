// The sender of uncompressed audio: samples go straight into RTP packets of a fixed number of
// sample frames; a packet stays open across blocks until it is full.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpAudioSender.h"

namespace Network {

class RtpAudioSenderPcm : public RtpAudioSenderBase {
 public:
  // Frames put into the packetizer for (count asked for, offset into the block).
  using FillStep = std::function<media::SampleCounter(RtpAudioPacketizerPcm&, const media::SampleCounter&,
                                                      const media::SampleCounter&)>;

  using RtpAudioSenderBase::RtpAudioSenderBase;
  ~RtpAudioSenderPcm() override;

  ErrInfo Init(const RtpAudioSenderInfo& info) override;
  void DoSendAudio(const FillStep& fill, const media::SampleCounter& count);
  void DoSendAudioWithLog(const FillStep& fill, const media::SampleCounter& count) { DoSendAudio(fill, count); }

 protected:
  std::unique_ptr<Packet> _prepareZeroPacket(unsigned long bytes) override;
  void _sendAudio(const media::AudioBuffer& block) override;
  void _sendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;

 private:
  std::mutex m_packetLock;
  std::unique_ptr<Packet> m_packet;
  std::unique_ptr<RtpPacketView> m_view;
  std::unique_ptr<RtpAudioPacketizerPcm> m_packetizer;
};

}  // namespace Network
