// The console's REST client: queues every request under its kind (one after the other per kind,
// kinds in parallel on the HTTP library's task pool), sends it with the session header through
// the active server's HTTP client, classifies the answer by its status and reports every outcome
// to the brain as an event. The session state machine (InternalData) is its private half.
#pragma once

#include <cpprest/http_msg.h>
#include <pplx/pplxtasks.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ValueOrErrInfo.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"
#include "rest/RestClientRequestType.h"
#include "rest/RestRecordsFwd.h"
#include "rest/RestTaskResults.h"

class IDebugLog;

namespace Sync {
class Event;
}  // namespace Sync

namespace RestApi {

class RestClient : public IRestClient {
 public:
  class InternalData;

  enum ServerRequestDestination : int {
    ActiveServer = 0,
    ServerA = 1,
    ServerB = 2,
  };

  // The answer body (UTF-8) or the error info that tells why there is none.
  using Answer = cmn::ValueOrErrInfoBase<std::string, ErrInfo>;
  using PflResult = RestValueOrErrInfo<std::shared_ptr<PflParams>>;

  explicit RestClient(Sync::IEventSender& sender);
  RestClient(const RestClient&) = delete;
  RestClient& operator=(const RestClient&) = delete;
  // Ends every task of the client (no logout, no event of its own): no task may outlive it. The
  // owner stops the client first.
  ~RestClient() override;

  ErrInfo Init(const ClientInfo& info) override;
  ErrInfo Start() override;
  void Stop() override;
  void SetAutoLoadInitialData(bool on) override;
  void SetPollingNotificationsEnabled(bool on) override;
  void OnPendingNotifications() override;
  void BeginLoadingInitialData() override;
  int LogIn(std::shared_ptr<LoginParams> params) override;
  int LogOut() override;
  unsigned ReloadAttemptsLimit() const override;

  // ---- requests
  int GetDevices() override;
  int GetDeviceStates() override;
  int ChangeDevice(std::shared_ptr<DeviceChangeRequest> request) override;
  int CreateDevice(std::shared_ptr<DeviceCreateRequest> request) override;
  int RemoveDevice(const std::wstring& deviceId) override;
  int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, std::shared_ptr<DeviceAudioIoLayout> layout) override;
  int RestartKp4xxDevices(const std::vector<std::wstring>& deviceIds) override;
  int FlashKp4xxDevice(const std::wstring& deviceId) override;
  int PanelIdentification(std::shared_ptr<PanelIdentificationRequest> request) override;
  int GetDeviceMetrics(const std::wstring& deviceId) override;
  int ReplaceDevice(const std::wstring& deviceIdToReplace, const std::wstring& substituteDeviceId) override;
  int ChangeAbonent(std::shared_ptr<Abonent> abonent) override;
  int ChangeAbonentOperatorData(std::shared_ptr<OperatorAbonentChangeRequest> request) override;
  int CreateAbonent(std::shared_ptr<AbonentCreateRequest> request) override;
  int RemoveAbonent(std::shared_ptr<AbonentDeleteRequest> request) override;
  int GetTolIntercomConnections() override;
  int CreateTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) override;
  int ChangeTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) override;
  int DeleteTolIntercomConnections(std::shared_ptr<std::vector<std::wstring>> connectionIds) override;
  int GetServerConfiguration(Redundancy::RedundancyRole role) override;
  int GetSessionsInfo() override;
  int RequestToDeleteSession(const std::wstring& sessionId) override;
  int GetPasswordPolicyConfig() override;
  int GetReduParams(Redundancy::RedundancyRole role) override;
  int SetReduParams(Redundancy::RedundancyRole role, std::shared_ptr<ReduParams> params) override;
  int GetServerStatistics(Redundancy::RedundancyRole role) override;
  int GetMixerConfig() override;
  int SetMixerConfig(std::shared_ptr<MixerConfig> config) override;
  int GetServerIntercomConfig() override;
  int SetServerIntercomConfig(std::shared_ptr<ServerIntercomConfig> config) override;
  int GetDectConfig() override;
  int GetUsers() override;
  int ChangeUser(std::shared_ptr<User> user) override;
  int CreateUser(std::shared_ptr<User> user) override;
  int RemoveUser(const std::wstring& userId) override;
  int ChangePassword(std::shared_ptr<PasswordChange> change) override;
  int GetMailConfig() override;
  int ChangeMailConfig(std::shared_ptr<MailConfigData> config) override;
  int ChangeMailServer(std::shared_ptr<MailServerData> server) override;
  int CreateMailServer(std::shared_ptr<MailServerData> server) override;
  int SendTestMailToServer(std::shared_ptr<MailServerData> server) override;
  int RemoveMailServer(const std::wstring& serverId) override;
  int GetGPI(const std::wstring& deviceId) override;
  int GetGPO(const std::wstring& deviceId) override;
  int ChangeGPI(const std::wstring& deviceId, std::shared_ptr<std::vector<GPIData>> inputs) override;
  int ChangeGPO(const std::wstring& deviceId, std::shared_ptr<std::vector<GPOData>> outputs) override;
  int GetMatrixGroups() override;
  int CreateMatrixGroup(std::shared_ptr<Group> group) override;
  int ChangeMatrixGroup(std::shared_ptr<Group> group) override;
  int RemoveMatrixGroup(const std::wstring& groupId) override;
  int GetMatrixLayouts() override;
  int CreateMatrixLayout(std::shared_ptr<Layout> layout) override;
  int ChangeMatrixLayout(std::shared_ptr<Layout> layout) override;
  int RemoveMatrixLayout(const std::wstring& layoutId) override;
  int GetCustomAttributesConfig() override;
  int CreateCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) override;
  int ChangeCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) override;
  int RemoveCustomAttribute(const std::wstring& attributeId) override;
  int GetPflParams() override;
  int SetPflParams(std::shared_ptr<PflParams> params) override;
  int GetTrunkList() override;
  int ChangeTrunk(std::shared_ptr<TrunkData> trunk) override;
  int CreateTrunk(std::shared_ptr<TrunkData> trunk) override;
  int RemoveTrunk(const std::wstring& trunkId) override;
  int GetAutomationCapabilities() override;
  int GetAutomationStateMachineList() override;
  int ChangeAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) override;
  int CreateAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) override;
  int RemoveAutomationStateMachine(const std::wstring& machineId) override;
  int GetLoggingServices() override;
  int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) override;
  int SipAbonentHangup(const std::wstring& abonentId) override;
  int GetInterchannelEchoCancellerConfig() override;
  int ChangeInterchannelEchoCancellerConfig(std::shared_ptr<InterchannelEchoCancellerConfig> config) override;
  int StartMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) override;
  int StopMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) override;
  int GetUserFilters() override;
  int ChangeUserFilters(std::shared_ptr<UserFilters> filters) override;
  int GetDeviceDiagnosticTestsConfig() override;
  int ChangeDeviceDiagnosticTestsConfig(std::shared_ptr<DeviceDiagnosticTestsConfig> config) override;
  int GetDeviceDiagnosticTestsState() override;
  int GetSinusDetectorCommonConfig() override;
  int ChangeSinusDetectorCommonConfig(std::shared_ptr<SinusDetectorCommonConfig> config) override;
  int GetSinusDetectorAbonentStates() override;
  int GetCurrentUser() override;

  // The task forms: (-1, an empty task) when refused.
  template <class T>
  using ListResult = RestValueOrErrInfo<std::shared_ptr<std::vector<T>>>;
  template <class T>
  using RecordResult = RestValueOrErrInfo<std::shared_ptr<T>>;
  using NotifyResult = RestValueOrErrInfo<std::shared_ptr<std::vector<std::unique_ptr<Notify>>>>;
  std::pair<int, pplx::task<ListResult<Device>>> GetDevicesPair();
  pplx::task<ListResult<Device>> GetDevicesTask();
  std::pair<int, pplx::task<ListResult<DeviceState>>> GetDeviceStatesPair();
  pplx::task<ListResult<DeviceState>> GetDeviceStatesTask();
  std::pair<int, pplx::task<ListResult<TolIntercomConnection>>> GetTolIntercomConnectionsPair();
  pplx::task<ListResult<TolIntercomConnection>> GetTolIntercomConnectionsTask();
  std::pair<int, pplx::task<RestErrInfo>> CreateTolIntercomConnectionsPair(
      std::shared_ptr<std::vector<TolIntercomConnection>> connections);
  pplx::task<RestErrInfo> CreateTolIntercomConnectionsTask(
      std::shared_ptr<std::vector<TolIntercomConnection>> connections);
  std::pair<int, pplx::task<RestErrInfo>> ChangeTolIntercomConnectionsPair(
      std::shared_ptr<std::vector<TolIntercomConnection>> connections);
  pplx::task<RestErrInfo> ChangeTolIntercomConnectionsTask(
      std::shared_ptr<std::vector<TolIntercomConnection>> connections);
  std::pair<int, pplx::task<RestErrInfo>> DeleteTolIntercomConnectionsPair(
      std::shared_ptr<std::vector<std::wstring>> connectionIds);
  pplx::task<RestErrInfo> DeleteTolIntercomConnectionsTask(std::shared_ptr<std::vector<std::wstring>> connectionIds);
  std::pair<int, pplx::task<RecordResult<Layout>>> GetMatrixLayoutPair(const std::wstring& layoutId);
  pplx::task<RecordResult<Layout>> GetMatrixLayoutTask(const std::wstring& layoutId);
  // The notification fetch: refused while stopping or while a fetch is under way. `after` runs
  // once the fetch has ended, whatever its outcome.
  std::pair<int, pplx::task<NotifyResult>> GetNotificationsPair(std::function<void()> after = {});
  pplx::task<NotifyResult> GetNotificationsTask();

  // ---- request machinery

  // Queues a step without result; gives the request id or -1.
  int AddTask(RestClientRequestType kind, std::function<void(int)> step, bool refuseWhileBusy, int id = -1);
  // Queues a step of result T (void, RestErrInfo or a RestValueOrErrInfo): -1 and an empty task
  // for a kind outside 1 to 95 or, with `refuseWhileBusy`, while the kind's last request runs.
  // An exception leaving the step is logged, told to the session machine and reported as event
  // 10; a step that a stop discards before it starts is reported as event 10 too.
  // `after` runs once the step has ended (also when cancelled), after the kind is free again.
  template <class T>
  std::pair<int, pplx::task<T>> CreateTask(RestClientRequestType kind, std::function<T(int)> step, bool refuseWhileBusy,
                                           int id, std::function<void()> after = {});

  // Sends one request and handles its answer by status. `answered` (when given) tells whether a
  // status came back at all.
  // `told` (when given) tells whether the session machine has heard of a refusal.
  Answer RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind, Web::HttpClient& client,
                         bool sessionHeader, bool errorEvent, bool* answered = nullptr, bool* told = nullptr);
  Answer RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind,
                         ServerRequestDestination destination, bool sessionHeader, bool errorEvent,
                         bool* answered = nullptr, bool* told = nullptr);
  // Event 10 with an empty error body.
  void ProcessResponseAbsence(int id, RestClientRequestType kind);

  // ---- the request pattern shared by the operations (RestRequestSteps.h)

  struct Request {
    Request(web::http::method m, std::string p, std::optional<std::string> b = std::nullopt,
            ServerRequestDestination d = ActiveServer, bool session = true, bool errors = true)
        : method(std::move(m)),
          path(std::move(p)),
          body(std::move(b)),
          destination(d),
          sessionHeader(session),
          errorEvent(errors) {}
    web::http::method method;
    std::string path;                 // relative, ids encoded
    std::optional<std::string> body;  // compact JSON in UTF-8
    ServerRequestDestination destination = ActiveServer;
    bool sessionHeader = true;
    bool errorEvent = true;
  };
  // What a read does with its record before the event and the log line.
  template <class T>
  struct ReadSpec {
    Request request{web::http::methods::GET, {}};
    std::function<std::wstring(const T&)> logLine;
    bool loadStep = false;
    bool dataEvent = true;
    std::function<void(const std::shared_ptr<T>&)> received;
  };
  // Sends one request; an answer that never came (or could not be read) is told to the load,
  // which would otherwise wait for it.
  Answer Send(int id, RestClientRequestType kind, const Request& request);
  // An answer of the wrong shape: event 10 (when the request reports errors) and the
  // request-error rule, as for an error status.
  ErrInfo FailUnreadable(int id, RestClientRequestType kind, bool errorEvent);
  // A read of a JSON array into a shared list, delivered as event 16.
  template <class T>
  std::pair<int, pplx::task<ListResult<T>>> ReadList(RestClientRequestType kind, Request request, std::wstring logLine,
                                                     bool loadStep);
  // A read of one record.
  template <class T>
  std::pair<int, pplx::task<RecordResult<T>>> ReadOne(RestClientRequestType kind, ReadSpec<T> spec,
                                                      bool refuseWhileBusy = true);
  // A change: logs `logLine` (followed by the answer's text with `appendAnswer`) on success, and
  // `failLine` (when given) at level 0 on failure.
  std::pair<int, pplx::task<RestErrInfo>> Write(RestClientRequestType kind, Request request, std::wstring logLine,
                                                bool refuseWhileBusy = false, bool appendAnswer = false,
                                                std::wstring failLine = {});
  void Log(int level, const std::wstring& text) const;
  void Log(int level, const std::string& text) const;
  // Whether a record of that level would be written: texts are built only then.
  bool LogOn(int level) const { return m_log && (level == 0 || m_logEnabled); }

  // ---- session requests

  // Login with the stored parameters under `id`; refused while an earlier login runs.
  void CreateSession(int id);
  // Logout of `sessionId` under `id`; nothing is queued without a session id.
  void DeleteSession(int id, std::shared_ptr<const std::string> sessionId);
  std::pair<int, pplx::task<PflResult>> GetPflParamsPair(bool reportFailure);
  pplx::task<PflResult> GetPflParamsTask(bool reportFailure);

  // ---- what the session machine reads and uses

  bool IsStopping() const { return m_stopping.load(); }
  bool AutoLoadInitialData() const { return m_autoLoad.load(); }
  bool PollingNotificationsEnabled() const { return m_pollingNotifications.load(); }
  const ClientInfo& GetClientInfo() const { return m_info; }
  int NextRequestId() { return m_nextId.fetch_add(1); }
  void Fire(std::shared_ptr<Sync::Event> event);
  // Cancels every queued and running request, waits for them and empties the work slots.
  void StopWorkTasks();
  // Waits for the last request of a kind; an exception from the wait is logged after `logPrefix`.
  void WaitForKind(RestClientRequestType kind, const char* logPrefix);
  InternalData& Internal() { return *m_internal; }
  // The token every request queued now is bound to; a stop of the work cancels it.
  pplx::cancellation_token CurrentWorkToken();
  // That token, or none for a logout.
  pplx::cancellation_token WorkTokenFor(RestClientRequestType kind) {
    return kind == RestClientRequestType::Logout ? pplx::cancellation_token::none() : CurrentWorkToken();
  }

 private:
  struct StepProgress {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
  };
  struct WorkSlot {
    std::mutex mutex;
    std::optional<pplx::task<void>> last;  // observes the kind's last request
    std::shared_ptr<StepProgress> progress;
    bool IsBusy() const { return last && !last->is_done() && !progress->finished.load(); }
  };

  WorkSlot& Slot(RestClientRequestType kind) { return m_slots[static_cast<std::uint32_t>(kind) - 1]; }
  template <class T>
  T RunStep(RestClientRequestType kind, int id, const std::function<T(int)>& step);
  // The error text of an exception that left a step: logged, told, reported.
  ErrInfo OnStepException(RestClientRequestType kind, int id, const std::string& text);
  std::string RequestDescription(int id, RestClientRequestType kind, const web::http::http_request& request,
                                 const Web::HttpClient& client) const;
  // Logs a refusal and reports it with the error body read from `bodyText`.
  void ReportErrorStatus(int id, RestClientRequestType kind, const web::http::http_request& request,
                         const Web::HttpClient& client, const web::http::http_response& response,
                         const std::string& bodyText, bool errorEvent, ErrInfo& err);

  std::unique_ptr<InternalData> m_internal;
  Sync::IEventSender& m_sender;
  ClientInfo m_info;
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_autoLoad{true};
  std::atomic<bool> m_pollingNotifications{true};
  std::atomic<int> m_nextId{0};
  std::shared_ptr<IDebugLog> m_log;
  bool m_logEnabled = false;
  const std::wstring m_logName = L"RestClient";
  const std::string m_logNameUtf8 = "RestClient";
  std::array<WorkSlot, kLastRequestType> m_slots;
  std::mutex m_workMutex;
  pplx::cancellation_token_source m_workSource;
  std::shared_ptr<Web::HttpClient> m_notificationClient;  // used only by the one fetch under way
  // The layout list's delivery, which waits for its single-layout reads off the pool.
  std::mutex m_layoutsMutex;
  pplx::task<void> m_layoutsDelivery = pplx::task_from_result();
};

template <class T>
T RestClient::RunStep(RestClientRequestType kind, int id, const std::function<T(int)>& step) {
  const bool verbose = LogOn(5);
  const std::wstring text = verbose ? GetReqWStr(id, kind) : std::wstring();
  std::string error;
  try {
    if (verbose) Log(5, text + L": about to start executing task");
    if constexpr (std::is_void_v<T>) {
      step(id);
      if (verbose) Log(5, text + L": task completed");
      return;
    } else {
      T result = step(id);
      if (verbose) Log(5, text + L": task completed");
      return result;
    }
  } catch (const std::exception& e) {
    error = GetReqStr(id, kind) + ": unprocessed exception: " + e.what();
  } catch (...) {
    error = GetReqStr(id, kind) + ": uncaught exception";
  }
  ErrInfo err = OnStepException(kind, id, error);
  if constexpr (!std::is_void_v<T>) return T(err);
}

template <class T>
std::pair<int, pplx::task<T>> RestClient::CreateTask(RestClientRequestType kind, std::function<T(int)> step,
                                                     bool refuseWhileBusy, int id, std::function<void()> after) {
  if (!IsValidRequestType(kind)) return {-1, pplx::task<T>()};
  WorkSlot& slot = Slot(kind);
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (refuseWhileBusy && slot.IsBusy()) {
    if (LogOn(5)) Log(5, GetReqWStr(id, kind) + L": previous request is not done yet, returning");
    return {-1, pplx::task<T>()};
  }
  if (id == -1) id = NextRequestId();
  if (LogOn(5)) Log(5, GetReqWStr(id, kind) + L": about to create a task");
  auto progress = std::make_shared<StepProgress>();
  auto body = [this, kind, id, progress, step = std::move(step)]() -> T {
    progress->started = true;
    struct Finish {
      StepProgress& p;
      ~Finish() { p.finished = true; }
    } finish{*progress};
    return RunStep<T>(kind, id, step);
  };
  // A logout is sent also when the work is stopped right after it was queued: the server must
  // not keep the session.
  const pplx::task_options options(WorkTokenFor(kind));
  pplx::task<T> task = slot.last ? slot.last->then([body](pplx::task<void>) { return body(); }, options)
                                 : pplx::create_task(body, options);
  slot.last = task.then([this, kind, id, progress, after = std::move(after)](pplx::task<T> done) {
    try {
      done.wait();
    } catch (...) {
    }
    if (!progress->started.load()) ProcessResponseAbsence(id, kind);
    if (after) after();
  });
  slot.progress = progress;
  return {id, task};
}

}  // namespace RestApi
