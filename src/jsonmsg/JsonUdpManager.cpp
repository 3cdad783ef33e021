/*
 * Carries single JSON messages as UDP datagrams, without acknowledgement or repetition, and
 * supplies the factory for this endpoint and the acknowledged connection. SendDirect packs a
 * message and sends it on the caller's thread; OnDatagramReceived decodes a datagram and passes it
 * to the receiver. m_mutex guards the settings and the socket pointer and is released before
 * socket calls and callbacks. m_deliveryGate is held through each incoming callback, which lets
 * Stop wait for one under way.
 */
#include "jsonmsg/JsonUdpManager.h"

#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "jsonmsg/JsonUdpConnect.h"

namespace Network {

std::shared_ptr<IJsonUdpManager> JsonUdpFactory::CreateJsonUdpManager(const ComponentInfo& component,
                                                                      INetManager& reactor) {
  return JsonUdpManager::Create(component, reactor);
}

std::shared_ptr<IJsonUdpConnect> JsonUdpFactory::CreateJsonUdpConnect(const ComponentInfo& component,
                                                                      INetManager& reactor) {
  return JsonUdpConnect::Create(component, reactor);
}

std::shared_ptr<JsonUdpManager> JsonUdpManager::Create(const ComponentInfo& component, INetManager& reactor) {
  return std::shared_ptr<JsonUdpManager>(new JsonUdpManager(component, reactor));
}

JsonUdpManager::JsonUdpManager(const ComponentInfo& component, INetManager& reactor)
    : m_name(component.name.empty() ? L"JsonUdpManager" : component.name),
      m_reactor(reactor),
      m_log(Environment()->DebugLog()) {}

// Returns a copy, so callers can use the settings and call the receiver without holding the mutex.
JsonUdpManagerInfo JsonUdpManager::_Info() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_info;
}

ErrInfo JsonUdpManager::Init(const JsonUdpManagerInfo& info) {
  // The socket is opened from the stored settings, so new ones need a stop here and a later Start.
  Stop();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_info = info;
  return ERR_INFO();
}

ErrInfo JsonUdpManager::Start() {
  Stop();
  const JsonUdpManagerInfo settings = _Info();
  std::shared_ptr<IUdpSock> sock = m_reactor.CreateUdpSock();
  ErrInfo err = ERR_INFO();
  if (!sock) return err.StrError(L"UDP socket: create failed");
  UdpSockInfo info;
  info.recvAddr = settings.hostAddr;
  info.broadcast = settings.broadcast;
  info.multicast = false;
  info.recvPacketSize = settings.maxDatagramSize;
  info.loadFactor = kLoadFactor;
  // A weak reference, because the manager owns the socket and a shared one would keep both alive.
  // It needs the manager to be held by a shared_ptr, as Create ensures.
  info.receiver = weak_from_this();
  info.syncSend = true;
  info.asyncQueueSize = 100;
  info.waitOnBlock = true;
  err = sock->Open(info);
  if (!err.IsOk()) {
    sock->Close();
    return err;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // Published only once open; until then IsStarted is false and _IsCurrent turns away callbacks of
  // this socket.
  m_socket = std::move(sock);
  return err;
}

void JsonUdpManager::Stop() {
  std::shared_ptr<IUdpSock> sock;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken out under the lock, so that concurrent calls close the socket once and later callbacks
    // find it no longer current. Close runs unlocked because callbacks need m_mutex themselves.
    sock.swap(m_socket);
  }
  if (sock) sock->Close();
  // The gate is recursive, so a receiver may call Stop from within its own callback; that call
  // passes straight through instead of waiting for itself.
  std::lock_guard<std::recursive_mutex> gate(m_deliveryGate);  // a delivery under way ends first
}

bool JsonUdpManager::_IsCurrent(const IUdpSock* sock) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Tells the present socket from one already replaced or stopped, whose late callbacks are to be
  // ignored.
  return m_socket && m_socket.get() == sock;
}

bool JsonUdpManager::IsStarted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_socket != nullptr;
}

ErrInfo JsonUdpManager::SetDefaultSendAddr(const SockAddr& addr) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_info.defaultSendAddr = addr;
  return ERR_INFO();
}

SockAddr JsonUdpManager::GetHostAddr() const { return _Info().hostAddr; }
SockAddr JsonUdpManager::GetDefaultSendAddr() const { return _Info().defaultSendAddr; }

void JsonUdpManager::_LogMsg(const wchar_t* direction, const SockAddr& addr, const JsonMsg& msg) const {
  // Checked first, so the message text is not built when it would not be logged.
  if (!m_log || m_log->GetLogLevel() < 4) return;
  m_log->LogRecord(
      m_name + L": MSG: " + direction + L" (" + addr.ToString() + L") " + msg.name + L" : " + msg.ToString(), 4);
}

ErrInfo JsonUdpManager::SendDirect(const JsonMsgPtr& msg, const SockAddr& to) {
  ErrInfo err = ERR_INFO();
  if (!msg) return err.StrError(L"No message");
  JsonUdpManagerInfo settings;
  std::shared_ptr<IUdpSock> sock;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    settings = m_info;
    sock = m_socket;  // held until the send has returned
  }
  // A refusal by the filter returns success, yet OnMsgDelivered is not called and nothing is
  // logged.
  if (settings.sendFilter != nullptr && !settings.sendFilter->AllowSend(this, msg, to)) return err;
  Packet frame(settings.maxDatagramSize);
  err = msg->ToPacket(frame, false, settings.maxDatagramSize);
  if (!err.IsOk()) return err;
  if (!sock) return err.StrError(L"Bad socket");
  const SockAddr& dest = to.IsSet() ? to : settings.defaultSendAddr;
  if (!dest.IsSet()) return err.StrError(L"Bad send address");
  err = sock->Send(frame.GetDataPtr(), frame.GetDataSize(), dest);
  if (err.IsOk()) {
    // Delivered means here that the socket took the datagram, not that the peer received it. The
    // callback runs on the sending thread before SendDirect returns.
    if (settings.receiver != nullptr) settings.receiver->OnMsgDelivered(this, msg);
    _LogMsg(L"->", dest, *msg);
  }
  return err;
}

void JsonUdpManager::OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) {
  std::lock_guard<std::recursive_mutex> gate(m_deliveryGate);
  // Checked once the gate is held: Stop may have removed the socket while this call waited for it.
  if (!packet || !_IsCurrent(sock)) return;
  const JsonUdpManagerInfo settings = _Info();
  JsonMsgPtr msg = JsonMsg::Create(*packet, settings.msgFactory, &from);
  // An undecodable datagram is reported and dropped; the socket stays open for the next one.
  if (!msg) {
    if (settings.receiver != nullptr) {
      ErrInfo err("OnDatagramReceived", __FILE__, __LINE__);
      err.StrError(L"Bad message received");
      settings.receiver->OnError(this, err);
    }
    return;
  }
  _LogMsg(L"<-", from, *msg);
  if (settings.receiver != nullptr) settings.receiver->OnMsgReceived(this, msg, from);
}

void JsonUdpManager::OnError(IUdpSock* sock, ErrInfo err) {
  std::lock_guard<std::recursive_mutex> gate(m_deliveryGate);
  if (!_IsCurrent(sock)) {
    // An error from a socket no longer in use does not reach the receiver.
    err.Silent();
    return;
  }
  const JsonUdpManagerInfo settings = _Info();
  if (settings.receiver != nullptr) {
    settings.receiver->OnError(this, err);
  } else {
    err.Silent();
  }
}

}  // namespace Network
