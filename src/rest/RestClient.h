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
  int GetPflParams() override;
  unsigned ReloadAttemptsLimit() const override;

  // ---- request machinery

  // Queues a step without result; gives the request id or -1.
  int AddTask(RestClientRequestType kind, std::function<void(int)> step, bool refuseWhileBusy, int id = -1);
  // Queues a step of result T (void, RestErrInfo or a RestValueOrErrInfo): -1 and an empty task
  // for a kind outside 1 to 95 or, with `refuseWhileBusy`, while the kind's last request runs.
  // An exception leaving the step is logged, told to the session machine and reported as event
  // 10; a step that a stop discards before it starts is reported as event 10 too.
  template <class T>
  std::pair<int, pplx::task<T>> CreateTask(RestClientRequestType kind, std::function<T(int)> step, bool refuseWhileBusy,
                                           int id);

  // Sends one request and handles its answer by status. `answered` (when given) tells whether a
  // status came back at all.
  Answer RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind, Web::HttpClient& client,
                         bool sessionHeader, bool errorEvent, bool* answered = nullptr);
  Answer RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind,
                         ServerRequestDestination destination, bool sessionHeader, bool errorEvent,
                         bool* answered = nullptr);
  // Event 10 with an empty error body.
  void ProcessResponseAbsence(int id, RestClientRequestType kind);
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
  std::shared_ptr<Web::HttpClient> m_notificationClient;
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
                                                     bool refuseWhileBusy, int id) {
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
  const pplx::task_options options(CurrentWorkToken());
  pplx::task<T> task = slot.last ? slot.last->then([body](pplx::task<void>) { return body(); }, options)
                                 : pplx::create_task(body, options);
  slot.last = task.then([this, kind, id, progress](pplx::task<T> done) {
    try {
      done.wait();
    } catch (...) {
    }
    if (!progress->started.load()) ProcessResponseAbsence(id, kind);
  });
  slot.progress = progress;
  return {id, task};
}

}  // namespace RestApi
