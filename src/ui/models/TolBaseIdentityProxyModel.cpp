/*
 * Presents a source model unchanged under the proxy's own indexes: a proxy index has the row,
 * column and internal pointer of its source index, and differs in the model it belongs to. Calls
 * coming in have their parent or index turned by mapToSource, go to the source, and indexes in the
 * answer come back through mapFromSource. Both mappings are virtual, so a subclass that narrows
 * them also narrows parent, sibling and the selection mapping here. setSourceModel swaps the
 * source inside one reset and renews the connections kept in the private part.
 */
#include "ui/models/TolBaseIdentityProxyModel.h"

#include <QItemSelection>

#include "ui/models/TolBaseIdentityProxyModel_p.h"

namespace TolVoder::Ui {

// Opens a reset on the proxy that stays open until sourceModelReset closes it; the two calls have
// to stay paired, as the source's signals are.
void TolBaseIdentityProxyModelPrivate::sourceModelAboutToBeReset() {
  Q_Q(TolBaseIdentityProxyModel);
  q->beginResetModel();
}

void TolBaseIdentityProxyModelPrivate::sourceModelReset() {
  Q_Q(TolBaseIdentityProxyModel);
  q->endResetModel();
}

// Sections are numbered as in the source, so the range is passed on untouched.
void TolBaseIdentityProxyModelPrivate::sourceHeaderDataChanged(Qt::Orientation orientation, int first, int last) {
  Q_Q(TolBaseIdentityProxyModel);
  emit q->headerDataChanged(orientation, first, last);
}

TolBaseIdentityProxyModel::TolBaseIdentityProxyModel(QObject* parent)
    : QAbstractProxyModel(*new TolBaseIdentityProxyModelPrivate, parent) {}

TolBaseIdentityProxyModel::TolBaseIdentityProxyModel(TolBaseIdentityProxyModelPrivate& dd, QObject* parent)
    : QAbstractProxyModel(dd, parent) {}

TolBaseIdentityProxyModel::~TolBaseIdentityProxyModel() = default;

// Falls to 0 after setSourceModel(nullptr), because the list is cleared there and nothing new is
// connected.
qsizetype TolBaseIdentityProxyModel::SourceConnectionCount() const {
  Q_D(const TolBaseIdentityProxyModel);
  return d->connections.size();
}

// The internal pointer is handed back as it came; the proxy neither reads nor owns what it points
// to. createSourceIndex is needed because createIndex would name the proxy as the index's model,
// and the source would not know it as one of its own.
QModelIndex TolBaseIdentityProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || sourceModel() == nullptr) return {};
  return createSourceIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.internalPointer());
}

QModelIndex TolBaseIdentityProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid() || sourceModel() == nullptr) return {};
  return createIndex(sourceIndex.row(), sourceIndex.column(), sourceIndex.internalPointer());
}

QModelIndex TolBaseIdentityProxyModel::index(int row, int column, const QModelIndex& parent) const {
  if (sourceModel() == nullptr) return {};
  return mapFromSource(sourceModel()->index(row, column, mapToSource(parent)));
}

// Climbs in the source and maps the answer back. A top-level child has an invalid source parent,
// which mapFromSource turns into an invalid proxy index.
QModelIndex TolBaseIdentityProxyModel::parent(const QModelIndex& child) const {
  if (sourceModel() == nullptr) return {};
  return mapFromSource(mapToSource(child).parent());
}

QModelIndex TolBaseIdentityProxyModel::sibling(int row, int column, const QModelIndex& index) const {
  if (sourceModel() == nullptr) return {};
  return mapFromSource(mapToSource(index).sibling(row, column));
}

// An invalid parent stays invalid when mapped, so the source is asked for its own top level.
int TolBaseIdentityProxyModel::rowCount(const QModelIndex& parent) const {
  return sourceModel() != nullptr ? sourceModel()->rowCount(mapToSource(parent)) : 0;
}

int TolBaseIdentityProxyModel::columnCount(const QModelIndex& parent) const {
  return sourceModel() != nullptr ? sourceModel()->columnCount(mapToSource(parent)) : 0;
}

QVariant TolBaseIdentityProxyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return sourceModel() != nullptr ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

bool TolBaseIdentityProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                             const QModelIndex& parent) {
  return sourceModel() != nullptr && sourceModel()->dropMimeData(data, action, row, column, mapToSource(parent));
}

// Only the parent needs mapping, as row numbers are equal on both sides. Without a source the edit
// is refused with false; otherwise the result is the source's own.
bool TolBaseIdentityProxyModel::insertRows(int row, int count, const QModelIndex& parent) {
  return sourceModel() != nullptr && sourceModel()->insertRows(row, count, mapToSource(parent));
}

bool TolBaseIdentityProxyModel::insertColumns(int column, int count, const QModelIndex& parent) {
  return sourceModel() != nullptr && sourceModel()->insertColumns(column, count, mapToSource(parent));
}

bool TolBaseIdentityProxyModel::removeRows(int row, int count, const QModelIndex& parent) {
  return sourceModel() != nullptr && sourceModel()->removeRows(row, count, mapToSource(parent));
}

bool TolBaseIdentityProxyModel::removeColumns(int column, int count, const QModelIndex& parent) {
  return sourceModel() != nullptr && sourceModel()->removeColumns(column, count, mapToSource(parent));
}

bool TolBaseIdentityProxyModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                         const QModelIndex& destinationParent, int destinationChild) {
  return sourceModel() != nullptr && sourceModel()->moveRows(mapToSource(sourceParent), sourceRow, count,
                                                             mapToSource(destinationParent), destinationChild);
}

bool TolBaseIdentityProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                            const QModelIndex& destinationParent, int destinationChild) {
  return sourceModel() != nullptr && sourceModel()->moveColumns(mapToSource(sourceParent), sourceColumn, count,
                                                                mapToSource(destinationParent), destinationChild);
}

QModelIndexList TolBaseIdentityProxyModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                                 Qt::MatchFlags flags) const {
  if (sourceModel() == nullptr) return {};
  QModelIndexList result;
  for (const QModelIndex& hit : sourceModel()->match(mapToSource(start), role, value, hits, flags))
    result.append(mapFromSource(hit));
  return result;
}

// Two corners describe a mapped range in full, since mapping changes neither row nor column: rows
// 2 to 5 of the proxy are rows 2 to 5 of the source.
QItemSelection TolBaseIdentityProxyModel::mapSelectionToSource(const QItemSelection& selection) const {
  QItemSelection result;
  for (const QItemSelectionRange& range : selection)
    result.append(QItemSelectionRange(mapToSource(range.topLeft()), mapToSource(range.bottomRight())));
  return result;
}

QItemSelection TolBaseIdentityProxyModel::mapSelectionFromSource(const QItemSelection& selection) const {
  QItemSelection result;
  for (const QItemSelectionRange& range : selection)
    result.append(QItemSelectionRange(mapFromSource(range.topLeft()), mapFromSource(range.bottomRight())));
  return result;
}

void TolBaseIdentityProxyModel::setSourceModel(QAbstractItemModel* model) {
  Q_D(TolBaseIdentityProxyModel);
  // The reset spans the whole swap, so views let go of their indexes before the source is replaced
  // and read again when the new one is connected.
  beginResetModel();
  // Without this, a former source that still lives would go on resetting the proxy.
  for (const QMetaObject::Connection& connection : std::as_const(d->connections)) disconnect(connection);
  d->connections.clear();
  QAbstractProxyModel::setSourceModel(model);
  // A null model leaves the list empty. The connections have the proxy as their context, so they
  // end when it is destroyed.
  if (model != nullptr) {
    d->connections = {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [d] { d->sourceModelAboutToBeReset(); }),
        connect(model, &QAbstractItemModel::modelReset, this, [d] { d->sourceModelReset(); }),
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [d](Qt::Orientation orientation, int first, int last) {
                  d->sourceHeaderDataChanged(orientation, first, last);
                }),
    };
  }
  endResetModel();
}

}  // namespace TolVoder::Ui
