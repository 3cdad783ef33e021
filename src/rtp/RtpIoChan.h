// An RTP channel run through the multi-channel RTP audio manager: one receive and one send
// channel of uncompressed 16-bit audio, exchanged as planar float arrays. The manager counts its
// receive window in packets; the description's delays are milliseconds, converted rounding up.
#pragma once

#include <memory>
#include <string>

#include "media/devicelink/IRtpAudioManager.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

class RtpIoChan : public IRtpIo {
 public:
  RtpIoChan(INetManager& netManager, const std::wstring& name);

  bool CollectStatistics(std::wostringstream&) override { return false; }
  ErrInfo Init(const RtpIoInfo& info) override;
  void Deinit() override {}
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() const override;
  const RtpIoInfo& GetInfo() const override { return m_info; }
  void RecvAudio(media::AudioBuffer&) override {}
  void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) override;
  // Not supported here; they do nothing (they run on audio threads, so they never throw).
  void RecvAudioChan(float*, const media::SampleCounter&, unsigned int) override {}
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  void SendAudio(const media::AudioBuffer& block) override;
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  bool IsStreamOk() const override;
  void SetRtpInputEventHandler(const InputEventHandler&) override {}

  // Packets of `packetSamples` at `rate` that cover `ms`, rounded up.
  static std::uint32_t DelayInPackets(std::uint32_t ms, std::uint32_t rate, std::uint64_t packetSamples);

 private:
  RtpIoInfo m_info;
  std::shared_ptr<IRtpAudioManager> m_manager;
};

}  // namespace Network
