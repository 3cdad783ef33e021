// Controller 3: owns the session client, starts it with the brain, keeps its connection
// parameters, REST session id and redundancy state in step with the console, and turns what it
// receives into brain events (18 levels, 19 notifications waiting, 23 screens) and the stored
// "ClientRtpParams"; panel key actions (22) go out as "btn".
#pragma once

#include <memory>
#include <vector>

#include "brain/BaseController.h"
#include "console/ConsoleSettings.h"
#include "console/ControllerId.h"
#include "console/ProfileFollower.h"
#include "session/JsonTcpBinaryClient.h"

namespace TolVoder {

class VoderBrain;

class JsonTcpController : public Core::Controller<VoderBrain, ControllerId> {
 public:
  JsonTcpController(VoderBrain& brain, ControllerId id);
  ~JsonTcpController() override;

  void Init();
  void ReconfigureClient(const ServerConnection& profile, unsigned channels);
  void SetEmptyClientParams();
  const std::shared_ptr<TolvaneCommon::JsonTcpBinaryClient>& Client() const { return m_client; }

  // The parameters for a profile and a channel count.
  static TolvaneCommon::JsonTcpBinaryClientParams MakeParams(const ServerConnection& profile, unsigned channels);

 private:
  // The parameters of `profile` with the settings' channel count, or the empty ones.
  void Follow(const VoderConfig& config, const ProfilePtr& profile);
  void OnConfigChanged(const std::vector<Storage::NotifyStruct>& batch);
  void OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch);

  std::shared_ptr<TolvaneCommon::JsonTcpBinaryClient> m_client;
};

}  // namespace TolVoder
