/*
 * Answers QML's questions about a key slot, one of its nodes or a member row by reading the entry
 * behind the object at the time of the call. The entry is held by reference and may go before the
 * object does, so valid() has to be asked, directly or through Entry(), before m_entry is touched;
 * without a live entry a getter falls back to a neutral value. Related objects are reached by
 * walking from entry to entry and asking the one found for its object. Changes don't touch the
 * entry here but go through the IUiDataEditor.
 */
#include "ui/data/SlotObjects.h"

#include "intercom/IntercomSlot.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/SlotEntries.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

namespace {

// A null member passes through as a null object, so callers can hand over the result of a lookup
// unchecked.
IcomAbonentObject* MemberObject(const IcomAbonentEntry* member, IUiDataEditor& editor) {
  return member ? member->GetObject(editor) : nullptr;
}
SlotInConnectionObject* RowObject(const SlotInConnectionEntry* row, IUiDataEditor& editor) {
  return row ? row->GetObject(editor) : nullptr;
}

}  // namespace

// ---- SlotObject

SlotObject::SlotObject(IUiDataEditor& editor, const SlotEntry& entry)
    : m_editor(editor), m_entry(entry), m_slotType(entry.slotType) {}

// The pointer is good only until something may remove the entry. After a call into the editor, ask
// again instead of reusing it.
const SlotEntry* SlotObject::Entry() const { return valid() ? &m_entry : nullptr; }

// An assigned selector layout takes precedence over the slot's own tree title.
QString SlotObject::getTitle() const {
  const SlotEntry* e = Entry();
  if (!e) return {};
  if (e->selectorLayout) return e->selectorLayout->GetTitle();
  return e->Data(Role::TreeTitleOrId, 0, false).toString();
}
quint64 SlotObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString SlotObject::id() const { return valid() ? m_entry.id : QString(); }

bool SlotObject::isServiceConnection() const {
  const SlotEntry* e = Entry();
  return e && e->IsServiceConnection();
}
// The slot's validity is the only check made: abonent and device are followed without one, so both
// have to outlive the slot entry.
qulonglong SlotObject::parentDeviceEntryPtr() const { return valid() ? m_entry.abonent->device->Handle() : 0; }
qulonglong SlotObject::parentAbonentEntryPtr() const { return valid() ? m_entry.abonent->Handle() : 0; }
QString SlotObject::deviceId() const { return valid() ? m_entry.abonent->device->device.deviceId : QString(); }
bool SlotObject::occupied() const {
  const SlotEntry* e = Entry();
  return !e || e->HasAnyConnections();
}
QString SlotObject::abonentId() const { return valid() ? m_entry.abonent->abonent.id : QString(); }
DeviceType SlotObject::deviceType() const {
  return valid() ? m_entry.abonent->device->device.deviceType : DeviceType::None;
}
bool SlotObject::isKp412Like() const { return valid() && m_entry.abonent->device->isKp412Like; }
bool SlotObject::canSetPageNames() const { return valid() && m_entry.abonent->device->canSetPageNames; }
bool SlotObject::collapsed() const { return valid() && m_entry.collapsed; }

// Setting the value the entry already has returns early, with no editor call and no signal.
// Otherwise the signal depends on what the entry reads afterwards: going from true to false, it is
// emitted only if the entry now says false.
void SlotObject::setCollapsed(bool collapsed) {
  const SlotEntry* e = Entry();
  if (!e || e->collapsed == collapsed) return;
  m_editor.SetSlotCollapsed(*e, collapsed);
  // The editor may refuse, or the call may take the entry away.
  if (valid() && m_entry.collapsed == collapsed) emit collapsedChanged();
}

int SlotObject::removeSlotAssignment() {
  const SlotEntry* e = Entry();
  const IcomAbonentEntry* member = e ? e->CheckGetOnlyOneSelfInConnection() : nullptr;
  if (!member) return -1;
  // The change is made on the record the editor passes in, and only its Slot is replaced. The
  // result is whatever setApply returns.
  return m_editor.setApply(*member, [](RestApi::TolIntercomConnection::AbonentInfo& m) {
    // Off the panel's key: onto a permanent free channel slot.
    m.Slot = TolvaneCommon::IntercomSlot(EFreeChannelSlotTypeConv.Backward(EFreeChannelSlotType::Permanent));
  });
}

// Null covers a lost entry as well as a slot without exactly one member.
IcomAbonentObject* SlotObject::getSelfIcomAbonentObject() const {
  const SlotEntry* e = Entry();
  return MemberObject(e ? e->CheckGetOnlyOneSelfInConnection() : nullptr, m_editor);
}
IcomAbonentObject* SlotObject::getPartnerIcomAbonentObject() const {
  const SlotEntry* e = Entry();
  return MemberObject(e ? e->GetPartnerIcomAbonentEntry() : nullptr, m_editor);
}
SlotInConnectionObject* SlotObject::getSomePartnerSlotInConnectionObject() const {
  const SlotEntry* e = Entry();
  return RowObject(e ? e->GetSomePartnerSlotInConnection() : nullptr, m_editor);
}
SlotInConnectionObject* SlotObject::checkGetSlotInConnectionObject() const {
  const SlotEntry* e = Entry();
  return RowObject(e ? e->CheckGetOnlyOneSlotInConnection() : nullptr, m_editor);
}

// Counts the positions in the member's own slot layout, not the members on this key: a slotList of
// three entries gives 3.
int SlotObject::getSlotsCount() const {
  const SlotEntry* e = Entry();
  const IcomAbonentEntry* member = e ? e->CheckGetOnlyOneSelfInConnection() : nullptr;
  return member ? static_cast<int>(member->info.config.slotLayout.slotList.size()) : 0;
}

AbonentObject* SlotObject::getAbonentObject() const { return valid() ? m_entry.abonent->GetObject(m_editor) : nullptr; }
// Holds one object or none, never a null element, so a caller can loop over it without a check.
QList<AbonentObject*> SlotObject::getAbonentObjects() const {
  AbonentObject* abonent = getAbonentObject();
  return abonent ? QList<AbonentObject*>{abonent} : QList<AbonentObject*>{};
}

QString SlotObject::getChannelPageName() const {
  const SlotEntry* e = Entry();
  return e && m_slotType == SlotType::Channel ? e->pageName : QString();
}
int SlotObject::getChannelPageIdx() const {
  const SlotEntry* e = Entry();
  if (!e || m_slotType != SlotType::Channel) return 0;
  // A desktop abonent's channel slots have no pages: all of them are on the first.
  const std::uint64_t perPage = e->abonent->channelScreensPerPage;
  // Whole-number division on a position counted from 0: with 12 slots per page, index 11 gives
  // page 0 and index 12 gives page 1. The zero test must stay ahead of the division.
  return perPage == 0 ? 0 : static_cast<int>(e->index / perPage);
}
// Tells the kind of device, so it is true on a selector panel even for a slot with no layout;
// isSelectorLayoutAssigned looks at the slot itself.
bool SlotObject::isSelectorLayout() const { return valid() && m_entry.abonent->device->isSelectorDevice; }
bool SlotObject::isSelectorLayoutAssigned() const { return valid() && m_entry.selectorLayout != nullptr; }

// ---- SlotIoNodeObject

SlotIoNodeObject::SlotIoNodeObject(IUiDataEditor& editor, const SlotIoNodeEntry& entry)
    : m_editor(editor), m_entry(entry) {}

const SlotIoNodeEntry* SlotIoNodeObject::Entry() const { return valid() ? &m_entry : nullptr; }
QString SlotIoNodeObject::getTitle() const { return valid() ? m_entry.GetTitle() : QString(); }
quint64 SlotIoNodeObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString SlotIoNodeObject::id() const { return valid() ? m_entry.id : QString(); }

// Asks this node alone, where the SlotObject method of the same name asks the whole slot.
IcomAbonentObject* SlotIoNodeObject::getSelfIcomAbonentObject() const {
  const SlotIoNodeEntry* e = Entry();
  return MemberObject(e ? e->CheckGetOnlyOneSelfInConnection() : nullptr, m_editor);
}
// The nodes are held by value inside their slot entry, so a live node implies a live slot and
// needs no second check.
SlotObject* SlotIoNodeObject::getParentSlotObject() const {
  return valid() ? m_entry.slot->GetObject(m_editor) : nullptr;
}
SlotInConnectionObject* SlotIoNodeObject::checkGetSlotInConnectionObject() const {
  const SlotIoNodeEntry* e = Entry();
  return RowObject(e ? e->CheckGetOnlyOneSlotInConnection() : nullptr, m_editor);
}
SlotInConnectionObject* SlotIoNodeObject::getSomePartnerSlotInConnectionObject() const {
  const SlotIoNodeEntry* e = Entry();
  return RowObject(e ? e->GetSomePartnerSlotInConnection() : nullptr, m_editor);
}

// ---- SlotInConnectionObject

SlotInConnectionObject::SlotInConnectionObject(IUiDataEditor& editor, const SlotInConnectionEntry& entry)
    : m_editor(editor), m_entry(entry) {}

const SlotInConnectionEntry* SlotInConnectionObject::Entry() const { return valid() ? &m_entry : nullptr; }
QString SlotInConnectionObject::getTitle() const { return valid() ? m_entry.GetTitle() : QString(); }
quint64 SlotInConnectionObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString SlotInConnectionObject::id() const { return valid() ? m_entry.id : QString(); }

// A valid row can still give null, because the member may be gone while its row remains.
IcomAbonentObject* SlotInConnectionObject::getSelfIcomAbonentObject() const {
  const SlotInConnectionEntry* e = Entry();
  return MemberObject(e ? e->GetSelfInConnection() : nullptr, m_editor);
}
// Goes up two levels, from the row to its node and on to the slot, passing over the node's own
// object.
SlotObject* SlotInConnectionObject::getParentSlotObject() const {
  return valid() ? m_entry.node->slot->GetObject(m_editor) : nullptr;
}
SlotInConnectionObject* SlotInConnectionObject::getSomePartnerSlotInConnectionObject() const {
  const SlotInConnectionEntry* e = Entry();
  return RowObject(e ? e->GetSomePartnerSlotInConnection() : nullptr, m_editor);
}

}  // namespace TolVoder::Ui
