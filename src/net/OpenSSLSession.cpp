/*
 * Runs one TLS session over two memory BIOs: CreateSSL builds the SSL object from the shared
 * context of its role, and the BIOs carry the encrypted bytes in and out. Role, certificate
 * settings and verification flags have to be set before CreateSSL, which applies them to the SSL
 * object. OpenSSL calls back through two static functions that find the session again through
 * ex-data on that object. Cleanup frees the object, after which CreateSSL can build a new one.
 */
#include "net/OpenSSLSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509_vfy.h>

#include "base/utfconv.h"
#include "net/OpenSSLSessionCache.h"
#include "net/TcpSecureSock.h"

namespace Network {

namespace {

ErrInfo SilentText(ErrInfo err, std::wstring text) {
  err.StrError(std::move(text));
  err.Silent();
  return err;
}

bool IsIpAddress(const std::string& host) {
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

}  // namespace

OpenSSLSessionImpl::OpenSSLSessionImpl(TcpSecureSock* owner, INetManagerImpl& reactor, std::shared_ptr<IDebugLog> log)
    : m_owner(owner), m_log(std::move(log)), m_reactor(reactor) {
  m_certInfo.certFile = "certs/json/server.pem";
  m_certInfo.keyFile = "certs/json/server.key";
  // Sampled once, so a later change of the reactor's log switch does not reach this session.
  m_logOn = m_reactor.LogIsOn();
  m_initializer = &SSLGlobalInitializer::Instance(m_log);
}

OpenSSLSessionImpl::~OpenSSLSessionImpl() { Cleanup(); }

void OpenSSLSessionImpl::InitContext(SSLRole role) {
  SetSSLMode(SSLModeDefault);
  SetSSLRole(role);
}

void OpenSSLSessionImpl::Cleanup() {
  SetSSLState(SSLStateIdle);
  if (SSL* ssl = m_ssl.exchange(nullptr)) SSL_free(ssl);  // the buffers go with it
  // The SSL object has owned both BIOs since SSL_set_bio, so they are only forgotten here; a
  // BIO_free would be a second free.
  m_bioIn = nullptr;
  m_bioOut = nullptr;
}

ErrInfo OpenSSLSessionImpl::CreateSSL() {
  ErrInfo err = ERR_INFO();
  SSL_CTX* ctx = nullptr;
  {
    std::lock_guard<std::mutex> lock(OpenSSLInitializeMutex);
    // Any role other than SSLRoleServer, SSLRoleNone included, gets the client context.
    ctx = (m_role == SSLRoleServer ? _CTXSSL_Server : _CTXSSL_Client).get();
  }
  if (!ctx) {
    std::wstring text = wstring_format(
        L"Predefined SSL context is empty for %ls TCP socket. Most likely valid certificates are not installed",
        m_role == SSLRoleServer ? L"server" : L"client");
    Log(0, L"%ls", text.c_str());
    return err.StrError(std::move(text));
  }
  SSL* ssl = SSL_new(ctx);
  if (!ssl) {
    LogSSLErrors(L"CreateSSL");
    return err.StrError(L"Can't create OpenSSL session");
  }
  // Stored this early because SetUpServerCheck reaches the object through Ssl(). When a later step
  // fails, the object stays here until Cleanup or the next CreateSSL frees it.
  if (SSL* old = m_ssl.exchange(ssl)) SSL_free(old);
  m_bioIn = m_bioOut = nullptr;
  if (_SSLSockIndex == -1) {
    std::wstring text = L"Init socket fatal error: failed to get application data index for new SSL socket. Error: " +
                        openssl::GetOpenSSLErrorStr(ERR_get_error());
    Log(0, L"%ls", text.c_str());
    return err.StrError(std::move(text));
  }
  SSL_set_ex_data(ssl, _SSLSockIndex, this);

  int mode = SSL_VERIFY_NONE;
  if (m_verifyPeer) {
    mode = SSL_VERIFY_PEER;
    if (m_role == SSLRoleServer && m_requirePeerCert) mode |= SSL_VERIFY_FAIL_IF_NO_PEER_CERT;
  }
  SSL_set_verify(ssl, mode, &SSLCertVerifyCallback);
  if (m_verifyPeer && m_role == SSLRoleClient && !SetUpServerCheck(err).IsOk()) return err;
  if (m_role == SSLRoleServer) SSL_set_accept_state(ssl);
  else SSL_set_connect_state(ssl);

  BIO* in = BIO_new(BIO_s_mem());
  if (!in) return err.StrError(L"Can't create BioIn buffer");
  BIO* out = BIO_new(BIO_s_mem());
  if (!out) {
    // Until SSL_set_bio hands both BIOs to the SSL object, they must be freed by hand.
    BIO_free(in);
    return err.StrError(L"Can't create BioOut buffer");
  }
  SSL_set_bio(ssl, in, out);
  m_bioIn = in;
  m_bioOut = out;
  SSL_set_ex_data(ssl, 0, this);
  // Partial writes let SSL_write return after some of the data has gone out; the moving buffer
  // mode lets a retry pass the same bytes from another address.
  SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  return err;
}

// The caller tests the returned value but then returns its own `err`, so the failure has to be
// written through the reference.
ErrInfo OpenSSLSessionImpl::SetUpServerCheck(ErrInfo& err) {
  if (!m_certInfo.caFile.empty() || !m_certInfo.caPaths.empty()) {
    X509_STORE* store = TrustStore(m_certInfo);
    if (!store) {
      LogSSLErrors(L"CreateSSL");
      return err.StrError("Can't load trusted certificates from " + m_certInfo.caFile);
    }
    // The set0 call takes over the reference that TrustStore returned, so the store is not freed
    // here.
    SSL_set0_verify_cert_store(Ssl(), store);
  }
  const std::string& host = m_certInfo.expectedHost;
  if (host.empty()) return err;
  const bool set = IsIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(Ssl()), host.c_str()) == 1
                                     : SSL_set1_host(Ssl(), host.c_str()) == 1;
  if (!set) return err.StrError("Can't set the expected server name " + host);
  return err;
}

void OpenSSLSessionImpl::Error(const std::wstring& text, int result, bool close) {
  SetSSLState(SSLStateFailed);
  SSL* ssl = Ssl();
  // SSL_get_error also looks at this thread's error queue, so draining it with LogSSLErrors
  // beforehand can change the code reported.
  const int code = ssl ? SSL_get_error(ssl, result) : SSL_ERROR_SSL;
  std::wstring message =
      wstring_format(L"%ls: SSL Session %d (%08X): OpenSSL error %d [%ls]", m_owner->ReactorName().c_str(),
                     m_owner->GetSystemHandle(), m_owner->Tag(), code, text.c_str());
  Log(0, L"%ls", message.c_str());
  // The full message is moved away here, after it was logged; OnError gets the short text. The
  // owner must still exist when OnClose returns.
  if (close) m_owner->OnClose(SilentText(ERR_INFO(), std::move(message)));
  m_owner->OnError(SilentText(ERR_INFO(), text));
}

void OpenSSLSessionImpl::LogSSLErrors(const std::wstring& prefix) {
  if (!m_logOn) return;
  while (const unsigned long code = ERR_get_error()) {
    char buf[200] = {};
    ERR_error_string_n(code, buf, sizeof buf);
    Log(0, L"%ls: %ls", prefix.c_str(), text::UTF8_UTF16(buf).c_str());
  }
}

int OpenSSLSessionImpl::SSLCertVerifyCallback(int preverifyOk, X509_STORE_CTX* storeCtx) {
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(storeCtx, SSL_get_ex_data_X509_STORE_CTX_idx()));
  if (!ssl || _SSLSockIndex == -1) return preverifyOk;
  auto* session = static_cast<OpenSSLSessionImpl*>(SSL_get_ex_data(ssl, _SSLSockIndex));
  if (!session) return preverifyOk;
  return session->m_verifyPeer ? preverifyOk : 1;
}

int OpenSSLSessionImpl::SSLNewSessionCallback(SSL* ssl, SSL_SESSION* session) {
  auto* self = static_cast<OpenSSLSessionImpl*>(SSL_get_ex_data(ssl, 0));
  // 0: the library keeps its reference, nothing is stored.
  if (!self || !self->m_cache) return 0;
  self->Log(2, L"Caching SSL session for %ls", text::UTF8_UTF16(self->m_peer).c_str());
  self->m_cache->AddSession(self->m_peer, session);
  // Returning 1 tells OpenSSL that the callback kept the session's reference, which now belongs to
  // the cache.
  return 1;
}

}  // namespace Network
