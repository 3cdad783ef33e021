/*
 * Converts the core's stored records to and from JSON and derives the storage folders from the
 * start parameters. The configuration writes effective values but reads them as overrides, so a
 * default once saved comes back fixed, and later changes of the defaults no longer reach it.
 * Network interfaces are written as a plain array and keyed by name again when read.
 */
#include "brain/BrainConfig.h"

#include <exception>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace Core {

// Registered before main, so that the storage can read these values from its files.
static const BaseBrainConfigValue::AutoRegister BaseBrainConfigReg;
static const NetworkStateValue::AutoRegister NetworkStateValueReg;

const std::set<std::wstring> Def_ItemsExcludedFronRedundancySync = {L"ServerRedundancyConfig", L"ServerOperationState",
                                                                    L"BaseBrainConfig", L"NetworkState"};

void BaseBrainConfig::GetToJson(JSON::Value& out) const {
  out[L"OperationLogEnabled"] = GetOperationLogEnabled();
  out[L"OperationLogRetentionDays"] = static_cast<unsigned int>(GetOperationLogRetentionDays());
  out[L"OperationLogTotalBytesLimit"] = static_cast<unsigned long>(GetOperationLogTotalBytesLimit());
  out[L"RedundancyOperationLogEnabled"] = GetRedundancyOperationLogEnabled();
  out[L"WatchDogTimeoutSec"] = static_cast<unsigned int>(GetWatchDogTimeoutSec());
  out[L"IgnoreStorageReadFailure"] = GetIgnoreStorageReadFailure();
  out[L"NetworkMonitorEnabled"] = GetNetworkMonitorEnabled();
}

// An object holding only WatchDogTimeoutSec 30 sets that override and clears the six others, which
// fall back to their defaults.
bool BaseBrainConfig::SetFromJson(const JSON::Value& in) {
  operationLogEnabled_ = in.TryGetOpt<bool>(L"OperationLogEnabled");
  operationLogRetentionDays_ = in.TryGetOpt<unsigned int>(L"OperationLogRetentionDays");
  operationLogTotalBytesLimit_ = in.TryGetOpt<unsigned long>(L"OperationLogTotalBytesLimit");
  redundancyOperationLogEnabled_ = in.TryGetOpt<bool>(L"RedundancyOperationLogEnabled");
  watchDogTimeoutSec_ = in.TryGetOpt<unsigned int>(L"WatchDogTimeoutSec");
  ignoreStorageReadFailure_ = in.TryGetOpt<bool>(L"IgnoreStorageReadFailure");
  networkMonitorEnabled_ = in.TryGetOpt<bool>(L"NetworkMonitorEnabled");
  return true;
}

std::wstring BaseBrainInfo::GetStorageRootPath() const {
  // A copy, because the normalising call changes its argument in place.
  std::wstring root = storageRootPath.empty() ? Environment()->GetWorkingPath() : storageRootPath;
  return fs::EnsureNormalizedFilePath(root);
}

std::wstring BaseBrainInfo::GetStoragePath() const {
  std::wstring path = fs::JoinPaths(GetStorageRootPath(), storageFolder);
  return fs::EnsureNormalizedFilePath(path);
}

void NetworkState::GetToJson(JSON::Value& out) const {
  // Old content is dropped and the type set first, so no interfaces gives an empty array.
  out.Clear();
  out.SetTypeArray();
  unsigned long i = 0;
  for (const auto& entry : interfaces) entry.second.GetToJson(out[i++]);
}

bool NetworkState::SetFromJson(const JSON::Value& in) {
  // Input of another type leaves the known interfaces as they are.
  if (in.Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < in.ArraySize(); ++i) {
    Network::NetInterface iface;
    // Caught per element, so one malformed interface doesn't stop the rest from being read.
    try {
      if (!iface.SetFromJson(in[static_cast<unsigned long>(i)])) continue;
    } catch (const std::exception&) {
      continue;
    }
    // The key is converted before the interface is moved from. Of two elements with one name, the
    // later wins.
    interfaces.insert_or_assign(text::UTF8_UTF16(iface.name), std::move(iface));
  }
  return true;
}

}  // namespace Core
