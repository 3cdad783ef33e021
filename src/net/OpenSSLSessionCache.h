// TLS sessions kept by peer for resumption: a context that caches client sessions hands each
// new one here through its session's new-session callback.
#pragma once

#include <openssl/ssl.h>

#include <map>
#include <string>

#include "net/OpenSSLSession.h"

namespace Network {

class OpenSSLSessionCache {
 public:
  // Takes a reference on `ctx` for its own life.
  OpenSSLSessionCache(SSLMode mode, SSL_CTX* ctx);
  ~OpenSSLSessionCache();
  OpenSSLSessionCache(const OpenSSLSessionCache&) = delete;
  OpenSSLSessionCache& operator=(const OpenSSLSessionCache&) = delete;

  // Takes over `session`; the one stored under `key` before is freed.
  void AddSession(const std::string& key, SSL_SESSION* session);
  // Still owned by the cache; null when there is none.
  SSL_SESSION* Lookup(const std::string& key) const;
  SSL_CTX* GetSSLContext() const { return m_ctx; }
  SSLMode GetSSLMode() const { return m_mode; }

 private:
  SSLMode m_mode;
  SSL_CTX* m_ctx;
  std::map<std::string, SSL_SESSION*> m_sessions;
};

}  // namespace Network
