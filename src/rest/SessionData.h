// The server's data for the console's own session: the payload of the session-data notification.
#pragma once

#include <optional>

#include "base/json/JsonValue.h"
#include "rest/PflParams.h"

namespace RestApi {

class SessionData {
 public:
  // Always an object: "{}" without PFL parameters.
  void ToJson(JSON::Value& out) const;
  // "PflPars" present: set and read into a fresh PFL record; absent: unset. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<PflParams> PflPars;
};

}  // namespace RestApi
