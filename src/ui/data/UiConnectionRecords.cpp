/*
 * Translates intercom connections and their members between the REST records, whose fields are
 * mostly optional, and plain interface values with defaults filled in. The constructors and
 * SetFrom read a REST record, and the copy methods write values back as present fields. The
 * difference writers convert the edited value into a scratch REST record, compare it with the
 * stored interface value and move across the fields that differ, so a change request carries
 * little else. The connection and member sides share the same writer helper, and one table of
 * member pointers serves the role mutes in reading, writing and comparing.
 */
#include "ui/data/UiConnectionRecords.h"

#include "ui/data/RecordReading.h"
#include "ui/data/RoleSets.h"
#include "ui/data/UiMatrixRecords.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

using detail::ForwardOrDefault;
using detail::Text;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;

namespace {

// The REST fields of each role mute, in the order of MuteRole.
using MuteFlag = std::optional<bool> RestApi::TolIntercomConnection::*;
using MuteLevel = std::optional<std::int32_t> RestApi::TolIntercomConnection::*;
struct MuteFields {
  MuteFlag enabled;
  MuteLevel level;
};
// Indexed directly by MuteRole, so the rows must follow the enum. The array size comes from
// MuteRoleCount: a new role without a row here still compiles, but its two member pointers are
// null and must not be applied to a connection.
constexpr MuteFields kMuteFields[IcomConnectionConfig::MuteRoleCount] = {
    {&RestApi::TolIntercomConnection::EnableMasterRoleMute, &RestApi::TolIntercomConnection::MasterRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableReplicationMasterRoleMute,
     &RestApi::TolIntercomConnection::ReplicationMasterRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableProgramRoleMute, &RestApi::TolIntercomConnection::ProgramRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableIgsRoleMute, &RestApi::TolIntercomConnection::IgsRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableIgoRoleMute, &RestApi::TolIntercomConnection::IgoRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableIgeRoleMute, &RestApi::TolIntercomConnection::IgeRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableIgdRoleMute, &RestApi::TolIntercomConnection::IgdRoleMuteValueDb},
    {&RestApi::TolIntercomConnection::EnableThRoleMute, &RestApi::TolIntercomConnection::ThRoleMuteValueDb},
};

}  // namespace

// The index of each set is carried over unchanged, so an ability stays on its side. Nothing is
// filtered in this direction; the sets are expected to hold no NoAbility, which the opposite
// conversion ensures.
TolvaneCommon::SpecialAbilities GetTolCommonConnectionSpecialAbilitiesArray(const SpecialAbilitiesArray& abilities) {
  TolvaneCommon::SpecialAbilities out;
  for (std::size_t i = 0; i < abilities.size(); ++i)
    for (const EConnectionSpecialAbility ability : abilities[i])
      out[i].insert(EConnectionSpecialAbilityConv.Backward(ability));
  return out;
}

SpecialAbilitiesArray GetTolVoderConnectionSpecialAbilitiesArray(const TolvaneCommon::SpecialAbilities& abilities) {
  SpecialAbilitiesArray out;
  for (std::size_t i = 0; i < abilities.size(); ++i)
    for (const TolvaneCommon::EConnectionSpecialAbility ability : abilities[i]) {
      // An ability that converts to NoAbility is dropped, so converting the result back does not
      // restore it. Two abilities that convert to the same interface value become one entry, as
      // the target is a set.
      const EConnectionSpecialAbility ui = EConnectionSpecialAbilityConv.Forward(ability);
      if (ui != EConnectionSpecialAbility::NoAbility) out[i].insert(ui);
    }
  return out;
}

// ---- connection

IcomConnectionConfig::IcomConnectionConfig(const RestApi::TolIntercomConnection& c)
    : name(Text(c.Name)),
      description(Text(c.Description)),
      blocked(c.Blocked.value_or(false)),
      autoMuteEnabled(c.AutoMuteEnabled.value_or(false)),
      automationId(Text(c.AutomationId)),
      sourceTransmissionMode(ForwardOrDefault(SourceTransmissionModeConv, c.SourceTransmissionMode)),
      telHybridConferenceMode(ForwardOrDefault(TelHybridConferenceModeConv, c.TelephoneHybridConferenceMode)),
      telephoneHybridCallAutoHangup(
          ForwardOrDefault(TelephoneHybridCallAutoHangupConv, c.TelephoneHybridCallAutoHangup)),
      telHybridAirSwitchMode(ForwardOrDefault(TelHybridAirSwitchModeConv, c.TelHybridAirSwitchMode)),
      igsDefaultMode(ForwardOrDefault(IntercomOperationModeConv, c.IgsDefaultMode)),
      showLastActiveAbonentInGroup(c.DoShowLastActiveAbonentInGroup.value_or(false)),
      ignoreIgsAsLastActive(c.IgnoreIgsAsLastActiveEnabled.value_or(false)) {
  // The optional parts below are copied only when present; otherwise the members keep their
  // default state, such as an empty list of SIP numbers.
  if (c.SipNumbers) sipNumbers = GetTolVoderSipNumberInfoVector(*c.SipNumbers);
  for (int role = 0; role < MuteRoleCount; ++role) {
    RoleMute& mute = roleMutes[static_cast<std::size_t>(role)];
    // The member pointer is picked from the table first and then applied to the connection. The
    // outer parentheses are needed because .* binds more loosely than the call to value_or.
    mute.enabled = (c.*kMuteFields[role].enabled).value_or(false);
    mute.levelDb = (c.*kMuteFields[role].level).value_or(0);
  }
  // Both subtype members start out unset, so after construction at most one of them holds a value.
  if (c.SubtypeData) UpdateSubtypeData(*c.SubtypeData);
  if (c.Matrices) matrices = *c.Matrices;
}

// Gives code elsewhere access to the table, which is local to this source file. The role is used
// as an index without a check, so MuteRoleCount itself must not be passed.
std::pair<IcomConnectionConfig::MuteFlagField, IcomConnectionConfig::MuteLevelField> IcomConnectionConfig::MuteFieldsOf(
    MuteRole role) {
  const MuteFields& fields = kMuteFields[role];
  return {fields.enabled, fields.level};
}

// Defaults become explicit here: a connection read without Blocked holds false, and this writes
// Blocked as present and false. Use WriteDifferences where untouched fields have to stay absent.
void IcomConnectionConfig::copyTo(RestApi::TolIntercomConnection& c) const {
  c.Name = qToStdWString(name);
  c.Description = qToStdWString(description);
  c.Blocked = blocked;
  c.AutoMuteEnabled = autoMuteEnabled;
  c.AutomationId = qToStdWString(automationId);
  c.SourceTransmissionMode = SourceTransmissionModeConv.Backward(sourceTransmissionMode);
  c.TelephoneHybridConferenceMode = TelHybridConferenceModeConv.Backward(telHybridConferenceMode);
  c.TelephoneHybridCallAutoHangup = TelephoneHybridCallAutoHangupConv.Backward(telephoneHybridCallAutoHangup);
  c.IgsDefaultMode = IntercomOperationModeConv.Backward(igsDefaultMode);
  c.SipNumbers = GetTolCommonSipNumberInfoVector(sipNumbers);
  c.Matrices = matrices;
  c.TelHybridAirSwitchMode = TelHybridAirSwitchModeConv.Backward(telHybridAirSwitchMode);
  // Writes both fields for each role, also for a mute that is off, so the level is kept along with
  // the disabled flag.
  for (int role = 0; role < MuteRoleCount; ++role) {
    const RoleMute& mute = roleMutes[static_cast<std::size_t>(role)];
    c.*kMuteFields[role].enabled = mute.enabled;
    c.*kMuteFields[role].level = mute.levelDb;
  }
  c.DoShowLastActiveAbonentInGroup = showLastActiveAbonentInGroup;
  c.IgnoreIgsAsLastActiveEnabled = ignoreIgsAsLastActive;
}

namespace {
// Moves the field of `from` into `to` when `differs`; counts what it wrote.
struct DifferenceWriter {
  // Record and Field are deduced from the member pointer, so one call form serves connections and
  // members and fields of different types. A field that does not differ is left in the target as
  // it was.
  template <class Record, class Field>
  void operator()(bool differs, Record& from, Record& to, Field Record::*field) {
    if (!differs) return;
    // The source field is left in an unspecified state after the move, so the source must be a
    // scratch record and a field should be passed once per record.
    to.*field = std::move(from.*field);
    any = true;
  }
  // Is set and not reset, so after a series of calls it tells whether at least one field was
  // written.
  bool any = false;
};
// A gain that is not a number is always sent: it never equals itself.
bool GainDiffers(float edited, float stored) { return !(edited == stored); }
}  // namespace

// Compares interface values, not REST fields, so a field the server left out equals its default:
// with Blocked absent in the stored connection and false in the edited one, nothing is written.
// The referenced connection and the proxy abonents are not compared, so a difference in those
// alone returns false.
bool IcomConnectionConfig::WriteDifferences(const IcomConnectionConfig& s, RestApi::TolIntercomConnection& c) const {
  using R = RestApi::TolIntercomConnection;
  // A separate record is filled so that the full conversion does not mark unchanged fields as
  // present in the caller's record.
  R edited;
  copyTo(edited);
  DifferenceWriter write;
  write(name != s.name, edited, c, &R::Name);
  write(description != s.description, edited, c, &R::Description);
  write(blocked != s.blocked, edited, c, &R::Blocked);
  write(autoMuteEnabled != s.autoMuteEnabled, edited, c, &R::AutoMuteEnabled);
  write(sipNumbers != s.sipNumbers, edited, c, &R::SipNumbers);
  write(automationId != s.automationId, edited, c, &R::AutomationId);
  write(sourceTransmissionMode != s.sourceTransmissionMode, edited, c, &R::SourceTransmissionMode);
  write(telHybridConferenceMode != s.telHybridConferenceMode, edited, c, &R::TelephoneHybridConferenceMode);
  write(telephoneHybridCallAutoHangup != s.telephoneHybridCallAutoHangup, edited, c, &R::TelephoneHybridCallAutoHangup);
  write(telHybridAirSwitchMode != s.telHybridAirSwitchMode, edited, c, &R::TelHybridAirSwitchMode);
  write(igsDefaultMode != s.igsDefaultMode, edited, c, &R::IgsDefaultMode);
  write(!(matrices == s.matrices), edited, c, &R::Matrices);
  // The flag and the level are compared separately. If the IGS level goes from 0 to -12 while its
  // flag stays on, only IgsRoleMuteValueDb is written.
  for (int role = 0; role < MuteRoleCount; ++role) {
    const auto r = static_cast<std::size_t>(role);
    write(roleMutes[r].enabled != s.roleMutes[r].enabled, edited, c, kMuteFields[role].enabled);
    write(roleMutes[r].levelDb != s.roleMutes[r].levelDb, edited, c, kMuteFields[role].level);
  }
  write(showLastActiveAbonentInGroup != s.showLastActiveAbonentInGroup, edited, c, &R::DoShowLastActiveAbonentInGroup);
  write(ignoreIgsAsLastActive != s.ignoreIgsAsLastActive, edited, c, &R::IgnoreIgsAsLastActiveEnabled);
  return write.any;
}

// The flag has no field of its own but is held in the bound matrices, so changing it makes
// WriteDifferences send the Matrices field as a whole.
bool IcomConnectionConfig::IsIfbDestination() const { return GetMatrixFlag(matrices, IFB_MATRIX_ID, false); }

bool IcomConnectionConfig::SetIsIfbDestination(bool value) {
  return SetMatrixFlag(matrices, IFB_MATRIX_ID, false, value);
}

// Acts on two alternatives of the variant; with another one get_if returns null twice and both
// members keep their earlier values. Handling one alternative does not clear the member that
// belongs to the other.
void IcomConnectionConfig::UpdateSubtypeData(const TolvaneCommon::IntercomConnectionSubtypeData& data) {
  namespace V = TolvaneCommon::IntercomConnectionSubtypeEnumValue;
  if (const auto* referenced = std::get_if<V::MultiabonentReferenced>(&data)) {
    referencedConnectionId = stdWToQString(referenced->ReferenceConnectionId);
  } else if (const auto* proxy = std::get_if<V::Proxy>(&data)) {
    // emplace replaces an earlier map with an empty one, so abonents that are no longer listed do
    // not linger. With an empty proxy list the member still holds a value, an empty map.
    auto& map = proxyAbonents.emplace();
    // Turns the lists per proxy into a lookup by abonent: if P1 lists A and B and P2 lists C, the
    // map holds A to P1, B to P1 and C to P2. An abonent listed twice keeps the entry read last.
    for (const auto& [proxyId, list] : proxy->abonents)
      for (const TolvaneCommon::TrunkProxyAbonentInfo& one : list)
        map[stdWToQString(one.Info.Ref.Id)] = {stdWToQString(proxyId), AbonentTypeConv.Forward(one.Info.Ref.Type)};
  }
}

IcomConnection::IcomConnection(const RestApi::TolIntercomConnection& c)
    : config(c),
      id(stdWToQString(c.Id)),
      userCreated(Text(c.UserCreated)),
      dateCreated(Text(c.DateCreated)),
      connectionType(IntercomConnectionTypeConv.Forward(c.ConnectionType)),
      commutationType(ForwardOrDefault(IntercomCommutationTypeConv, c.CommutationType)),
      subtype(GetIntercomConnectionSubtype(c.SubtypeData)),
      dynamic(c.DynamicConnectionSpecificData.has_value()) {
  // The flag mirrors has_value, so it guards the access. The creator id stays unset for a
  // connection that is not dynamic.
  if (dynamic) dynamicCreatorId = Text(c.DynamicConnectionSpecificData->CreatorId);
}

void IcomConnection::copyTo(RestApi::TolIntercomConnection& c) const {
  config.copyTo(c);
  c.Id = qToStdWString(id);
  c.UserCreated = qToStdWString(userCreated);
  c.DateCreated = qToStdWString(dateCreated);
  c.ConnectionType = IntercomConnectionTypeConv.Backward(connectionType);
  c.CommutationType = IntercomCommutationTypeConv.Backward(commutationType);
}

// ---- members

IntercomAbonentConfig::IntercomAbonentConfig(TolvaneCommon::IntercomRole role_, const TolvaneCommon::IntercomSlot& slot)
    : role(IntercomRoleConv.Forward(role_)), slotLayout(slot) {}

void IntercomAbonentConfig::copyTo(Member& member) const {
  member.Role = IntercomRoleConv.Backward(role);
  // Only the slot list decides what is written. Both branches build an IntercomSlot explicitly so
  // that the conditional expression has a single type.
  member.Slot = slotLayout.slotList.empty()
                    ? TolvaneCommon::IntercomSlot(TolvaneCommon::EFreeChannelSlotType::Temporary)
                    : TolvaneCommon::IntercomSlot(slotLayout.slotList);
}

// A member without a role gets the value-initialised one, and a member without a slot gets the
// same Temporary slot that copyTo writes for an empty slot list.
IntercomAbonentInfo::IntercomAbonentInfo(const Member& member)
    : config(member.Role.value_or(TolvaneCommon::IntercomRole{}),
             member.Slot.value_or(TolvaneCommon::IntercomSlot(TolvaneCommon::EFreeChannelSlotType::Temporary))),
      abonentType(ForwardOrDefault(AbonentTypeConv, member.Type)),
      abonentId(stdWToQString(member.AbonentId)) {}

void IntercomAbonentInfo::copyTo(Member& member) const {
  config.copyTo(member);
  member.Type = AbonentTypeConv.Backward(abonentType);
  member.AbonentId = qToStdWString(abonentId);
}

// Assigns every field, so a record can be reused for another member without keeping anything from
// the previous one.
void SlotIntercomInfo::SetFrom(const Member& m) {
  inGain = m.InGain.value_or(0.0f);
  outGain = m.OutGain.value_or(0.0f);
  ioMode = ForwardOrDefault(IntercomIoModeConv, m.IoMode);
  operationMode = ForwardOrDefault(IntercomOperationModeConv, m.OperationMode);
  tapMode = ForwardOrDefault(IntercomTapModeConv, m.TapMode);
  voxMode = ForwardOrDefault(IntercomVoxModeConv, m.VoxMode);
  speakControlMode = ForwardOrDefault(IntercomSpeakControlModeConv, m.SpeakControlMode);
  stateControlMode = ForwardOrDefault(IntercomStateControlModeConv, m.StateControlMode);
  connectionState = ForwardOrDefault(IntercomConnectionStateConv, m.ConnectionState);
  // Absent abilities reset both sets to empty instead of leaving the old ones.
  specialAbilities =
      m.SpecialAbilities ? GetTolVoderConnectionSpecialAbilitiesArray(*m.SpecialAbilities) : SpecialAbilitiesArray{};
  slotName = Text(m.SlotName);
  // The indication flags count as on when absent, matching the defaults of the struct. Reading
  // them as false would make an untouched member look changed against a default record.
  missedCallIndicationEnabled = m.MissedCallIndicationEnabled.value_or(true);
  incomingCallIndicationEnabled = m.IncomingCallIndicationEnabled.value_or(true);
  activeConnectionIndicationEnabled = m.ActiveConnectionIndicationEnabled.value_or(true);
  partnerSignalDependentStateIndication = m.PartnerSignalDependentStateIndication.value_or(true);
}

// A member passed in keeps its own I/O mode and abilities. WriteDifferences depends on this
// omission and converts the abilities itself.
void SlotIntercomInfo::CopyTo(Member& m) const {
  m.InGain = inGain;
  m.OutGain = outGain;
  m.OperationMode = IntercomOperationModeConv.Backward(operationMode);
  m.TapMode = IntercomTapModeConv.Backward(tapMode);
  m.VoxMode = IntercomVoxModeConv.Backward(voxMode);
  m.SpeakControlMode = IntercomSpeakControlModeConv.Backward(speakControlMode);
  m.StateControlMode = IntercomStateControlModeConv.Backward(stateControlMode);
  m.ConnectionState = IntercomConnectionStateConv.Backward(connectionState);
  m.SlotName = qToStdWString(slotName);
  m.MissedCallIndicationEnabled = missedCallIndicationEnabled;
  m.IncomingCallIndicationEnabled = incomingCallIndicationEnabled;
  m.ActiveConnectionIndicationEnabled = activeConnectionIndicationEnabled;
  m.PartnerSignalDependentStateIndication = partnerSignalDependentStateIndication;
}

// A change in the indication flags alone returns false here, so a caller has to combine this
// result with that of WriteIndicationDifferences.
bool SlotIntercomInfo::WriteDifferences(const SlotIntercomInfo& s, Member& m) const {
  Member edited;
  CopyTo(edited);
  DifferenceWriter write;
  // Gains are compared exactly, without a tolerance. A stored gain that was absent reads as 0, so
  // an edited gain of 0 is not sent while one of -6 is.
  write(GainDiffers(inGain, s.inGain), edited, m, &Member::InGain);
  write(GainDiffers(outGain, s.outGain), edited, m, &Member::OutGain);
  write(operationMode != s.operationMode, edited, m, &Member::OperationMode);
  write(tapMode != s.tapMode, edited, m, &Member::TapMode);
  write(voxMode != s.voxMode, edited, m, &Member::VoxMode);
  write(speakControlMode != s.speakControlMode, edited, m, &Member::SpeakControlMode);
  write(stateControlMode != s.stateControlMode, edited, m, &Member::StateControlMode);
  // The scratch record has no abilities, since CopyTo leaves them out, so moving them from there
  // would carry nothing over. They are converted directly, and the flag is set by hand to keep the
  // result right.
  if (specialAbilities != s.specialAbilities) {
    m.SpecialAbilities = GetTolCommonConnectionSpecialAbilitiesArray(specialAbilities);
    write.any = true;
  }
  write(connectionState != s.connectionState, edited, m, &Member::ConnectionState);
  write(slotName != s.slotName, edited, m, &Member::SlotName);
  return write.any;
}

// Fills its own scratch record, so it does not depend on WriteDifferences having run before. The
// result covers the four indication flags only.
bool SlotIntercomInfo::WriteIndicationDifferences(const SlotIntercomInfo& s, Member& m) const {
  Member edited;
  CopyTo(edited);
  DifferenceWriter write;
  write(missedCallIndicationEnabled != s.missedCallIndicationEnabled, edited, m, &Member::MissedCallIndicationEnabled);
  write(incomingCallIndicationEnabled != s.incomingCallIndicationEnabled, edited, m,
        &Member::IncomingCallIndicationEnabled);
  write(activeConnectionIndicationEnabled != s.activeConnectionIndicationEnabled, edited, m,
        &Member::ActiveConnectionIndicationEnabled);
  write(partnerSignalDependentStateIndication != s.partnerSignalDependentStateIndication, edited, m,
        &Member::PartnerSignalDependentStateIndication);
  return write.any;
}

// Written out because a defaulted comparison would include the I/O mode. A new field must be added
// here by hand, as well as in SetFrom, CopyTo and one of the difference writers. A record whose
// gain is not a number is unequal even to itself.
bool SlotIntercomInfo::operator==(const SlotIntercomInfo& o) const {
  return inGain == o.inGain && outGain == o.outGain && operationMode == o.operationMode && tapMode == o.tapMode &&
         voxMode == o.voxMode && speakControlMode == o.speakControlMode && stateControlMode == o.stateControlMode &&
         connectionState == o.connectionState && specialAbilities == o.specialAbilities && slotName == o.slotName &&
         missedCallIndicationEnabled == o.missedCallIndicationEnabled &&
         incomingCallIndicationEnabled == o.incomingCallIndicationEnabled &&
         activeConnectionIndicationEnabled == o.activeConnectionIndicationEnabled &&
         partnerSignalDependentStateIndication == o.partnerSignalDependentStateIndication;
}

}  // namespace TolVoder::Ui
