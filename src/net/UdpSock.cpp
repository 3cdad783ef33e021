/*
 * Opens a UDP socket, optionally bound or joined to a multicast group, and turns the reactor's
 * events into receiver calls. Open stores the parameters that the other methods consult, so it has
 * to come first. HandleSocketEvents serves the send queue before it reads; a received datagram
 * then reaches DeliverDatagram either directly or through a CallbackJob. The socket lock guards
 * the descriptor and the parameters, and the receiver is held weakly, so each use has to lock it
 * and cope with its absence.
 */
#include "net/UdpSock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "base/hrt.h"
#include "base/syserr.h"
#include "net/INetManager.h"

namespace Network {

std::shared_ptr<IUdpSock> CreateUdpSock(INetManager& reactor) { return reactor.CreateUdpSock(); }

UdpSock::UdpSock(INetManagerImpl& reactor) : BaseSock(reactor, L"UdpSock"), m_ring(1) {
  Log(0, L"%ls: UDP socket created (%08X)", RName(), Tag());
}

UdpSock::~UdpSock() {
  UdpSock::Close();
  Log(0, L"%ls: UDP socket destroyed (%08X)", RName(), Tag());
}

// With syncSend no write events are requested, in step with IsReadyToSend, which then reports
// nothing to send.
unsigned int UdpSock::GetHandlerEventMask() const { return m_info.syncSend ? FD_READ : FD_READ | FD_WRITE; }

bool UdpSock::IsReadyToSend() {
  if (m_info.syncSend) return false;
  // Equal positions mean an empty ring, but a datagram may still be held in m_inFlight and count
  // as pending.
  return m_readPos.load() != m_writePos.load() || m_inFlight.Get() != nullptr;
}

ErrInfo UdpSock::Open(const UdpSockInfo& info) {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"Open");
  // An open socket is left exactly as it is: parameters, queue and receiver stay.
  if (BaseSock::IsHandleValid()) return err.StrError(L"UDP socket: socket already opened");
  m_info = info;
  m_inFlight.Clear();
  m_ring.clear();
  // One slot more than the queue size, because equal positions mean empty and a full ring must
  // differ from that: a size of 4 gives 5 slots for 4 datagrams.
  m_ring.resize(m_info.syncSend ? 1 : static_cast<std::size_t>(m_info.asyncQueueSize) + 1);
  m_readPos.store(0);
  m_writePos.store(0);

  const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd == -1) return err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"UDP socket: create failed");
  SetSystemHandle(fd);
  const int one = 1;
  if (m_info.broadcast && setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0)
    return FailOpen(err, errno, L"UDP socket: setsockopt SO_BROADCAST failed");
  if (m_info.multicast && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
    return FailOpen(err, errno, L"UDP socket: setsockopt SO_MULTICAST failed");

  in_addr iface{};
  // Without a configured interface address, multicast uses the loopback interface. The same value
  // serves the unbound sending case and the group membership below.
  iface.s_addr = m_info.multicastIfAddr.IsSet() ? m_info.multicastIfAddr.GetIPasBin() : htonl(INADDR_LOOPBACK);
  if (!m_info.recvAddr.IsSet()) {
    if (m_info.multicast && setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface) != 0)
      return FailOpen(err, errno, L"UDP socket: setsockopt SO_MULTICAST failed");
    Log(0, L"%ls: UDP socket %d (%08X) has been opened (unbound)", RName(), fd, Tag());
  } else {
    const sockaddr_in* recvAddr = m_info.recvAddr;
    const std::wstring self = m_info.recvAddr.ToString();
    // Port 0 leaves the choice of a port to the kernel; this option keeps bind() from reserving
    // one already.
    if (recvAddr->sin_port == 0 && setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one) != 0) {
      // Saved before the formatting below, whose calls may change errno.
      const int code = errno;
      return FailOpen(err, code,
                      wstring_format(L"%ls: UDP socket %d (%08X) setsockopt(IP_BIND_ADDRESS_NO_PORT) has failed "
                                     L"(addr=\"%ls\"); Error: %ls",
                                     RName(), fd, Tag(), self.c_str(), os::SystemErrCodeTextW(code).c_str()));
    }
    sockaddr_in bindAddr = *recvAddr;
    // For multicast, recvAddr names the group: the bind takes only its port, on any local address,
    // and the group itself is joined below.
    if (m_info.multicast) bindAddr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&bindAddr), sizeof bindAddr) != 0) {
      const int code = errno;
      return FailOpen(err, code,
                      wstring_format(L"%ls: UDP socket %d (%08X) bind() has failed to \"%ls\"; Error: %ls", RName(), fd,
                                     Tag(), self.c_str(), os::SystemErrCodeTextW(code).c_str()));
    }
    if (m_info.multicast) {
      ip_mreq membership{};
      membership.imr_multiaddr.s_addr = m_info.recvAddr.GetIPasBin();
      membership.imr_interface = iface;
      if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
        return FailOpen(err, errno, L"UDP socket: setsockopt SO_MULTICAST failed");
    }
    Log(0, L"%ls: UDP socket %d (%08X) has been opened and bound to \"%ls\"", RName(), fd, Tag(), self.c_str());
  }
  // Comes last, so that the reactor learns of the socket only when its options, binding and
  // membership are in place.
  if (!m_reactor.NotifySocketOpened(*this)) return FailOpen(err, errno, L"UDP socket: post-open in netmanager failed");
  return err;
}

bool UdpSock::HandleSocketEvents(unsigned int flags) {
  doLogSocketEvents(L"UDP", flags);
  if (flags == 0) return false;
  if (flags & FD_CLOSE) {
    Log(0, L"%ls: UDP socket %d (%08X): event = CLOSE", RName(), GetSystemHandle(), Tag());
    // Datagrams that came before the close are delivered first.
    if (flags & FD_READ) OnReadEvent(false);
    ErrInfo closed = ERR_INFO();
    closed.StrError(L"UDP socket closed").Silent();
    // Has to precede Close(), which resets the receiver that implOnClose looks up.
    OnClose(closed);
    Close();
    return true;
  }
  bool result = false;
  if (m_info.syncSend) {
    if (!(flags & FD_READ)) {
      Log(5, L"%ls: UDP socket %d (%08X): event = %08X", RName(), GetSystemHandle(), Tag(), flags);
      return false;
    }
  } else {
    {
      LockGuard lock(m_sockMutex, L"UDP socket: HandleSocketEvents(write)");
      if (!BaseSock::IsHandleValid()) return false;
      if (flags & FD_WRITE) {
        m_canWrite = true;
        Log(4, L"%ls: UDP socket %d (%08X): event = WRITE", RName(), GetSystemHandle(), Tag());
      }
      // Tried on whatever event arrived while the socket is writable, so a mere read event also
      // moves the queue on.
      if (m_canWrite) result = OnWriteEvent();
    }
    if (!(flags & FD_READ)) return result;
  }
  return OnReadEvent(result);
}

bool UdpSock::OnReadEvent(bool result) {
  LockGuard lock(m_sockMutex, L"UDP socket: HandleSocketEvents(read)");
  if (!BaseSock::IsHandleValid()) return false;
  // Without a full receive address nothing is delivered, yet the datagrams are still read off so
  // that they do not fill the kernel's buffer.
  if (!m_info.recvAddr.IsAddressAndPortSet()) {
    DiscardDatagrams();
    return result;
  }
  unsigned count = 0;
  int code = 0;
  for (;;) {
    const int fd = GetSystemHandle();
    if (fd == -1) break;  // closed meanwhile
    std::unique_ptr<Packet> packet = AllocateUdpPacket(m_info.recvPacketSize);
    SockAddr from;
    socklen_t fromLen = sizeof(sockaddr_in);
    const std::uint64_t start = m_reactor.StatClock();
    const ssize_t n = ::recvfrom(fd, packet->GetDataPtr(), packet->GetBufSize(), 0,
                                 reinterpret_cast<sockaddr*>(static_cast<sockaddr_in*>(from)), &fromLen);
    code = errno;
    m_reactor.NotifyStatisticsSince(INetManagerImpl::UdpRecv, start);
    if (n < 0) break;
    m_reactor.NotifyStatCounter(INetManagerImpl::UdpRecvBytes, static_cast<std::uint64_t>(n));
    Log(5, L"%ls: UDP socket %d (%08X): event = READ; incoming datagram %d bytes from %ls", RName(), fd, Tag(),
        static_cast<int>(n), from.ToString().c_str());
    packet->SetFilledSize(static_cast<std::size_t>(n));
    ++count;
    auto receiver = m_info.receiver.lock();
    // An empty datagram, or one without a living receiver, is dropped but still counts as read. It
    // must not end the loop, as others may wait behind it.
    if (n == 0 || !receiver) continue;
    if (m_reactor.IsAsyncPostProcessing()) {
      m_reactor.NotifyPacketReceived(
          std::make_shared<CallbackJob>(m_info.receiver, weak_from_this(), std::move(packet), from));
    } else {
      DeliverDatagram(std::move(receiver), std::move(packet), from, true);
    }
  }
  // EAGAIN is the normal end of the loop: the kernel has no more datagrams. Other codes are
  // reported unless the socket was closed meanwhile.
  if (code != 0 && code != EAGAIN && code != EWOULDBLOCK && BaseSock::IsHandleValid()) {
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(code), L"UDP socket: recv failed");
    OnError(err);
  }
  // One datagram read is enough for true; otherwise the outcome of the write step passes through.
  return count != 0 ? true : result;
}

void UdpSock::DiscardDatagrams() {
  char scratch[2048];
  // Zero is an empty datagram, so only a negative result ends the loop. A datagram longer than the
  // buffer is cut by the kernel, which does no harm as the bytes are unused.
  while (::recv(GetSystemHandle(), scratch, sizeof scratch, 0) >= 0) {
  }
}

void UdpSock::DeliverDatagram(std::shared_ptr<IUdpReceiver> receiver, std::unique_ptr<Packet> packet,
                              const SockAddr& from, bool measure) {
  // The call must be copyable; the packet still reaches the receiver as its only owner.
  auto held = std::make_shared<std::unique_ptr<Packet>>(std::move(packet));
  CallUser([this, receiver = std::move(receiver), held, from, measure] {
    const std::uint64_t start = measure ? m_reactor.StatClock() : 0;
    receiver->OnDatagramReceived(this, std::move(*held), from);
    m_reactor.NotifyStatisticsSince(INetManagerImpl::UdpRecvCallback, start);
  });
}

void UdpSock::CallbackJob::Run() {
  // The job holds both ends weakly, so a datagram still waiting when either is gone is dropped.
  // The validity test under the lock does the same for a socket closed meanwhile.
  auto receiver = m_receiver.lock();
  auto sock = m_sock.lock();
  if (!receiver || !sock) return;
  LockGuard lock(*sock);
  if (sock->BaseSock::IsHandleValid()) sock->DeliverDatagram(std::move(receiver), std::move(m_packet), m_from, false);
}

ErrInfo UdpSock::SetSendAddr(const SockAddr& addr) {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"UDP socket: SetSendAddr");
  // An address set before Open would be lost, since Open replaces the whole of m_info.
  if (!BaseSock::IsHandleValid()) return err.StrError(L"UDP socket: Invalid socket");
  m_info.sendAddr = addr;
  return err;
}

void UdpSock::implOnError(const ErrInfo& err) {
  // The call captures a strong reference, so the receiver lives until it has run, even if Close()
  // resets m_info.receiver first.
  if (auto receiver = m_info.receiver.lock()) CallUser([this, receiver, err] { receiver->OnError(this, err); });
}

void UdpSock::implOnClose(const ErrInfo& err) {
  if (auto receiver = m_info.receiver.lock()) CallUser([this, receiver, err] { receiver->OnClose(this, err); });
}

// Detaches the receiver before doClose(), so that later events find none to call. The destructor
// runs this too, so it has to cope with a socket already closed or never opened.
void UdpSock::Close() {
  Log(0, L"%ls: close UDP socket %d (%08X)", RName(), GetSystemHandle(), Tag());
  LockGuard lock(m_sockMutex, L"CloseUDP");
  DropUserCallsOnOwnerClose();
  m_info.receiver.reset();
  doClose();
}

}  // namespace Network
