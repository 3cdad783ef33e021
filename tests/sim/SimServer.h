// A simulated intercom server for tests: the REST interface over HTTP or HTTPS on one or more of
// 127.0.0.1 to 127.0.0.4 (one listener per address, all on one port), driven by routes from a
// fixture file or from the test. It keeps one session table for all addresses, answers login and
// logout, reports a redundancy state per address that tests may change while it runs, plays
// scripted answers (a status with an error body, a non-JSON or trickled body, silence, 440 for
// one session) and logs every request. With a `State` it is the stateful intercom: logins are
// checked against its users, requests change its records and every accepted change is queued as
// notifications for every session. It shares no code with the console.
#pragma once

#include <cpprest/http_listener.h>
#include <cpprest/json.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class State;

inline const std::string kSessionHeader = "Tolvane-SessionId";
inline const std::string kRedundancyPath = "/api/server/redundancy/state";

struct Route {
  std::string method = "GET";
  std::string path;  // decoded, with its leading "/"
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
  bool needsSession = true;
  bool prefix = false;  // `path` matches every decoded path that starts with it
};

struct User {
  std::string login;
  std::string password;
};

struct Script {
  enum Kind {
    Status,   // `status` with `body` (an error body as a rule)
    Raw,      // status 200 with `body` as it stands (not JSON, say)
    Trickle,  // status 200, `body` sent in `chunks` pieces, `intervalMs` apart
    Silence,  // no answer until ReleaseHeld or Stop
    KickOut,  // 440 for requests carrying `sessionId`, which the server then forgets
    Delay,    // the usual answer, `intervalMs` later
    Cut,      // status 200 announcing `body`'s length, then half of it and the connection ends
  };
  Kind kind = Status;
  std::string address;  // empty: every address
  std::string method;   // empty: every method
  std::string path;     // decoded; empty: every path (a server that stops answering)
  int status = 500;
  std::string body;
  int chunks = 1;
  int intervalMs = 0;
  std::string sessionId;
  int times = -1;  // how many requests it answers; -1: all
  // Only requests whose body holds this text: a script meant for one change passes over another
  // to the same path that is still on its way (empty: every body).
  std::string bodyContains{};
};

struct RequestRecord {
  std::string address;
  std::string method;
  std::string rawPath;  // as sent, percent-encoding kept
  std::string path;     // decoded
  std::string query;
  std::vector<std::string> segments;  // the raw path split at "/", each segment decoded alone
  std::map<std::string, std::string> headers;
  std::string body;
  int status = 0;                                  // 0: not answered (held, or still waiting)
  std::chrono::steady_clock::time_point received;  // when it arrived
};

struct Config {
  std::vector<std::string> addresses = {"127.0.0.1"};
  int port = 0;  // 0: a free port is chosen at Start
  bool tls = false;
  std::string certFile;  // chain in PEM, for tls
  std::string keyFile;
  std::vector<User> users;
  std::vector<Route> routes;
  std::map<std::string, web::json::value> redundancy;  // address -> the state body it answers
  // PUT, POST and DELETE without a route are answered 200 with an empty body (the body is
  // logged as always) for a known session.
  bool acceptWrites = false;
  // The stateful intercom: it answers what routes and scripts do not, and checks the logins
  // (`users` is then not used).
  std::shared_ptr<State> state;
};

// The configuration that serves `state`: its addresses and their redundancy states, the port
// "server.json" gives, HTTPS with `cert` and `key` (plain HTTP when `cert` is empty).
Config StatefulConfig(const std::shared_ptr<State>& state, const std::string& cert = {}, const std::string& key = {});
// The redundancy state body for a server state ("Active", "Standby", "Inactive").
web::json::value RedundancyBody(const std::string& serverState, const std::string& partnerState = "Inactive");
// The error body the server sends with a refusal.
std::string ErrorBody(const std::string& title, int status, const std::string& detail);
// A port that was free on 127.0.0.1 a moment ago.
int FreePort();
// How many ports a server that chooses its own tries before it gives up: another program may take
// a chosen port before the server listens on it.
inline constexpr int kPortChoices = 8;
// The port the servers choose when given none: FreePort, unless a test puts its own chooser in
// (to hand out a port it holds); gives back the one it replaces.
using PortChooser = int (*)();
PortChooser SetPortChooser(PortChooser chooser);
int ChoosePort();

class Server {
 public:
  explicit Server(Config config);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server();

  // False (with the reason) when TLS lacks its files or an address cannot be listened on.
  bool Start(std::string* error = nullptr);
  // Answers held requests with 503 and closes every listener.
  void Stop();

  int Port() const { return m_config.port; }
  // "https://127.0.0.2:<port>"
  std::string BaseUrl(const std::string& address) const;

  void SetRedundancy(const std::string& address, const web::json::value& body);
  void SetServerState(const std::string& address, const std::string& serverState);
  // The address no longer answers its redundancy state (404), or answers again.
  void RemoveRedundancy(const std::string& address);
  void AddRoute(const Route& route);
  void AddScript(const Script& script);
  void ClearScripts();
  // Answers every held request with `status`.
  void ReleaseHeld(int status = 503);
  // Held requests get the answer they would have had without the script.
  void ReleaseHeldAsUsual();
  // Waits (bounded) until `count` requests are held by silence.
  bool WaitForHeld(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(60)) const;

  std::vector<RequestRecord> Requests() const;
  void ClearRequests();
  std::size_t Count(const std::string& method, const std::string& path, const std::string& address = {}) const;
  // Waits (bounded) until `count` requests match.
  bool WaitForCount(const std::string& method, const std::string& path, std::size_t count,
                    std::chrono::milliseconds limit = std::chrono::seconds(60), const std::string& address = {}) const;
  std::vector<std::string> Sessions() const;
  std::string LoginOfSession(const std::string& sessionId) const;
  void DropSession(const std::string& sessionId);
  // Takes a session the partner server opened, as a pair that shares its sessions does.
  void AdoptSession(const std::string& sessionId, const std::string& login);
  // Notifications (JSON texts) that the session's next GET "/api/notify" answers as one array,
  // when no route or script answers it; the queue is then empty. A session's queue ends with it.
  void QueueNotification(const std::string& sessionId, const std::string& notification);
  // Called after every change the state accepted, with the sessions then logged in (their
  // notifications are queued by then); on the thread that answered the request.
  void SetWriteHook(std::function<void(const std::vector<std::string>& sessions)> hook);
  // Called after a change that switched a panel's monitoring on or off, after the write hook,
  // outside every lock of the server's.
  void SetMonitorHook(std::function<void(const std::string& deviceId, bool monitored)> hook);

 private:
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::function<void()> action;
  };

  void Handle(const std::string& address, web::http::http_request request);
  void Answer(std::size_t record, const std::string& address, web::http::http_request request, const std::string& body);
  // Login, logout, the redundancy state and the routes.
  void AnswerNormally(std::size_t record, const std::string& address, web::http::http_request request,
                      const std::string& body);
  void Reply(std::size_t record, web::http::http_request request, int status, const std::string& body,
             const std::string& contentType, int delayMs = 0);
  void ReplyTrickled(std::size_t record, web::http::http_request request, const std::string& body, int chunks,
                     int intervalMs);
  void ReplyCut(std::size_t record, web::http::http_request request, const std::string& body);
  // Sends the answer; Stop waits until it has been written.
  void Send(web::http::http_request& request, const web::http::http_response& response);
  std::optional<Script> TakeScript(const std::string& address, const std::string& method, const std::string& path,
                                   const std::string& body);
  bool SessionKnown(const web::http::http_request& request, std::string* session);
  void SetStatus(std::size_t record, int status);
  std::size_t CountLocked(const std::string& method, const std::string& path, const std::string& address) const;
  void Schedule(int delayMs, std::function<void()> action);
  void SchedulerLoop();
  // The scheduler and a listener on each address, on the configured port; false with the reason.
  bool Listen(std::string* error);
  // The stateful side's answer: login, logout, the server pair and the records.
  bool AnswerFromState(std::size_t record, const std::string& address, web::http::http_request& request,
                       const std::string& body);
  bool StateLogin(std::size_t record, web::http::http_request& request, const std::string& body);
  void SessionsAnswer(std::size_t record, web::http::http_request& request);
  void ChangeRedundancy(std::size_t record, const std::string& address, web::http::http_request& request,
                        const std::string& body);
  void EndSession(const std::string& sessionId);

  struct SessionEntry {
    std::string login;
    std::int64_t created = 0;
    std::int64_t lastRequest = 0;
    bool doNotKickOut = false;
    bool forDeletion = false;  // the next request is answered 440 and the session ends
  };

  Config m_config;
  std::vector<std::unique_ptr<web::http::experimental::listener::http_listener>> m_listeners;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<RequestRecord> m_requests;
  std::vector<Script> m_scripts;
  std::map<std::string, SessionEntry> m_sessions;                   // id -> its login and times
  std::map<std::string, std::vector<std::string>> m_notifications;  // session id -> queue
  struct HeldRequest {
    std::size_t record;
    std::string address;
    web::http::http_request request;
    std::string body;
  };
  std::vector<HeldRequest> m_held;
  std::vector<Delayed> m_delayed;
  bool m_stopping = false;
  int m_inFlight = 0;  // requests whose handling has not ended
  int m_sending = 0;   // answers not yet written
  std::thread m_scheduler;
  std::uint64_t m_nextSession = 1;
  std::mutex m_stateOrder;  // a change and the queueing of its notifications are one step
  std::function<void(const std::vector<std::string>&)> m_writeHook;
  std::function<void(const std::string&, bool)> m_monitorHook;
};

}  // namespace sim
