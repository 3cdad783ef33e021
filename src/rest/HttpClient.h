// One client of the HTTP library for one base URL: a 5000 ms time-out, certificate validation, no
// redirect followed and,
// for "https", the TLS set-up (system CAs, the folder "./", the CA file, both relative ones under
// the console's working folder; TLS 1.2 at least; the server's certificate must name the URL's
// address in its subjectAltName). Shared-owned, made only through Create. No private key is
// loaded, so no pass phrase is ever asked for.
#pragma once

#include <cpprest/http_client.h>
#include <pplx/pplxtasks.h>

#include <atomic>
#include <boost/asio/ssl/context.hpp>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/SimpleTimer.h"
#include "net/TlsTrustPaths.h"

namespace Web {

// The largest answer body that requests read from now on: 256 MiB until set.
inline constexpr std::uint64_t kDefaultMaxAnswerBytes = std::uint64_t(256) << 20;
void SetMaxAnswerBytes(std::uint64_t bytes);
std::uint64_t GetMaxAnswerBytes();

// An answer whose body is (or says it is) larger than the limit; the exchange was ended.
class AnswerTooLarge : public std::runtime_error {
 public:
  explicit AnswerTooLarge(std::uint64_t limit);
  std::uint64_t Limit() const { return m_limit; }
  // "256 MiB", "1.5 MiB", "700 bytes".
  static std::string LimitText(std::uint64_t bytes);

 private:
  std::uint64_t m_limit;
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
 public:
  using TlsMethod = boost::asio::ssl::context_base::method;

  // The library's URI and client errors (a URL without host, say) leave Create. `timeoutMs` bounds
  // each whole exchange; the console keeps the default.
  static std::shared_ptr<HttpClient> Create(const web::uri& baseUri, bool verify, TlsMethod method,
                                            std::uint32_t timeoutMs = kDefaultTimeoutMs);
  static constexpr std::uint32_t kDefaultTimeoutMs = 5000;

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Builds (again) the library client.
  void Init();

  // The request shapes: the library's task of the answer. Nothing is added to the headers. An
  // error of the TLS set-up (an unreadable CA file) is raised by the call itself.
  pplx::task<web::http::http_response> request(web::http::http_request request, const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const web::json::value& body, const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const std::string& body, const std::string& contentType,
                                               const pplx::cancellation_token& token);

  const web::uri& base_uri() const { return m_baseUri; }
  std::uint32_t TimeoutMs() const { return m_timeoutMs; }
  TlsMethod GetTlsMethod() const { return m_tlsMethod; }
  // The CA file and the hashed folder as this client looks for them.
  const std::string& CaFile() const { return m_caFile; }
  const std::string& CaFolder() const { return m_caFolder; }
  // Why the last refused server certificate was refused (the TLS library's text), then empty.
  std::string TakeVerifyFailure();
  // A handshake of its own, on the shared trust and without the HTTP library (whose every new
  // connection reads the system's whole trust bundle): why the server's certificate is still
  // refused, or empty when it verifies now or the handshake could not tell.
  std::string ProbeServerTrust(const pplx::cancellation_token& token) const;

 private:
  HttpClient(const web::uri& baseUri, bool verify, TlsMethod method, std::uint32_t timeoutMs);
  void ConfigureTls(boost::asio::ssl::context& context) const;
  static web::http::http_request MakeRequest(const std::string& method, const std::string& path);

  struct VerifyNote {
    std::mutex mutex;
    std::string text;
  };

  web::uri m_baseUri;
  std::uint32_t m_timeoutMs;
  TlsMethod m_tlsMethod;
  std::string m_caFile;
  std::string m_caFolder;
  bool m_verify;
  // Shared with the TLS contexts of the library's connections, which may outlive this client.
  std::shared_ptr<VerifyNote> m_verifyNote = std::make_shared<VerifyNote>();
  std::unique_ptr<web::http::client::http_client> m_client;
  web::http::client::http_client_config m_config;
};

// Bounds one whole exchange, answer and body, by a time-out: the library restarts its own timer
// at every read (a server that trickles its answer would hold a request for ever) and may send a
// request again on a fresh connection after the first one failed. Send with Token(), wait for the
// answer and the body with Await, and keep this object until the body has been read.
// An exchange whose `outer` is cancelled (the work stops: logout, a reconnection, the end) is
// abandoned, not cancelled through the library: its cancellation closes the socket from the
// cancelling thread while the library's own thread may be inside a TLS handshake or read on it,
// and a stop comes at any moment. The abandoned exchange ends in the background, by its answer or
// by the library's own timer; its body is refused at its next write. An exchange out of time is
// still cancelled through the library, so that the library does not send it again.
class RequestDeadline {
 public:
  // A cancelled `outer` ends the wait too (the exchange is abandoned).
  RequestDeadline(const pplx::cancellation_token& outer, std::uint32_t timeoutMs);
  RequestDeadline(const RequestDeadline&) = delete;
  RequestDeadline& operator=(const RequestDeadline&) = delete;
  ~RequestDeadline();

  pplx::cancellation_token Token() const { return m_source.get_token(); }
  bool Expired() const;
  std::uint32_t TimeoutMs() const { return m_timeoutMs; }

  // The task's result; once the time is up, the library's HTTP exception instead, and once `outer`
  // is cancelled, pplx::task_canceled, while the task ends in the background (its outcome
  // observed there).
  template <class T>
  T Await(pplx::task<T> task);
  // The whole body as text, whatever its content type, within the time left. A body announced or
  // found larger than `limit` ends the exchange and raises AnswerTooLarge: what is kept in
  // memory never grows much beyond the limit.
  std::string ReadBody(web::http::http_response& response, std::uint64_t limit = GetMaxAnswerBytes());

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool expired = false;
    bool cancelled = false;
  };

  void Expire();

  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
  pplx::cancellation_token m_outer;
  pplx::cancellation_token_registration m_outerRegistration;
  pplx::cancellation_token_source m_source;
  std::uint32_t m_timeoutMs;
  cmn::SimpleTimerCb m_timer;  // last: gone before what it touches
};

template <class T>
T RequestDeadline::Await(pplx::task<T> task) {
  const std::shared_ptr<Shared> shared = m_shared;
  task.then([shared](pplx::task<T> done) {
    try {
      done.wait();
    } catch (...) {
    }
    { std::lock_guard<std::mutex> lock(shared->mutex); }
    shared->changed.notify_all();
  });
  bool expired = false;
  bool cancelled = false;
  {
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->changed.wait(lock, [&] { return task.is_done() || shared->expired || shared->cancelled; });
    expired = shared->expired;
    cancelled = shared->cancelled;
  }
  // Once the time is up or the work is stopped the exchange is over, also when the library has
  // meanwhile sent the request again and got an answer.
  if (cancelled) throw pplx::task_canceled();
  if (expired) throw web::http::http_exception(110, "no answer within " + std::to_string(m_timeoutMs) + " ms");
  return task.get();
}

// Certificate-store hooks; none of them has an effect on this platform.
void set_root_certs(boost::asio::ssl::context& context);
bool set_tls_protocol(void* nativeHandle, HttpClient::TlsMethod method);
bool set_certificate_from_store_to_context(void* nativeHandle, const std::wstring& certificateName);
bool import_certificate_to_store(void* nativeHandle, const std::string& name, const std::string& data);

}  // namespace Web
