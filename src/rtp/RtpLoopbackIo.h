// Network-free RTP channels for tests and local routing. They hold one packet of audio: a send
// overwrites it and a receive copies it out. LoopbackIo hands audio back unchanged, SwapIo
// exchanges the channels of each pair, MappedIo writes each channel where the channel map says.
// No locks: sends and receives run on one thread or are serialised by the caller.
#pragma once

#include <string>

#include "rtp/RtpIoFormats.h"

namespace Network {

class LoopbackIo : public IRtpIo {
 public:
  explicit LoopbackIo(const std::wstring& name);

  bool CollectStatistics(std::wostringstream&) override { return false; }
  ErrInfo Init(const RtpIoInfo& info) override;
  void Deinit() override {}
  ErrInfo Start() override { return ERR_INFO(); }
  void Stop() override {}
  bool IsStarted() const override { return true; }
  const RtpIoInfo& GetInfo() const override { return m_info; }
  void RecvAudio(media::AudioBuffer& block) override;
  // Every array gets one whole packet, whatever the count.
  void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) override;
  void RecvAudioChan(float*, const media::SampleCounter&, unsigned int) override {}
  void SendAudio(const media::AudioBuffer& block) override;
  // At most one packet of each array is taken.
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  bool IsStreamOk() const override { return true; }
  void SetRtpInputEventHandler(const InputEventHandler&) override {}

 protected:
  // The target loop channel of a source channel, or -1 for none.
  virtual int _Target(unsigned source) const { return static_cast<int>(source); }
  // Writes each source channel into its target; `count` must be the packet size.
  void _SendRouted(const std::vector<const float*>& channels, std::int64_t count);
  void _SendRouted(const media::AudioBuffer& block);
  std::int64_t _PacketFrames() const { return m_loop ? m_loop->GetNumPcmSamples().Get() : 0; }
  std::uint32_t _Channels() const { return m_loop ? m_loop->GetNumChannels() : 0; }

  std::wstring m_name;
  RtpIoInfo m_info;
  media::AudioBufferPtr m_loop;  // one packet, planar 32-bit float
};

class SwapIo : public LoopbackIo {
 public:
  explicit SwapIo(const std::wstring& name) : LoopbackIo(name) {}
  ErrInfo Init(const RtpIoInfo& info) override;
  void SendAudio(const media::AudioBuffer& block) override { _SendRouted(block); }
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override {
    _SendRouted(channels, count.Get());
  }

 protected:
  int _Target(unsigned source) const override { return static_cast<int>(source ^ 1u); }
};

class MappedIo : public LoopbackIo {
 public:
  explicit MappedIo(const std::wstring& name) : LoopbackIo(name) {}
  ErrInfo Init(const RtpIoInfo& info) override;
  void SendAudio(const media::AudioBuffer& block) override { _SendRouted(block); }
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override {
    _SendRouted(channels, count.Get());
  }

 protected:
  int _Target(unsigned source) const override;
};

}  // namespace Network
