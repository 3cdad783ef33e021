/*
 * Keeps a flat list of control cells, each empty or holding one abonent through its id and a
 * persistent index into the device tree. Edits change the cells, signal the views and, for lasting
 * changes, write to the storage. assign resolves a tree index and hands its abonents to Place,
 * which picks or makes a cell. When the tree loses rows, a queued checkRefs empties the cells
 * whose index went invalid. Cells also count the neighbours to their right in the same matrix
 * group, and UpdateRightAdjacentSameGroupCount carries a change of that count leftwards.
 */
#include "ui/operator/ControlListModel.h"

#include <QMetaObject>
#include <QVarLengthArray>
#include <algorithm>

#include "ui/data/AbonentObject.h"
#include "ui/data/MatrixEntries.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

using U = std::size_t;

std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

// False unless the device is of type DECT and the settings variant holds the DECT alternative;
// get_if gives null for another one. The abonent's device pointer must be set.
bool IsDectRouter(const AbonentEntry& abonent) {
  if (abonent.device->device.deviceType != TolvaneCommon::Ui::DeviceType::DECT) return false;
  const auto* dect = std::get_if<AbonentDectSpecific>(&abonent.abonent.config.specific);
  return dect != nullptr && dect->dectAbonentType == TolvaneCommon::Ui::DectAbonentType::Router;
}

}  // namespace

// Roles are compared by number, so the two declarations must agree; if one side changes alone, the
// build stops here.
static_assert(ControlListModel::MatrixGroupTitleRole == ControlCellRoles::MatrixGroupTitle);
static_assert(ControlListModel::MatrixGroupColorRole == ControlCellRoles::MatrixGroupColor);

const QHash<int, QByteArray> ControlListModel::_rolesDict{
    {ControlListModel::AbonentIdRole, "abonentId"},
    {ControlListModel::AbonentObjectRole, "abonentObject"},
    {ControlListModel::HighlightedRole, "highlighted"},
    {ControlListModel::SelectedRole, "selected"},
    {ControlListModel::RightAdjacentSameGroupCountRole, "rightAdjacentSameGroupCount"},
    {ControlListModel::MatrixGroupTitleRole, "matrixGroupTitle"},
    {ControlListModel::MatrixGroupColorRole, "matrixGroupColor"}};

// Holds the same seven roles as _rolesDict, so a new role has to be entered in both.
const QList<int> ControlListModel::_rolesList{
    AbonentIdRole,        AbonentObjectRole,   HighlightedRole, SelectedRole, RightAdjacentSameGroupCountRole,
    MatrixGroupTitleRole, MatrixGroupColorRole};

// ---- ControlEntry

void ControlEntry::Init(const AbonentEntry& abonent, const QPersistentModelIndex& index) {
  // The ids are copied beside the index, so the cell can still be matched and reported once the
  // tree has dropped the entry.
  abonentId = abonent.abonent.id;
  deviceId = abonent.device->device.deviceId;
  sourceIndex = index;
  abonentHandle = abonent.GetHandle();
  rightAdjacentSameGroupCount = 0;
  highlighted = false;
  selected = false;
}

// deviceId is not cleared: checkRefs reads it after this call to report which device the abonent
// belonged to.
void ControlEntry::Reset() {
  abonentId.clear();
  sourceIndex = QPersistentModelIndex();
  abonentHandle.Reset();
  rightAdjacentSameGroupCount = 0;
  highlighted = false;
  selected = false;
}

// Empty when the cell has no abonent entry or the abonent has no group.
QString ControlEntry::GetMatrixGroupId() const {
  const AbonentEntry* abonent = GetAbonentEntry();
  const MatrixGroupEntry* group = abonent != nullptr ? abonent->matrixGroup.Get() : nullptr;
  return group != nullptr ? group->record.id : QString();
}

QString ControlEntry::GetMatrixGroupName() const {
  const AbonentEntry* abonent = GetAbonentEntry();
  return abonent != nullptr ? abonent->GetMatrixGroupName() : QString();
}

// ---- ControlListModel

ControlListModel::ControlListModel(DevAboSlotTreeModel& tree, IntercomDataManager& manager,
                                   IControlListStorage& storage, QObject* parent)
    : QAbstractListModel(parent), m_tree(tree), m_manager(manager), m_storage(storage) {
  connect(&m_tree, &QAbstractItemModel::rowsRemoved, this, &ControlListModel::onSourceRowsRemoved);
  connect(&m_manager, &IntercomDataManager::controlModelDataChanged, this,
          [this](const QString& abonentId, const QList<int>& roles) {
            if (roles.isEmpty() || abonentId.isEmpty()) return;
            const std::vector<int>* found = RowsOf(abonentId);
            if (found == nullptr) return;
            // A copy: what the changes below set off may change the rows.
            const QVarLengthArray<int, 8> rows(found->begin(), found->end());
            // Rows are tested again one by one: with rows 2 and 5, a listener told of row 2 may
            // delete cells, and row 5 may then be past the end or hold another id. Such a row is
            // skipped.
            for (const int row : rows)
              if (static_cast<U>(row) < m_cells.size() && m_cells[static_cast<U>(row)].abonentId == abonentId)
                onRowChanged(row, roles);
          });
}

// Rebuilds the map from id to rows when it is marked stale, so a run of look-ups between edits
// walks the cells once. Empty cells are left out, and an unknown id gives null. The pointer leads
// into the map and must not be kept across a change of the cells.
const std::vector<int>* ControlListModel::RowsOf(const QString& abonentId) {
  if (!m_rowsByIdValid) {
    m_rowsById.clear();
    for (U i = 0; i < m_cells.size(); ++i)
      if (!m_cells[i].abonentId.isEmpty()) m_rowsById[m_cells[i].abonentId].push_back(static_cast<int>(i));
    m_rowsByIdValid = true;
  }
  const auto found = m_rowsById.constFind(abonentId);
  return found != m_rowsById.cend() ? &*found : nullptr;
}

int ControlListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
}

QVariant ControlListModel::data(const QModelIndex& index, int role) const {
  // Refuses indexes of other models, indexes with a parent and rows past the end, so the access
  // below stays within m_cells.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ControlEntry& cell = m_cells[static_cast<U>(index.row())];
  switch (role) {
    case AbonentIdRole: return cell.abonentId;
    case AbonentObjectRole: return QVariant::fromValue(getAbonentObject(cell));
    case HighlightedRole: return cell.highlighted;
    case SelectedRole: return cell.selected;
    case RightAdjacentSameGroupCountRole: return static_cast<uint>(cell.rightAdjacentSameGroupCount);
    case MatrixGroupTitleRole: return cell.GetMatrixGroupName();
    case MatrixGroupColorRole: return m_manager.getMatrixGroupColorById(cell.GetMatrixGroupId());
    default: return {};
  }
}

// The check turns away an index that has become invalid or belongs to another model, before its
// internal pointer is taken for a tree entry.
const EntryBase* ControlListModel::TreeEntry(const QPersistentModelIndex& idx) const {
  if (!m_tree.checkIndex(idx, CheckIndexOption::IndexIsValid)) return nullptr;
  return static_cast<const EntryBase*>(idx.internalPointer());
}

// An abonent gives itself, a device gives all its abonents, and other entry types give an empty
// list. The pointers lead into the tree, so callers copy what they need before they change cells.
std::vector<const AbonentEntry*> ControlListModel::AbonentsOf(const EntryBase& entry) const {
  std::vector<const AbonentEntry*> result;
  if (entry.GetEntryType() == EntryType::Abonent) {
    result.push_back(static_cast<const AbonentEntry*>(&entry));
  } else if (entry.GetEntryType() == EntryType::Device) {
    const auto& device = static_cast<const DeviceEntry&>(entry);
    for (const AbonentEntry& abonent : device.abonents) result.push_back(&abonent);
  }
  return result;
}

// ---- changes

void ControlListModel::onRowChanged(int row, const QList<int>& roles) {
  if (row < 0 || static_cast<U>(row) >= m_cells.size()) return;
  notifyModel(row, roles);
  // The count depends on group names. The id is tested as well, because another abonent can bring
  // another group.
  if (roles.contains(AbonentIdRole) || roles.contains(MatrixGroupTitleRole)) UpdateRightAdjacentSameGroupCount(row);
}

void ControlListModel::notifyModel(int row, const QList<int>& roles) {
  const QModelIndex i = index(row);
  emit dataChanged(i, i, roles);
}

// The count says how many cells directly to the right share this cell's group: groups A A A B give
// 2 1 0 0. If row 3 then becomes A, it gets 0 as the last cell, row 2 gets 0 + 1 = 1, and the walk
// to the left sets row 1 to 2 and row 0 to 3.
void ControlListModel::UpdateRightAdjacentSameGroupCount(int row) {
  if (row < 0 || static_cast<U>(row) >= m_cells.size()) return;
  const U n = static_cast<U>(row);
  const QString g = m_cells[n].GetMatrixGroupName();
  if (n + 1 == m_cells.size()) {
    m_cells[n].rightAdjacentSameGroupCount = 0;
  } else {
    const ControlEntry& next = m_cells[n + 1];
    m_cells[n].rightAdjacentSameGroupCount =
        !g.isEmpty() && next.GetMatrixGroupName() == g ? next.rightAdjacentSameGroupCount + 1 : 0;
  }
  notifyModel(row, {RightAdjacentSameGroupCountRole});
  if (n == 0) return;
  const QString p = m_cells[n - 1].GetMatrixGroupName();
  std::uint64_t v = p == g ? m_cells[n].rightAdjacentSameGroupCount + 1 : 0;
  // Cells further left build on this neighbour's count, so if it stays the same they need no
  // change. Cells without a group do not form a run.
  if (p.isEmpty() || m_cells[n - 1].rightAdjacentSameGroupCount == v) return;
  m_cells[n - 1].rightAdjacentSameGroupCount = v;
  notifyModel(row - 1, {RightAdjacentSameGroupCountRole});
  // Visits rows n - 2 down to 0 and stops at the first cell of another group. Example: if row 2 of
  // A A A A becomes B, row 1 drops to 0 and row 0 to 1.
  for (U k = n - 1; k-- > 0;) {
    if (m_cells[k].GetMatrixGroupName() != p) return;
    m_cells[k].rightAdjacentSameGroupCount = ++v;
    notifyModel(static_cast<int>(k), {RightAdjacentSameGroupCountRole});
  }
}

void ControlListModel::onSourceRowsRemoved() {
  // Several removals in a row lead to one check. It is queued, so it runs from the event loop
  // after the tree has finished its removal and its other listeners have been called.
  if (m_checkPending) return;
  m_checkPending = true;
  QMetaObject::invokeMethod(this, &ControlListModel::checkRefs, Qt::QueuedConnection);
}

void ControlListModel::checkRefs() {
  for (U i = 0; i < m_cells.size(); ++i) {
    ControlEntry& cell = m_cells[i];
    // An id with an invalid index means that the tree has removed the entry. The cell stays in the
    // list as an empty one, and the storage is not written here.
    if (cell.abonentId.isEmpty() || cell.sourceIndex.isValid()) continue;
    RowsChanged();
    cell.Reset();
    onRowReset(static_cast<int>(i));
    emit abonentRemovedDeviceNotify(W(cell.deviceId));
  }
  m_checkPending = false;
}

// Must run before the cell is changed, while it still counts itself. With an abonent in cells 2
// and 5, emptying cell 2 finds a count of 2 and is silent; emptying cell 5 finds 1 and emits the
// signal.
void ControlListModel::onAboutToBeRemoved(const ControlEntry& cell) {
  if (cell.IsValid() && getAssignmentsCount(cell.abonentId) == 1)
    emit abonentRemovedFromAllControlCells(W(cell.abonentId));
}

int ControlListModel::getAssignmentsCount(const QString& abonent_id) const {
  int count = 0;
  for (const ControlEntry& cell : m_cells)
    if (cell.IsValid() && cell.abonentId == abonent_id) ++count;
  return count;
}

// ---- adding and assigning

void ControlListModel::addCells(int count) {
  if (count <= 0) return;
  // With 4 cells and a count of 3, rows 4 to 6 are inserted, and StoreCell is called once, for
  // index 6 with an empty id.
  const int n = static_cast<int>(m_cells.size());
  beginInsertRows(QModelIndex(), n, n + count - 1);
  RowsChanged();
  m_cells.resize(m_cells.size() + static_cast<U>(count));
  endInsertRows();
  m_storage.StoreCell(static_cast<unsigned long>(n + count - 1), QString());
}

// Lengthens the list to count cells and does nothing if it is already that long. Unlike addCells
// it leaves the storage alone; Place writes the cell it fills.
void ControlListModel::GrowTo(std::size_t count) {
  if (count <= m_cells.size()) return;
  beginInsertRows(QModelIndex(), static_cast<int>(m_cells.size()), static_cast<int>(count) - 1);
  RowsChanged();
  m_cells.resize(count);
  endInsertRows();
}

// Puts one abonent into a cell: row -1 means the first free cell from nextRow on, a row within the
// list is overwritten, and a row past the end makes the list grow to reach it. With 3 cells and
// row 5 the list grows to 6. Rows below -1 must be kept out by the caller, as assign does. A DECT
// router gets no cell and leaves nextRow as it was.
void ControlListModel::Place(const AbonentEntry& abonent, const QPersistentModelIndex& index, int row, int& nextRow) {
  if (IsDectRouter(abonent)) return;
  U target = 0;
  if (row == -1) {
    target = static_cast<U>(std::max(nextRow, 0));
    while (target < m_cells.size() && m_cells[target].IsValid()) ++target;
    // No free cell was left, so one is added at the end and taken.
    if (target >= m_cells.size()) {
      addCells(1);
      target = m_cells.size() - 1;
    }
  } else if (static_cast<U>(row) < m_cells.size()) {
    target = static_cast<U>(row);
    onAboutToBeRemoved(m_cells[target]);
  } else {
    target = static_cast<U>(row);
    GrowTo(target + 1);
  }
  RowsChanged();
  m_cells[target].Init(abonent, index);
  m_storage.StoreCell(static_cast<unsigned long>(target), abonent.abonent.id);
  emit abonentAssignedToControlCell(W(abonent.abonent.id));
  onRowReset(static_cast<int>(target));
  // The next abonent of the same device is looked for behind this cell, which keeps the device's
  // order.
  nextRow = static_cast<int>(target) + 1;
}

// Accepts an abonent or a device. A single abonent may replace what is in the given row, whereas a
// device with several is not placed at all if that row is taken.
void ControlListModel::assign(const QPersistentModelIndex& idx, int row) {
  if (row < -1) return;
  const EntryBase* entry = TreeEntry(idx);
  if (entry == nullptr) return;
  int nextRow = 0;
  if (entry->GetEntryType() == EntryType::Abonent) {
    Place(*static_cast<const AbonentEntry*>(entry), idx, row, nextRow);
    return;
  }
  if (entry->GetEntryType() != EntryType::Device) return;
  const auto& device = static_cast<const DeviceEntry&>(*entry);
  if (device.alwaysOneAbonent) {
    // The cell keeps the device's index here, not the abonent's; getAbonentObject resolves such an
    // index through the device.
    if (device.abonents.size() == 1) Place(device.abonents.front(), idx, row, nextRow);
    return;
  }
  if (row != -1) {
    const U r = static_cast<U>(row);
    // Room for the whole device is made at once: 3 abonents dropped on row 6 of a 4-cell list make
    // it 9 cells long, and rows 6 to 8 can take them.
    if (r >= m_cells.size()) GrowTo(r + device.abonents.size());
    else if (m_cells[r].IsValid()) return;
    nextRow = row;
  }
  // Place is called with -1, so from nextRow on it steps over occupied cells instead of replacing
  // them. An abonent without a valid tree index is left out.
  for (const AbonentEntry& abonent : device.abonents) {
    const QPersistentModelIndex index = m_tree.GetPersistentModelIndex(abonent);
    if (index.isValid()) Place(abonent, index, -1, nextRow);
  }
}

// Cell numbers in the text count from 1, so rows 1 and 4 read as [2, 5]. With highlight set, the
// cells found are also lit, and they stay lit until resetHighlight or until they are reset. The
// text is empty when the abonent has no cell.
QString ControlListModel::AssignedText(const AbonentEntry& abonent, bool highlight) {
  std::vector<int> rows;
  for (U i = 0; i < m_cells.size(); ++i) {
    if (m_cells[i].abonentId != abonent.abonent.id) continue;
    rows.push_back(static_cast<int>(i));
    if (highlight) {
      m_cells[i].highlighted = true;
      notifyModel(static_cast<int>(i), {HighlightedRole});
    }
  }
  if (rows.empty()) return {};
  if (rows.size() == 1)
    return tr("Abonent %1 is already assigned to control cell %2").arg(abonent.GetTitleOrId()).arg(rows.front() + 1);
  QString text = tr("Abonent %1 is already assigned to control cells [").arg(abonent.GetTitleOrId());
  text += QString::number(rows.front() + 1);
  for (U i = 1; i < rows.size(); ++i) text += QStringLiteral(", %1").arg(rows[i] + 1);
  return text + QStringLiteral("]");
}

QString ControlListModel::checkAlreadyAssigned(const QPersistentModelIndex& idx, bool highlight) {
  const EntryBase* entry = TreeEntry(idx);
  if (entry == nullptr) return {};
  if (entry->GetEntryType() == EntryType::Abonent)
    return AssignedText(*static_cast<const AbonentEntry*>(entry), highlight);
  if (entry->GetEntryType() != EntryType::Device) return {};
  const auto& device = static_cast<const DeviceEntry&>(*entry);
  if (device.alwaysOneAbonent)
    return device.abonents.size() == 1 ? AssignedText(device.abonents.front(), highlight) : QString();
  QStringList texts;
  for (const AbonentEntry& abonent : device.abonents) {
    QString text = AssignedText(abonent, highlight);
    if (!text.isEmpty()) texts.append(text);
  }
  // One line for each abonent that already has a cell; an empty result means that none has.
  return texts.join(QStringLiteral("\n"));
}

void ControlListModel::resetHighlight() {
  for (U i = 0; i < m_cells.size(); ++i) {
    // Unlit cells are passed over, so views hear only of real changes.
    if (!m_cells[i].highlighted) continue;
    m_cells[i].highlighted = false;
    notifyModel(static_cast<int>(i), {HighlightedRole});
  }
}

int ControlListModel::getFirstHighlightedRow() const {
  for (U i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].IsValid() && m_cells[i].highlighted) return static_cast<int>(i);
  return -1;
}

int ControlListModel::getLastSelectedRow() const {
  // The comparison comes before the decrement, so the unsigned counter ends cleanly at row 0 and
  // an empty list is not entered.
  for (U i = m_cells.size(); i-- > 0;)
    if (m_cells[i].selected) return static_cast<int>(i);
  return -1;
}

// source_row is the row the dragged abonent moves to. The cells between are rotated by one place:
// A B C D with A moved to row 2 becomes B C A D, and with D moved to row 1 it becomes A D B C. If
// the abonent has several cells, the first one moves.
void ControlListModel::shiftCells(const QString& dragged_abo_id, int source_row) {
  const int to = source_row;
  if (to < 0 || static_cast<U>(to) >= m_cells.size()) return;
  const int from = getFirstAbonentRowAnyState(dragged_abo_id);
  if (from < 0 || from == to) return;
  // A copy is needed, because the first step of the loop overwrites this cell.
  const ControlEntry moved = m_cells[static_cast<U>(from)];
  const int step = from < to ? 1 : -1;
  // Each cell takes the content of its neighbour on the side of the target. The number of rows
  // stays the same, so the rows are reported one by one and no insert or removal is announced.
  for (int i = from; i != to; i += step) {
    RowsChanged();
    m_cells[static_cast<U>(i)] = m_cells[static_cast<U>(i + step)];
    m_storage.StoreCell(static_cast<unsigned long>(i), m_cells[static_cast<U>(i)].abonentId);
    onRowReset(i);
  }
  RowsChanged();
  m_cells[static_cast<U>(to)] = moved;
  m_storage.StoreCell(static_cast<unsigned long>(to), moved.abonentId);
  onRowReset(to);
}

// ---- clearing and deleting

bool ControlListModel::clearAbonentInternal(int row) {
  if (row < 0 || static_cast<U>(row) >= m_cells.size()) return false;
  ControlEntry& cell = m_cells[static_cast<U>(row)];
  // Comes before Reset, which clears the id that the count is made with.
  onAboutToBeRemoved(cell);
  RowsChanged();
  cell.Reset();
  m_storage.StoreCell(static_cast<unsigned long>(row), QString());
  onRowReset(row);
  return true;
}

// Takes the row out, so the cells behind it move up by one and a caller walking the list must look
// at the same row again. The result tells whether a row went.
bool ControlListModel::deleteCellInternal(int row) {
  if (row < 0 || static_cast<U>(row) >= m_cells.size()) return false;
  onAboutToBeRemoved(m_cells[static_cast<U>(row)]);
  beginRemoveRows(QModelIndex(), row, row);
  RowsChanged();
  m_cells.erase(m_cells.begin() + row);
  endRemoveRows();
  m_storage.RemoveCell(static_cast<unsigned long>(row));
  return true;
}

void ControlListModel::clearAbonent(int row) { clearAbonentInternal(row); }

void ControlListModel::deleteCell(int row) { deleteCellInternal(row); }

void ControlListModel::ClearAllWhere(const QString& abonentId) {
  for (U i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].abonentId == abonentId) clearAbonentInternal(static_cast<int>(i));
}

void ControlListModel::DeleteAllWhere(const QString& abonentId) {
  // Advances only past cells that stay. For X X Y and id X, row 0 is deleted twice, and then Y is
  // tested at row 0.
  for (U i = 0; i < m_cells.size();) {
    if (m_cells[i].abonentId == abonentId) deleteCellInternal(static_cast<int>(i));
    else ++i;
  }
}

void ControlListModel::clearDevAboCells(const QPersistentModelIndex& idx) {
  const EntryBase* entry = TreeEntry(idx);
  if (entry == nullptr) return;
  // The abonent ids are copied first: clearing notifies views, which may run script code.
  QStringList ids;
  for (const AbonentEntry* abonent : AbonentsOf(*entry)) ids.append(abonent->abonent.id);
  for (const QString& id : ids) ClearAllWhere(id);
}

void ControlListModel::deleteCell(const QPersistentModelIndex& idx) {
  const EntryBase* entry = TreeEntry(idx);
  if (entry == nullptr) return;
  // The ids are copied before the first deletion, for the same reason as in clearDevAboCells.
  QStringList ids;
  for (const AbonentEntry* abonent : AbonentsOf(*entry)) ids.append(abonent->abonent.id);
  for (const QString& id : ids) DeleteAllWhere(id);
}

// Reaches the abonent through the cell's tree index, so it has to run before the cell is cleared
// or deleted.
void ControlListModel::SwitchOffTestMode(const ControlEntry& cell) const {
  if (!cell.IsValid()) return;
  AbonentObject* object = getAbonentObject(cell);
  if (object != nullptr && object->testMode() != TolvaneCommon::Ui::ETestMode::Off)
    object->setAndResolveTestMode(TolvaneCommon::Ui::ETestMode::Off);
}

// Runs step on the selected cells from front to back. step returns true when it has removed the
// row, and the walk then stays where it is.
template <class Step>
void ControlListModel::ForSelected(bool resetTestModes, Step step) {
  for (U i = 0; i < m_cells.size();) {
    if (!m_cells[i].selected) {
      ++i;
      continue;
    }
    if (resetTestModes) SwitchOffTestMode(m_cells[i]);
    // A deletion leaves the next cell at the same row.
    if (!step(static_cast<int>(i))) ++i;
  }
}

void ControlListModel::clearSelectedAbonents(bool reset_test_modes) {
  ForSelected(reset_test_modes, [this](int row) {
    clearAbonentInternal(row);
    // The row is still there after clearing, so the walk has to move on.
    return false;
  });
}

void ControlListModel::deleteSelectedCells(bool reset_test_modes) {
  ForSelected(reset_test_modes, [this](int row) { return deleteCellInternal(row); });
}

void ControlListModel::resetAllTestModes() {
  for (const ControlEntry& cell : m_cells) SwitchOffTestMode(cell);
}

void ControlListModel::clearAllAbonents(bool with_storage) {
  // Test modes go first, while the cells still lead to their abonents.
  resetAllTestModes();
  // One reset stands for all cells, and the number of cells stays. Listeners get a single
  // controlledAbonentsReset with an empty set instead of a signal for each abonent.
  beginResetModel();
  RowsChanged();
  for (ControlEntry& cell : m_cells) cell.Reset();
  endResetModel();
  if (with_storage) m_storage.ClearAllCells();
  emit controlledAbonentsReset({});
}

void ControlListModel::deleteAllCells(bool with_storage, bool data_loaded) {
  // With data_loaded false the cells are dropped without looking up their abonents.
  if (data_loaded) resetAllTestModes();
  beginResetModel();
  RowsChanged();
  m_cells.clear();
  endResetModel();
  if (with_storage) m_storage.RemoveAllCells();
  emit controlledAbonentsReset({});
}

// ---- look-ups

AbonentObject* ControlListModel::getAbonentObject(const ControlEntry& cell) const {
  const EntryBase* entry = TreeEntry(cell.sourceIndex);
  if (entry == nullptr) return nullptr;
  if (entry->GetEntryType() == EntryType::Abonent) return static_cast<const AbonentEntry*>(entry)->GetObject(m_manager);
  if (entry->GetEntryType() != EntryType::Device) return nullptr;
  const auto& device = static_cast<const DeviceEntry&>(*entry);
  // Matches assign, which stores a device's index for a device that has one abonent at all times.
  // If the device does not have exactly one at the moment, there is no object to give.
  return device.alwaysOneAbonent && device.abonents.size() == 1 ? device.abonents.front().GetObject(m_manager)
                                                                : nullptr;
}

AbonentObject* ControlListModel::getAbonentObject(int row) const {
  if (row < 0 || static_cast<U>(row) >= m_cells.size() || !m_cells[static_cast<U>(row)].IsValid()) return nullptr;
  return getAbonentObject(m_cells[static_cast<U>(row)]);
}

// Uses the first valid cell with this id; other cells with the same id are not looked at.
AbonentObject* ControlListModel::getAbonentObject(const QString& abonent_id) const {
  const int row = getFirstAbonentRow(abonent_id);
  return row >= 0 ? getAbonentObject(m_cells[static_cast<U>(row)]) : nullptr;
}

int ControlListModel::getFirstAbonentRow(const QString& abonent_id) const {
  for (U i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].IsValid() && m_cells[i].abonentId == abonent_id) return static_cast<int>(i);
  return -1;
}

// Leaves out the IsValid test of getFirstAbonentRow, so shiftCells can also move a cell that holds
// an id but does not pass that test.
int ControlListModel::getFirstAbonentRowAnyState(const QString& abonent_id) const {
  for (U i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].abonentId == abonent_id) return static_cast<int>(i);
  return -1;
}

// ---- selection

void ControlListModel::selectCell(int row, bool select) {
  if (row < 0 || static_cast<U>(row) >= m_cells.size()) return;
  m_cells[static_cast<U>(row)].selected = select;
  notifyModel(row, {SelectedRole});
}

void ControlListModel::clearSelection() {
  for (U i = 0; i < m_cells.size(); ++i) {
    if (!m_cells[i].selected) continue;
    m_cells[i].selected = false;
    notifyModel(static_cast<int>(i), {SelectedRole});
  }
}

bool ControlListModel::inMultipleSelection() const {
  // Empty cells count too if they are selected.
  return std::count_if(m_cells.begin(), m_cells.end(), [](const ControlEntry& c) { return c.selected; }) >= 2;
}

// One selected cell with a test mode other than Off is enough; the number of selected cells is not
// looked at.
bool ControlListModel::inMultipleSelectionWithTestModes() const {
  return std::any_of(m_cells.begin(), m_cells.end(), [this](const ControlEntry& cell) {
    if (!cell.selected || !cell.IsValid()) return false;
    const AbonentObject* object = getAbonentObject(cell);
    return object != nullptr && object->testMode() != TolvaneCommon::Ui::ETestMode::Off;
  });
}

// ---- stored cells and controller mode

void ControlListModel::readFromStorage() {
  // The first argument keeps the storage untouched, as its content is read next. Listeners get an
  // empty controlledAbonentsReset here and the final one at the end.
  deleteAllCells(false, true);
  // Read in full before the loop, because addCells and assign write to the storage as they go.
  const std::vector<std::wstring> stored = m_storage.ReadStorageCells();
  std::set<std::wstring> restored;
  for (U i = 0; i < stored.size(); ++i) {
    // A cell is added for every stored entry, even a blank one or one whose abonent is not in the
    // tree, so list rows and stored positions stay equal.
    addCells(1);
    if (stored[i].empty()) continue;
    const QPersistentModelIndex index = m_tree.GetAbonentPersistentModelIndexById(QString::fromStdWString(stored[i]));
    if (!index.isValid()) continue;
    assign(index, static_cast<int>(i));
    restored.insert(stored[i]);
  }
  // A single pass from the left is enough, since each call also corrects the cells before it. For
  // A A A starting from zeros, row 0 gets 1, row 1 gets 1 and lifts row 0 to 2, and row 2 stays 0:
  // the result is 2 1 0.
  for (U i = 0; i < m_cells.size(); ++i) UpdateRightAdjacentSameGroupCount(static_cast<int>(i));
  emit controlledAbonentsReset(restored);
}

// Leaves the list with the abonents of one device. Its cells stay where they are, duplicates
// included, and cells of other devices are emptied but not removed.
void ControlListModel::setDeviceAbonentsCells(const QString& device_id) {
  QStringList kept;
  for (U i = 0; i < m_cells.size(); ++i) {
    ControlEntry& cell = m_cells[i];
    if (!cell.IsValid()) continue;
    if (cell.deviceId == device_id) {
      kept.append(cell.abonentId);
      continue;
    }
    RowsChanged();
    cell.Reset();
    onRowReset(static_cast<int>(i));
  }
  const DeviceEntry* device = m_manager.GetDeviceEntryById(device_id);
  // For an unknown device the other cells have been emptied by now, and nothing is added.
  if (device == nullptr) return;
  // Ids are collected first because assign emits signals while it runs. Abonents without a cell
  // then go to the first free cells, and an id that is not in the tree gives an invalid index,
  // which assign ignores.
  QStringList ids;
  for (const AbonentEntry& abonent : device->abonents) ids.append(abonent.abonent.id);
  for (const QString& id : ids)
    if (!kept.contains(id)) assign(m_tree.GetAbonentPersistentModelIndexById(id), -1);
}

}  // namespace TolVoder::Ui
