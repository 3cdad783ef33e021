// The initial load (one read after the other, in a fixed order, filtered by the user's role) and
// the notification fetch (one at a time, on the server's signal or on a one-second clock), both
// driven from the session machine's chain.
#include <algorithm>
#include <array>

#include "base/HeapRelease.h"
#include "base/utfconv.h"
#include "core/IDebugLog.h"
#include "rest/Notify.h"
#include "rest/NotifyCoalescing.h"
#include "rest/RestRequestSteps.h"
#include "rest/User.h"

namespace RestApi {

using TolvaneCommon::UserRole;
using TolvaneCommon::Event::RestClientLoadingStatus;

namespace {

// One step of the load: its kind, the roles that pass over it, and the RestClient member that
// sends its request.
struct LoadEntry {
  RestClientRequestType kind;
  bool skipForOperator;
  bool skipForCoordinator;
  int (RestClient::*start)();
};

using K = RestClientRequestType;

// Row order is load order. The first row, K{} with value 0, matches no enumerator and sends
// nothing: a step kind of K{} finds it, and the walk goes on to the row after. The current user
// comes before the rows that depend on a role, because until a user with a role is known the role
// counts as Operator. A row added without raising the array size does not compile.
constexpr std::array<LoadEntry, 19> LOAD_QUEUE = {{
    {K{}, false, false, nullptr},
    {K::CurrentUserRequest, false, false, &RestClient::GetCurrentUser},
    {K::CustomAttributesListRequest, false, false, &RestClient::GetCustomAttributesConfig},
    {K::GetMixerConfigRequest, true, false, &RestClient::GetMixerConfig},
    {K::GetServerIntercomConfigRequest, true, false, &RestClient::GetServerIntercomConfig},
    {K::GetDectConfigRequest, true, false, &RestClient::GetDectConfig},
    {K::DeviceListRequest, false, false, &RestClient::GetDevices},
    {K::GetMatrixGroupListRequest, false, false, &RestClient::GetMatrixGroups},
    {K::MatrixLayoutsListRequest, false, false, &RestClient::GetMatrixLayouts},
    {K::TolIntercomConnectionsListRequest, false, false, &RestClient::GetTolIntercomConnections},
    {K::UsersListRequest, true, true, &RestClient::GetUsers},
    {K::GetPflParamsRequest, false, false, &RestClient::GetPflParams},
    {K::MailConfigRequest, true, true, &RestClient::GetMailConfig},
    {K::TrunkListRequest, true, false, &RestClient::GetTrunkList},
    {K::GetAutomationCapabilitiesRequest, true, false, &RestClient::GetAutomationCapabilities},
    {K::GetAutomationStateMachineListRequest, true, false, &RestClient::GetAutomationStateMachineList},
    {K::GetInterchannelEchoCancellerConfigRequest, true, false, &RestClient::GetInterchannelEchoCancellerConfig},
    {K::GetLoggingServicesListRequest, true, false, &RestClient::GetLoggingServices},
    {K::GetUserFiltersRequest, true, false, &RestClient::GetUserFilters},
}};

bool IsEssential(RestClientRequestType kind) {
  return kind == K::CurrentUserRequest || kind == K::DeviceListRequest ||
         kind == K::TolIntercomConnectionsListRequest || kind == K::GetMatrixGroupListRequest ||
         kind == K::GetPflParamsRequest;
}

// Other roles skip nothing. By the table a Coordinator passes over just the users list and the
// mail configuration, while an Operator keeps seven of the eighteen reads.
bool Skipped(const LoadEntry& entry, UserRole role) {
  if (role == UserRole::Operator) return entry.skipForOperator;
  if (role == UserRole::Coordinator) return entry.skipForCoordinator;
  return false;
}

}  // namespace

// ---- the load

int RestClient::GetCurrentUser() {
  ReadSpec<User> spec;
  spec.request = {web::http::methods::GET, "/api/user_current"};
  spec.logLine = [](const User&) { return std::wstring(L"Current user config received"); };
  spec.loadStep = true;
  spec.received = [this](const std::shared_ptr<User>& user) { m_internal->OnCurrentUserReceived(user); };
  return ReadOne<User>(K::CurrentUserRequest, std::move(spec)).first;
}

// With no user, or a user whose Role is unset, the answer is Operator, the role with the fewest
// reads in LOAD_QUEUE. It is returned by value, so nothing of the user is touched after the lock
// is released.
TolvaneCommon::UserRole RestClient::InternalData::GetCurrentUserRole() {
  std::lock_guard<std::mutex> lock(m_userMutex);
  if (m_currentUser && m_currentUser->Role) return *m_currentUser->Role;
  return UserRole::Operator;
}

// Takes the kind of the step that just ended and starts at most one further read. A kind that is
// not the current step changes nothing, so a late answer of an earlier step cannot push the queue
// forward. For an Operator the end of CustomAttributesListRequest passes over three configuration
// rows and starts DeviceListRequest.
void RestClient::InternalData::InternalLoadNext(RestClientRequestType kind) {
  if (m_state.load() != LoadingInitialData || !m_loading || kind != m_loadStepKind) return;
  const UserRole role = GetCurrentUserRole();
  auto entry = std::find_if(LOAD_QUEUE.begin(), LOAD_QUEUE.end(), [kind](const auto& e) { return e.kind == kind; });
  if (entry == LOAD_QUEUE.end()) return;
  for (++entry; entry != LOAD_QUEUE.end(); ++entry) {
    if (Skipped(*entry, role) || entry->start == nullptr) continue;
    m_loading = true;
    m_loadStepKind = entry->kind;
    (m_owner.*(entry->start))();
    return;
  }
  // No row is left. With m_loading cleared, a repeated end of the last step stops at the guard
  // above and cannot announce Loaded twice.
  m_loading = false;
  m_reloadAttempts = 0;  // the count is of failures in a row
  InternalOnLoadingDone();
  Fire(std::make_shared<RestClientLoadingStatus>(RestClientLoadingStatus::Loaded));
}

// The error of a non-essential step counts as its end: a failed TrunkListRequest leads on to
// GetAutomationCapabilitiesRequest. Errors of a kind other than the current step take the same
// branch and are dropped by InternalLoadNext. Only an essential current step gives up the session.
void RestClient::InternalData::InternalOnLoadStepError(RestClientRequestType kind, bool final) {
  if (!m_loading || kind != m_loadStepKind || !IsEssential(kind)) {
    InternalLoadNext(kind);
    return;
  }
  // DeleteSession keeps the id it is handed here, so the logout names this session even if a
  // reload has brought another by the time it is sent. Without an id it sends nothing.
  m_owner.DeleteSession(m_owner.NextRequestId(), GetSessionId());
  ++m_failedLogins;  // the session it gave could not be used
  if (final) {
    m_reloadAttempts = 0;
    ResetLoginParams();
    InternalFailurePath(kind);
    return;
  }
  // Counted before the comparison, so the failure that reaches the limit no longer reloads: with a
  // limit of 3, the first and second failures in a row would reload and the third would take the
  // failure path.
  if (++m_reloadAttempts < kReloadAttemptsLimit) {
    InternalReload();
    return;
  }
  m_reloadAttempts = 0;
  InternalFailurePath(kind);
}

// ---- the notification fetch

std::pair<int, pplx::task<RestClient::NotifyResult>> RestClient::GetNotificationsPair(std::function<void()> after) {
  // The id -1 tells the caller that no fetch was started. The task beside it is empty, and pplx
  // throws if it is waited on.
  if (IsStopping()) return {-1, pplx::task<NotifyResult>()};
  return CreateTask<NotifyResult>(
      K::NotificationsRequest,
      [this](int id) -> NotifyResult {
        const K kind = K::NotificationsRequest;
        ErrInfo err = ERR_INFO();
        const std::shared_ptr<const std::wstring> url = m_internal->GetRestServerUrl();
        if (!url || url->empty()) return NotifyResult(err.StrError("Cannot connect to server").Silent());
        const web::uri base(RestHelper::ToEnvString(*url));
        if (!m_notificationClient || m_notificationClient->base_uri() != base)
          m_notificationClient = Web::HttpClient::Create(base, true, boost::asio::ssl::context_base::tlsv13);
        web::http::http_request request(web::http::methods::GET);
        request.set_request_uri(web::uri("/api/notify"));
        std::shared_ptr<TolvaneCommon::Event::NotifyList> list;
        std::size_t answerBytes = 0;
        {
          // The inner braces end the life of the answer's text and JSON tree before the heap
          // release below; the list and the byte count are declared outside because they are
          // needed after it.
          Answer answer = RequestResponse(id, request, kind, *m_notificationClient, true, true);
          if (!answer.GetErrInfo().IsOk()) return NotifyResult(answer.GetErrInfo().Silent());
          answerBytes = answer.GetValue().size();
          JSON::Value value;
          if (!RestHelper::StringToJsonValue(answer.GetValue(), value) || value.Type() != JSON::Type_Array) {
            // Reported rather than read as "nothing new": the notifications it held are lost.
            Log(0, GetReqStr(id, kind) + ": the answer is not a JSON array");
            ProcessResponseAbsence(id, kind);
            Fire(std::make_shared<TolvaneCommon::Event::RestClientNotificationsReceived>(nullptr, true));
            return NotifyResult(err.StrError("Cannot parse response").Silent());
          }
          list = std::make_shared<TolvaneCommon::Event::NotifyList>(Notify::GetArrayFromJson(value));
        }
        // A flood's text and tree are freed: their pages go back, or the next flood, decoded on
        // another pool thread, would take pages of its own.
        if (answerBytes >= os::kReleaseAfterBytes) os::ReleaseFreedHeap();
        // Taken before coalescing shortens the list, so the log tells what the server sent: of 5
        // notifications with 2 dropped, the event carries 3 and the count says 5.
        const std::size_t received = list->size();
        if (const std::size_t dropped = CoalesceNotifications(*list); dropped != 0)
          Log(4, "Notifications of records changed again later in the answer, dropped: " + std::to_string(dropped));
        if (!list->empty()) Fire(std::make_shared<TolvaneCommon::Event::RestClientNotificationsReceived>(list));
        Log(received == 0 ? 5 : 4, "Got notifications count: " + std::to_string(received));
        return NotifyResult(list);
      },
      true, -1, std::move(after));
}

pplx::task<RestClient::NotifyResult> RestClient::GetNotificationsTask() { return GetNotificationsPair().second; }

void RestClient::InternalData::OnPendingNotifications() {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this] { InternalOnPendingNotifications(); });
}

void RestClient::InternalData::InternalOnPendingNotifications() {
  if (m_state.load() != PollingNotifications) return;
  // Counted before the check, so a signal that finds a fetch under way still leaves its mark for
  // that fetch's end to see.
  ++m_notificationSignals;
  CheckGetNotificationsManually();
}

void RestClient::InternalData::CheckGetNotificationsManually() {
  if (m_owner.IsStopping()) return;
  // Read before the fetch starts. If it is 3 and two more signals come while the fetch runs, the
  // fetch's end finds 5 and checks again with 5 as the new mark. Read any later, it could already
  // include a signal the answer does not cover.
  const std::uint64_t signals = m_notificationSignals.load();
  // The kind's slot refuses a second fetch under its lock, so test and start are one step and two
  // checks never start two fetches. Signals that arrive meanwhile only count; the fetch's end
  // then starts exactly one more.
  const int id = m_owner
                     .GetNotificationsPair([this, signals] {
                       m_owner.Log(5, std::string("CheckGetNotificationsManually: done and then"));
                       if (m_notificationSignals.load() != signals) CheckGetNotificationsManually();
                     })
                     .first;
  m_owner.Log(5, std::string(id == -1 ? "CheckGetNotificationsManually: not completed yet"
                                      : "CheckGetNotificationsManually: proceed to actually creating task"));
}

void RestClient::InternalData::OnSync(Network::ISyncSource*, long, int) {
  if (!m_owner.GetClientInfo().UseNotificationsClock) return;
  m_owner.Log(5, std::string("OnSync"));
  CheckGetNotificationsOnSync();
}

// Each fetch tries to start the next as it ends, for as long as the clock is started, so a tick is
// needed only to set this chain going or to resume it. A tick that meets a running fetch gets -1
// and adds nothing.
void RestClient::InternalData::CheckGetNotificationsOnSync() {
  if (m_owner.IsStopping() || !PollingNotificationsStarted()) return;
  const int id = m_owner
                     .GetNotificationsPair([this] {
                       m_owner.Log(5, std::string("CheckGetNotificationsOnSync: done and then"));
                       CheckGetNotificationsOnSync();
                     })
                     .first;
  m_owner.Log(5, std::string(id == -1 ? "CheckGetNotificationsOnSync: not completed yet"
                                      : "CheckGetNotificationsOnSync: proceed to actually creating task"));
}

bool RestClient::InternalData::PollingNotificationsStarted() const { return m_clock && m_clock->IsStarted(); }

void RestClient::InternalData::StartClock() {
  if (m_clock && !m_clock->IsStarted()) m_clock->Start().Silent();
}

void RestClient::InternalData::StopClock() {
  if (m_clock && m_clock->IsStarted()) m_clock->Stop().Silent();
}

void RestClient::InternalData::OnPollingNotificationsEnabledChanged() {
  if (m_owner.IsStopping()) return;
  CreateInternalTask([this] {
    // Read when the task runs, not when the change is reported: if polling is switched off and on
    // again before the first task runs, both tasks see it on and the clock keeps going.
    if (!m_owner.PollingNotificationsEnabled()) {
      StopClock();
      if (m_state.load() == PollingNotifications) InternalSetState(SessionEstablished);
      return;
    }
    if (m_state.load() == SessionEstablished) InternalStartFetching();
  });
}

}  // namespace RestApi
