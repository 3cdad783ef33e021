/*
 * Narrows the identity proxy to the part of the source below one persistent index, the root, and
 * announces the source's changes as changes of that part. Reads and edits go through SourceParent,
 * which puts the root in place of an invalid parent; mapFromSource does the reverse and gives an
 * invalid index for the root and for whatever lies outside it. The handler of an about-to signal
 * decides how to answer and notes it as pending; the handler of the finished signal closes just
 * what was begun. While rootLost is set, the model is empty.
 */
#include "ui/models/TolRootIndexProxyModel.h"

#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <utility>

namespace TolVoder::Ui {

// The root, the connections to the source and the handlers of its signals.
struct TolRootIndexProxyModelPrivate {
  // What a begun source change was answered with, so that its end matches.
  enum class Pending { None, Insert, Remove, Move, Reset, RootRemoved };

  explicit TolRootIndexProxyModelPrivate(TolRootIndexProxyModel& owner) : q(owner) {}

  // True when `ancestor` is invalid or lies strictly above `index`.
  static bool IsDescendant(const QModelIndex& index, const QModelIndex& ancestor) {
    if (!ancestor.isValid()) return true;
    // Starts at the parent, so an index is not its own descendant; mapFromSource relies on this to
    // keep the root itself out of the proxy.
    for (QModelIndex step = index.parent(); step.isValid(); step = step.parent())
      if (step == ancestor) return true;
    return false;
  }
  // True when the children of this source parent are cells of the proxy; the root counts as such a
  // parent.
  bool Inside(const QModelIndex& parent) const {
    return !root.isValid() || parent == root || IsDescendant(parent, root);
  }
  // With a root set, true when the root hangs somewhere below this parent, so that a change among
  // its children can shift the root or take it away.
  bool Above(const QModelIndex& parent) const {
    return !root.isValid() ? !parent.isValid() : (!parent.isValid() || IsDescendant(root, parent));
  }
  // The proxy parent of a source parent inside the subtree.
  QModelIndex ProxyParent(const QModelIndex& parent) const {
    // Without a root, an invalid parent equals the invalid root, and the answer is the top level
    // again.
    return parent == root ? QModelIndex() : q.mapFromSource(parent);
  }
  // Whether the root lies within rows (columns) first..last of parent.
  bool RootRemoved(const QModelIndex& parent, int first, int last, bool columns) const {
    // Climbs from the root to the ancestor that is a direct child of parent and tests its
    // position. Example: the root is a child of top-level row 2, and top-level rows 1 to 3 go; the
    // climb stops at row 2, which lies in 1..3, so the root goes too. For rows 3 to 5 the answer
    // is false.
    for (QModelIndex step = root; step.isValid(); step = step.parent()) {
      if (step.parent() == parent) {
        const int at = columns ? step.column() : step.row();
        return at >= first && at <= last;
      }
    }
    return false;
  }

  void AboutToInsert(const QModelIndex& parent, int first, int last, bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    pending = Pending::None;
    // rootLost is tested first because the root is then invalid and Inside would accept every
    // parent. Rows put in outside the subtree need no answer: the persistent root follows its own
    // row in the source.
    if (rootLost || !Inside(parent)) return;
    if (columns) q.beginInsertColumns(ProxyParent(parent), first, last);
    else q.beginInsertRows(ProxyParent(parent), first, last);
    pending = Pending::Insert;
  }
  void Inserted(bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    // An end without a begun insert is ignored, so an insert outside the subtree closes nothing.
    // The state is back at None before views hear of the end.
    if (std::exchange(pending, Pending::None) != Pending::Insert) return;
    if (columns) q.endInsertColumns();
    else q.endInsertRows();
  }
  void AboutToRemove(const QModelIndex& parent, int first, int last, bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    pending = Pending::None;
    if (rootLost) return;
    if (root.isValid() && Above(parent)) {
      // A removal that takes the root away is one reset, not a removal.
      if (!RootRemoved(parent, first, last, columns)) return;
      // The reset opens while the old root is still in place. From the next line on the proxy has
      // no root, and it shows nothing or the whole source, depending on emptyWhenRootLost.
      q.beginResetModel();
      root = QPersistentModelIndex();
      rootLost = emptyWhenRootLost;
      pending = Pending::RootRemoved;
      return;
    }
    if (!Inside(parent)) return;
    if (columns) q.beginRemoveColumns(ProxyParent(parent), first, last);
    else q.beginRemoveRows(ProxyParent(parent), first, last);
    pending = Pending::Remove;
  }
  void Removed(bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    switch (std::exchange(pending, Pending::None)) {
      case Pending::Remove:
        if (columns) q.endRemoveColumns();
        else q.endRemoveRows();
        break;
      case Pending::RootRemoved:
        // The signal below follows the end of the reset, so a listener that asks for rootIndex or
        // for rows finds the new state.
        q.endResetModel();
        emit q.rootIndexChanged();
        break;
      default: break;
    }
  }
  // Moves within the subtree (the whole source without a root) move; moves that touch it nowhere
  // are not seen; every other move (into or out of the subtree) is answered with a reset.
  void AboutToMove(const QModelIndex& from, int first, int last, const QModelIndex& to, int destination, bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    pending = Pending::None;
    if (rootLost || (root.isValid() && !Inside(from) && !Inside(to))) return;
    if (Inside(from) && Inside(to)) {
      // Qt returns false for a move it does not accept, such as rows 2 to 4 moved to position 3 of
      // the same parent. No move is open then, and the reset below takes its place.
      const bool began = columns ? q.beginMoveColumns(ProxyParent(from), first, last, ProxyParent(to), destination)
                                 : q.beginMoveRows(ProxyParent(from), first, last, ProxyParent(to), destination);
      if (began) {
        pending = Pending::Move;
        return;
      }
    }
    q.beginResetModel();
    pending = Pending::Reset;
  }
  void Moved(bool columns) {
    Pending& pending = columns ? columnsPending : rowsPending;
    switch (std::exchange(pending, Pending::None)) {
      case Pending::Move:
        if (columns) q.endMoveColumns();
        else q.endMoveRows();
        break;
      case Pending::Reset: q.endResetModel(); break;
      default: break;
    }
  }
  void DataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // A cell whose parent is above the root is the root, one of its ancestors or a cell beside
    // them, and none of these is shown.
    if (rootLost || (root.isValid() && Above(topLeft.parent()))) return;
    const QModelIndex first = q.mapFromSource(topLeft);
    const QModelIndex last = q.mapFromSource(bottomRight);
    // Cells outside the subtree are no cells of the proxy.
    if (first.isValid() && last.isValid()) emit q.dataChanged(first, last, roles);
  }

  TolRootIndexProxyModel& q;
  QList<QMetaObject::Connection> connections;
  QPersistentModelIndex root;
  // Rows and columns have a state each, so a column change does not overwrite what a row change
  // still has to close.
  Pending rowsPending = Pending::None;
  Pending columnsPending = Pending::None;
  // True from the first layoutAboutToBeChanged until the layoutChanged that answers it.
  bool layoutReset = false;
  bool emptyWhenRootLost = false;
  // Tells a lost root from one that was never set: root is invalid in both cases, but only a lost
  // one hides the source.
  bool rootLost = false;
};

// The direct connection runs inside the base's setSourceModel, between the begin and the end of
// its reset, so views do not read the new source through the old root.
TolRootIndexProxyModel::TolRootIndexProxyModel(QObject* parent)
    : TolBaseIdentityProxyModel(parent), m_d(std::make_unique<TolRootIndexProxyModelPrivate>(*this)) {
  // A new source has none of the old one's indexes.
  connect(
      this, &QAbstractProxyModel::sourceModelChanged, this, [this] { m_d->root = QPersistentModelIndex(); },
      Qt::DirectConnection);
}

// The handlers hold a bare pointer to the struct in m_d, which goes with the proxy, so they have
// to be cut off before it.
TolRootIndexProxyModel::~TolRootIndexProxyModel() {
  // Their context is the source, which may outlive the proxy.
  for (const QMetaObject::Connection& connection : std::as_const(m_d->connections)) disconnect(connection);
}

// Takes effect at the next loss of the root; what is shown now does not change.
void TolRootIndexProxyModel::SetEmptyWhenRootLost(bool empty) { m_d->emptyWhenRootLost = empty; }

bool TolRootIndexProxyModel::ShowsNothing() const { return sourceModel() == nullptr || m_d->rootLost; }

QModelIndex TolRootIndexProxyModel::rootIndex() const { return m_d->root; }

void TolRootIndexProxyModel::setRootIndex(const QModelIndex& root) {
  // A lost root is invalid too, so an invalid argument compares as equal. The rootLost test lets
  // that call through, and it brings the whole source back.
  if (QModelIndex(m_d->root) == root && !m_d->rootLost) return;
  beginResetModel();
  m_d->root = root;
  m_d->rootLost = false;
  endResetModel();
  emit rootIndexChanged();
}

// mapToSource leaves an invalid parent invalid, which the source would read as its own top level.
// With the root at source row 3, rowCount() has to ask for the children of row 3, while a valid
// proxy parent stands for its own source index.
QModelIndex TolRootIndexProxyModel::SourceParent(const QModelIndex& proxyParent) const {
  return proxyParent.isValid() ? mapToSource(proxyParent) : QModelIndex(m_d->root);
}

QModelIndex TolRootIndexProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (ShowsNothing()) return {};
  return TolBaseIdentityProxyModel::mapToSource(proxyIndex);
}

// Because the root maps to an invalid index, the inherited parent() of a top-level cell is
// invalid, as Qt expects of a top level. The test climbs towards the root, so its cost grows with
// the depth of the index.
QModelIndex TolRootIndexProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (ShowsNothing() || !sourceIndex.isValid()) return {};
  if (m_d->root.isValid() && !TolRootIndexProxyModelPrivate::IsDescendant(sourceIndex, m_d->root)) return {};
  return TolBaseIdentityProxyModel::mapFromSource(sourceIndex);
}

QModelIndex TolRootIndexProxyModel::index(int row, int column, const QModelIndex& parent) const {
  if (ShowsNothing()) return {};
  return mapFromSource(sourceModel()->index(row, column, SourceParent(parent)));
}

int TolRootIndexProxyModel::rowCount(const QModelIndex& parent) const {
  return ShowsNothing() ? 0 : sourceModel()->rowCount(SourceParent(parent));
}

int TolRootIndexProxyModel::columnCount(const QModelIndex& parent) const {
  return ShowsNothing() ? 0 : sourceModel()->columnCount(SourceParent(parent));
}

bool TolRootIndexProxyModel::hasChildren(const QModelIndex& parent) const {
  return !ShowsNothing() && sourceModel()->hasChildren(SourceParent(parent));
}

bool TolRootIndexProxyModel::canFetchMore(const QModelIndex& parent) const {
  return !ShowsNothing() && sourceModel()->canFetchMore(SourceParent(parent));
}

void TolRootIndexProxyModel::fetchMore(const QModelIndex& parent) {
  if (!ShowsNothing()) sourceModel()->fetchMore(SourceParent(parent));
}

bool TolRootIndexProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                          const QModelIndex& parent) {
  return !ShowsNothing() && sourceModel()->dropMimeData(data, action, row, column, SourceParent(parent));
}

// An edit at the proxy's top level lands under the root. Nothing is announced here; that is left
// to the source's own signals, which come back through the handlers.
bool TolRootIndexProxyModel::insertRows(int row, int count, const QModelIndex& parent) {
  return !ShowsNothing() && sourceModel()->insertRows(row, count, SourceParent(parent));
}

bool TolRootIndexProxyModel::insertColumns(int column, int count, const QModelIndex& parent) {
  return !ShowsNothing() && sourceModel()->insertColumns(column, count, SourceParent(parent));
}

bool TolRootIndexProxyModel::removeRows(int row, int count, const QModelIndex& parent) {
  return !ShowsNothing() && sourceModel()->removeRows(row, count, SourceParent(parent));
}

bool TolRootIndexProxyModel::removeColumns(int column, int count, const QModelIndex& parent) {
  return !ShowsNothing() && sourceModel()->removeColumns(column, count, SourceParent(parent));
}

// Both parents go through SourceParent, since either can be the proxy's top level.
bool TolRootIndexProxyModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                      const QModelIndex& destinationParent, int destinationChild) {
  return !ShowsNothing() && sourceModel()->moveRows(SourceParent(sourceParent), sourceRow, count,
                                                    SourceParent(destinationParent), destinationChild);
}

bool TolRootIndexProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                         const QModelIndex& destinationParent, int destinationChild) {
  return !ShowsNothing() && sourceModel()->moveColumns(SourceParent(sourceParent), sourceColumn, count,
                                                       SourceParent(destinationParent), destinationChild);
}

void TolRootIndexProxyModel::setSourceModel(QAbstractItemModel* model) {
  TolRootIndexProxyModelPrivate& d = *m_d;
  // Handlers and pending states are dropped before the base swaps the model, so that no state of
  // the old source is matched with a signal of the new one. The root itself is cleared during the
  // base call, through sourceModelChanged.
  for (const QMetaObject::Connection& connection : std::as_const(d.connections)) disconnect(connection);
  d.connections.clear();
  d.rowsPending = d.columnsPending = TolRootIndexProxyModelPrivate::Pending::None;
  d.rootLost = false;
  TolBaseIdentityProxyModel::setSourceModel(model);
  if (model == nullptr) return;
  using M = QAbstractItemModel;
  auto* p = &d;
  // These are connected after the base's own, and Qt calls slots in the order of connection: on a
  // source reset the proxy's reset is already open when the last handler here sets rootLost.
  d.connections = {
      connect(model, &M::rowsAboutToBeRemoved, model,
              [p](const QModelIndex& parent, int first, int last) { p->AboutToRemove(parent, first, last, false); }),
      connect(model, &M::columnsAboutToBeRemoved, model,
              [p](const QModelIndex& parent, int first, int last) { p->AboutToRemove(parent, first, last, true); }),
      connect(model, &M::rowsRemoved, model, [p] { p->Removed(false); }),
      connect(model, &M::columnsRemoved, model, [p] { p->Removed(true); }),
      connect(model, &M::rowsAboutToBeInserted, model,
              [p](const QModelIndex& parent, int first, int last) { p->AboutToInsert(parent, first, last, false); }),
      connect(model, &M::columnsAboutToBeInserted, model,
              [p](const QModelIndex& parent, int first, int last) { p->AboutToInsert(parent, first, last, true); }),
      connect(model, &M::rowsInserted, model, [p] { p->Inserted(false); }),
      connect(model, &M::columnsInserted, model, [p] { p->Inserted(true); }),
      connect(model, &M::dataChanged, model,
              [p](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                p->DataChanged(topLeft, bottomRight, roles);
              }),
      connect(model, &M::rowsAboutToBeMoved, model,
              [p](const QModelIndex& from, int first, int last, const QModelIndex& to, int destination) {
                p->AboutToMove(from, first, last, to, destination, false);
              }),
      connect(model, &M::columnsAboutToBeMoved, model,
              [p](const QModelIndex& from, int first, int last, const QModelIndex& to, int destination) {
                p->AboutToMove(from, first, last, to, destination, true);
              }),
      connect(model, &M::rowsMoved, model, [p] { p->Moved(false); }),
      connect(model, &M::columnsMoved, model, [p] { p->Moved(true); }),
      // The trees never change their layout; a source that does is followed with a reset.
      connect(model, &M::layoutAboutToBeChanged, model,
              [this, p] {
                // A second layoutAboutToBeChanged before layoutChanged finds true and opens no
                // second reset.
                if (std::exchange(p->layoutReset, true)) return;
                beginResetModel();
              }),
      connect(model, &M::layoutChanged, model,
              [this, p] {
                // A layoutChanged with no reset begun for it finds false and closes nothing.
                if (!std::exchange(p->layoutReset, false)) return;
                endResetModel();
              }),
      // A source reset takes the root with it.
      connect(model, &M::modelAboutToBeReset, model,
              [p] {
                // This has to be asked before the source ends its reset. Qt makes persistent
                // indexes invalid at that point, and a root that had been set would then look like
                // none.
                if (p->root.isValid()) p->rootLost = p->emptyWhenRootLost;
              }),
  };
}

}  // namespace TolVoder::Ui
