/*
 * Keeps an entry tree's columns, role names and change signals in step with the item-model
 * protocol. Each insertion, removal or reset first claims m_open, so only one of them is open at a
 * time; a begin inside another pair, or an end of the wrong kind, is dropped. New role names or
 * columns are set inside a reset, their own or one the caller already has open. The column headers
 * also decide which roles stand behind Display and Edit, and so shape the roles sent with
 * dataChanged.
 */
#include "ui/models/EntryTreeModel.h"

#include <QtDebug>

#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

int EntryTreeModel::columnCount(const QModelIndex& parent) const {
  // Children hang under the first column only, as views and proxies expect of a tree.
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(m_columnHeaders.size());
}

// Each section answers with a map, not a plain string; DeviceTreeExport::CsvHeaderLine takes its
// "text".
QVariant EntryTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= static_cast<int>(m_columnHeaders.size())) return {};
  const ColumnHeader& header = m_columnHeaders[static_cast<std::size_t>(section)];
  return QVariantMap{{"text", header.text}, {"shortText", header.shortText}, {"value", header.role}};
}

int EntryTreeModel::getColumnRole(int column) const { return ColumnRole(column); }

QPersistentModelIndex EntryTreeModel::getPersistentModelIndex(qulonglong entryHandle) const {
  // Resolved among the live entries: a number from QML is never taken for an address.
  const IntercomBaseEntry* entry = IntercomBaseEntry::FromHandle(entryHandle);
  return entry != nullptr ? QPersistentModelIndex(IndexOfEntry(*entry)) : QPersistentModelIndex();
}

// Negative roles stop here because ColumnRole and EffectiveRole give -1 for a column without a
// role.
bool EntryTreeModel::CallEditCallback(const EntryBase& entry, const QVariant& value, int role) const {
  if (!m_editCallback || role < 0) return false;
  return m_editCallback(entry, value, role) != -1;
}

// A name from the list replaces a base name of the same role. While an insertion or removal is
// open the reset is refused and the old names stay.
void EntryTreeModel::SetRoleNames(const QHash<int, QByteArray>& baseNames, const QList<int>& roles) {
  if (!BeginOwnReset()) return;
  m_roleNames = baseNames;
  for (int role : roles) {
    const QByteArray name = RoleToStr(role).toLocal8Bit();
    if (!name.isEmpty()) m_roleNames.insert(role, name);
  }
  EndOwnReset();
}

void EntryTreeModel::SetColumnHeaders(const ColumnHeaders& headers,
                                      const std::function<void(int, QVariantMap&)>& describe) {
  if (!BeginOwnReset()) return;
  m_columnHeaders = headers;
  QVariantList columns;
  columns.reserve(static_cast<qsizetype>(headers.size()));
  for (const ColumnHeader& header : headers) {
    QVariantMap column{{"name", header.text}, {"role", header.role}};
    // `describe` must be callable; it finds "name" and "role" already in the map and can overwrite
    // them.
    describe(header.role, column);
    columns.append(column);
  }
  // allColumns is set after this, so whatever reacts to it finds the new headers in place. In a
  // joined reset the caller's reset is still open at that moment.
  EndOwnReset();
  m_allColumns.setValue(m_allColumns.value());  // drops a binding, keeps the value
  if (m_allColumns.value() != columns) m_allColumns.setValue(columns);
}

void EntryTreeModel::EmitDataChanged(const EntryBase& entry, int row, const QList<int>& roles) {
  EmitDataChanged(entry, row, entry, row, roles);
}

void EntryTreeModel::EmitDataChanged(const EntryBase& first, int firstRow, const EntryBase& last, int lastRow,
                                     const QList<int>& roles) {
  const int columns = static_cast<int>(m_columnHeaders.size());
  if (columns == 0) return;
  // One signal over the rows; when a column shows a changed role, its text changed too.
  bool shown = false;
  for (int column = 0; column < columns && !shown; ++column) shown = roles.contains(ColumnRole(column));
  QList<int> changed;
  // Say only column 1 of three shows the changed role 40: the signal carries 40, Display and Edit.
  // If no column shows it, 40 goes alone. An empty list stays empty, which Qt reads as every role.
  if (shown) {
    changed.reserve(roles.size() + 2);
    changed << roles << Qt::DisplayRole << Qt::EditRole;
  }
  emit dataChanged(MakeIndex(firstRow, 0, first), MakeIndex(lastRow, columns - 1, last), shown ? changed : roles);
}

void EntryTreeModel::OnBeginResetModel() {
  if (!BeginPair(Open::Reset)) return;
  beginResetModel();
}

void EntryTreeModel::OnEndResetModel() {
  if (m_open != Open::Reset) return Ignore("end of a reset");
  // Views read the model again as soon as endResetModel signals, so whatever ResetDone refreshes
  // must be ready before it.
  ResetDone();
  endResetModel();
  m_open = Open::None;
}

void EntryTreeModel::OnEndInsertRows() { EndInsert(false); }
void EntryTreeModel::OnEndRemoveRows() { EndRemove(false); }

// Must be called before the lists change, as Qt requires. An empty range, such as first 2 and last
// 1, opens nothing and returns false, so no end is due.
bool EntryTreeModel::BeginInsert(const QModelIndex& parent, int first, int last) {
  if (first > last || !BeginPair(Open::Insert)) return false;
  beginInsertRows(parent, first, last);
  return true;
}

bool EntryTreeModel::BeginRemove(const QModelIndex& parent, int first, int last) {
  if (first > last || !BeginPair(Open::Remove)) return false;
  beginRemoveRows(parent, first, last);
  return true;
}

bool EntryTreeModel::EndInsert(bool optional) {
  if (m_open != Open::Insert) {
    if (!optional) Ignore("end of an insertion");
    return false;
  }
  // Cleared first: endInsertRows runs the handlers of rowsInserted, and one that begins a new pair
  // would otherwise be refused.
  m_open = Open::None;
  endInsertRows();
  return true;
}

bool EntryTreeModel::EndRemove(bool optional) {
  if (m_open != Open::Remove) {
    if (!optional) Ignore("end of a removal");
    return false;
  }
  m_open = Open::None;
  endRemoveRows();
  return true;
}

bool EntryTreeModel::BeginOwnReset() {
  // Inside a reset the caller opened, the change joins it.
  if (m_open == Open::Reset) {
    m_joinedReset = true;
    return true;
  }
  if (!BeginPair(Open::Reset)) return false;
  beginResetModel();
  return true;
}

void EntryTreeModel::EndOwnReset() {
  if (m_joinedReset) {
    // m_open stays at Reset, because the caller's OnEndResetModel still has to find it there.
    m_joinedReset = false;
    return;
  }
  endResetModel();
  m_open = Open::None;
}

bool EntryTreeModel::BeginPair(Open kind) {
  if (m_open != Open::None) {
    Ignore("begin inside an open notification");
    return false;
  }
  m_open = kind;
  return true;
}

// Only the first mismatch of a model is logged; later ones just raise the count.
void EntryTreeModel::Ignore(const char* what) {
  if (m_ignored++ == 0) qWarning("%s: %s without its pair, ignored", metaObject()->className(), what);
}

}  // namespace TolVoder::Ui
