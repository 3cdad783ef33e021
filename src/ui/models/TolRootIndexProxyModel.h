// Shows one subtree of its source as a model of its own: the children of the root become the top
// level; with no root the whole source is shown. Follows every change of the source and announces
// only what happens inside the subtree; when the source removes the root the proxy resets and has
// no root again. GUI thread only.
#pragma once

#include <QModelIndex>
#include <memory>

#include "ui/models/TolBaseIdentityProxyModel.h"

namespace TolVoder::Ui {

struct TolRootIndexProxyModelPrivate;

class TolRootIndexProxyModel : public TolBaseIdentityProxyModel {
  Q_OBJECT
  Q_PROPERTY(QModelIndex rootIndex READ rootIndex WRITE setRootIndex NOTIFY rootIndexChanged)

 public:
  explicit TolRootIndexProxyModel(QObject* parent = nullptr);
  ~TolRootIndexProxyModel() override;

  QModelIndex rootIndex() const;
  // An index of the current source, or invalid for the whole source.
  void setRootIndex(const QModelIndex& root);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool insertColumns(int column, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeColumns(int column, int count, const QModelIndex& parent = {}) override;
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                int destinationChild) override;
  bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count, const QModelIndex& destinationParent,
                   int destinationChild) override;
  void fetchMore(const QModelIndex& parent) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void setSourceModel(QAbstractItemModel* sourceModel) override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

 signals:
  void rootIndexChanged();

 protected:
  // When the root goes with the source's rows (or a source reset), show nothing until a new root
  // is set, instead of falling back to the whole source.
  void SetEmptyWhenRootLost(bool empty);

 private:
  friend struct TolRootIndexProxyModelPrivate;
  // The source index a proxy parent stands for: the root for the invisible root.
  QModelIndex SourceParent(const QModelIndex& proxyParent) const;
  bool ShowsNothing() const;

  std::unique_ptr<TolRootIndexProxyModelPrivate> m_d;
};

}  // namespace TolVoder::Ui
