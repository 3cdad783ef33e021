// The DECT registration mode: the answer of "/api/dect_config" and the payload of its change
// notification.
#pragma once

#include <optional>

#include "base/json/JsonValue.h"
#include "intercom/GatewayBoards.h"

namespace RestApi {

class DectConfig {
 public:
  // Always an object, "{}" when the mode is unset.
  void ToJson(JSON::Value& out) const;
  // An absent or unknown text leaves the mode unset. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<TolvaneCommon::DectRegistrationModeType> RegistrationMode;
};

}  // namespace RestApi
