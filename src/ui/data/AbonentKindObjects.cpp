/*
 * Chooses and implements the QObject wrapper for each kind of abonent entry: the variant held in
 * the stored config picks the class, and the class then works on the same part inside its private
 * copy. Setters write the copy through a store-and-signal helper and recompute the modified flag
 * while the object is valid. Resets go the other way, from the entry's part into the copy, and
 * first check that both still hold the same kind. A few properties read the entry directly,
 * because they show server state and not an edit.
 */
#include "ui/data/AbonentKindObjects.h"

#include <QVariantMap>

#include "ui/data/AbonentSipObject.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/StoredValue.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

// The kind comes from the stored config, so an entry whose part later changes kind needs a new
// object. A gateway is split once more by its board: the microphone board gets the derived class,
// other boards the plain gateway class. A kind without a branch here falls back to the base
// AbonentObject.
AbonentObject* AbonentEntry::CreateObject(IUiDataEditor& editor) const {
  const AbonentSpecific& part = abonent.config.specific;
  if (std::holds_alternative<AbonentSipProxySpecific>(part)) return new AbonentSipProxySpecificObject(editor, *this);
  if (std::holds_alternative<AbonentDectSpecific>(part)) return new AbonentDectSpecificObject(editor, *this);
  if (const auto* gateway = std::get_if<AbonentKp404Specific>(&part)) {
    if (std::holds_alternative<AbonentKp404SpecificMic>(gateway->board))
      return new AbonentKp404SpecificMicObject(editor, *this);
    return new AbonentKp404SpecificObject(editor, *this);
  }
  if (std::holds_alternative<AbonentTrunkSpecific>(part)) return new AbonentTrunkObject(editor, *this);
  if (std::holds_alternative<AbonentVirtualSpecific>(part)) return new AbonentVirtualSpecificObject(editor, *this);
  return new AbonentObject(editor, *this);
}

namespace {

// The copy's part of the kind; the entry chose the class by it, so it is there from the start.
template <class Part>
Part& CopyPart(AbonentConfig& copy) {
  // Without the emplace, std::get would throw std::bad_variant_access when the copy holds another
  // alternative. Emplacing replaces that alternative with a default-constructed Part.
  if (!std::holds_alternative<Part>(copy.specific)) copy.specific.emplace<Part>();
  return std::get<Part>(copy.specific);
}

// The const form cannot emplace, so a copy of another kind yields a shared default-constructed
// Part. Getters therefore return default values in that case and do not throw.
template <class Part>
const Part& CopyPart(const AbonentConfig& copy) {
  static const Part none;
  const Part* part = std::get_if<Part>(&copy.specific);
  return part ? *part : none;
}

// Null has two causes, no record (the object is not valid) or a record of another kind, and
// callers treat them alike by doing nothing or returning a default.
template <class Part>
const Part* StoredPart(const AbonentConfig* record) {
  return record ? std::get_if<Part>(&record->specific) : nullptr;
}

}  // namespace

// ---- DECT

AbonentDectSpecificObject::AbonentDectSpecificObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  // Called only for its effect: it makes sure the copy holds a DECT part before any getter or
  // setter runs.
  CopyPart<AbonentDectSpecific>(WorkingCopy());
}

AbonentDectSpecific& AbonentDectSpecificObject::Part() { return CopyPart<AbonentDectSpecific>(WorkingCopy()); }
const AbonentDectSpecific& AbonentDectSpecificObject::Part() const { return CopyPart<AbonentDectSpecific>(copy()); }
const AbonentDectSpecific* AbonentDectSpecificObject::Stored() const {
  return StoredPart<AbonentDectSpecific>(Record());
}

DeviceConnectionState AbonentDectSpecificObject::connectionState() const {
  const AbonentDectSpecific* stored = Stored();
  return stored ? stored->connectionState : DeviceConnectionState::NotConfigured;
}
bool AbonentDectSpecificObject::isolatedChannelModeEnabled() const { return Part().isolatedChannelModeEnabled; }
bool AbonentDectSpecificObject::canBeRemoved() const { return Part().dectAbonentType != DectAbonentType::Router; }

// One body for all the DECT resets: the member pointer picks the same field in the copy and in the
// entry. CheckKind runs first because the entry may have switched kind since the last
// notification, and then there is no matching part to read.
template <class T>
void AbonentDectSpecificObject::Reset(T AbonentDectSpecific::*member, void (AbonentDectSpecificObject::*signal)()) {
  if (!CheckKind()) return;
  if (const AbonentDectSpecific* stored = Stored()) detail::StoreAndEmit(this, Part().*member, stored->*member, signal);
}

void AbonentDectSpecificObject::setIsolatedChannelModeEnabled(bool enabled) {
  // The signal's handlers run inside the store and may invalidate this object, so valid() is asked
  // after it and not before.
  if (detail::StoreAndEmit(this, Part().isolatedChannelModeEnabled, enabled,
                           &AbonentDectSpecificObject::isolatedChannelModeEnabledChanged) &&
      valid())
    checkModified();
}
void AbonentDectSpecificObject::resetDectUnitId() {
  Reset(&AbonentDectSpecific::dectUnitId, &AbonentDectSpecificObject::dectUnitIdChanged);
}
void AbonentDectSpecificObject::resetConnectedDeviceChannelId() {
  Reset(&AbonentDectSpecific::deviceChannelId, &AbonentDectSpecificObject::connectedDeviceChannelIdChanged);
}
void AbonentDectSpecificObject::resetConnectedDeviceId() {
  Reset(&AbonentDectSpecific::deviceId, &AbonentDectSpecificObject::connectedDeviceIdChanged);
}
// The getter reads the entry, so the copy's field serves here as the last value seen: comparing it
// with the entry's decides whether the signal is due, and storing it prepares the next comparison.
void AbonentDectSpecificObject::resetConnectionState() {
  Reset(&AbonentDectSpecific::connectionState, &AbonentDectSpecificObject::connectionStateChanged);
}
void AbonentDectSpecificObject::resetIsolatedChannelModeEnabled() {
  Reset(&AbonentDectSpecific::isolatedChannelModeEnabled,
        &AbonentDectSpecificObject::isolatedChannelModeEnabledChanged);
}

void AbonentDectSpecificObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  AbonentObject::resetChanges();
  resetDectUnitId();
  resetConnectedDeviceChannelId();
  resetConnectedDeviceId();
  resetConnectionState();
  resetIsolatedChannelModeEnabled();
}

// ---- gateway channel

AbonentKp404SpecificObject::AbonentKp404SpecificObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  CopyPart<AbonentKp404Specific>(WorkingCopy());
}

// Compares the board alternative as well as the outer kind. If the entry stays a gateway but its
// board changes from the microphone part to another, the outer indexes still match and only the
// board indexes differ; CheckKind then ends the object. It reads the entry, so it may run only
// while the object is valid, which CheckKind tests first.
bool AbonentKp404SpecificObject::KindMatches() const {
  const AbonentConfig& stored = EntryRef().abonent.config;
  const auto* entryPart = std::get_if<AbonentKp404Specific>(&stored.specific);
  const auto* copyPart = std::get_if<AbonentKp404Specific>(&copy().specific);
  return entryPart && copyPart && entryPart->board.index() == copyPart->board.index();
}

AbonentKp404Specific& AbonentKp404SpecificObject::Part() { return CopyPart<AbonentKp404Specific>(WorkingCopy()); }
const AbonentKp404Specific& AbonentKp404SpecificObject::Part() const { return CopyPart<AbonentKp404Specific>(copy()); }
const AbonentKp404Specific* AbonentKp404SpecificObject::Stored() const {
  return StoredPart<AbonentKp404Specific>(Record());
}

void AbonentKp404SpecificObject::resetBoardType() {
  if (!CheckKind()) return;
  if (const AbonentKp404Specific* stored = Stored())
    detail::StoreAndEmit(this, Part().boardType, stored->boardType, &AbonentKp404SpecificObject::boardTypeChanged);
}

// Has no guard of its own: both callers test CheckKind and modified() before they come here. The
// test has to precede the base reset, which clears the modified flag.
void AbonentKp404SpecificObject::ResetGateway() {
  AbonentObject::resetChanges();
  resetBoardType();
}

void AbonentKp404SpecificObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetGateway();
}

AbonentKp404SpecificMicObject::AbonentKp404SpecificMicObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentKp404SpecificObject(editor, entry) {
  // The base constructor has already put a gateway part into the copy, so only the board inside it
  // may still need to be set.
  if (!std::holds_alternative<AbonentKp404SpecificMic>(Part().board)) Part().board.emplace<AbonentKp404SpecificMic>();
}

// std::get throws if the board is of another kind. The constructor sets the microphone board, and
// the base reset replaces the part only after KindMatches has found equal board indexes, so the
// copy's board keeps its kind.
AbonentKp404SpecificMic& AbonentKp404SpecificMicObject::Mic() {
  return std::get<AbonentKp404SpecificMic>(Part().board);
}
const AbonentKp404SpecificMic& AbonentKp404SpecificMicObject::Mic() const {
  static const AbonentKp404SpecificMic none;
  const auto* mic = std::get_if<AbonentKp404SpecificMic>(&Part().board);
  return mic ? *mic : none;
}
const AbonentKp404SpecificMic* AbonentKp404SpecificMicObject::StoredMic() const {
  const AbonentKp404Specific* stored = Stored();
  return stored ? std::get_if<AbonentKp404SpecificMic>(&stored->board) : nullptr;
}

bool AbonentKp404SpecificMicObject::phantomPower() const {
  const auto& list = Mic().gpoList;
  // The size test comes first so that a list of three or fewer outputs reads as off and is not
  // indexed past its end. Any non-zero value counts as on.
  return list.size() > 3 && list[3] != 0;
}

void AbonentKp404SpecificMicObject::setGain(int gain) {
  if (detail::StoreAndEmit(this, Mic().inGain, static_cast<std::int32_t>(gain),
                           &AbonentKp404SpecificMicObject::gainChanged) &&
      valid())
    checkModified();
}
void AbonentKp404SpecificMicObject::setGainAdjustingMode(Kp404MicBoardGainAdjustingMode mode) {
  if (detail::StoreAndEmit(this, Mic().gainAdjustingMode, mode,
                           &AbonentKp404SpecificMicObject::gainAdjustingModeChanged) &&
      valid())
    checkModified();
}

// Compares and stores the whole output list, so the signal also goes out when only another output
// differs. The result tells the setter whether the modified flag needs recomputing.
bool AbonentKp404SpecificMicObject::doSetGpoList(const std::vector<std::uint32_t>& list) {
  if (Mic().gpoList == list) return false;
  Mic().gpoList = list;
  emit phantomPowerChanged();
  return true;
}

void AbonentKp404SpecificMicObject::setPhantomPower(bool on) {
  // Works on a local copy because doSetGpoList compares its argument with the list still held;
  // editing that list in place would hide the change.
  std::vector<std::uint32_t> list = Mic().gpoList;
  // Phantom power is the fourth output; a board reporting fewer outputs has none to switch, and
  // padding the list would send outputs the board never reported.
  if (list.size() < 4) return;
  // Only the fourth entry is touched: {0, 1, 0, 0} becomes {0, 1, 0, 1} when switched on. A stored
  // 2 also reads as on, yet switching on rewrites it to 1 and counts as a change.
  list[3] = on ? 1 : 0;
  if (doSetGpoList(list) && valid()) checkModified();
}

void AbonentKp404SpecificMicObject::resetGain() {
  if (!CheckKind()) return;
  if (const auto* stored = StoredMic())
    detail::StoreAndEmit(this, Mic().inGain, stored->inGain, &AbonentKp404SpecificMicObject::gainChanged);
}
void AbonentKp404SpecificMicObject::resetGainAdjustingMode() {
  if (!CheckKind()) return;
  if (const auto* stored = StoredMic())
    detail::StoreAndEmit(this, Mic().gainAdjustingMode, stored->gainAdjustingMode,
                         &AbonentKp404SpecificMicObject::gainAdjustingModeChanged);
}
void AbonentKp404SpecificMicObject::resetPhantomPower() {
  if (!CheckKind()) return;
  // Brings back all the board's outputs, not the fourth alone.
  if (const auto* stored = StoredMic()) doSetGpoList(stored->gpoList);
}

void AbonentKp404SpecificMicObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetGateway();
  resetGain();
  resetGainAdjustingMode();
  resetPhantomPower();
}

bool AbonentKp404SpecificMicObject::applyChangesTo(RestApi::Abonent& abonent) {
  if (!CheckKind()) return false;
  // The flag follows the whole copy, not the board part alone: an edited title stays visible.
  checkModified();
  return AbonentObject::applyChangesTo(abonent);
}

// ---- trunk

AbonentTrunkObject::AbonentTrunkObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  CopyPart<AbonentTrunkSpecific>(WorkingCopy());
}

// Reads the entry, so a new link shows as soon as the entry has it. The copy's link only lets
// resetlinkedAbonentId notice the change and signal it.
QString AbonentTrunkObject::linkedAbonentId() const {
  const auto* stored = StoredPart<AbonentTrunkSpecific>(Record());
  return stored ? stored->linkedAbonentId : QString();
}

// The role belongs to the parent device and not to the abonent's own part. An invalid object or a
// device without a trunk part gives Unknown.
TrunkRole AbonentTrunkObject::trunkRole() const {
  if (!valid()) return TrunkRole::Unknown;
  const auto* device = std::get_if<DeviceTrunkSpecific>(&EntryRef().device->device.specific);
  return device ? device->role : TrunkRole::Unknown;
}

void AbonentTrunkObject::resetlinkedAbonentId() {
  if (!CheckKind()) return;
  const auto* stored = StoredPart<AbonentTrunkSpecific>(Record());
  if (stored)
    detail::StoreAndEmit(this, CopyPart<AbonentTrunkSpecific>(WorkingCopy()).linkedAbonentId, stored->linkedAbonentId,
                         &AbonentTrunkObject::linkedAbonentIdChanged);
}

void AbonentTrunkObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  AbonentObject::resetChanges();
  resetlinkedAbonentId();
}

// ---- virtual

AbonentVirtualSpecificObject::AbonentVirtualSpecificObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  CopyPart<AbonentVirtualSpecific>(WorkingCopy());
  // No signal from the constructor: nothing can be connected to the object yet.
  rebuildOtherAboId(false);
}

// Returns a pointer where the other kinds return a reference, so a copy of another kind is seen as
// null and callers skip the work.
AbonentVirtualSpecific* AbonentVirtualSpecificObject::Edited() {
  return std::get_if<AbonentVirtualSpecific>(&WorkingCopy().specific);
}
const AbonentVirtualSpecific* AbonentVirtualSpecificObject::Edited() const {
  return std::get_if<AbonentVirtualSpecific>(&copy().specific);
}
const AbonentVirtualSpecific* AbonentVirtualSpecificObject::Stored() const {
  return StoredPart<AbonentVirtualSpecific>(Record());
}

QString AbonentVirtualSpecificObject::mappedAboId() const { return Edited() ? Edited()->mappedAbonentId : QString(); }

// Shared by the setter and the reset. Only the setter goes on to recompute the modified flag; the
// reset leaves that to its caller.
bool AbonentVirtualSpecificObject::doSetMappedAboId(const QString& abo_id) {
  AbonentVirtualSpecific* part = Edited();
  return part &&
         detail::StoreAndEmit(this, part->mappedAbonentId, abo_id, &AbonentVirtualSpecificObject::mappedAboIdChanged);
}

void AbonentVirtualSpecificObject::setMappedAboId(const QString& abo_id) {
  if (doSetMappedAboId(abo_id) && valid()) checkModified();
}
// An empty id stands for no mapping; rebuildOtherAboId reads it the same way in the entries.
void AbonentVirtualSpecificObject::deleteMappedAboId() { setMappedAboId(QString()); }

void AbonentVirtualSpecificObject::resetMappedAboId() {
  if (!CheckKind()) return;
  if (const AbonentVirtualSpecific* stored = Stored()) doSetMappedAboId(stored->mappedAbonentId);
}

// Looks at the mapping alone, so an edited title sets the modified flag without making this true.
// It is false once the object is invalid, because there is no stored value to compare with.
bool AbonentVirtualSpecificObject::forcedUnsavedChangesDialog() const {
  const AbonentVirtualSpecific* stored = Stored();
  return stored && Edited() && Edited()->mappedAbonentId != stored->mappedAbonentId;
}

void AbonentVirtualSpecificObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  AbonentObject::resetChanges();
  resetMappedAboId();
}

void AbonentVirtualSpecificObject::rebuildOtherAboId(bool notify) {
  // Cleared before the validity test, so an invalid object offers an empty list and not a stale
  // one.
  m_otherAboIdForMapping.clear();
  if (valid()) {
    const QString& self = EntryRef().abonent.id;
    for (const AbonentEntry& candidate : EntryRef().device->abonents) {
      const auto* part = std::get_if<AbonentVirtualSpecific>(&candidate.abonent.config.specific);
      // With this abonent's id "v1", a candidate mapped to "" or to "v1" is kept and one mapped to
      // "v2" is skipped. Abonents of other kinds have no mapping part and are skipped as well.
      if (!part || (!part->mappedAbonentId.isEmpty() && part->mappedAbonentId != self)) continue;
      m_otherAboIdForMapping.append(QVariantMap{{QStringLiteral("string"), candidate.GetTitleOrId()},
                                                {QStringLiteral("abo_id"), candidate.abonent.id}});
    }
  }
  if (notify) emit otherAboIdForMappingChanged();
}

}  // namespace TolVoder::Ui
