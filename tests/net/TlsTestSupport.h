// Helpers for the TLS tests: certificates made with the openssl command line (a test CA, the
// server's certificate for 127.0.0.1 and localhost, and bad ones), a plain OpenSSL server
// presenting any of them, and a way to run one test in a process of its own.
#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace test {

struct CertPair {
  std::string cert;
  std::string key;
};

class TlsCerts {
 public:
  // Made once per process in the working folder. With `install` the good pair also becomes the
  // server's "certs/json" files, which the process reads when its first TLS socket is made.
  static TlsCerts& Get(bool install = true) {
    static TlsCerts certs;
    if (install) certs.Install();
    return certs;
  }

  bool ok = false;
  std::string dir;
  std::string caFile;
  CertPair good;          // 127.0.0.1 and localhost, signed by the test CA
  CertPair expired;       // signed by the test CA, no longer valid
  CertPair wrongAddress;  // signed by the test CA for another host
  CertPair untrusted;     // for 127.0.0.1, signed by another CA
  CertPair selfSigned;    // for 127.0.0.1, signed by itself
  CertPair mismatched;    // the good certificate with another key

 private:
  TlsCerts() {
    const std::string work = text::UTF16_UTF8(Environment()->GetWorkingPath());
    dir = work + "/tls-test-certs";
    std::filesystem::create_directories(dir);
    caFile = dir + "/ca.pem";
    good = {dir + "/good.pem", dir + "/good.key"};
    expired = {dir + "/expired.pem", dir + "/expired.key"};
    wrongAddress = {dir + "/wrong.pem", dir + "/wrong.key"};
    untrusted = {dir + "/untrusted.pem", dir + "/untrusted.key"};
    selfSigned = {dir + "/self.pem", dir + "/self.key"};
    mismatched = {good.cert, expired.key};
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    ok = Run("req -x509" + ec + "-keyout " + dir + "/ca.key -out " + caFile + " -days 30 -subj /CN=TestCA") &&
         Run("req -x509" + ec + "-keyout " + dir + "/other-ca.key -out " + dir +
             "/other-ca.pem -days 30 -subj /CN=OtherCA") &&
         Signed(good, "ca", "IP:127.0.0.1,DNS:localhost", "30") &&
         Signed(expired, "ca", "IP:127.0.0.1,DNS:localhost", "-1") &&
         Signed(wrongAddress, "ca", "IP:10.1.2.3,DNS:elsewhere.example", "30") &&
         Signed(untrusted, "other-ca", "IP:127.0.0.1,DNS:localhost", "30") &&
         Run("req -x509" + ec + "-keyout " + selfSigned.key + " -out " + selfSigned.cert +
             " -days 30 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
  }

  void Install() {
    if (!ok || installed) return;
    const std::string work = text::UTF16_UTF8(Environment()->GetWorkingPath());
    std::filesystem::create_directories(work + "/certs/json");
    std::filesystem::copy_file(good.cert, work + "/certs/json/server.pem",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(good.key, work + "/certs/json/server.key",
                               std::filesystem::copy_options::overwrite_existing);
    installed = true;
  }

  bool Signed(const CertPair& pair, const std::string& ca, const std::string& names, const std::string& days) {
    const std::string csr = pair.cert + ".csr", ext = pair.cert + ".ext";
    std::FILE* f = std::fopen(ext.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "subjectAltName=%s\n", names.c_str());
    std::fclose(f);
    return Run("req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + pair.key + " -out " + csr +
               " -subj /CN=server") &&
           Run("x509 -req -in " + csr + " -CA " + dir + "/" + ca + ".pem -CAkey " + dir + "/" + ca +
               ".key -set_serial " + std::to_string(++serial) + " -days " + days + " -extfile " + ext + " -out " +
               pair.cert);
  }

  static bool Run(const std::string& args) {
    return std::system(("openssl " + args + " >/dev/null 2>&1").c_str()) == 0;
  }

  bool installed = false;
  int serial = 1;
};

// A TLS server of plain OpenSSL on 127.0.0.1 presenting the given certificate to one client; a
// completed handshake is handed to `serve`.
class RawTlsServer {
 public:
  // `hold`, when given, runs once the connection is accepted and before the handshake starts: a
  // test holds the server's answer with it.
  RawTlsServer(const CertPair& pair, std::function<void(SSL*)> serve = {}, std::function<void()> hold = {})
      : m_serve(std::move(serve)), m_hold(std::move(hold)) {
    m_ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(m_ctx, pair.cert.c_str());
    SSL_CTX_use_PrivateKey_file(m_ctx, pair.key.c_str(), SSL_FILETYPE_PEM);
    m_thread = std::thread([this] { Serve(); });
  }
  ~RawTlsServer() {
    m_thread.join();
    SSL_CTX_free(m_ctx);
  }
  Network::SockAddr Addr() const { return m_listener.Addr(); }
  // 1 handshake completed, -1 failed, 0 not (yet) tried.
  int HandshakeResult() const { return m_result.load(); }

 private:
  void Serve() {
    const int fd = m_listener.Accept();
    if (fd == -1) return;
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (m_hold) m_hold();
    SSL* ssl = SSL_new(m_ctx);
    SSL_set_fd(ssl, fd);
    const bool ok = SSL_accept(ssl) == 1;
    m_result = ok ? 1 : -1;
    if (ok && m_serve) m_serve(ssl);
    if (ok) SSL_shutdown(ssl);
    SSL_free(ssl);
    ERR_clear_error();
    ::close(fd);
  }

  PosixListener m_listener;
  SSL_CTX* m_ctx = nullptr;
  std::function<void(SSL*)> m_serve;
  std::function<void()> m_hold;
  std::atomic<int> m_result{0};
  std::thread m_thread;
};

// Reads exactly `count` bytes through `ssl` (the socket's own time limits bound each read).
inline std::string SslReadExactly(SSL* ssl, std::size_t count) {
  std::string out;
  char buf[16384];
  while (out.size() < count) {
    const int n = SSL_read(ssl, buf, static_cast<int>(std::min(sizeof buf, count - out.size())));
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace test
