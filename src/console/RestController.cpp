#include "console/RestController.h"

#include "brain/CoreEvents.h"
#include "console/SessionEvents.h"
#include "console/VoderBrain.h"
#include "rest/IRestClient.h"
#include "rest/RestClientEvents.h"

namespace TolVoder {

namespace {

RestApi::ClientInfo MakeClientInfo(const ServerConnection* profile) {
  RestApi::ClientInfo info;
  info.UseTls = true;
  info.UseNotificationsClock = false;
  if (profile != nullptr) profile->CopyTo(info);
  return info;
}

}  // namespace

RestController::RestController(VoderBrain& brain, ControllerId id)
    : Core::Controller<VoderBrain, ControllerId>(brain, id), m_client(brain.GetRestClient()) {
  AddEventHandler(Core::CoreEventBrainStarted, [this](const Sync::Event&) { Init(); });
  AddEventHandler(Core::CoreEventBrainStopping, [this](const Sync::Event&) { m_client->Stop(); });
  AddEventHandler(TolvaneCommon::Event::RestClientLoggedInEventId, [this](const Sync::Event& ev) {
    if (const auto* in = dynamic_cast<const TolvaneCommon::Event::RestClientLoggedIn*>(&ev)) OnLoggedIn(in->login);
  });
  AddEventHandler(NotificationsReadyEventId, [this](const Sync::Event&) { m_client->OnPendingNotifications(); });
  const auto& storage = brain.GetKeyStorage();
  storage->SubscribeValueChangedByType(VoderConfigTypeId, [this](const auto& batch) { OnConfigChanged(batch); });
  storage->SubscribeValueChangedByType(ServerConnectionTypeId, [this](const auto& batch) { OnProfilesChanged(batch); });
}

std::shared_ptr<const ServerConnectionValue> RestController::CurrentProfile() const {
  const auto& storage = GetBrain().GetKeyStorage();
  const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
  if (!config) return nullptr;
  return AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(config->ServerConnectionId));
}

void RestController::Init() {
  const auto profile = CurrentProfile();
  if (!profile) return;
  m_client->Init(MakeClientInfo(profile.get()));
  m_client->Start();
}

void RestController::Deinit() { m_client->Stop(); }

void RestController::ReconfigureClient(const std::shared_ptr<const ServerConnectionValue>& profile) {
  m_client->Stop();
  m_client->Init(MakeClientInfo(profile.get()));
  if (profile) m_client->Start();
}

void RestController::OnLoggedIn(const std::wstring& login) {
  const auto profile = CurrentProfile();
  if (!profile) return;
  ServerConnectionValue::Ptr copy = profile->Clone();
  if (!copy) return;
  copy->Login = login;
  GetBrain().GetKeyStorage()->SetValue(copy->Id, copy, nullptr);
}

void RestController::OnConfigChanged(const std::vector<Storage::NotifyStruct>& batch) {
  if (batch.empty()) return;
  const Storage::NotifyStruct& last = batch.back();
  const auto now = AsValue<VoderConfigValue>(last.newValue);
  if (!now) return;
  const auto before = AsValue<VoderConfigValue>(last.oldValue);
  if (before && before->ServerConnectionId == now->ServerConnectionId) return;
  ReconfigureClient(
      AsValue<ServerConnectionValue>(GetBrain().GetKeyStorage()->GetAnyTypeValue(now->ServerConnectionId)));
}

void RestController::OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch) {
  const auto config = AsValue<VoderConfigValue>(GetBrain().GetKeyStorage()->GetAnyTypeValue(VoderConfigKey));
  if (!config) return;
  for (const Storage::NotifyStruct& notice : batch) {
    const auto now = AsValue<ServerConnectionValue>(notice.newValue);
    const auto before = AsValue<ServerConnectionValue>(notice.oldValue);
    if (now && now->Id == config->ServerConnectionId && (!before || now->RestConnectionDataChanged(*before))) {
      ReconfigureClient(now);
    } else if (!now && before && before->Id == config->ServerConnectionId) {
      ReconfigureClient(nullptr);
    }
  }
}

}  // namespace TolVoder
