// The commanded redundancy state of one server, read from and written to
// "/api/server/redundancy/state" of server A or B.
#pragma once

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"

namespace RestApi {

class ReduParams {
 public:
  void ToJson(JSON::Value& out) const;
  // A missing or unknown "ServerState" gives Inactive. Always true.
  bool FromJson(const JSON::Value& in);

  Redundancy::ServicesControl ServerState = Redundancy::ServicesControlInactive;
};

}  // namespace RestApi
