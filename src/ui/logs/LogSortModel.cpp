#include "ui/logs/LogSortModel.h"

#include <QAbstractProxyModel>
#include <QStringList>

#include "ui/logs/LogTableModel.h"

namespace TolVoder::Ui {

void LogSortModel::SetLogModel(LogTableModel* model) {
  if (model == nullptr) return;
  if (model != m_model) {
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    // Connected before the proxies are: the keys are dropped before the proxy sorts changed rows.
    const auto stale = [this] { m_sortKeysValid = false; };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, stale);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, stale);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, stale);
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
    m_sortKeysValid = false;
  }
  m_model = model;
  setSourceBaseItemModel(model);
}

const std::vector<LogSortModel::SortKey>& LogSortModel::SortKeys(int column) const {
  if (m_sortKeysValid && column == m_sortKeysColumn && sortRole() == m_sortKeysRole) return m_sortKeys;
  m_sortKeys.clear();
  // Rows pass the column rearranger unchanged; only the column is mapped.
  const auto* columns = qobject_cast<const QAbstractProxyModel*>(sourceModel());
  const int rows = m_model->rowCount();
  const int sourceColumn =
      columns != nullptr && rows > 0 ? columns->mapToSource(columns->index(0, column)).column() : -1;
  if (sourceColumn >= 0) {
    m_sortKeys.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      const QModelIndex cell = m_model->index(row, sourceColumn);
      SortKey key;
      key.value = m_model->data(cell, sortRole());
      key.isText = key.value.typeId() == QMetaType::QString;
      if (key.isText) key.text = key.value.toString();
      key.title = m_model->data(cell, kTitleRole).toString();
      m_sortKeys.push_back(std::move(key));
    }
  }
  m_sortKeysColumn = column;
  m_sortKeysRole = sortRole();
  m_sortKeysValid = true;
  return m_sortKeys;
}

bool LogSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (!m_model || left.column() != right.column()) return BaseSortFilterProxyModel::lessThan(left, right);
  const std::vector<SortKey>& keys = SortKeys(left.column());
  const auto size = static_cast<int>(keys.size());
  if (left.row() < 0 || right.row() < 0 || left.row() >= size || right.row() >= size)
    return BaseSortFilterProxyModel::lessThan(left, right);
  const SortKey& a = keys[static_cast<std::size_t>(left.row())];
  const SortKey& b = keys[static_cast<std::size_t>(right.row())];
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  // The same rule as the common proxy's, step by step.
  if (a.isText && b.isText) {
    if (a.text == b.text)
      return ascending ? a.title.compare(b.title, Qt::CaseInsensitive) < 0
                       : b.title.compare(a.title, Qt::CaseInsensitive) < 0;
    if (a.text.isEmpty() != b.text.isEmpty()) return ascending ? b.text.isEmpty() : a.text.isEmpty();
    if (!isSortLocaleAware()) return QString::compare(a.text, b.text, sortCaseSensitivity()) < 0;
  }
  return BaseSortFilterProxyModel::lessThan(left, right);
}

int LogSortModel::getSourceRow(int row) const {
  const QModelIndex source = mapToSourceDataModel(index(row, 0));
  return source.isValid() ? source.row() : -1;
}

int LogSortModel::getSourceColumnOf(int column) const {
  const QModelIndex source = mapToSourceDataModel(index(0, column));
  return source.isValid() ? source.column() : -1;
}

QVariant LogSortModel::getRecord(int row) const {
  if (!m_model) return {};
  return m_model->getRecord(getSourceRow(row));
}

QVariant LogSortModel::getCell(int row, int column) const {
  if (!m_model) return {};
  const QVariant cell = m_model->getCell(getSourceRow(row), getSourceColumnOf(column));
  return cell.isValid() ? QVariant(cell.toString()) : cell;
}

QVariant LogSortModel::getRecords(const QModelIndexList& selected) const {
  QStringList texts;
  if (!m_model) return texts;
  for (const QModelIndex& index : selected) {
    // Only indexes of this proxy name its rows.
    const int row = index.model() == this ? getSourceRow(index.row()) : -1;
    texts.append(m_model->getRecord(row).toString());
  }
  return texts;
}

int LogSortModel::getRowHeight(int row) const { return m_model ? m_model->getRowHeight(getSourceRow(row)) : -1; }

QList<int> LogSortModel::sortDisabledRoles() const { return m_model ? m_model->sortDisabledRoles() : QList<int>(); }

}  // namespace TolVoder::Ui
