// Selecting many rows of a view at once: the QML singleton RowSelection. A selection model hears
// of all of them as one change (one selectionChanged), however many rows there are. Reading a
// large selection goes through here too: each read of `selectedIndexes` in QML builds the whole
// list again, so a loop over it there is quadratic in the selected rows.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QModelIndexList>
#include <QObject>
#include <QVariantList>

namespace TolVoder::Ui {

class RowSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The indexes as ranges: an index that follows the one before it in the same parent and column
  // (the next row) extends its range, any other starts a new one. The order is kept.
  static QItemSelection AsRanges(const QModelIndexList& indexes);

  // Adds the rows `from` to `to` (either order, clamped to the view's rows) of `view`, a
  // TableView or TreeView, to `selection` in one change; column 0 of each row, as the view's
  // modelIndex gives it. False when either object is missing or not of its kind.
  Q_INVOKABLE static bool selectViewRows(QObject* selection, QObject* view, int from, int to);

  // The `role` data of every selected index, in the order of `selectedIndexes`, or of the current
  // index alone when nothing is selected (nothing when that is invalid too).
  Q_INVOKABLE static QVariantList selectedData(QItemSelectionModel* selection, int role);

  // Takes every selected index below `ancestor` (the rows a collapse hides) out of `selection`
  // in one change. False when the selection model is missing.
  Q_INVOKABLE static bool deselectDescendants(QItemSelectionModel* selection, const QModelIndex& ancestor);
};

}  // namespace TolVoder::Ui
