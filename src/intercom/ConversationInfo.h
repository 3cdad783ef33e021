// One conversation as one abonent sees it: the partner, both connection ends, gains, the page
// slot, indicator switches, SIP and telephone-hybrid data and, for a group, its participants;
// with the JSON form of the session's conversation list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/CallPageEnums.h"
#include "intercom/IntercomAbonentInfo.h"
#include "intercom/IntercomSlot.h"
#include "intercom/IntercomState.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipRecords.h"
#include "intercom/TelephoneHybrid.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace TolvaneCommon {

class GroupParticipantInfo {
 public:
  void Clear() { *this = GroupParticipantInfo(); }
  void GetToJson(JSON::Value& out) const;
  // "IcomState" must be there: a value without it raises the JSON access error. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const GroupParticipantInfo& other) const = default;  // a NaN gain never equals

  std::wstring Id;
  std::wstring DisplayName;
  Tolvane::Core::DeviceType DeviceType = Tolvane::Core::DeviceType::None;
  bool Enabled = false;
  IntercomNetworkStatus NetworkState = IntercomNetworkStatus::NetDisconnected;
  IntercomState IcomState;
  float InGain = 0.0f;
  float OutGain = 0.0f;
  bool HasSignal = false;
};

class ConversationInfo {
 public:
  // Every field back to the value of a new record; a present page slot is cleared and stays.
  void Clear();
  // Replaces `out`.
  void GetToJson(JSON::Value& out) const;
  // False for an unreadable "PageSlot", "SipAbonent" or "LastCalledNumber" (reading stops there),
  // or when one of the two state records does not read. What was written reads back equal.
  bool SetFromJson(const JSON::Value& in);

  bool operator==(const ConversationInfo& other) const = default;  // a NaN gain never equals
  // The partner first, then in-gain, out-gain, partner status, own state, connection id and the
  // partner's state; a strict weak ordering (NaN gains sort after every number).
  bool operator<(const ConversationInfo& other) const;

  std::wstring ConnectionId;
  IntercomAbonentInfo PartnerInfo;
  IntercomState SelfIntercomState;
  IntercomState PartnerIntercomState;
  IntercomNetworkStatus PartnerStatus = IntercomNetworkStatus::NetDisconnected;
  bool PartnerEnabled = false;
  std::optional<IntercomSlot> PageSlot;
  float InGain = 1.0f;
  float OutGain = 1.0f;
  IntercomCallState SelfCallState = IntercomCallState::Initial;
  SpecialAbilities SelfSpecialAbilities;
  std::vector<SipNumberInfo> SipNumbers;
  std::optional<SipAbonentInfo> SipAbonent;
  std::optional<TelHybridOnAirState> TelHybridState;
  bool PartnerAutoMuteState = false;
  std::optional<EIncomingConnectionIndication> IncomingConnectionIndication;
  bool DoShowCallStateIndicator = true;
  EGroupVisualRepresentationType GroupVisualRepresentationType = EGroupVisualRepresentationType::None;
  std::optional<SipLastCalledNumber> LastCalledNumber;
  bool CanEnterExtensionNumber = false;
  bool DoShowLastActiveAbonentInGroup = false;
  bool IsDynamicConnection = false;
  bool ConnectionAutoMuteEnabled = false;
  bool SelfAutoMuteState = false;
  bool IsSelfIgnoringConnection = false;
  bool IsPartnerIgnoringConnection = false;
  std::wstring DynamicConnectionCreatorId;
  bool MissedCallIndicationEnabled = true;
  bool IncomingCallIndicationEnabled = true;
  bool ActiveConnectionIndicationEnabled = true;
  bool PartnerSignalDependentStateIndication = false;
  std::optional<std::map<std::wstring, GroupParticipantInfo>> GroupParticipantsInfos;
};

}  // namespace TolvaneCommon
