/*
 * Runs one unit over two paths: a JSON control link for requests and replies, and an RTP manager
 * for audio. Init opens the link, asks the unit for its description and rate, and only then
 * reports it connected; Start builds channels and buffers from that description, after which each
 * sync of the manager drives one receive, process and send cycle. Link callbacks store what
 * arrives under a lock and wake the callers waiting for it. The state moves from Disconnected to
 * Connected to RtpActive and back, and teardown runs in reverse, audio before control link,
 * because stopping audio still sends messages to the unit.
 */
#include "media/devicelink/QuellinkDevice.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/Environment.h"

namespace Quellink {

namespace {

ErrInfo Error(std::wstring text) { return ERR_INFO().StrError(std::move(text)); }

// The transport hears only on a bound port: "any free port" is one the system hands out now.
std::uint16_t FreeUdpPort(const Network::SockAddr& host) {
  // Binding to port 0 lets the system choose, and getsockname reads the choice back. The probe
  // socket is closed before returning so that the transport can bind the port itself; 0 means that
  // no port was obtained.
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
  sockaddr_in a = *static_cast<const sockaddr_in*>(host);
  a.sin_port = 0;
  std::uint16_t port = 0;
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

}  // namespace

DeviceBase::DeviceBase(Network::INetManager& jsonReactor, Network::INetManager& rtpReactor)
    : m_log(Environment()->DebugLog()), m_jsonReactor(jsonReactor), m_rtpReactor(rtpReactor) {}

// Repeats the steps of Deinit but leaves out OnDeinit: the derived part is already destroyed here,
// so a virtual call would no longer reach its override. Stop is qualified for the same reason.
DeviceBase::~DeviceBase() {
  if (m_state.load() == DeviceConnectState::Disconnected) return;
  DeviceBase::Stop();
  _CloseControlLink();
  _ClearInfo();
  m_initSettings = DeviceInitSettings{};
  m_state = DeviceConnectState::Disconnected;
}

void DeviceBase::Log(std::wstring&& text) const {
  if (m_log) m_log->LogRecord(std::move(text));
}

// Compares the IP address only, so a message from another port of the same unit is accepted.
bool DeviceBase::IsFromUnit(const Network::JsonMsg& msg, const Network::SockAddr& from) const {
  if (from.GetIPasBin() == m_deviceAddr.GetIPasBin()) return true;
  Log(L"Message '" + msg.name + L"' from " + from.ToString() + L" is not from the unit at " +
      m_deviceAddr.ToStringWithoutPort() + L": dropped");
  return false;
}

// Emptying the description also resets UnitId and the rate, the two values Init waits for, so an
// earlier session cannot satisfy those waits.
void DeviceBase::_ClearInfo() {
  std::lock_guard lock(m_stateLock);
  m_info = ImplDeviceInfo{};
  m_sampleFreq = 0;
  m_unitInputs.clear();
}

// ---- control link ----

ErrInfo DeviceBase::Init(const DeviceInitSettings& settings) {
  if (m_state.load() != DeviceConnectState::Disconnected)
    return Error(L"Can not init object, device already connected");
  _ClearInfo();
  m_connect =
      Network::JsonUdpFactory::CreateJsonUdpConnect(ComponentInfo{L"QuellinkDevice.JsonUdpConnect"}, m_jsonReactor);
  if (!m_connect) return Error(L"Can not create objects");
  // Stored before the link starts, because OnMsgReceived calls the callback held in these
  // settings.
  m_initSettings = settings;

  // Any failure from here on closes the link again.
  const auto fail = [this](ErrInfo err) {
    _CloseControlLink();
    _ClearInfo();
    m_initSettings = DeviceInitSettings{};
    return err;
  };
  Network::JsonUdpConnectInfo info;
  info.receiver = this;
  info.msgFactory = Network::GetAsioDriverJsonMsgFactory();
  // Has to be set before the link starts: IsFromUnit checks each incoming message against it.
  if (!m_deviceAddr.Set(settings.DeviceAddress, settings.DeviceControlPort))
    return fail(Error(L"Cannot init: invalid device address '" + settings.DeviceAddress + L"'"));
  info.defaultSendAddr = m_deviceAddr;
  if (!info.hostAddr.Set(settings.LocalAddress, settings.LocalControlPort))
    return fail(Error(L"Cannot init: invalid host address '" + settings.LocalAddress + L"'"));
  // The first Set supplies the interface address on which FreeUdpPort probes; this second one
  // replaces port 0 with the port found.
  if (settings.LocalControlPort == 0) info.hostAddr.Set(settings.LocalAddress, FreeUdpPort(info.hostAddr));
  info.broadcast = false;
  info.pingEnabled = false;
  ErrInfo err = m_connect->Init(info);
  if (!err.IsOk()) return fail(std::move(err));
  err = m_connect->Start();
  if (!err.IsOk()) return fail(std::move(err));

  err = SendGetDevInfo(true);
  if (!err.IsOk()) return fail(std::move(err));
  // OnDevInfo fills the description only when the type matches this object, so a unit of another
  // model ends in this timeout too.
  if (!WaitConditionWithTimeout([this] { return !m_info.UnitId.empty(); }))
    return fail(Error(L"Quellink device Init() : Timeout on response to 'get_dev_info'"));
  if (m_info.Inputs > kMaxChannelsPerDirection || m_info.Outputs > kMaxChannelsPerDirection) {
    return fail(Error(L"Quellink device Init() : unit reports " + std::to_wstring(m_info.Inputs) + L" record and " +
                      std::to_wstring(m_info.Outputs) + L" playback channels, more than " +
                      std::to_wstring(kMaxChannelsPerDirection) + L" per direction are not supported"));
  }

  // A KP3 is taken to run at 48000 Hz without being asked. The others must acknowledge
  // "get_state"; where the description already gave a rate, the wait after it ends at once, while
  // a KP922 starts at 0 and needs the state reply.
  if (m_info.Type == DeviceType::KP3) {
    m_sampleFreq = 48000;
  } else {
    err = SendGetState(true);
    if (!err.IsOk()) return fail(std::move(err));
    if (!WaitConditionWithTimeout([this] { return m_sampleFreq.load() != 0; }))
      return fail(Error(L"Quellink device Init() : Timeout on response to 'get_state'"));
  }
  // From here on OnDevInfo no longer replaces the description, so the channel counts stay fixed
  // until Deinit.
  m_state = DeviceConnectState::Connected;
  OnInit();
  Log(L"Device connected: " + m_deviceAddr.ToString() + L" type=" + DeviceType2String(m_info.Type) + L" id=" +
      m_info.UnitId + L"; rec.chans=" + std::to_wstring(m_info.Inputs) + L" play.chans=" +
      std::to_wstring(m_info.Outputs));
  return err;
}

void DeviceBase::_CloseControlLink() {
  if (!m_connect) return;
  // The default destination is cleared before the link stops; an error from that is of no interest
  // during teardown, so it is silenced.
  ErrInfo cleared = m_connect->SetDefaultSendAddr(Network::SockAddr());
  cleared.Silent();
  m_connect->Stop();
  m_connect.reset();
}

void DeviceBase::Deinit() {
  if (m_state.load() == DeviceConnectState::Disconnected) return;
  Stop();
  _CloseControlLink();
  _ClearInfo();
  m_initSettings = DeviceInitSettings{};
  m_state = DeviceConnectState::Disconnected;
  OnDeinit();
}

// The empty address passed to Send leaves the destination to the default set in Init. With waitAck
// the call blocks for up to the Ack wait, and success means that the unit acknowledged the
// message, not that it has replied.
ErrInfo DeviceBase::SendMessageToDevice(const std::shared_ptr<Network::JsonMsg>& msg, bool waitAck) {
  if (!m_connect) return Error(L"Quellink device : not connected");
  ErrInfo err = m_connect->Send(msg, Network::SockAddr());
  if (!err.IsOk() || !waitAck) return err;
  std::unique_lock lock(m_deliveryLock);
  // The predicate is tested before sleeping, so an ack that came in between Send and this wait is
  // still noticed.
  const bool acked =
      m_deliveryCv.wait_for(lock, GetDeviceLinkWaits().Ack, [&] { return m_lastDeliveredId == msg->msgId; });
  if (!acked) return err.StrError(L"Quellink device : send '" + msg->name + L"' : Timeout on 'ack' response");
  return err;
}

ErrInfo DeviceBase::SendBroadcastMessage(const std::shared_ptr<Network::JsonMsg>& msg, const Network::SockAddr& to) {
  if (!m_connect) return Error(L"Quellink device : not connected");
  return m_connect->SendDirect(msg, to);
}

ErrInfo DeviceBase::SendGetDevInfo(bool waitAck) {
  return SendMessageToDevice(std::make_shared<Network::JsonMsgGetDevInfo>(), waitAck);
}

ErrInfo DeviceBase::SendGetState(bool waitAck) {
  return SendMessageToDevice(std::make_shared<Network::JsonMsgGetState>(), waitAck);
}

ErrInfo DeviceBase::SendGetInputs(bool waitAck) {
  return SendMessageToDevice(std::make_shared<Network::JsonMsgGetInputs>(), waitAck);
}

// The condition runs with m_stateLock held and must not take that lock itself. The deadline is
// fixed once, so wake-ups by unrelated messages do not extend the wait, and the condition gets a
// last look when time runs out.
bool DeviceBase::WaitConditionWithTimeout(const std::function<bool()>& condition) {
  std::unique_lock lock(m_stateLock);
  const auto deadline = std::chrono::steady_clock::now() + GetDeviceLinkWaits().Reply;
  while (!condition()) {
    if (m_stateCv.wait_until(lock, deadline) == std::cv_status::timeout) return condition();
  }
  return true;
}

ErrInfo DeviceBase::RequestWithReply(const std::shared_ptr<Network::JsonMsg>& msg, const std::uint32_t& lastId,
                                     bool wait, const wchar_t* expected) {
  // The id is noted before sending because the reply may overtake the ack. If lastId is 7 and the
  // reply makes it 8 while the ack is still awaited, the wait below finds 8 != 7 and returns at
  // once.
  std::uint32_t noted = 0;
  {
    std::lock_guard lock(m_stateLock);
    noted = lastId;
  }
  ErrInfo err = SendMessageToDevice(msg, true);
  if (!err.IsOk()) return err;
  if (wait && !WaitConditionWithTimeout([&] { return lastId != noted; }))
    return err.StrError(L"Device response timeout expired for expected \"" + std::wstring(expected) + L"\"");
  return err;
}

void DeviceBase::OnMsgDelivered(Network::IJsonUdpManager*, const Network::JsonMsgPtr& msg) {
  if (!msg) return;
  {
    std::lock_guard lock(m_deliveryLock);
    m_lastDeliveredId = msg->msgId;
  }
  m_deliveryCv.notify_all();
}

// The handler runs first, then waiters are woken, then the owner's callback is called, so both
// find the new values in place. Waiters wake for every message from the unit and test their own
// condition again.
void DeviceBase::OnMsgReceived(Network::IJsonUdpManager*, const Network::JsonMsgPtr& msg,
                               const Network::SockAddr& from) {
  if (!msg || !IsFromUnit(*msg, from)) return;
  if (const auto* info = dynamic_cast<const Network::JsonMsgDevInfo*>(msg.get())) {
    OnDevInfo(*info, from);
  } else if (const auto* state = dynamic_cast<const Network::JsonMsgState*>(msg.get())) {
    OnState(*state, from);
  } else if (const auto* inputs = dynamic_cast<const Network::JsonMsgInputs*>(msg.get())) {
    OnInputs(*inputs, from);
  } else if (const auto* time = dynamic_cast<const Network::JsonMsgGetTime*>(msg.get())) {
    OnGetTime(*time, from);
  }
  m_stateCv.notify_all();
  if (m_initSettings.Callback) m_initSettings.Callback(msg);
}

void DeviceBase::OnDevInfo(const Network::JsonMsgDevInfo& msg, const Network::SockAddr& from) {
  Log(L"Unit " + msg.unitId + L" : \"dev_info\" from " + from.ToString() + L" type=" + msg.unitType + L" id=" +
      msg.unitId + L"; rec.chans=" + std::to_wstring(msg.inputs) + L" play.chans=" + std::to_wstring(msg.outputs));
  if (String2DeviceType(msg.unitType) != GetDeviceType()) {
    Log(L"Unexpected device type: '" + msg.unitType + L"' instead of '" + DeviceType2String(GetDeviceType()) + L"'");
    return;
  }
  // The owner sized everything from the description it read after Init: a connected device
  // keeps it.
  if (m_state.load() != DeviceConnectState::Disconnected) {
    if (msg.inputs != m_info.Inputs || msg.outputs != m_info.Outputs)
      Log(L"Unit " + msg.unitId + L" : \"dev_info\" changing the channel counts while connected: ignored");
    return;
  }
  std::lock_guard lock(m_stateLock);
  m_info.SetFromJsonMsg(msg);
  m_sampleFreq = m_info.SampleFreq;
}

void DeviceBase::OnState(const Network::JsonMsgState& msg, const Network::SockAddr&) {
  // The rate can be read without the lock, but it is written under it so that a waiter cannot test
  // the old value and then miss the notification before it falls asleep.
  std::lock_guard lock(m_stateLock);
  m_sampleFreq = msg.deviceFreq;
}

void DeviceBase::OnInputs(const Network::JsonMsgInputs& msg, const Network::SockAddr&) {
  std::lock_guard lock(m_stateLock);
  m_unitInputs = msg.inputs;
}

void DeviceBase::OnGetTime(const Network::JsonMsgGetTime&, const Network::SockAddr&) {
  // Sent without waiting for the ack, so the receive callback this runs in is not held up.
  ErrInfo sent = SendMessageToDevice(std::make_shared<Network::JsonMsgCurTime>(), false);  // logged when it fails
}

// ---- audio ----

ErrInfo DeviceBase::Start(const DeviceStartSettings& settings) {
  // This also refuses a second Start while audio is running, since the state is then RtpActive.
  if (m_state.load() != DeviceConnectState::Connected) return Error(L"Cannot start: device not connected");
  const std::uint32_t rate = m_sampleFreq.load();
  const bool legacy = m_info.AudioProtocol < 2;
  Network::RtpPayloadType payload = Network::RtpPayloadType::None;
  if (rate == 48000) {
    payload = legacy ? Network::RtpPayloadType::Pcm24Stereo48kLegacy : Network::RtpPayloadType::Pcm24Stereo48k;
  } else if (rate == 44100) {
    payload = legacy ? Network::RtpPayloadType::Pcm24Stereo44kLegacy : Network::RtpPayloadType::Pcm24Stereo44k;
  } else {
    return Error(L"Cannot start: invalid sample frequency");
  }
  // A port past 65535 would wrap onto another port.
  const std::uint32_t lastRecvPort = settings.LocalRtpPort + 2u * m_info.Inputs;
  // With 3 inputs the last port is the base plus 6: base 65528 gives 65534 and passes, base 65530
  // gives 65536 and is refused. Without inputs no receive port is used, so the base does not
  // matter.
  if (m_info.Inputs > 0 && lastRecvPort > 65535u)
    return Error(L"Cannot start: RTP receive port " + std::to_wstring(lastRecvPort) + L" is beyond 65535");

  m_rtpManager = Network::CreateRegisteredRtpAudioManager(ComponentInfo{L"QuellinkDevice.RtpManager"}, m_rtpReactor);
  if (!m_rtpManager) return Error(L"Can not create objects");
  // The settings, the flags taken from them and the buffers must be in place before the manager
  // starts, because OnSync uses them in each cycle.
  m_startSettings = settings;
  m_processCallback = static_cast<bool>(settings.Callback);
  m_recordCallback = static_cast<bool>(settings.InputBufferSupplier);
  m_playbackSupplied = !settings.DeviceOwnedOutputBuffers;
  m_rtpManager->AddTarget(this);
  _CreateBuffers();

  Network::RtpManagerInfo info;
  info.SampleFreq = rate;
  info.PacketSmplSize = GetNumCycleSamples();
  info.RecvDelayMax = settings.BufferCycles;
  info.RecvDelay = settings.PeriodCycles;
  for (std::uint32_t i = 0; i < m_info.Inputs; ++i) {
    Network::RtpRecvChanInfo chan;
    // Ports go up in steps of two, starting two above the base: base 6000 with 3 inputs listens on
    // 6002, 6004 and 6006.
    chan.Init(m_initSettings.LocalAddress, L"", static_cast<int>(settings.LocalRtpPort + 2u + 2u * i));
    info.RecvChans.push_back(chan);
  }
  for (std::uint32_t i = 0; i < m_info.Outputs; ++i) {
    Network::RtpSendChanInfo chan;
    // The first playback channel uses the unit's reported port itself: port 5000 with 2 outputs
    // sends to 5000 and 5002.
    chan.Init(m_initSettings.DeviceAddress, L"", static_cast<int>(m_info.RtpPort + 2u * i));
    chan.PayloadType = payload;
    info.SendChans.push_back(chan);
  }
  // The channels are set up first, then the unit is told where to send, then the manager starts.
  // If a step fails, _StopRtp undoes the others and the state stays Connected, so Start can be
  // called again.
  ErrInfo err = m_rtpManager->Init(info);
  if (err.IsOk()) err = _SetupRtpFromDeviceToHost(info);
  if (err.IsOk()) err = m_rtpManager->Start();
  if (!err.IsOk()) {
    _StopRtp();
    return err;
  }
  // Set last: OnSync ignores cycles that arrive before this.
  m_state = DeviceConnectState::RtpActive;
  return err;
}

ErrInfo DeviceBase::_SetupRtpFromDeviceToHost(const Network::RtpManagerInfo& info) {
  auto msg = std::make_shared<Network::JsonMsgSetInputs>();
  for (const Network::RtpRecvChanInfo& chan : info.RecvChans) msg->inputs.emplace_back(true, chan.IpAddress1);
  ErrInfo err = SendMessageToDevice(msg, true);
  if (!err.IsOk()) return err;
  // Waits for the ack only; the unit's list arrives separately and is stored by OnInputs.
  return SendGetInputs(true);
}

void DeviceBase::_CleanupRtpFromDeviceToHost() {
  auto msg = std::make_shared<Network::JsonMsgSetInputs>();
  // Sends one entry per input again, now with empty addresses in place of the ones given at Start.
  msg->inputs.assign(m_info.Inputs, {true, Network::SockAddr()});
  ErrInfo err = SendMessageToDevice(msg, true);
  if (err.IsOk()) err = SendGetInputs(true);
  // A failure goes to the log when dropped.
}

void DeviceBase::Stop() {
  if (m_state.load() != DeviceConnectState::RtpActive) return;
  // Changed before the teardown so that a cycle beginning from now on returns at the top of
  // OnSync.
  m_state = DeviceConnectState::Connected;
  _StopRtp();
}

// Also cleans up after a failed Start. The manager stops before the buffers are freed because its
// cycles write to them, and the control link must still be open for the message to the unit, which
// is why callers close it afterwards.
void DeviceBase::_StopRtp() {
  if (m_rtpManager) m_rtpManager->Stop();  // no cycle starts after this
  _CleanupRtpFromDeviceToHost();
  m_rtpManager.reset();
  _DeleteBuffers();
  m_startSettings = DeviceStartSettings{};
  m_processCallback = false;
  m_recordCallback = false;
  m_playbackSupplied = false;
}

// Each channel is stereo and needs two mono blocks: 3 inputs and 2 outputs make 6 + 4 = 10 blocks
// of GetNumCycleSamples() floats. A direction whose blocks come from outside keeps null entries,
// which the supplier or the cycle callback fills in each cycle.
void DeviceBase::_CreateBuffers() {
  const std::size_t n = GetNumCycleSamples();
  m_recordBuffers.assign(2u * m_info.Inputs, nullptr);
  m_playbackBuffers.assign(2u * m_info.Outputs, nullptr);
  m_ownedBuffers.clear();
  const auto own = [&](std::vector<float*>& list) {
    for (float*& entry : list) {
      m_ownedBuffers.emplace_back(n, 0.0f);
      entry = m_ownedBuffers.back().data();
    }
  };
  m_ownedBuffers.reserve(m_recordBuffers.size() + m_playbackBuffers.size());
  if (!m_recordCallback) own(m_recordBuffers);
  if (!m_playbackSupplied) own(m_playbackBuffers);
}

void DeviceBase::_DeleteBuffers() {
  m_recordBuffers.clear();
  m_playbackBuffers.clear();
  m_ownedBuffers.clear();
}

// One audio cycle: get the input blocks, receive into them, let the callback turn input into
// output, then send. Nothing happens for a negative position. At 192 samples and 48000 Hz a cycle
// has to be done within 4 ms.
void DeviceBase::OnSync(Network::ISyncSource*, long position, int) {
  if (m_state.load() != DeviceConnectState::RtpActive || position < 0) return;
  const std::uint32_t n = GetNumCycleSamples();
  if (m_recordCallback) m_startSettings.InputBufferSupplier(m_recordBuffers);
  m_rtpManager->RecvAudio(m_recordBuffers, n);
  if (m_processCallback) m_startSettings.Callback(m_recordBuffers, m_playbackBuffers, n);
  m_rtpManager->SendAudio(m_playbackBuffers, n);
  // Blocks supplied from outside are valid for this cycle only; clearing the pointers keeps the
  // next cycle from using old ones.
  if (m_recordCallback) std::fill(m_recordBuffers.begin(), m_recordBuffers.end(), nullptr);
  if (m_playbackSupplied) std::fill(m_playbackBuffers.begin(), m_playbackBuffers.end(), nullptr);
}

}  // namespace Quellink
