/*
 * Runs HTTP or HTTPS listeners that play a server for tests: each request is logged, then answered
 * by a matching script, or else by built-in rules, routes or the State object. The library's
 * threads enter at Handle, which passes through Answer and AnswerNormally to one of the Reply
 * methods, and from there to Send. Answers due later go through Schedule to one scheduler thread.
 * Sessions, log, scripts, held requests and counters share m_mutex, and m_changed signals changes
 * in them to the scheduler, to Stop and to waiting tests. The mutex is not recursive, so code
 * holding it must let go before it replies or calls a method that locks. Stop must come before a
 * second Start.
 */
#include "SimServer.h"

#include <arpa/inet.h>
#include <cpprest/producerconsumerstream.h>
#include <cpprest/uri.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ssl.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "SimJson.h"
#include "SimState.h"

namespace sim {

namespace {

// OpenSSL is set up before the HTTP library's thread pool exists, so that OpenSSL's clean-up at
// exit runs after the pool's threads have ended and handed back their OpenSSL thread state.
const bool g_openSslFirst = OPENSSL_init_ssl(0, nullptr) == 1;

bool Readable(const std::string& file) { return !file.empty() && std::ifstream(file).good(); }

// Every task the server makes is waited for here, so a failure never goes unobserved.
void Observe(const pplx::task<void>& task) {
  // The continuation takes the task itself, not its result, so it also runs after a failure.
  // wait() throws the stored exception again, and catching it here counts as observing it; pplx
  // ends the process over a task exception that nobody observes.
  task.then([](pplx::task<void> done) {
    try {
      done.wait();
    } catch (...) {
    }
  });
}

}  // namespace

// An empty certificate path selects plain HTTP.
Config StatefulConfig(const std::shared_ptr<State>& state, const std::string& cert, const std::string& key) {
  Config config;
  const StateSettings& settings = state->Settings();
  config.addresses = settings.addresses;
  config.port = settings.port;
  config.tls = !cert.empty();
  config.certFile = cert;
  config.keyFile = key;
  // Each address of a pair server starts with the same redundancy body, as two addresses of one
  // server must report one state. AnswerFromState looks the state up here by address.
  for (const PairServer& server : settings.servers)
    for (const std::string& address : server.addresses) config.redundancy[address] = server.redundancy;
  config.state = state;
  return config;
}

web::json::value RedundancyBody(const std::string& serverState, const std::string& partnerState) {
  web::json::value body = web::json::value::object();
  body["ServerState"] = web::json::value::string(serverState);
  body["StorageSyncState"] = web::json::value::boolean(true);
  body["ErrorDesc"] = web::json::value::string("");
  body["PartnerState"] = web::json::value::string(partnerState);
  body["MainLinkState"] = web::json::value::string("StateConnected");
  body["ReserveLinkState"] = web::json::value::string("StateConnected");
  return body;
}

// Gives the text, not the JSON value, because the Reply methods and scripts carry bodies as ready
// strings.
std::string ErrorBody(const std::string& title, int status, const std::string& detail) {
  web::json::value body = web::json::value::object();
  body["Title"] = web::json::value::string(title);
  body["Status"] = web::json::value::number(status);
  body["Detail"] = web::json::value::string(detail);
  return body.serialize();
}

namespace {
std::atomic<PortChooser> g_portChooser{&FreePort};
}  // namespace

// Returns the chooser that was in place, so a test can put it back afterwards. A null chooser
// restores FreePort, hence g_portChooser always holds something ChoosePort can call.
PortChooser SetPortChooser(PortChooser chooser) { return g_portChooser.exchange(chooser ? chooser : &FreePort); }

int ChoosePort() { return g_portChooser.load()(); }

// Binds a socket to port 0 on loopback, which makes the kernel pick an unused port, and reads the
// pick back with getsockname. The result is 0 when a step fails, and Start takes that as "no free
// port". The socket is closed before returning, so the port is not reserved for the caller.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

namespace {

// The connections open on the local TCP port, as the kernel lists them (established, or ended by
// the client but not yet closed here).
int AcceptedConnections(int port) {
  int count = 0;
  // IPv4 and IPv6 sockets are listed in separate tables. A table that cannot be opened adds
  // nothing to the count.
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      // The width 63 in the scan below leaves room for the closing zero in these 64-byte buffers,
      // so the two numbers must change together.
      char local[64] = {};
      char remote[64] = {};
      unsigned state = 0;
      // The skipped row number does not count towards sscanf's result, so a complete row gives 3.
      // A local field of "0100007F:1F90" has its port after the last colon, in hexadecimal: 1F90
      // is 8080. Only the local side is compared, so a client's own end of the same connection,
      // which has the server's port as its remote one, is not counted.
      if (std::sscanf(line.c_str(), "%*d: %63s %63s %x", local, remote, &state) != 3) continue;
      const char* colon = std::strrchr(local, ':');
      constexpr unsigned kEstablished = 0x01;
      constexpr unsigned kCloseWait = 0x08;
      if (colon && std::strtol(colon + 1, nullptr, 16) == port && (state == kEstablished || state == kCloseWait))
        ++count;
    }
  }
  return count;
}

}  // namespace

Server::Server(Config config) : m_config(std::move(config)) {}

Server::~Server() { Stop(); }

// While the configured port is 0, the URL ends in ":0"; Start replaces it with the chosen port, so
// tests should ask for the URL after Start.
std::string Server::BaseUrl(const std::string& address) const {
  return std::string(m_config.tls ? "https://" : "http://") + address + ":" + std::to_string(m_config.port);
}

// Tries to listen on every address, up to kPortChoices times when the port is left open (0) and
// once when it is given. A failure goes through Stop, so no thread or listener stays behind, and
// the reason is stored if the caller passed a place for it. The chosen port stays in m_config: a
// later Start after a Stop asks for that same port and no longer tries others.
bool Server::Start(std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Stop();
    return false;
  };
  // Checked before anything is started, so a wrong path gives a clear message from Start.
  if (m_config.tls && (!Readable(m_config.certFile) || !Readable(m_config.keyFile)))
    return fail("HTTPS needs a readable certificate and key file");
  // A port chosen here was free a moment ago; another program (a test beside this one) may take
  // it on one of the addresses before it is listened on. Another port is chosen then.
  const bool chosen = m_config.port == 0;
  for (int attempt = 1;; ++attempt) {
    if (chosen) m_config.port = ChoosePort();
    if (m_config.port == 0) return fail("no free port");
    std::string why;
    if (Listen(&why)) return true;
    if (!chosen || attempt >= kPortChoices) return fail(why);
    // Some addresses may already be open on the refused port, and the scheduler thread is running.
    // Listen assigns a new thread to m_scheduler, which would end the program if the old one had
    // not been joined.
    Stop();
  }
}

// One attempt at the current port. On failure it returns with the scheduler and the listeners
// opened so far still running, and the caller has to call Stop. The error pointer must not be
// null.
bool Server::Listen(std::string* error) {
  {
    // Stop leaves m_stopping set. Without this reset the new scheduler thread would return at once
    // and Schedule would run each delayed answer immediately.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
  }
  m_scheduler = std::thread([this] { SchedulerLoop(); });
  for (const std::string& address : m_config.addresses) {
    web::http::experimental::listener::http_listener_config listenerConfig;
    if (m_config.tls) {
      const std::string cert = m_config.certFile;
      const std::string key = m_config.keyFile;
      listenerConfig.set_ssl_context_callback([cert, key](boost::asio::ssl::context& context) {
        context.set_options(boost::asio::ssl::context::default_workarounds);
        context.use_certificate_chain_file(cert);
        context.use_private_key_file(key, boost::asio::ssl::context::pem);
      });
    }
    auto listener = std::make_unique<web::http::experimental::listener::http_listener>(web::uri(BaseUrl(address) + "/"),
                                                                                       listenerConfig);
    // Each listener's handler carries its own address, so one Server can play several hosts and
    // tell in Handle which of them was called.
    listener->support([this, address](web::http::http_request request) { Handle(address, request); });
    try {
      listener->open().wait();
    } catch (const std::exception& e) {
      *error = "cannot listen on " + BaseUrl(address) + ": " + e.what();
      return false;
    }
    // Added only after open() succeeded, so the list Stop closes holds opened listeners and no
    // others.
    m_listeners.push_back(std::move(listener));
  }
  return true;
}

// Ends in a fixed order: refuse new waiting, answer what is held, let the scheduler run what is
// left, wait for the answers to go out, then close the listeners. A second call, such as the
// destructor's after an explicit Stop, finds no thread to join and no listener to close. It must
// not be called on the scheduler's own thread, for instance from a hook run by a delayed answer,
// as a thread cannot join itself.
void Server::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  // Comes after m_stopping is set: from then on Answer holds no more requests, so none can slip
  // into m_held behind this release and stay without an answer.
  ReleaseHeld(503);
  m_changed.notify_all();
  // The loop returns only once m_delayed is empty, so after the join every delayed answer has been
  // handed to the library. Those sends are what the wait on m_sending below covers.
  if (m_scheduler.joinable()) m_scheduler.join();
  // The library's close shuts every accepted connection from this thread while the connection's
  // own thread may be writing an answer, or handling the end its client has just made: that
  // crashes the library. So the listeners are closed once every request has been handled and
  // answered, and the clients' connections have ended (for a short while at most: a client that
  // is still running keeps its connections).
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_inFlight == 0 && m_sending == 0; });
  }
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (AcceptedConnections(m_config.port) > 0 && std::chrono::steady_clock::now() < settled)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (auto& listener : m_listeners) {
    try {
      listener->close().wait();
    } catch (...) {
    }
  }
  m_listeners.clear();
  // A request may have arrived after the first wait and before its listener closed; its handling
  // still uses this object, so it is waited for as well.
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_inFlight == 0; });
}

// Hands the answer to the library and counts it in m_sending until it is written or has failed.
// Stop relies on that count, so answers should go out through here and not by calling reply
// directly.
void Server::Send(web::http::http_request& request, const web::http::http_response& response) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_sending;
  }
  // Told under the lock: once the count is back at nought, Stop may return and the server go.
  const auto sent = [this] {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_sending;
    m_changed.notify_all();
  };
  pplx::task<void> written;
  try {
    written = request.reply(response);
  } catch (...) {
    // No continuation will run when reply itself throws, so the count is taken back here.
    // Otherwise Stop would wait its full 30 seconds for a send that does not exist.
    sent();
    throw;
  }
  written.then([sent](pplx::task<void> done) {
    try {
      done.wait();
    } catch (...) {
    }
    sent();
  });
}

// Runs the action on the scheduler thread after the delay or, once a stop has begun, at once on
// the calling thread, since the scheduler may already have ended. The action runs without m_mutex
// in both cases, so it may reply or schedule more.
void Server::Schedule(int delayMs, std::function<void()> action) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stopping) {
      m_delayed.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(action)});
      // The scheduler may be asleep until a later deadline, or with none at all. Waking it makes
      // it work out the nearest one again.
      m_changed.notify_all();
      return;
    }
  }
  action();
}

// Each round moves the due actions out under the lock, runs them unlocked, and looks again.
// m_changed is also notified for events that have nothing to do with delays; such a wake-up merely
// leads to another look.
void Server::SchedulerLoop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    // At a stop everything still due runs at once, so every request gets its answer.
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> due;
    // Due actions keep the order in which they were added. ReplyTrickled depends on this: when
    // several pieces are due in one round they must still go out first to last.
    for (auto it = m_delayed.begin(); it != m_delayed.end();) {
      if (m_stopping || it->due <= now) {
        due.push_back(std::move(it->action));
        it = m_delayed.erase(it);
      } else {
        ++it;
      }
    }
    if (!due.empty()) {
      lock.unlock();
      for (auto& action : due) action();
      lock.lock();
      // Time has passed while the actions ran, and new ones may have been added or a stop begun,
      // so the list is checked again before sleeping.
      continue;
    }
    if (m_stopping) return;
    if (m_delayed.empty()) {
      m_changed.wait(lock);
    } else {
      // A copy: the wait reads its deadline again after waking, when a push may have moved the
      // elements.
      const auto next = std::min_element(m_delayed.begin(), m_delayed.end(), [](const Delayed& a, const Delayed& b) {
                          return a.due < b.due;
                        })->due;
      m_changed.wait_until(lock, next);
    }
  }
}

// Notes the request line and headers, then reads the body asynchronously; logging and answering
// happen in the continuation, once the body is there. A request is in flight until Answer returns,
// so one that is held or delayed no longer counts: Stop settles those through ReleaseHeld and the
// scheduler.
void Server::Handle(const std::string& address, web::http::http_request request) {
  RequestRecord record;
  record.received = std::chrono::steady_clock::now();
  record.address = address;
  record.method = request.method();
  record.rawPath = request.request_uri().path();
  record.path = web::uri::decode(record.rawPath);
  record.query = request.request_uri().query();
  // The raw path is split first and each part decoded afterwards, so an encoded slash stays inside
  // its segment. For "/a%2Fb/c" the segments are "a/b" and "c", while record.path reads "/a/b/c".
  for (const std::string& segment : web::uri::split_path(record.rawPath))
    record.segments.push_back(web::uri::decode(segment));
  for (const auto& header : request.headers()) record.headers[header.first] = header.second;
  {
    // Counted before the body read starts, so a Stop during a slow upload already waits for this
    // request.
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_inFlight;
  }
  // The true makes extract_string accept any content type; otherwise it fails on bodies not
  // declared as text.
  Observe(request.extract_string(true).then([this, address, request, record](pplx::task<std::string> read) mutable {
    // Stop waits for this: the server must outlive the handling of every request it took.
    struct Done {
      Server& server;
      ~Done() {
        {
          std::lock_guard<std::mutex> lock(server.m_mutex);
          --server.m_inFlight;
        }
        server.m_changed.notify_all();
      }
    } done{*this};
    // If the body cannot be read, the request is still logged and answered, with an empty body.
    try {
      record.body = read.get();
    } catch (...) {
    }
    std::size_t index = 0;
    {
      // The record goes in before the request is answered, because SetStatus later finds it by
      // this index. It also means WaitForCount can see a request that has no answer yet.
      std::lock_guard<std::mutex> lock(m_mutex);
      index = m_requests.size();
      m_requests.push_back(record);
    }
    m_changed.notify_all();
    try {
      Answer(index, address, request, record.body);
    } catch (...) {
      Reply(index, request, 500, ErrorBody("Simulator failure", 500, ""), "application/json");
    }
  }));
}

// Looks up the session named in the request header and, if it is live, marks it as just used. The
// header's value is handed out even when the session is unknown, so callers must go by the
// returned flag and not by a filled string.
bool Server::SessionKnown(const web::http::http_request& request, std::string* session) {
  const auto it = request.headers().find(kSessionHeader);
  if (it == request.headers().end()) return false;
  if (session) *session = it->second;
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto entry = m_sessions.find(it->second);
  if (entry == m_sessions.end()) return false;
  entry->second.lastRequest = json::NowMilliseconds();
  return true;
}

// Takes the first script, in the order added, whose filters all match. An empty address, method or
// path matches every request, and so does an empty bodyContains, because find returns 0 for it.
std::optional<Script> Server::TakeScript(const std::string& address, const std::string& method, const std::string& path,
                                         const std::string& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
    if (!it->address.empty() && it->address != address) continue;
    if (!it->method.empty() && it->method != method) continue;
    if (!it->path.empty() && it->path != path) continue;
    if (body.find(it->bodyContains) == std::string::npos) continue;
    // Copied before the erase below, which destroys the element. A script with times 2 drops to 1
    // at the first match and is removed at the second; one that starts at 0 or less stays until
    // ClearScripts.
    Script script = *it;
    if (it->times > 0 && --it->times == 0) m_scripts.erase(it);
    return script;
  }
  return std::nullopt;
}

// Gives a scripted answer if one matches and otherwise the usual one. Cases that break out of the
// switch also end in AnswerNormally, although the script has then been used up by one.
void Server::Answer(std::size_t record, const std::string& address, web::http::http_request request,
                    const std::string& body) {
  const std::string method = request.method();
  const std::string path = web::uri::decode(request.request_uri().path());
  std::string session;
  // The result is ignored on purpose: KickOut below compares the id the client sent. The call
  // still counts as use of the session, so scripted requests also refresh its last request time.
  SessionKnown(request, &session);

  if (auto script = TakeScript(address, method, path, body)) {
    switch (script->kind) {
      case Script::Status: return Reply(record, request, script->status, script->body, "application/json");
      case Script::Raw: return Reply(record, request, 200, script->body, "text/plain");
      case Script::Trickle: return ReplyTrickled(record, request, script->body, script->chunks, script->intervalMs);
      case Script::Cut: return ReplyCut(record, request, script->body);
      // The request is kept without an answer until ReleaseHeld or ReleaseHeldAsUsual. During a
      // stop nobody would release it any more, so it is then answered as usual instead.
      case Script::Silence: {
        bool held = false;
        {
          std::lock_guard<std::mutex> lock(m_mutex);
          if (!m_stopping) {
            m_held.push_back({record, address, request, body});
            held = true;
          }
        }
        m_changed.notify_all();
        if (held) return;
        break;
      }
      case Script::KickOut:
        if (session == script->sessionId) {
          DropSession(session);
          return Reply(record, request, 440, ErrorBody("Session kicked out", 440, ""), "application/json");
        }
        break;
      case Script::Delay:
        // The answer is worked out when the delay is over, from the sessions and data of that
        // moment. It goes to AnswerNormally and not back to Answer, so the delayed request cannot
        // use up another script.
        return Schedule(script->intervalMs,
                        [this, record, address, request, body] { AnswerNormally(record, address, request, body); });
    }
  }
  AnswerNormally(record, address, request, body);
}

// The order of the checks is the order of precedence: ending session, login, logout, redundancy,
// routes, State, notifications, accepted writes, then 404. A route added by a test therefore
// overrides State and the notification poll, but not the login or the redundancy paths handled
// above it.
void Server::AnswerNormally(std::size_t record, const std::string& address, web::http::http_request request,
                            const std::string& body) {
  const std::string method = request.method();
  const std::string path = web::uri::decode(request.request_uri().path());
  std::string session;
  const bool known = SessionKnown(request, &session);
  if (known) {
    // A session marked for deletion (or kicked out by a newer login) ends at its next request.
    bool ending = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const auto it = m_sessions.find(session);
      ending = it != m_sessions.end() && it->second.forDeletion;
    }
    // Checked ahead of the path, so even a new login gets 440 if it carries the header of an
    // ending session. The session is gone afterwards, and the next try with the same id counts as
    // unknown.
    if (ending) {
      EndSession(session);
      return Reply(record, request, 440, ErrorBody("Session kicked out", 440, ""), "application/json");
    }
  }
  if (m_config.state && path == "/api/authorization" && method == web::http::methods::POST) {
    StateLogin(record, request, body);
    return;
  }
  if (path == "/api/authorization" && method == web::http::methods::POST) {
    // Without a State, logins are checked against m_config.users. A body that cannot be parsed has
    // no error of its own: fields not yet read stay empty and go through the same check, whereas
    // StateLogin answers 400.
    std::string login, password;
    try {
      const web::json::value params = web::json::value::parse(body);
      login = params.at("Login").as_string();
      password = params.at("Password").as_string();
    } catch (...) {
    }
    std::string id;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const bool match = std::any_of(m_config.users.begin(), m_config.users.end(), [&](const User& user) {
        return user.login == login && user.password == password;
      });
      if (match) {
        // The port keeps ids of servers on different ports apart, and the counter keeps those of
        // one server apart. With port 8080 and the counter at 7 the id is "sim-8080-7", and the
        // next is "sim-8080-8".
        id = "sim-" + std::to_string(m_config.port) + "-" + std::to_string(m_nextSession++);
        m_sessions[id] = {login, json::NowMilliseconds(), json::NowMilliseconds()};
      }
    }
    if (id.empty())
      return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Wrong login or password"), "application/json");
    return Reply(record, request, 200, "\"" + id + "\"", "application/json");
  }
  if (path == "/api/authorization" && method == web::http::methods::DEL) {
    if (!known)
      return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
    // Must come before DropSession, which erases the entry that holds the login.
    if (m_config.state) m_config.state->LoggedOut(LoginOfSession(session));
    DropSession(session);
    return Reply(record, request, 200, "", "application/json");
  }
  if (m_config.state && path == kRedundancyPath && method == web::http::methods::PUT) {
    if (!known)
      return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
    return ChangeRedundancy(record, address, request, body);
  }
  // Needs no session, so a client can ask which server is active before logging in. The value is
  // copied under the lock and sent after it, since Reply locks m_mutex itself.
  if (path == kRedundancyPath && method == web::http::methods::GET) {
    std::optional<web::json::value> state;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (auto it = m_config.redundancy.find(address); it != m_config.redundancy.end()) state = it->second;
    }
    if (!state) return Reply(record, request, 404, ErrorBody("Not found", 404, path), "application/json");
    return Reply(record, request, 200, state->serialize(), "application/json");
  }

  std::optional<Route> route;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Neither loop stops at a hit, so the route added last wins, and a test can replace an answer
    // by adding another route. Exact routes go before prefixes. Among prefixes the latest wins,
    // not the longest: with "/api/devices" added before "/api/", a request for "/api/devices/5"
    // gets the "/api/" route.
    for (const Route& candidate : m_config.routes)
      if (candidate.method == method && !candidate.prefix && candidate.path == path) route = candidate;
    if (!route)
      for (const Route& candidate : m_config.routes)
        if (candidate.prefix && candidate.method == method && path.rfind(candidate.path, 0) == 0) route = candidate;
  }
  // False means nothing was sent and the search goes on below; true means the request has its
  // answer and must not be replied to again.
  if (!route && m_config.state && AnswerFromState(record, address, request, body)) return;
  if (!route && path == "/api/notify" && method == web::http::methods::GET) {
    if (!known)
      return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
    std::vector<std::string> queued;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The swap empties the queue while reading it, so each notification is delivered once and a
      // poll straight after gets "[]". With a State, this is reached only on the Active server,
      // since AnswerFromState answers 421 elsewhere.
      queued.swap(m_notifications[session]);
    }
    std::string array = "[";
    // The entries are joined as they are, so whatever is queued must already be valid JSON text.
    for (std::size_t i = 0; i < queued.size(); ++i) array += (i ? "," : "") + queued[i];
    return Reply(record, request, 200, array + "]", "application/json");
  }
  if (!route && m_config.acceptWrites && method != web::http::methods::GET) {
    if (!known)
      return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
    return Reply(record, request, 200, "", "application/json");
  }
  if (!route) return Reply(record, request, 404, ErrorBody("Not found", 404, path), "application/json");
  if (route->needsSession && !known)
    return Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
  Reply(record, request, route->status, route->body, route->contentType, route->delayMs);
}

void Server::QueueNotification(const std::string& sessionId, const std::string& notification) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_notifications[sessionId].push_back(notification);
}

// Setting a hook waits for a State request in progress, because both take m_stateOrder.
// AnswerFromState calls a copy after releasing that lock, so the former hook may still run once
// after this returns.
void Server::SetWriteHook(std::function<void(const std::vector<std::string>& sessions)> hook) {
  std::lock_guard<std::mutex> lock(m_stateOrder);
  m_writeHook = std::move(hook);
}

void Server::SetMonitorHook(std::function<void(const std::string& deviceId, bool monitored)> hook) {
  std::lock_guard<std::mutex> lock(m_stateOrder);
  m_monitorHook = std::move(hook);
}

// Logs in against State. "Login" and "Password" must be present as strings or the answer is 400;
// the two flags are optional and ignored unless boolean.
bool Server::StateLogin(std::size_t record, web::http::http_request& request, const std::string& body) {
  std::string login, password, workstation;
  bool kickOld = false, doNotKickOut = false;
  try {
    const web::json::value params = web::json::value::parse(body);
    login = params.at("Login").as_string();
    password = params.at("Password").as_string();
    workstation = json::Text(params, "WorkstationId");
    if (const auto* kick = json::Find(params, "KickOutOldSession"); kick && kick->is_boolean())
      kickOld = kick->as_bool();
    if (const auto* keep = json::Find(params, "DoNotKickMeOut"); keep && keep->is_boolean())
      doNotKickOut = keep->as_bool();
  } catch (...) {
    Reply(record, request, 400, ErrorBody("Bad request", 400, "the login body is no login"), "application/json");
    return true;
  }
  if (!m_config.state->CheckLogin(login, password)) {
    m_config.state->LoginRefused(login, workstation);
    Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Wrong login or password"), "application/json");
    return true;
  }
  std::string id;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    id = "sim-" + std::to_string(m_config.port) + "-" + std::to_string(m_nextSession++);
    // Older sessions of this login are only marked; each ends with 440 at its next request, in
    // AnswerNormally. Those opened with DoNotKickMeOut are spared. The new session is added
    // afterwards, so it does not mark itself.
    if (kickOld)
      for (auto& [other, entry] : m_sessions)
        if (entry.login == login && !entry.doNotKickOut) entry.forDeletion = true;
    SessionEntry entry{login, json::NowMilliseconds(), json::NowMilliseconds()};
    entry.doNotKickOut = doNotKickOut;
    m_sessions[id] = entry;
  }
  // State learns of the session before the client gets its id, so the client's first request
  // cannot arrive ahead of it.
  m_config.state->SessionStarted(id, login, workstation);
  Reply(record, request, 200, "\"" + id + "\"", "application/json");
  return true;
}

// Sets the state of the server that owns this address, and records it on both sides of the pair.
// Missing or unreadable input leaves serverState empty and ends in the 400 below.
void Server::ChangeRedundancy(std::size_t record, const std::string& address, web::http::http_request& request,
                              const std::string& body) {
  std::string serverState;
  try {
    serverState = web::json::value::parse(body).at("ServerState").as_string();
  } catch (...) {
  }
  if (serverState != "Active" && serverState != "Standby" && serverState != "Inactive")
    return Reply(record, request, 400, ErrorBody("Bad request", 400, "\"ServerState\" must be a server state"),
                 "application/json");
  const StateSettings& settings = m_config.state->Settings();
  const std::string role = settings.RoleOf(address);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const PairServer& server : settings.servers)
      for (const std::string& own : server.addresses) {
        // A PUT of "Standby" to one server writes ServerState on all of that server's addresses
        // and PartnerState on the other server's. The other server's own ServerState is untouched,
        // so activating one does not demote its partner. An address without an entry starts from
        // an Inactive body.
        auto& state = m_config.redundancy[own];
        if (!state.is_object()) state = RedundancyBody("Inactive");
        state[server.role == role ? "ServerState" : "PartnerState"] = web::json::value::string(serverState);
      }
  }
  Reply(record, request, 200, "", "application/json");
}

// Works on a copy of the sessions, so neither the State lookups nor the reply run under m_mutex.
// Sessions marked for deletion are listed too, until their next request removes them.
void Server::SessionsAnswer(std::size_t record, web::http::http_request& request) {
  std::vector<std::pair<std::string, SessionEntry>> sessions;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.assign(m_sessions.begin(), m_sessions.end());
  }
  web::json::value list = web::json::value::array();
  for (const auto& [id, entry] : sessions) {
    web::json::value info = web::json::value::object();
    info["Id"] = web::json::value::string(id);
    web::json::value user = m_config.state->UserOfLogin(entry.login);
    info["UserInfo"] = user.is_object() ? user : web::json::value::object();
    info["CreatedTime"] = web::json::value::number(entry.created);
    info["LastChangeDataRequestTime"] = web::json::value::number(entry.lastRequest);
    info["DoNotKickOut"] = web::json::value::boolean(entry.doNotKickOut);
    info["ForDeletion"] = web::json::value::boolean(entry.forDeletion);
    info["JsonTcpAudioConnected"] = web::json::value::boolean(false);
    json::Push(list, info);
  }
  Reply(record, request, 200, list.serialize(), "application/json");
}

// Answers session listing and marking itself, because sessions live in this class, and passes the
// rest to State. Returns true exactly when a reply was given.
bool Server::AnswerFromState(std::size_t record, const std::string& address, web::http::http_request& request,
                             const std::string& body) {
  StateRequest call;
  call.address = address;
  call.method = request.method();
  for (const std::string& segment : web::uri::split_path(request.request_uri().path()))
    call.segments.push_back(web::uri::decode(segment));
  call.query = request.request_uri().query();
  call.body = body;
  std::string session;
  // call.session is filled only for a live session, so from here on an empty one means the client
  // is not logged in.
  if (SessionKnown(request, &session)) {
    call.session = session;
    call.login = LoginOfSession(session);
  }
  const auto& s = call.segments;
  // Placed ahead of the check for the Active state, so these paths are also answered by a Standby
  // server.
  if (s.size() >= 2 && s[0] == "api" && (s[1] == "sessions" || s[1] == "session")) {
    if (call.session.empty()) {
      Reply(record, request, 401, ErrorBody("Unauthorized", 401, "Unknown session"), "application/json");
      return true;
    }
    if (call.method == web::http::methods::GET && s.size() == 2 && s[1] == "sessions") {
      SessionsAnswer(record, request);
      return true;
    }
    if (call.method == web::http::methods::PUT && s.size() == 4 && s[1] == "session" && s[3] == "mark_for_deletion") {
      bool found = false;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto it = m_sessions.find(s[2]); it != m_sessions.end()) it->second.forDeletion = found = true;
      }
      if (found) {
        Reply(record, request, 200, "", "application/json");
      } else {
        Reply(record, request, 404, ErrorBody("Not found", 404, "no session " + s[2]), "application/json");
      }
      return true;
    }
    return false;
  }
  // A server that is not the Active one answers only for itself.
  const bool serverBound = (s.size() == 3 && s[1] == "server" && s[2] == "config") ||
                           (s.size() == 2 && s[1] == "server_statistics") ||
                           (s.size() == 4 && s[1] == "server" && s[2] == "shared_config");
  if (!serverBound) {
    std::string serverState;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (const auto it = m_config.redundancy.find(address); it != m_config.redundancy.end())
        serverState = json::Text(it->second, "ServerState");
    }
    // An address with no redundancy entry leaves serverState empty and is refused like a Standby
    // one.
    if (serverState != "Active") {
      Reply(record, request, 421, ErrorBody("Misdirected request", 421, "this server is not the Active one"),
            "application/json");
      return true;
    }
  }
  StateAnswer answer;
  std::function<void(const std::vector<std::string>&)> hook;
  std::function<void(const std::string&, bool)> monitorHook;
  {
    // Held across both the change and the queueing, so clients see notifications in the order the
    // changes were made, even when two writes arrive at once. m_mutex is taken inside
    // m_stateOrder; taking them the other way round elsewhere could deadlock.
    std::lock_guard<std::mutex> order(m_stateOrder);
    answer = m_config.state->Answer(call);
    if (!answer.handled) return false;
    if (answer.write) {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The first member of the pair marks a notification meant for the calling session alone; the
      // others go to every session, the caller's included.
      for (const auto& [own, text] : answer.notifications) {
        if (own) {
          m_notifications[call.session].push_back(text);
        } else {
          for (const auto& entry : m_sessions) m_notifications[entry.first].push_back(text);
        }
      }
    }
    hook = m_writeHook;
    monitorHook = m_monitorHook;
  }
  // The hooks run with both locks released, so they may call back into the server, as Sessions()
  // here does too. They run before the reply, so their effects are in place when the client gets
  // its answer.
  if (answer.write && hook) hook(Sessions());
  if (answer.write && monitorHook)
    for (const auto& [deviceId, monitored] : answer.monitoring) monitorHook(deviceId, monitored);
  Reply(record, request, answer.status, answer.sharedBody ? *answer.sharedBody : answer.body, "application/json");
  return true;
}

void Server::SetStatus(std::size_t record, int status) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // ClearRequests may have emptied the log since the index was given out; an index beyond the
    // end is then ignored.
    if (record < m_requests.size()) m_requests[record].status = status;
  }
  m_changed.notify_all();
}

void Server::Reply(std::size_t record, web::http::http_request request, int status, const std::string& body,
                   const std::string& contentType, int delayMs) {
  // Everything is captured by value, because a delayed answer is sent long after the caller's
  // strings have gone.
  auto send = [this, record, request, status, body, contentType]() mutable {
    web::http::http_response response(static_cast<web::http::status_code>(status));
    response.set_body(body, contentType);
    // Logged before it goes: a client holding its answer finds it in the log.
    SetStatus(record, status);
    Send(request, response);
  };
  if (delayMs > 0) {
    Schedule(delayMs, std::move(send));
  } else {
    send();
  }
}

// Announces the full length but supplies only the first half, so the client sees a body that
// breaks off: of 10 bytes announced, 5 are there. The log still shows status 200.
void Server::ReplyCut(std::size_t record, web::http::http_request request, const std::string& body) {
  concurrency::streams::producer_consumer_buffer<std::uint8_t> buffer;
  const std::string half = body.substr(0, body.size() / 2);
  buffer.putn_nocopy(reinterpret_cast<const std::uint8_t*>(half.data()), half.size()).wait();
  // Closes only the writing side. The library can still read the half that was stored and then
  // meets the end of the stream.
  buffer.close(std::ios_base::out).wait();
  web::http::http_response response(web::http::status_codes::OK);
  response.set_body(buffer.create_istream(), static_cast<utility::size64_t>(body.size()), "application/json");
  SetStatus(record, 200);
  Send(request, response);
}

// Sends the headers at once and the body in pieces, intervalMs apart, the first without delay: 3
// pieces at 100 ms go out at 0, 100 and 200 ms. No length is given with the stream, so the body
// goes out chunked.
void Server::ReplyTrickled(std::size_t record, web::http::http_request request, const std::string& body, int chunks,
                           int intervalMs) {
  auto text = std::make_shared<const std::string>(body);
  concurrency::streams::producer_consumer_buffer<std::uint8_t> buffer;
  web::http::http_response response(web::http::status_codes::OK);
  response.set_body(buffer.create_istream(), "application/json");
  SetStatus(record, 200);
  Send(request, response);
  const std::size_t count = static_cast<std::size_t>(std::max(chunks, 1));
  // Rounded up, so that count pieces always cover the text: 10 bytes in 4 pieces give 3, 3, 3 and
  // 1. With 5 bytes in 4 pieces the sizes are 2, 2, 1 and 0, and the two minimums keep the last
  // start and length inside the text.
  const std::size_t piece = (text->size() + count - 1) / count;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t from = std::min(i * piece, text->size());
    const std::size_t length = std::min(piece, text->size() - from);
    // Each action holds a share of the text, as the pieces are read from it after this method has
    // returned.
    Schedule(static_cast<int>(i) * intervalMs, [buffer, text, from, length, last = i + 1 == count]() mutable {
      try {
        if (length > 0) {
          buffer.putn_nocopy(reinterpret_cast<const std::uint8_t*>(text->data()) + from, length).wait();
          buffer.sync().wait();  // the piece goes out now, not once a whole chunk has gathered
        }
        // The close is what ends the response, so it is done even if the last piece is empty.
        // Without it the reply would not finish and Stop would wait for it in vain.
        if (last) buffer.close(std::ios_base::out).wait();
      } catch (...) {
      }
    });
  }
}

void Server::SetRedundancy(const std::string& address, const web::json::value& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_config.redundancy[address] = body;
}

// Replaces the whole body of this one address, so an earlier PartnerState is lost and the
// partner's entry stays as it was. ChangeRedundancy is the one that updates both servers.
void Server::SetServerState(const std::string& address, const std::string& serverState) {
  SetRedundancy(address, RedundancyBody(serverState));
}

// From then on a redundancy query to this address gets 404, and with a State the requests bound to
// the Active server get 421.
void Server::RemoveRedundancy(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_config.redundancy.erase(address);
}

void Server::AddRoute(const Route& route) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_config.routes.push_back(route);
}

// Scripts are tried in the order added, so a general one added first hides a narrower one behind
// it. Routes work the other way round, with the latest winning.
void Server::AddScript(const Script& script) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_scripts.push_back(script);
}

void Server::ClearScripts() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_scripts.clear();
}

// Gives every held request the same error answer. The list is swapped out under the lock and
// answered outside it, as Reply locks m_mutex; a request held after the swap waits for the next
// release.
void Server::ReleaseHeld(int status) {
  std::vector<HeldRequest> held;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    held.swap(m_held);
  }
  for (auto& h : held) Reply(h.record, h.request, status, ErrorBody("Released", status, ""), "application/json");
}

void Server::ReleaseHeldAsUsual() {
  std::vector<HeldRequest> held;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    held.swap(m_held);
  }
  // Answered from the state of this moment: if the session ended while the request was held, it
  // now counts as unknown. Scripts are not consulted again.
  for (auto& h : held) AnswerNormally(h.record, h.address, h.request, h.body);
}

// Returns true as soon as at least count requests are held together, and false if the limit passes
// first.
bool Server::WaitForHeld(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, limit, [&] { return m_held.size() >= count; });
}

std::vector<RequestRecord> Server::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

void Server::ClearRequests() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_requests.clear();
}

// The caller must hold m_mutex. It is separate from Count so that WaitForCount can use it in its
// predicate, where locking again would deadlock. Empty method and address match everything, but
// the path must equal the decoded path, without the query.
std::size_t Server::CountLocked(const std::string& method, const std::string& path, const std::string& address) const {
  return static_cast<std::size_t>(std::count_if(m_requests.begin(), m_requests.end(), [&](const RequestRecord& r) {
    return (method.empty() || r.method == method) && r.path == path && (address.empty() || r.address == address);
  }));
}

std::size_t Server::Count(const std::string& method, const std::string& path, const std::string& address) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return CountLocked(method, path, address);
}

bool Server::WaitForCount(const std::string& method, const std::string& path, std::size_t count,
                          std::chrono::milliseconds limit, const std::string& address) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The count covers the whole log since the last ClearRequests, not just new arrivals: to wait
  // for one more after 3, ask for 4.
  return m_changed.wait_for(lock, limit, [&] { return CountLocked(method, path, address) >= count; });
}

std::vector<std::string> Server::Sessions() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> ids;
  for (const auto& entry : m_sessions) ids.push_back(entry.first);
  return ids;
}

// Makes an id known without a login, replacing any entry with the same id. State is told as for a
// real login, but with no workstation.
void Server::AdoptSession(const std::string& sessionId, const std::string& login) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[sessionId] = {login, json::NowMilliseconds(), json::NowMilliseconds()};
  }
  if (m_config.state) m_config.state->SessionStarted(sessionId, login, "");
}

std::string Server::LoginOfSession(const std::string& sessionId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_sessions.find(sessionId);
  return it == m_sessions.end() ? std::string() : it->second.login;
}

void Server::DropSession(const std::string& sessionId) { EndSession(sessionId); }

// The one place where a session is removed, together with its undelivered notifications.
void Server::EndSession(const std::string& sessionId) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ended = m_sessions.erase(sessionId) != 0;
    m_notifications.erase(sessionId);
  }
  // State is told after the lock is released, and only by the call that really erased the entry.
  // An unknown id, or two requests ending the same session at once, thus cause no extra
  // SessionEnded.
  if (ended && m_config.state) m_config.state->SessionEnded(sessionId);
}

}  // namespace sim
