// The requests of the session itself: login and logout.
#include <algorithm>

#include "base/utfconv.h"
#include "rest/LoginParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientEvents.h"
#include "rest/RestClientInternal.h"
#include "rest/RestHelper.h"

namespace RestApi {

using TolvaneCommon::Event::RestClientRequestError;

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
        web::http::http_request request(web::http::methods::POST);
        request.set_request_uri(web::uri("/api/authorization"));
        JSON::Value body;
        params->ToJson(body);
        request.set_body(body.GetUtf8String(), "application/json");
        bool answered = false;
        Answer answer =
            RequestResponse(requestId, request, RestClientRequestType::Login, ActiveServer, false, true, &answered);
        if (!answer.GetErrInfo().IsOk()) {
          answer.GetErrInfo().Silent();
          // Without any answer the login is over too; the parameters stay for the next attempt.
          if (!answered) m_internal->OnLoginUnanswered();
          return;
        }
        std::string session = answer.GetValue();
        session.erase(std::remove(session.begin(), session.end(), '"'), session.end());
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
