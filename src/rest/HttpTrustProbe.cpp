// HttpClient::ProbeServerTrust: one TLS handshake on a socket of its own, verified against the
// shared trust store with the same address check as the client's connections.
#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>

#include "rest/HttpClient.h"
#include "rest/SharedTrustStore.h"

namespace Web {

namespace {

constexpr int kSliceMs = 100;  // a stop is noticed within this

struct Probe {
  int fd = -1;
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
  ~Probe() {
    if (ssl != nullptr) SSL_free(ssl);
    if (ctx != nullptr) SSL_CTX_free(ctx);
    if (fd >= 0) ::close(fd);
  }
};

// One context per trust store, kept while the store is the shared one: building a context costs
// more than the handshake. The caller owns one reference of the result; null when none is made.
SSL_CTX* ContextFor(X509_STORE* store) {
  static std::mutex mutex;
  static SSL_CTX* held = nullptr;  // one reference held here, never freed at exit
  std::lock_guard<std::mutex> lock(mutex);
  if (held == nullptr || SSL_CTX_get_cert_store(held) != store) {
    SSL_CTX* made = SSL_CTX_new(TLS_client_method());
    if (made == nullptr) return nullptr;
    X509_STORE_up_ref(store);
    SSL_CTX_set_cert_store(made, store);  // takes that reference
    SSL_CTX_set_min_proto_version(made, TLS1_2_VERSION);
    SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);  // the result is read after the handshake
    if (held != nullptr) SSL_CTX_free(held);
    held = made;
  }
  SSL_CTX_up_ref(held);
  return held;
}

// Waits for `events` on `fd` in slices until the deadline or a stop; true when they came.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline,
             const pplx::cancellation_token& token) {
  while (!token.is_canceled() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, kSliceMs);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return false;
}

}  // namespace

std::string HttpClient::ProbeServerTrust(const pplx::cancellation_token& token) const {
  std::string host = m_baseUri.host();
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string port = std::to_string(m_baseUri.port() > 0 ? m_baseUri.port() : 443);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) return {};
  Probe probe;
  probe.fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
  const bool started =
      probe.fd >= 0 && (::connect(probe.fd, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS);
  ::freeaddrinfo(found);
  if (!started || !WaitFor(probe.fd, POLLOUT, deadline, token)) return {};
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(probe.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return {};

  X509_STORE* store = SharedTrustStore(m_caFile, m_caFolder);
  if (store == nullptr) return {};  // the library's own loading tells why
  probe.ctx = ContextFor(store);
  X509_STORE_free(store);
  if (probe.ctx == nullptr) return {};
  probe.ssl = SSL_new(probe.ctx);
  if (probe.ssl == nullptr || SSL_set_fd(probe.ssl, probe.fd) != 1) return {};
  X509_VERIFY_PARAM* param = SSL_get0_param(probe.ssl);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
  unsigned char address[16];
  const bool isIp = inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
  if (isIp) {
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  } else {
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    SSL_set_tlsext_host_name(probe.ssl, host.c_str());
  }
  for (;;) {
    const int r = SSL_connect(probe.ssl);
    if (r == 1) break;
    const int why = SSL_get_error(probe.ssl, r);
    const short events = why == SSL_ERROR_WANT_READ ? POLLIN : why == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0 || !WaitFor(probe.fd, events, deadline, token)) {
      ERR_clear_error();
      return {};
    }
  }
  const long verified = SSL_get_verify_result(probe.ssl);
  ERR_clear_error();
  if (verified == X509_V_OK) return {};
  return X509_verify_cert_error_string(verified);
}

}  // namespace Web
