// One intercom connection as the REST interface carries it: an element of
// "/api/tol_intercom/connections" (answer and create/change bodies) and the "Connection" of the
// intercom-connection notifications. Its ends are `AbonentInfo`.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/CallPageEnums.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/ConnectionSubtype.h"
#include "intercom/IntercomEnums.h"
#include "intercom/IntercomSlot.h"
#include "intercom/IntercomState.h"
#include "intercom/OperationMode.h"
#include "intercom/SipRecords.h"
#include "intercom/TelephoneHybrid.h"
#include "intercom/TrunkTypes.h"
#include "rest/BoundMatrices.h"
#include "rest/DynamicConnectionData.h"

namespace RestApi {

class TolIntercomConnection {
 public:
  // One end: an abonent, abonent group or gateway channel taking part.
  class AbonentInfo {
   public:
    AbonentInfo() = default;
    AbonentInfo(TolvaneCommon::IntercomAbonentTypes type, std::wstring abonentId)
        : AbonentId(std::move(abonentId)), Type(type) {}

    void ToJson(JSON::Value& out) const;
    // Reads "AbonentId", "Type", "IoMode", the gains and "Slot" in this order, then the rest. A
    // state key present with something other than a text (a gain with something other than a
    // number) raises JSON::Exception, as does a value that is no object; an absent one keeps its
    // value. False, with the keys after it unread, when the slot is refused.
    bool FromJson(const JSON::Value& in);

    bool operator==(const AbonentInfo& other) const;
    bool operator!=(const AbonentInfo& other) const { return !(*this == other); }
    // Equal only when all seven state members are set and equal to the state's.
    bool operator==(const TolvaneCommon::IntercomStateData& state) const;
    bool operator!=(const TolvaneCommon::IntercomStateData& state) const { return !(*this == state); }

    std::wstring AbonentId;
    std::optional<TolvaneCommon::IntercomAbonentTypes> Type;
    std::optional<TolvaneCommon::IntercomIoMode> IoMode;
    std::optional<TolvaneCommon::IntercomConnectionState> ConnectionState;
    std::optional<float> InGain;
    std::optional<float> OutGain;
    std::optional<TolvaneCommon::IntercomOperationMode> OperationMode;
    std::optional<TolvaneCommon::IntercomRole> Role;
    std::optional<TolvaneCommon::IntercomTapMode> TapMode;
    std::optional<TolvaneCommon::IntercomVoxMode> VoxMode;
    std::optional<TolvaneCommon::IntercomSlot> Slot;
    std::optional<TolvaneCommon::IntercomSpeakControlMode> SpeakControlMode;
    std::optional<TolvaneCommon::IntercomStateControlMode> StateControlMode;
    std::optional<TolvaneCommon::SpecialAbilities> SpecialAbilities;
    std::optional<std::wstring> SlotName;
    std::optional<bool> MissedCallIndicationEnabled;
    std::optional<bool> IncomingCallIndicationEnabled;
    std::optional<bool> ActiveConnectionIndicationEnabled;
    std::optional<bool> PartnerSignalDependentStateIndication;
  };

  void ToJson(JSON::Value& out) const;
  // Does not reset the record first. An end that cannot be read is left out with a warning line
  // and the later ends are read (the result is then false); a "SubtypeData" that is refused (an
  // unknown type, a referenced connection without a text id, proxy abonents that are no object)
  // makes the result false at once, with the later members unread. True when everything read.
  bool FromJson(const JSON::Value& in);
  bool SetFromJson(const JSON::Value& in) { return FromJson(in); }

  // Every member but the dynamic part, which runs down by itself; "IgsDefaultMode" counts, so
  // that its edits are seen.
  bool operator==(const TolIntercomConnection& other) const;
  bool operator!=(const TolIntercomConnection& other) const { return !(*this == other); }

  // The first end whose type is set and equal and whose id is equal; null when there is none.
  const AbonentInfo* GetAbonentById(TolvaneCommon::IntercomAbonentTypes type, const std::wstring& id) const;
  AbonentInfo* GetAbonentById(TolvaneCommon::IntercomAbonentTypes type, const std::wstring& id);

  std::wstring Id;
  TolvaneCommon::IntercomConnectionType ConnectionType = TolvaneCommon::IntercomConnectionType::PartnerConnection;
  std::optional<TolvaneCommon::IntercomCommutationType> CommutationType;
  std::optional<std::wstring> Name;
  std::optional<std::wstring> Description;
  std::optional<TolvaneCommon::IntercomConnectionAutoType> AutoType;
  std::vector<AbonentInfo> Abonents;
  std::optional<bool> Blocked;
  std::optional<std::wstring> UserCreated;
  std::optional<std::wstring> DateCreated;  // the server's text
  std::optional<std::vector<TolvaneCommon::SipNumberInfo>> SipNumbers;
  std::optional<std::wstring> AutomationId;
  std::optional<TolvaneCommon::SourceTransmissionMode> SourceTransmissionMode;
  std::optional<TolvaneCommon::TelHybridConferenceMode> TelephoneHybridConferenceMode;
  std::optional<TolvaneCommon::TelephoneHybridCallAutoHangup> TelephoneHybridCallAutoHangup;
  std::optional<TolvaneCommon::IntercomConnectionSubtypeData> SubtypeData;
  std::optional<TolvaneCommon::BoundMatrices> Matrices;
  std::optional<bool> AutoMuteEnabled;
  std::optional<TolvaneCommon::TelephoneHybridAirSwitchMode> TelHybridAirSwitchMode;
  std::optional<TolvaneCommon::IntercomOperationMode> IgsDefaultMode;
  std::optional<bool> EnableMasterRoleMute;
  std::optional<std::int32_t> MasterRoleMuteValueDb;
  std::optional<bool> EnableReplicationMasterRoleMute;
  std::optional<std::int32_t> ReplicationMasterRoleMuteValueDb;
  std::optional<bool> EnableProgramRoleMute;
  std::optional<std::int32_t> ProgramRoleMuteValueDb;
  std::optional<bool> EnableIgsRoleMute;
  std::optional<std::int32_t> IgsRoleMuteValueDb;
  std::optional<bool> EnableIgoRoleMute;
  std::optional<std::int32_t> IgoRoleMuteValueDb;
  std::optional<bool> EnableIgeRoleMute;
  std::optional<std::int32_t> IgeRoleMuteValueDb;
  std::optional<bool> EnableIgdRoleMute;
  std::optional<std::int32_t> IgdRoleMuteValueDb;
  std::optional<bool> EnableThRoleMute;
  std::optional<std::int32_t> ThRoleMuteValueDb;
  std::optional<bool> IgnoreIgsAsLastActiveEnabled;
  std::optional<bool> DoShowLastActiveAbonentInGroup;
  std::map<std::wstring, std::wstring> CustomAttributeValues;  // attribute id -> value
  std::optional<RestApi::DynamicConnectionSpecificData> DynamicConnectionSpecificData;
};

}  // namespace RestApi
