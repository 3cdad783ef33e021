/*
 * Keeps an audio link and a level-meter link to the current server, logs in on each and passes
 * what arrives to the callbacks given to Init. The setters post their work to the brain; a real
 * change of addresses, redundancy state or session id drops both links and reopens them if
 * CanConnect allows. Connection events come back through the exchange's handlers and are matched
 * to a link by peer id, and a link that ends by itself is retried by its timer. Init must succeed
 * before a link can open. The settings are shared under a mutex and read as copies.
 */
#include "session/JsonTcpBinaryClient.h"

#include <thread>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/RetryDelay.h"
#include "core/WStringFormat.h"
#include "jsonmsg/JsonTransportMsgs.h"
#include "net/NetFactory.h"
#include "net/TlsTrustPaths.h"
#include "session/JsonMsgFactory.h"

namespace TolvaneCommon {

// The peer ids do more than label the logs: PeerIdToProtocol tells the two links apart by them,
// and each link keeps a pointer to its id, so these must outlive the client.
const std::wstring JsonAudioPeerID = L"JsonTcpBinaryClient-AudioPeer";
const std::wstring JsonVuPeerID = L"JsonTcpBinaryClient-VuPeer";
const std::wstring JsonXchangeID = L"JsonTcpBinaryClient-Xchange";
// The connection is attached to the pipes under these names, and HandleAudioConnect puts the same
// names into the RTP parameters. That shared name is how the audio side meets the link.
const std::wstring JsonTcpBinaryClient::AudioRecvPipeId = L"JsonTcpBinaryClient-AudioRecvPipe";
const std::wstring JsonTcpBinaryClient::AudioSendPipeId = L"JsonTcpBinaryClient-AudioSendPipe";
const std::wstring JsonTcpBinaryClient::VuRecvPipeId = L"JsonTcpBinaryClient-VuRecvPipe";

namespace {

using Network::IJsonTcpConnectPtr;
using Network::JsonMsgPtr;

constexpr unsigned kReconnectMs = JsonTcpBinaryClient::kRetryMs;
// Ten idle periods of 1000 ms fit into this timeout, so one late message does not end a link whose
// peer sends at the same pace.
constexpr std::uint64_t kReceiveTimeoutMs = 10000;
constexpr std::uint64_t kIdleIntervalMs = 1000;

// The sessions trust what the REST client trusts: the system's certificates, the hashed folder
// "./" and the REST CA file (relative ones under the working folder).
Network::TlsSockParams SessionTrust() {
  Network::TlsSockParams tls;
  tls.caFile = Web::ResolveTrustPath(Web::GetCaPemPath());
  tls.caPaths = {Web::ResolveTrustPath(Web::CA_VERIFY_PATH)};
  tls.systemTrust = true;
  return tls;
}

// Runs `fn` on the client while it lives. A handler that finds itself holding the last owner
// hands the destruction to a thread of its own: the destructor stops the reactor and the timers
// that may be running this very handler.
template <class Fn>
void WithClient(const std::weak_ptr<JsonTcpBinaryClient>& weak, Fn&& fn) {
  std::shared_ptr<JsonTcpBinaryClient> self = weak.lock();
  if (!self) return;
  fn(*self);
  // The thread's body is empty: the client is destroyed when the captured pointer goes, on that
  // thread. It is detached because the handler must not wait for it.
  if (self.use_count() == 1) std::thread([last = std::move(self)] {}).detach();
}

}  // namespace

// ---- link

JsonTcpBinaryClient::BinaryConnect::BinaryConnect(JsonTcpBinaryClient& owner, const std::wstring* peer,
                                                  const std::wstring* recvPipe, const std::wstring* sendPipe)
    : client(owner),
      peerId(peer),
      recvPipeId(recvPipe),
      sendPipeId(sendPipe),
      protocol(peer ? PeerIdToProtocol(*peer) : 0),
      linkLogPrefix(owner.m_logPrefix + (peer ? *peer : std::wstring()) + L": "),
      reconnectTimer([this] {
        // The attempt runs on the brain thread, never on the timer thread.
        const int proto = protocol;
        // Only the protocol number is captured, not the link: _Post drops the work if the client
        // is gone, and otherwise the link is reached through the living client.
        client._Post([proto](JsonTcpBinaryClient& self) {
          if (proto == 1) self.m_audioLink.ConnectToCurrentServer();
          else if (proto == 2) self.m_vuLink.ConnectToCurrentServer();
        });
      }) {}

// The timer goes first because its callback reads this link's fields. The client's destructor has
// already called SyncDestroy by then, so that call must bear repeating.
JsonTcpBinaryClient::BinaryConnect::~BinaryConnect() {
  reconnectTimer.SyncDestroy();
  std::lock_guard lock(connectionMutex);
  connection.reset();
}

// Starts one attempt. If the exchange returns a connection, `connecting` stays set until
// OnConnected, OnDisconnected or Disconnect clears it; if not, it is cleared here and the timer is
// armed.
void JsonTcpBinaryClient::BinaryConnect::ConnectToServer(const std::wstring& address, std::uint32_t port,
                                                         const std::wstring& selfAddress) {
  // The timer, an immediate retry and a setter may all ask for a connection; while an attempt is
  // open the later requests are ignored.
  if (!client.m_pipeManager || connecting.load()) return;
  if (peerId == nullptr) {
    client._Log(0, linkLogPrefix + L"Internal logic error 6");
    return;
  }
  {
    // A link whose connection still stands is not opened twice. An ended one is forgotten now:
    // until the new one is stored, reports on the link belong to this attempt.
    std::lock_guard lock(connectionMutex);
    if (connection && connection->GetConnectState() != 0) return;
    connection.reset();
  }
  // Must be set before the exchange is called: a handler can report the new connection before it
  // is stored, and IsCurrent accepts it only because of this flag.
  connecting = true;
  ++attempts;
  // Read for each attempt, so a changed setting takes effect with the next connection.
  const bool secure = client._Settings().params.secure;
  IJsonTcpConnectPtr made;
  ErrInfo err = client.m_xchange->ConnectToJsonServerFrom(made, selfAddress.empty() ? nullptr : selfAddress.c_str(), 0,
                                                          address.c_str(), port, *peerId, secure);
  const std::wstring target = L"IP " + address + L", port: " + std::to_wstring(port) + L", self IP: " + selfAddress;
  const std::wstring kind = secure ? L"Secure JSON client" : L"JSON client";
  if (err.IsOk() && made) {
    {
      std::lock_guard lock(connectionMutex);
      connection = made;
    }
    client._Log(5, linkLogPrefix + L"Created JSON connect " + kind + L" to: " + target);
    // The audio link has both pipes; the level-meter link was built with a null send pipe and so
    // only receives.
    if (sendPipeId) made->SetSendBinPipe(*client.m_pipeManager, *sendPipeId);
    if (recvPipeId) made->SetRecvBinPipe(*client.m_pipeManager, *recvPipeId);
    return;
  }
  client._Log(0, linkLogPrefix + L"Failed to create JSON connect " + kind + L" to: " + target + L", error: " +
                     err.GetErrorTextShort());
  err.Silent();
  // No connection was stored whose end could start a retry, so without this timer the link would
  // stay down until a setter changes something.
  reconnectTimer.StartTimer(kReconnectMs);
  connecting = false;
}

// The way in for retries. Everything is checked again because the settings may have changed while
// the timer ran. If a check fails, no new timer is started and the link rests until the next
// change. The audio link is not opened when nobody takes its RTP parameters.
void JsonTcpBinaryClient::BinaryConnect::ConnectToCurrentServer() {
  if (protocol == 1 && !client.m_onRtpParams) return;
  if (!client.CanConnect()) return;
  const std::wstring address = client.GetServerIp();
  const std::uint32_t port = client.GetServerPort();
  if (!client.CheckConnectionParams(address, port)) return;
  ConnectToServer(address, port, client.GetSelfIp());
}

void JsonTcpBinaryClient::BinaryConnect::OnConnected() {
  connecting = false;
  // Zero means "was connected": OnDisconnected then retries at once instead of waiting for the
  // timer.
  attempts = 0;
  heard = false;
  // Set before _OnConnect posts the login, so that even an immediate answer is counted by
  // _OnHeard.
  loginSent = true;
  reconnectTimer.CancelTimer();
}

// Handles an end that the client did not ask for. A link that had been up is retried at once, a
// failed attempt waits for the timer, and a refused login waits for a delay of its own.
void JsonTcpBinaryClient::BinaryConnect::OnDisconnected(bool refused) {
  {
    std::lock_guard lock(connectionMutex);
    connection.reset();
  }
  connecting = false;
  loginSent = false;
  // Counts refusals in a row: three of them give 1, 2 and 3, while an ordinary loss in between
  // sets the count back, so the next refusal is 1 again.
  const unsigned refusals = refused ? ++refusedLogins : 0u;
  if (!refused) refusedLogins = 0;
  // A refused login (after a fail-over the server does not know the session yet) is tried again
  // later each time, not at once: the REST side is making the session the server will take.
  reconnectTimer.StartTimer(refused ? Core::RetryDelayMs(refusals, kFirstRefusedRetryMs, kReconnectMs) : kReconnectMs);
  const std::uint64_t tried = attempts.load();
  client._Log(5, linkLogPrefix + L"Disconnected. Previously tried to connect " + std::to_wstring(tried) + L" times.");
  // Tested before `tried`, because a refused login was connected too and has tried == 0; the other
  // order would retry it at once.
  if (refused) {
    client._Log(5, linkLogPrefix + L"Login refused " + std::to_wstring(refusals) + L" times in a row");
  } else if (tried == 0) {
    const int proto = protocol;
    // The timer stays armed beside this attempt. If the attempt succeeds, OnConnected cancels the
    // timer; if the timer fires first, ConnectToServer finds the attempt or the connection and
    // returns.
    client._Post([proto](JsonTcpBinaryClient& self) {
      if (proto == 1) self.m_audioLink.ConnectToCurrentServer();
      else if (proto == 2) self.m_vuLink.ConnectToCurrentServer();
    });
    client._Log(5, linkLogPrefix + L"Trying to reconnect immediately");
  }
}

// A deliberate drop. With the pointer gone and `connecting` false, IsCurrent turns down the late
// end report, so no retry follows from it. A timer already running is not cancelled; its attempt
// goes through the usual checks.
void JsonTcpBinaryClient::BinaryConnect::Disconnect() {
  IJsonTcpConnectPtr dropped;
  {
    std::lock_guard lock(connectionMutex);
    // Moved out so that the connection is closed without the mutex held: a handler running
    // meanwhile needs that mutex in IsCurrent.
    dropped = std::move(connection);
    connection.reset();
  }
  connecting = false;
  loginSent = false;
  refusedLogins = 0;  // dropped for a new server, session or settings: refusals of the old ones
  if (dropped) dropped->Disconnect();
}

// Tells the link's own connection from a leftover of an earlier one. A stored connection must be
// the same object; with none stored and no attempt open the answer is false, which silences links
// dropped by Disconnect.
bool JsonTcpBinaryClient::BinaryConnect::IsCurrent(const IJsonTcpConnectPtr& candidate) {
  std::lock_guard lock(connectionMutex);
  if (connection) return connection == candidate;
  // The attempt's connection may report before the attempt has stored it.
  return connecting.load();
}

// Returns an owning copy, so the caller can use the connection after the lock is released even if
// the link is dropped meanwhile.
IJsonTcpConnectPtr JsonTcpBinaryClient::BinaryConnect::Connection() {
  std::lock_guard lock(connectionMutex);
  return connection;
}

// Without a connection the message is dropped, not queued.
void JsonTcpBinaryClient::BinaryConnect::Post(const Network::JsonMsg& msg) {
  if (const IJsonTcpConnectPtr current = Connection()) current->Post(msg).Silent();
}

// ---- client

JsonTcpBinaryClient::JsonTcpBinaryClient(Core::BaseBrain& brain)
    : m_brain(brain),
      m_debugLog(Environment()->DebugLog()),
      m_pipeUserId(reinterpret_cast<std::uintptr_t>(this)),
      m_xchangeErrorState(L"JsonTcpBinaryClientXchangeError"),
      m_audioLink(*this, &JsonAudioPeerID, &AudioRecvPipeId, &AudioSendPipeId),
      m_vuLink(*this, &JsonVuPeerID, &VuRecvPipeId, nullptr) {
  // Read once here: switching this log on or off later does not change the tracing of a living
  // client.
  m_traceEnabled = m_debugLog && m_debugLog->IsLogEnabled(L"JsonTcpBinaryClient");
  m_netManager.reset(Network::NetFactory::CreateNetManager(L"JsonTcpBinaryClientNetMan", true, 1, false));
  m_xchange = Network::CreateJsonMessageXchange(JsonXchangeID.c_str(), 0);
}

JsonTcpBinaryClient::~JsonTcpBinaryClient() {
  // The links' timers first; then the reactor stops (its thread closes what it still serves), and
  // only then are the links closed here: a descriptor closed while the reactor may still act on
  // it can be another file's by then.
  m_audioLink.reconnectTimer.SyncDestroy();
  m_vuLink.reconnectTimer.SyncDestroy();
  if (m_netManager) m_netManager->Stop();
  // Has to come before the callbacks are cleared, since it still sends a null through
  // m_onRtpParams. Handlers and posted work no longer get in: their weak pointers cannot be locked
  // once destruction has begun.
  Disconnect();
  ReleaseVuPipe();
  m_onRtpParams = nullptr;
  m_onScreen = nullptr;
  m_onRestNotificationsReady = nullptr;
  m_onLinkUp = nullptr;
  m_onVuData = nullptr;
  m_onLinkProblem = nullptr;
  if (m_xchange) m_xchange->Stop();
  m_xchange.reset();
  m_netManager.reset();
}

// A lower number is more important: at log level 2, records of level 0 and 2 are written, and
// those of 4 and 5 are not.
void JsonTcpBinaryClient::_Log(int level, const std::wstring& text) const {
  if (m_debugLog && m_debugLog->GetLogLevel() >= level) m_debugLog->LogRecord(std::wstring_view(text), level);
}

// Runs `work` later on the brain, or not at all if the client is gone by then. This needs a client
// owned by a shared_ptr; without such an owner the weak pointer is empty and the work is silently
// dropped.
void JsonTcpBinaryClient::_Post(std::function<void(JsonTcpBinaryClient&)> work) {
  std::weak_ptr<JsonTcpBinaryClient> weak = weak_from_this();
  m_brain.DoVoidFuncAsync([weak = std::move(weak), work = std::move(work)] {
    if (const auto self = weak.lock()) work(*self);
  });
}

// A copy taken under the lock gives the caller values that belong together, and no lock is held
// while connections or callbacks are used.
JsonTcpBinaryClient::Settings JsonTcpBinaryClient::_Settings() const {
  std::lock_guard lock(m_settingsMutex);
  return m_settings;
}

// Prepares callbacks, level-meter pipe and exchange, but opens no link itself. Every failing
// return leaves m_started false, so CanConnect keeps refusing.
ErrInfo JsonTcpBinaryClient::Init(const Info& info) {
  ErrInfo err = ERR_INFO();
  m_started = false;
  m_pipeManager = info.pipeManager;
  m_onRtpParams = info.onRtpParams;
  m_onVuData = info.onVuData;
  m_onScreen = info.onScreen;
  m_onRestNotificationsReady = info.onRestNotificationsReady;
  m_onLinkUp = info.onLinkUp;
  m_onLinkProblem = info.onLinkProblem;
  // Lets go of the pipe of an earlier Init before a new one is fetched.
  ReleaseVuPipe();
  if (!m_pipeManager) return err.StrError(L"No packet pipe manager provided");
  // Without a level-meter callback no receiver is registered, though the level-meter link is still
  // opened.
  if (m_onVuData) {
    m_vuRecvPipe = m_pipeManager->GetPipe(VuRecvPipeId, m_pipeUserId);
    if (m_vuRecvPipe) m_vuRecvPipe->AddReceiver(m_pipeUserId, this);
  }
  // The exchange belongs to the client and keeps these handlers. A shared pointer in them would
  // close a ring of owners, and the client would never be destroyed.
  std::weak_ptr<JsonTcpBinaryClient> weak = weak_from_this();
  m_xchangeInfo = Network::JsonMessageXchangeInfo();
  m_xchangeInfo.msgFactory = &Network::Tolvane::_globalJsonMsgFactory;
  m_xchangeInfo.onConnectionBegin = [weak](const IJsonTcpConnectPtr& connection, std::uint64_t) {
    WithClient(weak, [&](JsonTcpBinaryClient& self) { self._OnConnect(connection); });
  };
  m_xchangeInfo.onMessage = [weak](const IJsonTcpConnectPtr& connection, const JsonMsgPtr& msg) {
    WithClient(weak, [&](JsonTcpBinaryClient& self) { self._OnMessage(connection, msg); });
  };
  m_xchangeInfo.onConnectionEnd = [weak](const IJsonTcpConnectPtr& connection, const std::wstring* reason) {
    WithClient(weak, [&](JsonTcpBinaryClient& self) { self._OnDisconnect(connection, reason); });
  };
  m_xchangeInfo.keepAlive.idleTimeoutMs = kReceiveTimeoutMs;
  m_xchangeInfo.keepAlive.idleSendPeriodMs = kIdleIntervalMs;
  m_xchangeInfo.tls = SessionTrust();
  err = m_xchange->Init(*m_netManager, m_xchangeInfo);
  if (!err.IsOk()) return err;
  _Log(2, m_logPrefix + L"JSON/TCP connections engine started OK");
  // Set last, because it opens the gate in CanConnect and the exchange must be ready by then.
  m_started = true;
  return err;
}

// May be called repeatedly; after the first call there is no pipe left and it returns. The id must
// be the one passed to GetPipe and AddReceiver.
void JsonTcpBinaryClient::ReleaseVuPipe() {
  if (!m_vuRecvPipe) return;
  m_vuRecvPipe->Release(m_pipeUserId);
  m_vuRecvPipe.reset();
}

// The server picks the pair, the network picks the address in it: currentServer 1 with
// networkIndex 0 gives serverBIp1. Any value other than 0 counts as the second choice in both.
std::wstring JsonTcpBinaryClient::GetServerIp() const {
  const Settings s = _Settings();
  if (s.currentServer == 0) return s.networkIndex == 0 ? s.params.serverAIp1 : s.params.serverAIp2;
  return s.networkIndex == 0 ? s.params.serverBIp1 : s.params.serverBIp2;
}

// A server uses one port on both networks, so networkIndex plays no part.
std::uint32_t JsonTcpBinaryClient::GetServerPort() const {
  const Settings s = _Settings();
  return s.currentServer == 0 ? s.params.serverAPort : s.params.serverBPort;
}

// Depends on the network alone. When it is empty, ConnectToServer passes a null local address.
std::wstring JsonTcpBinaryClient::GetSelfIp() const {
  const Settings s = _Settings();
  return s.networkIndex == 0 ? s.params.selfIp1 : s.params.selfIp2;
}

// True only after a successful Init, with an active server and a session id that is not empty. The
// id is required because both logins carry it.
bool JsonTcpBinaryClient::CanConnect() const {
  const Settings s = _Settings();
  return m_started.load() && s.serverActive && s.sessionId && !s.sessionId->empty();
}

bool JsonTcpBinaryClient::CheckConnectionParams(const std::wstring& address, std::uint32_t port) const {
  if (!address.empty()) return true;
  _Log(0, m_logPrefix + L"Incorrect connection params :IP " + address + L", port: " + std::to_wstring(port));
  return false;
}

// The numbers used throughout: 1 is the audio link, 2 the level-meter link, 0 an id that belongs
// to neither.
int JsonTcpBinaryClient::PeerIdToProtocol(const std::wstring& peerId) {
  if (peerId == JsonAudioPeerID) return 1;
  if (peerId == JsonVuPeerID) return 2;
  return 0;
}

std::uint64_t JsonTcpBinaryClient::GetAttempts(int protocol) const {
  if (protocol == 1) return m_audioLink.attempts.load();
  if (protocol == 2) return m_vuLink.attempts.load();
  return 0;
}

// Opens both links to the same address. A link that is already standing or being opened is left
// alone by ConnectToServer, so a repeated call does no harm.
void JsonTcpBinaryClient::ConnectToCurrentServer() {
  if (!CanConnect()) return;
  const std::wstring address = GetServerIp();
  const std::uint32_t port = GetServerPort();
  if (!CheckConnectionParams(address, port)) return;
  const std::wstring self = GetSelfIp();
  if (m_onRtpParams) m_audioLink.ConnectToServer(address, port, self);
  m_vuLink.ConnectToServer(address, port, self);
}

void JsonTcpBinaryClient::Disconnect() {
  m_audioLink.Disconnect();
  // The null tells the audio side that its parameters are void. It is sent here because
  // _OnDisconnect ignores a link dropped on purpose and would not send it.
  if (m_onRtpParams) m_onRtpParams(nullptr);
  m_vuLink.Disconnect();
}

void JsonTcpBinaryClient::SetConnectionParams(const JsonTcpBinaryClientParams& params) {
  _Post([params](JsonTcpBinaryClient& self) {
    {
      std::lock_guard lock(self.m_settingsMutex);
      // Equal settings must not interrupt running audio, so the links are dropped only for a real
      // difference.
      if (self.m_settings.params == params) return;
      self.m_settings.params = params;
    }
    // Outside the lock: Disconnect runs a callback, and CanConnect takes the same mutex again.
    self.Disconnect();
    if (self.CanConnect()) self.ConnectToCurrentServer();
  });
}

void JsonTcpBinaryClient::SetRedundancyState(const ClientRedundancyState& state) {
  _Post([state](JsonTcpBinaryClient& self) {
    const bool active = state.ServerState == Redundancy::ServicesControlActive;
    const auto server = static_cast<std::uint32_t>(state.CurrentServer);
    {
      std::lock_guard lock(self.m_settingsMutex);
      Settings& s = self.m_settings;
      // A repeated report of the same state leaves the links standing. A server that stops being
      // active gets past this test, and the links are then dropped and stay down.
      if (s.currentServer == server && s.networkIndex == state.NetworkIdx && s.serverActive == active) return;
      s.currentServer = server;
      s.networkIndex = state.NetworkIdx;
      s.serverActive = active;
    }
    self.Disconnect();
    if (self.CanConnect()) self.ConnectToCurrentServer();
  });
}

void JsonTcpBinaryClient::SetSessionId(const std::wstring& sessionId) {
  // Held as a shared constant, so the copies made by _Settings share one text.
  auto id = std::make_shared<const std::wstring>(sessionId);
  _Post([id](JsonTcpBinaryClient& self) {
    {
      std::lock_guard lock(self.m_settingsMutex);
      // The first id always gets past this test, as none is stored yet. An empty id after a real
      // one drops the links, and CanConnect keeps them down.
      if (self.m_settings.sessionId && *self.m_settings.sessionId == *id) return;
      self.m_settings.sessionId = id;
    }
    self.Disconnect();
    if (self.CanConnect()) self.ConnectToCurrentServer();
  });
}

void JsonTcpBinaryClient::_SendOnAudioLink(const Network::JsonMsg& msg) {
  if (const IJsonTcpConnectPtr connection = m_audioLink.Connection()) {
    connection->Post(msg).Silent();
    return;
  }
  // A key press sent late is worse than none.
  _Log(2, m_logPrefix + L"Dropped \"" + msg.name + L"\": the audio link is not connected");
}

void JsonTcpBinaryClient::SendMsgButton(const Network::Tolvane::JsonMsgButtonEvent& msg) {
  // One copy, shared by the posted work: the caller's message may be gone when it runs.
  auto copy = std::make_shared<const Network::Tolvane::JsonMsgButtonEvent>(msg);
  _Post([copy](JsonTcpBinaryClient& self) { self._SendOnAudioLink(*copy); });
}

void JsonTcpBinaryClient::SendMsgScreen(const Network::Tolvane::JsonMsgScreen& msg) {
  auto copy = std::make_shared<const Network::Tolvane::JsonMsgScreen>(msg);
  _Post([copy](JsonTcpBinaryClient& self) { self._SendOnAudioLink(*copy); });
}

// Null for a peer id of neither link; both callers log that case.
JsonTcpBinaryClient::BinaryConnect* JsonTcpBinaryClient::_Link(const IJsonTcpConnectPtr& connection) {
  switch (PeerIdToProtocol(connection->GetId())) {
    case 1: return &m_audioLink;
    case 2: return &m_vuLink;
    default: return nullptr;
  }
}

void JsonTcpBinaryClient::_OnConnect(const IJsonTcpConnectPtr& connection) {
  if (!connection) return;
  BinaryConnect* link = _Link(connection);
  // A connection that comes up after its link was dropped is closed here; otherwise it would stay
  // open beside its successor.
  if (link != nullptr && !link->IsCurrent(connection)) {
    connection->Disconnect();
    return;
  }
  ErrInfo ok = ERR_INFO();
  m_xchangeErrorState.SetState(ok);
  const std::wstring text = wstring_format(L"Connected JSON client \"%ls\" to %ls", connection->GetId().c_str(),
                                           connection->GetRemoteAddr().c_str());
  _Log(2, m_logPrefix + text);
  // An empty reason withdraws the noted problem, so the same refusal is reported anew if it
  // returns later.
  _NoteLinkProblem({}, {});
  if (link == nullptr) {
    _Log(0, m_logPrefix + L"Internal logic error 2");
    return;
  }
  const Settings s = _Settings();
  // Checked again because the id may have been changed to an empty one while the connection was
  // being made.
  if (!s.sessionId || s.sessionId->empty()) {
    _Log(2, m_logPrefix + L"Error sending audio/vu login: session id is empty");
    // Closed and left idle: the next setter with an id reconnects.
    link->Disconnect();
    return;
  }
  link->OnConnected();
  const std::wstring ptr = std::to_wstring(reinterpret_cast<std::uintptr_t>(connection.get()));
  if (link->protocol == 1) {
    Network::Tolvane::JsonMsgAudioLogin login;
    login.StreamId = *s.sessionId;
    login.Channels = s.params.channels;
    login.OverriddenRecvDelay = static_cast<std::int32_t>(s.params.overriddenRecvDelay);
    login.OverriddenRecvDelayMax = static_cast<std::int32_t>(s.params.overriddenRecvDelayMax);
    if (m_traceEnabled)
      _Log(4, m_logPrefix + L"TcpAudio peer ptr: " + ptr + L" -> JsonMsgAudioLogin: " + login.ToString());
    connection->Post(login).Silent();
  } else {
    Network::Tolvane::JsonMsgVuLogin login;
    login.StreamId = *s.sessionId;
    if (m_traceEnabled) _Log(4, m_logPrefix + L"TcpVu peer ptr: " + ptr + L" -> JsonMsgVuLogin: " + login.ToString());
    connection->Post(login).Silent();
  }
  // Called on each connect, and again by _OnHeard at the server's first sign of life, so the
  // receiver must bear repeated calls for one connection.
  if (m_onLinkUp) m_onLinkUp();
}

// Notes the first sign of life after a login. The exchange lets just one caller through, even when
// a message and a level-meter packet arrive on different threads.
void JsonTcpBinaryClient::_OnHeard(BinaryConnect& link) {
  if (!link.loginSent.load() || link.heard.exchange(true)) return;
  link.refusedLogins = 0;
  // Now the server surely holds the link: what it signalled before then reached nobody.
  if (m_onLinkUp) m_onLinkUp();
}

void JsonTcpBinaryClient::_OnMessage(const IJsonTcpConnectPtr& connection, const JsonMsgPtr& msg) {
  if (!connection || !msg) {
    _Log(0, m_logPrefix + L"Wrong message from server: undefined peer or msg ptr");
    return;
  }
  const std::wstring& name = msg->name;
  const int protocol = PeerIdToProtocol(connection->GetId());
  if (protocol != 0) {
    // Anything from the server (the transport keeps "idle" to itself) means it took the login.
    BinaryConnect& from = protocol == 1 ? m_audioLink : m_vuLink;
    // A message from a replaced connection must not make the new login look accepted.
    if (from.IsCurrent(connection)) _OnHeard(from);
  }
  if (name == Network::JsonMsgIdle::NameString) return;
  if (m_traceEnabled) _Log(4, m_logPrefix + L"<- Msg.In: \"" + name + L"\" :: " + msg->ToString());
  if (protocol == 0) {
    _Log(0, m_logPrefix + L"Internal logic error 4");
    return;
  }
  BinaryConnect& link = protocol == 1 ? m_audioLink : m_vuLink;
  if (!link.IsCurrent(connection)) return;
  using namespace Network::Tolvane;
  // The same name on the level-meter link falls through to the end and is answered with an error.
  if (name == JsonMsgAudioConnect::NameString && protocol == 1) {
    if (const auto* audio = dynamic_cast<const JsonMsgAudioConnect*>(msg.get())) HandleAudioConnect(connection, *audio);
    return;
  }
  // Returning here also keeps an error from being answered with another error.
  if (name == Network::JsonMsgError::NameString) {
    const auto* error = dynamic_cast<const Network::JsonMsgError*>(msg.get());
    _Log(0, m_logPrefix + L"Got error from server: " + (error ? error->txt : std::wstring()));
    return;
  }
  if (name == JsonMsgScreen::NameString) {
    // The name is handled even when no callback is set; otherwise a known message would be
    // answered as unexpected.
    if (auto* screen = dynamic_cast<JsonMsgScreen*>(msg.get()); screen && m_onScreen) m_onScreen(*screen);
    return;
  }
  if (name == JsonMsgRestNotificationsReady::NameString) {
    if (auto* ready = dynamic_cast<JsonMsgRestNotificationsReady*>(msg.get()); ready && m_onRestNotificationsReady)
      m_onRestNotificationsReady(*ready);
    return;
  }
  _Log(0, m_logPrefix + L"Unexpected message from peer " + connection->GetId() + L": " + msg->ToString());
  // The id of the offending message goes back with the error, so the server can tell which one was
  // meant.
  SendError(connection, msg->msgId, L"Unexpected message");
}

void JsonTcpBinaryClient::SendError(const IJsonTcpConnectPtr& connection, std::uint32_t ackMsgId,
                                    const std::wstring& text) {
  Network::JsonMsgError error;
  error.code = 0;
  error.txt = text;
  error.ackMsgId = ackMsgId;
  connection->Post(error).Silent();
}

void JsonTcpBinaryClient::_OnDisconnect(const IJsonTcpConnectPtr& connection, const std::wstring* reason) {
  if (!connection) return;
  ErrInfo err = ERR_INFO();
  err.StrError(wstring_format(L"Disconnected JSON client \"%ls\" from %ls (%ls)", connection->GetId().c_str(),
                              connection->GetRemoteAddr().c_str(), reason ? reason->c_str() : L"OK"));
  // Recorded before the link is checked, so a deliberate drop shows in the state as well.
  m_xchangeErrorState.SetState(err);
  BinaryConnect* link = _Link(connection);
  if (link == nullptr) {
    _Log(0, m_logPrefix + L"Internal logic error 3");
    return;
  }
  // A drop made by Disconnect ends here: the link no longer holds the connection, and no retry is
  // wanted.
  if (!link->IsCurrent(connection)) return;
  // A refused certificate is the administrator's to mend: it goes to the error list, once.
  if (const auto sock = connection->GetTcpSocket()) {
    const std::wstring refused = sock->GetRefusedCertificateReason();
    if (!refused.empty())
      _NoteLinkProblem(L"Session link to " + GetServerIp() + L":" + std::to_wstring(GetServerPort()), refused);
  }
  // Login sent and nothing heard counts as refused; login sent and answered is an ordinary loss;
  // no login sent is a failed attempt. Both flags are read before OnDisconnected clears loginSent.
  link->OnDisconnected(link->loginSent.load() && !link->heard.load());
  if (link->protocol == 1 && m_onRtpParams) m_onRtpParams(nullptr);
}

// Reports a change of reason once. Only the reason is compared, so the same refusal at another
// address is not reported again. The callback runs after the lock is released.
void JsonTcpBinaryClient::_NoteLinkProblem(const std::wstring& where, const std::wstring& reason) {
  {
    std::lock_guard lock(m_problemMutex);
    if (m_linkProblem == reason) return;
    m_linkProblem = reason;
  }
  if (m_onLinkProblem) m_onLinkProblem(where, reason);
}

void JsonTcpBinaryClient::HandleAudioConnect(const IJsonTcpConnectPtr& connection,
                                             const Network::Tolvane::JsonMsgAudioConnect& msg) {
  if (!connection || !m_onRtpParams) return;
  RtpParamsPtr value = Tolvane::Core::ClientRtpParamsValue::CreateNewValue();
  if (!value) return;
  const Settings s = _Settings();
  value->Transport.UseTcp = true;
  // The audio travels inside this TCP link, so both directions are tied to pipes by name.
  value->RecvTransport.Init(m_pipeManager.get(), AudioRecvPipeId);
  value->SendTransport.Init(m_pipeManager.get(), AudioSendPipeId);
  // The address the link is connected to: no name lookup on this thread.
  if (const auto sock = connection->GetTcpSocket()) value->SendTransport.IpAddress1 = sock->GetTcpSockInfo().remoteAddr;
  std::int32_t delay = msg.RecvDelay;
  std::int32_t delayMax = msg.RecvDelayMax;
  // The local delays count only as a pair: 40 and 80 replace the server's 20 and 60, while 40 and
  // 0 leave 20 and 60 in force.
  if (s.params.overriddenRecvDelay != 0 && s.params.overriddenRecvDelayMax != 0) {
    delay = static_cast<std::int32_t>(s.params.overriddenRecvDelay);
    delayMax = static_cast<std::int32_t>(s.params.overriddenRecvDelayMax);
  }
  value->RecvTransport.RecvDelay = static_cast<std::uint32_t>(delay);
  value->RecvTransport.RecvDelayMax = static_cast<std::uint32_t>(delayMax);
  value->Format.Setup(media::AudioCodecType::PCM16Fixed, static_cast<std::uint32_t>(msg.SamplingRate), msg.Channels,
                      nullptr);
  value->RtpFrameLengthMs = static_cast<std::uint32_t>(msg.RtpAudioPacketLengthMs);
  value->SyncScheme.Scheme = Network::RtpSyncScheme::NoSync;
  value->SyncScheme.ResamplerType = dsp::AudioResamplerType::None;
  // Handed over only when complete, so the receiver never sees half-filled parameters.
  m_onRtpParams(value);
}

// Called by the level-meter pipe, where Init registered this object. The packet is passed on by
// reference, so the callback may take it over; without a callback it stays with the caller.
void JsonTcpBinaryClient::OnDataReceived(std::unique_ptr<Network::Packet>& packet) {
  // Level-meter data is the server's word on the level-meter link too.
  _OnHeard(m_vuLink);
  if (m_onVuData) m_onVuData(packet);
}

}  // namespace TolvaneCommon
