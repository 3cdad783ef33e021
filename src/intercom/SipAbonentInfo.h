// What a conversation partner carries besides its state: its SIP abonent record, the special
// abilities of an abonent in a connection (JSON form of the two ability sets), and the partner's
// network status, capabilities, abonent cell kind and group representation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "intercom/SipRecords.h"
#include "intercom/TelephoneHybrid.h"

namespace TolvaneCommon {

struct SipAbonentInfo {
  std::wstring DeviceId;
  std::wstring AbonentId;
  std::wstring Title;
  SipStatus Status = SipStatus::Disabled;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // missing or unknown members: empty, Disabled
  bool operator==(const SipAbonentInfo& other) const = default;
};

// One set as an array of texts, ascending; an empty set as the one text of NoAbility.
void ToJson(JSON::Value& out, const SpecialAbilitySet& abilities);
// The pair as an array of two such arrays.
void ToJson(JSON::Value& out, const SpecialAbilities& abilities);
// Adds the abilities named by the array's leading texts; unknown texts are skipped.
void FromJson(SpecialAbilitySet& abilities, const JSON::Value& in);
// Replaces both sets; a value that is no array leaves both empty.
void FromJson(SpecialAbilities& abilities, const JSON::Value& in);

enum class EGroupVisualRepresentationType : std::int32_t {
  None = 0,
  Group = 1,
  MultiabonentReferenced = 2,
  HasReplicationMaster = 3,
  SelfReplicationMaster = 4,
};

enum class IntercomNetworkStatus : std::int32_t {
  NetDisconnected = 0,
  NetConnected = 1,
};

enum class IntercomPartnerCaps : std::int32_t {
  WithControl = 0,
  WithoutControl = 1,
};

enum class IntercomAbonentCellTypes : std::int32_t {
  Regular = 0,
  Enforced = 1,
  PreAssigned = 2,
};

const std::wstring& GroupVisualRepresentationType2Str(EGroupVisualRepresentationType type);
std::optional<EGroupVisualRepresentationType> Str2GroupVisualRepresentationType(std::wstring_view text);
const std::wstring& IntercomNetworkStatusToStr(IntercomNetworkStatus status);
IntercomNetworkStatus StrToIntercomNetworkStatus(std::wstring_view text);  // NetDisconnected
const std::wstring& IntercomPartnerCapsToStr(IntercomPartnerCaps caps);
IntercomPartnerCaps StrToIntercomPartnerCaps(std::wstring_view text);  // WithControl
const std::wstring& IntercomAbonentCellTypeToStr(IntercomAbonentCellTypes type);
IntercomAbonentCellTypes StrToIntercomAbonentCellType(std::wstring_view text);  // Regular

}  // namespace TolvaneCommon
