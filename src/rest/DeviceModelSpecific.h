// The model-specific part of a device: one record per device model or family, or nothing, under
// the key named after the record ("Kp404Specific", "TrunkSpecific", ...). The key-panel family
// records are in DeviceKp4xxSpecific.h; the accessors reach the family parts whatever the model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/GatewayBoards.h"
#include "intercom/SipRecords.h"
#include "intercom/TrunkTypes.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/DeviceKp4xxSpecific.h"
#include "rest/EventLogRecords.h"

namespace RestApi {

// Readers of records with nested parts or lists look those keys up directly, so a value that is
// no object raises the JSON access error; the trunk, Pandor, desktop, DECT and virtual readers
// never raise. Every reader returns true.

class DeviceSipProxySpecific {
 public:
  static constexpr wchar_t Name[] = L"SipProxySpecific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::vector<TolvaneCommon::SipTransportInfo>> SipTransportList;
};

class DeviceKp404Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp404Specific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::wstring> BoardInfo;
  std::optional<std::vector<TolvaneCommon::DeviceBoardInfo>> BoardInfoExtended;
  std::optional<DeviceScreensaverConfig> ScreensaverConfig;
  std::optional<std::uint32_t> ChannelMask;
};

// The KP407 interface has exactly the KP404's settings.
class DeviceKp407Specific : public DeviceKp404Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp407Specific";
};

class DeviceDectSpecific {
 public:
  static constexpr wchar_t Name[] = L"DectSpecific";
  bool FromJson(const JSON::Value&) { return true; }
  void ToJson(JSON::Value&) const {}
};

class DeviceVirtualSpecific {
 public:
  static constexpr wchar_t Name[] = L"VirtualSpecific";
  bool FromJson(const JSON::Value&) { return true; }
  void ToJson(JSON::Value&) const {}
};

// With neither member set it is written as {}, so that it can always be sent.
class DeviceTrunkSpecific {
 public:
  static constexpr wchar_t Name[] = L"TrunkSpecific";

  bool FromJson(const JSON::Value& in);  // unknown texts leave a member unset
  void ToJson(JSON::Value& out) const;

  std::optional<TolvaneCommon::TrunkRole> Role;
  std::optional<TolvaneCommon::TrunkOperationMode> OperationMode;
};

class DeviceDesktopSpecific {
 public:
  static constexpr wchar_t Name[] = L"DesktopSpecific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::uint32_t> LayoutRows;
  std::optional<std::uint32_t> LayoutColumns;
  std::optional<bool> AllowChannelWiseSpeakerGain;
  std::optional<bool> AllowChannelWiseMicGain;
  std::optional<bool> AllowOffPartner;  // "AllowOffPartner", unlike the panels' "AllowingOffPartner"
  std::optional<std::uint32_t> FreeChannelInactivityTimeoutSec;
};

class DevicePandorSpecific {
 public:
  static constexpr wchar_t Name[] = L"PandorSpecific";

  // A text sets the service type (an unknown one gives Undefined); anything else leaves it.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<Tolvane::Core::ServiceType> ServiceType;
};

// In index order; the reader tries the keys in the order of ReadDeviceModelSpecific.
using DeviceModelSpecific =
    std::variant<std::monostate, DeviceSipProxySpecific, DeviceKp404Specific, DeviceKp407Specific, DeviceKp4xxSpecific,
                 DeviceKp412Specific, DeviceKp402Specific, DeviceKp408Specific, DeviceKp403BPSpecific,
                 DeviceKp410Specific, DeviceKp416Specific, DeviceKp416SSpecific, DeviceKp420Specific,
                 DeviceKp424Specific, DeviceKp401Specific, DeviceKp403Specific, DeviceKp405Specific,
                 DeviceKp440Specific, DeviceKp440TSpecific, DeviceKp432Specific, DeviceDectSpecific,
                 DeviceVirtualSpecific, DeviceTrunkSpecific, DeviceDesktopSpecific, DevicePandorSpecific>;

// The first model key present in `in` decides ("Kp408Specific" is tried before
// "Kp402Specific"); none gives nothing. The keys are looked up directly.
void ReadDeviceModelSpecific(const JSON::Value& in, DeviceModelSpecific& part);
// The held alternative under its key; nothing for none.
void WriteDeviceModelSpecific(JSON::Value& out, const DeviceModelSpecific& part);

// The family part of a key-panel record (KP4xx to KP432), null for any other alternative.
const DeviceKp4xxSpecific* GetBaseKp4xxSpecific(const DeviceModelSpecific& part);
DeviceKp4xxSpecific* GetBaseKp4xxSpecific(DeviceModelSpecific& part);
// The KP412 part of the KP412 branch, null for the family record, KP401, KP403, KP405 and the rest.
const DeviceKp412Specific* GetBaseKp412Specific(const DeviceModelSpecific& part);
DeviceKp412Specific* GetBaseKp412Specific(DeviceModelSpecific& part);

// Makes `part` hold a record of kind T with every member unset, the start of a change request.
template <class T>
T& EmplaceBlank(DeviceModelSpecific& part) {
  if constexpr (std::is_base_of_v<DeviceKp412Specific, T>) {
    return part.emplace<T>(DeviceKp412Specific::Blank<T>());
  } else {
    return part.emplace<T>();
  }
}

}  // namespace RestApi
