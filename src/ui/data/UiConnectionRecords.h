// The interface-side records of an intercom connection (a partner connection or a group): the
// settings the administrator edits (IcomConnectionConfig), with identity, kind and origin
// (IcomConnection); one member as the connection lists it (IntercomAbonentInfo with its role and
// slot layout); the member's intercom state on its key (SlotIntercomInfo); and which proxy an
// abonent is reached through. Built from the REST connection; plain copyable values.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "intercom/TelephoneHybrid.h"
#include "rest/BoundMatrices.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/UiAbonentRecords.h"
#include "ui/data/UiDeviceParts.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

using SpecialAbilitiesArray = std::array<std::set<TolvaneCommon::Ui::EConnectionSpecialAbility>, 2>;

// Core to interface and back, set by set; NoAbility never enters an interface set.
TolvaneCommon::SpecialAbilities GetTolCommonConnectionSpecialAbilitiesArray(const SpecialAbilitiesArray& abilities);
SpecialAbilitiesArray GetTolVoderConnectionSpecialAbilitiesArray(const TolvaneCommon::SpecialAbilities& abilities);

struct IcomProxyAbonentInfo {
  bool operator==(const IcomProxyAbonentInfo&) const = default;

  QString proxyId;  // the key the server lists the abonent under
  TolvaneCommon::Ui::AbonentType abonentType = TolvaneCommon::Ui::AbonentType::Abonent;
};

// The mute of one connection role; a pair the server did not send is off at 0 dB.
struct RoleMute {
  bool operator==(const RoleMute&) const = default;

  bool enabled = false;
  int levelDb = 0;
};

struct IcomConnectionConfig {
  // Master, replication master, program, IGS, IGO, IGE, IGD, TH.
  enum MuteRole { Master, ReplicationMaster, Program, Igs, Igo, Ige, Igd, Th, MuteRoleCount };

  IcomConnectionConfig() = default;
  explicit IcomConnectionConfig(const RestApi::TolIntercomConnection& connection);

  // The REST fields of one role's mute: the enable, then the level.
  using MuteFlagField = std::optional<bool> RestApi::TolIntercomConnection::*;
  using MuteLevelField = std::optional<std::int32_t> RestApi::TolIntercomConnection::*;
  static std::pair<MuteFlagField, MuteLevelField> MuteFieldsOf(MuteRole role);

  // Every field it holds but the subtype data, each marked present.
  void copyTo(RestApi::TolIntercomConnection& connection) const;
  // Only the fields that differ from `stored`, each marked present; true when any was written.
  bool WriteDifferences(const IcomConnectionConfig& stored, RestApi::TolIntercomConnection& connection) const;
  bool IsIfbDestination() const;
  bool SetIsIfbDestination(bool value);  // true when the bound matrices changed
  // The referenced connection or the proxy abonents of the subtype; other parts stay.
  void UpdateSubtypeData(const TolvaneCommon::IntercomConnectionSubtypeData& data);

  bool operator==(const IcomConnectionConfig&) const = default;

  QString name;
  QString description;
  bool blocked = false;
  bool autoMuteEnabled = false;
  std::vector<SipNumberInfo> sipNumbers;
  QString automationId;
  TolvaneCommon::Ui::SourceTransmissionMode sourceTransmissionMode = TolvaneCommon::Ui::SourceTransmissionMode{};
  TolvaneCommon::Ui::TelHybridConferenceMode telHybridConferenceMode = TolvaneCommon::Ui::TelHybridConferenceMode{};
  TolvaneCommon::Ui::TelephoneHybridCallAutoHangup telephoneHybridCallAutoHangup =
      TolvaneCommon::Ui::TelephoneHybridCallAutoHangup{};
  std::optional<QString> referencedConnectionId;
  std::optional<std::map<QString, IcomProxyAbonentInfo>> proxyAbonents;
  TolvaneCommon::BoundMatrices matrices;
  TolvaneCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode =
      TolvaneCommon::Ui::TelephoneHybridAirSwitchMode{};
  TolvaneCommon::Ui::IntercomOperationMode igsDefaultMode = TolvaneCommon::Ui::IntercomOperationMode{};
  std::array<RoleMute, MuteRoleCount> roleMutes{};
  bool showLastActiveAbonentInGroup = false;
  bool ignoreIgsAsLastActive = false;
};

struct IcomConnection {
  IcomConnection() = default;
  explicit IcomConnection(const RestApi::TolIntercomConnection& connection);
  // The configuration, then id, creator, date and both types; subtype and dynamic part are not
  // written.
  void copyTo(RestApi::TolIntercomConnection& connection) const;
  bool operator==(const IcomConnection&) const = default;

  IcomConnectionConfig config;
  QString id;
  QString userCreated;
  QString dateCreated;
  TolvaneCommon::Ui::IntercomConnectionType connectionType = TolvaneCommon::Ui::IntercomConnectionType{};
  TolvaneCommon::Ui::IntercomCommutationType commutationType = TolvaneCommon::Ui::IntercomCommutationType{};
  TolvaneCommon::Ui::IntercomConnectionSubtype subtype = TolvaneCommon::Ui::IntercomConnectionSubtype::None;
  bool dynamic = false;
  std::optional<QString> dynamicCreatorId;
};

struct IntercomAbonentConfig {
  IntercomAbonentConfig() = default;
  IntercomAbonentConfig(TolvaneCommon::IntercomRole role, const TolvaneCommon::IntercomSlot& slot);
  // The role and the slot: the slot list, or a Temporary free channel slot without one.
  void copyTo(RestApi::TolIntercomConnection::AbonentInfo& member) const;
  bool operator==(const IntercomAbonentConfig&) const = default;

  TolvaneCommon::Ui::IntercomRole role = TolvaneCommon::Ui::IntercomRole{};
  IntercomAbonentSlotLayout slotLayout;
};

struct IntercomAbonentInfo {
  IntercomAbonentInfo() = default;
  explicit IntercomAbonentInfo(const RestApi::TolIntercomConnection::AbonentInfo& member);
  void copyTo(RestApi::TolIntercomConnection::AbonentInfo& member) const;
  bool operator==(const IntercomAbonentInfo&) const = default;

  IntercomAbonentConfig config;
  TolvaneCommon::Ui::AbonentType abonentType = TolvaneCommon::Ui::AbonentType::Abonent;
  QString abonentId;
};

// A member's intercom state on its key.
struct SlotIntercomInfo {
  void SetFrom(const RestApi::TolIntercomConnection::AbonentInfo& member);
  // Everything but the I/O mode and the special abilities.
  void CopyTo(RestApi::TolIntercomConnection::AbonentInfo& member) const;
  // The gains, modes, abilities (both sides when either differs), connection state and slot name
  // that differ from `stored`; the indication flags are written by WriteIndicationDifferences, as
  // the role and slot come between them in a member's change. True when any was written.
  bool WriteDifferences(const SlotIntercomInfo& stored, RestApi::TolIntercomConnection::AbonentInfo& member) const;
  bool WriteIndicationDifferences(const SlotIntercomInfo& stored,
                                  RestApi::TolIntercomConnection::AbonentInfo& member) const;
  // The I/O mode takes no part.
  bool operator==(const SlotIntercomInfo& other) const;

  float inGain = 0.0f;
  float outGain = 0.0f;
  TolvaneCommon::Ui::IntercomIoMode ioMode = TolvaneCommon::Ui::IntercomIoMode::Io;
  TolvaneCommon::Ui::IntercomOperationMode operationMode = TolvaneCommon::Ui::IntercomOperationMode{};
  TolvaneCommon::Ui::IntercomTapMode tapMode = TolvaneCommon::Ui::IntercomTapMode{};
  TolvaneCommon::Ui::IntercomVoxMode voxMode = TolvaneCommon::Ui::IntercomVoxMode{};
  TolvaneCommon::Ui::IntercomSpeakControlMode speakControlMode = TolvaneCommon::Ui::IntercomSpeakControlMode{};
  TolvaneCommon::Ui::IntercomStateControlMode stateControlMode = TolvaneCommon::Ui::IntercomStateControlMode{};
  TolvaneCommon::Ui::IntercomConnectionState connectionState = TolvaneCommon::Ui::IntercomConnectionState{};
  SpecialAbilitiesArray specialAbilities;
  QString slotName;
  bool missedCallIndicationEnabled = true;
  bool incomingCallIndicationEnabled = true;
  bool activeConnectionIndicationEnabled = true;
  bool partnerSignalDependentStateIndication = true;
};

}  // namespace TolVoder::Ui
