/*
 * Runs JSON messaging over TCP through a manager that Init creates and that reports back to this
 * class as its receiver. Init comes first, since listening and connecting need a started manager.
 * Link events then arrive in the On... methods, which pass them to the handler functions stored by
 * Init and skip a handler that is not set. A timer that arms itself again after each pass drives
 * the manager's idle work, with m_timerOn as its off switch. Tearing down goes in the order timer,
 * manager, receiver link.
 */
#include "jsonmsg/JsonMessageXchange.h"

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/WStringFormat.h"

namespace Network {

std::unique_ptr<IJsonMessageXchange> CreateJsonMessageXchange(const wchar_t* id, std::uint64_t index) {
  return std::make_unique<JsonMessageXchange>(id, index);
}

JsonMessageXchange::JsonMessageXchange(const wchar_t* id, std::uint64_t index)
    : m_log(Environment()->DebugLog()),
      m_index(index),
      m_id(id),
      m_logPrefix(L"JsonMessageXchange: " + m_id + L": "),
      m_idleTimer([this] {
        // The first check drops a tick that fires after Stop; the second keeps a Stop made during
        // the pass from being undone by a new StartTimer. The timer is armed after the pass, so a
        // slow pass delays the next tick instead of overlapping it.
        if (!m_timerOn.load()) return;
        IdleBackground();
        if (m_timerOn.load()) m_idleTimer.StartTimer(kIdlePeriodMs);
      }) {
  // Asked once, so a later change of the log's settings is not noticed here. A true flag also
  // implies that m_log is not null, which is why code behind m_logEnabled or _Verbose() uses m_log
  // without a test.
  m_logEnabled = m_log != nullptr && m_log->IsLogEnabled(L"JsonMessageXchange");
  if (m_logEnabled) _Log(L"Created", 1);
}

JsonMessageXchange::~JsonMessageXchange() {
  // The flag drops before the timer is destroyed, so a callback still in its idle pass reads false
  // at its second check and does not arm the timer again.
  m_timerOn = false;
  m_idleTimer.SyncDestroy();
  Stop();
  // Links still report on the reactor's thread (a peer closing now); they find the manager, but
  // it calls this exchange no more once this returns.
  if (m_manager) m_manager->DetachReceiver();
  if (m_logEnabled) _Log(L"Destroyed", 1);
  m_manager.reset();
}

void JsonMessageXchange::_Log(const std::wstring& text, int level) const {
  // Init logs its failure without looking at m_logEnabled, so a null log has to be caught here.
  if (!m_log) return;
  if (level < 0) {
    m_log->LogRecord(m_logPrefix + text);
  } else {
    m_log->LogRecord(m_logPrefix + text, level);
  }
}

ErrInfo JsonMessageXchange::Init(INetManager& reactor, const JsonMessageXchangeInfo& info) {
  if (m_logEnabled) _Log(L"Init called", 1);
  // Stored before the manager starts, because its callbacks read m_handlers without a lock.
  m_handlers = info;
  m_manager = JsonTcpFactory::CreateJsonTcpManager(ComponentInfo{m_id}, m_index, reactor, nullptr);
  JsonTcpManagerInfo managerInfo;
  managerInfo.keepAlive = info.keepAlive;
  // A plain pointer to this object, so the destructor has to detach it before the object goes
  // away.
  managerInfo.receiver = this;
  managerInfo.msgFactory = info.msgFactory;
  managerInfo.tls = info.tls;
  managerInfo.maxAttachmentSize = info.maxAttachmentSize;
  ErrInfo err = m_manager->Init(managerInfo);
  // Start runs only after a good Init, so the error returned is that of the first step that
  // failed.
  if (err.IsOk()) err = m_manager->Start();
  if (err.IsOk()) {
    // Must be true before the timer is armed: a tick that found it false would return at once and
    // not arm the next one, ending the idle passes.
    m_timerOn = true;
    m_idleTimer.StartTimer(kIdlePeriodMs);
    if (m_logEnabled) _Log(L"JsonTcpManager init & start OK", 1);
    return err;
  }
  m_timerOn = false;
  m_idleTimer.CancelTimer();
  // The manager is stopped but kept after a failure, so m_manager alone does not prove that Init
  // succeeded. The methods that need it running ask IsStarted() as well.
  m_manager->Stop();
  _Log(L"JsonTcpManager init & start ERROR: " + err.GetErrorTextShort(), 0);
  return err;
}

ErrInfo JsonMessageXchange::StartJsonServer(const wchar_t* host, std::uint32_t port, bool secure) {
  ErrInfo err = ERR_INFO();
  if (_Verbose()) _Log(secure ? L"Start Secure JSON server called" : L"Start JSON server called", -1);
  if (m_serverStarted) {
    if (_Verbose()) {
      _Log(secure ? L"Secure JSON server already started" : L"JSON server already started", -1);
    }
    return err;
  }
  if (!m_manager || !m_manager->IsStarted()) {
    return err.StrError(m_logPrefix + L"Wrong call to StartJsonServer() before Init()");
  }
  const SockAddr addr(host, static_cast<int>(port));
  err = m_manager->StartListen(addr, secure);
  if (err.IsOk()) {
    // Set only after listening succeeded, so a call after a failure tries again. A repeated call
    // after a success returns OK without looking at its host, port or secure arguments.
    m_serverStarted = true;
    if (_Verbose()) _Log(L"JSON TCP-server started OK -- " + addr.ToString(), -1);
  } else if (m_log) {
    m_log->LogRecord(m_logPrefix + L"Listen: " + addr.ToString() + L", Error: " + err.GetErrorTextShort());
  }
  return err;
}

ErrInfo JsonMessageXchange::ConnectToJsonServer(IJsonTcpConnectPtr& out, const wchar_t* host, std::uint32_t port,
                                                const std::wstring& id, bool secure) {
  return ConnectToJsonServerFrom(out, nullptr, 0, host, port, id, secure);
}

ErrInfo JsonMessageXchange::ConnectToJsonServerFrom(IJsonTcpConnectPtr& out, const wchar_t* localHost,
                                                    std::uint32_t localPort, const wchar_t* host, std::uint32_t port,
                                                    const std::wstring& id, bool secure) {
  ErrInfo err = ERR_INFO();
  const SockAddr remote(host, static_cast<int>(port));
  SockAddr local;
  // With a null localHost the local address stays default-made and localPort is ignored;
  // ConnectToJsonServer relies on this.
  if (localHost != nullptr) local.Set(localHost, static_cast<int>(localPort));
  // Built by hand because _ConnectTag needs a link, and none exists yet.
  const std::wstring tag = m_logPrefix + L"(id=" + id + L" addr=" + remote.ToString() + L"): ";
  if (!m_manager || !m_manager->IsStarted()) {
    return err.StrError(tag + L"Wrong call to ConnectToJsonServer() before Init()");
  }
  if (_Verbose()) {
    m_log->LogRecord(tag +
                     (secure ? L"Outgoing secure TCP connect request to: " : L"Outgoing TCP connect request to: ") +
                     remote.ToString());
  }
  // TLS checks the server's certificate against the address as the caller gave it: a host name
  // stays a name, not the address it resolved to.
  std::string expectedHost;
  // An expectedHost configured through Init wins: the string passed on then stays empty, as it
  // does for a plain link or a null host.
  if (secure && m_handlers.tls.expectedHost.empty() && host != nullptr) expectedHost = text::UTF16_UTF8(host);
  err = m_manager->CreateClientConnect(out, local, remote, id, secure, expectedHost);
  if (!err.IsOk() || !out) {
    // Clears whatever the manager may have put there, so a failed call leaves the caller with a
    // null link.
    out.reset();
    if (m_logEnabled) {
      m_log->LogRecord(tag +
                       (secure ? L"Outgoing Secure TCP connect request to: " : L"Outgoing TCP connect request to: ") +
                       remote.ToString() + L", Failed: " + err.GetErrorTextShort());
    }
  }
  return err;
}

void JsonMessageXchange::Stop() {
  if (m_logEnabled) _Log(L"Stop called", 1);
  m_timerOn = false;
  m_idleTimer.CancelTimer();
  // Skipped when Init was not called or the manager is not running, so the destructor can call
  // Stop again after an explicit Stop.
  if (m_manager && m_manager->IsStarted()) {
    if (m_serverStarted) m_manager->StopListen();
    m_manager->Stop();
  }
  if (m_logEnabled) _Log(L"Stopped", 1);
}

void JsonMessageXchange::IdleBackground() {
  // The method is public and may be called before Init, when there is no manager yet.
  if (m_manager) m_manager->IdleBackground();
}

std::wstring JsonMessageXchange::_ConnectTag(const IJsonTcpConnectPtr& connect) const {
  // Uses the link without a null test; the callers have already returned for a null one.
  return m_logPrefix + L"(id=" + connect->GetId() + L" addr=" + connect->GetRemoteAddr() + L"): ";
}

// Shared end of OnAccept and OnConnect. The direction changes only the log text: the handler gets
// the link and this exchange's index, not whether the link was accepted or dialled.
void JsonMessageXchange::_OnConnectionBegin(const IJsonTcpConnectPtr& connect, bool accepted) {
  if (_Verbose()) {
    m_log->LogRecord(wstring_format(L"%lsTCP notification: %ls address: \"%ls\"", m_logPrefix.c_str(),
                                    accepted ? L"Incoming TCP connection from" : L"outgoing TCP connected OK to",
                                    connect->GetRemoteAddr().c_str()));
  }
  if (m_handlers.onConnectionBegin) m_handlers.onConnectionBegin(connect, m_index);
}

void JsonMessageXchange::OnAccept(const IJsonTcpConnectPtr& connect) {
  if (connect) _OnConnectionBegin(connect, true);
}

void JsonMessageXchange::OnConnect(const IJsonTcpConnectPtr& connect) {
  if (connect) _OnConnectionBegin(connect, false);
}

void JsonMessageXchange::OnMsgReceived(const IJsonTcpConnectPtr& connect, const JsonMsgPtr& msg) {
  if (!connect || !msg) return;
  // While a link has no ID, its messages go to the login handler and stop there, even the one that
  // logs it in. If the handler returns an empty string for message 1 and "peer7" for message 2,
  // the ID is set after message 2, and message 3 is the first that can reach onMessage.
  if (m_handlers.loginHandler && connect->GetId().empty()) {
    const std::wstring peer = m_handlers.loginHandler(connect, msg, m_index);
    if (!peer.empty()) {
      connect->SetId(peer);
      if (_Verbose()) m_log->LogRecord(_ConnectTag(connect) + L"login handler has assigned peer ID");
    }
    return;
  }
  // A true result means the link has consumed the message itself, so the user's handler does not
  // see it.
  if (connect->DoPreprocessingFilter(msg)) return;
  if (m_handlers.onMessage) m_handlers.onMessage(connect, msg);
}

void JsonMessageXchange::OnDisconnect(const IJsonTcpConnectPtr& connect) {
  if (!connect) return;
  if (_Verbose()) m_log->LogRecord(_ConnectTag(connect) + L"TCP notification: Disconnect ");
  // The null second argument tells the handler that the link ended without an error; OnError
  // passes a text through the same handler.
  if (m_handlers.onConnectionEnd) m_handlers.onConnectionEnd(connect, nullptr);
}

void JsonMessageXchange::OnError(const IJsonTcpConnectPtr& connect, ErrInfo err) {
  err.Silent();
  if (!connect) return;
  const std::wstring text = err.GetErrorTextShort();
  if (_Verbose()) m_log->LogRecord(_ConnectTag(connect) + L"TCP notification: Error: " + text);
  // The pointer refers to a local string, so the handler must copy the text if it needs it after
  // returning.
  if (m_handlers.onConnectionEnd) m_handlers.onConnectionEnd(connect, &text);
}

}  // namespace Network
