// One client of the HTTP library for one base URL: a 5000 ms time-out, certificate validation and,
// for "https", the TLS set-up (system CAs, the folder "./", the CA file; TLS 1.2 at least; the
// server's certificate must name the URL's address in its subjectAltName). Shared-owned, made
// only through Create. No private key is loaded, so no pass phrase is ever asked for.
#pragma once

#include <cpprest/http_client.h>
#include <pplx/pplxtasks.h>

#include <atomic>
#include <boost/asio/ssl/context.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "core/SimpleTimer.h"

namespace Web {

// The folder of hashed CA certificates, relative to the working folder.
extern const char* const CA_VERIFY_PATH;
// The CA file that clients made from now on trust; "certs/rest/ca.pem" (relative to the working
// folder) until set.
void SetCaPemPath(const std::string& path);
std::string GetCaPemPath();

class HttpClient : public std::enable_shared_from_this<HttpClient> {
 public:
  using TlsMethod = boost::asio::ssl::context_base::method;

  // The library's URI and client errors (a URL without host, say) leave Create.
  static std::shared_ptr<HttpClient> Create(const web::uri& baseUri, bool verify, TlsMethod method);

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Builds (again) the library client.
  void Init();

  // The request shapes: the library's task of the answer. Nothing is added to the headers. An
  // error of the TLS set-up (an unreadable CA file) is raised by the call itself.
  pplx::task<web::http::http_response> request(web::http::http_request request,
                                               const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method,
                                               const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const web::json::value& body,
                                               const pplx::cancellation_token& token);
  pplx::task<web::http::http_response> request(const std::string& method, const std::string& path,
                                               const std::string& body,
                                               const std::string& contentType,
                                               const pplx::cancellation_token& token);

  const web::uri& base_uri() const { return m_baseUri; }
  std::uint32_t TimeoutMs() const { return m_timeoutMs; }
  TlsMethod GetTlsMethod() const { return m_tlsMethod; }
  const std::string& CaFile() const { return m_caFile; }

 private:
  HttpClient(const web::uri& baseUri, bool verify, TlsMethod method);
  void ConfigureTls(boost::asio::ssl::context& context) const;
  static web::http::http_request MakeRequest(const std::string& method, const std::string& path);

  web::uri m_baseUri;
  std::uint32_t m_timeoutMs = 5000;
  TlsMethod m_tlsMethod;
  std::string m_caFile;
  bool m_verify;
  std::unique_ptr<web::http::client::http_client> m_client;
  web::http::client::http_client_config m_config;
};

// Bounds one whole exchange, answer and body, by a time-out: the library restarts its own timer
// at every read, so a server that trickles its answer would hold a request for ever. Send with
// Token() and keep this object until the body has been read.
class RequestDeadline {
 public:
  // `outer` cancels the exchange too.
  RequestDeadline(const pplx::cancellation_token& outer, std::uint32_t timeoutMs);
  RequestDeadline(const RequestDeadline&) = delete;
  RequestDeadline& operator=(const RequestDeadline&) = delete;
  ~RequestDeadline();

  pplx::cancellation_token Token() const { return m_source.get_token(); }
  bool Expired() const { return m_expired.load(); }
  std::uint32_t TimeoutMs() const { return m_timeoutMs; }

 private:
  pplx::cancellation_token m_outer;
  pplx::cancellation_token_registration m_outerRegistration;
  pplx::cancellation_token_source m_source;
  std::atomic<bool> m_expired{false};
  std::uint32_t m_timeoutMs;
  cmn::SimpleTimerCb m_timer;  // last: gone before what it touches
};

// Certificate-store hooks; none of them has an effect on this platform.
void set_root_certs(boost::asio::ssl::context& context);
bool set_tls_protocol(void* nativeHandle, HttpClient::TlsMethod method);
bool set_certificate_from_store_to_context(void* nativeHandle, const std::wstring& certificateName);
bool import_certificate_to_store(void* nativeHandle, const std::string& name,
                                 const std::string& data);

}  // namespace Web
