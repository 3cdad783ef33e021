// The stateful intercom behind the simulated server pair: the configuration of one intercom as
// JSON documents in the REST records' forms, read from a fixture folder, changed by the REST
// requests the console sends and answered as a server pair would (error bodies for refusals,
// the whole stored record after every write as the notifications of every session). It keeps
// the event logs and the metrics the logging and diagnostics screens read. Passwords that reach
// it are kept in memory only and never answered. It shares no code with the console.
#pragma once

#include <cpprest/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// One server of the pair as "server.json" describes it.
struct PairServer {
  std::string role;  // "A" or "B"
  std::vector<std::string> addresses;
  web::json::value redundancy;  // the redundancy state it answers
};

// "server.json" of a state folder.
struct StateSettings {
  std::vector<std::string> addresses;  // every address of the pair
  int port = 0;                        // REST port; 0: free
  int sessionPort = 0;                 // session links; 0: none
  int eventLogPort = 0;                // event-log service on the first address; 0: free
  std::vector<PairServer> servers;
  // "RoleOf" an address: "A", "B", or empty for an address that belongs to neither.
  std::string RoleOf(const std::string& address) const;
};

struct StateRequest {
  std::string address;
  std::string method;
  std::vector<std::string> segments;  // the path's segments, each decoded on its own
  std::string query;                  // as sent
  std::string body;
  std::string session;  // empty: none
  std::string login;    // of the session
};

struct StateAnswer {
  int status = 404;
  std::string body;
  std::shared_ptr<const std::string> sharedBody;  // the answer text kept between writes, when set
  bool handled = false;                           // the path belongs to the stateful side
  bool write = false;                             // an accepted change
  // Notifications in the order the write applied them; `true`: for the asking session only.
  std::vector<std::pair<bool, std::string>> notifications;
  // Panels whose monitoring the write switched on (true) or off, in order.
  std::vector<std::pair<std::string, bool>> monitoring;
};

// An event-log query: the path's page and the request headers.
struct LogQuery {
  std::string page;  // "statistics", "logs", "audit_logs", "system_logs"
  std::map<std::string, std::string> headers;
};

namespace state {
struct Data;
}

class State {
 public:
  // Reads every file of `folder`; on failure nothing is kept and `error` names the file and key.
  static std::unique_ptr<State> Load(const std::string& folder, std::string* error = nullptr);
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  const StateSettings& Settings() const;
  // The event-log services that name the fixture's event-log port answer the port the service
  // listens on, once it is known, and the scheme it speaks ("https:" with `tls`, else "http:").
  void SetEventLogPort(int port, bool tls = false);

  // True when a user of that name exists and the password is the one the server knows.
  bool CheckLogin(const std::string& login, const std::string& password) const;
  // The stored user of that login name (no password), or null.
  web::json::value UserOfLogin(const std::string& login) const;
  void SessionStarted(const std::string& session, const std::string& login, const std::string& workstation);
  void LoginRefused(const std::string& login, const std::string& workstation);
  void LoggedOut(const std::string& login);
  void SessionEnded(const std::string& session);

  // Answers one REST request; `handled` false for a path the stateful side does not know.
  StateAnswer Answer(const StateRequest& request);
  // Status and body of an event-log query.
  std::pair<int, std::string> QueryLog(const LogQuery& query) const;

  // The abonents of the demo's devices with their device ids, audio numbers and titles, and the
  // panels: what the session side needs for level packets and screens.
  struct AbonentInfo {
    std::string deviceId;
    std::string abonentId;
    std::uint32_t audioIoNum = 0;
    std::string title;
  };
  std::vector<AbonentInfo> Abonents() const;
  struct PanelInfo {
    std::string deviceId;
    std::string title;
    std::string type;
  };
  std::vector<PanelInfo> Panels() const;

  // Both servers' "DevicesDiagnosticMode", as an operator switches it at the servers; consoles
  // see it at their next read of the server configuration.
  void SetDevicesDiagnosticMode(bool on);
  // Off: a quality meter switched on reports nothing by itself (a test's own device model then
  // raises the results).
  void SetQualityMeterReports(bool on);

 private:
  State();
  std::unique_ptr<state::Data> m_data;
  mutable std::mutex m_mutex;
};

// Settings of the large fixture that `intercom_sim --make-large` writes.
struct LargeFixture {
  int devices = 2000;
  int abonents = 32;  // per device
  int connections = 5000;
  std::uint64_t seed = 1;
};
// Writes a state folder (the demo's settings and collections, scaled up); the same arguments
// give the same bytes. False, with the reason, when a file cannot be written.
bool MakeLargeFixture(const std::string& folder, const LargeFixture& settings, std::string* error = nullptr);

}  // namespace sim
