// One server's redundancy state as its REST interface reports it: the server poller reads it from
// every server address once a second.
#pragma once

#include <string>

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"

namespace RestApi {

class ReduState {
 public:
  void ToJson(JSON::Value& out) const;
  // A missing or unknown member gives its zero value. Always true.
  bool FromJson(const JSON::Value& in);

  Redundancy::ServicesControl ServerState = Redundancy::ServicesControlInactive;
  bool StorageSyncState = false;
  std::wstring ErrorDesc;
  Redundancy::ServicesControl PartnerState = Redundancy::ServicesControlInactive;
  Redundancy::RedundancyConnectionState MainLinkState = Redundancy::StateDisconnected;
  Redundancy::RedundancyConnectionState ReserveLinkState = Redundancy::StateDisconnected;
};

}  // namespace RestApi
