/*
 * Shows a data model through two stacked proxies: an inner one that orders the columns and this
 * one, which hides columns and filters and sorts rows. Column choices are kept as roles and turned
 * into positions by two lists: the ordered (data column, role) pairs and the positions among them
 * that are shown. Both lists must be rebuilt, pairs first, before sorting or column lookups use
 * them. Order, filter and sort role outlive a source, so the next one is shown the same way.
 */
#include "ui/models/BaseSortFilterProxyModel.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "ui/data/EntryBase.h"

namespace TolVoder::Ui {

BaseSortFilterProxyModel::BaseSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
  QSortFilterProxyModel::setSourceModel(&m_colsRearrangeModel);
  // The count is signalled on every event that can alter the row total, so it may be signalled
  // with the number unchanged, as after a plain sort. The layout change matters because
  // invalidate() reports its refiltering that way and not as inserted or removed rows.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(this, signal, this, &BaseSortFilterProxyModel::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &BaseSortFilterProxyModel::countChanged);
  connect(this, &QAbstractItemModel::layoutChanged, this, &BaseSortFilterProxyModel::countChanged);
  // First receiver: the rearranger has its columns before anybody else hears of the change.
  connect(this, &BaseSortFilterProxyModel::columnsOrderChanged, this, [this] {
    QVector<int> columns;
    columns.reserve(static_cast<qsizetype>(m_colsRearrangeModelSourceColumns.size()));
    for (const auto& [column, role] : m_colsRearrangeModelSourceColumns) columns << column;
    m_colsRearrangeModel.setSourceColumns(columns);
  });
  setFilterCaseSensitivity(Qt::CaseInsensitive);
  // With -1 the text is looked for in all columns of the rearranger, including those that
  // columnsFilter hides from view.
  setFilterKeyColumn(-1);
}

// The cast goes sideways from QObject to the interface, so it must be dynamic; an object without
// the interface becomes null and clears the source.
void BaseSortFilterProxyModel::setSourceBaseItemModelObject(QObject* source) {
  setSourceBaseItemModel(dynamic_cast<IBaseItemModel*>(source));
}

void BaseSortFilterProxyModel::setSourceBaseItemModel(IBaseItemModel* source) {
  // Compared before the members are overwritten; afterwards the old source could no longer be told
  // from the new one.
  const bool changed = source != sourceBaseItemModel();
  if (!source || !source->ToModel()) {
    ClearSource();
    if (changed) emit sourceBaseItemModelChanged();
    return;
  }
  // Drops the link to the former source, whose later destruction would otherwise clear the new
  // one.
  disconnect(m_sourceDestroyed);
  m_source = source;
  m_sourceModel = source->ToModel();
  // The columns are worked out before the rearranger gets the model, so its rows first appear in
  // the right column order.
  checkUpdateColumnsOrderFromSourceModel();
  updateSorting(sortOrder());
  m_colsRearrangeModel.setSourceModel(m_sourceModel);
  // A source destroyed before this proxy leaves it empty, never pointing at freed memory. Made
  // after the rearranger's own connection, which lets go of the dying model first.
  m_sourceDestroyed = connect(m_sourceModel, &QObject::destroyed, this, [this] {
    ClearSource();
    emit sourceBaseItemModelChanged();
  });
  // Assigning the notifier also ends the subscription to the former source. When the column set
  // changes, the lists are rebuilt first and the sort is applied after, since the sort column may
  // now stand at another position.
  m_allColumnsNotifier = source->GetAllColumnsProperty()->addNotifier([this] {
    checkUpdateColumnsOrderFromSourceModel();
    updateSorting(sortOrder());
  });
  setSortRole(Qt::DisplayRole);
  if (changed) emit sourceBaseItemModelChanged();
}

// Empties everything tied to the source but keeps the roles the user chose. The pointers go before
// the rearranger is reset, so whatever reacts to that reset already finds valid() false.
void BaseSortFilterProxyModel::ClearSource() {
  disconnect(m_sourceDestroyed);
  m_allColumnsNotifier = {};
  m_source = nullptr;
  m_sourceModel = nullptr;
  m_colsRearrangeModelSourceColumns.clear();
  m_sortFilterModelToColsRearrangeModelColumnIdxs.clear();
  m_colsRearrangeModel.setSourceModel(nullptr);
  m_colsRearrangeModel.setSourceColumns({});
}

QList<int> BaseSortFilterProxyModel::columnsFilter() const {
  QList<int> roles(m_columnsFilter.begin(), m_columnsFilter.end());
  // A set has no fixed order; sorting gives the same list for the same filter each time.
  std::sort(roles.begin(), roles.end());
  return roles;
}

void BaseSortFilterProxyModel::setColumnsFilter(const QList<int>& roles) {
  const QSet<int> filter(roles.begin(), roles.end());
  if (filter == m_columnsFilter) return;
  m_columnsFilter = filter;
  // The shown positions are rebuilt before the signal, so a receiver asking for a column's role
  // gets the new answer; invalidate() then filters rows and columns again.
  if (valid()) initSortFilterModelToColsRearrangeModelColumnIdxs();
  emit columnsFilterChanged();
  if (valid()) invalidate();
}

// Without a source the order is only stored; it takes effect when a source is set.
void BaseSortFilterProxyModel::setColumnsOrder(const QList<int>& roles) {
  if (roles == m_columnsOrder) return;
  m_columnsOrder = roles;
  checkUpdateColumnsOrderFromSourceModel();
}

// Merges the wanted order with the columns the source has. Roles missing from the order are
// appended in header order, and ordered roles the source lacks stay in the order but get no
// column. With header roles 10, 20, 30 and the order 30, 10, the order becomes 30, 10, 20 and the
// pairs (2,30), (0,10), (1,20).
void BaseSortFilterProxyModel::checkUpdateColumnsOrderFromSourceModel() {
  const ColumnHeaders* headers = Headers();
  if (!headers) return;
  const QList<int> before = m_columnsOrder;
  bool appended = false;
  std::map<int, int> columnOfRole;
  for (std::size_t i = 0; i < headers->size(); ++i) {
    const int role = (*headers)[i].role;
    if (!before.contains(role) && !m_columnsOrder.contains(role)) {
      m_columnsOrder << role;
      appended = true;
    }
    columnOfRole[role] = static_cast<int>(i);
  }
  std::vector<std::pair<int, int>> columns;
  for (int role : std::as_const(m_columnsOrder)) {
    const auto found = columnOfRole.find(role);
    if (found != columnOfRole.end()) columns.emplace_back(found->second, role);
  }
  // Nothing is signalled when neither the pairs nor the order grew or changed, which also spares
  // the rearranger a needless update.
  if (columns == m_colsRearrangeModelSourceColumns && !appended) return;
  m_colsRearrangeModelSourceColumns = std::move(columns);
  initSortFilterModelToColsRearrangeModelColumnIdxs();
  emit columnsOrderChanged();
}

// Lists the rearranged positions that pass the column filter; the index in the list is the proxy
// column. With the order 30, 10, 20 and a filter of 10 and 20 the list is 1, 2.
void BaseSortFilterProxyModel::initSortFilterModelToColsRearrangeModelColumnIdxs() {
  if (!valid()) return;
  m_sortFilterModelToColsRearrangeModelColumnIdxs.clear();
  for (std::size_t p = 0; p < m_colsRearrangeModelSourceColumns.size(); ++p)
    if (Shown(m_colsRearrangeModelSourceColumns[p].second))
      m_sortFilterModelToColsRearrangeModelColumnIdxs << static_cast<int>(p);
}

// Several terms separated by a semicolon or a space match as alternatives: "ivan petrov" becomes
// "ivan|petrov". Trailing separators are cut, so "ivan;" does not end in an empty alternative,
// which would match every row.
void BaseSortFilterProxyModel::setFilterText(const QString& text) {
  if (text == m_filterText) return;
  m_filterText = text;
  emit filterTextChanged();
  static const QRegularExpression separators(QStringLiteral("[; ]"));
  if (text.contains(separators)) {
    QString pattern = text;
    pattern.replace(separators, QStringLiteral("|"));
    while (pattern.endsWith(QLatin1Char('|'))) pattern.chop(1);
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    // Terms are not escaped, so an expression can be invalid: it then matches no row.
    if (!expression.isValid()) qDebug() << "filter expression:" << expression.errorString() << false;
    setFilterRegularExpression(expression);
  } else {
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A single term is escaped by the fixed-string call, so its special characters are matched
    // literally, unlike the terms of the branch above.
    setFilterFixedString(text);
  }
  // Setting the expression has refiltered already; the sort is kept.
}

void BaseSortFilterProxyModel::setAllRowsHidden(bool hidden) {
  if (hidden == m_allRowsHidden) return;
  m_allRowsHidden = hidden;
  if (valid()) invalidate();
  emit allRowsHiddenChanged();
}

bool BaseSortFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (m_allRowsHidden) return false;
  if (filterRegularExpression().pattern().isEmpty()) return true;
  // An invalid expression matches no row.
  if (!filterRegularExpression().isValid()) return false;
  return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

// The column given is the rearranger's, so it is turned into a data-model column before its header
// role is looked up. Without a filter every column passes, even when there is no source.
bool BaseSortFilterProxyModel::filterAcceptsColumn(int source_column, const QModelIndex&) const {
  if (m_columnsFilter.isEmpty()) return true;
  const ColumnHeaders* headers = Headers();
  if (!headers) return false;
  const int column = m_colsRearrangeModel.sourceColumnForProxyColumn(source_column);
  if (column < 0 || column >= static_cast<int>(headers->size())) return false;
  const int role = (*headers)[static_cast<std::size_t>(column)].role;
  return role >= 0 && m_columnsFilter.contains(role);
}

// Goes from proxy column to rearranged position to data-model column. With the order 30, 10, 20
// over headers 10, 20, 30 and only 10 and 20 shown, proxy column 0 is position 1 and so data
// column 0.
int BaseSortFilterProxyModel::getSourceColumn(SortFilterModelColumnIdx column) const {
  const ColumnHeaders* headers = Headers();
  if (!headers || column < 0 || column >= m_sortFilterModelToColsRearrangeModelColumnIdxs.size()) return -1;
  const int rearranged = m_sortFilterModelToColsRearrangeModelColumnIdxs[column];
  if (rearranged < 0 || rearranged >= static_cast<int>(headers->size())) return -1;
  return m_colsRearrangeModel.sourceColumnForProxyColumn(rearranged);
}

SortFilterModelColumnIdx BaseSortFilterProxyModel::getProxyColumn(int sourceColumn) const {
  if (sourceColumn < 0) return -1;
  const int rearranged = m_colsRearrangeModel.proxyColumnForSourceColumn(sourceColumn);
  if (rearranged < 0) return -1;
  // indexOf gives -1 for a column that exists but is filtered out, which is the result callers
  // expect for hidden.
  return static_cast<int>(m_sortFilterModelToColsRearrangeModelColumnIdxs.indexOf(rearranged));
}

int BaseSortFilterProxyModel::ProxyColumnRole(SortFilterModelColumnIdx column) const {
  const ColumnHeaders* headers = Headers();
  const int source = getSourceColumn(column);
  if (!headers || source < 0 || source >= static_cast<int>(headers->size())) return -1;
  return (*headers)[static_cast<std::size_t>(source)].role;
}

int BaseSortFilterProxyModel::getColumnRole(SortFilterModelColumnIdx column) const { return ProxyColumnRole(column); }

// Moves roles within the stored order, not positions on screen, so hidden columns keep a place in
// it. The rearranger then carries out the visible change through columnsOrderChanged.
bool BaseSortFilterProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                           const QModelIndex& destinationParent, int destinationChild) {
  if (count < 1 || sourceColumn == destinationChild || sourceParent.isValid() || destinationParent.isValid() ||
      !valid())
    return false;
  if (getSourceColumn(sourceColumn) < 0) return false;
  const int movedRole = ProxyColumnRole(sourceColumn);
  const int pS = static_cast<int>(m_columnsOrder.indexOf(movedRole));
  if (pS < 0) return false;
  int pD = -1;
  // A destination equal to the column count means behind the last shown column; there is no role
  // to look up there, so the place after the last one's role is used.
  if (destinationChild == columnCount()) {
    if (getSourceColumn(destinationChild - 1) < 0) return false;
    const int last = static_cast<int>(m_columnsOrder.indexOf(ProxyColumnRole(destinationChild - 1)));
    if (last < 0) return false;
    pD = last + 1;
  } else {
    if (getSourceColumn(destinationChild) < 0) return false;
    pD = static_cast<int>(m_columnsOrder.indexOf(ProxyColumnRole(destinationChild)));
    if (pD < 0) return false;
  }
  const int size = static_cast<int>(m_columnsOrder.size());
  // A target inside the moved run is no move, and a run reaching past the end of the order is
  // refused.
  if (pD == pS || pD > size || (pS < pD && pD < pS + count) || pS + count > size) return false;
  QList<int> order = m_columnsOrder;
  const QList<int> moved = order.mid(pS, count);
  order.remove(pS, count);
  // Taking the run out shifts later places down. Moving the first of 10, 20, 30, 40 before 30 has
  // target 2, which becomes 1 after the removal, giving 20, 10, 30, 40.
  if (pD > pS) pD -= count;
  for (int i = 0; i < count; ++i) order.insert(pD + i, moved[i]);
  m_columnsOrder = order;
  checkUpdateColumnsOrderFromSourceModel();
  return true;
}

bool BaseSortFilterProxyModel::moveRootColumn(SortFilterModelColumnIdx source_column,
                                              SortFilterModelColumnIdx destination_column) {
  if (source_column < 0 || destination_column < 0) return false;
  return moveColumns({}, source_column, 1, {}, destination_column);
}

void BaseSortFilterProxyModel::setSortParams(int sort_role, Qt::SortOrder order) {
  if (sort_role == m_roleForSortColumn && order == sortOrder()) return;
  m_roleForSortColumn = sort_role;
  updateSorting(order);
  emit roleForSortColumnChanged();
}

void BaseSortFilterProxyModel::SetRoleForSortColumn(int role) {
  if (role == m_roleForSortColumn) return;
  m_roleForSortColumn = role;
  emit roleForSortColumnChanged();
}

// Finds the proxy column that now carries the sort role and sorts by it. If the role is unset,
// absent from the source or hidden, the sort in force is left as it is and the role is kept for a
// later call.
void BaseSortFilterProxyModel::updateSorting(Qt::SortOrder order) {
  const ColumnHeaders* headers = Headers();
  if (!headers || m_roleForSortColumn == -1) return;
  const auto header = std::find_if(headers->begin(), headers->end(),
                                   [this](const ColumnHeader& h) { return h.role == m_roleForSortColumn; });
  if (header == headers->end()) return;
  const int rearranged = m_colsRearrangeModel.proxyColumnForSourceColumn(static_cast<int>(header - headers->begin()));
  if (rearranged < 0) return;
  const int column = static_cast<int>(m_sortFilterModelToColsRearrangeModelColumnIdxs.indexOf(rearranged));
  if (column < 0) return;
  sort(column, order);
}

// The toolkit sorts descending by calling this with the two sides swapped, so whatever must not
// turn with the direction has to undo that swap here: ties by title and empty texts last.
bool BaseSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant l = left.data(sortRole());
  const QVariant r = right.data(sortRole());
  if (l.metaType() == r.metaType() && l == r) return titleLessThanForceAscending(left, right);
  auto empty = [](const QVariant& value) { return value.typeId() == QMetaType::QString && value.toString().isEmpty(); };
  const bool leftEmpty = empty(l);
  const bool rightEmpty = empty(r);
  // Descending, whether "B" precedes an empty text is asked as empty less than "B"; answering with
  // leftEmpty yields true, so "B" still comes first.
  if (leftEmpty != rightEmpty) return sortOrder() == Qt::AscendingOrder ? rightEmpty : leftEmpty;
  // Texts as the toolkit compares them, without reading both cells a second time.
  if (l.typeId() == QMetaType::QString && r.typeId() == QMetaType::QString && !isSortLocaleAware())
    return QString::compare(l.toString(), r.toString(), sortCaseSensitivity()) < 0;
  return QSortFilterProxyModel::lessThan(left, right);
}

bool BaseSortFilterProxyModel::titleLessThanForceAscending(const QModelIndex& left, const QModelIndex& right) const {
  const QString l = left.data(kTitleRole).toString();
  const QString r = right.data(kTitleRole).toString();
  // The swapped comparison cancels the toolkit's own swap, so titles within a tie run from A to Z
  // in both directions.
  return sortOrder() == Qt::AscendingOrder ? l.compare(r, Qt::CaseInsensitive) < 0
                                           : r.compare(l, Qt::CaseInsensitive) < 0;
}

// An index has two layers to cross, this proxy and then the rearranger; the way back takes them in
// reverse. The model check comes first because mapping an index of another model is not allowed.
QModelIndex BaseSortFilterProxyModel::mapToSourceDataModel(const QModelIndex& proxy_index) const {
  if (!valid() || proxy_index.model() != this) return {};
  return m_colsRearrangeModel.mapToSource(mapToSource(proxy_index));
}

QModelIndex BaseSortFilterProxyModel::mapFromSourceDataModel(const QModelIndex& source_index) const {
  if (!valid() || source_index.model() != m_sourceModel) return {};
  return mapFromSource(m_colsRearrangeModel.mapFromSource(source_index));
}

QPersistentModelIndex BaseSortFilterProxyModel::getPersistentModelIndex(qulonglong entry_base_ptr) const {
  if (!valid() || entry_base_ptr == 0) return {};
  const EntryBase* entry = EntryBase::FromHandle(entry_base_ptr);
  if (!entry) return {};
  QModelIndex row = m_source->GetPersistentModelIndex(*entry);
  if (!row.isValid()) return {};
  // The row in a shown column, as the data model's own column may be left out.
  if (m_colsRearrangeModel.proxyColumnForSourceColumn(row.column()) < 0) {
    const int shown = getSourceColumn(0);
    if (shown < 0) return {};
    row = row.siblingAtColumn(shown);
  }
  return QPersistentModelIndex(mapFromSourceDataModel(row));
}

// Walks each selected range row by row, left to right. Ranges of another model are skipped, as
// their positions mean nothing here.
QVariantList BaseSortFilterProxyModel::selectedCellsData(QItemSelectionModel* selection, int role) const {
  QVariantList result;
  if (!selection) return result;
  const Qt::ItemFlags wanted = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  for (const QItemSelectionRange& range : selection->selection()) {
    if (range.model() != this) continue;
    const QModelIndex parent = range.parent();
    for (int row = range.top(); row <= range.bottom(); ++row) {
      for (int column = range.left(); column <= range.right(); ++column) {
        const QModelIndex cell = index(row, column, parent);
        if (cell.isValid() && (flags(cell) & wanted) == wanted) result.push_back(data(cell, role));
      }
    }
  }
  return result;
}

}  // namespace TolVoder::Ui
