// The REST client's session state machine: owns the server poller and decides, from what the
// poller finds and from the server's answers, whether the console is disconnected, waiting for a
// login, logging in, loading, fetching notifications or checking its session after a reconnect.
// Every change of state runs as one step of a single internal task chain, in arrival order.
#pragma once

#include <pplx/pplxtasks.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "intercom/UserPermissions.h"
#include "net/ISyncManager.h"
#include "rest/RestClient.h"
#include "rest/RestPollState.h"
#include "rest/ServerPoller.h"

namespace RestApi {

class RestClient::InternalData : public Network::ISyncTarget {
 public:
  enum State : std::uint32_t {
    Disconnected = 0,            // no Active server known, or the client is stopped
    WaitingUserCredentials = 1,  // a server is reachable, no login parameters are stored
    WaitingSessionId = 2,        // the login request is under way
    SessionEstablished = 3,      // a session is open; neither the load nor the fetch runs
    LoadingInitialData = 4,
    PollingNotifications = 5,
    CheckingSessionAfterReconnect = 6,
  };

  // The state's text; state 3 has none and is written as its number.
  static std::wstring StateToStr(State state);

  static constexpr unsigned kReloadAttemptsLimit = 10;
  // After a failed login the next one waits this long, twice as long after each further failure,
  // at most the poll interval.
  static constexpr std::uint32_t kFirstLoginRetryMs = 125;
  static constexpr std::uint32_t kMaxLoginRetryMs = 1000;
  // Relogins that answers 401 may cause in a row before the client gives up.
  static constexpr unsigned kUnauthorizedReloadsLimit = 3;

  explicit InternalData(RestClient& owner);
  InternalData(const InternalData&) = delete;
  InternalData& operator=(const InternalData&) = delete;
  ~InternalData() override;

  ErrInfo Init(const TolvaneCommon::ServerPollerInfo& info);
  ErrInfo Start();
  // On the caller's thread, with the owner's stopping flag raised: stops the poller, drains the
  // chain and the requests, logs a held session out and forgets everything.
  void Stop();
  // The client is going away: stops the poller and ends the chain, the requests and the session
  // check, with no logout and no event of its own.
  void Shutdown();

  // Entry points: each returns at once and appends its work to the chain (nothing while stopping).
  int LogIn(std::shared_ptr<LoginParams> params);
  int LogOut();
  void OnConnectionPollEvent(TolvaneCommon::RestPollState state);
  void OnSessionCreated(std::shared_ptr<const std::string> sessionId);
  // `sentSession`: the session the refused request carried; a refusal of a session that is no
  // longer held (an answer that arrived after a logout or a relogin) changes nothing.
  void OnUnauthorized(RestClientRequestType kind, std::shared_ptr<const std::string> sentSession = nullptr);
  void OnSessionKickedOut(std::shared_ptr<const std::string> sessionId);
  // On the caller's thread.
  void OnSessionDeleted(std::shared_ptr<const std::string> sessionId);
  void OnRequestError(RestClientRequestType kind);
  // A request ended without an answer the session machine heard of (transport failure, time-out,
  // unreadable body, no session): a load step waiting for it fails as if refused.
  void OnLoadStepUnanswered(RestClientRequestType kind);
  // The login request got no answer at all.
  void OnLoginUnanswered();
  // An answer was refused for its size. Asking again would get the same answer: a load step or a
  // login fails at once and the next try waits for the administrator.
  void OnAnswerTooLarge(RestClientRequestType kind);
  // The login was answered with something that is not a session id: a failed login.
  void OnLoginAnswerUnusable();
  // How long the next login waits (see kFirstLoginRetryMs); any thread.
  std::uint32_t LoginDelayMs() const;
  unsigned FailedLogins() const { return m_failedLogins.load(); }
  // A request that carried the session got an answer 200.
  void OnSessionAnswered() { m_unauthorizedReloads = 0; }
  void BeginLoadingInitialData();
  void LoadNext(RestClientRequestType kind);
  void OnCurrentUserReceived(std::shared_ptr<User> user);
  void OnPendingNotifications();
  void OnPollingNotificationsEnabledChanged();
  void OnSync(Network::ISyncSource* source, long position, int unitsPerSecond) override;

  // Accessors, any thread.
  std::shared_ptr<LoginParams> GetLoginParams();
  std::shared_ptr<const std::string> GetSessionId();
  void ResetLoginParams();
  std::shared_ptr<User> GetCurrentUser();
  State GetState() const { return m_state.load(); }
  unsigned ReloadAttemptsLimit() const { return kReloadAttemptsLimit; }
  // The current user's role; Operator when no user or no role is known.
  TolvaneCommon::UserRole GetCurrentUserRole();
  bool PollingNotificationsStarted() const;
  // The fetch checks; any thread.
  void CheckGetNotificationsManually();
  void CheckGetNotificationsOnSync();

  std::shared_ptr<const std::wstring> GetRestServerUrl() { return m_poller.GetRestServerUrl(); }
  std::shared_ptr<const std::wstring> GetRestServerAUrl() { return m_poller.GetRestServerUrlA(); }
  std::shared_ptr<const std::wstring> GetRestServerBUrl() { return m_poller.GetRestServerUrlB(); }
  std::shared_ptr<Web::HttpClient> GetActiveClient() { return m_poller.GetActiveClient(); }
  std::shared_ptr<Web::HttpClient> GetClientA() { return m_poller.GetClientA(); }
  std::shared_ptr<Web::HttpClient> GetClientB() { return m_poller.GetClientB(); }
  TolvaneCommon::ServerPoller& Poller() { return m_poller; }
  // Runs on the login's thread once its answer's session is held and before the chain is given
  // it: a test stops the client in exactly that window.
  void SetSessionArrivingHook(std::function<void()> hook);

 private:
  void CreateInternalTask(std::function<void()> step);
  void InternalSetState(State state);
  void InternalReload();
  // Forgets the current user; forgets the held session when `id` is empty or names it, and
  // then answers true.
  bool CheckResetSession(const std::string* id);
  void InternalStopNotificationsPollAndWorkTasks();
  // Work tasks stopped; unless disconnected: waiting for credentials and event 11 Failed.
  void InternalFailurePath(RestClientRequestType kind);
  void InternalBeginLoadingInitialData();
  void InternalLoadNext(RestClientRequestType kind);
  // `final`: asking again cannot help (the answer is over the limit); an essential step then
  // fails the load without a reload and forgets the credentials.
  void InternalOnLoadStepError(RestClientRequestType kind, bool final = false);
  void InternalOnLoadingDone();
  void InternalOnPendingNotifications();
  // State PollingNotifications, then the clock or one fetch at once.
  void InternalStartFetching();
  void StartClock();
  void StopClock();
  void StartSessionCheck();
  void Fire(std::shared_ptr<Sync::Event> event) { m_owner.Fire(std::move(event)); }

  RestClient& m_owner;
  pplx::task<void> m_chainTail;
  std::mutex m_chainMutex;
  pplx::cancellation_token_source m_chainSource;
  std::atomic<State> m_state{Disconnected};
  RestClientRequestType m_loadStepKind{};
  bool m_loading = false;
  std::mutex m_loginMutex;
  std::shared_ptr<LoginParams> m_loginParams;
  std::mutex m_userMutex;
  std::shared_ptr<User> m_currentUser;
  std::mutex m_sessionMutex;
  std::shared_ptr<const std::string> m_sessionId;
  // A login's session from its answer until the task chain takes it: a stop that cancels that
  // task closes it, so no session stays open on the server that the client has forgotten.
  std::shared_ptr<const std::string> m_arrivingSession;
  std::function<void()> m_sessionArrivingHook;
  TolvaneCommon::ServerPoller m_poller;
  unsigned m_reloadAttempts = 0;  // essential load steps failed in a row
  std::atomic<std::uint64_t> m_notificationSignals{0};
  std::unique_ptr<Network::ISyncManager> m_clock;  // only with UseNotificationsClock
  std::atomic<unsigned> m_unauthorizedReloads{0};
  std::atomic<unsigned> m_failedLogins{0};  // logins in a row that gave no usable session
  std::mutex m_checkMutex;
  pplx::task<void> m_sessionCheck;  // the continuation of the session check, waited for at stop
};

}  // namespace RestApi
