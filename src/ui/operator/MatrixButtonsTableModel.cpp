/*
 * Shows one matrix layout as a table of buttons and keeps the edits made to it until they are
 * sent. Reads go to a private copy when there is one, otherwise to the data manager's stored
 * layout, which is looked up by handle; the first edit makes the copy. The buttons lie in one flat
 * list, and row and column are worked out from the position and the column count. Signals of the
 * data manager either reset the model, which drops the copy, or become dataChanged for the cells
 * concerned. Edits need a data manager, and applyChanges hands the copy to the REST client.
 */
#include "ui/operator/MatrixButtonsTableModel.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>

#include "rest/IRestClient.h"
#include "rest/Layout.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/SlotEntries.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "uicommon/UiEnums.h"

// Role lists of the data manager and of MatrixButtonRoles are passed on to the views as plain
// numbers, so these numbers must agree with this model's own enum.
static_assert(static_cast<int>(TolVoder::Ui::MatrixButtonsTableModel::Role::MatrixConnectionId) ==
              TolVoder::Ui::MatrixButtonRoles::MatrixConnectionId);
static_assert(static_cast<int>(TolVoder::Ui::MatrixButtonsTableModel::Role::VuIndicator) ==
              TolVoder::Ui::MatrixButtonRoles::VuIndicator);

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;
using R = MatrixButtonsTableModel::Role;

namespace {

// The roles are a scoped enum, while Qt's role hash, role lists and data() deal in int.
constexpr int N(R role) { return static_cast<int>(role); }

// A column count below 1 is taken as 1: every cell computation divides by it.
std::uint64_t ColumnsOf(const MatrixLayoutEntry& layout) {
  return layout.btnFieldColumns > 0 ? layout.btnFieldColumns : 1;
}

// AbonentEntryPtr and SelfIcomAbonentEntryPtr have no name here, so a delegate cannot bind to
// them; data() still answers them by number.
QHash<int, QByteArray> MakeRolesDict() {
  return {{N(R::EntryPtr), "entryPtr"},
          {N(R::DeviceConnectionState), "deviceConnectionState"},
          {N(R::AbonentId), "abonentId"},
          {N(R::AbonentTitleOrId), "abonentTitleOrId"},
          {N(R::AbonentAliasOrTitleOrId), "abonentAliasOrTitleOrId"},
          {N(R::AbonentTestMode), "abonentTestMode"},
          {N(R::FreeSlotType), "freeSlotType"},
          {N(R::ChannelSlotOccupied), "channelSlotOccupied"},
          {N(R::ChannelSlotIdx), "channelSlotIdx"},
          {N(R::ChannelSlotPrefix), "channelSlotPrefix"},
          {N(R::MatrixGroupTitle), "matrixGroupTitle"},
          {N(R::MatrixGroupColor), "matrixGroupColor"},
          {N(R::RightAdjacentSameGroupCount), "rightAdjacentSameGroupCount"},
          {N(R::VuIndicator), "vuIndicator"},
          {N(R::MatrixConnectionId), "matrixConnectionId"},
          {N(R::MatrixConnectionType), "matrixConnectionType"},
          {N(R::MatrixConnectionRole), "matrixConnectionRole"},
          {N(R::MatrixConnectionOperationMode), "matrixConnectionOperationMode"},
          {N(R::MatrixConnectionState), "matrixConnectionState"},
          {N(R::MatrixConnectionBlocked), "matrixConnectionBlocked"},
          {N(R::MatrixConnectionHasReplicationMaster), "matrixConnectionHasReplicationMaster"}};
}

// Walks the enum from EntryPtr to MatrixConnectionHasReplicationMaster, so the values between must
// be contiguous and each one a real role. A role added after the last one would be left out until
// the loop's end is moved. The two roles without a name are skipped, to match the dictionary.
QList<int> MakeRolesList() {
  QList<int> roles;
  for (int role = N(R::EntryPtr); role <= N(R::MatrixConnectionHasReplicationMaster); ++role)
    if (role != N(R::AbonentEntryPtr) && role != N(R::SelfIcomAbonentEntryPtr)) roles.append(role);
  return roles;
}

// Wraps a plain number in its enum type, so that the reader of the variant gets the enum and not
// an int.
template <class E>
QVariant Enum(int value) {
  return QVariant::fromValue(static_cast<E>(value));
}

}  // namespace

const QHash<int, QByteArray> MatrixButtonsTableModel::_rolesDict = MakeRolesDict();
const QList<int> MatrixButtonsTableModel::_rolesList = MakeRolesList();

const QList<int>& MatrixButtonsTableModel::ConnectionRoles() { return MatrixButtonRoles::ConnectionRoles(); }

// Built at the first call and shared afterwards, because the list is sent once per cell of a row.
const QList<int>& MatrixButtonsTableModel::group_role_list() {
  static const QList<int> roles{N(R::RightAdjacentSameGroupCount)};
  return roles;
}

MatrixButtonsTableModel::MatrixButtonsTableModel() = default;

MatrixButtonsTableModel::~MatrixButtonsTableModel() = default;

// ---- the current layout

MatrixLayoutEntry* MatrixButtonsTableModel::getLayoutEntryPtr() const { return m_copy ? m_copy.get() : Stored(); }

// Gives the data manager's layout, or null when there is none or it has been dropped. The look-up
// by handle must come before the cached pointer is used: m_castLayout is not cleared when the
// layout dies, and only the failed look-up keeps it from being read. An entry of another type is
// cached as null.
MatrixLayoutEntry* MatrixButtonsTableModel::Stored() const {
  // Held by handle: the data manager may drop its layouts at any time, and the stamp tells.
  EntryBase* entry = EntryBase::FromHandle(m_storedHandle);
  if (entry == nullptr) return nullptr;
  // A live entry for the handle is the one it named when it was cast: every role of every cell
  // passes here, and the cast is dearer than the rest of the look-up.
  if (m_castHandle != m_storedHandle) {
    m_castHandle = m_storedHandle;
    m_castLayout = dynamic_cast<MatrixLayoutEntry*>(entry);
  }
  return m_castLayout;
}

// Gives 1 without a layout too, so callers may divide by the result unchecked.
std::uint64_t MatrixButtonsTableModel::Columns() const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  return layout ? ColumnsOf(*layout) : 1;
}

// Turns a handle into a button of the layout on show. Once a copy exists, handles of the stored
// layout's buttons are refused here, while checkMapButtonToEditableLayout still takes them.
MatrixButtonEntry* MatrixButtonsTableModel::CurrentButton(quint64 handle) const {
  MatrixButtonEntry* button = EntryBase::GetMatrixButton(handle);
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (button == nullptr || layout == nullptr || button->layout != layout) return nullptr;
  return button;
}

// Converts a flat position into a cell: with 4 columns, position 6 becomes row 1, column 2. A
// position past the last button gives an invalid index. The division uses the columns of the
// layout on show, so the layout passed in has to be that one.
QModelIndex MatrixButtonsTableModel::Cell(const MatrixLayoutEntry& layout, std::uint64_t position) const {
  if (position >= layout.buttons.size()) return {};
  const std::uint64_t columns = Columns();
  return createIndex(static_cast<int>(position / columns), static_cast<int>(position % columns),
                     const_cast<MatrixButtonEntry*>(&layout.buttons[position]));
}

// Compares contents, so a copy edited back to the stored state counts as unmodified. Without a
// stored layout there is nothing to compare with and the answer is false, also for the default
// copy of a new layout.
bool MatrixButtonsTableModel::modified() const {
  const MatrixLayoutEntry* stored = Stored();
  return m_copy && stored && !m_copy->Equals(*stored);
}

// The caller takes modified() before its edit and passes it in; further edits of an already
// modified copy send nothing.
void MatrixButtonsTableModel::NoteChanged(bool wasModified) {
  if (!wasModified) emit modifiedChanged(true);
}

// The gate for every edit: returns the copy, making it at the first call. Callers must be ready
// for null. The copy starts from the stored layout, or from the default one when none is stored,
// as for an empty layout id.
MatrixLayoutEntry* MatrixButtonsTableModel::getEditableLayoutPtr() {
  if (m_copy) return m_copy.get();
  // No data manager, or the shown layout is gone: an edit must not bring it back as a new one.
  if (!m_manager || m_missing) return nullptr;
  if (const MatrixLayoutEntry* stored = Stored()) {
    m_copy = std::make_unique<MatrixLayoutEntry>(*m_manager, *stored, 0);
  } else {
    m_copy = std::make_unique<MatrixLayoutEntry>(*m_manager);
    m_copy->InitDefault();
  }
  return m_copy.get();
}

// Drops the edits and looks the layout up again by its id. The copy, the handle and the missing
// mark are cleared first, because getEditableLayoutPtr would otherwise return the old copy or
// refuse to make one.
void MatrixButtonsTableModel::resetLayout() {
  if (!m_manager) return;
  beginResetModel();
  m_copy.reset();
  m_storedHandle = 0;
  m_missing = false;
  if (!m_layoutId.isEmpty()) {
    const MatrixLayoutEntry* stored = m_manager->GetLayoutEntryById(m_layoutId);
    m_storedHandle = stored ? stored->Handle() : 0;
    // An id the manager does not know leaves the model empty and closed to edits until a reset
    // finds the layout.
    m_missing = stored == nullptr;
  } else {
    // An empty id means a new layout: the default copy is made at once, so there are buttons to
    // show before the first edit.
    getEditableLayoutPtr();
  }
  // All these properties are read from the layout, so each is announced, even where its value
  // happens to be the same.
  emit layoutTitleChanged();
  emit modifiedChanged(false);
  emit buttonRowCountChanged();
  emit buttonColumnCountChanged();
  emit buttonsCountChanged();
  endResetModel();
}

// Serves creation, change and deletion alike. Creation matters because the id may be set before
// the manager holds the layout; the notice then fills the empty model. Edits not yet sent are lost
// when the shown layout's id is named.
void MatrixButtonsTableModel::checkResetLayout(const QString& id) {
  if (id == m_layoutId) resetLayout();
}

// Going back to the stored layout is a plain reset, since that drops the copy; with an empty id
// the work starts again from a default layout.
void MatrixButtonsTableModel::resetChanges() {
  if (m_manager) resetLayout();
}

// ---- the data manager

void MatrixButtonsTableModel::setIntercomDataManager(IntercomDataManager* manager) {
  // Setting the same manager again must not reset the model, as that would throw away the current
  // edits.
  if (manager == m_manager) return;
  if (m_manager) disconnect(m_manager, nullptr, this, nullptr);
  m_manager = manager;
  if (manager) {
    connect(manager, &IntercomDataManager::matrixLayoutCreated, this, &MatrixButtonsTableModel::checkResetLayout);
    connect(manager, &IntercomDataManager::matrixLayoutChanged, this, &MatrixButtonsTableModel::checkResetLayout);
    connect(manager, &IntercomDataManager::matrixLayoutDeleted, this, &MatrixButtonsTableModel::checkResetLayout);
    connect(manager, &IntercomDataManager::matrixAbonentDataChanged, this,
            &MatrixButtonsTableModel::OnAbonentDataChanged);
    connect(manager, &IntercomDataManager::matrixButtonDataChanged, this,
            &MatrixButtonsTableModel::OnButtonDataChanged);
    resetLayout();
  } else {
    // The layouts belong to the manager: nothing of them may stay shown.
    beginResetModel();
    // resetLayout returns at once without a manager, so the state is cleared here by hand. The
    // layout id stays, and a manager set later loads that layout again.
    m_copy.reset();
    m_storedHandle = 0;
    m_missing = false;
    endResetModel();
  }
  emit intercomDataManagerChanged();
}

// Passes an abonent's change on to the cells of the shown layout that hold it. The group counts
// are worked out again when the group title is among the roles, since neighbouring cells may then
// join or part.
void MatrixButtonsTableModel::OnAbonentDataChanged(const QString& abonentId, const QList<int>& roles) {
  MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (roles.isEmpty() || layout == nullptr) return;
  if (!m_manager) return;
  const AbonentEntry* abonent = m_manager->GetAbonentEntryById(abonentId);
  if (abonent == nullptr) return;
  // The abonent knows its buttons (by layout, a few at most): a burst of changes never walks
  // the whole grid.
  QVarLengthArray<std::uint64_t, 8> positions;
  // The abonent may be held by buttons of several layouts, the stored one and its copy among them,
  // so the layout is compared by address. The last two conditions make sure that the button's
  // index really leads back to that button before the index is used as a position.
  for (const auto& [layoutId, buttons] : abonent->layoutButtons)
    for (const EntryRef<MatrixButtonEntry>& ref : buttons)
      if (const MatrixButtonEntry* button = ref.Get(); button != nullptr && button->layout == layout &&
                                                       button->index < layout->buttons.size() &&
                                                       &layout->buttons[button->index] == button)
        positions.push_back(button->index);
  // In grid order, as the cells are laid out.
  std::sort(positions.begin(), positions.end());
  // unique drops only neighbouring duplicates, so it relies on the sort before it.
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const bool group = roles.contains(N(R::MatrixGroupTitle));
  for (const std::uint64_t position : positions) {
    const QModelIndex cell = Cell(*layout, position);
    emit dataChanged(cell, cell, roles);
    if (group) UpdateRightAdjacentSameGroupCount(layout->buttons[position]);
  }
}

// Matches by layout id and not by address: the notice may name a button of the stored layout while
// the copy is on show, and then the copy's cell at the same position is refreshed. If the copy has
// fewer buttons, Cell gives an invalid index and nothing is sent.
void MatrixButtonsTableModel::OnButtonDataChanged(quint64 handle, const QList<int>& roles) {
  const MatrixButtonEntry* button = EntryBase::GetMatrixButton(handle);
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (button == nullptr || layout == nullptr || button->layout->info.id != m_layoutId) return;
  const QModelIndex cell = Cell(*layout, button->index);
  if (cell.isValid()) emit dataChanged(cell, cell, roles);
}

// ---- properties

void MatrixButtonsTableModel::setLayoutId(const QString& id) {
  if (id == m_layoutId) return;
  m_layoutId = id;
  if (m_manager) resetLayout();
  emit layoutIdChanged();
}

QString MatrixButtonsTableModel::layoutTitle() const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  return layout ? layout->info.title : QString();
}

// An unchanged title returns before a copy is made, so writing back the same text does not start
// an edit.
void MatrixButtonsTableModel::setLayoutTitle(const QString& title) {
  if (title == layoutTitle()) return;
  const bool was = modified();
  MatrixLayoutEntry* copy = getEditableLayoutPtr();
  if (copy == nullptr) return;
  copy->info.title = title;
  emit layoutTitleChanged();
  NoteChanged(was);
}

int MatrixButtonsTableModel::buttonRowCount() const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  return layout ? static_cast<int>(layout->btnFieldRows) : 0;
}

// Shared path of the three count setters. Comparing first keeps an unchanged value from making a
// copy. The change runs inside a model reset because it can alter the shape of the table, and the
// notices follow once the model is consistent again.
void MatrixButtonsTableModel::EditCount(int count, int current, const std::function<void(MatrixLayoutEntry&)>& apply,
                                        void (MatrixButtonsTableModel::*changed)()) {
  if (count == current) return;
  const bool was = modified();
  MatrixLayoutEntry* copy = getEditableLayoutPtr();
  if (copy == nullptr) return;
  beginResetModel();
  apply(*copy);
  endResetModel();
  NoteChanged(was);
  emit(this->*changed)();
}

// This count is a property of the layout only; the table's rowCount comes from the number of
// buttons and the columns. A count of 0 or less is stored as 1.
void MatrixButtonsTableModel::setButtonRowCount(int count) {
  // A layout has at least one row, as the screens offer; the rows never move a button.
  const auto n = static_cast<std::uint64_t>(std::max(count, 1));
  EditCount(
      static_cast<int>(n), buttonRowCount(), [n](MatrixLayoutEntry& copy) { copy.btnFieldRows = n; },
      &MatrixButtonsTableModel::buttonRowCountChanged);
}

int MatrixButtonsTableModel::buttonColumnCount() const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  return layout ? static_cast<int>(layout->btnFieldColumns) : 0;
}

void MatrixButtonsTableModel::setButtonColumnCount(int count) {
  // Every cell computation divides by the column count.
  const auto n = static_cast<std::uint64_t>(std::max(count, 1));
  EditCount(
      static_cast<int>(n), buttonColumnCount(),
      [n](MatrixLayoutEntry& copy) {
        // The buttons keep their positions but fall into other rows, so the group counts change.
        // Positions 2 and 3 lie in different rows with 3 columns and side by side with 4.
        copy.btnFieldColumns = n;
        copy.UpdateRightAdjacentSameGroupCount();
      },
      &MatrixButtonsTableModel::buttonColumnCountChanged);
}

int MatrixButtonsTableModel::buttonsCount() const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  return layout ? static_cast<int>(layout->buttons.size()) : 0;
}

// Grows or cuts at the end of the list: going from 8 to 5 drops positions 5 to 7. Zero is allowed
// and a negative count is taken as 0. The group counts are redone because a run may have lost or
// gained its end.
void MatrixButtonsTableModel::setButtonsCount(int count) {
  const auto n = static_cast<std::uint64_t>(std::max(count, 0));
  EditCount(
      static_cast<int>(n), buttonsCount(),
      [n](MatrixLayoutEntry& copy) {
        // Removed buttons leave their abonents as they go.
        if (n > copy.buttons.size()) copy.EnsureButtonsCount(n);
        else copy.buttons.erase(copy.buttons.begin() + static_cast<std::ptrdiff_t>(n), copy.buttons.end());
        copy.UpdateRightAdjacentSameGroupCount();
      },
      &MatrixButtonsTableModel::buttonsCountChanged);
}

// ---- item model

QModelIndex MatrixButtonsTableModel::index(int row, int column, const QModelIndex&) const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (layout == nullptr || row < 0 || column < 0) return {};
  const std::uint64_t columns = Columns();
  if (static_cast<std::uint64_t>(column) >= columns) return {};
  const std::uint64_t position = static_cast<std::uint64_t>(row) * columns + static_cast<std::uint64_t>(column);
  if (position < layout->buttons.size()) return Cell(*layout, position);
  // The last grid row's cells past the last button: an index as every cell of a table has one,
  // but without a button, so no role answers and no edit takes it.
  if (row < rowCount()) return createIndex(row, column, nullptr);
  return {};
}

// Rounds up to whole rows: 10 buttons in 4 columns give (10 - 1) / 4 + 1 = 3. The empty layout
// returns earlier, because 0 - 1 would wrap around in unsigned arithmetic.
int MatrixButtonsTableModel::rowCount(const QModelIndex& parent) const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (parent.isValid() || layout == nullptr || layout->buttons.empty()) return 0;
  return static_cast<int>((layout->buttons.size() - 1) / Columns() + 1);
}

int MatrixButtonsTableModel::columnCount(const QModelIndex& parent) const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (parent.isValid() || layout == nullptr) return 0;
  return static_cast<int>(Columns());
}

// The button is found from row and column, not from the pointer inside the index, so an index made
// before the copy existed reads the copy's button. Entry roles hand out handles, with 0 for no
// entry, and a role not listed gives an empty variant.
QVariant MatrixButtonsTableModel::data(const QModelIndex& index, int role) const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (layout == nullptr || !index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0)
    return {};
  // The columns of the layout in hand: every role of every cell passes here.
  const std::uint64_t columns = ColumnsOf(*layout);
  const std::uint64_t position =
      static_cast<std::uint64_t>(index.row()) * columns + static_cast<std::uint64_t>(index.column());
  if (position >= layout->buttons.size()) return {};
  const MatrixButtonEntry& b = layout->buttons[position];
  switch (static_cast<R>(role)) {
    case R::EntryPtr: return QVariant::fromValue<quint64>(b.Handle());
    case R::DeviceConnectionState: return Enum<U::DeviceConnectionState>(b.GetDeviceConnectionState());
    case R::AbonentEntryPtr: {
      const AbonentEntry* abonent = b.GetAbonentEntry();
      return QVariant::fromValue<quint64>(abonent ? abonent->Handle() : 0);
    }
    case R::SelfIcomAbonentEntryPtr: {
      const IcomAbonentEntry* end = b.GetSelfIcomAbonentEntry();
      return QVariant::fromValue<quint64>(end ? end->Handle() : 0);
    }
    case R::AbonentId: return b.GetAbonentId();
    case R::AbonentTitleOrId: return b.GetAbonentTitleOrId();
    case R::AbonentAliasOrTitleOrId: return b.GetAbonentAliasOrTitleOrId();
    case R::AbonentTestMode: return Enum<U::ETestMode>(b.GetAbonentTestMode());
    case R::FreeSlotType: return Enum<U::EFreeChannelSlotType>(b.GetFreeSlotType());
    case R::ChannelSlotOccupied: return b.GetChannelSlotOccupied();
    case R::ChannelSlotIdx: return static_cast<int>(b.GetChannelSlotIdx());
    case R::ChannelSlotPrefix: return b.GetChannelSlotPrefix();
    case R::MatrixGroupTitle: return b.GetMatrixGroupName();
    case R::MatrixGroupColor: return getMatrixGroupColor(b);
    case R::RightAdjacentSameGroupCount: return static_cast<unsigned>(b.rightAdjacentSameGroupCount);
    case R::VuIndicator: return Enum<U::VuIconValue>(b.GetVuIndicator());
    case R::MatrixConnectionId: return b.GetMatrixConnectionId();
    case R::MatrixConnectionType: return Enum<U::IntercomConnectionType>(b.GetConnectionType());
    case R::MatrixConnectionRole: return Enum<U::IntercomRole>(b.GetConnectionRole());
    case R::MatrixConnectionOperationMode: return Enum<U::IntercomOperationMode>(b.GetConnectionOperationMode());
    case R::MatrixConnectionState: return Enum<U::IntercomConnectionState>(b.GetConnectionState());
    case R::MatrixConnectionBlocked: return b.GetConnectionBlocked();
    case R::MatrixConnectionHasReplicationMaster: return b.GetConnectionHasReplicationMaster();
  }
  return {};
}

// The group held by the abonent is used only if its id equals the configured group id; otherwise
// the manager is asked by id. No abonent or no group id gives an empty colour.
QString MatrixButtonsTableModel::getMatrixGroupColor(const MatrixButtonEntry& button) const {
  const AbonentEntry* abonent = button.GetAbonentEntry();
  // Without the data manager there is no group to ask: no colour rather than a stale one.
  if (abonent == nullptr || !m_manager) return {};
  const QString& id = abonent->abonent.config.groupId;
  if (id.isEmpty()) return {};
  // The group the abonent is held by, when it is the one of its id (the data manager's own
  // entry): every cell asks this, and a look-up by text costs more than the rest of the cell.
  if (const MatrixGroupEntry* group = abonent->matrixGroup.Get(); group != nullptr && group->record.id == id)
    return group->record.color;
  return m_manager->getMatrixGroupColorById(id);
}

// Trusts the button's own index and does not check which layout it belongs to; both callers here
// have made sure that it is the one on show.
QModelIndex MatrixButtonsTableModel::getIndex(const MatrixButtonEntry& button) const {
  const MatrixLayoutEntry* layout = getLayoutEntryPtr();
  if (layout == nullptr) return {};
  const std::uint64_t columns = Columns();
  return createIndex(static_cast<int>(button.index / columns), static_cast<int>(button.index % columns),
                     const_cast<MatrixButtonEntry*>(&button));
}

QPersistentModelIndex MatrixButtonsTableModel::getPersistentModelIndex(quint64 entry_base_ptr) const {
  // Only a live button of the shown layout names a cell here.
  const MatrixButtonEntry* button = CurrentButton(entry_base_ptr);
  return button ? QPersistentModelIndex(getIndex(*button)) : QPersistentModelIndex();
}

// ---- edits of the buttons

MatrixButtonEntry* MatrixButtonsTableModel::checkMapButtonToEditableLayout(quint64 handle) {
  const MatrixButtonEntry* button = EntryBase::GetMatrixButton(handle);
  // Only a button of the shown layout, stored or copy; a handle of any other layout counts not.
  if (button == nullptr || (button->layout != Stored() && button->layout != m_copy.get())) return nullptr;
  const std::uint64_t position = button->index;
  MatrixLayoutEntry* copy = getEditableLayoutPtr();
  if (copy == nullptr || position >= copy->buttons.size()) return nullptr;
  return &copy->buttons[position];
}

// Replaces what the button holds. It is emptied first, so a handle of 0, or one that leads to no
// abonent, simply clears it. The button must belong to the layout on show, as the notices are
// computed for that grid.
void MatrixButtonsTableModel::assignToButton(MatrixButtonEntry& button, quint64 handle) {
  if (button.layout->info.id != m_layoutId || button.layout != getLayoutEntryPtr()) return;
  const bool was = modified();
  button.ClearAbonent();
  button.record.Clear();
  if (AbonentEntry* abonent = handle != 0 ? EntryBase::GetAbonent(handle, true) : nullptr) {
    const EntryBase* source = EntryBase::FromHandle(handle);
    const auto* slot = dynamic_cast<const SlotEntry*>(source);
    if (slot != nullptr && slot->slotType == SlotType::Free) {
      button.AssignAbonent(*abonent);
      button.record.abonentId = abonent->abonent.id;
    } else if (slot != nullptr && slot->slotType == SlotType::Channel) {
      // For a channel slot the record keeps the slot's index beside the abonent id; a free slot is
      // recorded by the abonent alone.
      button.record.slot = static_cast<std::uint32_t>(slot->index);
      button.AssignAbonent(*abonent);
      button.record.abonentId = abonent->abonent.id;
    } else if (!abonent->HasFreeSlotAssignedToLayoutButton(m_layoutId.toStdWString())) {
      // The handle names something other than a free or channel slot. If the abonent already
      // reports a free slot on a button of this layout, nothing is assigned and the button stays
      // empty.
      button.AssignAbonent(*abonent);
      button.record.abonentId = abonent->abonent.id;
    }
  }
  const QModelIndex cell = getIndex(button);
  emit dataChanged(cell, cell, _rolesList);
  UpdateRightAdjacentSameGroupCount(button);
  // An assignment can also bring the copy back to the stored state, so the notice goes out in both
  // directions.
  if (modified() != was) emit modifiedChanged(modified());
}

void MatrixButtonsTableModel::assignToButton(int row, int column, quint64 entry_ptr) {
  if (row < 0 || column < 0) return;
  MatrixLayoutEntry* copy = getEditableLayoutPtr();
  if (copy == nullptr) return;
  const std::uint64_t columns = Columns();
  // Without this check a column too large would run into a later row: row 1, column 5 of a
  // 4-column grid gives position 9, which is row 2, column 1.
  if (static_cast<std::uint64_t>(column) >= columns) return;
  const std::uint64_t position = static_cast<std::uint64_t>(row) * columns + static_cast<std::uint64_t>(column);
  if (position < copy->buttons.size()) assignToButton(copy->buttons[position], entry_ptr);
}

void MatrixButtonsTableModel::assignToButton(const QModelIndex& button_idx, quint64 entry_ptr) {
  // Only row and column are passed on, and those of another model's index would name an unrelated
  // cell here.
  if (!button_idx.isValid() || button_idx.model() != this) return;
  assignToButton(button_idx.row(), button_idx.column(), entry_ptr);
}

void MatrixButtonsTableModel::assignToButton(quint64 dest_button_entry_ptr, quint64 source_entry_ptr) {
  if (MatrixButtonEntry* button = checkMapButtonToEditableLayout(dest_button_entry_ptr))
    assignToButton(*button, source_entry_ptr);
}

// Each button carries its position, and cells and notices are computed from it, so it must be
// brought in line after every insertion or removal in the list.
void MatrixButtonsTableModel::Renumber(MatrixLayoutEntry& layout) {
  std::uint64_t position = 0;
  for (MatrixButtonEntry& button : layout.buttons) button.index = position++;
}

// Frame for edits that shift the buttons. After checkMapButtonToEditableLayout has returned a
// button the copy exists, so m_copy may be dereferenced. Renumbering comes before the end of the
// reset, because views ask for cells as soon as it ends.
void MatrixButtonsTableModel::EditAtButton(quint64 handle,
                                           const std::function<void(MatrixLayoutEntry&, std::uint64_t)>& edit) {
  const MatrixButtonEntry* button = checkMapButtonToEditableLayout(handle);
  if (button == nullptr) return;
  MatrixLayoutEntry& copy = *m_copy;
  // Read before the edit, which moves the buttons in the list and may leave the pointer naming
  // another one.
  const std::uint64_t p = button->index;
  if (p >= copy.buttons.size()) return;
  const bool was = modified();
  beginResetModel();
  edit(copy, p);
  Renumber(copy);
  copy.UpdateRightAdjacentSameGroupCount();
  endResetModel();
  if (modified() != was) emit modifiedChanged(modified());
  emit buttonsCountChanged();
}

void MatrixButtonsTableModel::insertButtonAfter(quint64 entry_base_ptr) {
  EditAtButton(entry_base_ptr, [](MatrixLayoutEntry& copy, std::uint64_t p) {
    // Inserting after position 2 of 5 buttons puts the new one at 3; the old 3 and 4 get their new
    // numbers 4 and 5 from Renumber.
    copy.buttons.emplace(copy.buttons.begin() + static_cast<std::ptrdiff_t>(p + 1), copy, p + 1);
  });
}

void MatrixButtonsTableModel::insertButtonAfter(const QModelIndex& button_idx) {
  // A cell without a button answers EntryPtr with an empty variant, which converts to 0, the value
  // used here for no entry. An invalid index has no model and is turned away by the comparison.
  if (button_idx.model() == this) insertButtonAfter(button_idx.data(N(R::EntryPtr)).toULongLong());
}

void MatrixButtonsTableModel::removeButton(quint64 entry_base_ptr) {
  EditAtButton(entry_base_ptr, [](MatrixLayoutEntry& copy, std::uint64_t p) {
    // The button leaves its abonent as it goes.
    copy.buttons.erase(copy.buttons.begin() + static_cast<std::ptrdiff_t>(p));
  });
}

void MatrixButtonsTableModel::removeButton(const QModelIndex& button_idx) {
  if (button_idx.model() == this) removeButton(button_idx.data(N(R::EntryPtr)).toULongLong());
}

// Recomputes the group counts of the button's row and announces them. Cells to the right are not
// announced, since a count looks rightwards only and does not depend on what stands to the left.
void MatrixButtonsTableModel::UpdateRightAdjacentSameGroupCount(const MatrixButtonEntry& button) {
  if (getLayoutEntryPtr() == nullptr) return;
  MatrixLayoutEntry& layout = *button.layout;
  const std::uint64_t columns = ColumnsOf(layout);
  const std::uint64_t row = button.index / columns;
  // Only the button's row can have changed its runs.
  layout.UpdateRightAdjacentSameGroupCountInRow(row);
  // The button's own count and those of the cells to its left in its row may have changed.
  for (std::uint64_t column = button.index % columns + 1; column-- > 0;) {
    const std::uint64_t position = row * columns + column;
    if (position >= layout.buttons.size()) break;
    const QModelIndex cell = Cell(layout, position);
    emit dataChanged(cell, cell, group_role_list());
  }
}

// ---- sending

void MatrixButtonsTableModel::applyChanges() {
  // Without a copy there has been no edit and nothing is sent. The copy is kept after sending, so
  // the edits stay on show while the request is under way; an empty id makes it a creation, any
  // other a change.
  if (!m_manager || !m_copy) return;
  auto layout = std::make_shared<RestApi::Layout>();
  m_copy->CopyTo(*layout);
  RestApi::IRestClient& client = m_manager->GetRestClient();
  // The outcome comes back with the server's notification, which resets the model.
  if (!m_copy->info.id.isEmpty()) client.ChangeMatrixLayout(std::move(layout));
  else client.CreateMatrixLayout(std::move(layout));
}

// ---- help text

QString MatrixButtonsTableModel::getButtonDescription(quint64 entry_base_ptr) const {
  // Only a live button of the shown layout is described.
  const MatrixButtonEntry* button = CurrentButton(entry_base_ptr);
  // The cases are tried in order: first a channel slot whose connections make it unavailable, then
  // the button's own connection with its partners. The bare title is the answer whenever there is
  // nothing more to tell.
  if (button == nullptr) return {};
  const QString title = button->GetAbonentTitleOrId();
  if (const SlotEntry* slot = button->GetChannelSlotEntry(); slot != nullptr && slot->HasAnyConnections()) {
    const IcomAbonentEntry* only = slot->CheckGetOnlyOneSelfInConnection();
    if (only == nullptr)
      return tr("%1 \u2013 slot %2 is unavailable due to multiple connections").arg(title, slot->prefix);
    // The slot has exactly one connection of its own, but one without a matrix connection id,
    // which the text reports as not made by an operator.
    if (only->connection->GetMatrixConnectionId().isEmpty())
      return tr("%1 \u2013 slot %2 is unavailable due to having non-operator intercom connection")
          .arg(title, slot->prefix);
  }
  const IcomAbonentEntry* self = button->GetSelfIcomAbonentEntry();
  // A connection with fewer than two members has no partner to name.
  if (self == nullptr || self->connection->members.size() < 2) return title;
  if (self->connection->members.size() == 2) {
    const IcomAbonentEntry* partner = self->GetPartnerEntry();
    const AbonentEntry* abonent = partner ? partner->GetAbonentEntry() : nullptr;
    if (abonent == nullptr) return title;
    // Both texts go into a single arg call; with chained calls a place marker inside the title
    // would be replaced as well.
    return tr("%1 \u2013 CONNECTION PARTNER: %2").arg(title, abonent->GetGroupAndTitleOrId());
  }
  QStringList others;
  for (const IcomAbonentEntry& member : self->connection->members) {
    if (&member == self) continue;
    const AbonentEntry* abonent = member.GetAbonentEntry();
    // One member without an abonent drops the whole list, so the text never shows an incomplete
    // group. With 4 members, all known, it names the 3 others.
    if (abonent == nullptr) return title;
    others << abonent->GetGroupAndTitleOrId();
  }
  return self->connection->HasReplicationMaster()
             ? tr("%1 \u2013 CONNECTION GROUP: REPLICATION: %2").arg(title, others.join(", "))
             : tr("%1 \u2013 CONNECTION GROUP: CONFERENCE: %2").arg(title, others.join(", "));
}

}  // namespace TolVoder::Ui
