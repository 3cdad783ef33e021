/*
 * Keeps at most one TLS session per key and owns one reference on each, plus one on the context
 * unless that is null; the destructor drops them.
 */
#include "net/OpenSSLSessionCache.h"

namespace Network {

OpenSSLSessionCache::OpenSSLSessionCache(SSLMode mode, SSL_CTX* ctx) : m_mode(mode), m_ctx(ctx) {
  if (m_ctx) SSL_CTX_up_ref(m_ctx);
}

OpenSSLSessionCache::~OpenSSLSessionCache() {
  for (auto& [key, session] : m_sessions) SSL_SESSION_free(session);
  if (m_ctx) SSL_CTX_free(m_ctx);
}

void OpenSSLSessionCache::AddSession(const std::string& key, SSL_SESSION* session) {
  auto [it, added] = m_sessions.emplace(key, session);
  if (added) return;
  // `emplace` left the old entry untouched, so its reference is dropped before the pointer is
  // replaced.
  SSL_SESSION_free(it->second);
  it->second = session;
}

SSL_SESSION* OpenSSLSessionCache::Lookup(const std::string& key) const {
  auto it = m_sessions.find(key);
  return it == m_sessions.end() ? nullptr : it->second;
}

}  // namespace Network
