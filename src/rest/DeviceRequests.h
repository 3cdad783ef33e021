// The bodies of the requests that create, change, replace and identify devices and change the
// audio input/output layout of a device's abonents. Each also reads itself back (the mirror of
// its writer); the console never reads them from the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/Abonent.h"
#include "rest/DeviceConfig.h"

namespace RestApi {

// POST "/api/device".
class DeviceCreateRequest {
 public:
  // False, changing nothing, when "Type" is missing, not a string or empty; an unknown type text
  // reads as None.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  Tolvane::Core::DeviceType Type = Tolvane::Core::DeviceType::None;
  std::wstring Id;
  std::wstring Title;
  std::optional<std::uint32_t> AudioIoCount;
  std::optional<Tolvane::Core::ServiceType> SvcType;
};

// PUT "/api/device": the device id, the members that changed, the custom attributes and the
// changed abonents (each with its ids and its changed members only).
class DeviceChangeRequest : public DeviceConfig {
 public:
  DeviceChangeRequest() = default;
  // Every member of `config` (the codec parameters are shared), no abonents.
  explicit DeviceChangeRequest(const DeviceConfig& config) : DeviceConfig(config) {}

  // Raises as DeviceConfig does; an abonent that cannot be read is left out with a warning line,
  // and the result is then false.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;
  std::wstring ToLogText() const;  // secrets show as "***"

  std::vector<Abonent> Abonents;
};

// POST "/api/replace_device".
class DeviceReplacementRequestData {
 public:
  bool FromJson(const JSON::Value& in);  // true
  void ToJson(JSON::Value& out) const;

  std::wstring DeviceIdToReplace;
  std::wstring SubstituteDeviceId;
};

// PUT "/api/device/<id>/identify".
class PanelIdentificationRequest {
 public:
  PanelIdentificationRequest() = default;
  explicit PanelIdentificationRequest(std::wstring id) : Id(std::move(id)) {}

  bool FromJson(const JSON::Value& in);  // true
  void ToJson(JSON::Value& out) const;

  std::wstring Id;
  std::optional<std::uint32_t> TimeForIdent;
};

// PUT "/api/device/<id>/abonents_audio_io_layout"; the device id travels in the path.
class DeviceAudioIoLayout {
 public:
  bool FromJson(const JSON::Value& in);  // true, also for a value that is no object
  void ToJson(JSON::Value& out) const;

  std::vector<AbonentAudioIoConfig> AudioIoLayout;  // one per abonent, in the caller's order
};

}  // namespace RestApi
