#include "ui/data/IcomAbonentObject.h"

#include "intercom/OperationMode.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/StoredValue.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;
using O = IcomAbonentObject;

IcomAbonentObject::IcomAbonentObject(IUiDataEditor& editor, const IcomAbonentEntry& entry)
    : TolEditableObject(editor),
      m_entry(entry),
      m_config(entry.info.config),
      m_connectionType(entry.connection->record.connectionType) {
  if (entry.intercomInfo) m_state = entry.intercomInfo->info;
  rebuildAllowedConnectionStates();
}

IcomAbonentObject::~IcomAbonentObject() = default;

const SlotIntercomInfo* IcomAbonentObject::EntryState() const {
  return valid() && m_entry.intercomInfo ? &m_entry.intercomInfo->info : nullptr;
}

QString IcomAbonentObject::getTitle() const { return valid() ? m_entry.GetTitle() : QString(); }
quint64 IcomAbonentObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString IcomAbonentObject::id() const { return valid() ? m_entry.treeId : QString(); }
qulonglong IcomAbonentObject::parentIcomConnectionEntryPtr() const {
  return valid() ? m_entry.connection->Handle() : 0;
}
QString IcomAbonentObject::connectionId() const { return valid() ? m_entry.connection->record.id : QString(); }
QString IcomAbonentObject::abonentId() const { return valid() ? m_entry.info.abonentId : QString(); }
AbonentType IcomAbonentObject::abonentType() const { return valid() ? m_entry.info.abonentType : AbonentType::Abonent; }
DeviceType IcomAbonentObject::deviceType() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  return abonent ? abonent->device->device.deviceType : DeviceType::None;
}
IntercomConnectionSubtype IcomAbonentObject::connectionSubtype() const {
  return valid() ? m_entry.connection->record.subtype : IntercomConnectionSubtype::None;
}

template <class T>
bool IcomAbonentObject::Store(T& field, const T& value, Signal signal) {
  return detail::StoreAndEmit(this, field, value, signal);
}

void IcomAbonentObject::setConnectionState(IntercomConnectionState state) {
  Checked(Store(m_state.connectionState, state, &O::connectionStateChanged));
}
void IcomAbonentObject::setInGain(float in_gain) { Checked(Store(m_state.inGain, in_gain, &O::inGainChanged)); }
void IcomAbonentObject::setOutGain(float out_gain) { Checked(Store(m_state.outGain, out_gain, &O::outGainChanged)); }
void IcomAbonentObject::setRole(IntercomRole role) { Checked(Store(m_config.role, role, &O::roleChanged)); }
void IcomAbonentObject::setTapMode(IntercomTapMode mode) { Checked(Store(m_state.tapMode, mode, &O::tapModeChanged)); }
void IcomAbonentObject::setVoxMode(IntercomVoxMode mode) { Checked(Store(m_state.voxMode, mode, &O::voxModeChanged)); }
void IcomAbonentObject::setSpeakControlMode(IntercomSpeakControlMode mode) {
  Checked(Store(m_state.speakControlMode, mode, &O::speakControlModeChanged));
}
void IcomAbonentObject::setStateControlMode(IntercomStateControlMode mode) {
  Checked(Store(m_state.stateControlMode, mode, &O::stateControlModeChanged));
}
void IcomAbonentObject::setMissedCallIndicationEnabled(bool enabled) {
  Checked(Store(m_state.missedCallIndicationEnabled, enabled, &O::missedCallIndicationEnabledChanged));
}
void IcomAbonentObject::setIncomingCallIndicationEnabled(bool enabled) {
  Checked(Store(m_state.incomingCallIndicationEnabled, enabled, &O::incomingCallIndicationEnabledChanged));
}
void IcomAbonentObject::setActiveConnectionIndicationEnabled(bool enabled) {
  Checked(Store(m_state.activeConnectionIndicationEnabled, enabled, &O::activeConnectionIndicationEnabledChanged));
}
void IcomAbonentObject::setPartnerSignalDependentStateIndication(bool enabled) {
  Checked(
      Store(m_state.partnerSignalDependentStateIndication, enabled, &O::partnerSignalDependentStateIndicationChanged));
}

bool IcomAbonentObject::doSetOperationMode(IntercomOperationMode mode, bool skipStateRule) {
  if (!Store(m_state.operationMode, mode, &O::operationModeChanged)) return false;
  rebuildAllowedConnectionStates();
  if (skipStateRule || !valid()) return true;
  // A mode that does not allow the current state takes the mode's default state instead.
  const auto coreMode = IntercomOperationModeConv.Backward(mode);
  if (!TolvaneCommon::IsConnectionStateAllowed(coreMode,
                                               IntercomConnectionStateConv.Backward(m_state.connectionState))) {
    const IntercomConnectionState fallback =
        IntercomConnectionStateConv.Forward(TolvaneCommon::GetDefaultConnectionState(coreMode));
    if (Store(m_state.connectionState, fallback, &O::connectionStateChanged)) Checked(true);
  }
  return true;
}
void IcomAbonentObject::setOperationMode(IntercomOperationMode op_mode) { Checked(doSetOperationMode(op_mode, false)); }

void IcomAbonentObject::setFreeChannelSlotType(EFreeChannelSlotType type) {
  // A member on explicit slot positions has no free-channel type to choose.
  if (!m_config.slotLayout.slotList.empty()) return;
  m_config.slotLayout.freeChannelSlotType = type;
  emit freeChannelSlotTypeChanged();
  Checked(true);
}

void IcomAbonentObject::setSlotName(const QString& slot_name) {
  if (!Store(m_state.slotName, slot_name, &O::slotNameChanged)) return;
  // Marked without comparing: the name stays unsaved until applied or reset.
  doSetModified(true);
}

#define IC_RESET_STATE(Name, member, signal) \
  void IcomAbonentObject::Name() { \
    if (const SlotIntercomInfo* state = EntryState()) Store(m_state.member, state->member, &O::signal); \
  }
IC_RESET_STATE(resetConnectionState, connectionState, connectionStateChanged)
IC_RESET_STATE(resetInGain, inGain, inGainChanged)
IC_RESET_STATE(resetOutGain, outGain, outGainChanged)
IC_RESET_STATE(resetTapMode, tapMode, tapModeChanged)
IC_RESET_STATE(resetVoxMode, voxMode, voxModeChanged)
IC_RESET_STATE(resetSpeakControlMode, speakControlMode, speakControlModeChanged)
IC_RESET_STATE(resetStateControlMode, stateControlMode, stateControlModeChanged)
IC_RESET_STATE(resetMissedCallIndicationEnabled, missedCallIndicationEnabled, missedCallIndicationEnabledChanged)
IC_RESET_STATE(resetIncomingCallIndicationEnabled, incomingCallIndicationEnabled, incomingCallIndicationEnabledChanged)
IC_RESET_STATE(resetActiveConnectionIndicationEnabled, activeConnectionIndicationEnabled,
               activeConnectionIndicationEnabledChanged)
IC_RESET_STATE(resetPartnerSignalDependentStateIndication, partnerSignalDependentStateIndication,
               partnerSignalDependentStateIndicationChanged)
IC_RESET_STATE(resetSlotName, slotName, slotNameChanged)
#undef IC_RESET_STATE

void IcomAbonentObject::resetOperationMode() {
  const SlotIntercomInfo* state = EntryState();
  if (state && Store(m_state.operationMode, state->operationMode, &O::operationModeChanged))
    rebuildAllowedConnectionStates();
}
void IcomAbonentObject::resetRole() {
  if (valid()) Store(m_config.role, m_entry.info.config.role, &O::roleChanged);
}
void IcomAbonentObject::resetFreeChannelSlotType() {
  if (!valid() || !m_config.slotLayout.slotList.empty()) return;
  m_config.slotLayout.freeChannelSlotType = m_entry.info.config.slotLayout.freeChannelSlotType;
  emit freeChannelSlotTypeChanged();
}

void IcomAbonentObject::rebuildAllowedConnectionStates() {
  m_allowedStates.clear();
  if (!valid()) return;
  for (const IntercomConnectionState state : AllowedConnectionStates(m_state.operationMode))
    m_allowedStates.append(state);
  if (!m_allowedStates.isEmpty()) emit allowedConnectionStatesChanged();
}

void IcomAbonentObject::checkModified() {
  const SlotIntercomInfo* state = EntryState();
  if (!state) return;
  doSetModified(!(m_state == *state) || !(m_config == m_entry.info.config));
}

int IcomAbonentObject::applyChanges(bool reset_on_failure) {
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeIcomAbonent(m_entry); });
}

void IcomAbonentObject::resetChanges() {
  if (!valid() || !modified()) return;
  doSetModified(false);
  // A handler may invalidate the object on the way; each reset then does nothing.
  resetConnectionState();
  resetInGain();
  resetOutGain();
  resetOperationMode();
  resetRole();
  resetTapMode();
  resetVoxMode();
  resetSpeakControlMode();
  resetStateControlMode();
  resetFreeChannelSlotType();
  resetMissedCallIndicationEnabled();
  resetIncomingCallIndicationEnabled();
  resetActiveConnectionIndicationEnabled();
  resetPartnerSignalDependentStateIndication();
  resetSlotName();
  // The parts without a property of their own come back whole.
  if (valid()) m_config.slotLayout.slotList = m_entry.info.config.slotLayout.slotList;
  if (const SlotIntercomInfo* state = EntryState()) m_state.specialAbilities = state->specialAbilities;
}

IcomConnectionObject* IcomAbonentObject::getIcomConnectionObject() const {
  return valid() ? m_entry.connection->GetObject(Editor()) : nullptr;
}
IcomAbonentObject* IcomAbonentObject::getPartnerIcomAbonentObject() const {
  const IcomAbonentEntry* partner = valid() ? m_entry.GetPartnerEntry() : nullptr;
  return partner ? partner->GetObject(Editor()) : nullptr;
}

SlotObject* IcomAbonentObject::getSelfSlotObject() const {
  if (!valid() || !m_entry.GetAbonentEntry()) return nullptr;
  const SlotInConnectionEntry* first = nullptr;
  m_entry.EnumerateSlotsUntil([&](const SlotInConnectionEntry& row) {
    first = &row;
    return true;
  });
  return first ? first->node->slot->GetObject(Editor()) : nullptr;
}
AbonentObject* IcomAbonentObject::getSelfAbonentObject() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  return abonent ? abonent->GetObject(Editor()) : nullptr;
}
DeviceObject* IcomAbonentObject::getSelfDeviceObject() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  return abonent ? abonent->device->GetObject(Editor()) : nullptr;
}

int IcomAbonentObject::SendMember(const MemberEdit& edit) const {
  return valid() ? Editor().setApply(m_entry, edit) : -1;
}

// Sent when the entry has an intercom state and its value differs; in the member record's core
// form.
#define IC_SET_APPLY_STATE(Name, Type, member, field, conv) \
  int IcomAbonentObject::Name(Type value) { \
    const SlotIntercomInfo* state = EntryState(); \
    if (!state || state->member == value) return -1; \
    return SendMember([value](Member& m) { m.field = conv(value); }); \
  }
#define IC_AS_IS(value) (value)
IC_SET_APPLY_STATE(setApplyConnectionState, IntercomConnectionState, connectionState, ConnectionState,
                   IntercomConnectionStateConv.Backward)
IC_SET_APPLY_STATE(setApplyOperationMode, IntercomOperationMode, operationMode, OperationMode,
                   IntercomOperationModeConv.Backward)
IC_SET_APPLY_STATE(setApplyTapMode, IntercomTapMode, tapMode, TapMode, IntercomTapModeConv.Backward)
IC_SET_APPLY_STATE(setApplyVoxMode, IntercomVoxMode, voxMode, VoxMode, IntercomVoxModeConv.Backward)
IC_SET_APPLY_STATE(setApplySpeakControlMode, IntercomSpeakControlMode, speakControlMode, SpeakControlMode,
                   IntercomSpeakControlModeConv.Backward)
IC_SET_APPLY_STATE(setApplyStateControlMode, IntercomStateControlMode, stateControlMode, StateControlMode,
                   IntercomStateControlModeConv.Backward)
IC_SET_APPLY_STATE(setApplyMissedCallIndicationEnabled, bool, missedCallIndicationEnabled, MissedCallIndicationEnabled,
                   IC_AS_IS)
IC_SET_APPLY_STATE(setApplyIncomingCallIndicationEnabled, bool, incomingCallIndicationEnabled,
                   IncomingCallIndicationEnabled, IC_AS_IS)
IC_SET_APPLY_STATE(setApplyActiveConnectionIndicationEnabled, bool, activeConnectionIndicationEnabled,
                   ActiveConnectionIndicationEnabled, IC_AS_IS)
IC_SET_APPLY_STATE(setApplyPartnerSignalDependentStateIndication, bool, partnerSignalDependentStateIndication,
                   PartnerSignalDependentStateIndication, IC_AS_IS)
#undef IC_AS_IS
#undef IC_SET_APPLY_STATE

int IcomAbonentObject::setApplyRole(IntercomRole role) {
  if (!valid() || role == m_entry.info.config.role) return -1;
  return SendMember([role](Member& m) { m.Role = IntercomRoleConv.Backward(role); });
}

int IcomAbonentObject::setApplyFreeChannelSlotType(EFreeChannelSlotType type) {
  if (!valid() || !m_entry.info.config.slotLayout.slotList.empty()) return -1;
  return SendMember(
      [type](Member& m) { m.Slot = TolvaneCommon::IntercomSlot(EFreeChannelSlotTypeConv.Backward(type)); });
}

}  // namespace TolVoder::Ui
