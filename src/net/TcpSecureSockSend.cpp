// The TLS socket's outbound side: user data waits unencrypted in a bounded queue until the
// reactor's thread encrypts it into the TCP send queue.
#include <openssl/err.h>

#include "net/TcpSecureSock.h"

#include "core/WStringFormat.h"

namespace Network {

ErrInfo TcpSecureSock::CheckSendable(ErrInfo& err) {
  if (!BaseSock::IsHandleValid()) {
    Log(0, L"%ls: TCP secure socket: %d (%08X) : send failure; socket is not open", RName(), GetSystemHandle(), Tag());
    return err.StrError(L"TCP send failure : Socket is not open").Silent();
  }
  if (m_connectState.load() != Connected || IsHandshaking()) {
    Log(0, L"%ls: TCP secure socket: %d (%08X) : send failure; socket is not connected yet", RName(), GetSystemHandle(),
        Tag());
    return err.StrError(L"TCP send failure : Socket is not connected or SSL/TLS handshake is not completed yet")
        .Silent();
  }
  return err;
}

bool TcpSecureSock::PushToRing(std::shared_ptr<Packet>* packets, std::size_t count, bool& overLimit) {
  overLimit = false;
  std::lock_guard<std::mutex> lock(m_ringMutex);
  // Close marks the socket disconnected before it empties the queue: nothing may be taken that
  // nobody will ever send.
  if (!BaseSock::IsHandleValid() || m_connectState.load() != Connected) return false;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (packets[i]) bytes += packets[i]->GetDataSize();
  // Only the reactor's thread empties the queue, and a sender may be that thread: it never
  // waits for room, a peer that stops reading costs the link instead.
  if (m_ringBytes + bytes > kQueueLimitBytes) {
    overLimit = true;
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) m_ring.push_back(packets[i]);
  m_ringBytes += bytes;
  return true;
}

ErrInfo TcpSecureSock::Send(std::shared_ptr<Packet> packet) { return Send(&packet, 1); }

ErrInfo TcpSecureSock::Send(std::shared_ptr<Packet>* packets, std::size_t count) {
  ErrInfo err = ERR_INFO();
  if (!CheckSendable(err).IsOk()) return err;
  if (count > kRingSize) return err.StrError(L"TCP send failure : more packets than the send queue holds").Silent();
  bool overLimit = false;
  const bool queued = PushToRing(packets, count, overLimit);
  if (overLimit) {
    err.StrError(wstring_format(L"TCP send failure : send queue over its limit of %zu MiB; connection closed",
                                kQueueLimitBytes >> 20));
    Log(0, L"%ls: TCP secure socket %d (%08X): %ls", RName(), GetSystemHandle(), Tag(), err.GetErrorStr().c_str());
    OnClose(err);
    Close();
    return err.Silent();
  }
  m_reactor.NotifyPacketsReadyToSend(*this);
  // The socket was closed before the packets were queued: they are gone.
  if (!queued) return err.StrError(L"TCP send failure : Socket is not open").Silent();
  return err;
}

ErrInfo TcpSecureSock::Send(const void* data, std::size_t len) {
  ErrInfo err = ERR_INFO();
  if (!m_session.Ssl())
    return err.StrError(L"Secure socket can't send data - SSL/TLS session is not initialized").Silent();
  if (m_session.GetSSLState() != SSLStateEstablished)
    return err.StrError(L"Secure socket can't send data - SSL/TLS handshake is not completed.").Silent();
  return SendInPieces(data, len, [this](std::shared_ptr<Packet> p) { return Send(std::move(p)); });
}

bool TcpSecureSock::IsReadyToProtect() const {
  std::lock_guard<std::mutex> lock(m_ringMutex);
  return !m_ring.empty();
}

bool TcpSecureSock::IsReadyToSend() {
  if (!m_sendQueue.Empty()) return true;
  return m_session.GetSSLState() == SSLStateEstablished && IsReadyToProtect();
}

std::size_t TcpSecureSock::GetQueueSize() {
  const std::size_t queued = m_sendQueue.Size();
  std::lock_guard<std::mutex> lock(m_ringMutex);
  return queued + m_ring.size();
}

ErrInfo TcpSecureSock::PreprocessOutboundData() {
  ErrInfo err = ERR_INFO();
  LockGuard lock(m_sockMutex, L"PreprocessOutboundData");
  // Until the session is established the data waits: nothing may be taken and lost meanwhile.
  if (m_session.GetSSLState() != SSLStateEstablished) return err;
  const auto encrypt = [this](ErrInfo& result) {
    for (;;) {
      std::shared_ptr<Packet> packet;
      {
        std::lock_guard<std::mutex> ring(m_ringMutex);
        if (m_ring.empty()) return;
        packet = std::move(m_ring.front());
        m_ring.pop_front();
        if (packet) m_ringBytes -= packet->GetDataSize();
      }
      if (!packet) continue;
      std::size_t offset = 0;
      while (offset < packet->GetDataSize()) {
        std::size_t accepted = 0;
        if (!DoProtectAndWrite(packet->GetDataPtr() + offset, packet->GetDataSize() - offset, accepted)) {
          result.StrError(L"SSL failed to encrypt and write");
          return;
        }
        if (accepted == 0) {
          result.StrError(L"SSL_write couldn't accept data");
          return;
        }
        offset += accepted;
      }
    }
  };
  encrypt(err);
  // The pass's records leave together: a binary frame's header and payload, queued as two
  // packets, share one TCP segment, so Nagle's algorithm does not hold the payload back until
  // the peer acknowledges the header (its delayed ACK, or its next frame). Records made before
  // a failure are sent too: the peer's decryption needs every one of them in order.
  bool retry = false;
  ErrInfo sent = DrainOutput(retry);
  if (err.IsOk() && !sent.IsOk()) err.StrError(L"SSL failed to encrypt and write");
  sent.Silent();
  return err;
}

bool TcpSecureSock::DoProtectAndWrite(char* data, std::size_t length, std::size_t& accepted) {
  accepted = 0;
  SSL* ssl = m_session.Ssl();
  if (!ssl) return false;
  if (!SSL_is_init_finished(ssl)) {
    if (DoHandshake() == HandshakeFailed) return false;
    ssl = m_session.Ssl();
    if (!ssl || !SSL_is_init_finished(ssl)) return ssl != nullptr;
  }
  ERR_clear_error();
  const int n = SSL_write(ssl, data, static_cast<int>(length));
  const int code = SSL_get_error(ssl, n);
  if (code == SSL_ERROR_SYSCALL || code == SSL_ERROR_ZERO_RETURN) return false;
  // Full chunks leave at once, so a long queue is not held twice over; the rest goes with the
  // pass's last records.
  if (BIO* out = m_session.BioOut(); out && BIO_ctrl_pending(out) >= kDrainChunk) {
    bool retry = false;
    if (ErrInfo sent = DrainOutput(retry); !sent.IsOk()) {
      sent.Silent();
      return false;
    }
    if (!retry) return false;
  }
  accepted = n > 0 ? static_cast<std::size_t>(n) : 0;
  return true;
}

}  // namespace Network
