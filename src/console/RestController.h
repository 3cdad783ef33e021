// Controller 2: keeps the REST client configured from the current server connection profile,
// starts and stops it with the brain, stores each login name into the profile and passes the
// session link's "notifications waiting" on. Everything runs on the brain's queue thread.
#pragma once

#include <memory>

#include "brain/BaseController.h"
#include "console/ConsoleSettings.h"
#include "console/ControllerId.h"

namespace RestApi {
class IRestClient;
struct ClientInfo;
}  // namespace RestApi

namespace TolVoder {

class VoderBrain;

class RestController : public Core::Controller<VoderBrain, ControllerId> {
 public:
  RestController(VoderBrain& brain, ControllerId id);

  // Configures and starts the client from the current profile; without one it stays stopped.
  void Init();
  void Deinit();
  // Stops the client, then configures (and starts) it for `profile`, or configures it empty.
  void ReconfigureClient(const std::shared_ptr<const ServerConnectionValue>& profile);

 private:
  void OnLoggedIn(const std::wstring& login);
  void OnConfigChanged(const std::vector<Storage::NotifyStruct>& batch);
  void OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch);

  RestApi::IRestClient* m_client;
};

}  // namespace TolVoder
