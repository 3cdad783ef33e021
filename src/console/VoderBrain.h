// The console's service core: the core brain with the console's stored settings repaired at
// Init, its REST client, and its three controllers (REST 2, session 3, GUI 1 through a factory).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brain/BaseBrain.h"
#include "console/ControllerId.h"
#include "console/IVoderGuiController.h"

class IDebugLog;
namespace RestApi {
class IRestClient;
}  // namespace RestApi
namespace Network {
class PacketPipeManager;
}  // namespace Network

namespace TolVoder {

class VoderBrain;
using GuiControllerFactory = std::function<IVoderGuiController*(VoderBrain&, ControllerId)>;

class VoderBrain : public Core::BaseBrain {
 public:
  explicit VoderBrain(const Core::BaseBrainInfo& info);
  ~VoderBrain() override;

  void SetGuiControllerFactory(GuiControllerFactory factory) { m_guiFactory = std::move(factory); }

  ErrInfo Init() override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;

  IVoderGuiController* GetGuiController() const { return m_guiController; }
  // As the start-up information gave it; empty means the working folder.
  std::wstring GetStorageRootPath() const { return GetBrainInfo().storageRootPath; }
  RestApi::IRestClient* GetRestClient() const { return m_restClient.get(); }
  // The pipes between the session client and the audio endpoint; made at Init.
  std::shared_ptr<Network::PacketPipeManager> GetPacketPipeManager() const { return m_pipeManager; }

  // Repairs the stored settings: a default "VoderConfig" (with a default profile when none is
  // stored), or an existing one without a dangling profile id. On the starting thread.
  void CheckKeyStorage();
  // "VoderConfig" changed (first notice of the batch).
  void ConfigChangedNotify(const std::vector<Storage::NotifyStruct>& batch);

  // Writes "VoderBrain: " and the text to the debug log, when there is one.
  void Log(int level, const std::wstring& text) const;

 private:
  std::shared_ptr<IDebugLog> m_debugLog;
  std::wstring m_logPrefix = L"VoderBrain: ";
  GuiControllerFactory m_guiFactory;
  IVoderGuiController* m_guiController = nullptr;
  std::unique_ptr<RestApi::IRestClient> m_restClient;
  std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
};

}  // namespace TolVoder
