/*
 * Polls the two servers of a redundant pair, over two networks each, for their redundancy state
 * and picks the address that requests go to. A clock tick runs Poll, which starts a task for each
 * idle slot; PollSlot asks through GetReduState and hands the answer to PollDecision, whose Update
 * returns a state only when it is to be reported. The URL getters and the Request methods read
 * that same decision. m_stateMutex guards the decision and the problem texts, m_clientMutex the
 * client of one slot. Init sets the addresses and belongs before Start or after Stop.
 */
#include "rest/ServerPoller.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "rest/RestHelper.h"

namespace TolvaneCommon {

namespace {

constexpr const char* kReduStatePath = "api/server/redundancy/state";
constexpr int kTimedOutCode = 110;  // ETIMEDOUT
constexpr int kRefusedCode = 111;   // ECONNREFUSED
// What the HTTP library reports for a refused connection too.
constexpr int kUnreachableCode = 113;  // EHOSTUNREACH
constexpr const char* kNotAState = "the answer is not a redundancy state";
constexpr const char* kRefusedText = "connection refused or the address cannot be reached";
constexpr int kProbeSliceMs = 100;  // a stop is noticed within this while a probe waits

// A slot is twice the server plus the network: 0 and 1 are server A on networks 1 and 2, 2 and 3
// are server B. SlotName, Init and ActiveUrlIdx count on this layout.
unsigned FirstSlot(Redundancy::RedundancyRole role) { return role == Redundancy::RedundancyRoleA ? 0u : 2u; }

// One connect to a resolved address within `timeoutMs`: 0 once connected, else its errno.
int ConnectOnce(const addrinfo& address, int timeoutMs, const pplx::cancellation_token& token) {
  // Non-blocking, so that connect does not hold the thread and the loop below can watch the token
  // while the attempt is pending.
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return errno;
  int error = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
  // Time is counted in slices, not measured: with timeoutMs 250 the loop polls at waited 0, 100
  // and 200, so up to 300 ms. An interrupted poll counts as a whole slice.
  for (int waited = 0; error == EINPROGRESS && waited < timeoutMs && !token.is_canceled(); waited += kProbeSliceMs) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kProbeSliceMs) <= 0) continue;
    // A ready socket only means that the attempt has ended; SO_ERROR tells how. It gives 0 for a
    // connection, which ends the loop just as an error does.
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  }
  // Still pending means that the time ran out or the token was cancelled. Both become ETIMEDOUT,
  // which ConnectRefused does not count as a refusal.
  if (error == EINPROGRESS) error = ETIMEDOUT;
  ::close(fd);
  return error;
}

// Whether every address of the URL's host refuses a bare TCP connect, as a refused poll found.
// Asked before the HTTP library is: the library builds a TLS context for every new connection,
// reading the system's whole trust store again, and a refused address makes a new one each poll.
bool ConnectRefused(const std::wstring& url, int timeoutMs, const pplx::cancellation_token& token) {
  std::string host, port;
  try {
    const web::uri uri(RestHelper::ToEnvString(url));
    host = uri.host();
    port = std::to_string(uri.port() > 0 ? uri.port() : (uri.scheme() == "https" ? 443 : 80));
  } catch (const std::exception&) {
    return false;  // the library tells what is wrong with it
  }
  // A URL encloses an IPv6 literal in brackets, but getaddrinfo wants it bare.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  // A name that does not resolve is no refusal: false sends the caller on to the HTTP library,
  // whose own error is then reported.
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) return false;
  bool refused = true;
  // One address that does not refuse is enough to let the library try, so the loop ends there and
  // the remaining addresses are not probed.
  for (const addrinfo* a = found; a != nullptr && refused; a = a->ai_next) {
    const int error = ConnectOnce(*a, timeoutMs, token);
    refused = error == kRefusedCode || error == kUnreachableCode;
  }
  ::freeaddrinfo(found);
  return refused;
}

// The CA file every HTTPS client of the poller verifies with.
bool CaFileReadable() { return ::access(Web::ResolveTrustPath(Web::GetCaPemPath()).c_str(), R_OK) == 0; }

}  // namespace

// The text ends in a blank because it is put in front of log messages; a slot above 3 gives an
// empty text.
std::string GetServerAndNetwork(unsigned slot) {
  switch (slot) {
    case 0: return "(Server A, network 1) ";
    case 1: return "(Server A, network 2) ";
    case 2: return "(Server B, network 1) ";
    case 3: return "(Server B, network 2) ";
    default: return {};
  }
}

std::string GetHttpError(const web::http::http_exception& e) {
  if (e.error_code().value() == kTimedOutCode)
    return "Connection timed out that user took too long to respond from the server";
  return e.what();
}

// A certificate failure is told first, whatever the error code says, because it names the cause
// and the CA file to look at. The client is asked only for that file and for its time limit.
std::string PollFailureText(const web::http::http_exception& e, const std::string& verifyFailure,
                            const Web::HttpClient& client) {
  if (!verifyFailure.empty())
    return "the server's certificate is not trusted (" + verifyFailure + "); the CA file looked for: '" +
           client.CaFile() + "'";
  switch (e.error_code().value()) {
    case kRefusedCode:
    case kUnreachableCode: return kRefusedText;
    case kTimedOutCode: return "no answer within " + std::to_string(client.TimeoutMs() / 1000) + " s";
    default: return e.what();
  }
}

// ---- decision

bool PollDecision::IsActive(unsigned slot) const {
  // A slot without an answer does not count as active. The index is not checked here, so callers
  // pass 0 to 3.
  return m_answers[slot] && m_answers[slot]->ServerState == Redundancy::ServicesControlActive;
}

// Chooses the network by which to reach one server. If both networks answered, the first one
// reporting active wins, and network 1 if neither does; if one answered, it is that one; if none
// did, network 1. For role B with only slot 3 answering the result is 3.
unsigned PollDecision::UrlIdx(Redundancy::RedundancyRole role) const {
  const unsigned net1 = FirstSlot(role);
  const unsigned net2 = net1 + 1;
  if (m_answers[net1] && m_answers[net2]) {
    if (IsActive(net1)) return net1;
    if (IsActive(net2)) return net2;
    return net1;
  }
  return m_answers[net2] && !m_answers[net1] ? net2 : net1;
}

unsigned PollDecision::ActiveUrlIdx() const {
  const unsigned current = m_current.load() == 1 ? 1u : 0u;
  const unsigned other = 1u - current;
  // The server last seen active is searched first: with m_current 1 the order is 2, 3, 0, 1. If no
  // slot is active, the result is that server's network 1, so callers still get a valid index.
  for (unsigned slot : {2 * current, 2 * current + 1, 2 * other, 2 * other + 1})
    if (IsActive(slot)) return slot;
  return 2 * current;
}

RestPollState PollDecision::Decide() const {
  RestPollState state;
  for (Redundancy::RedundancyRole role : {Redundancy::RedundancyRoleA, Redundancy::RedundancyRoleB}) {
    const unsigned slot = UrlIdx(role);
    RestPollState::ServerFields& fields = state.Fields(role);
    // Without an answer the state fields keep the defaults of a fresh RestPollState, so a server
    // that fell silent differs from one that reported. NetworkIdx is set either way: slot 3 for
    // role B gives 3 - 2 = 1.
    if (const auto& answer = m_answers[slot]) {
      fields.ServerState = answer->ServerState;
      fields.PartnerState = answer->PartnerState;
      fields.MainLinkState = answer->MainLinkState;
      fields.ReserveLinkState = answer->ReserveLinkState;
      fields.StorageSyncState = answer->StorageSyncState;
    }
    fields.NetworkIdx = slot - FirstSlot(role);
  }
  return state;
}

// Stores one slot's answer, an empty one for a failed poll, and returns the new state only if it
// is to be reported now. It takes no lock itself; ServerPoller calls it with m_stateMutex held.
std::optional<RestPollState> PollDecision::Update(unsigned slot, std::optional<RestApi::ReduState> answer,
                                                  Clock::time_point now) {
  if (slot >= kServerSlots) return std::nullopt;
  m_answers[slot] = std::move(answer);
  const RestPollState next = Decide();
  // Compared with the last reported state, not the last computed one, so a change held back below
  // is found again at the next answer.
  if (next == m_reported) return std::nullopt;
  const bool aActive = next.A.ServerState == Redundancy::ServicesControlActive;
  const bool bActive = next.B.ServerState == Redundancy::ServicesControlActive;
  bool hasActive = true;
  // If both servers report active, A is taken. If neither does, m_current keeps its value, so
  // ActiveUrlIdx goes on preferring the last active server.
  if (bActive && !aActive) {
    m_current = 1;
  } else if (aActive) {
    m_current = 0;
  } else {
    hasActive = false;
  }
  // Losing the last active server is held back for a second, so that a short gap is not reported.
  // A loss at 0 s sets the mark, a changed state at 0.4 s is dropped, and one at 1.2 s clears the
  // mark and is reported. Nothing fires by itself when the second is over; it takes another
  // answer.
  if (m_graceMark) {
    if (now - *m_graceMark < std::chrono::seconds(1)) return std::nullopt;
    m_graceMark.reset();
  } else if (!hasActive && (m_reported.A.ServerState == Redundancy::ServicesControlActive ||
                            m_reported.B.ServerState == Redundancy::ServicesControlActive)) {
    m_graceMark = now;
    return std::nullopt;
  }
  m_reported = next;
  return next;
}

// m_current is left alone, so ActiveUrlIdx still starts with the server that was active last.
void PollDecision::Reset() {
  for (auto& answer : m_answers) answer.reset();
  m_reported.Reset();
}

// ---- poller

ServerPoller::ServerPoller()
    : m_clock(std::make_unique<Network::SyncManager>(ComponentInfo{}, true)), m_log(::Environment()->DebugLog()) {
  m_clock->AddTarget(this);
  // Empty texts rather than null pointers, because RequestThroughSlot dereferences them untested,
  // even before Init.
  for (auto& url : m_urls) url = std::make_shared<const std::wstring>();
  // Finished tasks let the first Poll find every slot free and give Stop something to wait on.
  for (auto& task : m_tasks) task = pplx::task_from_result();
}

ServerPoller::~ServerPoller() {
  // Poll tasks hold a bare pointer to this object, so a running poller is stopped and its tasks
  // awaited before the members go.
  Stop(true);
  m_clock->DelTarget(this).Silent();
}

void ServerPoller::Log(int level, const std::string& text) const {
  if (m_log) m_log->LogRecord(std::string_view(text), level);
}

void ServerPoller::Log(int level, const std::wstring& text) const {
  if (m_log) m_log->LogRecord(std::wstring_view(text), level);
}

// Gives null after a log line when no client can be made, so that one bad address does not keep
// Init from setting up the other slots.
std::shared_ptr<Web::HttpClient> ServerPoller::MakeClient(unsigned slot, const std::wstring& url) {
  try {
    return Web::HttpClient::Create(web::uri(RestHelper::ToEnvString(url)), true, boost::asio::ssl::context_base::tlsv13,
                                   m_requestTimeoutMs);
  } catch (const std::exception& e) {
    Log(0, "ServerPoller: " + GetServerAndNetwork(slot) + "address forms no URL: " + e.what());
  } catch (...) {
    Log(0, "ServerPoller: " + GetServerAndNetwork(slot) + "address forms no URL");
  }
  return nullptr;
}

// The caller stops polling first: a running clock only causes a log line, and the URLs and slot
// flags below are replaced outside m_stateMutex.
void ServerPoller::Init(const ServerPollerInfo& info) {
  // Polls in flight would report on addresses no longer configured.
  if (m_clock && m_clock->IsStarted()) Log(1, std::string("ServerPoller::Init while polling: stop it first"));
  const wchar_t* format = info.UseTls ? L"https://%ls:%d" : L"http://%ls:%d";
  std::array<std::wstring, kServerSlots> urls;
  const auto address = [&](unsigned first, std::uint32_t port, const std::wstring& host1, const std::wstring& host2) {
    const std::wstring* hosts[2] = {&host1, &host2};
    for (unsigned k = 0; k < 2; ++k) {
      // A zero port or an empty host leaves the slot's URL empty, which means not configured. With
      // ServerRestPortB 0, slots 2 and 3 both stay empty.
      if (port != 0 && !hosts[k]->empty())
        urls[first + k] = wstring_format(format, hosts[k]->c_str(), static_cast<int>(port));
    }
  };
  address(0, info.ServerRestPortA, info.ServerIpAddrA1, info.ServerIpAddrA2);
  address(2, info.ServerRestPortB, info.ServerIpAddrB1, info.ServerIpAddrB2);
  {
    // The old addresses' problems end with them; an address kept keeps its problem, which is
    // then not listed a second time.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Has to run before the next loop replaces m_urls: the comparison needs the old addresses, and
    // SlotName still puts the old one into the callback.
    for (unsigned slot = 0; slot < kServerSlots; ++slot) {
      if (m_problems[slot].empty() || (m_urls[slot] && *m_urls[slot] == urls[slot])) continue;
      m_problems[slot].clear();
      if (m_problemCallback) m_problemCallback(slot, SlotName(slot), {});
    }
  }
  for (unsigned slot = 0; slot < kServerSlots; ++slot) {
    std::shared_ptr<Web::HttpClient> client;
    // The flags describe the last poll of the old address; cleared, they let the first poll of the
    // new one go straight to the HTTP library.
    m_refused[slot] = false;
    m_caUnreadable[slot] = false;
    m_untrusted[slot] = false;
    m_urls[slot] = std::make_shared<const std::wstring>();
    if (!urls[slot].empty()) {
      client = MakeClient(slot, urls[slot]);
      // Set only when a client could be made. An address that forms no URL thus leaves the slot
      // looking unconfigured, and polls of it return early.
      if (client) m_urls[slot] = std::make_shared<const std::wstring>(urls[slot]);
    }
    std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
    m_clients[slot] = std::move(client);
  }
}

void ServerPoller::SetPollStateCallback(PollStateCallback callback) { m_callback = std::move(callback); }

void ServerPoller::SetProblemCallback(ProblemCallback callback) { m_problemCallback = std::move(callback); }

// Slot 3 without an address gives "Server B (network 2)", as 3 % 2 + 1 is 2; a configured address
// follows the network after a comma.
std::string ServerPoller::SlotName(unsigned slot) const {
  std::string name = slot < 2 ? "Server A" : "Server B";
  name += " (network " + std::to_string(slot % 2 + 1);
  const std::shared_ptr<const std::wstring> url = slot < kServerSlots ? m_urls[slot] : nullptr;
  if (url && !url->empty()) name += ", " + text::UTF16_UTF8(*url);
  return name + ")";
}

// Expects m_stateMutex to be held, as PollSlot does. An equal text returns at once, which keeps a
// server that stays down from filling the log; an empty text means that the slot answers again.
// The callback runs under the mutex, so it must not call the poller's methods that lock it.
void ServerPoller::NoteProblem(unsigned slot, const std::string& problem) {
  if (slot >= kServerSlots || m_problems[slot] == problem) return;
  const bool answersAgain = problem.empty();
  m_problems[slot] = problem;
  const std::string where = SlotName(slot);
  // At the default level: the administrator reading the log learns why, once per change.
  Log(1, "ServerPoller: " + where + (answersAgain ? ": answers again" : ": " + problem));
  if (m_problemCallback) m_problemCallback(slot, where, problem);
}

ErrInfo ServerPoller::Start(unsigned frequency) {
  ErrInfo err = ERR_INFO();
  if (!m_clock) return err.StrError("SyncManager is missing");
  // Starting a running poller changes nothing, not even its frequency.
  if (m_clock->IsStarted()) return err;
  if (ErrInfo freq = m_clock->SetSyncFreq(static_cast<int>(frequency), 1); !freq.IsOk()) return freq;
  if (ErrInfo start = m_clock->Start(); !start.IsOk()) {
    m_clock->Stop();
    return start;
  }
  Log(4, std::string("ServerPoller started"));
  return err;
}

// Must not be called from the state or problem callback during a poll: they run inside a poll
// task, and this method waits for those tasks to end.
void ServerPoller::Stop(bool reset) {
  Log(4, std::string("ServerPoller is stopping"));
  if (!m_clock || !m_clock->IsStarted()) return;
  // The clock goes first, so that its ticks start no new tasks while the old ones are cancelled
  // and awaited.
  m_clock->Stop();
  {
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    m_cts.cancel();
  }
  std::array<pplx::task<void>, kServerSlots> tasks;
  {
    std::lock_guard<std::mutex> lock(m_tasksMutex);
    // Waiting is done on copies, so m_tasksMutex is not held while the tasks finish.
    tasks = m_tasks;
  }
  for (unsigned slot = 0; slot < kServerSlots; ++slot) {
    try {
      tasks[slot].wait();
    } catch (const std::exception& e) {
      Log(5, "ServerPoller::Stop task " + std::to_string(slot) + " exception:" + e.what());
    } catch (...) {
      Log(5, "ServerPoller::Stop task " + std::to_string(slot) + " unknown exception");
    }
  }
  {
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    // A cancelled source stays cancelled; without a new one, every poll after the next Start would
    // be cancelled at once.
    m_cts = pplx::cancellation_token_source();
  }
  // Only after the wait, when no awaited task can put an answer back into the cleared decision.
  if (reset) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_decision.Reset();
  }
  Log(4, std::string("ServerPoller stopped"));
}

void ServerPoller::ResetState() {
  // Poll answers update the decision on the REST threads.
  std::lock_guard<std::mutex> lock(m_stateMutex);
  m_decision.Reset();
}

void ServerPoller::OnSync(Network::ISyncSource*, long, int) { Poll(); }

// Asks at once instead of waiting for the next tick.
void ServerPoller::OnConnectionFailed() { Poll(); }

pplx::cancellation_token ServerPoller::CurrentToken() {
  // Locked because Stop replaces the source.
  std::lock_guard<std::mutex> lock(m_tokenMutex);
  return m_cts.get_token();
}

// Starts the polls and returns without waiting for them. A call that finds another one still
// handing out tasks gives up at once, as that one already does the work.
void ServerPoller::Poll() {
  {
    std::lock_guard<std::mutex> lock(m_guardMutex);
    if (m_pollGuard) return;
    m_pollGuard = true;
  }
  Log(5, std::string("ServerPoller: Before creating poll tasks"));
  const pplx::cancellation_token token = CurrentToken();
  {
    std::lock_guard<std::mutex> lock(m_tasksMutex);
    for (unsigned slot = 0; slot < kServerSlots; ++slot) {
      pplx::task<void>& task = m_tasks[slot];
      // A slot still waiting for its server is passed over, so it has one poll in flight at most
      // and does not slow down the other slots.
      if (!task.is_done()) continue;
      try {
        // Returns at once, as the task is done. It picks up an exception the task ended with,
        // since pplx does not tolerate one that nobody observes.
        task.wait();
      } catch (const std::exception& e) {
        Log(5, "ServerPoller::Poll task " + std::to_string(slot) + " exception:" + e.what());
      } catch (...) {
        Log(5, "ServerPoller::Poll task " + std::to_string(slot) + " unknown exception");
      }
      // The token serves twice: a task not yet begun is dropped on a stop, and a running one
      // passes it on to its waits.
      task = pplx::create_task([this, slot, token] { PollSlot(slot, token); }, token);
      Log(5, "ServerPoller: poll task " + std::to_string(slot) + " created");
    }
  }
  Log(5, std::string("ServerPoller: after creating poll tasks, before lock"));
  {
    std::lock_guard<std::mutex> lock(m_guardMutex);
    m_pollGuard = false;
  }
  Log(5, std::string("ServerPoller: after creating poll tasks, after lock"));
}

void ServerPoller::PollSlot(unsigned slot, const pplx::cancellation_token& token) {
  std::string problem;
  // Called without m_stateMutex: it can wait for the network, and on some paths it locks that
  // mutex itself.
  std::optional<RestApi::ReduState> answer = GetReduState(slot, token, problem);
  // A stop is not an answer: the slot keeps what it had.
  if (token.is_canceled()) return;
  std::lock_guard<std::mutex> lock(m_stateMutex);
  NoteProblem(slot, answer ? std::string() : problem);
  // Copied before Update, which overwrites the reported state, so that the log line can show both.
  const RestPollState before = m_decision.Reported();
  if (auto report = m_decision.Update(slot, std::move(answer), PollDecision::Clock::now())) {
    if (m_log) m_log->LogRecord(L"Poll state changed: [" + before.ToString() + L"] -> [" + report->ToString() + L"]");
    // Runs under m_stateMutex, which keeps reports in order; the callback must not call
    // GetReportedState or another method that locks it.
    if (m_callback) m_callback(*report);
  }
}

// Returns the state, or nothing with the reason in problem. Three flags from the last failure
// select a cheap check first, for a refused connection, an unreadable CA file or an untrusted
// certificate; only when that check passes is the full request made.
std::optional<RestApi::ReduState> ServerPoller::GetReduState(unsigned slot, const pplx::cancellation_token& token,
                                                             std::string& problem) {
  // Refused at its last poll: the library is asked again only once the address takes a connection.
  if (m_refused[slot]) {
    const std::shared_ptr<const std::wstring> url = m_urls[slot];
    if (url && !url->empty() && ConnectRefused(*url, static_cast<int>(m_requestTimeoutMs), token)) {
      problem = kRefusedText;
      Log(5, "ServerPoller::GetReduState still refused: " + GetServerAndNetwork(slot));
      return std::nullopt;
    }
  }
  m_refused[slot] = false;
  // Likewise while the CA file that made the last poll fail still cannot be read: the same
  // failure, told again without building a context that cannot be set up.
  if (m_caUnreadable[slot]) {
    if (!CaFileReadable()) {
      std::lock_guard<std::mutex> lock(m_stateMutex);
      // Handing back the stored text unchanged lets NoteProblem see no change and stay quiet.
      problem = m_problems[slot];
      return std::nullopt;
    }
    m_caUnreadable[slot] = false;
  }
  std::shared_ptr<Web::HttpClient> client = GetClient(slot);
  if (!client) {
    const std::shared_ptr<const std::wstring> url = m_urls[slot];
    // A slot without an address has no answer and no problem either, so nothing is logged for it.
    if (!url || url->empty()) return std::nullopt;
    // Earlier failures drop the slot's client, so a new one is made here and stored for the
    // Request methods too.
    client = MakeClient(slot, *url);
    if (!client) {
      problem = "the address forms no URL";
      return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
    m_clients[slot] = client;
  }
  // Likewise while the server's certificate is still refused: every connection of the HTTP
  // library reads the system's whole trust bundle, a handshake of our own does not.
  if (m_untrusted[slot]) {
    if (!client->ProbeServerTrust(token).empty() && !token.is_canceled()) {
      {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        problem = m_problems[slot];
      }
      Log(5, "ServerPoller::GetReduState still not trusted: " + GetServerAndNetwork(slot));
      // Made afresh at the next poll, with the CA file named then.
      std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
      // Dropped only if it is still the client used here; one put in its place meanwhile stays.
      if (m_clients[slot] == client) m_clients[slot].reset();
      return std::nullopt;
    }
    m_untrusted[slot] = false;
  }
  client->TakeVerifyFailure();  // a note left by another request is not this poll's
  // Set in advance, so that every exit below without a reason of its own, such as a body that is
  // no JSON, reports this one.
  problem = kNotAState;
  try {
    // One time limit covers the request and the reading of the body together.
    Web::RequestDeadline deadline(token, client->TimeoutMs());
    try {
      web::http::http_response response = deadline.Await(client->request("GET", kReduStatePath, deadline.Token()));
      if (response.status_code() != web::http::status_codes::OK) {
        problem = std::string(kNotAState) + " (HTTP status " + std::to_string(response.status_code()) + ")";
        return std::nullopt;
      }
      JSON::Value value;
      if (!RestHelper::StringToJsonValue(deadline.ReadBody(response), value)) return std::nullopt;
      // An object without a text "ServerState" is some other answer and must not be stored as a
      // state.
      if (value.Type() != JSON::Type_Object || !value.TryGetOpt<std::wstring>(L"ServerState")) return std::nullopt;
      RestApi::ReduState state;
      state.FromJson(value);
      return state;
    } catch (const web::http::http_exception& e) {
      // A stop says nothing about the server, so the flags and the client stay as they were.
      if (token.is_canceled()) return std::nullopt;
      const std::string verifyFailure = client->TakeVerifyFailure();
      problem = PollFailureText(e, verifyFailure, *client);
      // These flags decide which cheap check the next poll starts with. A certificate failure sets
      // m_untrusted, code 111 or 113 sets m_refused, and the CA file is tested after any HTTP
      // failure.
      m_untrusted[slot] = !verifyFailure.empty();
      const int code = e.error_code().value();
      m_refused[slot] = code == kRefusedCode || code == kUnreachableCode;
      m_caUnreadable[slot] = !CaFileReadable();
      Log(5, "ServerPoller::GetReduState exception: " + GetServerAndNetwork(slot) + GetHttpError(e));
      std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
      // The next poll starts with a new client rather than the one that failed.
      if (m_clients[slot] == client) m_clients[slot].reset();
      return std::nullopt;
    }
  } catch (...) {
    // Any other failure (a body that is no JSON, a cancelled wait) counts as no answer.
    return std::nullopt;
  }
}

unsigned ServerPoller::GetUrlIdx(Redundancy::RedundancyRole role) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_decision.UrlIdx(role);
}

unsigned ServerPoller::GetActiveUrlIdx() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_decision.ActiveUrlIdx();
}

std::shared_ptr<const std::wstring> ServerPoller::GetRestServerUrl() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  // The shared pointer keeps the text valid for the caller even if Init replaces the address. The
  // text is empty when the chosen slot has no address.
  return m_urls[m_decision.ActiveUrlIdx()];
}

std::shared_ptr<const std::wstring> ServerPoller::GetRestServerUrlA() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_urls[m_decision.UrlIdx(Redundancy::RedundancyRoleA)];
}

std::shared_ptr<const std::wstring> ServerPoller::GetRestServerUrlB() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_urls[m_decision.UrlIdx(Redundancy::RedundancyRoleB)];
}

std::shared_ptr<Web::HttpClient> ServerPoller::GetClient(unsigned slot) {
  if (slot >= kServerSlots) return nullptr;
  std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
  return m_clients[slot];
}

// Null when the chosen slot has no address or its client was dropped after a failed poll, so
// callers test the result.
std::shared_ptr<Web::HttpClient> ServerPoller::GetActiveClient() { return GetClient(GetActiveUrlIdx()); }
std::shared_ptr<Web::HttpClient> ServerPoller::GetClientA() {
  return GetClient(GetUrlIdx(Redundancy::RedundancyRoleA));
}
std::shared_ptr<Web::HttpClient> ServerPoller::GetClientB() {
  return GetClient(GetUrlIdx(Redundancy::RedundancyRoleB));
}

// Any answer counts, also that of a server that is not active.
bool ServerPoller::IsRestServerAvailable() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  for (unsigned slot = 0; slot < kServerSlots; ++slot)
    if (m_decision.HasAnswer(slot)) return true;
  return false;
}

bool ServerPoller::IsRestServerAvailableA() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_decision.HasAnswer(0) || m_decision.HasAnswer(1);
}

bool ServerPoller::IsRestServerAvailableB() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_decision.HasAnswer(2) || m_decision.HasAnswer(3);
}

// Can lag behind the answers while the loss of the active server is being held back.
RestPollState ServerPoller::GetReportedState() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_decision.Reported();
}

// Any failure, a missing client or a timeout gives an empty result, and the other network is not
// tried. A response with an error status is returned like any other. The slot's mutex is held
// throughout, so requests through one slot run one after another.
std::optional<web::http::http_response> ServerPoller::RequestServer(unsigned slot, web::http::http_request request,
                                                                    const pplx::cancellation_token& token) {
  if (slot >= kServerSlots) return std::nullopt;
  std::lock_guard<std::mutex> lock(m_clientMutex[slot]);
  if (!m_clients[slot]) return std::nullopt;
  try {
    Web::RequestDeadline deadline(token, m_clients[slot]->TimeoutMs());
    web::http::http_response response = deadline.Await(m_clients[slot]->request(request, deadline.Token()));
    // Waits for the whole body within the same time limit, so the caller can read it without
    // waiting for the network.
    deadline.Await(response.content_ready());
    return response;
  } catch (...) {
    return std::nullopt;
  }
}

// The slot is chosen under m_stateMutex, which is released before the request, so that a slow
// server does not hold up the polls. The pick function therefore must not lock that mutex itself,
// and must return 0 to 3.
std::optional<web::http::http_response> ServerPoller::RequestThroughSlot(
    const std::function<unsigned(const PollDecision&)>& pick, web::http::http_request request,
    const pplx::cancellation_token& token) {
  unsigned slot = 0;
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    slot = pick(m_decision);
    if (m_urls[slot]->empty()) return std::nullopt;
  }
  return RequestServer(slot, std::move(request), token);
}

// Goes to the last active server if no slot reports active, and is then answered or fails there.
std::optional<web::http::http_response> ServerPoller::RequestActiveServer(web::http::http_request request,
                                                                          const pplx::cancellation_token& token) {
  return RequestThroughSlot([](const PollDecision& d) { return d.ActiveUrlIdx(); }, std::move(request), token);
}

std::optional<web::http::http_response> ServerPoller::RequestServerA(web::http::http_request request,
                                                                     const pplx::cancellation_token& token) {
  return RequestThroughSlot([](const PollDecision& d) { return d.UrlIdx(Redundancy::RedundancyRoleA); },
                            std::move(request), token);
}

// Reaches server B whether or not it is the active one; only the network is chosen.
std::optional<web::http::http_response> ServerPoller::RequestServerB(web::http::http_request request,
                                                                     const pplx::cancellation_token& token) {
  return RequestThroughSlot([](const PollDecision& d) { return d.UrlIdx(Redundancy::RedundancyRoleB); },
                            std::move(request), token);
}

}  // namespace TolvaneCommon
