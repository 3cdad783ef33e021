// Monitoring of single devices: the body of the start and stop requests, and the server's list
// of monitored devices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"
#include "rest/Notify.h"

namespace RestApi {

enum class DeviceMonitoredState : std::int32_t {
  NotMonitored = 0,
  Monitored = 1,
};

// Exact texts; an unknown text reads as NotMonitored, a value outside the table writes as "".
extern const cmn::EnumConvert<DeviceMonitoredState> MONITORED_STATE_CONV;
const std::wstring& DeviceMonitoredStateToStr(const DeviceMonitoredState& state);

// {"DeviceId", "MonitoredState"}: the body of PUT "/api/device_monitored/<id>/start" and "/stop".
class MonitorDeviceInfo {
 public:
  void ToJson(JSON::Value& out) const;   // clears `out` first: exactly the two keys
  bool FromJson(const JSON::Value& in);  // both members from their keys or defaults; always true

  std::wstring DeviceId;
  DeviceMonitoredState MonitoredState = DeviceMonitoredState::NotMonitored;
};

// The request records of the two operations: the same members and the same form.
class MonitorDeviceStartRequest : public MonitorDeviceInfo {};
class MonitorDeviceStopRequest : public MonitorDeviceInfo {};

// {"Info": [entry, ...]}.
class MonitorDeviceConfig {
 public:
  MonitorDeviceConfig() = default;
  // One Monitored entry per identifier, in order, repeats kept.
  explicit MonitorDeviceConfig(const std::vector<std::wstring>& deviceIds);

  void ToJson(JSON::Value& out) const;   // sets "Info"; other keys of `out` stay
  bool FromJson(const JSON::Value& in);  // elements that are no objects become default entries

  // Every entry's identifier, whatever its state.
  static std::vector<std::wstring> GetMonitoredIds(const MonitorDeviceConfig& config);
  // False, and `ids` unchanged, when the identifier is already there (exact comparison).
  static bool AddMonitoredDeviceId(std::vector<std::wstring>& ids, const std::wstring& id);
  // Removes the first equal identifier; false when there is none.
  static bool RemoveMonitoredDeviceId(std::vector<std::wstring>& ids, const std::wstring& id);

  std::vector<MonitorDeviceInfo> Info;
};

// The server's monitoring list changed: "Config" (absent: an empty list).
class MonitorDeviceChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MonitorDeviceChangeNotify";
  MonitorDeviceChangeNotify() : Notify(Name) {}
  explicit MonitorDeviceChangeNotify(const MonitorDeviceConfig& config) : Notify(Name), Config(config) {}

  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;  // always true

  MonitorDeviceConfig Config;
};

}  // namespace RestApi
