// The services that answer queries on the server's event logs (each at a URL with its own
// login), and a key panel's screensaver settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi {

class EventLogQueryServiceConfig {
 public:
  void ToJson(JSON::Value& out) const;   // "Url", "Login", "Password"
  bool FromJson(const JSON::Value& in);  // missing or unfit texts are empty; always true
  // The record for log lines: the password shows as "***".
  std::wstring ToLogText() const;
  bool operator==(const EventLogQueryServiceConfig& other) const = default;

  std::wstring Url;
  std::wstring Login;
  std::wstring Password;
};

class EventLogQueryServiceInfo {
 public:
  void ToJson(JSON::Value& out) const;   // "EventLogQueryServices", always an array
  bool FromJson(const JSON::Value& in);  // elements that are no objects become empty services
  std::wstring ToLogText() const;        // passwords show as "***"
  bool operator==(const EventLogQueryServiceInfo& other) const = default;

  std::vector<EventLogQueryServiceConfig> EventLogQueryServices;
};

// Every field optional; absent fields are not written.
class DeviceScreensaverConfig {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // a member of the wrong kind makes its field absent
  bool operator==(const DeviceScreensaverConfig& other) const = default;

  std::optional<bool> UseScreensaver;
  std::optional<std::uint32_t> ScreensaverOnTimeS;
  std::optional<std::wstring> ScreensaverText;
  std::optional<bool> ForcedScreensaver;
};

}  // namespace RestApi
