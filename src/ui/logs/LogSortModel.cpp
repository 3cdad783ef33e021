/*
 * Passes a table view's requests to the log model after translating proxy rows and columns to
 * source ones. The sort is kept here as well as sent on, so it can be chosen before SetLogModel
 * supplies a model. With no model, or a row that maps to nothing, the reads give an invalid value,
 * an empty text or list, or -1.
 */
#include "ui/logs/LogSortModel.h"

#include <QAbstractProxyModel>
#include <QStringList>

#include "ui/logs/LogTableModel.h"

namespace TolVoder::Ui {

void LogSortModel::SetLogModel(LogTableModel* model) {
  if (model == nullptr) return;
  m_model = model;
  setSourceBaseItemModel(model);
  // Drops the former model's connection, so that its loads no longer raise rowsReplaced here.
  disconnect(m_replaced);
  m_replaced = connect(model, &LogTableModel::rowsReplaced, this, &LogSortModel::rowsReplaced);
  // A sort chosen before the model came goes to it; an unchosen one leaves another table's.
  if (m_sortChosen) m_model->SetSort(roleForSortColumn(), m_sortOrder);
}

void LogSortModel::setSortParams(int sort_role, Qt::SortOrder order) {
  m_sortChosen = true;
  m_sortOrder = order;
  SetRoleForSortColumn(sort_role);
  if (m_model) m_model->SetSort(sort_role, order);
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
  // An invalid cell stays invalid rather than turning into an empty text.
  return cell.isValid() ? QVariant(cell.toString()) : cell;
}

QVariant LogSortModel::getRecords(const QModelIndexList& selected) const {
  QStringList texts;
  if (!m_model) return texts;
  for (const QModelIndex& index : selected) {
    // Only indexes of this proxy name its rows.
    const int row = index.model() == this ? getSourceRow(index.row()) : -1;
    // A row of -1 gives an empty text, so the list keeps one entry for each selected index.
    texts.append(m_model->getRecord(row).toString());
  }
  return texts;
}

int LogSortModel::getRowHeight(int row) const { return m_model ? m_model->getRowHeight(getSourceRow(row)) : -1; }

QList<int> LogSortModel::sortDisabledRoles() const { return m_model ? m_model->sortDisabledRoles() : QList<int>(); }

}  // namespace TolVoder::Ui
