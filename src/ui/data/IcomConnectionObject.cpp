/*
 * Lets the settings of one intercom connection be edited away from the stored record and brought
 * back in line with it. Setters write into a private copy, emit the value's signal and then
 * compare the whole copy with the record to work out the modified flag, while the resets load
 * single values from the record and leave that comparison to their caller. Applying goes through
 * the editor, and only the fields that differ are written into the request. Signal handlers may
 * invalidate the object in the middle of a call, so validity is tested again after an emit instead
 * of once at the start.
 */
#include "ui/data/IcomConnectionObject.h"

#include <QJSEngine>

#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/StoredValue.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

// The new object refers back to this entry and does not copy it, so the entry has to stay alive
// for as long as the object counts as valid.
IcomConnectionObject* IcomConnectionEntry::CreateObject(IUiDataEditor& editor) const {
  return new IcomConnectionObject(editor, *this);
}

// The copy starts equal to the record, so a fresh object has nothing to apply. Both list models
// are filled before their signals are connected, which keeps the initial fill from running
// checkModified on a half-built object.
IcomConnectionObject::IcomConnectionObject(IUiDataEditor& editor, const IcomConnectionEntry& entry)
    : TolEditableObject(editor),
      m_entry(entry),
      m_copy(entry.record.config),
      m_customAttributes(std::make_unique<QStringListModel>()),
      m_customAttributeItems(editor.GetGroupCustomAttributes()) {
  // The model has no parent and belongs to a unique_ptr. Without explicit C++ ownership the QML
  // engine could take it for its own and let the garbage collector delete it a second time.
  QJSEngine::setObjectOwnership(m_customAttributes.get(), QJSEngine::CppOwnership);
  // The stored list is looked up each time: a notification may replace the record.
  m_sipNumbers = std::make_unique<SipNumbersObject>(
      m_copy.sipNumbers,
      [this]() -> const std::vector<SipNumberInfo>* {
        // Record() turns null once the object is invalid, so the SIP object gets a null list then
        // and no pointer into an entry that may be gone.
        const IcomConnectionConfig* record = Record();
        return record ? &record->sipNumbers : nullptr;
      },
      true);
  QJSEngine::setObjectOwnership(m_sipNumbers.get(), QJSEngine::CppOwnership);
  m_sipNumbers->rebuildSipNumbers();
  // An edit may undo another, so the whole copy is compared.
  connect(m_sipNumbers.get(), &SipNumbersObject::setModified, this, [this] {
    if (valid()) checkModified();
  });
  m_customAttributes->setStringList(entry.customAttributeValues);
  // Editing a row emits dataChanged and so updates the flag. setStringList resets the model
  // instead and emits no dataChanged, so refilling the list does not come through here.
  connect(m_customAttributes.get(), &QAbstractItemModel::dataChanged, this, [this] {
    if (valid()) checkModified();
  });
}

IcomConnectionObject::~IcomConnectionObject() = default;

// The one gate to the stored settings. The pointer should not be kept across an emit: a handler
// may invalidate the object or have the record replaced, so callers ask again.
const IcomConnectionConfig* IcomConnectionObject::Record() const { return valid() ? &m_entry.record.config : nullptr; }

// This and the following getters read the entry, so on an invalid object they answer with a
// neutral value (0, an empty string, false or a fixed enumerator) and leave the reference alone.
// QML bindings may still evaluate them at that point.
quint64 IcomConnectionObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString IcomConnectionObject::id() const { return valid() ? m_entry.record.id : QString(); }
bool IcomConnectionObject::isServiceConnection() const { return valid() && m_entry.IsServiceConnection(); }
QString IcomConnectionObject::userCreated() const { return valid() ? m_entry.record.userCreated : QString(); }
QString IcomConnectionObject::dateCreated() const { return valid() ? m_entry.record.dateCreated : QString(); }
IntercomConnectionType IcomConnectionObject::connectionType() const {
  return valid() ? m_entry.record.connectionType : IntercomConnectionType::PartnerConnection;
}
IntercomCommutationType IcomConnectionObject::commutationType() const {
  return valid() ? m_entry.record.commutationType : IntercomCommutationType::Intercom;
}
IntercomConnectionSubtype IcomConnectionObject::subtype() const {
  return valid() ? m_entry.record.subtype : IntercomConnectionSubtype::None;
}
bool IcomConnectionObject::isDynamic() const { return valid() && m_entry.record.dynamic; }
// An empty string stands both for an invalid object and for a connection whose record names no
// creator.
QString IcomConnectionObject::dynamicConnectionCreatorAbonentId() const {
  return valid() ? m_entry.record.dynamicCreatorId.value_or(QString()) : QString();
}
// The model is built for partner connections too, but only a group hands it out, so a view can
// take null as the sign that there is nothing to show.
QStringListModel* IcomConnectionObject::customAttributesModel() const {
  return valid() && m_entry.IsGroup() ? m_customAttributes.get() : nullptr;
}

// The result tells Checked whether a comparison is worth making. The resets drop it, since they
// bring the copy closer to the record and leave the flag to their caller.
template <class T>
bool IcomConnectionObject::Store(T& field, const T& value, Signal signal) {
  return detail::StoreAndEmit(this, field, value, signal);
}
template <class T, class Map>
bool IcomConnectionObject::StoreKnown(T& field, const T& value, Signal signal, const Map& map) {
  return detail::StoreKnownAndEmit(this, field, value, signal, map);
}

namespace {
using O = IcomConnectionObject;
using MuteSignals = std::pair<void (O::*)(), void (O::*)()>;
// The enable's and the value's signals of each role, in the order of MuteRole.
constexpr MuteSignals kMuteSignals[IcomConnectionConfig::MuteRoleCount] = {
    {&O::enableMasterRoleMuteChanged, &O::masterRoleMuteValueDbChanged},
    {&O::enableReplicationMasterRoleMuteChanged, &O::replicationMasterRoleMuteValueDbChanged},
    {&O::enableProgramRoleMuteChanged, &O::programRoleMuteValueDbChanged},
    {&O::enableIgsRoleMuteChanged, &O::igsRoleMuteValueDbChanged},
    {&O::enableIgoRoleMuteChanged, &O::igoRoleMuteValueDbChanged},
    {&O::enableIgeRoleMuteChanged, &O::igeRoleMuteValueDbChanged},
    {&O::enableIgdRoleMuteChanged, &O::igdRoleMuteValueDbChanged},
    {&O::enableThRoleMuteChanged, &O::thRoleMuteValueDbChanged},
};
}  // namespace

// The cleaned text is what gets compared and stored, so input that cleans to the present name
// counts as no change.
bool IcomConnectionObject::doSetName(const QString& name) {
  return Store(m_copy.name, QtCommon::removeLineBreaks(name), &O::nameChanged);
}
bool IcomConnectionObject::doSetBlocked(bool blocked) { return Store(m_copy.blocked, blocked, &O::blockedChanged); }
bool IcomConnectionObject::doSetAutoMuteEnabled(bool enabled) {
  return Store(m_copy.autoMuteEnabled, enabled, &O::autoMuteEnabledChanged);
}
// The role indexes both the copy's array and kMuteSignals, so it must be a real role below
// MuteRoleCount. The resets that take a plain int check this before they cast.
bool IcomConnectionObject::doSetRoleMuteEnabled(C::MuteRole role, bool enabled) {
  return Store(m_copy.roleMutes[role].enabled, enabled, kMuteSignals[role].first);
}
bool IcomConnectionObject::doSetRoleMuteValueDb(C::MuteRole role, int valueDb) {
  return Store(m_copy.roleMutes[role].levelDb, valueDb, kMuteSignals[role].second);
}

void IcomConnectionObject::setName(const QString& name) { Checked(doSetName(name)); }
void IcomConnectionObject::setDescription(const QString& descr) {
  Checked(Store(m_copy.description, QtCommon::removeLineBreaks(descr), &O::descriptionChanged));
}
void IcomConnectionObject::setBlocked(bool blocked) { Checked(doSetBlocked(blocked)); }
void IcomConnectionObject::setAutoMuteEnabled(bool enabled) { Checked(doSetAutoMuteEnabled(enabled)); }
// Sets the flag directly, without comparing anything. The next checkModified overwrites it with
// the computed state.
void IcomConnectionObject::setModifiedSlot(bool value) { doSetModified(value); }
void IcomConnectionObject::setAutomationId(const QString& id) {
  Checked(Store(m_copy.automationId, id, &O::automationIdChanged));
}
void IcomConnectionObject::setSourceTransmissionMode(SourceTransmissionMode mode) {
  Checked(
      StoreKnown(m_copy.sourceTransmissionMode, mode, &O::sourceTransmissionModeChanged, SourceTransmissionModeConv));
}
void IcomConnectionObject::setIgsDefaultMode(IntercomOperationMode mode) {
  Checked(StoreKnown(m_copy.igsDefaultMode, mode, &O::igsDefaultModeChanged, IntercomOperationModeConv));
}
void IcomConnectionObject::setTelHybridConferenceMode(TelHybridConferenceMode mode) {
  Checked(StoreKnown(m_copy.telHybridConferenceMode, mode, &O::telHybridConferenceModeChanged,
                     TelHybridConferenceModeConv));
}
void IcomConnectionObject::setTelHybridCallAutoHangup(TelephoneHybridCallAutoHangup thcah) {
  Checked(StoreKnown(m_copy.telephoneHybridCallAutoHangup, thcah, &O::telHybridCallAutoHangupChanged,
                     TelephoneHybridCallAutoHangupConv));
}
void IcomConnectionObject::setTelHybridAirSwitchMode(TelephoneHybridAirSwitchMode mode) {
  Checked(
      StoreKnown(m_copy.telHybridAirSwitchMode, mode, &O::telHybridAirSwitchModeChanged, TelHybridAirSwitchModeConv));
}
// The flag is reached through the copy's own method and is no plain field, so Store cannot be
// used; its steps of change, emit and report are written out here.
void IcomConnectionObject::setIsIfbDestination(bool is_destination) {
  // Only a change the bound matrices report counts.
  if (!m_copy.SetIsIfbDestination(is_destination)) return;
  emit isIfbDestinationChanged();
  // The change is already certain, so Checked only has to find out whether the signal's handlers
  // left the object valid.
  Checked(true);
}
void IcomConnectionObject::setShowLastActiveAbonentInGroup(bool show) {
  Checked(Store(m_copy.showLastActiveAbonentInGroup, show, &O::showLastActiveAbonentInGroupChanged));
}
void IcomConnectionObject::setIgnoreIgsAsLastActiveEnabled(bool enabled) {
  Checked(Store(m_copy.ignoreIgsAsLastActive, enabled, &O::ignoreIgsAsLastActiveEnabledChanged));
}

// Role is the MuteRole enumerator and Name the part that goes into the method names. The pair
// (Igs, Igs) gives setEnableIgsRoleMute and setIgsRoleMuteValueDb, both working on
// roleMutes[C::Igs].
#define IC_ROLE_MUTE_SETTERS(Role, Name) \
  void IcomConnectionObject::setEnable##Name##RoleMute(bool enable) { \
    Checked(doSetRoleMuteEnabled(C::Role, enable)); \
  } \
  void IcomConnectionObject::set##Name##RoleMuteValueDb(qint32 value_db) { \
    Checked(doSetRoleMuteValueDb(C::Role, value_db)); \
  }
IC_ROLE_MUTE_SETTERS(Master, Master)
IC_ROLE_MUTE_SETTERS(ReplicationMaster, ReplicationMaster)
IC_ROLE_MUTE_SETTERS(Program, Program)
IC_ROLE_MUTE_SETTERS(Igs, Igs)
IC_ROLE_MUTE_SETTERS(Igo, Igo)
IC_ROLE_MUTE_SETTERS(Ige, Ige)
IC_ROLE_MUTE_SETTERS(Igd, Igd)
IC_ROLE_MUTE_SETTERS(Th, Th)
#undef IC_ROLE_MUTE_SETTERS

#define IC_RESET(Name, member, signal) \
  void IcomConnectionObject::Name() { \
    if (const IcomConnectionConfig* record = Record()) Store(m_copy.member, record->member, &O::signal); \
  }
IC_RESET(resetName, name, nameChanged)
IC_RESET(resetDescription, description, descriptionChanged)
IC_RESET(resetBlocked, blocked, blockedChanged)
IC_RESET(resetAutoMuteEnabled, autoMuteEnabled, autoMuteEnabledChanged)
IC_RESET(resetAutomationId, automationId, automationIdChanged)
IC_RESET(resetSourceTransmissionMode, sourceTransmissionMode, sourceTransmissionModeChanged)
IC_RESET(resetIgsDefaultMode, igsDefaultMode, igsDefaultModeChanged)
IC_RESET(resetShowLastActiveAbonentInGroup, showLastActiveAbonentInGroup, showLastActiveAbonentInGroupChanged)
IC_RESET(resetIgnoreIgsAsLastActiveEnabled, ignoreIgsAsLastActive, ignoreIgsAsLastActiveEnabledChanged)
#undef IC_RESET

// The telephone-hybrid modes decide which special abilities the members' menus offer, so the
// menus are rebuilt even when the value already matched.
#define IC_RESET_TEL_HYBRID(Name, member, signal) \
  void IcomConnectionObject::Name() { \
    const IcomConnectionConfig* record = Record(); \
    if (!record) return; \
    Store(m_copy.member, record->member, &O::signal); \
    resetSpecialAbilities(); \
  }
IC_RESET_TEL_HYBRID(resetTelHybridConferenceMode, telHybridConferenceMode, telHybridConferenceModeChanged)
IC_RESET_TEL_HYBRID(resetTelHybridCallAutoHangup, telephoneHybridCallAutoHangup, telHybridCallAutoHangupChanged)
IC_RESET_TEL_HYBRID(resetTelHybridAirSwitchMode, telHybridAirSwitchMode, telHybridAirSwitchModeChanged)
#undef IC_RESET_TEL_HYBRID

void IcomConnectionObject::resetSipNumbers() {
  // Record() serves only as the validity test here; the SIP object fetches the stored list itself
  // through the lookup it got in the constructor.
  if (Record()) m_sipNumbers->resetSipNumbers();
}
void IcomConnectionObject::resetIsIfbDestination() {
  const IcomConnectionConfig* record = Record();
  if (record && m_copy.SetIsIfbDestination(record->IsIfbDestination())) emit isIfbDestinationChanged();
}
void IcomConnectionObject::resetRoleMute(int role) {
  resetRoleMuteEnabled(role);
  // Looked up again for the value: the enable's handler may have invalidated the object.
  resetRoleMuteValueDb(role);
}
void IcomConnectionObject::resetRoleMuteEnabled(int role) {
  // The role arrives as a plain int, so the range is checked before it becomes an index. With
  // eight roles, 0 to 7 pass, while -1 and 8 return without touching anything.
  if (role < 0 || role >= C::MuteRoleCount) return;
  const auto r = static_cast<C::MuteRole>(role);
  if (const IcomConnectionConfig* record = Record())
    Store(m_copy.roleMutes[r].enabled, record->roleMutes[r].enabled, kMuteSignals[r].first);
}
void IcomConnectionObject::resetRoleMuteValueDb(int role) {
  if (role < 0 || role >= C::MuteRoleCount) return;
  const auto r = static_cast<C::MuteRole>(role);
  if (const IcomConnectionConfig* record = Record())
    Store(m_copy.roleMutes[r].levelDb, record->roleMutes[r].levelDb, kMuteSignals[r].second);
}
void IcomConnectionObject::resetCustomAttributes() {
  // Replaces the whole list, unsaved edits included, and does not update the modified flag by
  // itself.
  if (valid()) m_customAttributes->setStringList(m_entry.customAttributeValues);
}
// The entry must already hold the new values when this is called: they are read from there, and
// `before` is the list they are compared with.
void IcomConnectionObject::resetCustomAttributeValues(const QStringList& before) {
  if (valid()) ResetCustomAttributeValues(*m_customAttributes, before, m_entry.customAttributeValues);
}

// Walks from each member to its abonent and on to every connection end on that abonent's channel
// slots, so the refresh is not limited to this member's own object. Only objects that already
// exist are told; none is created for it.
void IcomConnectionObject::resetSpecialAbilities() {
  if (!valid()) return;
  for (const IcomAbonentEntry& member : m_entry.members) {
    const AbonentEntry* abonent = member.GetAbonentEntry();
    if (!abonent) continue;
    for (const SlotEntry& slot : abonent->channelSlots)
      slot.EnumerateConnections([](const IcomAbonentEntry& end) {
        if (IcomAbonentObject* object = end.GetHeldObject()) object->resetSpecialAbilities();
      });
  }
}

// The flag is computed and not accumulated: with blocked stored as false, setting it to true gives
// modified, and setting it back to false clears the flag if nothing else differs. The custom
// attribute values live in their own model outside the copy, hence the second comparison.
void IcomConnectionObject::checkModified() {
  if (!valid()) return;
  doSetModified(!(m_copy == m_entry.record.config) ||
                m_customAttributes->stringList() != m_entry.customAttributeValues);
}

int IcomConnectionObject::applyChanges(bool reset_on_failure) {
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeIcomConnection(m_entry, false); });
}

// Returns false when there is nothing to send. With the numbers "101" and an empty one, the empty
// one leaves the copy, the rows are rebuilt to match, and only "101" is compared with the record.
bool IcomConnectionObject::applyChangesTo(RestApi::TolIntercomConnection& connection) {
  if (!valid()) return false;
  // A number left empty is no number: dropped before the lists are compared.
  if (std::erase_if(m_copy.sipNumbers, [](const SipNumberInfo& number) { return number.number.isEmpty(); }) > 0)
    m_sipNumbers->rebuildSipNumbers();
  bool written = m_copy.WriteDifferences(m_entry.record.config, connection);
  // The call stands to the left of || so that it runs even when plain fields were already written.
  // The other way round, one changed field would keep the changed custom attributes out of the
  // request.
  if (m_entry.IsGroup())
    written = WriteChangedCustomAttributes(m_customAttributes->stringList(), m_entry.customAttributeValues,
                                           m_customAttributeItems, connection.CustomAttributeValues) ||
              written;
  return written;
}

void IcomConnectionObject::resetChanges() {
  if (!valid() || !modified()) return;
  // Cleared before the values come back, so the handler of the first value's signal already reads
  // a clean flag.
  doSetModified(false);
  // Every value that takes part in `modified` comes back, the auto-mute flag and all eight role
  // mutes too, so no edit stays behind a clean flag. A handler may invalidate the object on the
  // way; each reset then does nothing.
  resetName();
  resetDescription();
  resetBlocked();
  resetAutoMuteEnabled();
  resetSipNumbers();
  resetAutomationId();
  resetSourceTransmissionMode();
  resetTelHybridConferenceMode();
  resetTelHybridCallAutoHangup();
  resetTelHybridAirSwitchMode();
  resetIgsDefaultMode();
  resetIsIfbDestination();
  for (int role = 0; role < C::MuteRoleCount; ++role) resetRoleMute(role);
  resetShowLastActiveAbonentInGroup();
  resetIgnoreIgsAsLastActiveEnabled();
  resetCustomAttributes();
  // The fields without a property of their own come back whole.
  if (const IcomConnectionConfig* record = Record()) {
    // Copied without a signal, as no property shows these fields directly. They still take part in
    // the comparison, so leaving one out would bring the modified flag back at the next
    // checkModified.
    m_copy.referencedConnectionId = record->referencedConnectionId;
    m_copy.proxyAbonents = record->proxyAbonents;
    // Has to follow resetIsIfbDestination, which reports a change only while the copy's matrices
    // still differ; copied first, they would leave the property changed without its signal.
    m_copy.matrices = record->matrices;
  }
}

void IcomConnectionObject::applyConnectionAndAbonentsChanges() {
  if (valid()) Editor().ChangeIcomConnection(m_entry, true);
}

void IcomConnectionObject::resetConnectionAndAbonentsChanges() {
  if (!valid()) return;
  resetChanges();
  for (const IcomAbonentEntry& member : m_entry.members)
    if (IcomAbonentObject* object = member.GetHeldObject()) object->resetChanges();
}

void IcomConnectionObject::removeConnection() {
  if (valid()) Editor().RemoveConnection(m_entry);
}

int IcomConnectionObject::abonentsCount() const { return valid() ? static_cast<int>(m_entry.members.size()) : 0; }

// A set, so an abonent who is a member twice appears once: the result can be smaller than
// abonentsCount.
QSet<QString> IcomConnectionObject::getAbonentIds() const {
  QSet<QString> ids;
  if (!valid()) return ids;
  for (const IcomAbonentEntry& member : m_entry.members) ids.insert(member.info.abonentId);
  return ids;
}

QList<IcomAbonentObject*> IcomConnectionObject::getAllIcomAbonentObjects() const {
  QList<IcomAbonentObject*> objects;
  if (!valid()) return objects;
  for (const IcomAbonentEntry& member : m_entry.members) objects.append(member.GetObject(Editor()));
  return objects;
}

// Compares with the record and not with the copy, so an unsaved edit to the same value does not
// hold the request back. -1 means that nothing was sent.
int IcomConnectionObject::setApplyBlocked(bool blocked) {
  if (!valid() || blocked == m_entry.record.config.blocked) return -1;
  // The flag is captured by value, so the function stays usable whenever the editor runs it. Only
  // this one field is set, and other unsaved edits stay out of the request.
  return Editor().setApply(m_entry, [blocked](RestApi::TolIntercomConnection& c) { c.Blocked = blocked; });
}

int IcomConnectionObject::setApplyAutoMuteEnabled(bool enabled) {
  if (!valid() || enabled == m_entry.record.config.autoMuteEnabled) return -1;
  return Editor().setApply(m_entry, [enabled](RestApi::TolIntercomConnection& c) { c.AutoMuteEnabled = enabled; });
}

// Needs at least one member of each role, in any order. A partner connection gives false even when
// its two sides have these roles.
bool IcomConnectionObject::isTelHybridGroup() const {
  if (!valid() || !m_entry.IsGroup()) return false;
  bool air = false;
  bool reporter = false;
  for (const IcomAbonentEntry& member : m_entry.members) {
    air = air || member.info.config.role == IntercomRole::TelephoneHybridAir;
    reporter = reporter || member.info.config.role == IntercomRole::Reporter;
  }
  return air && reporter;
}

// Members without an abonent entry are passed over, so they never count as SIP. For the others the
// device pointer is expected to be set.
bool IcomConnectionObject::containSipAbonent() const {
  if (!valid()) return false;
  for (const IcomAbonentEntry& member : m_entry.members)
    if (const AbonentEntry* abonent = member.GetAbonentEntry();
        abonent && abonent->device->device.deviceType == DeviceType::SipProxy)
      return true;
  return false;
}

}  // namespace TolVoder::Ui
