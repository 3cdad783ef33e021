/*
 * Runs the server side of TCP. Open binds, listens and registers with the reactor; accept events
 * then pass through HandleSocketEvents to AcceptOne, which builds the connection on a chosen
 * reactor, and Announce offers it to the listen manager. A plain connection is announced from a
 * user call queued on the new socket, a secure one from the completion that StartSecure installs.
 * m_sockInfo is the shared state: it holds the listening address, serves as the template for
 * accepted sockets and refers weakly to the manager, so that reference is locked again whenever it
 * is needed.
 */
#include "net/TcpListenSock.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "base/syserr.h"
#include "net/INetManagerMulti.h"
#include "net/TcpSecureSock.h"
#include "net/TcpSock.h"

namespace Network {

TcpListenSock::TcpListenSock(INetManagerImpl& reactor) : BaseSock(reactor, L"TcpListenSock") {
  Log(0, L"%ls: TCP server socket created (%08X)", RName(), Tag());
}

TcpListenSock::~TcpListenSock() {
  // A virtual call in a destructor resolves to this class anyway; the qualified name makes that
  // plain. It runs even if the owner has closed the socket before, so Close has to bear a second
  // call.
  TcpListenSock::Close();
  Log(0, L"%ls: TCP server socket destroyed (%08X)", RName(), Tag());
}

ErrInfo TcpListenSock::Open(const TcpListenSockInfo& info) {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"Open");
  // A second descriptor would leak the first one, which the reactor still watches.
  if (BaseSock::IsHandleValid()) return err.StrError(L"server socket: socket is already open");
  // Stored before the address check, so an Open refused for lack of an address still leaves the
  // new parameters in place.
  m_sockInfo = info;
  if (!m_sockInfo.localAddr.IsSet()) return err.StrError(L"server socket: undefined local address for listening");
  const int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fd == -1) return err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"server socket: create failed");
  // The descriptor is stored before the first step that can fail, so the failure paths find it in
  // the socket.
  SetSystemHandle(fd);
  const int one = 1;
  // This has to come before bind: without it, a restarted server can be refused its port while old
  // connections linger in TIME_WAIT.
  if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
    return FailOpen(err, errno, L"server socket: setsockopt SO_REUSEADDR failed");
  const std::wstring host = m_sockInfo.localAddr.ToString();
  const sockaddr_in* local = m_sockInfo.localAddr;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(local), sizeof(sockaddr_in)) != 0) {
    // errno is saved first, because the formatting calls that build the message may overwrite it.
    const int code = errno;
    return FailOpen(err, code,
                    wstring_format(L"%ls: TCP server socket %d (%08X) bind() has failed; host = \"%ls\"; Error: %ls",
                                   RName(), fd, Tag(), host.c_str(), os::SystemErrCodeTextW(code).c_str()));
  }
  Log(0, L"%ls: open TCP server socket %d (%08X): host = %ls", RName(), fd, Tag(), host.c_str());
  // The backlog is a request: Linux silently lowers it to net.core.somaxconn when that is smaller.
  if (::listen(fd, kBacklog) != 0) {
    const int code = errno;
    return FailOpen(err, code,
                    wstring_format(L"%ls: TCP server socket %d (%08X) listen() has failed; host = \"%ls\"; Error: %ls",
                                   RName(), fd, Tag(), host.c_str(), os::SystemErrCodeTextW(code).c_str()));
  }
  // Registration comes last, so the reactor is handed a socket that already listens.
  if (!m_reactor.NotifySocketOpened(*this))
    return FailOpen(err, errno, L"server socket: post-open in netmanager failed");
  return err;
}

void TcpListenSock::Close() {
  Log(0, L"%ls: close TCP server socket %d (%08X)", RName(), GetSystemHandle(), Tag());
  LockGuard lock(m_sockMutex, L"CloseListeningTCP");
  DropUserCallsOnOwnerClose();
  // Only the manager is forgotten. The address and other parameters stay until the next Open, so a
  // set localAddr does not mean that the socket is open.
  m_sockInfo.listenSockManager.reset();
  doClose();
}

void TcpListenSock::implOnError(const ErrInfo& err) {
  // The queued call holds a strong reference, which keeps the manager alive until OnError has
  // returned.
  if (auto manager = m_sockInfo.listenSockManager.lock())
    CallUser([this, manager, err] { manager->OnError(this, err); });
}

// Returns a strong reference, so Announce can call the manager after this lock is released. Null
// when the socket was closed or the manager is gone.
std::shared_ptr<ITcpListenSockManager> TcpListenSock::LockListenManager() {
  LockGuard lock(m_sockMutex);
  return m_sockInfo.listenSockManager.lock();
}

bool TcpListenSock::HandleSocketEvents(unsigned int events) {
  doLogSocketEvents(L"TCP listening", events);
  if (events == 0) return false;
  if (events & FD_CLOSE) Log(0, L"%ls: TCP server socket %d (%08X): event = CLOSE", RName(), GetSystemHandle(), Tag());
  // FD_CLOSE does not stop an accept: FD_CLOSE | FD_ACCEPT logs both and accepts, while FD_CLOSE
  // alone is logged and gives false.
  if (!(events & FD_ACCEPT)) {
    Log(0, L"%ls: TCP server socket %d (%08X): event = %08X", RName(), GetSystemHandle(), Tag(), events);
    return false;
  }
  Log(0, L"%ls: TCP server socket %d (%08X): event = ACCEPT", RName(), GetSystemHandle(), Tag());
  return AcceptOne();
}

INetManagerImpl& TcpListenSock::TargetReactor() {
  if (INetManagerMulti* multi = m_reactor.GetParentMultiManager())
    if (auto* least = dynamic_cast<INetManagerImpl*>(multi->GetLeastLoadedNetManager())) return *least;
  return m_reactor;
}

bool TcpListenSock::AcceptOne() {
  int listenFd = -1;
  bool haveManager = false;
  TcpSockInfo model;
  {
    // This lock covers only the snapshot; the steps after it work on the copies, whatever Close or
    // Open does to m_sockInfo meanwhile.
    LockGuard lock(m_sockMutex, L"server socket: HandleSocketEvents");
    listenFd = GetSystemHandle();
    if (listenFd == -1 || !m_sockInfo.localAddr.IsSet()) return false;
    haveManager = !m_sockInfo.listenSockManager.expired();
    model = m_sockInfo;
  }
  model.remoteAddr.Clear();
  // accept writes the peer's address through this pointer straight into the template, so the new
  // socket starts out with its remoteAddr filled in. len must hold the buffer's size beforehand,
  // as accept reads it and then overwrites it.
  sockaddr_in* peer = model.remoteAddr;
  socklen_t len = sizeof(sockaddr_in);
  const int fd = ::accept(listenFd, reinterpret_cast<sockaddr*>(peer), &len);
  if (fd == -1) {
    ErrInfo err("HandleSocketEvents", __FILE__, __LINE__);
    err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"server socket: accept failed");
    return false;
  }
  const std::wstring from = model.remoteAddr.ToString();
  if (!haveManager) {
    // Nobody would take it: left pending, the level-triggered accept event would come back at
    // once, forever.
    Log(0, L"%ls: TCP server socket %d (%08X): incoming connection from %ls closed: no receiver", RName(), listenFd,
        Tag(), from.c_str());
    ::close(fd);
    return false;
  }
  Log(0, L"%ls: TCP server socket %d (%08X): incoming connection from %ls", RName(), listenFd, Tag(), from.c_str());

  INetManagerImpl& reactor = TargetReactor();
  std::shared_ptr<TcpSock> sock = MakeAccepted(reactor, fd, model);
  // Held while the socket is set up; the announcement comes when it is released, and the new
  // socket's data, which another reactor may read meanwhile, waits behind it for its receiver.
  LockGuard lock(*sock);
  // The reactor gets the shared pointer here. The callbacks made below hold weak ones, and the
  // local reference ends with this method.
  reactor.AddSocketToService(sock);
  if (!reactor.NotifySocketOpened(*sock)) {
    const int code = errno;
    if (m_debugLog)
      m_debugLog->LogRecord(
          wstring_format(
              L"%ls: Incoming TCP connection socket %d (%08X): NetManager failed post-open setup: error %d (%ls)",
              RName(), sock->GetSystemHandle(), sock->Tag(), code, os::SystemErrCodeTextW(code).c_str()),
          0);
    sock->Close();
    return false;
  }
  if (model.secure) return StartSecure(sock);
  std::weak_ptr<TcpListenSock> weakListen = weak_from_this();
  std::weak_ptr<TcpSock> weakSock = sock;
  sock->CallUser([weakListen, weakSock] {
    auto listen = weakListen.lock();
    auto conn = weakSock.lock();
    if (!conn) return;
    // Without the listening socket nobody can name a receiver, so the connection is closed rather
    // than left open and unowned.
    if (!listen) {
      conn->Close();
      return;
    }
    if (listen->Announce(conn))
      listen->Log(2, L"%ls: Incoming TCP connection socket %d (%08X) added OK", listen->RName(),
                  conn->GetSystemHandle(), conn->Tag());
  });
  return true;
}

std::shared_ptr<TcpSock> TcpListenSock::MakeAccepted(INetManagerImpl& reactor, int fd, const TcpSockInfo& model) {
  if (model.secure) return std::make_shared<TcpSecureSock>(reactor, fd, model);
  return std::make_shared<TcpSock>(reactor, fd, model);
}

bool TcpListenSock::StartSecure(const std::shared_ptr<TcpSock>& sock) {
  // The cast holds because AcceptOne comes here only when model.secure is set, and MakeAccepted
  // then built a TcpSecureSock.
  auto* secure = static_cast<TcpSecureSock*>(sock.get());
  if (!secure->OnAcceptEvent()) return false;  // closed by the socket itself
  std::weak_ptr<TcpListenSock> weakListen = weak_from_this();
  std::weak_ptr<TcpSock> weakSock = sock;
  // The completion must be in place before the handshake can finish, since OnHandshakeComplete
  // closes a server socket that has none. AcceptOne holds the new socket's lock until this method
  // has returned.
  secure->SetAcceptCompletion([weakListen, weakSock]() -> bool {
    auto listen = weakListen.lock();
    if (!listen) return false;
    auto conn = weakSock.lock();
    if (!conn) return false;
    return listen->Announce(conn);
  });
  return true;
}

bool TcpListenSock::Announce(const std::shared_ptr<TcpSock>& sock) {
  auto manager = LockListenManager();
  std::shared_ptr<ITcpSockManager> receiver;
  // OnAccept returns a weak pointer. An empty one, an expired one and a missing manager all end
  // the same way: the connection is closed.
  if (manager) receiver = manager->OnAccept(this, sock).lock();
  if (!receiver) {
    sock->Close();
    return false;
  }
  sock->SetSockManager(receiver);
  return true;
}

}  // namespace Network
