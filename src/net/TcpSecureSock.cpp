// The TLS socket's handshake, inbound decryption, close and handshake timeout.
#include "net/TcpSecureSock.h"

#include <openssl/err.h>
#include <openssl/x509_vfy.h>

#include "base/utfconv.h"

namespace Network {

namespace {

// Takes the error by value and returns it, so a caller can build a silent error inside the call
// that reports it.
ErrInfo SilentText(ErrInfo err, const wchar_t* text) {
  err.StrError(text);
  err.Silent();
  return err;
}

// "3 sec", or milliseconds when that is not a whole number of seconds.
std::wstring TimeoutText(unsigned int ms) {
  // 3000 gives "3 sec", 1500 gives "1500 ms".
  return ms % 1000 == 0 ? std::to_wstring(ms / 1000) + L" sec" : std::to_wstring(ms) + L" ms";
}

}  // namespace

TcpSecureSock::TcpSecureSock(INetManagerImpl& reactor) : TcpSock(reactor), m_session(this, reactor, m_debugLog) {
  m_session.InitContext(SSLRoleClient);
  // A client checks whom it talks to before anything is sent.
  m_session.SetVerifyPeer(true, false);
}

TcpSecureSock::TcpSecureSock(INetManagerImpl& reactor, int handle, const TcpSockInfo& info)
    : TcpSock(reactor, handle, info), m_session(this, reactor, m_debugLog) {
  m_session.InitContext(SSLRoleServer);
}

TcpSecureSock::~TcpSecureSock() {
  Log(2, L"%ls: TCP secure socket destroyed (%08X)", RName(), Tag());
  // The base destructor that follows runs TcpSock::Close, not the override in this class, so the
  // session has to be released here.
  m_session.Cleanup();
}

bool TcpSecureSock::IsHandshaking() const {
  const std::int32_t state = m_session.GetSSLState();
  return state == 1 || state == SSLStateHandshaking;
}

int TcpSecureSock::GetConnectState() const {
  const int state = TcpSock::GetConnectState();
  // Only the answer changes. m_connectState is already Connected, which
  // TcpSock::HandleSocketEvents requires before it marks the socket writable, and the handshake's
  // own records must be written.
  return state == Connected && IsHandshaking() ? Connecting : state;
}

bool TcpSecureSock::HandshakeStart(const std::wstring& host) {
  // A session starts from Idle only; in any other state this gives false, which
  // OnTcpConnectCompleted treats as a failed start and answers by closing the socket.
  if (m_session.GetSSLState() != SSLStateIdle) return false;
  m_session.SetPeer(text::UTF16_UTF8(host));
  m_session.SetSSLState(SSLStateHandshaking);
  if (m_session.GetSSLRole() == SSLRoleClient) {
    SSLCertInfo info = m_session.GetCertInfo();
    info.caFile = m_sockInfo.tls.caFile;
    info.caPaths = m_sockInfo.tls.caPaths;
    info.systemTrust = m_sockInfo.tls.systemTrust;
    // Without a configured name the certificate is checked against the peer's address, with the
    // port removed. These settings are stored before CreateSSL builds the session.
    info.expectedHost = m_sockInfo.tls.expectedHost.empty()
                            ? text::UTF16_UTF8(m_sockInfo.remoteAddr.ToStringWithoutPort())
                            : m_sockInfo.tls.expectedHost;
    m_session.SetCertInfo(info);
  }
  ErrInfo created = m_session.CreateSSL();
  if (!created.IsOk()) {
    Log(0, L"%ls: TCP secure socket %d (%08X): OpenSSL session can't be created; Error [%ls]; sstate = Disconnected",
        RName(), GetSystemHandle(), Tag(), created.GetErrorStr().c_str());
    created.Silent();
    Close();
    return false;
  }
  // Armed before the first handshake step, so a peer that falls silent at any point is covered.
  // OnTimerEvent does nothing once the session is established.
  m_reactor.SetTimerEvent(*this, m_sockInfo.tls.handshakeTimeoutMs);
  if (m_session.GetSSLRole() == SSLRoleServer) return true;  // the client speaks first
  // A client's first step produces its opening message. HandshakeInProgress is the usual result
  // and counts as a good start.
  return DoHandshake() != HandshakeFailed;
}

// Replaces the base version, which would report OnConnect at once; here that report waits for
// OnHandshakeComplete. An error returned from here makes OnConnectEvent log it and close.
ErrInfo TcpSecureSock::OnTcpConnectCompleted() {
  ErrInfo err = ERR_INFO();
  SetConnectEndTime(SteadyNow());
  // Descriptor and peer are copied first, because a failed start closes the socket and the message
  // still has to name them.
  const int fd = GetSystemHandle();
  const std::wstring peer = m_sockInfo.remoteAddr.ToString();
  if (HandshakeStart(peer)) return err;
  Close();
  m_session.LogSSLErrors(L"HandshakeStart");
  return err.StrError(
      wstring_format(L"%ls: TCPSecure socket %d (%08X) start SSL/TLS handshaking has failed : host = \"%ls\"", RName(),
                     fd, Tag(), peer.c_str()));
}

bool TcpSecureSock::OnAcceptEvent() { return HandshakeStart(m_sockInfo.remoteAddr.ToString()); }

// Moves the handshake on by as much as the received bytes allow: once at the start for a client,
// then from Decrypt as more bytes arrive. It can close the socket and release the session, so
// callers must fetch m_session.Ssl() again afterwards.
int TcpSecureSock::DoHandshake() {
  SSL* ssl = m_session.Ssl();
  if (!ssl) return HandshakeFailed;
  // Errors left on this thread's queue by another connection would be taken for this one's.
  ERR_clear_error();
  const int rc = m_session.GetSSLRole() == SSLRoleServer ? SSL_accept(ssl) : SSL_connect(ssl);
  // Must follow the handshake call directly and on the same thread, since it also looks at the
  // thread's error queue.
  const int code = SSL_get_error(ssl, rc);
  switch (code) {
    case SSL_ERROR_NONE:
      // The state check keeps the completion to one run: after OnHandshakeComplete has set
      // Established, another call ends here.
      if (!SSL_is_init_finished(ssl) || m_session.GetSSLState() != SSLStateHandshaking) return HandshakeDone;
      // The last handshake records may still sit in the output BIO. Decrypt goes on to SSL_read,
      // and its WANT_READ branch sends them.
      return OnHandshakeComplete() ? HandshakeDone : HandshakeFailed;
    case SSL_ERROR_SYSCALL:
    case SSL_ERROR_ZERO_RETURN:
      if (m_session.GetSSLState() == SSLStateHandshaking) m_session.Error(L"Hanshake failed", -1, true);
      return HandshakeFailed;
    case SSL_ERROR_WANT_READ: {
      bool retry = false;
      // OpenSSL wants the peer's answer, but what it wrote is still in the output BIO. Unless that
      // is sent, both sides wait for each other.
      DrainOutput(retry).Silent();
      return retry ? HandshakeInProgress : HandshakeFailed;
    }
    case SSL_ERROR_SSL:
      if (m_session.GetSSLRole() == SSLRoleClient) {
        // OpenSSL reports a rejected certificate as a general SSL error; the verify result tells
        // it from other protocol errors.
        const long verify = SSL_get_verify_result(ssl);
        if (verify != X509_V_OK) {
          OnVerifyFailure(verify);
          return HandshakeFailed;
        }
      }
      return HandshakeInProgress;
    default:
      // No further progress is ended by the handshake timeout.
      return HandshakeInProgress;
  }
}

void TcpSecureSock::OnVerifyFailure(long result) {
  const std::wstring reason = text::UTF8_UTF16(X509_verify_cert_error_string(result));
  const std::wstring host = text::UTF8_UTF16(m_session.GetCertInfo().expectedHost);
  const std::wstring text = wstring_format(L"Server certificate verification failed: %ls (expected host \"%ls\")",
                                           reason.c_str(), host.c_str());
  {
    // A mutex of its own lets the owner read the reason without the socket lock. It is stored
    // before the error is reported, so it is there when the owner asks, and it outlives Close.
    std::lock_guard lock(m_refusedMutex);
    m_refusedReason = text;
  }
  // Written whatever the logging switch: nothing was sent, and the owner must learn why.
  if (m_debugLog)
    m_debugLog->LogRecord(
        wstring_format(L"%ls: TCP secure socket %d (%08X): %ls; peer = %ls", RName(), GetSystemHandle(), Tag(),
                       text.c_str(), text::UTF8_UTF16(m_session.GetPeer()).c_str()),
        0);
  m_session.Error(text, -1, true);
  Close();
}

std::wstring TcpSecureSock::GetRefusedCertificateReason() const {
  std::lock_guard lock(m_refusedMutex);
  return m_refusedReason;
}

bool TcpSecureSock::OnHandshakeComplete() {
  // Set before anyone is notified: Send and GetConnectState look at this state, so a receiver that
  // sends from its OnConnect is not refused.
  m_session.SetSSLState(SSLStateEstablished);
  m_reactor.NotifyHandshakeCompleted(*this);
  if (m_session.GetSSLRole() == SSLRoleServer) {
    if (!m_acceptCompletion) {
      Log(0,
          L"%ls: Incoming TCP connection socket %d (%08X) - TLS handshake completed but Json manager callback is "
          L"missing",
          RName(), GetSystemHandle(), Tag());
      Close();
      return false;
    }
    // Runs once, outside the socket lock (it takes the listening socket's lock and calls its
    // receiver); data decrypted meanwhile waits behind it for the receiver it names.
    auto completion = std::move(m_acceptCompletion);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    m_acceptCompletion = nullptr;
    CallUser([this, completion = std::move(completion)] {
      // When Announce found no receiver it has closed the connection already. When the listening
      // socket is gone nobody has, so this Close is needed.
      if (!completion()) {
        Close();
        return;
      }
      Log(2, L"%ls: Incoming TCP connection socket %d (%08X) added OK", RName(), GetSystemHandle(), Tag());
    });
    return true;
  }
  CallManager([this](ITcpSockManager& manager) { manager.OnConnect(this); });
  return true;
}

ErrInfo TcpSecureSock::DrainOutput(bool& retry) {
  ErrInfo err = ERR_INFO();
  retry = false;
  BIO* out = m_session.BioOut();
  if (!out) return err;
  char buf[kDrainChunk];
  int n = 0;
  while ((n = BIO_read(out, buf, sizeof buf)) > 0) {
    // The qualified call puts the encrypted bytes on the TCP send queue; the override would take
    // them for user data and encrypt them again. With 20000 bytes pending the pieces are 8192,
    // 8192 and 3616. Reading goes on after a failed send, and the first error is the one returned.
    ErrInfo sent = TcpSock::Send(buf, static_cast<std::size_t>(n));
    if (!sent.IsOk() && err.IsOk()) err = sent;
    sent.Silent();
  }
  retry = BIO_should_retry(out);
  return err;
}

ErrInfo TcpSecureSock::ProcessInboundData(std::shared_ptr<Packet> packet) {
  if (!packet) return ProcessInboundData(nullptr, 0);
  return ProcessInboundData(packet->GetDataPtr(), packet->GetDataSize());
}

ErrInfo TcpSecureSock::ProcessInboundData(char* data, std::size_t length) {
  ErrInfo err = Decrypt(data, length);
  // What was decrypted is delivered even when the call failed: the peer's last data often
  // arrives together with its close notification.
  std::vector<std::shared_ptr<Packet>> ready;
  // Swapped out before delivery, so the list being walked is local and m_decrypted is empty for
  // the next call.
  ready.swap(m_decrypted);
  // The base version delivers plain data; the virtual one would try to decrypt it again.
  for (auto& plain : ready) TcpSock::ProcessInboundData(std::move(plain)).Silent();
  return err;
}

// The outer loop feeds received bytes to OpenSSL, which may take only part of them at a time. The
// inner loop reads plain data until no complete record is left. A packet with two whole records
// yields two entries in m_decrypted, and the third SSL_read reports WANT_READ.
ErrInfo TcpSecureSock::Decrypt(char* data, std::size_t length) {
  ErrInfo err = ERR_INFO();
  if (!data || length == 0) return err.StrError(L"Trying to process empty packet");
  std::shared_ptr<Packet> packet;
  std::size_t offset = 0;
  while (offset < length) {
    BIO* in = m_session.BioIn();
    const int written = in ? BIO_write(in, data + offset, static_cast<int>(length - offset)) : 0;
    if (written < 1) return err.StrError(L"Unrecoverable bio write failure");
    offset += static_cast<std::size_t>(written);
    if (!SSL_is_init_finished(m_session.Ssl())) {
      if (DoHandshake() == HandshakeFailed) return err.StrError(L"SSL/TLS handshake failed");
      // Closed from a completion notification.
      if (!m_session.Ssl()) return err;
      // If this step finished the handshake, control falls through to the read loop: application
      // data may have arrived in the same packet as the last handshake record.
      if (!SSL_is_init_finished(m_session.Ssl())) continue;
    }
    for (;;) {
      SSL* ssl = m_session.Ssl();
      // A packet that SSL_read left unfilled is kept for the next round; one that was filled has
      // been moved away, so a new one is taken.
      if (!packet) packet = AllocateUdpPacket(m_sockInfo.recvPacketSize);
      ERR_clear_error();
      const int n = SSL_read(ssl, packet->GetDataPtr(), static_cast<int>(packet->GetBufSize()));
      if (n > 0) {
        packet->SetFilledSize(static_cast<std::size_t>(n));
        m_decrypted.push_back(std::move(packet));
        continue;
      }
      if (!BaseSock::IsHandleValid() || !m_session.Ssl()) return err;
      const int code = SSL_get_error(ssl, n);
      if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
        bool retry = false;
        // Reading can itself make OpenSSL write, for example the end of the handshake or a key
        // update reply, and that output is sent here.
        if (ErrInfo sent = DrainOutput(retry); !sent.IsOk()) return sent;
        if (!retry) return err;
        break;
      }
      if (code == SSL_ERROR_SYSCALL || code == SSL_ERROR_ZERO_RETURN)
        return err.StrError(L"ProcessReceivedBytes failed with SSL");
      break;
    }
  }
  return err;
}

void TcpSecureSock::Close() {
  Log(2, L"%ls: TCP secure socket %d (%08X): Close() invoked; state = Disconnected", RName(), GetSystemHandle(), Tag());
  LockGuard lock(m_sockMutex, L"CloseTCPSecure");
  DropUserCallsOnOwnerClose();
  // Set before the ring is emptied. PushToRing checks this state under m_ringMutex, so a sender on
  // another thread either has its packets cleared below or is refused.
  m_connectState = Disconnected;
  {
    std::lock_guard<std::mutex> ring(m_ringMutex);
    m_ring.clear();
    m_ringBytes = 0;
  }
  m_sendQueue.Clear();
  m_sockInfo.sockManager.reset();
  m_session.SetSSLState(SSLStateClosing);
  m_session.Cleanup();
  doClose();
}

void TcpSecureSock::OnTimerEvent() {
  LockGuard lock(m_sockMutex, L"HandshakeTimeout");
  // Checked under the lock, since the handshake may have completed or the socket closed while the
  // timer was waiting for it.
  if (!BaseSock::IsHandleValid() || m_session.GetSSLState() == SSLStateEstablished) return;
  Log(2,
      L"%ls: TCP secure socket %d (%08X): Close() invoked after handshake timeout (%ls) has expired; state = "
      L"Disconnected",
      RName(), GetSystemHandle(), Tag(), TimeoutText(m_sockInfo.tls.handshakeTimeoutMs).c_str());
  // A client's owner waits for its connect notification: it learns that none will come. An
  // accepted connection has no owner yet.
  if (m_session.GetSSLRole() == SSLRoleClient && IsHandshaking())
    OnClose(SilentText(ERR_INFO(), L"SSL/TLS handshake timeout"));
  Close();
}

}  // namespace Network
