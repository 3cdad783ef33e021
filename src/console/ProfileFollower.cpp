/*
 * Turns batches of storage notices into calls of `follow` for the one profile the console settings
 * name. The settings hold only an id and the connection is stored under that id, so finding the
 * profile takes two lookups. Both handlers read the storage as it stands when they run.
 */
#include "console/ProfileFollower.h"

namespace TolVoder {

std::shared_ptr<const VoderConfigValue> StoredConfig(const Storage::IKeyStorage& storage) {
  return AsValue<VoderConfigValue>(storage.GetAnyTypeValue(VoderConfigKey));
}

ProfilePtr CurrentProfile(const Storage::IKeyStorage& storage) {
  const auto config = StoredConfig(storage);
  return config ? AsValue<ServerConnectionValue>(storage.GetAnyTypeValue(config->ServerConnectionId)) : nullptr;
}

void OnProfileChosen(const Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& batch,
                     const FollowProfile& follow) {
  if (batch.empty()) return;
  const auto now = AsValue<VoderConfigValue>(batch.back().newValue);
  if (!now) return;
  const auto before = AsValue<VoderConfigValue>(batch.back().oldValue);
  // Without a usable old value the choice counts as new. A change of a device alone keeps the id
  // and ends here.
  if (before && before->ServerConnectionId == now->ServerConnectionId) return;
  follow(*now, AsValue<ServerConnectionValue>(storage.GetAnyTypeValue(now->ServerConnectionId)));
}

void OnCurrentProfileChanged(const Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& batch,
                             bool (ServerConnection::*changed)(const ServerConnection&) const,
                             const FollowProfile& follow) {
  const auto config = StoredConfig(storage);
  if (!config) return;
  for (const Storage::NotifyStruct& notice : batch) {
    const auto now = AsValue<ServerConnectionValue>(notice.newValue);
    const auto before = AsValue<ServerConnectionValue>(notice.oldValue);
    // `before` is tested first because the comparison dereferences it; a profile that has just
    // appeared is followed without comparing.
    if (now && now->Id == config->ServerConnectionId && (!before || ((*now).*changed)(*before))) {
      follow(*config, now);
    } else if (!now && before && before->Id == config->ServerConnectionId) {
      follow(*config, nullptr);
    }
  }
}

}  // namespace TolVoder
