// The operator's matrix as the data manager sees it past the matrix store: the rows and objects
// of a group's members when the group changes, and the buttons that show the key of an admin
// connection's end.
#include <QJSEngine>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/data/AbonentObject.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

// Carries changes from groups and connections to whatever displays them. A group change walks its
// members and refreshes their rows and held objects. For connections, ButtonKey picks the member's
// slot, EnumerateVoderButtons finds the matching buttons, and AttachButtons or DetachButtons sets
// or clears their slot reference and records them in a set that EmitButtons can announce. Going
// the other way, a button's handle is resolved by ShownButton, and
// CheckSetNewIcomAbonentFromMatrixButton tells whether the button can start a new connection.
QString Text(const std::wstring& text) { return QtCommon::stdWToQString(text); }

void JoinOnce(std::vector<EntryRef<MatrixButtonEntry>>& set, const MatrixButtonEntry& button) {
  const EntryRef<MatrixButtonEntry> handle = button.GetHandle();
  for (const EntryRef<MatrixButtonEntry>& cell : set)
    if (cell.SameCell(handle)) return;
  set.push_back(handle);
}

}  // namespace

// ---- groups

MatrixGroupObject* IntercomDataManager::getEmptyMatrixGroupObject() {
  auto* object = new MatrixGroupObject(*this, nullptr);
  // Ownership passes to the JavaScript engine, which frees the object once no script refers to it.
  QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
  return object;
}

void IntercomDataManager::OnMatrixGroupMembersChanged(const MatrixGroupEntry& group, const QList<int>& abonentRoles) {
  // The role list serves twice: it goes unchanged to the rows, and it decides which properties of
  // a held object are reset. A list with only the name role leaves the colour property alone.
  const bool renamed = abonentRoles.contains(static_cast<int>(Role::AbonentMatrixGroupName));
  const bool recoloured = abonentRoles.contains(static_cast<int>(Role::AbonentMatrixGroupColor));
  for (const EntryRef<AbonentEntry>& cell : group.members) {
    AbonentEntry* abonent = cell.Get();
    // Members are weak cells, so a group may still list an abonent that has been destroyed; it is
    // skipped, as is one without a shown row.
    if (abonent == nullptr || !IsShown(*abonent)) continue;
    OnAbonentChanged(*abonent, abonentRoles, true);
    AbonentObject* shown = abonent->GetHeldObject();
    if (shown && renamed) shown->resetMatrixGroupName();
    if (shown && recoloured) shown->resetMatrixGroupColor();
  }
}

// ---- buttons

void IntercomDataManager::onChannelSlotMatrixButtonAssignmentChanged(SlotEntry& slot) {
  // A former device list's abonents are no rows of the tree.
  if (IsShown(slot)) m_devAboSlotTree->onChannelSlotMatrixButtonAssignmentChanged(slot);
}

void IntercomDataManager::onAbonentMatrixButtonAssignmentChanged(AbonentEntry& abonent) {
  if (IsShown(abonent)) m_devAboSlotTree->onAbonentMatrixButtonAssignmentChanged(abonent);
}

void IntercomDataManager::EnumerateVoderButtons(const SlotEntry& slot,
                                                const std::function<void(MatrixButtonEntry&)>& visit) const {
  const AbonentEntry& abonent = *slot.abonent;
  if (abonent.layoutButtons.empty()) return;
  const IcomAbonentEntry* end = slot.CheckGetOnlyOneSelfInConnection();
  // No single end means no slot layout to compare with, so no button is visited.
  if (end == nullptr) return;
  const std::vector<std::uint32_t>& numbers = end->info.config.slotLayout.slotList;
  const U::EFreeChannelSlotType freeType = end->info.config.slotLayout.getFreeChannelSlotType();
  for (const auto& [layoutId, cells] : abonent.layoutButtons)
    for (const EntryRef<MatrixButtonEntry>& cell : cells) {
      MatrixButtonEntry* button = cell.Get();
      if (button == nullptr) continue;
      if (button->record.abonentId != abonent.abonent.id)
        LogWarning(tr("Wrong reference from abonent (%1) to layout (%2) button (%3)")
                       .arg(abonent.abonent.id, Text(layoutId))
                       .arg(button->index));
      // Stays false for a button whose slot is neither a free type nor a number. For a number, the
      // end must hold exactly one: {5} matches a button for 5, while an empty list or {5, 6}
      // matches none.
      bool match = false;
      if (const auto* type = std::get_if<U::EFreeChannelSlotType>(&button->record.slot))
        match = slot.slotType == SlotType::Free && *type == freeType;
      else if (const auto* number = std::get_if<std::uint32_t>(&button->record.slot))
        match = slot.slotType == SlotType::Channel && numbers.size() == 1 && numbers.front() == *number;
      if (match) visit(*button);
    }
}

SlotEntry* IntercomDataManager::ButtonKey(const IcomAbonentEntry& member) {
  if (member.connection->record.commutationType != U::IntercomCommutationType::Voder) return nullptr;
  // Most abonents stand on no button: a connection reset asks this for every member.
  const AbonentEntry* abonent = member.GetAbonentEntry();
  if (abonent == nullptr || abonent->layoutButtons.empty()) return nullptr;
  return member.CheckGetOnlyOneSlot();
}

void IntercomDataManager::AttachButtons(const IcomAbonentEntry& member, ButtonSet& touched) {
  SlotEntry* slot = ButtonKey(member);
  if (slot == nullptr) return;
  EnumerateVoderButtons(*slot, [&](MatrixButtonEntry& button) {
    if (const SlotEntry* before = button.slotCell.Get())
      LogWarning(tr("Matrix layout (%1) button (%2) has existing reference to slot (%3)")
                     .arg(button.layout->info.id)
                     .arg(button.index)
                     .arg(before->id));
    // Stores a handle and not a pointer, so the button can later find out that the slot has gone.
    button.slotCell = slot->GetHandle();
    // The caller's set gathers buttons across several calls, so attaching and detaching during one
    // update can share a single announcement.
    JoinOnce(touched, button);
  });
}

// Clears the reference whatever slot it named. When a member moves, detach it before the change
// and attach it after, or the new reference would be wiped.
void IntercomDataManager::DetachButtons(const IcomAbonentEntry& member, ButtonSet& touched) {
  const SlotEntry* slot = ButtonKey(member);
  if (slot == nullptr) return;
  EnumerateVoderButtons(*slot, [&](MatrixButtonEntry& button) {
    button.slotCell.Reset();
    JoinOnce(touched, button);
  });
}

MatrixButtonEntry* IntercomDataManager::ShownButton(qulonglong handle) const {
  MatrixButtonEntry* button = EntryBase::GetMatrixButton(handle);
  // An editing copy of a layout has buttons too; only the stored layouts' count.
  if (button == nullptr || GetLayoutEntryById(button->layout->info.id) != button->layout) return nullptr;
  const AbonentEntry* abonent = button->GetAbonentEntry();
  // A button without an abonent counts as shown; one with an abonent depends on that abonent's
  // row.
  return abonent == nullptr || IsShown(*abonent) ? button : nullptr;
}

bool IntercomDataManager::CheckSetNewIcomAbonentFromMatrixButton(const MatrixButtonEntry& button,
                                                                 ConnectionMember* member,
                                                                 std::optional<U::IntercomIoMode> mode) {
  AbonentEntry* abonent = button.GetAbonentEntry();
  if (abonent == nullptr || !button.GetMatrixConnectionId().isEmpty()) return false;
  if (const auto* number = std::get_if<std::uint32_t>(&button.record.slot)) {
    // A numbered button needs an abonent with channel slots and an existing key for that number;
    // failing either, the answer is false and the member is not touched.
    if (!abonent->hasChannelSlots) return false;
    SlotEntry* slot = KeyOf(*abonent, *number);
    return slot != nullptr && CheckSetNewIcomAbonent(*slot, member, false, mode);
  }
  for (const SlotEntry& slot : abonent->freeSlots)
    if (slot.HasVoderConnection()) return false;
  if (!CheckSetNewIcomAbonent(*abonent, member, false, mode)) return false;
  // The general abonent check knows nothing of the button, so the slot type the button stands for
  // is put into the member here.
  if (member != nullptr)
    member->Slot = TolvaneCommon::IntercomSlot(
        U::EFreeChannelSlotTypeConv.Backward(std::get<U::EFreeChannelSlotType>(button.record.slot)));
  return true;
}

void IntercomDataManager::EmitAbonentButtons(const AbonentEntry& abonent, const QList<int>& treeRoles) {
  namespace B = MatrixButtonRoles;
  static const std::array<std::pair<Role, std::vector<int>>, 7> kMap{
      {{Role::AbonentTitle, {B::AbonentTitleOrId, B::AbonentAliasOrTitleOrId}},
       {Role::AbonentAlias, {B::AbonentAliasOrTitleOrId}},
       {Role::TestMode, {B::AbonentTestMode}},
       {Role::VuIndicator, {B::VuIndicator}},
       {Role::DeviceConnectionState, {B::DeviceConnectionState}},
       {Role::AbonentMatrixGroupName, {B::MatrixGroupTitle}},
       {Role::AbonentMatrixGroupColor, {B::MatrixGroupColor}}}};
  constexpr unsigned kGroupName = 1u << 5, kGroupColor = 1u << 6;
  unsigned present = 0;
  for (std::size_t k = 0; k < kMap.size(); ++k)
    if (treeRoles.contains(static_cast<int>(kMap[k].first))) present |= 1u << k;
  // The role lists for each set of tree roles, made once: a burst of changes allocates none.
  static thread_local std::array<std::optional<QList<int>>, 1u << 7> buttonLists;
  // Four lists cover the two group roles: key 0 for neither, 1 for the name, 2 for the colour, 3
  // for both. The arrays never resize, so the references taken below stay valid even if a listener
  // causes a nested call.
  static thread_local std::array<std::optional<QList<int>>, 4> cellLists;
  const unsigned cellKey = (present & kGroupName ? 1u : 0u) | (present & kGroupColor ? 2u : 0u);
  std::optional<QList<int>>& cellRoles = cellLists[cellKey];
  if (!cellRoles) {
    cellRoles.emplace();
    if (cellKey & 1u) cellRoles->append(ControlCellRoles::MatrixGroupTitle);
    if (cellKey & 2u) cellRoles->append(ControlCellRoles::MatrixGroupColor);
  }
  if (!cellRoles->isEmpty()) emit controlModelDataChanged(abonent.abonent.id, *cellRoles);
  if (abonent.layoutButtons.empty()) return;
  // Indexed by the full mask, one list for each of the 128 combinations of seven roles. Mask 0
  // caches an empty list, and nothing is sent for it.
  std::optional<QList<int>>& roles = buttonLists[present];
  if (!roles) {
    roles.emplace();
    for (std::size_t k = 0; k < kMap.size(); ++k)
      if (present & (1u << k))
        for (int role : kMap[k].second)
          if (!roles->contains(role)) roles->append(role);
  }
  if (!roles->isEmpty()) emit matrixAbonentDataChanged(abonent.abonent.id, *roles);
}

void IntercomDataManager::EmitSlotOccupied(const std::set<const AbonentEntry*>& abonents) {
  for (const AbonentEntry* abonent : abonents)
    if (!abonent->layoutButtons.empty())
      emit matrixAbonentDataChanged(abonent->abonent.id, {MatrixButtonRoles::ChannelSlotOccupied});
}

void IntercomDataManager::EmitButtons(const ButtonSet& buttons, const QList<int>& roles) {
  // The signal carries the button's handle, so a listener is never given a pointer that a layout
  // rebuild could invalidate.
  for (const EntryRef<MatrixButtonEntry>& cell : buttons)
    if (const MatrixButtonEntry* button = cell.Get()) emit matrixButtonDataChanged(button->Handle(), roles);
}

}  // namespace TolVoder::Ui
