/*
 * Keeps the operator's matrix linked to its abonents from both sides: a group and its members
 * point at each other, and a button is filed in its abonent's layoutButtons under its layout's id.
 * Assigning or clearing a button updates those links and tells the layout's owner, first about the
 * channel slot, if there is one, then about the abonent. The button getters read through the cells
 * when called, so a vanished abonent or slot yields a neutral value. A layout owns its buttons and
 * counts how far each one's group runs on to the right.
 */
#include "ui/data/MatrixEntries.h"

#include <algorithm>

#include "rest/Group.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/UiDataSources.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

// ---- group

MatrixGroupEntry::MatrixGroupEntry(const RestApi::Group& group, std::uint64_t index_)
    : EntryBase(EntryType::MatrixGroup), record(group), index(index_), m_self(this) {}

// The self cell is cleared first, so a handle still held elsewhere finds no group while the
// members are being told.
MatrixGroupEntry::~MatrixGroupEntry() {
  m_self.Clear();
  for (const EntryRef<AbonentEntry>& cell : members)
    if (AbonentEntry* abonent = cell.Get()) {
      abonent->matrixGroup.Reset();
      if (AbonentObject* object = abonent->GetHeldObject()) object->resetMatrixGroupName();
    }
}

// Does not look for an existing cell, so adding the same abonent twice lists it twice, and
// DeleteAbonent then takes out one of the two.
void MatrixGroupEntry::AddAbonent(AbonentEntry& abonent) {
  members.push_back(abonent.GetHandle());
  abonent.matrixGroup = GetHandle();
}

void MatrixGroupEntry::DeleteAbonent(AbonentEntry& abonent) {
  abonent.matrixGroup.Reset();
  if (AbonentObject* object = abonent.GetHeldObject()) object->resetMatrixGroupName();
  const auto it = std::find_if(members.begin(), members.end(), [&](const EntryRef<AbonentEntry>& cell) {
    const AbonentEntry* member = cell.Get();
    return member && member->abonent.id == abonent.abonent.id;
  });
  if (it != members.end()) members.erase(it);
}

// ---- button

MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& layout_, std::uint64_t index_)
    : EntryBase(EntryType::MatrixButton), layout(&layout_), index(index_), m_self(this) {}

MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& layout_, const RestApi::LayoutButton& button,
                                     std::uint64_t index_)
    : EntryBase(EntryType::MatrixButton), layout(&layout_), record(button), index(index_), m_self(this) {}

// The slot link is copied as it stands and the owner is not told, unlike in AssignAbonent.
MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& layout_, const MatrixButtonEntry& source, std::uint64_t index_)
    : EntryBase(EntryType::MatrixButton),
      layout(&layout_),
      record(source.record),
      index(index_),
      abonentCell(source.abonentCell),
      slotCell(source.slotCell),
      m_self(this) {
  if (AbonentEntry* abonent = abonentCell.Get()) RegisterWith(*abonent);
}

// ClearAbonent reads the layout's id and owner, so both must still exist here. When a layout dies
// this holds because it declares info before buttons, and members are destroyed in reverse order.
MatrixButtonEntry::~MatrixButtonEntry() {
  m_self.Clear();
  ClearAbonent();
}

// ClearAbonent looks the button up under the same key, so changing info.id while abonents are
// assigned would strand the registrations under the old id. A copied layout keeps its source's id,
// so one list can hold buttons of both.
void MatrixButtonEntry::RegisterWith(AbonentEntry& abonent) {
  abonent.layoutButtons[qToStdWString(layout->info.id)].push_back(GetHandle());
}

// Links the button to the abonent, then picks the slot whose connection the button shows: by
// number for a channel button, by search for a free one. It does not unregister a previous
// abonent, so ClearAbonent has to run first.
void MatrixButtonEntry::AssignAbonent(AbonentEntry& abonent) {
  abonentCell = abonent.GetHandle();
  RegisterWith(abonent);
  IMatrixButtonAssignment& owner = layout->owner;
  if (GetSlotType() == SlotType::Channel)
    if (SlotEntry* slot = GetChannelSlotEntry()) {
      // Occupancy is read only after the owner has been told, so whatever the callback changes on
      // the slot already counts.
      owner.onChannelSlotMatrixButtonAssignmentChanged(*slot);
      if (slot->HasAnyConnections()) slotCell = slot->GetHandle();
      owner.onAbonentMatrixButtonAssignmentChanged(abonent);
      return;
    }
  // Also reached by a channel button whose number lies past the abonent's slots; it holds no free
  // type, so Permanent is searched for.
  const auto* freeType = std::get_if<EFreeChannelSlotType>(&record.slot);
  const EFreeChannelSlotType wanted = freeType ? *freeType : EFreeChannelSlotType::Permanent;
  const SlotEntry* found = nullptr;
  // Looks for a slot whose self member is in a Voder connection and laid out with the wanted free
  // type. The search does not stop at a hit, so the last match wins; without one slotCell stays as
  // it was.
  abonent.EnumerateSlots([&](const SlotEntry& slot) {
    const IcomAbonentEntry* member = slot.CheckGetOnlyOneSelfInConnection();
    if (member && member->connection->record.commutationType == IntercomCommutationType::Voder &&
        member->info.config.slotLayout.getFreeChannelSlotType() == wanted)
      found = &slot;
  });
  if (found) slotCell = found->GetHandle();
  owner.onAbonentMatrixButtonAssignmentChanged(abonent);
}

void MatrixButtonEntry::ClearAbonent() {
  if (AbonentEntry* abonent = abonentCell.Get()) {
    SlotEntry* slot = GetChannelSlotEntry();
    const EntryRef<MatrixButtonEntry> self = GetHandle();
    const auto it = abonent->layoutButtons.find(qToStdWString(layout->info.id));
    if (it != abonent->layoutButtons.end()) {
      // Compared by cell, so other buttons for the same abonent, in this layout or in a copy with
      // the same id, stay registered.
      std::erase_if(it->second, [&](const EntryRef<MatrixButtonEntry>& cell) { return cell.SameCell(self); });
      if (it->second.empty()) abonent->layoutButtons.erase(it);
    }
    // Told after the registration is gone but before the cells empty: the owner finds the abonent
    // without this button, while the button's getters still reach the abonent.
    if (slot) layout->owner.onChannelSlotMatrixButtonAssignmentChanged(*slot);
    layout->owner.onAbonentMatrixButtonAssignmentChanged(*abonent);
  }
  abonentCell.Reset();
  slotCell.Reset();
}

// The abonent is compared by cell, not by id; slotCell, index and the run count play no part.
bool MatrixButtonEntry::Equals(const MatrixButtonEntry& other) const {
  return record == other.record && abonentCell.SameCell(other.abonentCell);
}

QString MatrixButtonEntry::GetAbonentId() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? abonent->abonent.id : QLatin1String("");
}

QString MatrixButtonEntry::GetAbonentTitleOrId() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? abonent->GetTitleOrId() : QLatin1String("");
}

QString MatrixButtonEntry::GetAbonentAliasOrTitleOrId() const {
  const AbonentEntry* abonent = abonentCell.Get();
  if (!abonent) return {};
  const AbonentConfig& config = abonent->abonent.config;
  return !config.alias.isEmpty() && config.showAlias ? config.alias : abonent->GetTitleOrId();
}

QString MatrixButtonEntry::GetMatrixGroupId() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? abonent->abonent.config.groupId : QLatin1String("");
}

QString MatrixButtonEntry::GetMatrixGroupName() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? abonent->GetMatrixGroupName() : QLatin1String("");
}

int MatrixButtonEntry::GetVuIndicator() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? static_cast<int>(abonent->abonent.vuIcon) : 0;
}

int MatrixButtonEntry::GetAbonentTestMode() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? static_cast<int>(abonent->abonent.config.testMode) : 0;
}

int MatrixButtonEntry::GetDeviceConnectionState() const {
  const AbonentEntry* abonent = abonentCell.Get();
  return abonent ? static_cast<int>(abonent->device->state.connectionState) : 0;
}

SlotType MatrixButtonEntry::GetSlotType() const {
  return std::holds_alternative<std::uint32_t>(record.slot) ? SlotType::Channel : SlotType::Free;
}

// A channel button gives 0 as well, so check GetSlotType before reading the result as a free type.
int MatrixButtonEntry::GetFreeSlotType() const {
  const auto* type = std::get_if<EFreeChannelSlotType>(&record.slot);
  return type ? static_cast<int>(*type) : 0;
}

// Wider than the stored 32-bit number, so that -1 can mark a free button without clashing with a
// real index.
long long MatrixButtonEntry::GetChannelSlotIdx() const {
  const auto* number = std::get_if<std::uint32_t>(&record.slot);
  return number ? static_cast<long long>(*number) : -1;
}

// With 4 channel slots out of 6 in all, number 3 gives channelSlots[3], number 5 gives
// freeSlots[1] and number 6 gives null.
SlotEntry* MatrixButtonEntry::GetChannelSlotEntry() const {
  AbonentEntry* abonent = abonentCell.Get();
  const auto* number = std::get_if<std::uint32_t>(&record.slot);
  if (!abonent || !number) return nullptr;
  // Channel slots first, then free slots, as the abonent lists them.
  const std::size_t at = *number;
  if (at < abonent->channelSlots.size()) return &abonent->channelSlots[at];
  if (at < abonent->GetSlotsCount()) return &abonent->freeSlots[at - abonent->channelSlots.size()];
  return nullptr;
}

QString MatrixButtonEntry::GetChannelSlotPrefix() const {
  const SlotEntry* slot = GetChannelSlotEntry();
  return slot ? slot->prefix : QLatin1String("");
}

bool MatrixButtonEntry::GetChannelSlotOccupied() const {
  const SlotEntry* slot = GetChannelSlotEntry();
  return slot && slot->HasAnyConnections();
}

// The base of the connection getters below. AssignAbonent fills slotCell only when it finds a
// fitting slot, so a button with an abonent may still have no connection; those getters then
// return 0, false or an empty string.
IcomAbonentEntry* MatrixButtonEntry::GetSelfIcomAbonentEntry() const {
  const SlotEntry* slot = slotCell.Get();
  return slot ? slot->CheckGetOnlyOneSelfInConnection() : nullptr;
}

QString MatrixButtonEntry::GetMatrixConnectionId() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member ? member->connection->GetMatrixConnectionId() : QLatin1String("");
}

int MatrixButtonEntry::GetConnectionType() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member ? static_cast<int>(member->connection->record.connectionType) : 0;
}

int MatrixButtonEntry::GetConnectionRole() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member ? static_cast<int>(member->info.config.role) : 0;
}

int MatrixButtonEntry::GetConnectionOperationMode() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member && member->intercomInfo ? static_cast<int>(member->intercomInfo->info.operationMode) : 0;
}

int MatrixButtonEntry::GetConnectionState() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member && member->intercomInfo ? static_cast<int>(member->intercomInfo->info.connectionState) : 0;
}

bool MatrixButtonEntry::GetConnectionBlocked() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member && member->connection->record.config.blocked;
}

bool MatrixButtonEntry::GetConnectionHasReplicationMaster() const {
  const IcomAbonentEntry* member = GetSelfIcomAbonentEntry();
  return member && member->connection->HasReplicationMaster();
}

// ---- layout

MatrixLayoutEntry::MatrixLayoutEntry(IMatrixButtonAssignment& owner_)
    : EntryBase(EntryType::MatrixLayout), owner(owner_) {}

// Takes the layout's own fields only; layout.Buttons is not read, so the buttons have to be added
// afterwards.
MatrixLayoutEntry::MatrixLayoutEntry(IMatrixButtonAssignment& owner_, const RestApi::Layout& layout,
                                     std::uint64_t index_)
    : EntryBase(EntryType::MatrixLayout),
      owner(owner_),
      index(index_),
      info(stdWToQString(layout.Id), stdWToQString(layout.Title)),
      btnFieldColumns(layout.BtnFieldColumns),
      btnFieldRows(layout.BtnFieldRows),
      vuAbonentIds(layout.VuAbonentIds),
      vuFieldColumns(layout.VuFieldColumns),
      vuFieldRows(layout.VuFieldRows),
      vuFieldTotal(layout.VuFieldTotal),
      enableButtonField(layout.EnableButtonField),
      enableControlField(layout.EnableControlField),
      canControlEdit(layout.CanControlEdit),
      controlFieldMode(layout.ControlFieldMode),
      controlFieldName(layout.ControlFieldName) {}

MatrixLayoutEntry::MatrixLayoutEntry(IMatrixButtonAssignment& owner_, const MatrixLayoutEntry& source,
                                     std::uint64_t index_)
    : EntryBase(EntryType::MatrixLayout), owner(owner_), index(index_) {
  // The fields come first because the button copies register under info.id as they are built, and
  // the recount below needs the column count.
  CopyFieldsFrom(source);
  std::uint64_t position = 0;
  for (const MatrixButtonEntry& button : source.buttons) buttons.emplace_back(*this, button, position++);
  UpdateRightAdjacentSameGroupCount();
}

void MatrixLayoutEntry::CopyFieldsFrom(const MatrixLayoutEntry& s) {
  info = s.info;
  btnFieldColumns = s.btnFieldColumns;
  btnFieldRows = s.btnFieldRows;
  vuAbonentIds = s.vuAbonentIds;
  vuFieldColumns = s.vuFieldColumns;
  vuFieldRows = s.vuFieldRows;
  vuFieldTotal = s.vuFieldTotal;
  enableButtonField = s.enableButtonField;
  enableControlField = s.enableControlField;
  canControlEdit = s.canControlEdit;
  controlFieldMode = s.controlFieldMode;
  controlFieldName = s.controlFieldName;
}

bool MatrixLayoutEntry::Equals(const MatrixLayoutEntry& other) const {
  // The VU and control fields do not count, so layouts that differ only there are equal. The size
  // check also keeps the loop's index within both lists.
  if (!(info == other.info) || btnFieldColumns != other.btnFieldColumns || btnFieldRows != other.btnFieldRows ||
      buttons.size() != other.buttons.size())
    return false;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (!buttons[i].Equals(other.buttons[i])) return false;
  return true;
}

// Buttons are appended, so pass a layout whose button list is empty. Only their records are
// written, not the cells.
void MatrixLayoutEntry::CopyTo(RestApi::Layout& layout) const {
  layout.Id = qToStdWString(info.id);
  layout.Title = qToStdWString(info.title);
  layout.BtnFieldColumns = btnFieldColumns;
  layout.BtnFieldRows = btnFieldRows;
  layout.VuAbonentIds = vuAbonentIds;
  layout.VuFieldColumns = vuFieldColumns;
  layout.VuFieldRows = vuFieldRows;
  layout.VuFieldTotal = vuFieldTotal;
  layout.EnableButtonField = enableButtonField;
  layout.EnableControlField = enableControlField;
  layout.CanControlEdit = canControlEdit;
  layout.ControlFieldMode = controlFieldMode;
  layout.ControlFieldName = controlFieldName;
  for (const MatrixButtonEntry& button : buttons) button.record.CopyTo(layout.Buttons.emplace_back());
}

void MatrixLayoutEntry::EnsureButtonsCount(std::uint64_t count) {
  while (buttons.size() < count) buttons.emplace_back(*this, buttons.size());
}

// The sizes and counts belong together: 17 columns by 6 rows make 102 buttons, and 10 columns by 1
// row make 10 VU places.
void MatrixLayoutEntry::InitDefault() {
  btnFieldColumns = 17;
  btnFieldRows = 6;
  EnsureButtonsCount(102);
  vuFieldTotal = 10;
  vuFieldColumns = 10;
  vuFieldRows = 1;
  vuAbonentIds.resize(10);
  canControlEdit = true;
  enableButtonField = true;
  enableControlField = true;
  controlFieldMode = RestApi::Layout::EControlFieldMode::Simple;
}

void MatrixLayoutEntry::UpdateRightAdjacentSameGroupCount() {
  // With zero columns the loop below would never advance.
  if (btnFieldRows == 0 || btnFieldColumns == 0) return;
  for (std::size_t first = 0; first < buttons.size(); first += btnFieldColumns)
    RecountRuns(first, std::min<std::size_t>(buttons.size(), first + btnFieldColumns));
}

void MatrixLayoutEntry::UpdateRightAdjacentSameGroupCountInRow(std::uint64_t row) {
  // The row count rounds up so that a short last row counts: 100 buttons in 17 columns give (100 +
  // 16) / 17 = 6 rows, and row 5 covers buttons 85 to 99.
  if (btnFieldRows == 0 || btnFieldColumns == 0 || row >= (buttons.size() + btnFieldColumns - 1) / btnFieldColumns)
    return;
  const std::size_t first = row * btnFieldColumns;
  RecountRuns(first, std::min<std::size_t>(buttons.size(), first + btnFieldColumns));
}

// The buttons [first, end) of one grid row, from the right: a button's run is its right
// neighbour's plus one while the group name goes on.
void MatrixLayoutEntry::RecountRuns(std::size_t first, std::size_t end) {
  // The names are compared where they are held: a row is recounted for every abonent change.
  static const QString kNoGroup;
  const QString* right = &kNoGroup;
  // Group names A A B B B give the counts 1 0 2 1 0. The test comes before the decrement, so first
  // may be 0 and an empty range does nothing.
  for (std::size_t n = end; n-- > first;) {
    const AbonentEntry* abonent = buttons[n].GetAbonentEntry();
    const MatrixGroupEntry* group = abonent ? abonent->matrixGroup.Get() : nullptr;
    const QString& name = group ? group->record.name : kNoGroup;
    // The bound keeps a run inside its row and is tested before the right neighbour is used.
    // Buttons without a group compare equal to each other, so they form runs too.
    buttons[n].rightAdjacentSameGroupCount =
        n + 1 < end && name == *right ? buttons[n + 1].rightAdjacentSameGroupCount + 1 : 0;
    right = &name;
  }
}

}  // namespace TolVoder::Ui
