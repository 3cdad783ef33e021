/*
 * Drives the REST client's session from connection through login, initial load and notification
 * fetch to logout. Poll results, server answers and the caller's logins and logouts are turned
 * into steps appended to one task chain, where each step looks at the current state again before
 * acting on it. The login parameters, session id and current user are shared with other threads,
 * each behind its own mutex. A lost server leaves the session id held, so that a reconnect can
 * check it rather than log in anew. Shutdown drains the chain, the requests and the session check
 * in that order, and Stop adds the logout and clears what is left.
 */
#include "rest/RestClientInternal.h"

#include <atomic>
#include <exception>

#include "base/Bimap.h"
#include "base/EnumConvert.h"
#include "base/utfconv.h"
#include "core/RetryDelay.h"
#include "net/SyncManager.h"
#include "rest/LoginParams.h"
#include "rest/RestClientEvents.h"

namespace RestApi {

using TolvaneCommon::Event::RestClientLoadingStatus;
using TolvaneCommon::Event::RestClientRequestError;

namespace {

const cmn::EnumConvert<RestClient::InternalData::State>& StateConv() {
  using State = RestClient::InternalData::State;
  // SessionEstablished has no row, so StateToStr falls back to its number and writes "3" for it.
  static const cmn::EnumConvert<State> conv({
      {State::Disconnected, L"Disconnected"},
      {State::WaitingUserCredentials, L"WaitingUserCredentials"},
      {State::WaitingSessionId, L"WaitingSessionId"},
      {State::LoadingInitialData, L"LoadingInitialData"},
      {State::PollingNotifications, L"PollingNotifications"},
      {State::CheckingSessionAfterReconnect, L"CheckingSessionAfterReconnect"},
  });
  return conv;
}

}  // namespace

std::wstring RestClient::InternalData::StateToStr(State state) {
  const std::wstring& text = StateConv().ToStr(state);
  return text.empty() ? std::to_wstring(static_cast<std::uint32_t>(state)) : text;
}

// Both tasks start out completed: the first chain step can then run at once, and the first session
// check finds nothing to wait for.
RestClient::InternalData::InternalData(RestClient& owner)
    : m_owner(owner), m_chainTail(pplx::task_from_result()), m_sessionCheck(pplx::task_from_result()) {
  m_poller.SetPollStateCallback([this](TolvaneCommon::RestPollState state) { OnConnectionPollEvent(state); });
  m_poller.SetProblemCallback([this](unsigned slot, const std::string& where, const std::string& reason) {
    // Fired straight from the poller's callback, not through the chain, because a problem report
    // changes no state.
    Fire(std::make_shared<TolvaneCommon::Event::ConnectionProblem>(slot, text::UTF8_UTF16(where),
                                                                   text::UTF8_UTF16(reason)));
  });
}

// The failure count sets the wait: 125 ms after one failed login, 250 after two, 500 after three,
// and 1000 from the fourth on, where the upper limit holds.
std::uint32_t RestClient::InternalData::LoginDelayMs() const {
  return Core::RetryDelayMs(m_failedLogins.load(), kFirstLoginRetryMs, kMaxLoginRetryMs);
}

// Stops nothing itself. Chain steps and poller callbacks hold a bare this, so Stop or Shutdown
// must have finished before the object goes away.
RestClient::InternalData::~InternalData() = default;

ErrInfo RestClient::InternalData::Init(const TolvaneCommon::ServerPollerInfo& info) {
  m_poller.Init(info);
  // The check for an existing clock keeps a repeated Init from replacing it and registering this
  // object as a target again.
  if (m_owner.GetClientInfo().UseNotificationsClock && !m_clock) {
    m_clock = std::make_unique<Network::SyncManager>(ComponentInfo{}, true);
    Network::SyncManagerInfo clockInfo;
    clockInfo.unitsPerSecond = 1;
    clockInfo.unitsPerTact = 1;
    ErrInfo err = m_clock->Init(clockInfo);
    if (!err.IsOk()) return err;
    m_clock->AddTarget(this);
  }
  return ERR_INFO();
}

ErrInfo RestClient::InternalData::Start() {
  ErrInfo err = m_poller.Start();
  if (!err.IsOk()) return err;
  InternalSetState(Disconnected);
  return err;
}

// Makes the step a continuation of the current tail and then the new tail, so steps run one at a
// time in the order they were appended. The mutex keeps two threads from attaching to the same
// tail. A step must not wait for one appended after it, since that one cannot start before it
// returns.
void RestClient::InternalData::CreateInternalTask(std::function<void()> step) {
  if (m_owner.IsStopping()) return;
  std::lock_guard<std::mutex> lock(m_chainMutex);
  m_chainTail = m_chainTail.then(
      [this, step = std::move(step)](pplx::task<void> previous) {
        // The continuation takes the previous task itself, not its result, so it also runs after a
        // cancelled or failed one. Waiting here observes such an outcome and drops it.
        try {
          previous.wait();
        } catch (...) {
        }
        // An exception ends here with a log line, so one failed step does not keep later ones from
        // running.
        try {
          step();
        } catch (const std::exception& e) {
          m_owner.Log(0, std::string("InternalTask exception: ") + e.what());
        } catch (...) {
          m_owner.Log(0, std::string("InternalTask exception: unknown"));
        }
      },
      m_chainSource.get_token());
}

void RestClient::InternalData::InternalSetState(State state) {
  const State old = m_state.load();
  // Setting the current state again is a no-op and leaves no log line.
  if (old == state) return;
  m_owner.Log(4, L"state changed from " + StateToStr(old) + L" to " + StateToStr(state));
  m_state = state;
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Hands out a shared pointer copied under the lock, so the caller's parameters stay alive even if
// ResetLoginParams runs right after. GetSessionId and GetCurrentUser work the same way.
std::shared_ptr<LoginParams> RestClient::InternalData::GetLoginParams() {
  std::lock_guard<std::mutex> lock(m_loginMutex);
  return m_loginParams;
}

void RestClient::InternalData::ResetLoginParams() {
  std::lock_guard<std::mutex> lock(m_loginMutex);
  m_loginParams.reset();
}

std::shared_ptr<const std::string> RestClient::InternalData::GetSessionId() {
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  return m_sessionId;
}

std::shared_ptr<User> RestClient::InternalData::GetCurrentUser() {
  std::lock_guard<std::mutex> lock(m_userMutex);
  return m_currentUser;
}

bool RestClient::InternalData::CheckResetSession(const std::string* id) {
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_currentUser.reset();
  }
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  // A null or empty id matches whatever session is held, otherwise the text must be equal. With
  // "A" held, "B" answers false and keeps it, while null answers true and drops it. A second call
  // then answers false, which lets callers fire the reset event just once per session.
  if (m_sessionId && (id == nullptr || id->empty() || *id == *m_sessionId)) {
    m_sessionId.reset();
    return true;
  }
  return false;
}

void RestClient::InternalData::InternalStopNotificationsPollAndWorkTasks() {
  // The clock goes first, so that it cannot prompt a new fetch once the work tasks have been
  // stopped.
  StopClock();
  m_owner.StopWorkTasks();
}

void RestClient::InternalData::InternalFailurePath(RestClientRequestType kind) {
  InternalStopNotificationsPollAndWorkTasks();
  // Disconnected has to stay as it is: with WaitingUserCredentials set here, OnConnectionPollEvent
  // would take the client for connected and skip the reload or session check when the server
  // returns.
  if (m_state.load() == Disconnected) return;
  InternalSetState(WaitingUserCredentials);
  Fire(std::make_shared<RestClientLoadingStatus>(RestClientLoadingStatus::Failed, kind));
}

// Starts over without a session: logs in again if login parameters are stored, otherwise waits for
// new ones. Runs inside a chain step, so its state changes need no step of their own.
void RestClient::InternalData::InternalReload() {
  if (CheckResetSession(nullptr)) Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionResetEvent>());
  InternalStopNotificationsPollAndWorkTasks();
  if (GetLoginParams()) {
    InternalSetState(WaitingSessionId);
    m_owner.CreateSession(m_owner.NextRequestId());
  } else {
    InternalSetState(WaitingUserCredentials);
  }
}

// The request id is drawn on the caller's thread and returned before the step runs. The login
// request or the error event carries the same id, so the caller can match the outcome. Returns -1,
// with nothing queued, when stopping or without parameters.
int RestClient::InternalData::LogIn(std::shared_ptr<LoginParams> params) {
  if (m_owner.IsStopping() || !params) return -1;
  const int id = m_owner.NextRequestId();
  CreateInternalTask([this, params, id] {
    {
      std::lock_guard<std::mutex> lock(m_loginMutex);
      m_loginParams = params;
    }
    // New credentials start with a full allowance of reload attempts.
    m_reloadAttempts = 0;
    if (m_state.load() != Disconnected) {
      const bool loginUnderWay = m_state.load() == WaitingSessionId;
      InternalSetState(WaitingSessionId);
      // The last login has had its outcome, but its task may not have ended yet: this one would
      // be refused as if it still ran, and the state would wait for a session nothing asks for.
      if (!loginUnderWay) m_owner.WaitForKind(RestClientRequestType::Login, "Login task exception: ");
      m_owner.CreateSession(id);
    } else {
      // This request fails, but its parameters stay stored: when the poller next reports an Active
      // server and no session is held, InternalReload logs in with them.
      Fire(std::make_shared<RestClientRequestError>(id, RestClientRequestType::Login));
    }
  });
  return id;
}

int RestClient::InternalData::LogOut() {
  if (m_owner.IsStopping()) return -1;
  const int id = m_owner.NextRequestId();
  CreateInternalTask([this, id] {
    // Dropped before anything else, so that a session from a login still under way finds no
    // parameters in OnSessionCreated and is closed again.
    ResetLoginParams();
    if (m_state.load() != Disconnected) StopClock();
    if (m_state.load() != Disconnected) {
      InternalSetState(WaitingUserCredentials);
      const std::shared_ptr<const std::string> session = GetSessionId();
      if (session && !session->empty()) {
        m_owner.DeleteSession(id, session);
      } else {
        // Nothing to log out of; the caller still hears about its request.
        Fire(std::make_shared<RestClientRequestError>(id, RestClientRequestType::Logout));
      }
    } else {
      // With no server to send the logout to, the session is just forgotten locally.
      CheckResetSession(nullptr);
      InternalStopNotificationsPollAndWorkTasks();
      Fire(std::make_shared<RestClientRequestError>(id, RestClientRequestType::Logout));
      Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionResetEvent>());
    }
  });
  return id;
}

// Sorts a poll result into three cases: the server is not Active and the client disconnects, the
// client was already connected and nothing restarts, or the server has just become Active. In the
// last case a held session is checked and a missing one leads to InternalReload.
void RestClient::InternalData::OnConnectionPollEvent(TolvaneCommon::RestPollState state) {
  CreateInternalTask([this, state] {
    m_owner.Log(4, L"ServerPoller: " + state.ToString());
    // The state is told after the work tasks were stopped: a request made on hearing it (the
    // password policy once the server is Active) must not be cancelled by this very change.
    const auto tell = [this, &state] { Fire(std::make_shared<TolvaneCommon::Event::RestClientPollStateEvent>(state)); };
    if (state.GetCurrentServerState() != Redundancy::ServicesControlActive) {
      // The session id is kept through the disconnect, which is what makes the check after a
      // reconnect possible.
      InternalSetState(Disconnected);
      InternalStopNotificationsPollAndWorkTasks();
      tell();
      return;
    }
    if (m_state.load() != Disconnected) {
      tell();
      return;
    }
    const std::shared_ptr<const std::string> session = GetSessionId();
    if (session && !session->empty()) {
      InternalStopNotificationsPollAndWorkTasks();
      InternalSetState(CheckingSessionAfterReconnect);
      tell();
      StartSessionCheck();
    } else {
      InternalReload();
      tell();
    }
  });
}

// Uses an ordinary request as a probe: if it succeeds, the server still accepts the held session.
// The continuation takes no decision itself but appends a step, so the outcome is judged in order
// with the other events.
void RestClient::InternalData::StartSessionCheck() {
  auto [id, check] = m_owner.GetPflParamsPair(false);
  if (id == -1) return;
  // Shared with Shutdown, which waits for the same task. Waiting with the lock held cannot block
  // the check, as its continuation never takes this mutex.
  std::lock_guard<std::mutex> lock(m_checkMutex);
  m_sessionCheck.wait();  // an earlier check ended with the work that was stopped before this one
  m_sessionCheck = check.then([this](pplx::task<PflResult> done) {
    bool ok = false;
    try {
      if (done.wait() != pplx::completed) return;  // cancelled by a stop of the work
      ok = done.get().IsOk();
    } catch (...) {
    }
    CreateInternalTask([this, ok] {
      // Something else decided meanwhile (the server was lost, a new login ran).
      if (m_state.load() != CheckingSessionAfterReconnect) return;
      if (!ok) {
        InternalReload();
        return;
      }
      Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionRestoredEvent>());
      // The initial data is not loaded again: a restored session goes straight to the end of
      // loading.
      InternalOnLoadingDone();
    });
  });
}

void RestClient::InternalData::SetSessionArrivingHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  m_sessionArrivingHook = std::move(hook);
}

void RestClient::InternalData::OnSessionCreated(std::shared_ptr<const std::string> sessionId) {
  if (m_owner.IsStopping()) return;
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    // Recorded before the step is queued, so Stop can still find and close this session if it
    // cancels the step.
    m_arrivingSession = sessionId;
    hook = m_sessionArrivingHook;
  }
  // Called with the lock released: a hook that stops the client would otherwise block on
  // m_sessionMutex, which Stop takes too.
  if (hook) hook();
  CreateInternalTask([this, sessionId] {
    {
      std::lock_guard<std::mutex> lock(m_sessionMutex);
      // Compares pointers, not text, so a newer login's session that has taken the place meanwhile
      // is left alone.
      if (m_arrivingSession == sessionId) m_arrivingSession.reset();
    }
    if (!GetLoginParams()) {
      // Logged out (or kicked out) while the login was under way: the user no longer wants this
      // session, so it is closed again rather than kept.
      m_owner.DeleteSession(m_owner.NextRequestId(), sessionId);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(m_sessionMutex);
      m_sessionId = sessionId;
    }
    if (!m_owner.AutoLoadInitialData()) {
      // Without the automatic load this is the point where the login counts as successful.
      // Otherwise the failure count is cleared in InternalOnLoadingDone, so a session whose load
      // never finishes does not shorten the next wait.
      m_failedLogins = 0;
      InternalSetState(SessionEstablished);
    } else if (m_state.load() != Disconnected) {
      InternalBeginLoadingInitialData();
    }
  });
}

void RestClient::InternalData::OnUnauthorized(RestClientRequestType kind,
                                              std::shared_ptr<const std::string> sentSession) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, kind, sentSession] {
    if (m_state.load() == Disconnected) return;
    if (sentSession) {
      const std::shared_ptr<const std::string> held = GetSessionId();
      if (!held || *held != *sentSession) return;
    }
    if (kind == RestClientRequestType::Login) {
      // The server refused these credentials: sending them again would only loop.
      ++m_failedLogins;
      ResetLoginParams();
      InternalFailurePath(kind);
      return;
    }
    // The count rises before the comparison: with a limit of 3, the first three refusals in a row
    // each cause a reload, and the fourth gives up and forgets the credentials. OnSessionAnswered
    // sets it back to zero in between.
    if (++m_unauthorizedReloads > kUnauthorizedReloadsLimit) {
      m_unauthorizedReloads = 0;
      if (CheckResetSession(nullptr)) Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionResetEvent>());
      ResetLoginParams();
      InternalFailurePath(kind);
      return;
    }
    // Counted as a failed login too, so repeated refusals lengthen the wait given by LoginDelayMs.
    ++m_failedLogins;
    InternalReload();
  });
}

void RestClient::InternalData::OnSessionKickedOut(std::shared_ptr<const std::string> sessionId) {
  if (m_owner.IsStopping()) return;
  // The session is forgotten at once on the caller's thread; the state change and the stop of the
  // work follow as a chain step.
  if (CheckResetSession(sessionId.get())) {
    CreateInternalTask([this] {
      ResetLoginParams();
      InternalStopNotificationsPollAndWorkTasks();
      InternalSetState(WaitingUserCredentials);
    });
  }
  Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionResetEvent>());
  Fire(std::make_shared<RestClientLoadingStatus>(RestClientLoadingStatus::KickedOut));
}

void RestClient::InternalData::OnSessionDeleted(std::shared_ptr<const std::string> sessionId) {
  if (m_owner.IsStopping()) return;
  CheckResetSession(sessionId.get());
}

void RestClient::InternalData::OnRequestError(RestClientRequestType kind) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, kind] {
    switch (m_state.load()) {
      // With a session open or being checked, one failed request says nothing about the session,
      // so the state stays.
      case SessionEstablished:
      case PollingNotifications:
      case CheckingSessionAfterReconnect: return;
      case LoadingInitialData: InternalOnLoadStepError(kind); return;
      // Forgetting the parameters keeps a later InternalReload from repeating the login that just
      // failed.
      case WaitingSessionId: ResetLoginParams(); break;
      case Disconnected:
      case WaitingUserCredentials: break;
    }
    InternalFailurePath(kind);
  });
}

void RestClient::InternalData::OnLoadStepUnanswered(RestClientRequestType kind) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, kind] {
    if (m_state.load() == LoadingInitialData) InternalOnLoadStepError(kind);
  });
}

// The parameters are kept, because no answer means that nothing refused them.
// OnLoginAnswerUnusable, by contrast, drops them.
void RestClient::InternalData::OnLoginUnanswered() {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this] {
    ++m_failedLogins;
    if (m_state.load() == WaitingSessionId) InternalSetState(WaitingUserCredentials);
  });
}

void RestClient::InternalData::OnAnswerTooLarge(RestClientRequestType kind) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, kind] {
    switch (m_state.load()) {
      case LoadingInitialData: InternalOnLoadStepError(kind, true); return;
      case WaitingSessionId:
        // While a login is under way, an oversized answer to some other request does not decide
        // it.
        if (kind != RestClientRequestType::Login) return;
        ++m_failedLogins;
        ResetLoginParams();
        InternalFailurePath(kind);
        return;
      default: return;  // a request of the administrator's: it fails, nothing asks again
    }
  });
}

void RestClient::InternalData::OnLoginAnswerUnusable() {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this] {
    ++m_failedLogins;
    if (m_state.load() != WaitingSessionId) return;
    // As with refused credentials: the same login would only get the same answer.
    ResetLoginParams();
    InternalFailurePath(RestClientRequestType::Login);
  });
}

void RestClient::InternalData::BeginLoadingInitialData() {
  if (m_owner.IsStopping()) return;
  // Queued because the load's bookkeeping, such as m_loading and m_loadStepKind, is held in plain
  // members without a lock and relies on the chain's one-at-a-time order. Code already inside a
  // step calls the Internal version directly.
  CreateInternalTask([this] { InternalBeginLoadingInitialData(); });
}

void RestClient::InternalData::InternalBeginLoadingInitialData() {
  if (m_state.load() == Disconnected) return;
  InternalSetState(LoadingInitialData);
  m_loading = true;
  // Cleared so that a step recorded by an interrupted load does not carry over into this one.
  m_loadStepKind = RestClientRequestType{};
  InternalLoadNext(RestClientRequestType{});
}

void RestClient::InternalData::LoadNext(RestClientRequestType kind) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, kind] { InternalLoadNext(kind); });
}

void RestClient::InternalData::OnCurrentUserReceived(std::shared_ptr<User> user) {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this, user] {
    // A user whose answer is handled after the disconnect is dropped.
    if (m_state.load() == Disconnected) return;
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_currentUser = user;
  });
}

void RestClient::InternalData::InternalOnLoadingDone() {
  m_failedLogins = 0;
  if (!m_owner.PollingNotificationsEnabled()) {
    InternalSetState(SessionEstablished);
    return;
  }
  InternalStartFetching();
}

void RestClient::InternalData::InternalStartFetching() {
  InternalSetState(PollingNotifications);
  // With a clock, its ticks drive the fetch. Without one, a single check is made here.
  if (m_clock) {
    StartClock();
    return;
  }
  // What arose while the fetch was off is fetched at once.
  ++m_notificationSignals;
  CheckGetNotificationsManually();
}

// The poller and the clock stop first, so they add no further work while the chain drains. Must
// not be called from a chain step, which would then wait for its own end.
void RestClient::InternalData::Shutdown() {
  m_poller.Stop(false);
  StopClock();
  pplx::task<void> tail;
  {
    std::lock_guard<std::mutex> lock(m_chainMutex);
    m_chainSource.cancel();
    // Copied under the lock but waited for outside it, since work still finishing may need
    // m_chainMutex.
    tail = m_chainTail;
  }
  try {
    tail.wait();
  } catch (const std::exception& e) {
    m_owner.Log(0, std::string("InternalTask exception: ") + e.what());
  } catch (...) {
    m_owner.Log(0, std::string("InternalTask exception: unknown"));
  }
  {
    std::lock_guard<std::mutex> lock(m_chainMutex);
    // A cancelled source stays cancelled, so without a fresh one no step appended after a restart
    // would run.
    m_chainSource = pplx::cancellation_token_source();
  }
  // Comes after the chain has drained, because a step that was still running could have started
  // another request.
  m_owner.StopWorkTasks();
  std::lock_guard<std::mutex> lock(m_checkMutex);
  try {
    // Waited for last: stopping the work tasks has ended the request it follows, and its
    // continuation still uses this object.
    m_sessionCheck.wait();
  } catch (...) {
  }
}

void RestClient::InternalData::Stop() {
  Shutdown();
  std::shared_ptr<const std::string> session = GetSessionId();
  {
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    // The step that would have taken over a newly arrived session may have been cancelled by
    // Shutdown, so that session is logged out in its place.
    if (!session) session = m_arrivingSession;
    m_arrivingSession.reset();
  }
  if (m_state.load() != Disconnected && session && !session->empty()) {
    m_owner.DeleteSession(m_owner.NextRequestId(), session);
    // Waits for the logout to end before the poller's state and the session are cleared below.
    m_owner.WaitForKind(RestClientRequestType::Logout, "DeleteSessionTask exception: ");
  }
  m_poller.ResetState();
  ResetLoginParams();
  {
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    m_sessionId.reset();
  }
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_currentUser.reset();
  }
  // Set directly and not as a step, as Shutdown has already drained the chain. The default poll
  // state then tells listeners that no server is known any more.
  InternalSetState(Disconnected);
  Fire(std::make_shared<TolvaneCommon::Event::RestClientPollStateEvent>(TolvaneCommon::RestPollState{}));
}

}  // namespace RestApi
