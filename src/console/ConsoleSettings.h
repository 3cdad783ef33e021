// The console's stored settings: VoderConfig (console-wide, key "VoderConfig") and the server
// connection profiles ServerConnection (one per server pair, stored under its Id), with their
// JSON forms, defaults, reading rules, conversions and change tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/CommonRecords.h"
#include "mediatypes/AudioDeviceRef.h"
#include "mediatypes/AudioFormat.h"
#include "rest/RestPollState.h"
#include "storage/StorageTypes.h"
#include "storage/Value.h"

namespace TolvaneCommon {
struct JsonTcpBinaryClientParams;
}  // namespace TolvaneCommon

namespace TolVoder {

// The platform's default devices ("default", driver Platform): what a fresh configuration and
// the repair of a vanished device fall back to.
media::AudioDeviceRef DefaultDeviceRef(media::AudioDeviceType type);

// One key panel shown remotely in the console.
struct Kp4xxPanelState {
  std::wstring DeviceId;
  bool Detached = false;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // always true
  bool operator==(const Kp4xxPanelState&) const = default;
};

class VoderConfig {
 public:
  VoderConfig();

  void GetToJson(JSON::Value& out) const;
  // Reads over the current values; unreadable members keep them. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const VoderConfig& other) const;
  bool operator!=(const VoderConfig& other) const { return !(*this == other); }

  std::wstring ServerConnectionId;
  TolvaneCommon::Language Language = TolvaneCommon::Language::en;
  std::int32_t SignalLevelFadePerSecond = 12;
  media::AudioDeviceRef InputAudioDevice;
  media::AudioDeviceRef OutputAudioDevice;
  std::uint32_t RecordQueueSizeMs = 50;
  std::uint32_t PlaybackQueueSizeMs = 50;
  media::AudioFormat RtpAudioFormat;
  bool TreeViewShowDeviceName = true;
  bool TreeViewShowAbonentName = true;
};

class ServerConnection {
 public:
  void Clear() { *this = ServerConnection(); }
  // Clear, then the "localhost" profile; Id stays empty.
  void InitDefault();
  // Eight upper-case hexadecimal digits of a fresh random identifier.
  void GenerateId();

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // always true

  // Addresses and REST ports; the TLS flag stays.
  void CopyTo(TolvaneCommon::ServerPollerInfo& out) const;
  // Session link parameters: no own addresses, TLS on, addresses and session ports, and the
  // receive delays only when the override is on and both are non-zero (else they stay).
  void CopyTo(TolvaneCommon::JsonTcpBinaryClientParams& out) const;

  bool RestConnectionDataChanged(const ServerConnection& other) const;
  bool JsonConnectionDataChanged(const ServerConnection& other) const;
  bool operator==(const ServerConnection&) const = default;

  std::wstring Id;
  std::wstring Title;
  std::wstring Login;
  std::wstring ServerIpAddrA1;
  std::wstring ServerIpAddrA2;
  std::int32_t ServerRestPortA = 0;
  std::uint32_t ServerJsonTcpPortA = 0;
  std::wstring ServerIpAddrB1;
  std::wstring ServerIpAddrB2;
  std::int32_t ServerRestPortB = 0;
  std::uint32_t ServerJsonTcpPortB = 0;
  bool OverrideServerRecvDelay = false;
  std::uint32_t OverriddenRecvDelay = 5;
  std::uint32_t OverriddenRecvDelayMax = 9;
  std::vector<std::wstring> ControlAreaCells;
  std::vector<Kp4xxPanelState> RemoteKp4xxPanels;
  bool ControllerModeEnabled = false;
  std::wstring ControllerModeDeviceId;
};

inline constexpr wchar_t VoderConfigTypeId[] = L"VoderConfig";
inline constexpr wchar_t ServerConnectionTypeId[] = L"ServerConnection";
inline constexpr wchar_t VoderConfigKey[] = L"VoderConfig";

using VoderConfigValue = Storage::Value<VoderConfig, &VoderConfigTypeId, true>;
using ServerConnectionValue = Storage::Value<ServerConnection, &ServerConnectionTypeId, true>;

// The value under `key` when it is of type V, else null.
template <class V>
std::shared_ptr<const V> AsValue(const std::shared_ptr<const Storage::ValueBase>& value) {
  if (!value || value->GetTypeId() != V::TypeIdText()) return nullptr;
  return std::dynamic_pointer_cast<const V>(value);
}

}  // namespace TolVoder
