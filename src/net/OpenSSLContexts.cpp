// The process-wide TLS state: OpenSSL's one-time initialisation and the client and server
// contexts every session is made from.
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "net/OpenSSLSession.h"

namespace openssl {

std::wstring GetOpenSSLErrorStr(unsigned long code) {
  char buf[256] = {};
  ERR_error_string_n(code, buf, sizeof buf);
  return text::UTF8_UTF16(buf);
}

}  // namespace openssl

namespace Network {

OpenSSLSessionImpl::CtxPtr OpenSSLSessionImpl::_CTXSSL_Client;
OpenSSLSessionImpl::CtxPtr OpenSSLSessionImpl::_CTXSSL_Server;
bool OpenSSLSessionImpl::OpenSSLInitialized = false;
std::mutex OpenSSLSessionImpl::OpenSSLInitializeMutex;
int OpenSSLSessionImpl::_SSLSockIndex = -1;

namespace {

// The initialisation writes to the log it was given whatever the reactors' logging switches.
void InitLog(const std::shared_ptr<IDebugLog>& log, int level, const std::wstring& text) {
  if (log && log->GetLogLevel() >= level) log->LogRecord(std::wstring_view(text), level);
}

void CtxLog(const std::shared_ptr<IDebugLog>& log, int level, const wchar_t* text) {
  InitLog(log, level, std::wstring(L"OpenSSLSessionImpl::CreateCTX: ") + text);
}

const wchar_t* RoleName(SSLRole role) { return role == SSLRoleServer ? L"server" : L"client"; }

std::string CertPath(const char* name) {
  return fs::JoinPaths(text::UTF16_UTF8(Environment()->GetWorkingPath()), std::string("certs"), std::string("json"),
                       std::string(name));
}

// Trust sets already read, shared by every session that names them. Reading a PEM file costs
// OpenSSL 3 about a millisecond, more than the rest of a handshake.
class TrustStores {
 public:
  ~TrustStores() {
    for (auto& [file, entry] : m_entries) X509_STORE_free(entry.store);
  }
  X509_STORE* Get(const SSLCertInfo& info) {
    const bool set = info.systemTrust || !info.caPaths.empty();
    struct stat st {};
    const bool fileThere = !info.caFile.empty() && ::stat(info.caFile.c_str(), &st) == 0;
    // Alone, the file must be there; in a set it is one source among others.
    if (!fileThere && (!set || (!info.caFile.empty() && errno != ENOENT))) return nullptr;
    std::string key = info.caFile + '\n' + (info.systemTrust ? "system" : "");
    for (const std::string& path : info.caPaths) key += '\n' + path;
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry& entry = m_entries[key];
    // An edited file counts from the next connection on.
    if (!entry.store || entry.there != fileThere || entry.ino != st.st_ino || entry.size != st.st_size ||
        entry.mtime.tv_sec != st.st_mtim.tv_sec || entry.mtime.tv_nsec != st.st_mtim.tv_nsec) {
      X509_STORE* store = X509_STORE_new();
      bool ok = store != nullptr;
      if (ok && info.systemTrust) ok = X509_STORE_set_default_paths(store) == 1;
      // Folders are looked up lazily, certificate by hash: a missing one just holds nothing.
      for (const std::string& path : info.caPaths)
        if (ok) ok = X509_STORE_load_path(store, path.c_str()) == 1;
      if (ok && fileThere) ok = X509_STORE_load_file(store, info.caFile.c_str()) == 1;
      if (!ok) {
        X509_STORE_free(store);
        return nullptr;
      }
      X509_STORE_free(entry.store);
      entry = Entry{store, fileThere, st.st_ino, st.st_size, st.st_mtim};
    }
    X509_STORE_up_ref(entry.store);
    return entry.store;
  }

 private:
  struct Entry {
    X509_STORE* store = nullptr;
    bool there = false;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
  };
  std::mutex m_mutex;
  std::map<std::string, Entry> m_entries;
};

}  // namespace

X509_STORE* OpenSSLSessionImpl::TrustStore(const std::string& caFile) {
  SSLCertInfo info;
  info.caFile = caFile;
  return TrustStore(info);
}

X509_STORE* OpenSSLSessionImpl::TrustStore(const SSLCertInfo& info) {
  static TrustStores stores;
  return stores.Get(info);
}

OpenSSLSessionImpl::SSLGlobalInitializer& OpenSSLSessionImpl::SSLGlobalInitializer::Instance(
    std::shared_ptr<IDebugLog> log) {
  static SSLGlobalInitializer instance(std::move(log));
  return instance;
}

OpenSSLSessionImpl::SSLGlobalInitializer::SSLGlobalInitializer(std::shared_ptr<IDebugLog> log) {
  ErrInfo result = InitializeSSL(log);
  if (result.IsOk()) InitLog(log, 4, L"OpenSSL successfully initialized");
  else InitLog(log, 0, result.GetErrorStr());
  result.Silent();
  // What failed here must not be taken later for the failure of some session on this thread.
  ERR_clear_error();
}

OpenSSLSessionImpl::SSLGlobalInitializer::~SSLGlobalInitializer() {
  std::lock_guard<std::mutex> lock(OpenSSLInitializeMutex);
  _CTXSSL_Client.reset();
  _CTXSSL_Server.reset();
}

bool OpenSSLSessionImpl::HasContext(SSLRole role) {
  std::lock_guard<std::mutex> lock(OpenSSLInitializeMutex);
  return (role == SSLRoleServer ? _CTXSSL_Server : _CTXSSL_Client) != nullptr;
}

ErrInfo OpenSSLSessionImpl::InitializeSSL(std::shared_ptr<IDebugLog> log) {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> lock(OpenSSLInitializeMutex);
  if (OpenSSLInitialized) return err;
  if (OPENSSL_init_ssl(0, nullptr) != 1) return err.StrError(L"Can't initialize OpenSSL");
  InitLog(log, 4, L"OPENSSL_init_ssl completed successfully");
  if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1)
    InitLog(log, 4, L"OpenSSL error strings loaded successfully");
  else InitLog(log, 0, L"OpenSSL error strings loading failed");
  OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
  InitLog(log, 4, L"OpenSSL_add_all_algorithms passed successfully");
  if (RAND_poll() == 1) InitLog(log, 4, L"OpenSSL random pool initialization passed successfully");
  else
    InitLog(log, 0,
            L"OpenSSL random numbers pool initialization failed. The reason is there is not enough enthropy in the "
            L"system.");
  // One index for the life of the process: every TLS object finds its session under it.
  if (_SSLSockIndex == -1)
    _SSLSockIndex = SSL_get_ex_new_index(0, const_cast<char*>("SSL socket"), nullptr, nullptr, nullptr);

  _CTXSSL_Client.reset(CreateCTX(SSLRoleClient, false, log));
  if (!_CTXSSL_Client) return err.StrError(L"Can't create global client SSL context");
  InitLog(log, 4, L"Global client SSL context created successfully");
  _CTXSSL_Server.reset(CreateCTX(SSLRoleServer, false, log));
  if (!_CTXSSL_Server) return err.StrError(L"Can't create global server SSL context");
  InitLog(log, 4, L"Global server SSL context created successfully");
  OpenSSLInitialized = true;
  return err;
}

SSL_CTX* OpenSSLSessionImpl::CreateCTX(SSLRole role, bool cacheSessions, std::shared_ptr<IDebugLog> log) {
  CtxLog(log, 4, L"Starting OpenSSLSessionImpl::CreateCTX");
  CtxPtr ctx(SSL_CTX_new(role == SSLRoleServer ? TLS_server_method() : TLS_client_method()));
  if (!ctx) {
    CtxLog(log, 0, (std::wstring(L"Can't create SSL context for ") + RoleName(role)).c_str());
    return nullptr;
  }
  CtxLog(log, 4, L"SSL_CTX_new passed");
  CtxLog(log, 4, L"SSL_CTX_set_cipher_list loading");
  // The library's default suites at security level 2: no export, low or 3DES suites, no keys
  // or signatures weaker than 112 bits.
  SSL_CTX_set_security_level(ctx.get(), 2);
  if (SSL_CTX_set_cipher_list(ctx.get(), OSSL_default_cipher_list()) == 0) {
    InitLog(log, 0, std::wstring(L"Can't set SSL cipher list for ") + RoleName(role));
    ctx.reset();
    CtxLog(log, 4, L"SSL_CTX_free passed successfully");
    return nullptr;
  }
  CtxLog(log, 4, L"SSL_CTX_set_cipher_list passed successfully");
  const std::string pem = CertPath("server.pem");
  const std::string key = CertPath("server.key");
  CtxLog(log, 4, L"loading certificates");
  ErrInfo loaded = role == SSLRoleServer ? LoadCertificates(ctx.get(), pem, key) : LoadCertificates(ctx.get(), "", "");
  if (!loaded.IsOk()) {
    InitLog(log, 0, loaded.GetErrorStr());
    loaded.Silent();
    return nullptr;
  }
  // A client verifies its server: without a trust file of its own it trusts what the system does.
  if (role == SSLRoleClient && SSL_CTX_set_default_verify_paths(ctx.get()) != 1)
    CtxLog(log, 0, L"the system's trusted certificates could not be found");
  CtxLog(log, 4, L"certificates are loaded successfully");
  if (cacheSessions) {
    SSL_CTX_set_session_cache_mode(ctx.get(), SSL_SESS_CACHE_CLIENT);
    SSL_CTX_sess_set_new_cb(ctx.get(), &SSLNewSessionCallback);
  }
  SSL_CTX_set_options(ctx.get(), SSL_OP_ALL | SSL_OP_NO_SSLv3);
  CtxLog(log, 4, L"certificates are loaded successfully");
  return ctx.release();
}

ErrInfo OpenSSLSessionImpl::LoadCertificates(SSL_CTX* ctx, const std::string& certFile, const std::string& keyFile) {
  ErrInfo err = ERR_INFO();
  if (certFile.empty() || keyFile.empty()) return err;
  // The chain form: a certificate file may carry the intermediates a verifying client needs.
  if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1)
    return err.StrError("SSL_CTX_use_certificate_file failed to load " + certFile);
  static const wchar_t* const kMismatch =
      L"SSL_CTX_check_private_key failed. The public key doesn't match to certificate";
  if (SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
    // OpenSSL 3 compares the key with the certificate already while loading it.
    const unsigned long code = ERR_peek_last_error();
    if (ERR_GET_LIB(code) == ERR_LIB_X509 && ERR_GET_REASON(code) == X509_R_KEY_VALUES_MISMATCH)
      return err.StrError(kMismatch);
    return err.StrError("SSL_CTX_use_PrivateKey_file failed to load " + keyFile);
  }
  if (SSL_CTX_check_private_key(ctx) != 1) return err.StrError(kMismatch);
  return err;
}

}  // namespace Network
