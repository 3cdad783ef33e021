/*
 * Turns rows of a QML view, or indexes already selected, into single calls on a selection model.
 * selectViewRows asks the view for one index per row, AsRanges joins neighbours, and one select
 * call applies them. deselectDescendants works on the ranges the selection already holds, while
 * selectedData only reads. No state is kept between calls.
 */
#include "ui/RowSelection.h"

#include <QMetaObject>
#include <QPoint>
#include <QVariant>
#include <QtGlobal>
#include <algorithm>

namespace TolVoder::Ui {

QItemSelection RowSelection::AsRanges(const QModelIndexList& indexes) {
  QItemSelection ranges;
  QModelIndex first, last;
  for (const QModelIndex& index : indexes) {
    if (!index.isValid()) continue;
    // Only a step of exactly one row down extends a range: rows 3, 4, 5, 9 give 3-5 and 9, while
    // 5, 4, 3 or a repeated row give a range each.
    if (last.isValid() && index.model() == last.model() && index.parent() == last.parent() &&
        index.column() == last.column() && index.row() == last.row() + 1) {
      last = index;
      continue;
    }
    if (first.isValid()) ranges.append(QItemSelectionRange(first, last));
    first = last = index;
  }
  if (first.isValid()) ranges.append(QItemSelectionRange(first, last));
  return ranges;
}

bool RowSelection::selectViewRows(QObject* selection, QObject* view, int from, int to) {
  auto* model = qobject_cast<QItemSelectionModel*>(selection);
  if (model == nullptr || view == nullptr) {
    qWarning("RowSelection.selectViewRows: no selection model or no view given");
    return false;
  }
  const int rows = view->property("rows").toInt();
  // With 5 rows, from 7 and to 2 give low 2 and high 4. An empty view, or one without a "rows"
  // property, gives high -1: the loop is skipped and the call still returns true.
  const int low = std::max(0, std::min(from, to)), high = std::min(rows - 1, std::max(from, to));
  QModelIndexList indexes;
  indexes.reserve(std::max(0, high - low + 1));
  for (int row = low; row <= high; ++row) {
    QModelIndex index;
    if (!QMetaObject::invokeMethod(view, "modelIndex", Qt::DirectConnection, Q_RETURN_ARG(QModelIndex, index),
                                   Q_ARG(QPoint, QPoint(0, row)))) {
      // The view is QML's: its look-up is found by name, and a miss must not pass silently.
      qWarning("RowSelection.selectViewRows: the view has no modelIndex(point)");
      return false;
    }
    indexes.append(index);
  }
  const QItemSelection ranges = AsRanges(indexes);
  // Select without Clear adds to what is already selected. A failed look-up returned earlier, so
  // rows are never applied in part.
  if (!ranges.isEmpty()) model->select(ranges, QItemSelectionModel::Select);
  return true;
}

QVariantList RowSelection::selectedData(QItemSelectionModel* selection, int role) {
  QVariantList result;
  if (selection == nullptr) {
    qWarning("RowSelection.selectedData: no selection model given");
    return result;
  }
  const QAbstractItemModel* model = selection->model();
  if (model == nullptr) return result;
  const QModelIndexList indexes =
      selection->hasSelection() ? selection->selectedIndexes() : QModelIndexList{selection->currentIndex()};
  result.reserve(indexes.size());
  for (const QModelIndex& index : indexes)
    if (index.isValid()) result.append(model->data(index, role));
  return result;
}

bool RowSelection::deselectDescendants(QItemSelectionModel* selection, const QModelIndex& ancestor) {
  if (selection == nullptr) {
    qWarning("RowSelection.deselectDescendants: no selection model given");
    return false;
  }
  // An invalid index is not taken as the root of everything: nothing is deselected.
  if (!ancestor.isValid()) return true;
  // Rows of a view are told apart by their first column; the selection may hold any column.
  const QModelIndex wanted = ancestor.siblingAtColumn(0);
  // The walk starts at a range's parent, so the ancestor's own row stays selected, and top-level
  // ranges never match.
  const auto below = [&wanted](QModelIndex up) {
    for (; up.isValid(); up = up.parent())
      if (up.siblingAtColumn(0) == wanted) return true;
    return false;
  };
  QItemSelection hidden;
  // The indexes of one range share their parent, so one walk up serves the whole range.
  for (const QItemSelectionRange& range : selection->selection())
    if (below(range.parent())) hidden.append(range);
  if (!hidden.isEmpty()) selection->select(hidden, QItemSelectionModel::Deselect);
  return true;
}

}  // namespace TolVoder::Ui
