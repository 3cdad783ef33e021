// The reference to one abonent or group, the key by which connections, partners and messages
// point at an abonent; and the SIP status records carried per abonent.
#pragma once

#include <cstdint>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/IntercomEnums.h"
#include "intercom/SipRecords.h"

namespace TolvaneCommon {

struct IntercomAbonentRef {
  IntercomAbonentTypes Type = IntercomAbonentTypes::Abonent;
  std::wstring Id;

  // Replaces `out` by "Type" and "Id".
  void GetToJson(JSON::Value& out) const;
  // Missing or mistyped members (or a value that is no object) give Abonent and the empty id.
  bool SetFromJson(const JSON::Value& in);
  void Clear();

  bool operator==(const IntercomAbonentRef& other) const = default;
  // The type first, then the id by character code.
  bool operator<(const IntercomAbonentRef& other) const;
};

struct AbonentSipStatusInfo {
  std::int32_t SelfIndex = -1;  // as the sender numbers it
  IntercomAbonentRef Self;
  SipStatus Status = SipStatus::Disabled;

  void GetToJson(JSON::Value& out) const;
  // A value that is no object raises the JSON access error after clearing the reference.
  bool SetFromJson(const JSON::Value& in);
};

struct SipAbonentSessionInfo {
  IntercomAbonentRef Self;
  SipAbonentStatus LastAbonentStatus;
  SipCallStatus LastCallStatus;
  SipAccountStatus LastAccountStatus;

  void GetToJson(JSON::Value& out) const;
  // Status records whose member is missing keep what they held.
  bool SetFromJson(const JSON::Value& in);
};

}  // namespace TolvaneCommon
