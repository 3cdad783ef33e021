// Which storage changes concern the current server connection profile: shared by the REST and
// the session controller, which differ only in the connection data that counts for them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "console/ConsoleSettings.h"
#include "storage/IKeyStorage.h"

namespace TolVoder {

using ProfilePtr = std::shared_ptr<const ServerConnectionValue>;
// Called with the console settings and the profile to follow, or null for none.
using FollowProfile = std::function<void(const VoderConfig& config, const ProfilePtr& profile)>;

std::shared_ptr<const VoderConfigValue> StoredConfig(const Storage::IKeyStorage& storage);
// The profile "VoderConfig" chooses; null when either is missing or of another type.
ProfilePtr CurrentProfile(const Storage::IKeyStorage& storage);

// "VoderConfig" changed: only the last notice counts; `follow` runs when it chose another profile.
void OnProfileChosen(const Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& batch,
                     const FollowProfile& follow);
// "ServerConnection" changed: `follow` runs for each notice that makes the current profile, changes
// it where `changed` (new against old) says so, or removes it (with null).
void OnCurrentProfileChanged(const Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& batch,
                             bool (ServerConnection::*changed)(const ServerConnection&) const,
                             const FollowProfile& follow);

}  // namespace TolVoder
