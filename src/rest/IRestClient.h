// The REST client as its callers see it: lifecycle, login and logout, and one operation per
// server request, each returning at once with a request id (-1 when nothing was queued). Every
// outcome reaches the brain as an event carrying that id.
#pragma once

#include <memory>

#include "base/ErrInfo.h"
#include "rest/RestPollState.h"

namespace Sync {
class IEventSender;
}  // namespace Sync

namespace RestApi {

class LoginParams;

// Where the servers are, and whether notifications are fetched on a one-second clock instead of
// on the server's signal (the console passes false).
struct ClientInfo : TolvaneCommon::ServerPollerInfo {
  bool UseNotificationsClock = false;
};

class IRestClient {
 public:
  virtual ~IRestClient() = default;

  virtual ErrInfo Init(const ClientInfo& info) = 0;
  virtual ErrInfo Start() = 0;
  // Blocks until every queued request has ended; a held session is logged out first.
  virtual void Stop() = 0;
  virtual void SetAutoLoadInitialData(bool on) = 0;
  virtual void SetPollingNotificationsEnabled(bool on) = 0;
  virtual void OnPendingNotifications() = 0;
  virtual void BeginLoadingInitialData() = 0;
  virtual int LogIn(std::shared_ptr<LoginParams> params) = 0;
  virtual int LogOut() = 0;

  virtual int GetPflParams() = 0;
  virtual unsigned ReloadAttemptsLimit() const = 0;
};

// A new client firing its events through `sender`; the caller owns it and stops it before
// destroying it.
std::unique_ptr<IRestClient> CreateRestClient(Sync::IEventSender& sender);

}  // namespace RestApi
