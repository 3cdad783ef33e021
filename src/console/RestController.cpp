/*
 * Drives the REST client from the stored settings: the brain's started event configures and starts
 * it, the stopping event stops it, and storage notices reconfigure it in between. Both kinds of
 * notice pass through the ProfileFollower functions, which decide whether the current profile is
 * concerned and hand over the new one or null. A login name travels the other way, from the
 * client's event into the stored profile.
 */
#include "console/RestController.h"

#include "brain/CoreEvents.h"
#include "brain/TypedHandler.h"
#include "console/ProfileFollower.h"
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
  // Copied last, so the profile can override the two presets above; a null profile leaves them as
  // they are.
  if (profile != nullptr) profile->CopyTo(info);
  return info;
}

}  // namespace

// The client pointer is borrowed: the brain creates the client in its own constructor and keeps
// ownership.
RestController::RestController(VoderBrain& brain, ControllerId id)
    : Core::Controller<VoderBrain, ControllerId>(brain, id), m_client(brain.GetRestClient()) {
  AddEventHandler(Core::CoreEventBrainStarted, [this](const Sync::Event&) { Init(); });
  AddEventHandler(Core::CoreEventBrainStopping, [this](const Sync::Event&) { m_client->Stop(); });
  AddEventHandler(TolvaneCommon::Event::RestClientLoggedInEventId,
                  Core::On<TolvaneCommon::Event::RestClientLoggedIn>(
                      [this](const TolvaneCommon::Event::RestClientLoggedIn& in) { OnLoggedIn(in.login); }));
  AddEventHandler(NotificationsReadyEventId, [this](const Sync::Event&) { m_client->OnPendingNotifications(); });
  const auto& storage = brain.GetKeyStorage();
  storage->SubscribeValueChangedByType(VoderConfigTypeId, [this](const auto& batch) { OnConfigChanged(batch); });
  storage->SubscribeValueChangedByType(ServerConnectionTypeId, [this](const auto& batch) { OnProfilesChanged(batch); });
}

void RestController::Init() {
  const auto profile = CurrentProfile(*GetBrain().GetKeyStorage());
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
  const auto profile = CurrentProfile(*GetBrain().GetKeyStorage());
  if (!profile) return;
  // The stored value is shared and const, so the login goes into a clone that then replaces it.
  ServerConnectionValue::Ptr copy = profile->Clone();
  if (!copy) return;
  copy->Login = login;
  // The notice for this write arrives at OnProfilesChanged, where RestConnectionDataChanged
  // decides whether the client is restarted.
  GetBrain().GetKeyStorage()->SetValue(copy->Id, copy, nullptr);
}

void RestController::OnConfigChanged(const std::vector<Storage::NotifyStruct>& batch) {
  OnProfileChosen(*GetBrain().GetKeyStorage(), batch,
                  [this](const VoderConfig&, const ProfilePtr& profile) { ReconfigureClient(profile); });
}

void RestController::OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch) {
  OnCurrentProfileChanged(*GetBrain().GetKeyStorage(), batch, &ServerConnection::RestConnectionDataChanged,
                          [this](const VoderConfig&, const ProfilePtr& profile) { ReconfigureClient(profile); });
}

}  // namespace TolVoder
