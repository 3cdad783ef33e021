// The outbound side of the TCP connection: Send queues from any thread, the reactor's thread
// writes the queue without ever blocking.
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/hrt.h"
#include "net/TcpSock.h"

namespace Network {

// Falls back to the queue, and so to the reactor, when the direct write does not happen. A null
// packet skips the direct write and is queued; OnWriteEvent later passes over it.
ErrInfo TcpSock::SendPacket(std::shared_ptr<Packet> packet) {
  ErrInfo err = ERR_INFO();
  if (!BaseSock::IsHandleValid()) {
    Log(0, L"%ls: TCP socket: %d (%08X) : send failure; socket is not open", RName(), GetSystemHandle(), Tag());
    return err.StrError(L"TCP send failure : Socket is not open").Silent();
  }
  if (m_connectState.load() != Connected) {
    Log(0, L"%ls: TCP socket: %d (%08X) : send failure; socket is not connected yet", RName(), GetSystemHandle(),
        Tag());
    return err.StrError(L"TCP send failure : Socket is not connected yet").Silent();
  }
  // The callback runs only in a WriteNow that returns true, so after false `packet` has not been
  // moved from and is queued whole below.
  if (packet && WriteNow(packet->GetDataPtr(), packet->GetDataSize(), [&](std::size_t written) {
        packet->PopFront(written);
        m_sendQueue.PushBack(std::move(packet));
      }))
    return err;
  m_sendQueue.PushBack(std::move(packet));
  m_reactor.NotifyPacketsReadyToSend(*this);
  return err;
}

ErrInfo TcpSock::Send(std::shared_ptr<Packet> packet) { return SendPacket(std::move(packet)); }

ErrInfo TcpSock::Send(const void* data, std::size_t len) {
  // Written at once, no packet is made; only a rest the kernel did not take is queued.
  const char* bytes = static_cast<const char*>(data);
  // The rest goes straight to the queue, not through SendPacket: WriteNow holds the socket lock
  // during the callback and notifies the reactor itself afterwards.
  if (WriteNow(bytes, len, [&](std::size_t written) {
        SendInPieces(bytes + written, len - written, [this](std::shared_ptr<Packet> p) {
          m_sendQueue.PushBack(std::move(p));
          return ERR_INFO();
        }).Silent();
      }))
    return ERR_INFO();
  // Nothing has been written here. SendPacket tests the state for each piece, so a closed socket
  // fails on the first; a `len` of 0 makes no piece and returns success.
  return SendInPieces(data, len, [this](std::shared_ptr<Packet> p) { return SendPacket(std::move(p)); });
}

bool TcpSock::WriteNow(const char* data, std::size_t len, const std::function<void(std::size_t)>& queueRest) {
  // With try_lock the caller does not wait while another thread holds the socket; its data takes
  // the way through the queue.
  if (len == 0 || m_connectState.load() != Connected || !m_sockMutex.try_lock()) return false;
  bool written = false;
  const int fd = GetSystemHandle();
  // Bytes written past a non-empty queue would overtake packets queued earlier.
  if (fd != -1 && m_canWrite && m_sendQueue.Empty()) {
    const std::uint64_t start = m_reactor.StatClock();
    const ssize_t n = ::send(fd, data, len, MSG_NOSIGNAL | MSG_DONTWAIT);
    m_reactor.NotifyStatisticsSince(INetManagerImpl::TcpSend, start);
    // An error or a full kernel buffer is not reported here: `written` stays false and the caller
    // queues the data. If the kernel takes 6000 of 10000 bytes, queueRest(6000) queues the last
    // 4000.
    if (n > 0) {
      written = true;
      m_reactor.NotifyStatCounter(INetManagerImpl::TcpSendBytes, static_cast<std::uint64_t>(n));
      Log(4, L"%ls: TCP socket %d (%08X): send %d bytes", RName(), fd, Tag(), static_cast<int>(n));
      if (static_cast<std::size_t>(n) < len) {
        queueRest(static_cast<std::size_t>(n));
        m_reactor.NotifyPacketsReadyToSend(*this);
      }
    }
  }
  m_sockMutex.unlock();
  return written;
}

ErrInfo TcpSock::SendInPieces(const void* data, std::size_t len,
                              const std::function<ErrInfo(std::shared_ptr<Packet>)>& sendOne) {
  ErrInfo err = ERR_INFO();
  const char* bytes = static_cast<const char*>(data);
  // At least 1, because a chunk of 0 would never shorten `len`. With a packet size of 1400, 3000
  // bytes go as 1400, 1400 and 200.
  const std::size_t chunk = std::max<std::size_t>(m_sockInfo.sendPacketSize, 1);
  while (len != 0) {
    const std::size_t n = std::min(len, chunk);
    std::shared_ptr<Packet> packet = AllocateUdpPacket(n);
    packet->Append(bytes, n);
    // Stops at the first failure; pieces handed over before it are not taken back.
    if (ErrInfo sent = sendOne(std::move(packet)); !sent.IsOk()) return sent;
    bytes += n;
    len -= n;
  }
  return err;
}

ErrInfo TcpSock::Send(std::shared_ptr<Packet>* packets, std::size_t count) {
  ErrInfo err = ERR_INFO();
  if (!BaseSock::IsHandleValid()) {
    Log(0, L"%ls: TCP socket: %d (%08X) : send failure; socket is not open", RName(), GetSystemHandle(), Tag());
    return err.StrError(L"TCP send failure : Socket is not open").Silent();
  }
  if (GetConnectState() != Connected) {
    Log(0, L"%ls: TCP socket: %d (%08X) : send failure; socket is not connected yet", RName(), GetSystemHandle(),
        Tag());
    return err.StrError(L"TCP send failure : Socket is not connected yet").Silent();
  }
  {
    // One lock over the whole loop keeps the batch contiguous in the queue. The pointers are
    // copied, so the caller's array keeps its references.
    auto queue = m_sendQueue.Lock();
    for (std::size_t i = 0; i < count; ++i) queue->push_back(packets[i]);
  }
  m_reactor.NotifyPacketsReadyToSend(*this);
  return err;
}

std::size_t TcpSock::GetQueueSize() { return m_sendQueue.Size(); }

bool TcpSock::IsReadyToSend() { return !m_sendQueue.Empty(); }

ErrInfo TcpSock::PreprocessOutboundData() { return ERR_INFO(); }

// Runs until the queue is empty or the kernel refuses more. True means that something was written
// or the socket blocked; false that nothing could be done or the connection failed.
bool TcpSock::OnWriteEvent() {
  if (!m_canWrite) return false;
  bool sent = false;
  for (;;) {
    std::shared_ptr<Packet> packet;
    if (!m_sendQueue.TryPopFront(packet)) return sent;
    if (!packet) continue;  // nothing to write; the packets behind it go on
    const std::uint64_t start = m_reactor.StatClock();
    const ssize_t n = ::send(GetSystemHandle(), packet->GetDataPtr(), static_cast<std::uint32_t>(packet->GetDataSize()),
                             MSG_NOSIGNAL);
    // Saved at once, since the statistics call may change errno.
    const int code = errno;
    m_reactor.NotifyStatisticsSince(INetManagerImpl::TcpSend, start);
    if (n < 0) {
      if (code == EAGAIN || code == EWOULDBLOCK || code == EINTR) {
        // Back to the front, so that the stream keeps its byte order. Clearing m_canWrite also
        // turns WriteNow away, which sends new data behind this packet.
        m_sendQueue.Lock()->push_front(std::move(packet));
        m_reactor.NotifySendBlock(*this);
        m_canWrite = false;
        return true;
      }
      ErrInfo err = ERR_INFO();
      err.ApiError(static_cast<unsigned>(code), L"Can't send TCP data").Silent();
      OnError(err);
      Close();
      return false;
    }
    // If 3000 of 5000 bytes were taken, the last 2000 return to the front and the next turn tries
    // them.
    if (static_cast<std::size_t>(n) < packet->GetDataSize()) {
      packet->PopFront(static_cast<std::size_t>(n));
      m_sendQueue.Lock()->push_front(std::move(packet));
    }
    m_reactor.NotifyStatCounter(INetManagerImpl::TcpSendBytes, static_cast<std::uint64_t>(n));
    Log(4, L"%ls: TCP socket %d (%08X): send %d bytes", RName(), GetSystemHandle(), Tag(), static_cast<int>(n));
    sent = true;
  }
}

}  // namespace Network
