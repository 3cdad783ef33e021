#include "console/VoderBrain.h"

#include "console/ConsoleSettings.h"
#include "console/JsonTcpController.h"
#include "console/RestController.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "jsonmsg/ClientRtpParams.h"
#include "net/PacketPipe.h"
#include "rest/IRestClient.h"
#include "storage/OperationInfo.h"

namespace TolVoder {

VoderBrain::VoderBrain(const Core::BaseBrainInfo& info)
    : Core::BaseBrain(info), m_debugLog(Environment()->DebugLog()), m_restClient(RestApi::CreateRestClient(*this)) {
  Log(1, L"Created");
}

VoderBrain::~VoderBrain() {
  // The REST client stops before the core it fires events into goes away.
  if (m_restClient) m_restClient->Stop();
  m_restClient.reset();
}

void VoderBrain::Log(int level, const std::wstring& text) const {
  if (m_debugLog) m_debugLog->LogRecord(m_logPrefix + text, level);
}

ErrInfo VoderBrain::Init() {
  ErrInfo err = Core::BaseBrain::Init();
  if (!err.IsOk()) return err;
  // The RTP parameters the server sends are never written to disk.
  SetStoredTypeMemoryOnly(Tolvane::Core::ClientRtpParamsTypeId);
  CheckKeyStorage();
  m_pipeManager = std::make_shared<Network::PacketPipeManager>();

  AddController(std::make_unique<RestController>(*this, ControllerId::Rest));
  AddController(std::make_unique<JsonTcpController>(*this, ControllerId::Session));
  if (m_guiFactory) {
    std::unique_ptr<IVoderGuiController> gui(m_guiFactory(*this, ControllerId::Gui));
    IVoderGuiController* raw = gui.get();
    if (raw != nullptr && raw->GetControllerId() != 0 && GetControllers().count(raw->GetControllerId()) == 0 &&
        AddController(std::move(gui)))
      m_guiController = raw;
  }
  GetKeyStorage()->SubscribeValueChangedByKey(
      VoderConfigKey, [this](const std::vector<Storage::NotifyStruct>& batch) { ConfigChangedNotify(batch); });
  Log(1, L"Initialized");
  return ERR_INFO();
}

void VoderBrain::CheckKeyStorage() {
  const std::shared_ptr<Storage::IKeyStorage>& storage = GetKeyStorage();
  auto op = [] { return Storage::OperationInfo::CreateSystem(L"VoderBrain::Init"); };
  const auto stored = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
  if (stored) {
    VoderConfigValue::Ptr copy;
    if (!stored->ServerConnectionId.empty() &&
        !AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(stored->ServerConnectionId))) {
      copy = stored->Clone();
      if (copy) copy->ServerConnectionId.clear();
    }
    // The stored audio devices stay until the audio system can tell which of them vanished.
    if (copy) storage->SetValue(VoderConfigKey, copy, op());
    return;
  }
  VoderConfigValue::Ptr config = VoderConfigValue::CreateNewValue();
  if (!config) return;
  std::vector<Storage::SetValuesArgItem> profiles;
  storage->GetValuesByTypeId(profiles, ServerConnectionTypeId);
  if (profiles.empty()) {
    ServerConnectionValue::Ptr profile = ServerConnectionValue::CreateNewValue();
    if (profile) {
      profile->InitDefault();
      profile->GenerateId();
      const std::wstring id = profile->Id;
      storage->SetValue(id, profile, op());
      config->ServerConnectionId = id;
    }
  }
  storage->SetValue(VoderConfigKey, config, op());
}

void VoderBrain::ConfigChangedNotify(const std::vector<Storage::NotifyStruct>& batch) {
  // The audio endpoint follows the devices and queue sizes once it exists; nothing else here
  // acts on the console settings.
  (void)batch;
}

ErrInfo VoderBrain::Start() {
  ErrInfo err = Core::BaseBrain::Start();
  if (!err.IsOk()) return err;
  Log(1, L"Started");
  return err;
}

void VoderBrain::Stop() {
  Core::BaseBrain::Stop();
  Log(1, L"Stopped");
}

void VoderBrain::Deinit() {
  Core::BaseBrain::Deinit();
  Log(1, L"Deinitialized");
}

}  // namespace TolVoder
