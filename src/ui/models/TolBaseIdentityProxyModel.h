// An identity proxy that follows only its source's resets and header changes: rows, columns,
// data and shape are the source's at every moment, but structural, data and layout changes are
// announced by a subclass that follows them itself (the root-index proxy). GUI thread only.
#pragma once

#include <QAbstractProxyModel>

namespace TolVoder::Ui {

class TolBaseIdentityProxyModelPrivate;

class TolBaseIdentityProxyModel : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit TolBaseIdentityProxyModel(QObject* parent = nullptr);
  ~TolBaseIdentityProxyModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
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
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
  void setSourceModel(QAbstractItemModel* sourceModel) override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  QItemSelection mapSelectionToSource(const QItemSelection& selection) const override;
  QItemSelection mapSelectionFromSource(const QItemSelection& selection) const override;

  // The connections held to the current source (three while one is set).
  qsizetype SourceConnectionCount() const;

 protected:
  TolBaseIdentityProxyModel(TolBaseIdentityProxyModelPrivate& dd, QObject* parent);

 private:
  Q_DECLARE_PRIVATE(TolBaseIdentityProxyModel)
};

}  // namespace TolVoder::Ui
