// The core's stored records: the brain's start parameters (BaseBrainInfo) with the built-in
// configuration defaults, the stored core configuration "BaseBrainConfig" and the stored network
// state "NetworkState", and the values kept out of redundancy synchronisation.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/json/JsonValue.h"
#include "brain/NetInterface.h"
#include "storage/StorageTypes.h"
#include "storage/Value.h"

namespace Core {

// The program's defaults of the seven core settings.
struct DefaultBaseBrainConfig {
  bool NetworkMonitorEnabled = true;  // read by nothing here
  bool OperationLogEnabled = false;
  std::uint32_t OperationLogRetentionDays = 365;
  std::uint64_t OperationLogTotalBytesLimit = 0;
  bool RedundancyOperationLogEnabled = true;  // read by nothing here
  std::uint32_t WatchDogTimeoutSec = 0;       // 0: no watchdog; 1 to 9 count as 10
  bool IgnoreStorageReadFailure = false;
};

// A setting's effective value is its override when set, otherwise its default. The JSON form
// names every setting with its effective value, so a configuration read back from it has every
// override set.
class BaseBrainConfig {
 public:
  // Replaces the defaults; the overrides stay.
  void SetDefaultValues(const DefaultBaseBrainConfig& d) { defaults = d; }

  bool GetNetworkMonitorEnabled() const { return networkMonitorEnabled_.value_or(defaults.NetworkMonitorEnabled); }
  bool GetOperationLogEnabled() const { return operationLogEnabled_.value_or(defaults.OperationLogEnabled); }
  std::uint32_t GetOperationLogRetentionDays() const {
    return operationLogRetentionDays_.value_or(defaults.OperationLogRetentionDays);
  }
  std::uint64_t GetOperationLogTotalBytesLimit() const {
    return operationLogTotalBytesLimit_.value_or(defaults.OperationLogTotalBytesLimit);
  }
  bool GetRedundancyOperationLogEnabled() const {
    return redundancyOperationLogEnabled_.value_or(defaults.RedundancyOperationLogEnabled);
  }
  std::uint32_t GetWatchDogTimeoutSec() const { return watchDogTimeoutSec_.value_or(defaults.WatchDogTimeoutSec); }
  bool GetIgnoreStorageReadFailure() const {
    return ignoreStorageReadFailure_.value_or(defaults.IgnoreStorageReadFailure);
  }

  void SetNetworkMonitorEnabled(bool v) { networkMonitorEnabled_ = v; }
  void SetOperationLogEnabled(bool v) { operationLogEnabled_ = v; }
  void SetOperationLogRetentionDays(unsigned v) { operationLogRetentionDays_ = v; }
  void SetOperationLogTotalBytesLimit(unsigned long v) { operationLogTotalBytesLimit_ = v; }
  void SetWatchDogTimeoutSec(unsigned v) { watchDogTimeoutSec_ = v; }
  void SetIgnoreStorageReadFailure(bool v) { ignoreStorageReadFailure_ = v; }

  // Sets the seven members of `out`; other members stay.
  void GetToJson(JSON::Value& out) const;
  // Each override is set from its member, or cleared when the member is missing or of the wrong
  // kind. Always true.
  bool SetFromJson(const JSON::Value& in);

  DefaultBaseBrainConfig defaults;

 private:
  std::optional<bool> operationLogEnabled_;
  std::optional<std::uint32_t> operationLogRetentionDays_;
  std::optional<std::uint64_t> operationLogTotalBytesLimit_;
  std::optional<bool> redundancyOperationLogEnabled_;
  std::optional<std::uint32_t> watchDogTimeoutSec_;
  std::optional<bool> ignoreStorageReadFailure_;
  std::optional<bool> networkMonitorEnabled_;
};

// What a brain is built from.
struct BaseBrainInfo {
  DefaultBaseBrainConfig defaults;  // replace the stored configuration's defaults on every start
  std::wstring storageRootPath;     // empty: the environment's working path
  std::wstring storageFolder = L"storage";
  std::wstring storageEditFolder = L"storage-edit";
  bool noTimeEvents = false;                             // no second, minute or hour events (and so no watchdog)
  bool clearStorageOnInit = false;                       // Init deletes the stored values after reading them
  std::vector<Storage::SetValuesArgItem> initialValues;  // written over the stored ones by Init

  // Normalised.
  std::wstring GetStorageRootPath() const;
  std::wstring GetStoragePath() const;
};

// The machine's network interfaces by name; kept current by the network controller.
class NetworkState {
 public:
  // An array of the interfaces' objects, in no defined order.
  void GetToJson(JSON::Value& out) const;
  // Reads every array element that parses as an interface into the entry of its name (created or
  // replaced); others are skipped, entries not named stay. Always true.
  bool SetFromJson(const JSON::Value& in);

  std::unordered_map<std::wstring, Network::NetInterface> interfaces;
};

inline constexpr wchar_t BaseBrainConfigTypeId[] = L"BaseBrainConfig";
inline constexpr wchar_t NetworkStateTypeId[] = L"NetworkState";

// Both stored under a key equal to their type id.
using BaseBrainConfigValue = Storage::Value<BaseBrainConfig, &BaseBrainConfigTypeId, true>;
using NetworkStateValue = Storage::Value<NetworkState, &NetworkStateTypeId, true>;

// "ServerRedundancyConfig", "ServerOperationState", "BaseBrainConfig" and "NetworkState".
extern const std::set<std::wstring> Def_ItemsExcludedFronRedundancySync;

}  // namespace Core
