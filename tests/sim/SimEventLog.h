// The event-log query service of the simulated intercom: plain HTTP GET on one address and port
// for "/statistics", "/logs", "/audit_logs" and "/system_logs", each filter a request header, the
// rows from the state's logs (which grow with every login and accepted change).
#pragma once

#include <cpprest/http_listener.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "SimState.h"

namespace sim {

class EventLogService {
 public:
  explicit EventLogService(State& state) : m_state(state) {}
  ~EventLogService() { Stop(); }
  EventLogService(const EventLogService&) = delete;
  EventLogService& operator=(const EventLogService&) = delete;

  // `port` 0: a free one. False with the reason when it cannot listen.
  bool Start(const std::string& address, int port, std::string* error = nullptr);
  void Stop();
  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

 private:
  void Handle(web::http::http_request request);

  State& m_state;
  std::string m_address;
  int m_port = 0;
  std::unique_ptr<web::http::experimental::listener::http_listener> m_listener;
  std::mutex m_mutex;
  std::condition_variable m_idle;
  int m_inFlight = 0;
};

}  // namespace sim
