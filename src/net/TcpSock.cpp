/*
 * Carries a TCP connection from connect or accept to its close, and leaves hooks that the TLS
 * socket overrides: OnTcpConnectCompleted, PreprocessOutboundData and ProcessInboundData. The
 * reactor enters through HandleSocketEvents, which handles connect, then write, then read.
 * m_canRead and m_canWrite remember readiness between events. Notifications reach the receiver
 * through CallUser, and the receiver is held weakly in m_sockInfo. Many steps can end in Close, so
 * the code checks the descriptor again before it goes on.
 */
#include "net/TcpSock.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "base/hrt.h"
#include "base/syserr.h"

namespace Network {

namespace {

// Works on its own copy of the error, so the close paths can build and pass a silent one in a
// single expression.
ErrInfo SilentStrError(ErrInfo err, const wchar_t* text) {
  err.StrError(text);
  err.Silent();
  return err;
}

}  // namespace

TcpSock::TcpSock(INetManagerImpl& reactor) : BaseSock(reactor, L"TcpSock") {
  Log(2, L"%ls: TCP socket created (%08X) (outgoing)", RName(), Tag());
}

// The kernel has finished the TCP handshake before accept returns a descriptor, so the socket
// starts out Connected and GetHandlerEventMask does not ask for FD_CONNECT.
TcpSock::TcpSock(INetManagerImpl& reactor, int handle, const TcpSockInfo& info)
    : BaseSock(reactor, L"TcpSock"), m_sockInfo(info), m_connectState(Connected) {
  SetSystemHandle(handle);
  Log(2, L"%ls: TCP socket created %d (%08X) (incoming); state = Connected", RName(), handle, Tag());
}

TcpSock::~TcpSock() {
  // When a derived socket is destroyed its own part is already gone here, so this must be the base
  // Close.
  TcpSock::Close();
  Log(2, L"%ls: TCP socket destroyed (%08X)", RName(), Tag());
}

// Without a descriptor the answer is Disconnected, whatever m_connectState still holds.
int TcpSock::GetConnectState() const { return BaseSock::IsHandleValid() ? m_connectState.load() : Disconnected; }

unsigned int TcpSock::GetHandlerEventMask() const {
  const unsigned int mask = FD_READ | FD_WRITE | FD_OOB | FD_CLOSE;
  // FD_CONNECT is wanted only while a connect is pending; afterwards the mask is the plain set.
  return m_connectState.load() == Connecting ? mask | FD_CONNECT : mask;
}

// Starts an outgoing connection without waiting for it. Success means that the connect was started
// and the reactor accepted the socket; the outcome comes later through HandleSocketEvents.
ErrInfo TcpSock::Open(const TcpSockInfo& info) {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"outgoing TCP connection: Open");
  // An open connection is left exactly as it is: parameters, queue and receiver stay.
  if (BaseSock::IsHandleValid()) return err.StrError(L"outgoing TCP connection: can not open socket");
  m_sockInfo = info;
  // Data left from an earlier connection must not go to the new peer.
  DropQueue();
  if (!m_sockInfo.remoteAddr.IsSet())
    return err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"outgoing TCP connection: undefined address");
  const int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fd == -1) {
    m_connectState = Disconnected;
    return err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()),
                        L"outgoing TCP connection: create socket failed (INVALID_SOCKET)");
  }
  SetSystemHandle(fd);
  const std::int64_t now = SteadyNow();
  SetConnectStartTime(now);
  // Start and end are set alike, so the measured connect time is zero until OnTcpConnectCompleted
  // sets the real end.
  SetConnectEndTime(now);
  // Set before the reactor learns of the socket, because GetHandlerEventMask adds FD_CONNECT only
  // in this state.
  m_connectState = Connecting;
  Log(2, L"%ls: TCP socket %d (%08X) : non-blocking connect; state = Connecting", RName(), fd, Tag());
  // Must precede connect, which would otherwise block the caller, with the socket lock held, until
  // the peer answers.
  SetSocketBlockingMode(false);

  if (m_sockInfo.localAddr.IsSet()) {
    const sockaddr_in* local = m_sockInfo.localAddr;
    // With port 0 the kernel picks the port. The option puts that choice off until connect, when
    // the destination is known, so connections to different peers can share a local port.
    // Otherwise bind would reserve one for each socket and could run out of them.
    if (local->sin_port == 0) {
      const int one = 1;
      if (setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one) != 0)
        return FailOpen(err, errno, L"TCP socket: setsockopt IP_BIND_ADDRESS_NO_PORT failed");
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(local), sizeof(sockaddr_in)) != 0) {
      const int code = errno;
      return FailOpen(
          err, code,
          wstring_format(L"%ls: TCP socket %d (%08X) bind() has failed : host = \"%ls\"; Error: %ls", RName(), fd,
                         Tag(), m_sockInfo.localAddr.ToString().c_str(), os::SystemErrCodeTextW(code).c_str()));
    }
    Log(2, L"%ls: TCP socket %d (%08X) has been bound : host = \"%ls\"", RName(), fd, Tag(),
        m_sockInfo.localAddr.ToString().c_str());
  }

  const std::wstring peer = m_sockInfo.remoteAddr.ToString();
  Log(4, L"%ls: TCP socket %d (%08X) : host = \"%ls\" : Invoke CONNECT", RName(), fd, Tag(), peer.c_str());
  const sockaddr_in* remote = m_sockInfo.remoteAddr;
  const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(remote), sizeof(sockaddr_in));
  if (rc == 0) {
    // The state stays Connecting even after an immediate success: the reactor is told, and the
    // owner is not called from inside Open.
    m_reactor.NotifySocketConnected(*this);
    Log(4,
        L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() returned OK; state = Connecting. OnConnect will come "
        L"from NetManager thread later",
        RName(), fd, Tag(), peer.c_str());
  } else if (errno == EINPROGRESS) {
    Log(4,
        L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() not completed; errno = EINPROGRESS; state = "
        L"Connecting",
        RName(), fd, Tag(), peer.c_str());
  } else {
    // Saved before the log and format calls below, which may change errno.
    const int code = errno;
    m_connectState = Disconnected;
    Log(4,
        L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() returned = %d ; errno = %d (%ls); state = "
        L"Disconnected",
        RName(), fd, Tag(), peer.c_str(), rc, code, os::SystemErrCodeTextW(code).c_str());
    return FailOpen(err, code,
                    wstring_format(L"%ls: TCP socket %d (%08X) connect() has failed : host = \"%ls\"; Error: %ls",
                                   RName(), fd, Tag(), peer.c_str(), os::SystemErrCodeTextW(code).c_str()));
  }

  // Follows connect on purpose: on Linux a TCP socket polled before its connect has begun reports
  // a hang-up.
  if (!m_reactor.NotifySocketOpened(*this)) {
    const int code = errno;
    return FailOpen(
        err, code,
        wstring_format(L"%ls: TCP socket %d (%08X) netmanager handling has failed : host = \"%ls\"; Error: %ls",
                       RName(), fd, Tag(), peer.c_str(), os::SystemErrCodeTextW(code).c_str()));
  }
  Log(2, L"%ls: TCP socket %d (%08X) %ls: peer = \"%ls\"", RName(), fd, Tag(),
      IsConnectInProgress() ? L"connection in progress" : L"has been connected", peer.c_str());
  return err;
}

bool TcpSock::HandleSocketEvents(unsigned int events) {
  doLogSocketEvents(L"TCP", events);
  if (events == 0 || !BaseSock::IsHandleValid()) return false;
  if (events & FD_CLOSE) {
    Log(2, L"%ls: TCP socket %d (%08X): event = CLOSE", RName(), GetSystemHandle(), Tag());
    LockGuard lock(m_sockMutex, L"OnClose");
    // What arrived before the close is delivered first; reading usually meets the shutdown itself.
    m_canRead = true;
    OnReadEvent();
    // The read has usually met the shutdown and closed the socket already; going on would report
    // the close a second time.
    if (!BaseSock::IsHandleValid()) return false;
    return OnCloseEvent();
  }
  LockGuard lock(m_sockMutex, L"OnConnect");
  // Asked again under the lock, since another thread may have closed the socket after the check
  // above.
  if (!BaseSock::IsHandleValid()) return false;
  bool result = false;
  if (events & FD_CONNECT) {
    // Handled before the write flag, which needs Connected: with FD_CONNECT | FD_WRITE in one
    // event the socket becomes writable at once.
    m_connectState = Connected;
    result = OnConnectEvent();
    if (!BaseSock::IsHandleValid()) return false;
  }
  if (IsConnectInProgress()) result = true;
  if ((events & FD_WRITE) && m_connectState.load() == Connected) {
    m_canWrite = true;
    Log(4, L"%ls: TCP socket %d (%08X): event = WRITE", RName(), GetSystemHandle(), Tag());
  }
  // Comes before the write step, so that data the TLS socket encrypts here goes out in the same
  // pass. An error is logged, and the event is still processed.
  if (ErrInfo pre = PreprocessOutboundData(); !pre.IsOk()) {
    Log(0, L"%ls: TCP socket %d (%08X): event = READ; error of preprocessing application data [%ls]", RName(),
        GetSystemHandle(), Tag(), pre.GetErrorTextShort().c_str());
    pre.Silent();
  }
  // The remembered flag decides, not this event's bits: a READ event also sends queued data if the
  // socket was writable before.
  if (m_canWrite) result = OnWriteEvent();
  if (!BaseSock::IsHandleValid()) return false;
  if (events & FD_READ) {
    m_canRead = true;
    Log(4, L"%ls: TCP socket %d (%08X): event = READ", RName(), GetSystemHandle(), Tag());
  }
  if (m_canRead) result = OnReadEvent();
  return result;
}

// An error from the hook closes the socket. The TLS version may have closed it already, so Close
// can run twice here.
bool TcpSock::OnConnectEvent() {
  Log(4, L"%ls: TCP socket %d (%08X): CONNECT event; state = Connected", RName(), GetSystemHandle(), Tag());
  ErrInfo err = OnTcpConnectCompleted();
  if (err.IsOk()) return true;
  Log(0, L"%ls: TCP socket %d (%08X): Error %ls", RName(), GetSystemHandle(), Tag(), err.GetErrorTextShort().c_str());
  Close();
  return false;
}

ErrInfo TcpSock::OnTcpConnectCompleted() {
  ErrInfo err = ERR_INFO();
  SetConnectEndTime(SteadyNow());
  CallManager([this](ITcpSockManager& manager) { manager.OnConnect(this); });
  return err;
}

void TcpSock::SetSockManager(std::weak_ptr<ITcpSockManager> manager) {
  LockGuard lock(m_sockMutex, L"SetSockManager");
  // TcpListenSock::Announce gives an accepted connection its receiver here. Calls queued earlier
  // still find it, as CallManager looks again when the receiver it captured is empty.
  m_sockInfo.sockManager = std::move(manager);
}

void TcpSock::CallManager(std::function<void(ITcpSockManager&)> call) {
  // The receiver as it stands now (the socket may close itself before the call comes); one that
  // an accepted connection has not got yet is looked up when the call comes, after the
  // announcement that gives it.
  CallUser([this, manager = m_sockInfo.sockManager, call = std::move(call)] {
    std::shared_ptr<ITcpSockManager> receiver = manager.lock();
    if (!receiver) {
      // The lock covers the lookup only and is released before the receiver is called.
      LockGuard lock(m_sockMutex);
      receiver = LockManager();
    }
    if (receiver) call(*receiver);
    else
      Log(4, L"%ls: TCP socket %d (%08X): SockManager is not initialized; no call", RName(), GetSystemHandle(), Tag());
  });
}

void TcpSock::DeliverData(std::shared_ptr<Packet> packet, bool measure) {
  // The closure owns the packet, so the data stays valid until the receiver has returned.
  CallManager([this, packet = std::move(packet), measure](ITcpSockManager& manager) {
    Log(4, L"%ls: TCP socket %d (%08X): callback OnDataReceived()", RName(), GetSystemHandle(), Tag());
    const std::uint64_t start = measure ? m_reactor.StatClock() : 0;
    manager.OnDataReceived(this, packet);
    m_reactor.NotifyStatisticsSince(INetManagerImpl::TcpRecvCallback, start);
  });
}

// Reads until the kernel has no more, the peer has shut down or an error closes the socket. The
// result is that of the last packet processed, and false when nothing was read.
bool TcpSock::OnReadEvent() {
  if (!m_canRead) return true;
  const std::uint64_t start = m_reactor.StatClock();
  bool result = false;
  for (;;) {
    // Fetched anew in each round, because processing the previous packet may have closed the
    // socket.
    const int fd = GetSystemHandle();
    if (fd == -1) break;  // closed meanwhile
    std::shared_ptr<Packet> packet = m_recvPool->Take(m_sockInfo.recvPacketSize);
    const ssize_t n = ::recv(fd, packet->GetDataPtr(), packet->GetBufSize(), 0);
    if (n < 0) {
      const int code = errno;
      // A signal interrupted the call before any data came; the read is simply repeated.
      if (code == EINTR) continue;
      if (code == EAGAIN || code == EWOULDBLOCK) {
        m_canRead = false;
        Log(4, L"%ls: TCP socket %d (%08X): receive nothing; errno == EWOULDBLOCK", RName(), fd, Tag());
        break;
      }
      Log(0, L"%ls: TCP socket %d (%08X): receive error : errno == %d (%ls)", RName(), fd, Tag(), code,
          os::SystemErrCodeTextW(code).c_str());
      Log(4, L"%ls: TCP socket %d (%08X): read error; errno == %d", RName(), fd, Tag(), code);
      // The receiver is told first: Close resets sockManager, and implOnClose would then find
      // nobody.
      OnClose(SilentStrError(ERR_INFO(), L"TCP socket disconnected; read error detected"));
      Close();
      break;
    }
    Log(4, L"%ls: TCP socket %d (%08X): receive %d bytes", RName(), fd, Tag(), static_cast<int>(n));
    // A stream socket returns 0 when the peer has finished sending, and this counts as the end of
    // the whole connection.
    if (n == 0) {
      OnClose(SilentStrError(ERR_INFO(), L"TCP socket disconnected; read shutdown detected"));
      Close();
      break;
    }
    // Computed before the packet is moved away. With a 4096-byte buffer, 1000 bytes end the loop,
    // while a full 4096 may leave more behind and lead to another recv.
    const bool drained = static_cast<std::size_t>(n) < packet->GetBufSize();
    packet->SetFilledSize(static_cast<std::size_t>(n));
    ErrInfo delivered = ProcessInboundData(std::move(packet));
    result = delivered.IsOk();
    delivered.Silent();
    m_reactor.NotifyStatCounter(INetManagerImpl::TcpRecvBytes, static_cast<std::uint64_t>(n));
    // A short read took all the kernel held: asking again would only meet EAGAIN. Data that
    // comes later wakes the reactor again.
    if (drained) {
      m_canRead = false;
      break;
    }
  }
  m_reactor.NotifyStatisticsSince(INetManagerImpl::TcpRecv, start);
  return BaseSock::IsHandleValid() ? result : false;
}

// The receiver is the one the socket has when the call comes: an accepted connection's data may
// be read before the announcement that gives it its receiver has run.
ErrInfo TcpSock::ProcessInboundData(std::shared_ptr<Packet> packet) {
  ErrInfo err = ERR_INFO();
  if (m_reactor.IsAsyncPostProcessing()) {
    // The job holds a weak reference, so a packet waiting to be processed does not keep its socket
    // alive.
    m_reactor.NotifyPacketReceived(std::make_shared<CallbackJob>(weak_from_this(), std::move(packet)));
  } else {
    DeliverData(std::move(packet), true);
  }
  return err;
}

void TcpSock::CallbackJob::Run() {
  auto sock = m_sock.lock();
  if (!sock) return;
  // The job runs later, so the socket may have been closed since; the packet is then dropped. sock
  // is declared before the lock, so the lock is released before what may be the last reference.
  LockGuard lock(*sock);
  if (sock->IsHandleValid()) sock->DeliverData(m_packet, false);
}

bool TcpSock::OnCloseEvent() {
  OnClose(SilentStrError(ERR_INFO(), L"TCP socket disconnected"));
  Close();
  return false;
}

void TcpSock::implOnError(const ErrInfo& err) {
  // Sampled before the receiver is notified, since the notification may change the state.
  const bool connecting = m_connectState.load() == Connecting;
  if (auto manager = LockManager()) CallUser([this, manager, err] { manager->OnError(this, err); });
  // A failed connect leaves nothing to serve: without this the hang-up that follows it would
  // be taken for a completed connect.
  if (connecting && BaseSock::IsHandleValid()) Close();
}

void TcpSock::implOnClose(const ErrInfo& err) {
  // The call holds its own strong reference, so it does not depend on sockManager, which the
  // callers clear through Close right after this.
  if (auto manager = LockManager()) CallUser([this, manager, err] { manager->OnClose(this, err); });
}

// Can be called repeatedly. TcpSecureSock::Close carries out the matching steps itself instead of
// calling this one, so a change to the order or the state cleared here has to be weighed there
// too.
void TcpSock::Close() {
  Log(2, L"%ls: TCP socket %d (%08X): Close() invoked; state = Disconnected", RName(), GetSystemHandle(), Tag());
  LockGuard lock(m_sockMutex, L"CloseTCP");
  DropUserCallsOnOwnerClose();
  m_connectState = Disconnected;
  DropQueue();
  m_sockInfo.sockManager.reset();
  doClose();
}

}  // namespace Network
