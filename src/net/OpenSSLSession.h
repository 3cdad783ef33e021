// The TLS engine of one secure TCP socket: OpenSSL working between two memory buffers, one fed
// with the bytes received and one drained into the send queue. The same unit owns the
// process-wide TLS state: the one-time initialisation and the client and server contexts.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"

namespace openssl {

// Frees an OpenSSL object through its free function.
template <auto FreeFn>
struct static_function_deleter {
  template <class T>
  void operator()(T* p) const noexcept {
    if (p) FreeFn(p);
  }
};

// The library's text for one error code.
std::wstring GetOpenSSLErrorStr(unsigned long code);

}  // namespace openssl

namespace Network {

class INetManagerImpl;
class OpenSSLSessionCache;
class TcpSecureSock;

enum SSLRole : std::int32_t { SSLRoleNone = 0, SSLRoleClient = 1, SSLRoleServer = 2 };
enum SSLMode : std::int32_t { SSLModeDefault = 0 };
// 1 is never entered; whoever compares states takes it for handshaking.
enum SSLState : std::int32_t {
  SSLStateIdle = 0,
  SSLStateHandshaking = 2,
  SSLStateEstablished = 3,
  SSLStateFailed = 4,
  SSLStateClosing = 5,
};

// Where a session's certificates come from. The server's own certificate and key are read by
// the process-wide server context; a client takes its trust and the name to check from here.
struct SSLCertInfo {
  std::string caFile;  // client: trusted certificates (PEM); empty: the system's trust store
  std::string caPath;
  std::vector<std::string> caPaths;  // client: hashed folders trusted beside caFile
  bool systemTrust = false;          // client: the system's store joins caFile and caPaths
  std::string certFile;
  std::string keyFile;
  std::string keyPassword;
  std::string expectedHost;  // client: host name or IP address the server's certificate must name
};

class OpenSSLSessionImpl {
 public:
  using CtxPtr = std::unique_ptr<SSL_CTX, openssl::static_function_deleter<&SSL_CTX_free>>;

  // Initialises OpenSSL and makes both contexts once per process, with the log of the first
  // session; frees the contexts at program exit.
  class SSLGlobalInitializer {
   public:
    static SSLGlobalInitializer& Instance(std::shared_ptr<IDebugLog> log);
    ~SSLGlobalInitializer();
    SSLGlobalInitializer(const SSLGlobalInitializer&) = delete;
    SSLGlobalInitializer& operator=(const SSLGlobalInitializer&) = delete;

   private:
    explicit SSLGlobalInitializer(std::shared_ptr<IDebugLog> log);
  };

  OpenSSLSessionImpl(TcpSecureSock* owner, INetManagerImpl& reactor, std::shared_ptr<IDebugLog> log);
  OpenSSLSessionImpl(const OpenSSLSessionImpl&) = delete;
  OpenSSLSessionImpl& operator=(const OpenSSLSessionImpl&) = delete;
  virtual ~OpenSSLSessionImpl();

  // Back to idle: the TLS object and both buffers are freed.
  virtual void Cleanup();
  virtual void SetIgnoreBadCert(bool ignore) { m_ignoreBadCert = ignore; }
  virtual void SetSSLMode(SSLMode mode) { m_mode = mode; }
  virtual void SetSSLRole(SSLRole role) { m_role = role; }
  virtual SSLMode GetSSLMode() const { return m_mode; }
  virtual SSLRole GetSSLRole() const { return m_role; }
  virtual std::int32_t GetSSLState() const { return m_state.load(std::memory_order_acquire); }

  void InitContext(SSLRole role);
  // The TLS object of this session from its role's context, with both buffers attached.
  ErrInfo CreateSSL();
  // A TLS failure: state failed, then the owner's close (when `close`) and error notifications.
  void Error(const std::wstring& text, int result, bool close);
  // OpenSSL's queued errors of this thread, one record each, when logging is on.
  void LogSSLErrors(const std::wstring& prefix);

  void SetCertInfo(const SSLCertInfo& info) { m_certInfo = info; }
  const SSLCertInfo& GetCertInfo() const { return m_certInfo; }
  // Peer verification: the peer's certificate must verify; a server also demands one when
  // `requirePeerCert` is set.
  void SetVerifyPeer(bool verifyPeer, bool requirePeerCert) {
    m_verifyPeer = verifyPeer;
    m_requirePeerCert = requirePeerCert;
  }
  bool IsVerifyPeer() const { return m_verifyPeer; }
  // Not owned; new TLS sessions go there when the context caches them.
  void SetSessionCache(OpenSSLSessionCache* cache) { m_cache = cache; }

  // Driven directly by the socket.
  // Null while idle; read from other threads too.
  SSL* Ssl() const { return m_ssl.load(std::memory_order_acquire); }
  BIO* BioIn() const { return m_bioIn; }
  BIO* BioOut() const { return m_bioOut; }
  void SetSSLState(std::int32_t state) { m_state.store(state, std::memory_order_release); }
  const std::string& GetPeer() const { return m_peer; }
  void SetPeer(std::string peer) { m_peer = std::move(peer); }
  bool IsLogOn() const { return m_logOn; }

  static ErrInfo InitializeSSL(std::shared_ptr<IDebugLog> log);
  // A new context of the role (the caller owns it), or null; the server's certificate and key
  // are read from "certs/json" under the working folder.
  static SSL_CTX* CreateCTX(SSLRole role, bool cacheSessions, std::shared_ptr<IDebugLog> log);
  // Both paths empty: nothing to load.
  static ErrInfo LoadCertificates(SSL_CTX* ctx, const std::string& certFile, const std::string& keyFile);
  static int SSLCertVerifyCallback(int preverifyOk, X509_STORE_CTX* storeCtx);
  static int SSLNewSessionCallback(SSL* ssl, SSL_SESSION* session);

  // The process-wide state, for those who must know whether a role can work.
  static bool HasContext(SSLRole role);
  // The certificates of a trust file as a store with a reference for the caller; null when the
  // file cannot be read.
  static X509_STORE* TrustStore(const std::string& caFile);
  // The store of a client's trust set; null when it cannot be read.
  static X509_STORE* TrustStore(const SSLCertInfo& info);
  static int SockIndex() { return _SSLSockIndex; }

 private:
  // Trust and expected name of a client that verifies its server.
  ErrInfo SetUpServerCheck(ErrInfo& err);

  template <class... Args>
  void Log(int level, const wchar_t* format, Args... args) {
    if (!m_logOn || !m_log || m_log->GetLogLevel() < level) return;
    m_log->LogRecord(wstring_format(format, args...), level);
  }

  static CtxPtr _CTXSSL_Client;
  static CtxPtr _CTXSSL_Server;
  static bool OpenSSLInitialized;
  static std::mutex OpenSSLInitializeMutex;
  static int _SSLSockIndex;

  OpenSSLSessionCache* m_cache = nullptr;
  SSLCertInfo m_certInfo;
  TcpSecureSock* m_owner;
  bool m_verifyPeer = false;
  bool m_requirePeerCert = false;
  std::shared_ptr<IDebugLog> m_log;
  INetManagerImpl& m_reactor;
  bool m_logOn = false;
  std::atomic<SSL*> m_ssl{nullptr};
  BIO* m_bioIn = nullptr;
  BIO* m_bioOut = nullptr;
  std::string m_peer;
  std::atomic<std::int32_t> m_state{SSLStateIdle};
  SSLMode m_mode = SSLModeDefault;
  SSLRole m_role = SSLRoleNone;
  bool m_ignoreBadCert = false;
  SSLGlobalInitializer* m_initializer = nullptr;
};

}  // namespace Network
