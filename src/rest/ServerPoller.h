// The server poller: asks each of the four server addresses (servers A and B, each on networks 1
// and 2) once a second for its redundancy state, decides which server is current and on which
// network each is best reached, keeps one HTTP client per address, and reports every change of
// its decision through a callback.
#pragma once

#include <cpprest/http_msg.h>
#include <pplx/pplxtasks.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/ErrInfo.h"
#include "net/SyncManager.h"
#include "rest/HttpClient.h"
#include "rest/ReduState.h"
#include "rest/RestPollState.h"

class IDebugLog;

namespace TolvaneCommon {

// Slots: 0 = A on network 1, 1 = A on network 2, 2 = B on network 1, 3 = B on network 2.
inline constexpr unsigned kServerSlots = 4;

// "(Server A, network 1) " ... "(Server B, network 2) "; empty for any other index.
std::string GetServerAndNetwork(unsigned slot);
// Why a poll failed, as the administrator reads it: a refused certificate with the CA file that
// was looked for, a refused connection, a time-out, or the library's own text.
std::string PollFailureText(const web::http::http_exception& e, const std::string& verifyFailure,
                            const Web::HttpClient& client);
// The library's message, or for a connection time-out (code 110) a sentence that says so.
std::string GetHttpError(const web::http::http_exception& e);

// The poller's decision from the last answer of each slot. Not locked: the poller holds its state
// lock around every call.
class PollDecision {
 public:
  using Clock = std::chrono::steady_clock;

  // Stores the slot's answer (none clears it) and decides; gives the state to report, if any. A
  // loss of the active server is held back for one second of the monotonic clock.
  std::optional<RestPollState> Update(unsigned slot, std::optional<RestApi::ReduState> answer, Clock::time_point now);

  // The slot chosen for a server by the network rule.
  unsigned UrlIdx(Redundancy::RedundancyRole role) const;
  // The slot REST requests go to.
  unsigned ActiveUrlIdx() const;
  bool HasAnswer(unsigned slot) const { return slot < kServerSlots && m_answers[slot].has_value(); }
  const RestPollState& Reported() const { return m_reported; }
  unsigned CurrentServer() const { return m_current.load(); }
  // Forgets the answers and the reported state; the current server and the grace mark stay.
  void Reset();

 private:
  RestPollState Decide() const;
  bool IsActive(unsigned slot) const;

  std::array<std::optional<RestApi::ReduState>, kServerSlots> m_answers;
  RestPollState m_reported;
  std::optional<Clock::time_point> m_graceMark;
  std::atomic<unsigned> m_current{0};
};

class ServerPoller : public Network::ISyncTarget {
 public:
  using PollStateCallback = std::function<void(RestPollState)>;
  // A slot's poll fails for a new reason, or (empty reason) answers again; `where` names the
  // server, the network and the address.
  using ProblemCallback = std::function<void(unsigned slot, const std::string& where, const std::string& reason)>;

  ServerPoller();
  ServerPoller(const ServerPoller&) = delete;
  ServerPoller& operator=(const ServerPoller&) = delete;
  ~ServerPoller() override;

  // Only while stopped. An address that forms no URL leaves its slot unreachable.
  void Init(const ServerPollerInfo& info);
  // Bounds each poll's whole exchange, for the clients that Init makes after it; the console
  // keeps the HTTP client's default.
  void SetRequestTimeoutMs(std::uint32_t ms) { m_requestTimeoutMs = ms; }
  void SetPollStateCallback(PollStateCallback callback);
  void SetProblemCallback(ProblemCallback callback);
  ErrInfo Start(unsigned frequency = 1);
  // With `reset` the answers and the reported state are forgotten too.
  void Stop(bool reset);
  // Only while stopped.
  void ResetState();

  void OnSync(Network::ISyncSource* source, long position, int unitsPerSecond) override;
  void OnConnectionFailed();
  void Poll();

  unsigned GetUrlIdx(Redundancy::RedundancyRole role);
  unsigned GetActiveUrlIdx();
  std::shared_ptr<const std::wstring> GetRestServerUrl();
  std::shared_ptr<const std::wstring> GetRestServerUrlA();
  std::shared_ptr<const std::wstring> GetRestServerUrlB();
  std::shared_ptr<Web::HttpClient> GetClient(unsigned slot);
  std::shared_ptr<Web::HttpClient> GetActiveClient();
  std::shared_ptr<Web::HttpClient> GetClientA();
  std::shared_ptr<Web::HttpClient> GetClientB();
  bool IsRestServerAvailable();
  bool IsRestServerAvailableA();
  bool IsRestServerAvailableB();
  RestPollState GetReportedState();

  // The answer through a slot's client with its body read, or none on any failure; never makes a
  // missing client and never throws.
  std::optional<web::http::http_response> RequestServer(unsigned slot, web::http::http_request request,
                                                        const pplx::cancellation_token& token);
  std::optional<web::http::http_response> RequestActiveServer(web::http::http_request request,
                                                              const pplx::cancellation_token& token);
  std::optional<web::http::http_response> RequestServerA(web::http::http_request request,
                                                         const pplx::cancellation_token& token);
  std::optional<web::http::http_response> RequestServerB(web::http::http_request request,
                                                         const pplx::cancellation_token& token);

 private:
  void PollSlot(unsigned slot, const pplx::cancellation_token& token);
  // `problem` says why there is no answer (empty when the failure is no one's to act on).
  std::optional<RestApi::ReduState> GetReduState(unsigned slot, const pplx::cancellation_token& token,
                                                 std::string& problem);
  // Under the state lock: reports the slot's problem when it differs from the last one.
  void NoteProblem(unsigned slot, const std::string& problem);
  std::string SlotName(unsigned slot) const;
  std::shared_ptr<Web::HttpClient> MakeClient(unsigned slot, const std::wstring& url);
  // The slot `pick` chooses under the state lock, unless it has no URL.
  std::optional<web::http::http_response> RequestThroughSlot(const std::function<unsigned(const PollDecision&)>& pick,
                                                             web::http::http_request request,
                                                             const pplx::cancellation_token& token);
  pplx::cancellation_token CurrentToken();
  void Log(int level, const std::string& text) const;
  void Log(int level, const std::wstring& text) const;

  std::unique_ptr<Network::SyncManager> m_clock;
  std::uint32_t m_requestTimeoutMs = Web::HttpClient::kDefaultTimeoutMs;
  PollStateCallback m_callback;
  ProblemCallback m_problemCallback;
  std::mutex m_stateMutex;
  PollDecision m_decision;
  std::array<std::string, kServerSlots> m_problems;  // under the state lock
  std::array<std::shared_ptr<const std::wstring>, kServerSlots> m_urls;
  std::mutex m_tasksMutex;
  std::array<pplx::task<void>, kServerSlots> m_tasks;
  std::mutex m_tokenMutex;
  pplx::cancellation_token_source m_cts;
  std::array<std::mutex, kServerSlots> m_clientMutex;
  std::array<std::shared_ptr<Web::HttpClient>, kServerSlots> m_clients;
  // The slot's last poll was refused (its own task reads and writes it; Init while stopped).
  std::array<std::atomic<bool>, kServerSlots> m_refused{};
  // Its last poll failed while the CA file could not be read (likewise).
  std::array<std::atomic<bool>, kServerSlots> m_caUnreadable{};
  // The server's certificate was refused at the last poll: until a handshake of the poller's own
  // verifies it, the failure is told again without a connection of the HTTP library.
  std::array<std::atomic<bool>, kServerSlots> m_untrusted{};
  std::mutex m_guardMutex;
  bool m_pollGuard = false;
  std::shared_ptr<IDebugLog> m_log;
};

}  // namespace TolvaneCommon
