#include "ui/models/KRearrangeColumnsProxyModel.h"

namespace TolVoder::Ui {

KRearrangeColumnsProxyModel::KRearrangeColumnsProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

void KRearrangeColumnsProxyModel::setSourceModel(QAbstractItemModel* source) {
  beginResetModel();
  for (const auto& connection : m_connections) disconnect(connection);
  m_connections.clear();
  QAbstractProxyModel::setSourceModel(source);
  if (source) {
    using M = QAbstractItemModel;
    auto& c = m_connections;
    // Rows under a parent that no proxy index can stand for (no columns shown) are not announced.
    auto hidden = [this](const QModelIndex& parent) { return parent.isValid() && m_columns.isEmpty(); };
    c << connect(source, &M::rowsAboutToBeInserted, this, [this, hidden](const QModelIndex& p, int first, int last) {
      if (!hidden(p)) beginInsertRows(MapParent(p), first, last);
    });
    c << connect(source, &M::rowsInserted, this, [this, hidden](const QModelIndex& p) {
      if (!hidden(p)) endInsertRows();
    });
    c << connect(source, &M::rowsAboutToBeRemoved, this, [this, hidden](const QModelIndex& p, int first, int last) {
      if (!hidden(p)) beginRemoveRows(MapParent(p), first, last);
    });
    c << connect(source, &M::rowsRemoved, this, [this, hidden](const QModelIndex& p) {
      if (!hidden(p)) endRemoveRows();
    });
    // Moves and column changes come through as resets: rare, and the column list may be stale.
    for (auto about : {&M::rowsAboutToBeMoved, &M::columnsAboutToBeMoved})
      c << connect(source, about, this, [this] { beginResetModel(); });
    for (auto done : {&M::rowsMoved, &M::columnsMoved}) c << connect(source, done, this, [this] { endResetModel(); });
    for (auto about : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
      c << connect(source, about, this, [this] { beginResetModel(); });
    for (auto done : {&M::columnsInserted, &M::columnsRemoved})
      c << connect(source, done, this, [this] { endResetModel(); });
    // The base lets go of a destroyed source (connected first); the views hear of it here.
    c << connect(source, &QObject::destroyed, this, [this] {
      beginResetModel();
      endResetModel();
    });
    c << connect(source, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
    c << connect(source, &M::modelReset, this, [this] { endResetModel(); });
    c << connect(source, &M::dataChanged, this, &KRearrangeColumnsProxyModel::OnDataChanged);
    c << connect(source, &M::layoutAboutToBeChanged, this, &KRearrangeColumnsProxyModel::OnLayoutAboutToBeChanged);
    c << connect(source, &M::layoutChanged, this, &KRearrangeColumnsProxyModel::OnLayoutChanged);
    c << connect(source, &M::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
      if (orientation == Qt::Vertical) {
        emit headerDataChanged(orientation, first, last);
      } else if (!m_columns.isEmpty()) {
        emit headerDataChanged(orientation, 0, static_cast<int>(m_columns.size()) - 1);
      }
    });
  }
  endResetModel();
}

void KRearrangeColumnsProxyModel::setSourceColumns(const QVector<int>& columns) {
  beginResetModel();
  m_columns = columns;
  endResetModel();
}

QModelIndex KRearrangeColumnsProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || !sourceModel()) return {};
  const int column = sourceColumnForProxyColumn(proxyIndex.column());
  if (column < 0) return {};
  return createSourceIndex(proxyIndex.row(), column, proxyIndex.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid()) return {};
  const int column = proxyColumnForSourceColumn(sourceIndex.column());
  if (column < 0) return {};
  return createIndex(sourceIndex.row(), column, sourceIndex.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::MapParent(const QModelIndex& sourceParent) const {
  if (!sourceParent.isValid() || m_columns.isEmpty()) return {};
  return createIndex(sourceParent.row(), 0, sourceParent.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::SourceParent(const QModelIndex& proxyParent) const {
  if (!proxyParent.isValid()) return {};
  return createSourceIndex(proxyParent.row(), 0, proxyParent.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  const QModelIndex source = sourceModel()->index(row, m_columns[column], SourceParent(parent));
  return source.isValid() ? createIndex(row, column, source.internalPointer()) : QModelIndex();
}

QModelIndex KRearrangeColumnsProxyModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || !sourceModel()) return {};
  return MapParent(sourceModel()->parent(mapToSource(child)));
}

QModelIndex KRearrangeColumnsProxyModel::sibling(int row, int column, const QModelIndex& index) const {
  return this->index(row, column, parent(index));
}

int KRearrangeColumnsProxyModel::rowCount(const QModelIndex& parent) const {
  if (!sourceModel() || (parent.isValid() && parent.column() != 0)) return 0;
  return sourceModel()->rowCount(SourceParent(parent));
}

int KRearrangeColumnsProxyModel::columnCount(const QModelIndex& parent) const {
  if (!sourceModel() || (parent.isValid() && parent.column() != 0)) return 0;
  return static_cast<int>(m_columns.size());
}

bool KRearrangeColumnsProxyModel::hasChildren(const QModelIndex& parent) const {
  return rowCount(parent) > 0 && columnCount(parent) > 0;
}

QVariant KRearrangeColumnsProxyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!sourceModel()) return {};
  if (orientation == Qt::Vertical) return sourceModel()->headerData(section, orientation, role);
  const int column = sourceColumnForProxyColumn(section);
  return column < 0 ? QVariant() : sourceModel()->headerData(column, orientation, role);
}

void KRearrangeColumnsProxyModel::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                const QList<int>& roles) {
  if (!topLeft.isValid() || !bottomRight.isValid()) return;
  int first = -1;
  int last = -1;
  for (int k = 0; k < m_columns.size(); ++k) {
    if (m_columns[k] < topLeft.column() || m_columns[k] > bottomRight.column()) continue;
    if (first < 0) first = k;
    last = k;
  }
  if (first < 0) return;
  const QModelIndex parent = MapParent(topLeft.parent());
  emit dataChanged(index(topLeft.row(), first, parent), index(bottomRight.row(), last, parent), roles);
}

void KRearrangeColumnsProxyModel::OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                           LayoutChangeHint hint) {
  QList<QPersistentModelIndex> proxyParents;
  for (const auto& parent : parents) proxyParents << MapParent(parent);
  emit layoutAboutToBeChanged(proxyParents, hint);
  m_layoutProxy = persistentIndexList();
  m_layoutSource.clear();
  for (const QModelIndex& proxy : m_layoutProxy) m_layoutSource << mapToSource(proxy);
}

void KRearrangeColumnsProxyModel::OnLayoutChanged(const QList<QPersistentModelIndex>& parents, LayoutChangeHint hint) {
  for (qsizetype i = 0; i < m_layoutProxy.size(); ++i)
    changePersistentIndex(m_layoutProxy[i], mapFromSource(m_layoutSource[i]));
  m_layoutProxy.clear();
  m_layoutSource.clear();
  QList<QPersistentModelIndex> proxyParents;
  for (const auto& parent : parents) proxyParents << MapParent(parent);
  emit layoutChanged(proxyParents, hint);
}

}  // namespace TolVoder::Ui
