#include "rtp/RtpStretchTransceiver.h"

#include <cmath>

#include "core/metrics/MetricNames.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpSoxrStretchSender.h"

namespace Network {

namespace {

constexpr std::int32_t kStretchSenderBit = 8;

bool HasStretchSenderBit(const RtpIoInfo& info) {
  return (static_cast<std::int32_t>(info.SyncScheme.Scheme) & kStretchSenderBit) != 0;
}

StretchBufferType BufferTypeFor(const RtpIoInfo& info) {
  return info.IsServer ? RtpIoStreamSyncScheme::ResolveServerStretchBufferType(info.SyncScheme.Scheme)
                       : RtpIoStreamSyncScheme::ResolveClientStretchBufferType(info.SyncScheme.Scheme);
}

// A transport with the source's addresses or pipe, and its receive delays.
RtpTransportInfo CopyTransport(const RtpTransportInfo& source) {
  RtpTransportInfo t;
  if (source.UseTcp) {
    t.UseTcp = true;
    t.PipeManager = source.PipeManager;
    t.PipeId = source.PipeId;
  } else {
    t.IpAddress1 = source.IpAddress1;
    t.IpAddress2 = source.IpAddress2;
  }
  t.RecvDelay = source.RecvDelay;
  t.RecvDelayMax = source.RecvDelayMax;
  return t;
}

// What both halves take of the stream description.
void CopyStreamFields(const RtpIoInfo& info, bool stretchOption, StretchBufferContext& to) {
  to.PayloadProtocolVersion = info.PayloadProtocolVersion;
  to.Format = info.Format;
  to.RtpFrameLengthMs = info.RtpFrameLengthMs;
  to.ExtraParam = info.ExtraParam;
  to.StretchBufferType = BufferTypeFor(info);
  to.StretchOption = stretchOption;
}

RtpMetricsLabels Labels(const std::wstring& name, const metrics::LabelPair& component) {
  RtpMetricsLabels labels;
  labels.insert(metrics::MakeLabelDeviceId(name));
  labels.insert(component);
  return labels;
}

}  // namespace

std::shared_ptr<RtpStretchTransceiver> RtpStretchTransceiver::Create(metrics::Registry& registry,
                                                                     INetManager& netManager,
                                                                     const std::wstring& name) {
  struct Enabler : RtpStretchTransceiver {
    Enabler(metrics::Registry& r, INetManager& n, const std::wstring& s) : RtpStretchTransceiver(r, n, s) {}
  };
  return std::make_shared<Enabler>(registry, netManager, name);
}

RtpStretchTransceiver::RtpStretchTransceiver(metrics::Registry& registry, INetManager& netManager,
                                             const std::wstring& name)
    : m_name{name.empty() ? std::wstring(L"RtpStretchTransceiver") : name},
      m_netManager(netManager),
      m_registry(registry) {}

RtpStretchTransceiver::~RtpStretchTransceiver() {
  m_started = false;
  _DeleteSender();
  _TearDownReceiver();
  m_initialized = false;
  {
    std::lock_guard lock(m_handlerLock);
    m_inputHandler = nullptr;
  }
  m_receiver.reset();
}

RtpStretchReceiverInfo RtpStretchTransceiver::MakeReceiverInfo(const RtpIoInfo& info) {
  RtpStretchReceiverInfo r;
  r.Transport = CopyTransport(info.RecvTransport);
  CopyStreamFields(info, info.ReceiverStretchOption, r);
  r.SyncScheme = info.SyncScheme;
  r.Name = info.Name;
  r.InitialIoRatio = HasStretchSenderBit(info) ? 0.99981399375 : 1.0;
  r.InQueueInfo.QueueSize = 2;
  r.InQueueInfo.MaxLateDistance = 200;
  r.AutoReopenSockets = info.AutoReopenSockets;
  // Only the peer we send to may feed us; a receive-only channel takes any host.
  if (info.HasSender && !info.SendTransport.UseTcp) {
    if (info.SendTransport.IpAddress1.IsSet()) r.AllowedSources.push_back(info.SendTransport.IpAddress1);
    if (info.SendTransport.IpAddress2.IsSet()) r.AllowedSources.push_back(info.SendTransport.IpAddress2);
  }
  return r;
}

RtpAudioSenderInfo RtpStretchTransceiver::MakeSenderInfo(const RtpIoInfo& info) {
  RtpAudioSenderInfo s;
  s.Transport = CopyTransport(info.SendTransport);
  s.Transport.SyncSend = info.SenderSyncSend;
  s.Transport.SendQueueSize = static_cast<std::uint32_t>(info.SenderQueueLength < 0 ? 0 : info.SenderQueueLength);
  CopyStreamFields(info, info.SenderStretchOption, s);
  s.ChannelName = info.Name;
  s.LocalAddress1 = info.RecvTransport.IpAddress1;
  s.LocalAddress2 = info.RecvTransport.IpAddress2;
  s.AutoReopenSockets = info.AutoReopenSockets;
  s.PacketHook = info.PacketHook;
  return s;
}

void RtpStretchTransceiver::_TearDownReceiver() {
  if (!m_receiver) return;
  m_receiver->SetEventHandler(nullptr);
  m_receiver->SetQueueEventHandler(nullptr);
  m_receiver->Deinit();
}

void RtpStretchTransceiver::_DeleteSender() {
  m_stretchSender = nullptr;
  if (!m_sender) return;
  m_sender->Deinit();
  m_sender.reset();
}

void RtpStretchTransceiver::Deinit() {
  m_started = false;
  _DeleteSender();
  _TearDownReceiver();
  m_initialized = false;
}

ErrInfo RtpStretchTransceiver::Init(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  Deinit();
  if (info.HasReceiver) {
    ErrInfo r = _BuildReceiver(info);
    if (!r.IsOk()) return r;
  }
  if (info.HasSender) {
    ErrInfo s = _BuildSender(info);
    if (!s.IsOk()) return s;
  }
  m_info = info;
  m_initialized = true;
  return err;
}

ErrInfo RtpStretchTransceiver::_BuildReceiver(const RtpIoInfo& info) {
  _TearDownReceiver();
  m_receiver = RtpStretchReceiver::Create(m_registry, Labels(info.Name, metrics::LabelCompReceiver), m_name,
                                          m_netManager, m_receiverClock);
  std::weak_ptr<RtpStretchTransceiver> weak = weak_from_this();
  m_receiver->SetEventHandler([weak](RtpStretchReceiverEvent event) {
    auto self = weak.lock();
    if (!self) return;
    InputEventHandler handler;
    {
      std::lock_guard lock(self->m_handlerLock);
      handler = self->m_inputHandler;
    }
    if (!handler) return;
    if (event == RtpStretchReceiverEvent::StreamOk) handler(RtpInputEvent::InputStreamOk);
    else if (event == RtpStretchReceiverEvent::StreamError) handler(RtpInputEvent::InputStreamError);
  });
  return m_receiver->Init(MakeReceiverInfo(info));
}

ErrInfo RtpStretchTransceiver::_BuildSender(const RtpIoInfo& info) {
  ErrInfo err = ERR_INFO();
  _DeleteSender();
  const RtpMetricsLabels labels = Labels(info.Name, metrics::LabelCompSender);
  if (HasStretchSenderBit(info)) {
    auto stretch = std::make_unique<RtpSoxrStretchSender>(m_registry, labels, m_name, m_netManager);
    m_stretchSender = stretch.get();
    m_sender = std::move(stretch);
  } else {
    m_sender = RtpIoFactory::CreateRtpAudioSender(m_registry, labels, info.Format, m_name, m_netManager);
  }
  if (!m_sender) return err.StrError(L"Can't create AudioSender - invalid audio format specified");
  return m_sender->Init(MakeSenderInfo(info));
}

ErrInfo RtpStretchTransceiver::Start() {
  ErrInfo err = ERR_INFO();
  m_started = true;
  return err;
}

void RtpStretchTransceiver::Stop() { m_started = false; }

bool RtpStretchTransceiver::IsStarted() const { return m_started.load(); }

double RtpStretchTransceiver::_SendRatio() const {
  const double ratio = m_receiver ? 1.0 / m_receiver->GetIoRatio() : 1.0;
  return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

void RtpStretchTransceiver::_Send(const std::function<void()>& send) {
  if (IsStarted()) send();
}

void RtpStretchTransceiver::SendAudio(const media::AudioBuffer& block) {
  if (!IsStarted() || !block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer() || !m_sender) return;
  const double ratio = _SendRatio();
  _Send([&] {
    if (m_stretchSender != nullptr) m_stretchSender->SetIoRatio(ratio, 32);
    m_sender->SendAudio(block);
  });
}

void RtpStretchTransceiver::SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  if (!IsStarted() || !m_sender) return;
  const double ratio = _SendRatio();
  _Send([&] {
    if (m_stretchSender != nullptr) m_stretchSender->SetIoRatio(ratio, 32);
    m_sender->SendAudio(channels, count);
  });
}

void RtpStretchTransceiver::SendAudioChan(const float* samples, const media::SampleCounter& count,
                                          unsigned int channel) {
  if (IsStarted() && m_sender) m_sender->SendAudioChan(samples, count, channel);
}

void RtpStretchTransceiver::RecvAudio(media::AudioBuffer& block) {
  if (IsStarted() && block.IsValidAudioBuffer() && block.IsPcmAudioBuffer() && m_receiver) m_receiver->RecvAudio(block);
}

void RtpStretchTransceiver::RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) {
  if (IsStarted() && m_receiver) m_receiver->RecvAudio(channels, count);
}

void RtpStretchTransceiver::RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) {
  if (IsStarted() && m_receiver) m_receiver->RecvAudioChan(samples, count, channel);
}

bool RtpStretchTransceiver::IsStreamOk() const { return IsStarted() && m_receiver && m_receiver->IsStreamOk(); }

void RtpStretchTransceiver::OnSyncError() {
  if (IsStarted() && m_receiver) m_receiver->OnSyncError();
}

bool RtpStretchTransceiver::CollectStatistics(std::wostringstream& out) {
  if (!IsStarted()) return false;
  const bool receiver = m_receiver ? m_receiver->CollectStatistics(out) : false;
  const bool sender = m_sender ? m_sender->CollectStatistics(out) : false;
  return receiver || sender;
}

void RtpStretchTransceiver::SetRtpInputEventHandler(const InputEventHandler& handler) {
  std::lock_guard lock(m_handlerLock);
  m_inputHandler = handler;
}

}  // namespace Network
