// The sending side of the UDP socket: directly on the caller's thread, or through the ring the
// reactor's thread drains; every result passes the socket's error state.
#include <sys/socket.h>

#include <cerrno>

#include "base/hrt.h"
#include "net/UdpSock.h"

namespace Network {

namespace {

const sockaddr* AsSockaddr(const SockAddr& addr) {
  return reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(addr));
}

bool WouldBlock(int code) { return code == EAGAIN || code == EWOULDBLOCK; }

}  // namespace

ErrInfo& UdpSock::SetSendErrState(ErrInfo& err, const SockAddr& dest) {
  m_sendErrState.SetState(err);
  if (err.IsOk() || err.IsSilent()) return err;
  return err.AddError(wstring_format(L"%ls: UDP socket %d (%08X); self = '%ls', dest = '%ls'", RName(),
                                     GetSystemHandle(), Tag(),
                                     m_info.recvAddr.IsSet() ? m_info.recvAddr.ToString().c_str() : L"empty",
                                     dest.IsSet() ? dest.ToString().c_str() : L"empty"));
}

SockAddr UdpSock::Destination(const SockAddr& dest) {
  if (dest.IsSet()) return dest;
  LockGuard lock(m_sockMutex);
  return m_info.sendAddr;
}

ErrInfo UdpSock::SendSync(const char* data, std::size_t size, const SockAddr& dest) {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"UDP socket: SendDirect");
  if (!BaseSock::IsHandleValid()) return SetSendErrState(err.StrError(L"Invalid socket"), dest);
  if (!dest.IsSet()) return SetSendErrState(err.StrError(L"UDP socket: send address undefined"), dest);
  const std::uint64_t start = hrt::GetClock();
  const std::uint64_t giveUp = start + hrt::GetClockTicksByMillisecs(kSendBlockWaitMs);
  for (;;) {
    if (::sendto(GetSystemHandle(), data, size, 0, AsSockaddr(dest), sizeof(sockaddr_in)) >= 0) {
      m_reactor.NotifyStatCounter(INetManagerImpl::UdpSentSyncBytes, size);
      SetSendErrState(err, dest);
      break;
    }
    const int code = errno;
    if (code == EINTR) continue;
    if (WouldBlock(code)) {
      m_reactor.NotifyStatCounter(INetManagerImpl::UdpSendSyncBlocks, 1);
      if (m_info.waitOnBlock && hrt::GetClock() < giveUp) {
        const std::uint64_t sleepStart = hrt::GetClock();
        SleepMicrosec(10);
        m_reactor.NotifyStatistics(INetManagerImpl::UdpSendSleep, sleepStart, hrt::GetClock());
        continue;
      }
    }
    // Not sent, also when the kernel buffer stayed full: the caller learns it.
    m_reactor.NotifyStatCounter(INetManagerImpl::UdpSendSyncDrops, 1);
    SetSendErrState(err.ApiError(static_cast<unsigned>(code), L"UDP socket: sendto() failed"), dest);
    break;
  }
  m_reactor.NotifyStatistics(INetManagerImpl::UdpSendSync, start, hrt::GetClock());
  return err;
}

ErrInfo UdpSock::SendAsync(SendPacketData& item) {
  ErrInfo err = ERR_INFO();
  if (!BaseSock::IsHandleValid()) return SetSendErrState(err.StrError(L"Invalid socket"), item.dest);
  if (!item.dest.IsSet()) return SetSendErrState(err.StrError(L"UDP socket: send address undefined"), item.dest);
  const std::uint64_t write = m_writePos.load();
  const std::uint64_t next = write + 1 == m_ring.size() ? 0 : write + 1;
  if (next == m_readPos.load()) {
    m_reactor.NotifyStatCounter(INetManagerImpl::UdpSendAsyncDrops, 1);
    return SetSendErrState(err.StrError(L"UDP socket: Send buffer overflow"), item.dest);
  }
  const SockAddr dest = item.dest;
  m_ring[write] = std::move(item);
  m_writePos.store(next);
  m_reactor.NotifyPacketsReadyToSend(*this);
  return SetSendErrState(err, dest);
}

ErrInfo UdpSock::SendItem(SendPacketData item, const SockAddr& dest) {
  item.dest = Destination(dest);
  if (!m_info.syncSend) return SendAsync(item);
  const Packet* packet = item.Get();
  return SendSync(packet ? packet->GetDataPtr() : nullptr, packet ? packet->GetDataSize() : 0, item.dest);
}

ErrInfo UdpSock::Send(const char* data, std::size_t size, const SockAddr& dest) {
  if (m_info.syncSend) return SendSync(data, size, Destination(dest));
  SendPacketData item;
  item.unique = AllocateUdpPacket(size);
  item.unique->Append(data, size);
  return SendItem(std::move(item), dest);
}

ErrInfo UdpSock::Send(std::shared_ptr<Packet> packet, const SockAddr& dest) {
  SendPacketData item;
  item.shared = std::move(packet);
  return SendItem(std::move(item), dest);
}

ErrInfo UdpSock::Send(std::unique_ptr<Packet> packet, const SockAddr& dest) {
  SendPacketData item;
  item.unique = std::move(packet);
  return SendItem(std::move(item), dest);
}

bool UdpSock::OnWriteEvent() {
  bool sent = false;
  while (m_canWrite) {
    if (m_inFlight.Get() == nullptr) {
      const std::uint64_t read = m_readPos.load();
      if (read == m_writePos.load()) return sent;
      m_inFlight = std::move(m_ring[read]);
      m_ring[read].Clear();
      m_readPos.store(read + 1 == m_ring.size() ? 0 : read + 1);
    }
    const Packet* packet = m_inFlight.Get();
    if (packet == nullptr || packet->GetDataSize() == 0 || !m_inFlight.dest.IsSet()) {
      m_inFlight.Clear();
      continue;
    }
    const std::uint64_t start = m_reactor.StatClock();
    const ssize_t n = ::sendto(GetSystemHandle(), packet->GetDataPtr(), packet->GetDataSize(), 0,
                               AsSockaddr(m_inFlight.dest), sizeof(sockaddr_in));
    const int code = errno;
    m_reactor.NotifyStatisticsSince(INetManagerImpl::UdpSendAsync, start);
    if (n >= 0) {
      m_reactor.NotifyStatCounter(INetManagerImpl::UdpSentAsyncBytes, packet->GetDataSize());
      Log(4, L"%ls: UDP socket %d (%08X): send %d bytes", RName(), GetSystemHandle(), Tag(),
          static_cast<int>(packet->GetDataSize()));
      m_inFlight.Clear();
      sent = true;
      continue;
    }
    if (code == EINTR) continue;
    if (WouldBlock(code) && m_info.waitOnBlock) {
      m_canWrite = false;
      m_reactor.NotifySendBlock(*this);
      m_reactor.NotifyStatCounter(INetManagerImpl::UdpSendAsyncBlocks, 1);
      return true;
    }
    if (WouldBlock(code)) m_reactor.NotifyStatCounter(INetManagerImpl::UdpSendAsyncDrops, 1);
    m_inFlight.Clear();
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(code), L"Can't send UDP data");
    OnError(err);
    Close();
    return false;
  }
  return sent;
}

}  // namespace Network
