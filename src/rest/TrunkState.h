// A trunk with its run-time link states: an element of "/api/trunks" and the payload of the trunk
// notifications; the stored value "TrunkConfig" keeps its configuration (never its status).
#pragma once

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/TrunkData.h"
#include "storage/Value.h"

namespace RestApi {

// Link states of one side: overall and towards its servers A and B on networks 1 and 2.
class TrunkSideStatus {
 public:
  void ToJson(JSON::Value& out) const;  // all five, always
  // Only "Connected" reads as Connected; anything else, absent included, as Disconnected.
  bool FromJson(const JSON::Value& in);

  Tolvane::Core::ClientConnectionState OverallLinkState = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState LinkStateA1 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState LinkStateA2 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState LinkStateB1 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState LinkStateB2 = Tolvane::Core::ClientConnectionState::Disconnected;
};

class TrunkStatus {
 public:
  void ToJson(JSON::Value& out) const;  // "X" and "Y", always
  // An absent side keeps its states; a value that is no object raises JSON::Exception.
  bool FromJson(const JSON::Value& in);

  TrunkSideStatus X;  // own side
  TrunkSideStatus Y;  // partner's side
};

// The configuration travels nested under "Config", the states under "Status". The configuration
// forms (GetToJson, SetFromJson) stay those of TrunkData: the stored value uses them.
class TrunkState : public TrunkData {
 public:
  void ToJson(JSON::Value& out) const;
  // An absent "Config" or "Status" keeps its values; a value that is no object raises
  // JSON::Exception.
  bool FromJson(const JSON::Value& in);

  TrunkStatus Status;
};

inline constexpr wchar_t TrunkConfigTypeId[] = L"TrunkConfig";
using TrunkConfig = Storage::Value<TrunkState, &TrunkConfigTypeId, true>;
// In the header so that every program using the type registers it, even when the library is
// linked statically.
inline const TrunkConfig::AutoRegister TrunkConfigRegistration;

}  // namespace RestApi
