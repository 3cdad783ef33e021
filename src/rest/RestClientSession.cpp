// The requests of the session itself: login and logout.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "base/utfconv.h"
#include "rest/LoginParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientEvents.h"
#include "rest/RestClientInternal.h"
#include "rest/RestHelper.h"

namespace RestApi {

using TolvaneCommon::Event::RestClientRequestError;

namespace {

// Waits `ms` unless `token` is cancelled first; false when it was.
bool WaitUnlessCancelled(const pplx::cancellation_token& token, std::uint32_t ms) {
  if (ms == 0) return !token.is_canceled();
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
  };
  auto shared = std::make_shared<Shared>();
  pplx::cancellation_token_registration registration;
  if (token.is_cancelable())
    registration = token.register_callback([shared] {
      { std::lock_guard<std::mutex> lock(shared->mutex); }
      shared->changed.notify_all();
    });
  {
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return token.is_canceled(); });
  }
  if (token.is_cancelable()) token.deregister_callback(registration);
  return !token.is_canceled();
}

}  // namespace

void RestClient::CreateSession(int id) {
  const int queued = AddTask(
      RestClientRequestType::Login,
      [this](int requestId) {
        const std::shared_ptr<LoginParams> params = m_internal->GetLoginParams();
        if (!params) {
          // Logged out meanwhile: nothing to send, but the request still gets its answer.
          ProcessResponseAbsence(requestId, RestClientRequestType::Login);
          return;
        }
        // After failed logins the next one waits, longer each time: a server that keeps failing
        // them is not flooded.
        if (!WaitUnlessCancelled(WorkTokenFor(RestClientRequestType::Login), m_internal->LoginDelayMs())) {
          ProcessResponseAbsence(requestId, RestClientRequestType::Login);
          return;
        }
        web::http::http_request request(web::http::methods::POST);
        request.set_request_uri(web::uri("/api/authorization"));
        JSON::Value body;
        params->ToJson(body);
        request.set_body(body.GetUtf8String(), "application/json");
        bool told = false;
        Answer answer = RequestResponse(requestId, request, RestClientRequestType::Login, ActiveServer, false, true,
                                        nullptr, &told);
        if (!answer.GetErrInfo().IsOk()) {
          answer.GetErrInfo().Silent();
          // Without an answer the session machine heard of (none at all, or a body cut short)
          // the login is over too; the parameters stay for the next attempt.
          if (!told) m_internal->OnLoginUnanswered();
          return;
        }
        const std::optional<std::string> read = RestHelper::SessionIdFromLoginAnswer(answer.GetValue());
        if (!read) {
          Log(0, GetReqStr(requestId, RestClientRequestType::Login) + ": the answer is not a session id");
          Fire(std::make_shared<RestClientRequestError>(
              requestId, RestClientRequestType::Login,
              ServiceException(std::string("The server's answer to the login is not a session id"), 0, "")));
          m_internal->OnLoginAnswerUnusable();
          return;
        }
        const std::string& session = *read;
        m_internal->OnSessionCreated(std::make_shared<const std::string>(session));
        Log(4, std::string("Login succeeded"));
        Fire(std::make_shared<TolvaneCommon::Event::RestClientLoggedIn>(params->Login, text::UTF8_UTF16(session)));
      },
      true, id);
  // The caller has this id already: a login refused while another runs is answered too.
  if (queued == -1 && id != -1) ProcessResponseAbsence(id, RestClientRequestType::Login);
}

void RestClient::DeleteSession(int id, std::shared_ptr<const std::string> sessionId) {
  if (!sessionId || sessionId->empty()) return;
  AddTask(
      RestClientRequestType::Logout,
      [this, sessionId](int requestId) {
        web::http::http_request request(web::http::methods::DEL);
        request.set_request_uri(web::uri("/api/authorization"));
        request.headers().add(RestHelper::SessionIdHeaderName, *sessionId);
        RequestResponse(requestId, request, RestClientRequestType::Logout, ActiveServer, false, true)
            .GetErrInfo()
            .Silent();
        m_internal->OnSessionDeleted(sessionId);
        Fire(std::make_shared<TolvaneCommon::Event::RestClientSessionResetEvent>());
        Log(4, std::string("Logged out"));
      },
      false, id);
}

}  // namespace RestApi
