// A device's general-purpose inputs and outputs as the REST interface carries them: one record
// per input or output with its name, state and the value a user set over it, and the lists of
// one device that the "/api/gpi/" and "/api/gpo/" answers give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace RestApi {

struct GPIO {
  enum class UserValue : std::int32_t {
    Undefined = -1,
    False = 0,
    True = 1,
  };

  // True and false give their values; unset gives Undefined.
  static UserValue GetUserValueFromOpt(std::optional<bool> value);
  // False and True give set flags; every other value an unset one.
  static std::optional<bool> GetOptFromUserValue(UserValue value);
};

// "Undefined", "False", "True".
extern const cmn::EnumConvert<GPIO::UserValue> GPIO_USER_VALUE_CONV;

namespace detail {

// The members and JSON form that inputs and outputs share. Every member is read by a defaulting
// read, so a reader never raises: a value that is no object gives a record with defaults.
class GpioRecord {
 public:
  // "Index", "Name", "Value", "UserValue"; an empty or missing "UserValue" text leaves it unset,
  // an unknown one reads as False. Always true.
  bool FromJson(const JSON::Value& in);
  bool SetFromJson(const JSON::Value& in) { return FromJson(in); }
  void ToJson(JSON::Value& out) const;
  void GetToJson(JSON::Value& out) const { ToJson(out); }
  bool operator==(const GpioRecord& other) const = default;

  std::uint32_t Index = 0;
  std::optional<std::wstring> Name;
  std::optional<bool> Value;
  std::optional<GPIO::UserValue> UserValue;
};

}  // namespace detail

class GPIData : public detail::GpioRecord {
 public:
  bool operator==(const GPIData& other) const = default;
};

class GPOData : public detail::GpioRecord {
 public:
  bool operator==(const GPOData& other) const = default;
};

// The inputs of one device with the id the request named; no JSON form of its own.
class DeviceGPIData {
 public:
  std::wstring DeviceId;
  std::vector<GPIData> Data;
};

class DeviceGPOData {
 public:
  std::wstring DeviceId;
  std::vector<GPOData> Data;
};

}  // namespace RestApi
