// The event-log query service of the simulated intercom: GET on one address and port for
// "/statistics", "/logs", "/audit_logs" and "/system_logs", each filter a request header, the rows
// from the state's logs (which grow with every login and accepted change). HTTPS with a TLS pair,
// plain HTTP without; every request is kept with its headers for the tests to read.
#pragma once

#include <cpprest/http_listener.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SimCerts.h"
#include "SimState.h"

namespace sim {

struct EventLogRequest {
  std::string path;  // decoded, as sent
  std::map<std::string, std::string> headers;
  int status = 0;
};

class EventLogService {
 public:
  explicit EventLogService(State& state) : m_state(state) {}
  ~EventLogService() { Stop(); }
  EventLogService(const EventLogService&) = delete;
  EventLogService& operator=(const EventLogService&) = delete;

  // Before Start: serve HTTPS with this pair (empty: plain HTTP).
  void SetTls(CertFiles tls) { m_tls = std::move(tls); }
  // `port` 0: a free one. False with the reason when it cannot listen.
  bool Start(const std::string& address, int port, std::string* error = nullptr);
  void Stop();
  int Port() const { return m_port; }
  bool Tls() const { return !m_tls.cert.empty(); }
  // "https://127.0.0.1:<port>" (or "http:" without TLS)
  std::string BaseUrl() const;
  // Every request so far, oldest first.
  std::vector<EventLogRequest> Requests() const;

 private:
  void Handle(web::http::http_request request);

  State& m_state;
  CertFiles m_tls;
  std::string m_address;
  int m_port = 0;
  std::unique_ptr<web::http::experimental::listener::http_listener> m_listener;
  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  int m_inFlight = 0;
  std::vector<EventLogRequest> m_requests;
};

}  // namespace sim
