// The operator's matrix in the data manager: the matrix groups with their abonents, the layouts
// with their buttons, kept current by the server's lists and notifications, and the buttons that
// show the key of an admin connection's end.
#include <QJSEngine>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rest/Group.h"
#include "rest/IRestClient.h"
#include "rest/Layout.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

// Keeps matrix groups and layouts each in two containers: a store by id that owns the entries, and
// a list of references that gives the row order, with the row repeated in the entry's index.
// Server lists rebuild both containers, while single notifications add, alter or remove one entry
// between the list view's begin and end calls. Layout buttons are tied to abonents by id, and to
// the slot of a Voder connection's end by AttachButtons and DetachButtons, which collect the
// buttons they touch. The Emit methods send signals naming the roles that changed.
QString Text(const std::wstring& text) { return QtCommon::stdWToQString(text); }

// Rows follow their position in the list after one left it.
template <class List>
void Renumber(List& list, std::size_t from) {
  // Removing row 2 of five leaves the former rows 3 and 4 at positions 2 and 3, so the loop from 2
  // rewrites just those two. The removal checks rely on index matching the position.
  for (std::size_t i = from; i < list.size(); ++i) list[i].get().index = i;
}

// Compares handles cell by cell, so a button touched by several members of one connection is
// listed, and later announced, once. The scan is linear and keeps the order of first touch.
void JoinOnce(std::vector<EntryRef<MatrixButtonEntry>>& set, const MatrixButtonEntry& button) {
  const EntryRef<MatrixButtonEntry> handle = button.GetHandle();
  for (const EntryRef<MatrixButtonEntry>& cell : set)
    if (cell.SameCell(handle)) return;
  set.push_back(handle);
}

}  // namespace

// ---- groups

MatrixGroupEntry* IntercomDataManager::GetMatrixGroupEntryById(const QString& id) const {
  const auto found = m_matrixGroupStore.find(QtCommon::qToStdWString(id));
  return found != m_matrixGroupStore.end() ? found->second.get() : nullptr;
}

MatrixGroupObject* IntercomDataManager::getEmptyMatrixGroupObject() {
  auto* object = new MatrixGroupObject(*this, nullptr);
  // From here the JavaScript garbage collector decides when the object dies, so C++ code must
  // neither delete it nor keep the pointer.
  QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
  return object;
}

// The whole group goes, as the server replaces it; nothing when the object holds no edit.
int IntercomDataManager::ChangeMatrixGroup(const MatrixGroupEntry& entry) {
  const MatrixGroupObject* object = entry.GetHeldObject();
  auto group = std::make_shared<RestApi::Group>();
  if (object == nullptr || !object->applyChangesTo(*group)) return -1;
  // The id comes from the stored record, set after the edits are applied, so the request always
  // names this entry's group. A result of -1 means that no request went out.
  group->Id = entry.record.id.toStdWString();
  return m_client.ChangeMatrixGroup(std::move(group));
}

// The views are kept as plain pointers and tested before use, so null detaches one. A view must be
// detached before it is destroyed. Setting a view does not reset it.
void IntercomDataManager::SetMatrixListViews(IMatrixGroupListView* groups, IMatrixLayoutsListView* layouts) {
  m_groupView = groups;
  m_layoutsView = layouts;
}

void IntercomDataManager::ResetMatrixGroups(std::shared_ptr<std::vector<RestApi::Group>> list) {
  if (m_groupView) m_groupView->OnBeginResetModel();
  // The references go before the store that owns the entries, so the list never points at a
  // destroyed group. A null list from the server leaves the model empty.
  m_matrixGroups.clear();
  m_matrixGroupStore.clear();
  if (list)
    for (const RestApi::Group& group : *list) AddMatrixGroup(group);
  if (m_groupView) m_groupView->OnEndResetModel();
}

bool IntercomDataManager::AddMatrixGroup(const RestApi::Group& group) {
  const std::size_t row = m_matrixGroups.size();
  // One lookup both tests for a duplicate and reserves the place. A duplicate leaves the existing
  // entry as it was; a new place holds a null pointer until the entry is made just below.
  auto [place, inserted] = m_matrixGroupStore.try_emplace(group.Id);
  if (!inserted) {
    LogError(tr("Created matrix group already exists, ignoring: %1").arg(Text(group.Id)));
    return false;
  }
  // The row was taken before the list grew, so it equals the position the entry gets from
  // push_back.
  place->second = std::make_unique<MatrixGroupEntry>(group, row);
  MatrixGroupEntry& entry = *place->second;
  // The abonent index is ordered by id.
  for (const auto& [id, abonent] : m_stores.abonentIndex)
    if (abonent->abonent.config.groupId == entry.record.id) entry.AddAbonent(*abonent);
  m_matrixGroups.push_back(entry);
  return true;
}

void IntercomDataManager::OnMatrixGroupCreated(const RestApi::Group& group, bool) {
  // Tested before the view is told, since a begin-insert call announces a row that a duplicate
  // would never add.
  if (m_matrixGroupStore.contains(group.Id)) {
    AddMatrixGroup(group);  // only the error line
    return;
  }
  if (m_groupView) m_groupView->OnBeginInsertGroups(static_cast<int>(m_matrixGroups.size()));
  AddMatrixGroup(group);
  if (m_groupView) {
    m_groupView->OnEndInsertRows();
    // The group tab selects the group it has just created.
    m_groupView->setSwitchToCreatedId(Text(group.Id));
  }
}

void IntercomDataManager::OnMatrixGroupChanged(const RestApi::Group& group) {
  MatrixGroupEntry* entry = GetMatrixGroupEntryById(Text(group.Id));
  if (entry == nullptr) {
    LogWarning(tr("Unknown matrix group changed, ignoring: %1").arg(Text(group.Id)));
    return;
  }
  MatrixGroupObject* object = entry->GetHeldObject();
  // Two lists for one change: the tree rows of the members and the group list use different role
  // numbers. A new name with the old colour puts one role in each, and the colour properties of
  // the objects stay untouched.
  QList<int> abonentRoles;
  QList<int> listRoles;
  const QString name = Text(group.Name);
  const bool renamed = name != entry->record.name;
  if (renamed) {
    entry->record.name = name;
    if (object) object->resetName();
    abonentRoles.append(static_cast<int>(Role::AbonentMatrixGroupName));
    listRoles.append(MatrixGroupListRoles::Name);
  }
  const QString color = MatrixGroup::ColorToHex(group.Color);
  const bool recoloured = color != entry->record.color;
  if (recoloured) {
    entry->record.color = color;
    if (object) object->resetColor();
    abonentRoles.append(static_cast<int>(Role::AbonentMatrixGroupColor));
    listRoles.append(MatrixGroupListRoles::Color);
  }
  if (abonentRoles.isEmpty()) return;
  if (m_groupView) m_groupView->OnMatrixGroupChanged(*entry, listRoles);
  // Runs after both fields are reset, so the object compares its edits with the complete new
  // record and not a half-updated one.
  if (object) object->checkModified();
  for (const EntryRef<AbonentEntry>& cell : entry->members) {
    AbonentEntry* abonent = cell.Get();
    // An empty cell means the abonent is gone; one that is not shown has no row to refresh.
    if (abonent == nullptr || !IsShown(*abonent)) continue;
    OnAbonentChanged(*abonent, abonentRoles, true);
    AbonentObject* shown = abonent->GetHeldObject();
    if (shown && renamed) shown->resetMatrixGroupName();
    if (shown && recoloured) shown->resetMatrixGroupColor();
  }
}

void IntercomDataManager::OnMatrixGroupRemoved(const std::wstring& groupId) {
  const QString id = Text(groupId);
  const auto found = m_matrixGroupStore.find(groupId);
  if (found == m_matrixGroupStore.end()) {
    LogWarning(tr("Unknown matrix group deleted, ignoring: %1").arg(id));
    return;
  }
  const auto row = static_cast<std::size_t>(found->second->index);
  // The stored index is trusted only if that row really refers to this entry. Otherwise erasing by
  // it would drop another group and leave a dangling reference to this one, so a rebuild is asked
  // for and nothing is erased.
  if (row >= m_matrixGroups.size() || &m_matrixGroups[row].get() != found->second.get()) {
    InitRebuildOnError(tr("Internal model error: matrix group %1 index is greater than groups count").arg(id));
    return;
  }
  if (m_groupView) m_groupView->OnBeginRemoveGroups(static_cast<int>(row));
  // The reference leaves the list before the store destroys the entry, and the rows behind it are
  // renumbered before the view hears that the removal has ended and may read them.
  m_matrixGroups.erase(m_matrixGroups.begin() + static_cast<std::ptrdiff_t>(row));
  // The entry releases its abonents as it goes.
  m_matrixGroupStore.erase(found);
  Renumber(m_matrixGroups, row);
  if (m_groupView) m_groupView->OnEndRemoveRows();
}

QString IntercomDataManager::getMatrixGroupColorById(const QString& id) const {
  const MatrixGroupEntry* group = GetMatrixGroupEntryById(id);
  return group ? group->record.color : QString();
}

// ---- layouts

MatrixLayoutEntry* IntercomDataManager::GetLayoutEntryById(const QString& id) const {
  const auto found = m_matrixLayoutStore.find(QtCommon::qToStdWString(id));
  return found != m_matrixLayoutStore.end() ? found->second.get() : nullptr;
}

void IntercomDataManager::ClearMatrixLayouts(bool announce) {
  QStringList gone;
  // The ids are copied now because the entries that hold them are destroyed before the signals go
  // out.
  for (const MatrixLayoutEntry& layout : m_matrixLayouts) gone.append(layout.info.id);
  if (m_layoutsView) m_layoutsView->OnBeginResetModel();
  m_matrixLayouts.clear();
  m_matrixLayoutStore.clear();
  if (m_layoutsView) m_layoutsView->OnEndResetModel();
  if (announce)
    for (const QString& id : gone) emit matrixLayoutDeleted(id);
}

void IntercomDataManager::ResetMatrixLayouts(std::shared_ptr<std::vector<RestApi::Layout>> list) {
  QStringList gone;
  for (const MatrixLayoutEntry& layout : m_matrixLayouts) gone.append(layout.info.id);
  if (m_layoutsView) m_layoutsView->OnBeginResetModel();
  m_matrixLayouts.clear();
  m_matrixLayoutStore.clear();
  QStringList created;
  if (list)
    for (const RestApi::Layout& layout : *list)
      if (AddMatrixLayout(layout)) created.append(Text(layout.Id));
  if (m_layoutsView) m_layoutsView->OnEndResetModel();
  // Told once the list is whole, so a grid that resets on its id finds it (or lets it go).
  for (const QString& id : gone)
    if (!created.contains(id)) emit matrixLayoutDeleted(id);
  // With A and B before and B and C in the new list, A is announced as deleted, then B and C as
  // created. B counts as created again because its entry was rebuilt.
  for (const QString& id : created) emit matrixLayoutCreated(id);
}

bool IntercomDataManager::AddMatrixLayout(const RestApi::Layout& layout) {
  const std::size_t row = m_matrixLayouts.size();
  auto [place, inserted] = m_matrixLayoutStore.try_emplace(layout.Id);
  if (!inserted) {
    LogError(tr("Ignored duplicate layout ID: %1").arg(Text(layout.Id)));
    return false;
  }
  // The entry lives on the heap, so its address holds while the store and the list grow, and its
  // buttons can refer back to it.
  place->second = std::make_unique<MatrixLayoutEntry>(*this, layout, row);
  MatrixLayoutEntry& entry = *place->second;
  m_matrixLayouts.push_back(entry);
  SetLayoutButtons(entry, layout.Buttons);
  return true;
}

void IntercomDataManager::OnMatrixLayoutCreated(const RestApi::Layout& layout, bool) {
  if (m_matrixLayoutStore.contains(layout.Id)) {
    AddMatrixLayout(layout);  // only the error line
    return;
  }
  if (m_layoutsView) m_layoutsView->OnBeginInsertLayouts(static_cast<int>(m_matrixLayouts.size()));
  AddMatrixLayout(layout);
  if (m_layoutsView) m_layoutsView->OnEndInsertRows();
  // Sent after the row is in place, so a listener that looks the layout up by id finds it.
  emit matrixLayoutCreated(Text(layout.Id));
}

void IntercomDataManager::SetLayoutButtons(MatrixLayoutEntry& layout,
                                           const std::vector<RestApi::LayoutButton>& buttons) {
  // Each button leaves its abonent as it goes.
  layout.buttons.clear();
  // With the room reserved, the vector does not reallocate while it is filled, so a button already
  // tied to its abonent keeps its address.
  layout.buttons.reserve(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    MatrixButtonEntry& button = layout.buttons.emplace_back(layout, buttons[i], i);
    // A button without an abonent id is a normal empty one. An unknown id is logged, and the
    // button stays in the layout without an abonent, so the positions of the others do not shift.
    if (button.record.abonentId.isEmpty()) continue;
    if (AbonentEntry* abonent = GetAbonentEntryById(button.record.abonentId)) button.AssignAbonent(*abonent);
    else LogError(tr("Cannot find abonent for matrix layout button: %1").arg(button.record.abonentId));
  }
  // Needs the whole row of buttons with their abonents set, so it runs once after the loop.
  layout.UpdateRightAdjacentSameGroupCount();
}

void IntercomDataManager::OnMatrixLayoutChanged(const RestApi::Layout& layout) {
  MatrixLayoutEntry* entry = GetLayoutEntryById(Text(layout.Id));
  if (entry == nullptr) {
    LogWarning(tr("Unknown layout changed, ignoring: %1").arg(Text(layout.Id)));
    return;
  }
  QList<int> listRoles;
  // The differences are gathered before the fields are overwritten; afterwards there would be
  // nothing left to compare.
  if (entry->info.title != Text(layout.Title)) listRoles.append(MatrixLayoutsListRoles::Name);
  if (entry->btnFieldRows != layout.BtnFieldRows) listRoles.append(MatrixLayoutsListRoles::ButtonFieldRows);
  if (entry->btnFieldColumns != layout.BtnFieldColumns) listRoles.append(MatrixLayoutsListRoles::ButtonFieldColumns);
  entry->info.title = Text(layout.Title);
  entry->btnFieldRows = layout.BtnFieldRows;
  entry->btnFieldColumns = layout.BtnFieldColumns;
  // The buttons are rebuilt on each change, even if the title and size are the same, so pointers
  // to the old ones end here. The list view hears only of title and size, while the signal below
  // goes out in either case.
  SetLayoutButtons(*entry, layout.Buttons);
  if (m_layoutsView && !listRoles.isEmpty()) m_layoutsView->OnMatrixLayoutChanged(*entry, listRoles);
  emit matrixLayoutChanged(entry->info.id);
}

void IntercomDataManager::OnMatrixLayoutRemoved(const std::wstring& layoutId) {
  const QString id = Text(layoutId);
  const auto found = m_matrixLayoutStore.find(layoutId);
  if (found == m_matrixLayoutStore.end()) {
    LogWarning(tr("Unknown matrix layout deleted, ignoring: %1").arg(id));
    return;
  }
  const auto row = static_cast<std::size_t>(found->second->index);
  if (row >= m_matrixLayouts.size() || &m_matrixLayouts[row].get() != found->second.get()) {
    InitRebuildOnError(tr("Internal model error: matrix layout %1 index is greater than layouts count").arg(id));
    return;
  }
  if (m_layoutsView) m_layoutsView->OnBeginRemoveLayouts(static_cast<int>(row));
  m_matrixLayouts.erase(m_matrixLayouts.begin() + static_cast<std::ptrdiff_t>(row));
  m_matrixLayoutStore.erase(found);
  Renumber(m_matrixLayouts, row);
  if (m_layoutsView) m_layoutsView->OnEndRemoveRows();
  // The id was copied at the start, so it outlives the entry, and listeners find the layout
  // already gone.
  emit matrixLayoutDeleted(id);
}

// ---- buttons

void IntercomDataManager::onChannelSlotMatrixButtonAssignmentChanged(SlotEntry& slot) {
  // A former device list's abonents are no rows of the tree.
  if (IsShown(slot)) m_devAboSlotTree->onChannelSlotMatrixButtonAssignmentChanged(slot);
}

void IntercomDataManager::onAbonentMatrixButtonAssignmentChanged(AbonentEntry& abonent) {
  if (IsShown(abonent)) m_devAboSlotTree->onAbonentMatrixButtonAssignmentChanged(abonent);
}

// Finds the buttons of the slot's abonent that stand for the slot's connection end. It needs
// exactly one such end and visits nothing otherwise. The visitor runs inside the loop over
// layoutButtons, so it must not add buttons to the abonent or take them away.
void IntercomDataManager::EnumerateVoderButtons(const SlotEntry& slot,
                                                const std::function<void(MatrixButtonEntry&)>& visit) const {
  const AbonentEntry& abonent = *slot.abonent;
  if (abonent.layoutButtons.empty()) return;
  const IcomAbonentEntry* end = slot.CheckGetOnlyOneSelfInConnection();
  if (end == nullptr) return;
  const std::vector<std::uint32_t>& numbers = end->info.config.slotLayout.slotList;
  const U::EFreeChannelSlotType freeType = end->info.config.slotLayout.getFreeChannelSlotType();
  for (const auto& [layoutId, cells] : abonent.layoutButtons)
    for (const EntryRef<MatrixButtonEntry>& cell : cells) {
      MatrixButtonEntry* button = cell.Get();
      if (button == nullptr) continue;
      // A mismatch is only logged; the button still goes through the slot test below.
      if (button->record.abonentId != abonent.abonent.id)
        LogWarning(tr("Wrong reference from abonent (%1) to layout (%2) button (%3)")
                       .arg(abonent.abonent.id, Text(layoutId))
                       .arg(button->index));
      // A free-slot button needs a free slot and the end's own free slot type. A numbered button
      // needs a channel slot and an end holding that number alone: a button for 3 matches the list
      // {3}, but not {3, 4}.
      bool match = false;
      if (const auto* type = std::get_if<U::EFreeChannelSlotType>(&button->record.slot))
        match = slot.slotType == SlotType::Free && *type == freeType;
      else if (const auto* number = std::get_if<std::uint32_t>(&button->record.slot))
        match = slot.slotType == SlotType::Channel && numbers.size() == 1 && numbers.front() == *number;
      if (match) visit(*button);
    }
}

// Gives the slot whose buttons the member may light, or null. The cheap tests on commutation type
// and buttons come before the slot lookup. The member must belong to a connection, as that pointer
// is read unchecked.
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
    // An earlier reference is logged and then replaced, so the last member attached wins.
    if (const SlotEntry* before = button.slotCell.Get())
      LogWarning(tr("Matrix layout (%1) button (%2) has existing reference to slot (%3)")
                     .arg(button.layout->info.id)
                     .arg(button.index)
                     .arg(before->id));
    button.slotCell = slot->GetHandle();
    JoinOnce(touched, button);
  });
}

// The buttons are found from the member's present connection and slot layout, so this has to run
// before either changes; afterwards the search would miss the buttons attached under the old
// state.
void IntercomDataManager::DetachButtons(const IcomAbonentEntry& member, ButtonSet& touched) {
  const SlotEntry* slot = ButtonKey(member);
  if (slot == nullptr) return;
  EnumerateVoderButtons(*slot, [&](MatrixButtonEntry& button) {
    button.slotCell.Reset();
    JoinOnce(touched, button);
  });
}

MatrixButtonEntry* IntercomDataManager::ShownButton(qulonglong handle) const {
  // The copy can carry the id of a stored layout, so the stored entry is looked up by id and
  // compared by address.
  MatrixButtonEntry* button = EntryBase::GetMatrixButton(handle);
  // An editing copy of a layout has buttons too; only the stored layouts' count.
  if (button == nullptr || GetLayoutEntryById(button->layout->info.id) != button->layout) return nullptr;
  const AbonentEntry* abonent = button->GetAbonentEntry();
  return abonent == nullptr || IsShown(*abonent) ? button : nullptr;
}

bool IntercomDataManager::CheckSetNewIcomAbonentFromMatrixButton(const MatrixButtonEntry& button,
                                                                 ConnectionMember* member,
                                                                 std::optional<U::IntercomIoMode> mode) {
  AbonentEntry* abonent = button.GetAbonentEntry();
  if (abonent == nullptr || !button.GetMatrixConnectionId().isEmpty()) return false;
  if (const auto* number = std::get_if<std::uint32_t>(&button.record.slot)) {
    if (!abonent->hasChannelSlots) return false;
    SlotEntry* slot = KeyOf(*abonent, *number);
    return slot != nullptr && CheckSetNewIcomAbonent(*slot, member, false, mode);
  }
  // A button for a free slot type names no particular slot, so one Voder connection on any of the
  // abonent's free slots is enough to refuse.
  for (const SlotEntry& slot : abonent->freeSlots)
    if (slot.HasVoderConnection()) return false;
  if (!CheckSetNewIcomAbonent(*abonent, member, false, mode)) return false;
  if (member != nullptr)
    member->Slot = TolvaneCommon::IntercomSlot(
        U::EFreeChannelSlotTypeConv.Backward(std::get<U::EFreeChannelSlotType>(button.record.slot)));
  return true;
}

void IntercomDataManager::EmitAbonentButtons(const AbonentEntry& abonent, const QList<int>& treeRoles) {
  namespace B = MatrixButtonRoles;
  // An entry's position is its bit in the mask below, so kGroupName and kGroupColor must follow
  // the places of the two group roles, 5 and 6. A new entry also needs the array sizes raised.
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
  static thread_local std::array<std::optional<QList<int>>, 4> cellLists;
  const unsigned cellKey = (present & kGroupName ? 1u : 0u) | (present & kGroupColor ? 2u : 0u);
  std::optional<QList<int>>& cellRoles = cellLists[cellKey];
  if (!cellRoles) {
    cellRoles.emplace();
    if (cellKey & 1u) cellRoles->append(ControlCellRoles::MatrixGroupTitle);
    if (cellKey & 2u) cellRoles->append(ControlCellRoles::MatrixGroupColor);
  }
  // Sent before the test for buttons, because a control cell can show an abonent that stands on no
  // button.
  if (!cellRoles->isEmpty()) emit controlModelDataChanged(abonent.abonent.id, *cellRoles);
  if (abonent.layoutButtons.empty()) return;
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

// The set holds plain pointers that are read unchecked, so the abonents must still be alive when
// this is called.
void IntercomDataManager::EmitSlotOccupied(const std::set<const AbonentEntry*>& abonents) {
  for (const AbonentEntry* abonent : abonents)
    if (!abonent->layoutButtons.empty())
      emit matrixAbonentDataChanged(abonent->abonent.id, {MatrixButtonRoles::ChannelSlotOccupied});
}

void IntercomDataManager::EmitButtons(const ButtonSet& buttons, const QList<int>& roles) {
  // The cells may outlive their buttons; a button destroyed since it was collected gives null and
  // is skipped.
  for (const EntryRef<MatrixButtonEntry>& cell : buttons)
    if (const MatrixButtonEntry* button = cell.Get()) emit matrixButtonDataChanged(button->Handle(), roles);
}

}  // namespace TolVoder::Ui
