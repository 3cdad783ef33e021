/*
 * Carries complete RTP packets to the network and leaves the making of them to derived classes.
 * Init stores the description, may create a channels renderer working for this sender, takes a
 * pipe, opens up to two UDP sockets and restarts the counters. Audio enters through SendAudio,
 * goes to the derived _sendAudio and returns as packets to _sendPacket, which stamps and sends
 * them under the send lock. After Init the sample counter moves only through _AdvanceSamples, so
 * packets sent between two advances share one timestamp.
 */
#include "rtp/RtpAudioSender.h"

#include <arpa/inet.h>

#include <algorithm>

#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "mediatypes/AudioCodecType.h"
#include "net/INetManager.h"
#include "net/UdpSockAuto.h"
#include "rtp/RtpAudioChannelsRenderer.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFactory.h"

namespace Network {

// Either switch is enough, the object's own or the wildcard; without a log the answer is false.
bool RtpLogSwitch(const std::shared_ptr<IDebugLog>& log, const std::wstring& name, const wchar_t* suffix,
                  const wchar_t* wildcard) {
  if (!log) return false;
  return log->IsLogEnabled(name + suffix) || log->IsLogEnabled(wildcard);
}

RtpAudioSenderBase::RtpAudioSenderBase(metrics::Registry& registry, const RtpMetricsLabels& labels,
                                       const ComponentInfo& info, INetManager& netManager)
    : RtpAudioSenderMetrics(registry, labels),
      m_name(info.name + L".Sender"),
      m_registry(registry),
      m_labels(labels),
      m_log(::Environment()->DebugLog()),
      m_netManager(netManager) {
  m_logOn = RtpLogSwitch(m_log, m_name, L".Log", L"*.Sender.Log");
  m_stateOn = RtpLogSwitch(m_log, m_name, L".State", L"*.Sender.State");
  if (m_logOn && m_log) m_log->LogRecord(info.name + L".AudioSender created", 5);
}

RtpAudioSenderBase::~RtpAudioSenderBase() {
  RtpAudioSenderBase::Deinit();
  if (m_pipe) m_pipe->Release(reinterpret_cast<std::uintptr_t>(this));
}

bool RtpAudioSenderBase::CollectStatistics(std::wostringstream& out) {
  return RtpAudioSenderMetrics::CollectStatistics(out);
}

ErrInfo RtpAudioSenderBase::Init(const RtpAudioSenderInfo& info) {
  ErrInfo err = ERR_INFO();
  // An invalid format is refused before the stored description is overwritten.
  if (!media::IsValidAudioType(info.Format.GetCodecType()))
    return err.StrError(L"Can't initialize RtpAudioSender: audio format is invalid");
  m_info = info;

  if (m_info.StretchBufferType == StretchBufferType::Channels) {
    // The renderer is handed this sender to call back into. If its Init fails, this one ends
    // before any pipe or socket is touched.
    m_renderer = RtpIoFactory::CreateRtpChannelsRenderer(m_registry, m_labels, ComponentInfo{m_name}, this, m_log);
    ErrInfo r = m_renderer->Init(m_info);
    if (!r.IsOk()) return r;
  }

  const RtpTransportInfo& t = m_info.Transport;
  if (t.PipeManager != nullptr && !t.PipeId.empty()) {
    // The pipe is taken under this object's address, the same key the destructor releases it with.
    // Getting the same pipe again therefore must not release it; only a different earlier pipe is
    // given up.
    auto pipe = t.PipeManager->GetPipe(t.PipeId, reinterpret_cast<std::uintptr_t>(this));
    if (m_pipe && m_pipe != pipe) m_pipe->Release(reinterpret_cast<std::uintptr_t>(this));
    m_pipe = std::move(pipe);
  }

  if (!t.UseTcp) {
    unsigned requested = 0;
    for (unsigned i = 0; i < 2; ++i) {
      if (m_socks[i]) {
        m_socks[i]->Close();
        m_socks[i].reset();
      }
      UdpSockInfo open;
      open.recvAddr = i == 0 ? m_info.LocalAddress1 : m_info.LocalAddress2;
      // Port 0 lets the system choose the local port; only the local address is fixed.
      if (open.recvAddr.IsSet()) static_cast<sockaddr_in*>(open.recvAddr)->sin_port = 0;
      open.sendAddr = i == 0 ? t.IpAddress1 : t.IpAddress2;
      open.recvPacketSize = 1472;
      open.loadFactor = 1000;
      open.syncSend = t.SyncSend;
      open.asyncQueueSize = t.SendQueueSize;
      // A network without both address and port is skipped and is left with no socket, since an
      // earlier one was closed above.
      if (!open.sendAddr.IsAddressAndPortSet()) continue;
      if (m_log)
        m_log->LogRecord(
            wstring_format(L"RtpAudioSender \"%ls\": Init: RTP %ls output #%u from %ls to %ls", m_name.c_str(),
                           media::AudioCodecTypeToName(m_info.Format.GetCodecType()).c_str(), i,
                           open.recvAddr.ToString().c_str(), open.sendAddr.ToString().c_str()),
            2);
      m_socks[i] = m_info.AutoReopenSockets ? CreateUdpSockAuto(m_netManager) : CreateUdpSock(m_netManager);
      (void)m_socks[i]->Open(open);  // a failure logs itself; a reopening socket keeps trying
      // Counts attempts, not successes, so the check after the loop fails only when neither
      // network has a usable destination.
      ++requested;
    }
    if (requested == 0) return err.StrError(L"Couldn't open any of the requested sockets");
  }

  std::lock_guard lock(m_sendLock);
  m_seqCounter = 0;
  m_sampleCounter = 0;
  m_ssrc = 0;
  if (t.IpAddress1.IsSet()) {
    const sockaddr_in* a = t.IpAddress1;
    // The SSRC is the first destination's port in host byte order: port 5004 gives SSRC 5004.
    // Without that address it stays 0.
    m_ssrc = ntohs(a->sin_port);
  }
  return err;
}

void RtpAudioSenderBase::_DeinitTransport() {
  for (auto& sock : m_socks) {
    if (!sock) continue;
    sock->Close();
    sock.reset();
  }
}

void RtpAudioSenderBase::Deinit() {
  // The renderer holds a pointer to this sender, so it is stopped before the sockets go.
  if (m_renderer) {
    m_renderer->Deinit();
    m_renderer.reset();
  }
  _DeinitTransport();
}

void RtpAudioSenderBase::SendAudio(const media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer()) return;
  OnMetricsSendAudioStarted();
  _sendAudio(block);
  // A negative sample count is taken as 0; the unsigned cast would otherwise make it a huge
  // duration.
  OnMetricsSendAudioCompleted(
      _DurationMks(static_cast<std::uint64_t>(std::max<std::int64_t>(block.GetNumPcmSamples().Get(), 0))));
}

// Unlike the block overload, this one records no audio metrics, so an implementation of _sendAudio
// that wants them must record them itself.
void RtpAudioSenderBase::SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  _sendAudio(channels, count);
}

void RtpAudioSenderBase::SendAudioChan(const float* samples, const media::SampleCounter& count, unsigned int channel) {
  if (m_renderer) m_renderer->AppendAudioChannel(samples, count, channel);
}

std::uint64_t RtpAudioSenderBase::_DurationMks(std::uint64_t count) const {
  const std::uint32_t rate = m_info.Format.GetSampleFrequency();
  // Multiplying first keeps precision in integer arithmetic: 480 samples at 48000 Hz give 480 *
  // 1000000 / 48000 = 10000.
  return rate == 0 ? 0 : count * 1000000 / rate;
}

void RtpAudioSenderBase::_sendPacket(std::unique_ptr<Packet> packet) {
  if (!packet) return;
  // One lock covers stamping and sending, so packets are handed on in the order of their sequence
  // numbers.
  std::lock_guard lock(m_sendLock);
  OnMetricsSendPacketsStarted();
  // Read now because the packet is moved away before the closing metrics need its size.
  const std::size_t size = packet->GetDataSize();
  if (size >= RtpHeader::kSize) {
    auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
    // The 64-bit counters are cut to the header's width: sequence number 65535 is followed by 0.
    header->SetSeqNum(static_cast<std::uint16_t>(m_seqCounter & 0xFFFF));
    header->SetTimestamp(static_cast<std::uint32_t>(m_sampleCounter & 0xFFFFFFFF));
    header->SetSSrc(static_cast<std::uint32_t>(m_ssrc & 0xFFFFFFFF));
  }
  ++m_seqCounter;
  const bool overPipe = m_info.Transport.UseTcp && m_pipe;
  if (m_info.PacketHook) {
    // The hook takes over the stamped packet and may return several or none; the sequence counter
    // has moved by one either way.
    auto list = m_info.PacketHook->Process(std::move(packet));
    if (overPipe) {
      for (auto& p : list)
        if (p) m_pipe->Send(std::move(p));
    } else {
      for (auto& sock : m_socks) {
        if (!sock) continue;
        // The list keeps its packets here, because the second socket must send the same ones.
        for (auto& p : list)
          if (p) _CountSendResult(sock->Send(p->GetDataPtr(), p->GetDataSize(), SockAddr()));
      }
    }
  } else if (overPipe) {
    m_pipe->Send(std::move(packet));
  } else {
    // Shared ownership lets both sockets send one packet without a copy made here.
    std::shared_ptr<Packet> shared(std::move(packet));
    for (auto& sock : m_socks)
      if (sock) _CountSendResult(sock->Send(shared, SockAddr()));
  }
  OnMetricsSendPacketsCompleted(size);
  if (m_minute.CheckMinue() && m_sendErrors > 0) {
    if (m_log)
      m_log->LogRecord(wstring_format(L"RtpAudioSender \"%ls\": %u packets could not be sent", m_name.c_str(),
                                      static_cast<unsigned>(m_sendErrors)),
                       0);
    m_sendErrors = 0;
  }
}

void RtpAudioSenderBase::_CountSendResult(ErrInfo err) {
  // One line a minute at most: a dead network must not write a line per packet.
  if (!err.IsOk()) ++m_sendErrors;
  err.Silent();
}

}  // namespace Network
