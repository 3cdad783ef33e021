#include "rest/RestClient.h"

#include <cpprest/uri_builder.h>

#include "base/utfconv.h"
#include "brain/CoreEvents.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/RestClientEvents.h"
#include "rest/RestClientInternal.h"
#include "rest/RestHelper.h"
#include "rest/ServiceException.h"

namespace RestApi {

namespace {

constexpr std::size_t kMaxRecordLength = 2047;

bool RejectedByStandby(RestClientRequestType kind) {
  return kind == RestClientRequestType::NotificationsRequest ||
         kind == RestClientRequestType::ServerAGetStatisticsRequest ||
         kind == RestClientRequestType::ServerBGetStatisticsRequest;
}

}  // namespace

std::unique_ptr<IRestClient> CreateRestClient(Sync::IEventSender& sender) {
  return std::make_unique<RestClient>(sender);
}

RestClient::RestClient(Sync::IEventSender& sender)
    : m_internal(std::make_unique<InternalData>(*this)), m_sender(sender), m_log(::Environment()->DebugLog()) {
  m_logEnabled = m_log && m_log->IsLogEnabled(m_logName);
}

RestClient::~RestClient() {
  m_stopping = true;
  m_internal->Shutdown();
}

ErrInfo RestClient::Init(const ClientInfo& info) {
  m_info = info;
  return m_internal->Init(info);
}

ErrInfo RestClient::Start() { return m_internal->Start(); }

void RestClient::Stop() {
  m_stopping = true;
  m_internal->Stop();
  m_stopping = false;
}

void RestClient::SetAutoLoadInitialData(bool on) { m_autoLoad = on; }

void RestClient::SetPollingNotificationsEnabled(bool on) {
  m_pollingNotifications = on;
  m_internal->OnPollingNotificationsEnabledChanged();
}

void RestClient::OnPendingNotifications() {
  if (!m_info.UseNotificationsClock) m_internal->OnPendingNotifications();
}

void RestClient::BeginLoadingInitialData() { m_internal->BeginLoadingInitialData(); }

int RestClient::LogIn(std::shared_ptr<LoginParams> params) { return m_internal->LogIn(std::move(params)); }

int RestClient::LogOut() { return m_internal->LogOut(); }

unsigned RestClient::ReloadAttemptsLimit() const { return m_internal->ReloadAttemptsLimit(); }

void RestClient::Fire(std::shared_ptr<Sync::Event> event) { m_sender.FireAsyncEvent(event); }

void RestClient::Log(int level, const std::wstring& text) const {
  if (LogOn(level)) m_log->LogRecord(m_logName + L": " + text, level);
}

void RestClient::Log(int level, const std::string& text) const {
  if (LogOn(level)) m_log->LogRecord(std::string_view(m_logNameUtf8 + ": " + text), level);
}

int RestClient::AddTask(RestClientRequestType kind, std::function<void(int)> step, bool refuseWhileBusy, int id) {
  return CreateTask<void>(kind, std::move(step), refuseWhileBusy, id).first;
}

pplx::cancellation_token RestClient::CurrentWorkToken() {
  std::lock_guard<std::mutex> lock(m_workMutex);
  return m_workSource.get_token();
}

ErrInfo RestClient::OnStepException(RestClientRequestType kind, int id, const std::string& text) {
  ErrInfo err = ERR_INFO();
  err.StrError(text);
  err.Silent();
  Log(0, text);
  m_internal->OnRequestError(kind);
  ProcessResponseAbsence(id, kind);
  return err;
}

void RestClient::ProcessResponseAbsence(int id, RestClientRequestType kind) {
  Fire(std::make_shared<TolvaneCommon::Event::RestClientRequestError>(id, kind));
}

void RestClient::StopWorkTasks() {
  {
    std::lock_guard<std::mutex> lock(m_workMutex);
    m_workSource.cancel();
  }
  for (std::uint32_t value = kFirstRequestType; value <= kLastRequestType; ++value)
    WaitForKind(static_cast<RestClientRequestType>(value), "InternalResetWorkTasks exception: ");
  pplx::task<void> layouts;
  {
    std::lock_guard<std::mutex> lock(m_layoutsMutex);
    layouts = m_layoutsDelivery;
  }
  try {
    layouts.wait();
  } catch (...) {
  }
  std::lock_guard<std::mutex> lock(m_workMutex);
  m_workSource = pplx::cancellation_token_source();
}

void RestClient::WaitForKind(RestClientRequestType kind, const char* logPrefix) {
  WorkSlot& slot = Slot(kind);
  std::optional<pplx::task<void>> last;
  {
    std::lock_guard<std::mutex> lock(slot.mutex);
    last = slot.last;
  }
  if (!last) return;
  try {
    last->wait();
  } catch (const std::exception& e) {
    Log(0, std::string(logPrefix) + e.what());
  } catch (...) {
    Log(0, std::string(logPrefix) + "unknown exception");
  }
  std::lock_guard<std::mutex> lock(slot.mutex);
  // A request queued meanwhile stays: it is cancelled already and ends at once.
  if (slot.last && *slot.last == *last) {
    slot.last.reset();
    slot.progress.reset();
  }
}

std::string RestClient::RequestDescription(int id, RestClientRequestType kind, const web::http::http_request& request,
                                           const Web::HttpClient& client) const {
  const std::string uri = web::uri_builder(client.base_uri()).append(request.relative_uri()).to_string();
  return GetReqStr(id, kind) + ": " + request.method() + " " + uri;
}

void RestClient::ReportErrorStatus(int id, RestClientRequestType kind, const web::http::http_request& request,
                                   const Web::HttpClient& client, const web::http::http_response& response,
                                   const std::string& bodyText, bool errorEvent, ErrInfo& err) {
  const web::http::status_code status = response.status_code();
  JSON::Value body;
  RestHelper::StringToJsonValue(bodyText, body);
  ServiceException exception;
  exception.FromJson(body);
  std::wstring record =
      GetReqWStr(id, kind) + L": " + text::UTF8_UTF16(request.method()) + L" " +
      text::UTF8_UTF16(web::uri_builder(client.base_uri()).append(request.relative_uri()).to_string()) + L": Code: " +
      std::to_wstring(status) + L"; what: " + exception.Title() + L"; ";
  if (record.size() > kMaxRecordLength) record.clear();
  Log(0, record);
  if (status == web::http::status_codes::MisdirectedRequest && RejectedByStandby(kind)) {
    err.GenericError(421, "Request rejected by standby server");
    return;
  }
  if (errorEvent) Fire(std::make_shared<TolvaneCommon::Event::RestClientRequestError>(id, kind, exception));
  err.GenericError(status, text::UTF8_UTF16(response.reason_phrase()));
}

RestClient::Answer RestClient::RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind,
                                               Web::HttpClient& client, bool sessionHeader, bool errorEvent,
                                               bool* answered, bool* told) {
  ErrInfo err("RequestResponse", __FILE__, __LINE__);
  if (answered) *answered = false;
  if (told) *told = false;
  try {
    if (sessionHeader) {
      const std::shared_ptr<const std::string> session = m_internal->GetSessionId();
      if (!session || session->empty()) {
        ProcessResponseAbsence(id, kind);
        return Answer(err.StrError("No session ID"));
      }
      request.headers().remove(RestHelper::SessionIdHeaderName);
      request.headers().add(RestHelper::SessionIdHeaderName, *session);
    }
    std::shared_ptr<const std::string> sentSession;
    if (auto it = request.headers().find(RestHelper::SessionIdHeaderName); it != request.headers().end())
      sentSession = std::make_shared<const std::string>(it->second);

    const pplx::cancellation_token token = WorkTokenFor(kind);
    Web::RequestDeadline deadline(token, client.TimeoutMs());
    web::http::http_response response = deadline.Await(client.request(request, deadline.Token()));
    if (token.is_canceled()) throw std::runtime_error("Task was cancelled");
    if (answered) *answered = true;
    const web::http::status_code status = response.status_code();
    if (status == web::http::status_codes::OK) {
      // Success is told once the whole body is here: a body cut off or too large is a failure.
      std::string body = deadline.ReadBody(response);
      Fire(std::make_shared<TolvaneCommon::Event::RestClientRequestSuccess>(id, kind));
      if (sentSession) m_internal->OnSessionAnswered();
      return Answer(std::move(body));
    }
    if (status == 440) {
      if (told) *told = true;
      m_internal->OnSessionKickedOut(sentSession);
      return Answer(err.GenericError(440, "Session kicked out"));
    }
    // The body is read before the session machine hears of the refusal: its reaction may stop
    // the work, this request included.
    ReportErrorStatus(id, kind, request, client, response, deadline.ReadBody(response), errorEvent, err);
    if (told) *told = true;
    if (status == web::http::status_codes::Unauthorized) {
      m_internal->OnUnauthorized(kind, sentSession);
    } else {
      m_internal->OnRequestError(kind);
    }
    return Answer(err);
  } catch (const Web::AnswerTooLarge& e) {
    // Told on the error list as well: nothing else names the limit to the administrator.
    const std::wstring& name = RestClientRequestTypeConv().ToStr(kind);
    Fire(Sync::MakeEvent<Sync::ErrorNotifyEvent>(kErrorAnswerTooLarge, (name.empty() ? GetReqWStr(id, kind) : name) +
                                                                           L" failed: " + text::UTF8_UTF16(e.what())));
    err.StrError(RequestDescription(id, kind, request, client) + ": " + e.what());
    if (told) *told = true;
    m_internal->OnAnswerTooLarge(kind);
  } catch (const web::http::http_exception& e) {
    err.GenericError(static_cast<unsigned>(e.error_code().value()),
                     RequestDescription(id, kind, request, client) + ": HTTP exception: " + e.what());
  } catch (const std::exception& e) {
    err.StrError(RequestDescription(id, kind, request, client) + ": Unprocessed exception: " + e.what());
  } catch (...) {
    err.StrError(RequestDescription(id, kind, request, client) + ": Uncaught exception");
  }
  ProcessResponseAbsence(id, kind);
  return Answer(err);
}

RestClient::Answer RestClient::RequestResponse(int id, web::http::http_request& request, RestClientRequestType kind,
                                               ServerRequestDestination destination, bool sessionHeader,
                                               bool errorEvent, bool* answered, bool* told) {
  std::shared_ptr<Web::HttpClient> client;
  switch (destination) {
    case ActiveServer: client = m_internal->GetActiveClient(); break;
    case ServerA: client = m_internal->GetClientA(); break;
    case ServerB: client = m_internal->GetClientB(); break;
  }
  if (!client) {
    if (answered) *answered = false;
    if (told) *told = false;
    ProcessResponseAbsence(id, kind);
    ErrInfo err("RequestResponse", __FILE__, __LINE__);
    return Answer(err.StrError("No client available"));
  }
  return RequestResponse(id, request, kind, *client, sessionHeader, errorEvent, answered, told);
}

RestClient::Answer RestClient::Send(int id, RestClientRequestType kind, const Request& spec) {
  web::http::http_request request(spec.method);
  request.set_request_uri(web::uri(spec.path));
  if (spec.body) request.set_body(*spec.body, "application/json");
  bool told = false;
  Answer answer =
      RequestResponse(id, request, kind, spec.destination, spec.sessionHeader, spec.errorEvent, nullptr, &told);
  if (!answer.GetErrInfo().IsOk()) {
    answer.GetErrInfo().Silent();
    if (!told) m_internal->OnLoadStepUnanswered(kind);
  }
  return answer;
}

ErrInfo RestClient::FailUnreadable(int id, RestClientRequestType kind, bool errorEvent) {
  Log(0, GetReqStr(id, kind) + ": the answer is not of the expected form");
  if (errorEvent) ProcessResponseAbsence(id, kind);
  m_internal->OnRequestError(kind);
  ErrInfo err = ERR_INFO();
  return err.StrError("Cannot parse response").Silent();
}

std::pair<int, pplx::task<RestErrInfo>> RestClient::Write(RestClientRequestType kind, Request request,
                                                          std::wstring logLine, bool refuseWhileBusy, bool appendAnswer,
                                                          std::wstring failLine) {
  if (IsStopping()) return {-1, pplx::task<RestErrInfo>()};
  return CreateTask<RestErrInfo>(
      kind,
      [this, kind, request = std::move(request), logLine = std::move(logLine), appendAnswer,
       failLine = std::move(failLine)](int id) -> RestErrInfo {
        Answer answer = Send(id, kind, request);
        if (!answer.GetErrInfo().IsOk()) {
          if (!failLine.empty()) Log(0, failLine);
          return RestErrInfo(answer.GetErrInfo());
        }
        Log(4, appendAnswer ? logLine + Env::to_std_wstring(answer.GetValue()) : logLine);
        return RestErrInfo();
      },
      refuseWhileBusy, -1);
}

}  // namespace RestApi
