/*
 * Adapts the one-channel interface to a manager that works with lists of channels. Init turns the
 * description into one receive and one send entry that share a payload type, and hands them over.
 * The audio calls check their arguments and forward to the manager; a block is first brought into
 * planar float form and then takes the same path as the arrays.
 */
#include "rtp/RtpIoChan.h"

#include <algorithm>

#include "rtp/RtpAudioManager.h"
#include "rtp/RtpHeader.h"

namespace Network {

RtpIoChan::RtpIoChan(INetManager& netManager, const std::wstring& name)
    : m_manager(RtpFactory::CreateRtpAudioManager(ComponentInfo{name.empty() ? std::wstring(L"RtpIoChan") : name},
                                                  netManager)) {}

// Divides in whole numbers and scales the packet by 1000 instead of dividing the samples, so no
// fraction is lost before the rounding. 10 ms at 44100 Hz in 64-sample packets is 441000 / 64000,
// which gives 7; 0 ms gives 0. A packet size of 0 cannot divide, so `ms` comes back unconverted.
std::uint32_t RtpIoChan::DelayInPackets(std::uint32_t ms, std::uint32_t rate, std::uint64_t packetSamples) {
  if (packetSamples == 0) return ms;
  // Widened before multiplying: 90000 ms at 48000 Hz is 4.32 billion, more than 32 bits hold.
  const std::uint64_t samples = std::uint64_t{ms} * rate;
  const std::uint64_t perPacket = packetSamples * 1000;
  return static_cast<std::uint32_t>((samples + perPacket - 1) / perPacket);
}

ErrInfo RtpIoChan::Init(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  if (!info.Format.IsValidAudioFormat())
    return err.StrError(L"Can't init RtpIoChan: media::AudioFormat not initialized yet");
  m_info = info;
  const std::uint32_t rate = info.Format.GetSampleFrequency();
  const RtpPayloadType pt = RtpHeader::AudioGetPayloadType(rate, info.Format.GetNumberOfChannels());
  // A missing packet length becomes 0 here and takes the same error path as a real 0.
  const std::uint64_t packet = info.CalculatePacketSizeSamples().value_or(0);
  if (packet == 0) return err.StrError(L"Can't init RtpIoChan: RtpFrameLengthMs is not set");
  RtpManagerInfo m;
  m.SampleFreq = rate;
  m.PacketSmplSize = static_cast<std::uint32_t>(packet);
  // With 240-sample packets at 48000 Hz, delays of 6 and 8 ms both come to 2 packets; the maximum
  // is then raised to 3.
  m.RecvDelay = DelayInPackets(info.RecvTransport.RecvDelay, rate, packet);
  // Rounded up, two delays inside one packet would meet; the window needs room above the delay.
  m.RecvDelayMax = std::max(DelayInPackets(info.RecvTransport.RecvDelayMax, rate, packet), m.RecvDelay + 1);
  RtpRecvChanInfo recv;
  recv.IpAddress1 = info.RecvTransport.IpAddress1;
  recv.IpAddress2 = info.RecvTransport.IpAddress2;
  recv.PayloadType = pt;
  m.RecvChans.push_back(recv);
  RtpSendChanInfo send;
  send.IpAddress1 = info.SendTransport.IpAddress1;
  send.IpAddress2 = info.SendTransport.IpAddress2;
  send.PayloadType = pt;
  send.SyncSend = true;
  send.SendQueueSize = 100;
  m.SendChans.push_back(send);
  m.AutoReopenSockets = info.AutoReopenSockets;
  if (!m_manager) return err.StrError(L"Can't init RtpIoChan: no RTP audio manager");
  return m_manager->Init(m);
}

ErrInfo RtpIoChan::Start() {
  if (!m_manager) return ERR_INFO();
  return m_manager->Start();
}

void RtpIoChan::Stop() {
  if (m_manager) m_manager->Stop();
}

bool RtpIoChan::IsStarted() const { return m_manager && m_manager->IsStarted(); }

// The channel count is tested first, so channel 0 is asked about only when it exists.
bool RtpIoChan::IsStreamOk() const {
  return m_manager && m_manager->RecvChannelsCount() > 0 && m_manager->IsStreamOk(0);
}

void RtpIoChan::RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) {
  // The sign is tested before the cast, which would turn a negative count into a huge one.
  if (m_manager && count.Get() > 0) m_manager->RecvAudio(channels, static_cast<std::uint32_t>(count.Get()));
}

void RtpIoChan::SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  if (!m_manager || count.Get() <= 0) return;
  // The manager only reads the arrays.
  std::vector<float*> arrays;
  arrays.reserve(channels.size());
  for (const float* c : channels) arrays.push_back(const_cast<float*>(c));
  m_manager->SendAudio(arrays, static_cast<std::uint32_t>(count.Get()));
}

void RtpIoChan::SendAudio(const media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return;
  const std::int64_t n = block.GetNumPcmSamples().Get();
  const std::uint32_t c = block.GetNumChannels();
  if (n <= 0 || c == 0) return;
  // Declared outside the branch because the channel pointers built below may point into it until
  // the send returns.
  media::AudioBufferPtr planar;
  const media::AudioBuffer* source = &block;
  if (block.GetAudioCodecType() != media::AudioCodecType::PCM32FloatP) {
    planar = media::AudioBuffer::Allocate(
        media::AudioFormat(media::AudioCodecType::PCM32FloatP, block.GetSampleFrequency(), c), n);
    if (!planar || planar->CopyAudio(block, 0, 0, n).Get() != n) return;
    source = planar.get();
  }
  std::vector<const float*> channels(c);
  // Planar data holds whole channels one after another: with 480 samples, channel 1 starts at
  // float 480.
  for (std::uint32_t k = 0; k < c; ++k)
    channels[k] = reinterpret_cast<const float*>(source->GetMemoryPtr()) +
                  static_cast<std::size_t>(k) * static_cast<std::size_t>(n);
  SendAudio(channels, n);
}

}  // namespace Network
