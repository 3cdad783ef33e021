// Shows chosen columns of a source model in a chosen order, rows untouched. Only what the sort
// and filter proxy needs: the column list, the two column look-ups and index mapping. A source
// that inserts, removes or moves columns is shown through a reset. GUI thread only.
#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QVector>

namespace TolVoder::Ui {

class KRearrangeColumnsProxyModel : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit KRearrangeColumnsProxyModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;
  // Proxy column k shows source column columns[k]; resets this model.
  void setSourceColumns(const QVector<int>& columns);
  const QVector<int>& sourceColumns() const { return m_columns; }

  // The position of a source column in the list; -1 when absent.
  int proxyColumnForSourceColumn(int sourceColumn) const { return static_cast<int>(m_columns.indexOf(sourceColumn)); }
  // The list entry at a position; -1 out of range.
  int sourceColumnForProxyColumn(int proxyColumn) const {
    return proxyColumn >= 0 && proxyColumn < m_columns.size() ? m_columns[proxyColumn] : -1;
  }

  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  // The proxy row of a source parent, in proxy column 0, whether or not its column is shown.
  QModelIndex MapParent(const QModelIndex& sourceParent) const;
  // The source index of a proxy parent: its row, in the source's first shown column.
  QModelIndex SourceParent(const QModelIndex& proxyParent) const;
  void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  void OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents, LayoutChangeHint hint);
  void OnLayoutChanged(const QList<QPersistentModelIndex>& parents, LayoutChangeHint hint);

  QVector<int> m_columns;
  QList<QMetaObject::Connection> m_connections;
  // Kept across a layout change of the source: our persistent indexes and where they pointed.
  QModelIndexList m_layoutProxy;
  QList<QPersistentModelIndex> m_layoutSource;
};

}  // namespace TolVoder::Ui
