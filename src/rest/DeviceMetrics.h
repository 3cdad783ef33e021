// The RTP figures of one device's audio streams, the answer of "/api/device/" + id + "/metrics".
// The diagnostics keep the last answer and replace it only by one that differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/RtpState.h"

namespace RestApi {

class DeviceMetrics {
 public:
  void GetToJson(JSON::Value& out) const;
  // "Timestamp" as a full signed 64-bit integer (0 when absent or unfit). "ClientSideState" is
  // set whenever present; an absent "ServerSideState" resets the server side. A value that is no
  // object raises JSON::Exception at "ClientSideState". Always true.
  bool SetFromJson(const JSON::Value& in);

  // The time stamp takes no part: answers that differ only in it are equal.
  bool operator==(const DeviceMetrics& other) const {
    return DeviceId == other.DeviceId && ClientSideState == other.ClientSideState &&
           ServerSideState == other.ServerSideState && TimeDesynchronization == other.TimeDesynchronization;
  }
  bool operator!=(const DeviceMetrics& other) const { return !(*this == other); }

  std::wstring DeviceId;
  std::int64_t Timestamp = 0;
  std::optional<TolvaneCommon::RtpState> ClientSideState;  // unset when the device reports none
  TolvaneCommon::RtpState ServerSideState;
  bool TimeDesynchronization = false;
};

}  // namespace RestApi
