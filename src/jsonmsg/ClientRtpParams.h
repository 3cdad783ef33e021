// The RTP audio link between this client and the server as the server hands it out and as the
// client stores it ("ClientRtpParams"), and an abonent's noise-gate settings.
#pragma once

#include "base/json/JsonValue.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "storage/Value.h"

namespace Tolvane::Core {

// Remote side = the server's addresses and send pipe; local side = the client's addresses,
// receive pipe and receive delays (where the receiver reads them); "UseTcp" is the common
// transport's.
class ClientRtpParams : public Network::RtpIoInfo {
 public:
  virtual ~ClientRtpParams() = default;

  // Not empty when RTP rides the TCP link, or when both sides are valid transports.
  virtual bool IsEmpty() const;

  void GetToJson(JSON::Value& out) const;
  // Keys that are missing or unfit take their defaults; a missing or unreadable "RtpFormat"
  // gives the undefined format. What was written reads back equal. Always true.
  bool SetFromJson(const JSON::Value& in);

  bool operator==(const ClientRtpParams& other) const { return RtpIoInfo::operator==(other); }
  bool operator!=(const ClientRtpParams& other) const { return !(*this == other); }
};

inline constexpr wchar_t ClientRtpParamsTypeId[] = L"ClientRtpParams";
using ClientRtpParamsValue = Storage::Value<ClientRtpParams, &ClientRtpParamsTypeId, true>;

}  // namespace Tolvane::Core

namespace Media {

struct NoiseGateParams {
  bool Enabled = false;
  float ThresholdDb = 0.0f;
  float DelayMs = 0.0f;

  void ToJson(JSON::Value& out) const;
  // A missing or unfit key leaves its field as it is. Always true.
  bool FromJson(const JSON::Value& in);
  bool operator==(const NoiseGateParams& other) const = default;  // a NaN never equals
};

}  // namespace Media
