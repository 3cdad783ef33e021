// The send half of an RTP audio channel: the sender interface, its description and the base
// that owns the transport (a socket per network or a packet pipe) and stamps every packet with
// sequence number, timestamp and SSRC. The concrete senders turn audio into packets.
//
// Lock order: a concrete sender's own lock (packet or encode lock) before the send lock.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "core/IDebugLog.h"
#include "core/metrics/Registry.h"
#include "core/stats/MinuteDetector.h"
#include "jsonmsg/rtp/StretchBufferContext.h"
#include "media/AudioBuffer.h"
#include "media/SampleCounter.h"
#include "net/IUdpSock.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioStatsSource.h"
#include "rtp/RtpSenderMetrics.h"

namespace Network {

class INetManager;
class IRtpAudioChannelsRenderer;

struct RtpAudioSenderInfo : StretchBufferContext {
  std::wstring ChannelName;
  SockAddr LocalAddress1;  // bound with port 0
  SockAddr LocalAddress2;
  bool AutoReopenSockets = false;
  std::shared_ptr<IRtpPacketHook> PacketHook;
};

class IRtpAudioSender : public IRtpAudioStatsSource {
 public:
  ~IRtpAudioSender() override = default;
  virtual ErrInfo Init(const RtpAudioSenderInfo& info) = 0;
  virtual void Deinit() = 0;
  virtual void SendAudio(const media::AudioBuffer& block) = 0;
  // One pointer per channel, each to count 32-bit float samples.
  virtual void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) = 0;
  virtual void SendAudioChan(const float* samples, const media::SampleCounter& count, unsigned int channel) = 0;
};

using RtpMetricsLabels = std::map<const std::string, const std::string>;

class RtpAudioSenderBase : public IRtpAudioSender, public RtpAudioSenderMetrics {
 public:
  RtpAudioSenderBase(metrics::Registry& registry, const RtpMetricsLabels& labels, const ComponentInfo& info,
                     INetManager& netManager);
  ~RtpAudioSenderBase() override;
  RtpAudioSenderBase(const RtpAudioSenderBase&) = delete;
  RtpAudioSenderBase& operator=(const RtpAudioSenderBase&) = delete;

  bool CollectStatistics(std::wostringstream& out) override;
  ErrInfo Init(const RtpAudioSenderInfo& info) override;
  void Deinit() override;
  void SendAudio(const media::AudioBuffer& block) override;
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  void SendAudioChan(const float* samples, const media::SampleCounter& count, unsigned int channel) override;

  const std::wstring& GetName() const { return m_name; }
  const RtpAudioSenderInfo& GetInfo() const { return m_info; }

 protected:
  virtual std::unique_ptr<Packet> _prepareZeroPacket(unsigned long bytes) = 0;
  virtual void _sendAudio(const media::AudioBuffer& block) = 0;
  virtual void _sendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) = 0;

  // Stamps and sends one complete packet: into the pipe, or the same bytes to each network.
  void _sendPacket(std::unique_ptr<Packet> packet);
  // Microseconds of count samples at the stream's rate; 0 at rate 0.
  std::uint64_t _DurationMks(std::uint64_t count) const;
  void _AdvanceSamples(std::uint64_t count) { m_sampleCounter += count; }
  std::uint64_t _SampleCounter() const { return m_sampleCounter; }

  std::wstring m_name;
  metrics::Registry& m_registry;
  RtpMetricsLabels m_labels;
  RtpAudioSenderInfo m_info;
  std::shared_ptr<IDebugLog> m_log;
  bool m_logOn = false;
  bool m_stateOn = false;

 private:
  void _DeinitTransport();
  void _CountSendResult(ErrInfo err);

  std::uint64_t m_seqCounter = 0;
  std::uint64_t m_sampleCounter = 0;
  std::uint64_t m_ssrc = 0;
  std::mutex m_sendLock;
  INetManager& m_netManager;
  std::array<std::shared_ptr<IUdpSock>, 2> m_socks;
  std::shared_ptr<PacketPipe> m_pipe;
  std::unique_ptr<IRtpAudioChannelsRenderer> m_renderer;
  std::uint64_t m_sendErrors = 0;  // under the send lock
  MinuteDetector m_minute;
};

// Reads a log switch: the object's own stream name with the suffix, else the wildcard name.
bool RtpLogSwitch(const std::shared_ptr<IDebugLog>& log, const std::wstring& name, const wchar_t* suffix,
                  const wchar_t* wildcard);

}  // namespace Network
