/*
 * Keeps a registry of links by socket, makes them for accepted and outgoing connections, and
 * passes events to one receiver. Links copy their settings when they are made, so Init has to come
 * before that. A link erased from the registry is parked for a while before its reference is
 * dropped. IdleBackground frees parked links, sends keep-alives and drops silent peers, so it must
 * be called again and again.
 */
#include "jsonmsg/JsonTcpManager.h"

#include <algorithm>
#include <vector>

#include "base/hrt.h"
#include "core/Environment.h"
#include "jsonmsg/JsonTransportMsgs.h"

namespace Network {

namespace {
// The socket engine's standard sizes and load.
template <class Info>
Info Standard(Info info) {
  info.sendPacketSize = JsonTcpManager::kSocketBufferSize;
  info.recvPacketSize = JsonTcpManager::kSocketBufferSize;
  info.loadFactor = JsonTcpManager::kLoadFactor;
  return info;
}
}  // namespace

std::shared_ptr<IJsonTcpManager> JsonTcpFactory::CreateJsonTcpManager(const ComponentInfo& component,
                                                                      std::uint64_t index, INetManager& reactor,
                                                                      INetworkEncoder* encoder) {
  return JsonTcpManager::Create(component, index, reactor, encoder);
}

std::shared_ptr<JsonTcpManager> JsonTcpManager::Create(const ComponentInfo& component, std::uint64_t index,
                                                       INetManager& reactor, INetworkEncoder* encoder) {
  return std::shared_ptr<JsonTcpManager>(new JsonTcpManager(component, index, reactor, encoder));
}

JsonTcpManager::JsonTcpManager(const ComponentInfo& component, std::uint64_t index, INetManager& reactor,
                               INetworkEncoder* encoder)
    : m_log(Environment()->DebugLog()),
      m_logPrefix(L"JsonTcpManager: " + component.name + L": "),
      m_name(component.name.empty() ? L"JsonTcpManager" : component.name),
      m_index(index),
      m_reactor(reactor),
      m_encoder(encoder) {
  m_logEnabled = m_log != nullptr && m_log->IsLogEnabled(L"JsonTcpManager");
}

JsonTcpManager::~JsonTcpManager() {
  // The weak pointers to this manager have expired by now, so the links close their sockets
  // without calling back into the registry.
  Stop();
  std::deque<std::pair<std::uint64_t, std::shared_ptr<JsonTcpConnect>>> parked;
  {
    LockGuard lock(m_parkedMutex);
    // Swapped out so that the links are destroyed after the lock is released.
    parked.swap(m_parked);
  }
}

ErrInfo JsonTcpManager::Init(const JsonTcpManagerInfo& info) {
  ErrInfo err = ERR_INFO();
  m_info = info;
  JsonTcpKeepAliveSettings& keepAlive = m_info.keepAlive;
  // The timeout has to exceed two send periods, or the period becomes half the timeout: 30000 with
  // a period of 20000 gives 15000. A 0 switches its half off and is left alone.
  if (keepAlive.idleTimeoutMs != 0 && keepAlive.idleSendPeriodMs != 0 &&
      keepAlive.idleTimeoutMs <= 2 * keepAlive.idleSendPeriodMs) {
    keepAlive.idleSendPeriodMs = keepAlive.idleTimeoutMs / 2;
  }
  return err;
}

ErrInfo JsonTcpManager::Start() {
  m_started = true;
  return ERR_INFO();
}

void JsonTcpManager::Stop() {
  // Cleared first, so that OnAccept makes no new links while the old ones are being closed.
  m_started = false;
  StopListen();
  std::map<ITcpSock*, std::shared_ptr<JsonTcpConnect>> connects;
  {
    LockGuard lock(m_connectsMutex);
    // Disconnect calls EraseConnect, which takes this same mutex, so the links are moved out and
    // closed without it. EraseConnect then finds nothing to park, and the local map keeps the
    // links alive until the loop is done.
    connects.swap(m_connects);
  }
  for (const auto& entry : connects) entry.second->Disconnect();
}

// Once this returns, no other thread is inside the receiver and none will enter it. The caller's
// own entries are not waited for, so it can be called from within a receiver callback without
// blocking on itself.
void JsonTcpManager::DetachReceiver() {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(m_receiverMutex);
  m_receiverDetached = true;
  m_receiverLeft.wait(lock, [&] {
    return std::all_of(m_inReceiver.begin(), m_inReceiver.end(), [&](std::thread::id t) { return t == self; });
  });
}

// Each successful entry adds one record, also for nested calls of the same thread, and needs one
// _LeaveReceiver. A null result has recorded nothing.
IJsonTcpReceiver* JsonTcpManager::_EnterReceiver() {
  if (m_info.receiver == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(m_receiverMutex);
  if (m_receiverDetached) return nullptr;
  m_inReceiver.push_back(std::this_thread::get_id());
  return m_info.receiver;
}

void JsonTcpManager::_LeaveReceiver() {
  {
    std::lock_guard<std::mutex> lock(m_receiverMutex);
    const auto it = std::find(m_inReceiver.begin(), m_inReceiver.end(), std::this_thread::get_id());
    // Erases one record only, so an outer call of the same thread still counts as inside.
    if (it != m_inReceiver.end()) m_inReceiver.erase(it);
  }
  m_receiverLeft.notify_all();
}

ErrInfo JsonTcpManager::StartListen(const SockAddr& addr, bool secure) {
  ErrInfo err = ERR_INFO();
  // The old listener goes first, so its address can be used again; if opening fails, nothing is
  // listening afterwards.
  StopListen();
  std::shared_ptr<ITcpListenSock> sock = m_reactor.CreateTcpListenSock();
  if (!sock) return err.StrError(L"Can not create listen sock");
  TcpListenSockInfo info = Standard(TcpListenSockInfo());
  info.localAddr = addr;
  info.secure = secure;
  info.listenSockManager = weak_from_this();
  err = sock->Open(info);
  if (!err.IsOk()) {
    sock->Close();
    return err;
  }
  std::lock_guard<std::mutex> lock(m_listenMutex);
  m_listenSock = std::move(sock);
  return err;
}

void JsonTcpManager::StopListen() {
  std::shared_ptr<ITcpListenSock> sock;
  {
    std::lock_guard<std::mutex> lock(m_listenMutex);
    sock.swap(m_listenSock);
  }
  if (sock) sock->Close();
}

std::weak_ptr<ITcpSockManager> JsonTcpManager::OnAccept(ITcpListenSock* /*listenSock*/,
                                                        const std::shared_ptr<ITcpSock>& sock) {
  if (!m_started.load() || !sock) return {};
  auto connect = JsonTcpConnect::Create(weak_from_this(), sock, m_encoder, false);
  {
    LockGuard lock(m_connectsMutex);
    // Registered before the receiver hears of it, so that a Disconnect from within OnAccept finds
    // the link in the registry.
    m_connects[sock.get()] = connect;
  }
  CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnAccept(connect); });
  return connect;
}

void JsonTcpManager::OnError(ITcpListenSock* /*listenSock*/, const ErrInfo& err) { err.Silent(); }

ErrInfo JsonTcpManager::CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                                            const std::wstring& id, bool secure) {
  return CreateClientConnect(out, local, remote, id, secure, std::string());
}

ErrInfo JsonTcpManager::CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                                            const std::wstring& id, bool secure, const std::string& expectedHost) {
  ErrInfo err = ERR_INFO();
  std::shared_ptr<ITcpSock> sock = secure ? m_reactor.CreateTcpSecureSock() : m_reactor.CreateTcpSock();
  if (!sock) return err.StrError(secure ? L"Can not create TCP secure socket" : L"Can not create TCP socket");
  auto connect = JsonTcpConnect::Create(weak_from_this(), sock, m_encoder, true);
  // The link is handed out and registered before Open, since callbacks can begin as soon as the
  // socket opens.
  out = connect;
  connect->SetId(id);
  {
    LockGuard lock(m_connectsMutex);
    m_connects[sock.get()] = connect;
  }
  TcpSockInfo info = Standard(TcpSockInfo());
  info.localAddr = local;
  info.remoteAddr = remote;
  info.sockManager = connect;
  info.secure = secure;
  info.tls = m_info.tls;
  // An empty host keeps the one from the manager's own TLS settings.
  if (!expectedHost.empty()) info.tls.expectedHost = expectedHost;
  err = sock->Open(info);
  if (err.IsOk()) {
    connect->ResetTimeStamps();
  } else {
    // Takes the link out of the registry again; the caller gets an error and an empty pointer.
    connect->Disconnect();
    out.reset();
  }
  return err;
}

// Returns null for a socket that is not registered. The pointer serves only as a key and is not
// dereferenced. The two mutexes are taken one after the other, not nested.
std::shared_ptr<JsonTcpConnect> JsonTcpManager::EraseConnect(ITcpSock* sock) {
  std::shared_ptr<JsonTcpConnect> removed;
  {
    LockGuard lock(m_connectsMutex);
    const auto it = m_connects.find(sock);
    if (it != m_connects.end()) {
      removed = std::move(it->second);
      m_connects.erase(it);
    }
  }
  if (removed) {
    const std::uint64_t now = HRT_GetMillisec();
    LockGuard lock(m_parkedMutex);
    m_parked.emplace_back(now, removed);
  }
  return removed;
}

std::shared_ptr<JsonTcpConnect> JsonTcpManager::FindConnect(ITcpSock* sock) {
  LockGuard lock(m_connectsMutex);
  const auto it = m_connects.find(sock);
  return it != m_connects.end() ? it->second : nullptr;
}

std::size_t JsonTcpManager::ParkedCount() {
  LockGuard lock(m_parkedMutex);
  return m_parked.size();
}

void JsonTcpManager::_ReleaseParked() {
  std::vector<std::shared_ptr<JsonTcpConnect>> released;  // dropped after the lock
  const std::uint64_t now = HRT_GetMillisec();
  LockGuard lock(m_parkedMutex);
  // Entries are added at the back, so the scan can stop at the first one still within its parking
  // time.
  while (!m_parked.empty() && m_parked.front().first + kParkingMs < now) {
    released.push_back(std::move(m_parked.front().second));
    m_parked.pop_front();
  }
}

// Returns at most one link to drop and sends an idle message on connected links that have sent
// nothing for a period. With a timeout of 30 s and a period of 10 s, a link posts after 10 s
// without sending and is dropped after 30 s without receiving.
std::shared_ptr<JsonTcpConnect> JsonTcpManager::_ScanForIdle() {
  std::vector<std::shared_ptr<JsonTcpConnect>> quiet;
  std::shared_ptr<JsonTcpConnect> drop;
  {
    const std::uint64_t now = hrt::GetClock();
    LockGuard lock(m_connectsMutex);
    for (const auto& [sock, connect] : m_connects) {
      const JsonTcpKeepAliveSettings keepAlive = connect->GetKeepAliveSettings();
      if (keepAlive.idleTimeoutMs == 0 && keepAlive.idleSendPeriodMs == 0) continue;
      const std::uint64_t timeout = hrt::GetClockTicksByMillisecs(keepAlive.idleTimeoutMs);
      const std::uint64_t period = hrt::GetClockTicksByMillisecs(keepAlive.idleSendPeriodMs);
      const int state = connect->GetConnectState();
      if (state == Connected) {
        // Adding to the stamp instead of subtracting it from `now` avoids unsigned wraparound when
        // data arrived after `now` was read.
        if (timeout != 0 && connect->GetLastRecvTimeStamp() + timeout < now) {
          drop = connect;
          break;
        }
        if (period != 0 && connect->GetLastSendTimeStamp() + period < now) quiet.push_back(connect);
      } else if (state == Disconnected) {
        drop = connect;
        break;
      } else if (state == Connecting) {
        // The idle time of a connecting link keeps restarting, so a slow connect is not taken for
        // silence.
        connect->ResetTimeStamps();
      }
    }
  }
  if (!quiet.empty()) {
    const JsonMsgIdle idle;
    // Posted after the registry lock is released, because a link that disconnects needs that lock
    // in EraseConnect.
    for (const auto& connect : quiet) connect->Post(idle).Silent();
  }
  return drop;
}

// The released-list first, then scans until one finds nobody to drop; each drop leaves the
// registry, so every scan finds a different link.
void JsonTcpManager::IdleBackground() {
  _ReleaseParked();
  while (const auto drop = _ScanForIdle()) {
    if (m_logEnabled && m_log->GetLogLevel() > 1) {
      m_log->LogRecord(drop->GetRemoteAddr() + L" : Disconnect peer. Peer idle timeout");
    }
    drop->Disconnect();
    // Disconnect returns early on an inactive link without erasing it; left in the registry, that
    // link would be found by every scan and the loop would not end.
    EraseConnect(drop->GetTcpSocket().get());  // in case it had been disconnected before
    CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnDisconnect(drop); });
  }
}

}  // namespace Network
