// A firmware update: the file and the devices being updated, the progress of one device, and a
// device's version. The progress and version records use lower-case keys with underscores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace RestApi {

class UpdatingDevices {
 public:
  void ToJson(JSON::Value& out) const;  // both members, always
  // The device ids up to the first element that is no text. Always true.
  bool FromJson(const JSON::Value& in);

  std::vector<std::wstring> Devices;
  std::wstring FileName;  // the firmware file being installed
};

class UpdatingProgressState {
 public:
  enum class ProgressState : std::int32_t {
    Undefined = 0,
    Fail = 1,
    InProgress = 2,
    Done = 3,
  };

  void ToJson(JSON::Value& out) const;
  // An absent or unknown "progress" reads as Undefined. Always true.
  bool FromJson(const JSON::Value& in);

  std::wstring device_id;
  std::wstring upgrade_version;
  std::wstring result;
  ProgressState progress = ProgressState::Undefined;
};

extern const cmn::EnumConvert<UpdatingProgressState::ProgressState> PROGRESS_STATE_CONV;

class UpdatingDeviceVersion {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // always true

  std::wstring version;
};

}  // namespace RestApi
