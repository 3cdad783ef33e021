// The server-wide intercom settings: the answer and body of "/api/server_intercom_config" and the
// payload of its change notification. Every member is optional and written only when set.
#pragma once

#include <cstdint>
#include <optional>

#include "base/json/JsonValue.h"
#include "intercom/CallPageEnums.h"
#include "intercom/OperationMode.h"

namespace RestApi {

class ServerIntercomConfig {
 public:
  // Always an object, "{}" when nothing is set, so the body can always be sent.
  void ToJson(JSON::Value& out) const;
  // The two operation modes and the indication keep their values when absent or not text (an
  // unknown text gives the conversion's fallback); the other members become unset. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<TolvaneCommon::IntercomOperationMode> DefaultAbonentOperationMode;
  std::optional<bool> ShowOnAirInKp4xxThGroup;
  std::optional<bool> ShowReplicationMasterNameInGroup;
  std::optional<TolvaneCommon::EIncomingConnectionIndication> IncomingConnectionIndication;
  std::optional<std::uint32_t> DynamicConnectionAliveTimeMin;
  std::optional<TolvaneCommon::IntercomOperationMode> DefaultIgsOperationMode;
  std::optional<std::uint32_t> StatisticsRecordsMaxDaysAlive;
  std::optional<std::uint32_t> AuditRecordsMaxDaysAlive;
  std::optional<std::uint32_t> PermissibleMixingTimeExceededAlarm;
  std::optional<std::uint32_t> CriticalMixingTimeExceededAlarm;
};

}  // namespace RestApi
