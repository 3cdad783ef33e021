/*
 * Holds an editable copy of one connection member's settings for QML to change, apply or reset.
 * The state and configuration copies start from the entry; setters change only the copies and
 * report to Checked, resets copy stored values back, and applyChangesTo writes just the
 * differences into a REST record. Beside them it keeps the lists of modes, states and menu
 * abilities the screens may offer, worked out from the copies, the entry and its partner. The
 * setApply functions go past the copies and send one value at once. Access to the entry is guarded
 * by valid(), because signal handlers may invalidate the object midway.
 */
#include "ui/data/IcomAbonentObject.h"

#include <QMetaEnum>
#include <QVariantMap>
#include <cmath>
#include <vector>

#include "intercom/ConnectionKinds.h"
#include "intercom/OperationMode.h"
#include "ui/data/AbonentKindObjects.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/StoredValue.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;
using O = IcomAbonentObject;

// The state must be copied before the rebuilds, which read its operation mode and I/O mode. An
// entry without an intercom state leaves the copy at its defaults, and the mode lists and menus
// stay empty.
IcomAbonentObject::IcomAbonentObject(IUiDataEditor& editor, const IcomAbonentEntry& entry)
    : TolEditableObject(editor),
      m_entry(entry),
      m_config(entry.info.config),
      m_connectionType(entry.connection->record.connectionType) {
  if (entry.intercomInfo) m_state = entry.intercomInfo->info;
  rebuildAllowedOperationModes();
  rebuildAllowedConnectionStates();
  rebuildAllowedVoxModes();
  rebuildLeftMenuValues();
  rebuildRightMenuValues();
  // Both answers depend on the edited operation mode, so a change of mode has to announce them
  // again for QML bindings to re-read them.
  connect(this, &O::operationModeChanged, this, &O::canChangeSpeakControlModeChanged);
  connect(this, &O::operationModeChanged, this, &O::canChangeStateControlModeChanged);
}

IcomAbonentObject::~IcomAbonentObject() = default;

// Null both for an invalid object and for an entry without an intercom state, so one test in the
// callers covers the two cases.
const SlotIntercomInfo* IcomAbonentObject::EntryState() const {
  return valid() && m_entry.intercomInfo ? &m_entry.intercomInfo->info : nullptr;
}

QString IcomAbonentObject::getTitle() const { return valid() ? m_entry.GetTitle() : QString(); }
// No entry ever has handle 0, so QML passing this value back resolves to nothing.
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

// The result tells whether the field took a new value. Setters hand it on to Checked; resets
// ignore it.
template <class T>
bool IcomAbonentObject::Store(T& field, const T& value, Signal signal) {
  return detail::StoreAndEmit(this, field, value, signal);
}
// For enumeration values that come from QML: the conversion map is passed along so that a number
// outside the enumeration can be refused.
template <class T, class Map>
bool IcomAbonentObject::StoreKnown(T& field, const T& value, Signal signal, const Map& map) {
  return detail::StoreKnownAndEmit(this, field, value, signal, map);
}

void IcomAbonentObject::setConnectionState(IntercomConnectionState state) {
  Checked(StoreKnown(m_state.connectionState, state, &O::connectionStateChanged, IntercomConnectionStateConv));
}
// A gain that is not finite has no JSON form and would fail the request while it is written.
void IcomAbonentObject::setInGain(float in_gain) {
  if (std::isfinite(in_gain)) Checked(Store(m_state.inGain, in_gain, &O::inGainChanged));
}
void IcomAbonentObject::setOutGain(float out_gain) {
  if (std::isfinite(out_gain)) Checked(Store(m_state.outGain, out_gain, &O::outGainChanged));
}
// The role belongs to the member's configuration rather than its intercom state, so it is kept,
// compared and reset through m_config.
void IcomAbonentObject::setRole(IntercomRole role) {
  Checked(StoreKnown(m_config.role, role, &O::roleChanged, IntercomRoleConv));
}
void IcomAbonentObject::setTapMode(IntercomTapMode mode) {
  Checked(StoreKnown(m_state.tapMode, mode, &O::tapModeChanged, IntercomTapModeConv));
}
void IcomAbonentObject::setVoxMode(IntercomVoxMode mode) {
  Checked(StoreKnown(m_state.voxMode, mode, &O::voxModeChanged, IntercomVoxModeConv));
}
void IcomAbonentObject::setSpeakControlMode(IntercomSpeakControlMode mode) {
  Checked(StoreKnown(m_state.speakControlMode, mode, &O::speakControlModeChanged, IntercomSpeakControlModeConv));
}
void IcomAbonentObject::setStateControlMode(IntercomStateControlMode mode) {
  Checked(StoreKnown(m_state.stateControlMode, mode, &O::stateControlModeChanged, IntercomStateControlModeConv));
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

// True only when the mode itself changed. The allowed states are rebuilt before the state rule
// runs, so the list already fits the new mode when connectionStateChanged goes out. valid() is
// asked after the mode's signal, whose handlers may have invalidated the object.
bool IcomAbonentObject::doSetOperationMode(IntercomOperationMode mode, bool skipStateRule) {
  if (!StoreKnown(m_state.operationMode, mode, &O::operationModeChanged, IntercomOperationModeConv)) return false;
  rebuildAllowedConnectionStates();
  if (skipStateRule || !valid()) return true;
  // A mode that does not allow the current state takes the mode's default state instead.
  const auto coreMode = IntercomOperationModeConv.Backward(mode);
  // The rules work on core values, so mode and state are converted to core form for the test and
  // the default state is converted back for storing.
  if (!TolvaneCommon::IsConnectionStateAllowed(coreMode,
                                               IntercomConnectionStateConv.Backward(m_state.connectionState))) {
    const IntercomConnectionState fallback =
        IntercomConnectionStateConv.Forward(TolvaneCommon::GetDefaultConnectionState(coreMode));
    // The state is a second changed field and is reported to Checked here; the mode is reported by
    // setOperationMode.
    if (Store(m_state.connectionState, fallback, &O::connectionStateChanged)) Checked(true);
  }
  return true;
}
void IcomAbonentObject::setOperationMode(IntercomOperationMode op_mode) { Checked(doSetOperationMode(op_mode, false)); }

void IcomAbonentObject::setFreeChannelSlotType(EFreeChannelSlotType type) {
  // A member on explicit slot positions has no free-channel type to choose.
  if (!m_config.slotLayout.slotList.empty() || !EFreeChannelSlotTypeConv.HasBackward(type)) return;
  // No comparison with the current type is made, so the signal goes out even when the same type is
  // chosen again.
  m_config.slotLayout.freeChannelSlotType = type;
  emit freeChannelSlotTypeChanged();
  Checked(true);
}

void IcomAbonentObject::setSlotName(const QString& slot_name) {
  Checked(Store(m_state.slotName, slot_name, &O::slotNameChanged));
}

// Copies one stored field back and signals it; without an intercom state it does nothing. Plain
// Store is enough because the value comes from the entry, not from QML. Checked is not called, so
// a single reset does not itself update the modified flag; resetChanges clears the flag before it
// runs them.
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
  // Written out because the allowed states hang on the mode and must follow it back. The state
  // rule of doSetOperationMode is not run here, so a connection state that resetChanges restored
  // just before is kept as stored.
  const SlotIntercomInfo* state = EntryState();
  if (state && Store(m_state.operationMode, state->operationMode, &O::operationModeChanged))
    rebuildAllowedConnectionStates();
}
void IcomAbonentObject::resetRole() {
  if (valid()) Store(m_config.role, m_entry.info.config.role, &O::roleChanged);
}
void IcomAbonentObject::resetFreeChannelSlotType() {
  // The edited layout decides here, as in the setter: with explicit slot positions there is no
  // free-channel type to restore.
  if (!valid() || !m_config.slotLayout.slotList.empty()) return;
  m_config.slotLayout.freeChannelSlotType = m_entry.info.config.slotLayout.freeChannelSlotType;
  emit freeChannelSlotTypeChanged();
}

// Works from the edited mode, not the stored one, so the offer follows a choice that is not yet
// applied. There is no comparison with the previous list: a non-empty result is announced on each
// rebuild, an empty one is not.
void IcomAbonentObject::rebuildAllowedConnectionStates() {
  m_allowedStates.clear();
  if (!valid()) return;
  for (const IntercomConnectionState state : AllowedConnectionStates(m_state.operationMode))
    m_allowedStates.append(state);
  if (!m_allowedStates.isEmpty()) emit allowedConnectionStatesChanged();
}

// Compares the whole copies instead of noting that a setter ran, so undoing an edit by hand
// counts: a gain taken from 0 to 3 and back to 0 leaves the object unmodified. Without an intercom
// state there is nothing to compare with and the flag stays as it is.
void IcomAbonentObject::checkModified() {
  const SlotIntercomInfo* state = EntryState();
  if (!state) return;
  doSetModified(!(m_state == *state) || !(m_config == m_entry.info.config));
}

// Only the entry is passed on. BuildIcomAbonentChange reaches the edits from there, through the
// entry's held object and its applyChangesTo.
int IcomAbonentObject::applyChanges(bool reset_on_failure) {
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeIcomAbonent(m_entry); });
}

// Fields equal to the stored ones are left untouched in the record. False means that nothing was
// written, which the Build functions turn into a null list when no other object wrote anything.
bool IcomAbonentObject::applyChangesTo(Member& member) const {
  const SlotIntercomInfo* state = EntryState();
  if (!state) return false;
  bool written = m_state.WriteDifferences(*state, member);
  const IntercomAbonentConfig& stored = m_entry.info.config;
  if (m_config.role != stored.role) {
    member.Role = IntercomRoleConv.Backward(m_config.role);
    written = true;
  }
  // The layout is compared and sent as a whole: a change of the free-channel type alone still
  // replaces the entire slot value.
  if (!(m_config.slotLayout == stored.slotLayout)) {
    TolvaneCommon::IntercomSlot slot;
    m_config.slotLayout.copyTo(slot);
    member.Slot = std::move(slot);
    written = true;
  }
  // The call comes before the || so that the indication flags are written even when an earlier
  // field already differed.
  return m_state.WriteIndicationDifferences(*state, member) || written;
}

// Does nothing on an unmodified object, so no signals go out without need.
void IcomAbonentObject::resetChanges() {
  if (!valid() || !modified()) return;
  // Cleared first, so that handlers of the signals below already find the object unmodified.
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
  // This reset needs its own check: rebuildMenuValues empties the menu before it looks at the
  // entry, so on an invalid object it would wipe both menus instead of doing nothing.
  if (valid()) resetSpecialAbilities();
  resetFreeChannelSlotType();
  resetMissedCallIndicationEnabled();
  resetIncomingCallIndicationEnabled();
  resetActiveConnectionIndicationEnabled();
  resetPartnerSignalDependentStateIndication();
  resetSlotName();
  // The slot list has no property of its own and comes back whole.
  if (valid()) m_config.slotLayout.slotList = m_entry.info.config.slotLayout.slotList;
}

namespace {

// Reads the values from Qt's meta-object in order of declaration, so the enumeration must be
// registered with it. Two keys sharing one number would give that value twice.
template <class E>
std::vector<E> EnumValues() {
  const QMetaEnum meta = QMetaEnum::fromType<E>();
  std::vector<E> values;
  for (int i = 0; i < meta.keyCount(); ++i) values.push_back(static_cast<E>(meta.value(i)));
  return values;
}

// Tells whether the list really changed, so callers signal only then. Order counts as a
// difference.
template <class E>
bool StoreList(QList<E>& stored, QList<E> list) {
  if (stored == list) return false;
  stored = std::move(list);
  return true;
}

}  // namespace

// Offers the modes that pass each filter: the member's direction, its own audio mode and, when
// known, the partner's. It starts from the whole enumeration, so a newly declared mode is offered
// as soon as the rules allow it.
void IcomAbonentObject::rebuildAllowedOperationModes() {
  const AbonentEntry* abonent = EntryState() ? m_entry.GetAbonentEntry() : nullptr;
  // Nothing to offer is not announced; the screens read the empty list when they ask.
  if (!abonent) return m_allowedOperationModes.clear();
  // The rules are core functions, so the audio mode and the direction are converted to core form
  // once, before the loop.
  const auto ownAudio = AudioIoModeConv.Backward(abonent->abonent.audioIoMode);
  const auto direction = IntercomIoModeConv.Backward(m_state.ioMode);
  std::optional<TolvaneCommon::EAudioIoMode> partnerAudio;
  // No partner entry means no partner filter, and the member's own limits decide alone. A partner
  // entry whose abonent is still unknown is a different case and empties the list.
  if (const IcomAbonentEntry* partner = m_entry.GetPartnerEntry()) {
    const AbonentEntry* partnerAbonent = partner->GetAbonentEntry();
    // Nothing can be offered before the partner's abonent is known.
    if (!partnerAbonent) return m_allowedOperationModes.clear();
    // A partner audio mode without a core form sets no limit; converting it anyway would filter by
    // a value the partner does not have.
    if (AudioIoModeConv.HasBackward(partnerAbonent->abonent.audioIoMode))
      partnerAudio = AudioIoModeConv.Backward(partnerAbonent->abonent.audioIoMode);
  }
  std::vector<IntercomOperationMode> modes;
  // A SIP proxy has this one mode whatever its direction, its audio mode or its partner, so the
  // filters are passed over.
  if (abonent->device->device.deviceType == DeviceType::SipProxy) {
    modes.push_back(IntercomOperationMode::OffDialog);
  } else {
    for (const IntercomOperationMode mode : EnumValues<IntercomOperationMode>()) {
      const auto m = IntercomOperationModeConv.Backward(mode);
      // A one-way member may only use modes that stay the same when constrained to its direction.
      // If the constraint turns a mode into another one, the mode needs the missing direction and
      // is dropped. A two-way member passes both tests.
      if (direction == TolvaneCommon::IntercomIoMode::In && TolvaneCommon::GetOnlyInputConstrainedOperationMode(m) != m)
        continue;
      if (direction == TolvaneCommon::IntercomIoMode::Out &&
          TolvaneCommon::GetOnlyOutputConstrainedOperationMode(m) != m)
        continue;
      // These two belong to the enumeration but are not modes a user can choose.
      if (mode == IntercomOperationMode::Undefined || mode == IntercomOperationMode::Any) continue;
      // The last argument tells whose audio mode is tested: true for the member's own, false for
      // the partner's.
      if (!TolvaneCommon::IsOperationModeAllowed(m, ownAudio, true)) continue;
      if (partnerAudio && !TolvaneCommon::IsOperationModeAllowed(m, *partnerAudio, false)) continue;
      modes.push_back(mode);
    }
  }
  // Sorted before the comparison, so that an unchanged set of modes gives an equal list and no
  // signal.
  SortIntercomOperationModes(modes);
  if (StoreList(m_allowedOperationModes, QList<IntercomOperationMode>(modes.begin(), modes.end())))
    emit allowedOperationModesChanged();
}

// A mode is offered when strengthening it for the member's direction leaves it as it is; one that
// would be turned into another mode is left out.
void IcomAbonentObject::rebuildAllowedVoxModes() {
  if (!EntryState()) return m_allowedVoxModes.clear();
  const auto direction = IntercomIoModeConv.Backward(m_state.ioMode);
  QList<IntercomVoxMode> modes;
  for (const IntercomVoxMode mode : EnumValues<IntercomVoxMode>()) {
    const auto v = IntercomVoxModeConv.Backward(mode);
    if (TolvaneCommon::StrengthenVoxModeWithIoMode(v, direction) == v) modes.append(mode);
  }
  if (StoreList(m_allowedVoxModes, std::move(modes))) emit allowedVoxModesChanged();
}

void IcomAbonentObject::onSelfAudioIoModeChanged() {
  rebuildAllowedOperationModes();
  rebuildAllowedVoxModes();
}
// The partner's audio mode enters only the operation mode filter, so the VOX list need not be
// rebuilt.
void IcomAbonentObject::onPartnerAudioIoModeChanged() { rebuildAllowedOperationModes(); }

// Side 0 is the left menu and any other value the right one; the same number indexes m_menus and
// the ability sets.
void IcomAbonentObject::EmitMenuChanged(int side) {
  if (side == 0) emit leftMenuValuesChanged();
  else emit rightMenuValuesChanged();
}

// Builds the menu from the stored abilities, so unsaved check marks on this side are dropped.
// Without an intercom state or a known abonent the menu is left empty and no signal goes out.
void IcomAbonentObject::rebuildMenuValues(int side) {
  QVariantList& menu = m_menus[side];
  menu.clear();
  const SlotIntercomInfo* state = EntryState();
  const AbonentEntry* abonent = state ? m_entry.GetAbonentEntry() : nullptr;
  if (!abonent) return;
  const auto& stored = state->specialAbilities[static_cast<std::size_t>(side)];
  const DeviceEntry& device = *abonent->device;
  // Only these panels have abilities to offer. For other devices the menu stays empty, yet the
  // stored set is still copied and the change announced.
  if (device.isKp412Like) {
    const DeviceKp412Specific* panel = GetBaseKp412SpecificConfig(device.device.specific);
    if (!panel) return;
    const bool airSwitchAuto =
        m_entry.connection->record.config.telHybridAirSwitchMode == TelephoneHybridAirSwitchMode::Auto;
    const bool kp440t = device.device.deviceType == DeviceType::KP440T;
    for (const EConnectionSpecialAbility ability : EnumValues<EConnectionSpecialAbility>()) {
      using A = EConnectionSpecialAbility;
      bool offered = true;
      // Decides by device and connection what is offered. On a KP440T in a connection with the
      // automatic air switch, CallAnyNumber is listed while OnAir and OffAir are not. An ability
      // without a case of its own is offered.
      switch (ability) {
        case A::NoAbility: offered = false; break;
        case A::OnAir:
        case A::OffAir: offered = !airSwitchAuto; break;
        case A::CallAnyNumber:
        case A::DialAdditionalNumber: offered = kp440t; break;
        case A::AllowingOffPartner: offered = panel->allowingOffPartner; break;
        default: break;
      }
      if (!offered) continue;
      // The number under "value" is the key by which doSetMenuValues finds the item again; the
      // text is for display only.
      menu.append(QVariantMap{{QStringLiteral("displayText"), EnumConvert::toString(ability)},
                              {QStringLiteral("value"), static_cast<int>(ability)},
                              {QStringLiteral("checkedAbility"), stored.contains(ability)}});
    }
  }
  // The edited set must match the marks just put in the menu, because doSetMenuValues compares new
  // marks with this set and not with the menu.
  m_state.specialAbilities[static_cast<std::size_t>(side)] = stored;
  EmitMenuChanged(side);
}

void IcomAbonentObject::resetSpecialAbilities() {
  rebuildLeftMenuValues();
  rebuildRightMenuValues();
}

// Suppose the menu offers 3 (checked) and 4 (unchecked), and QML hands back 3 unchecked, 4 checked
// and 9 checked. Then 3 is erased, 4 is inserted and 9 is passed over because no item carries it.
// Offered abilities that QML does not mention keep their marks. One signal covers all the changes,
// and the result tells the caller whether there were any.
bool IcomAbonentObject::doSetMenuValues(const QVariantList& values, int side) {
  QVariantList& menu = m_menus[side];
  auto& abilities = m_state.specialAbilities[static_cast<std::size_t>(side)];
  bool changed = false;
  // Only the check marks count, and only of abilities this menu offers; the rest of what QML
  // hands back is not trusted.
  for (const QVariant& value : values) {
    const QVariantMap given = value.toMap();
    bool isNumber = false;
    // A missing or non-numeric value clears isNumber. Without that test it would read as 0 and
    // could match a real item.
    const int number = given.value(QStringLiteral("value")).toInt(&isNumber);
    const auto checked = given.find(QStringLiteral("checkedAbility"));
    if (!isNumber || checked == given.end()) continue;
    for (QVariant& item : menu) {
      QVariantMap entry = item.toMap();
      if (entry.value(QStringLiteral("value")).toInt() != number) continue;
      const auto ability = static_cast<EConnectionSpecialAbility>(number);
      const bool on = checked->toBool();
      if (on == abilities.contains(ability)) break;
      if (on) abilities.insert(ability);
      else abilities.erase(ability);
      // toMap gave a copy, so the changed map has to be put back into the menu item.
      entry.insert(QStringLiteral("checkedAbility"), on);
      item = entry;
      changed = true;
      break;
    }
  }
  if (changed) EmitMenuChanged(side);
  return changed;
}

IcomConnectionObject* IcomAbonentObject::getIcomConnectionObject() const {
  return valid() ? m_entry.connection->GetObject(Editor()) : nullptr;
}
// Null for an invalid object and for a member without a partner.
IcomAbonentObject* IcomAbonentObject::getPartnerIcomAbonentObject() const {
  const IcomAbonentEntry* partner = valid() ? m_entry.GetPartnerEntry() : nullptr;
  return partner ? partner->GetObject(Editor()) : nullptr;
}

SlotObject* IcomAbonentObject::getSelfSlotObject() const {
  if (!valid() || !m_entry.GetAbonentEntry()) return nullptr;
  const SlotInConnectionEntry* first = nullptr;
  // Returning true ends the enumeration, so the first row is taken; a member without slots leaves
  // the pointer null.
  m_entry.EnumerateSlotsUntil([&](const SlotInConnectionEntry& row) {
    first = &row;
    return true;
  });
  return first ? first->node->slot->GetObject(Editor()) : nullptr;
}
namespace {

Tolvane::Core::DeviceType CoreTypeOf(const AbonentEntry& abonent) {
  return DeviceTypeConv.Backward(abonent.device->device.deviceType);
}

// The specific part is a variant: when it holds another kind, get_if gives null and the unit does
// not count as a router.
bool IsDectRouter(const AbonentEntry& abonent) {
  if (abonent.device->device.deviceType != DeviceType::DECT) return false;
  const auto* dect = std::get_if<AbonentDectSpecific>(&abonent.abonent.config.specific);
  return dect && dect->dectAbonentType == DectAbonentType::Router;
}

}  // namespace

// Both the device type and the edited operation mode must allow it. The mode is the unsaved one,
// so the answer changes as soon as the user picks another mode.
bool IcomAbonentObject::canChangeSpeakControlMode() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  if (!abonent || !TolvaneCommon::CanSpeakControlModeBeChanged(CoreTypeOf(*abonent))) return false;
  return TolvaneCommon::IsSpeakControlModeAvailableForOperationMode(
      IntercomOperationModeConv.Backward(m_state.operationMode));
}

// Decided in two steps: first the device, where DECT units are the exception among those with a
// fixed speak control mode, then the edited operation mode, where forced modes and VOX rule it
// out.
bool IcomAbonentObject::canChangeStateControlMode() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  if (!abonent) return false;
  if (!TolvaneCommon::CanSpeakControlModeBeChanged(CoreTypeOf(*abonent))) {
    // Of the fixed-mode devices only a DECT unit, as its shown object tells, switches its state.
    if (abonent->device->device.deviceType != DeviceType::DECT) return false;
    const auto* dect = qobject_cast<const AbonentDectSpecificObject*>(abonent->HeldObject());
    // With no object held, or one of another class, the cast gives null and the state counts as
    // not switchable.
    if (!dect || dect->dectAbonentType() == DectAbonentType::Router) return false;
  }
  const auto mode = IntercomOperationModeConv.Backward(m_state.operationMode);
  return !TolvaneCommon::IsOperationModeForced(mode) && mode != TolvaneCommon::IntercomOperationMode::Vox;
}

// Goes by stored data only, so an unsaved role choice does not change the answer.
bool IcomAbonentObject::canBeDisconnected() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  if (!abonent || IsDectRouter(*abonent)) return false;
  const IcomConnectionEntry& connection = *m_entry.connection;
  // In such a connection only the replication master can be disconnected; members with another
  // role are refused here.
  if (connection.record.subtype == IntercomConnectionSubtype::MultiabonentReferenced &&
      m_entry.info.config.role != IntercomRole::ReplicationMaster)
    return false;
  // One DECT router or service device among the members blocks the disconnect for all of them. A
  // member whose abonent is unknown does not block it.
  for (const IcomAbonentEntry& member : connection.members) {
    const AbonentEntry* other = member.GetAbonentEntry();
    if (other && (IsDectRouter(*other) || other->device->isServiceDevice)) return false;
  }
  return true;
}

AbonentObject* IcomAbonentObject::getSelfAbonentObject() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  return abonent ? abonent->GetObject(Editor()) : nullptr;
}
DeviceObject* IcomAbonentObject::getSelfDeviceObject() const {
  const AbonentEntry* abonent = valid() ? m_entry.GetAbonentEntry() : nullptr;
  return abonent ? abonent->device->GetObject(Editor()) : nullptr;
}

// -1 is also what the editor gives when nothing was sent, so callers need not tell the two cases
// apart.
int IcomAbonentObject::SendMember(const MemberEdit& edit) const {
  return valid() ? Editor().setApply(m_entry, edit) : -1;
}

namespace {
// The flags' stand-in for an enumeration map: every value is known and goes as it is.
struct AsIs {
  // IC_SET_APPLY_STATE calls HasBackward and Backward on its conv argument, so with these two
  // methods the flags can share the macro with the enumerations.
  bool HasBackward(bool) const { return true; }
  bool Backward(bool value) const { return value; }
};
constexpr AsIs kAsIs;
}  // namespace

// Sent when the entry has an intercom state and its value differs, in the member record's core
// form. A number QML passes outside the enumeration sends nothing: the map would send its default.
#define IC_SET_APPLY_STATE(Name, Type, member, field, conv) \
  int IcomAbonentObject::Name(Type value) { \
    const SlotIntercomInfo* state = EntryState(); \
    if (!state || state->member == value || !conv.HasBackward(value)) return -1; \
    return SendMember([value](Member& m) { m.field = conv.Backward(value); }); \
  }
// The value is compared with the stored state, not with the edited copy: asking for the stored
// value gives -1 even while a different, unsaved one is shown. The edited copy is not changed
// here, so other unsaved edits stay as they are.
IC_SET_APPLY_STATE(setApplyConnectionState, IntercomConnectionState, connectionState, ConnectionState,
                   IntercomConnectionStateConv)
IC_SET_APPLY_STATE(setApplyOperationMode, IntercomOperationMode, operationMode, OperationMode,
                   IntercomOperationModeConv)
IC_SET_APPLY_STATE(setApplyTapMode, IntercomTapMode, tapMode, TapMode, IntercomTapModeConv)
IC_SET_APPLY_STATE(setApplyVoxMode, IntercomVoxMode, voxMode, VoxMode, IntercomVoxModeConv)
IC_SET_APPLY_STATE(setApplySpeakControlMode, IntercomSpeakControlMode, speakControlMode, SpeakControlMode,
                   IntercomSpeakControlModeConv)
IC_SET_APPLY_STATE(setApplyStateControlMode, IntercomStateControlMode, stateControlMode, StateControlMode,
                   IntercomStateControlModeConv)
IC_SET_APPLY_STATE(setApplyMissedCallIndicationEnabled, bool, missedCallIndicationEnabled, MissedCallIndicationEnabled,
                   kAsIs)
IC_SET_APPLY_STATE(setApplyIncomingCallIndicationEnabled, bool, incomingCallIndicationEnabled,
                   IncomingCallIndicationEnabled, kAsIs)
IC_SET_APPLY_STATE(setApplyActiveConnectionIndicationEnabled, bool, activeConnectionIndicationEnabled,
                   ActiveConnectionIndicationEnabled, kAsIs)
IC_SET_APPLY_STATE(setApplyPartnerSignalDependentStateIndication, bool, partnerSignalDependentStateIndication,
                   PartnerSignalDependentStateIndication, kAsIs)
#undef IC_SET_APPLY_STATE

int IcomAbonentObject::setApplyRole(IntercomRole role) {
  // The role lies in the configuration, so a valid entry is enough and no intercom state is
  // needed, unlike for the functions above.
  if (!valid() || role == m_entry.info.config.role || !IntercomRoleConv.HasBackward(role)) return -1;
  return SendMember([role](Member& m) { m.Role = IntercomRoleConv.Backward(role); });
}

int IcomAbonentObject::setApplyFreeChannelSlotType(EFreeChannelSlotType type) {
  // The stored slot list decides here, whereas setFreeChannelSlotType looks at the edited one. An
  // explicit slot list must not be replaced by a free-channel type.
  if (!valid() || !m_entry.info.config.slotLayout.slotList.empty() || !EFreeChannelSlotTypeConv.HasBackward(type))
    return -1;
  // The whole slot value is replaced by one made from the type alone. It is not compared with the
  // stored type, so choosing the same type again still sends a request.
  return SendMember(
      [type](Member& m) { m.Slot = TolvaneCommon::IntercomSlot(EFreeChannelSlotTypeConv.Backward(type)); });
}

}  // namespace TolVoder::Ui
