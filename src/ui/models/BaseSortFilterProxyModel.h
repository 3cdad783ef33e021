// The proxy every tree and table of the screens is shown through: columns chosen, ordered and
// moved by role, a text filter, sorting by the column of a role with empty texts last and ties
// by title, and conversions to and from the data model. Rows pass the data model, the column
// rearranger and then this proxy. Does not own its source. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QItemSelectionModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

#include "ui/models/IBaseItemModel.h"
#include "ui/models/KRearrangeColumnsProxyModel.h"

namespace TolVoder::Ui {

using SortFilterModelColumnIdx = int;

class BaseSortFilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  // Any object; one that is not an IBaseItemModel counts as no source.
  Q_PROPERTY(QObject* sourceBaseItemModel READ sourceBaseItemModelObject WRITE setSourceBaseItemModelObject NOTIFY
                 sourceBaseItemModelChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(QList<int> columnsFilter READ columnsFilter WRITE setColumnsFilter NOTIFY columnsFilterChanged)
  Q_PROPERTY(QList<int> columnsOrder READ columnsOrder WRITE setColumnsOrder NOTIFY columnsOrderChanged)
  Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
  Q_PROPERTY(int roleForSortColumn READ roleForSortColumn NOTIFY roleForSortColumnChanged)
  Q_PROPERTY(bool allRowsHidden READ allRowsHidden WRITE setAllRowsHidden NOTIFY allRowsHiddenChanged)

 public:
  static constexpr int kTitleRole = 277;  // Role::TreeTitleOrId

  explicit BaseSortFilterProxyModel(QObject* parent = nullptr);

  IBaseItemModel* sourceBaseItemModel() const { return valid() ? m_source : nullptr; }
  QObject* sourceBaseItemModelObject() const { return valid() ? m_sourceModel.data() : nullptr; }
  // Always applies, even for the same model; null clears the mappings and shows nothing.
  void setSourceBaseItemModel(IBaseItemModel* source);
  void setSourceBaseItemModelObject(QObject* source);

  int count() const { return rowCount(); }
  QList<int> columnsFilter() const;
  void setColumnsFilter(const QList<int>& roles);
  QList<int> columnsOrder() const { return m_columnsOrder; }
  void setColumnsOrder(const QList<int>& roles);
  QString filterText() const { return m_filterText; }
  void setFilterText(const QString& text);
  int roleForSortColumn() const { return m_roleForSortColumn; }
  bool allRowsHidden() const { return m_allRowsHidden; }
  void setAllRowsHidden(bool hidden);

  // Indexes of another model, or filtered out, give an invalid index.
  Q_INVOKABLE QModelIndex mapToSourceDataModel(const QModelIndex& proxy_index) const;
  Q_INVOKABLE QModelIndex mapFromSourceDataModel(const QModelIndex& source_index) const;
  Q_INVOKABLE int getColumnRole(SortFilterModelColumnIdx column) const;
  Q_INVOKABLE bool moveRootColumn(SortFilterModelColumnIdx source_column, SortFilterModelColumnIdx destination_column);
  // The entry's number resolves among the live entries; 0, stale and forged numbers give an
  // invalid index, as does an entry whose row is filtered out.
  Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(qulonglong entry_base_ptr) const;
  // A proxy whose source sorts its own rows takes the request to it instead.
  Q_INVOKABLE virtual void setSortParams(int sort_role, Qt::SortOrder order);
  // The `role` data of the selected cells of this model that are enabled and selectable, in the
  // selection's order: one call for thousands of selected rows, where QML made an index object
  // for each cell it looked at. A null selection model gives nothing.
  Q_INVOKABLE QVariantList selectedCellsData(QItemSelectionModel* selection, int role) const;

  bool valid() const { return m_source != nullptr && !m_sourceModel.isNull(); }
  // Proxy column to data-model column and back; -1 when a step fails or the column is hidden.
  int getSourceColumn(SortFilterModelColumnIdx column) const;
  SortFilterModelColumnIdx getProxyColumn(int sourceColumn) const;
  virtual void updateSorting(Qt::SortOrder order);
  void updateSorting() { updateSorting(sortOrder()); }
  void checkUpdateColumnsOrderFromSourceModel();
  void initSortFilterModelToColsRearrangeModelColumnIdxs();
  bool titleLessThanForceAscending(const QModelIndex& left, const QModelIndex& right) const;

  bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count, const QModelIndex& destinationParent,
                   int destinationChild) override;

 signals:
  void sourceBaseItemModelChanged();
  void countChanged();
  void columnsFilterChanged();
  void columnsOrderChanged();
  void filterTextChanged();
  void roleForSortColumnChanged();
  void allRowsHiddenChanged();

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  bool filterAcceptsColumn(int source_column, const QModelIndex& source_parent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  // The sort column's role, signalled when it changes; nothing is sorted here.
  void SetRoleForSortColumn(int role);

  // The filters' setters: nothing when equal; else store, signal, and refilter with a source.
  template <class Self, class T>
  void ApplyFilter(Self& self, T& member, T value, void (Self::*changed)()) {
    if (member == value) return;
    member = std::move(value);
    emit(self.*changed)();
    if (valid()) invalidate();
  }

 private:
  const ColumnHeaders* Headers() const { return valid() ? &m_source->GetColumnHeaders() : nullptr; }
  bool Shown(int role) const { return m_columnsFilter.isEmpty() || (role >= 0 && m_columnsFilter.contains(role)); }
  // The role of a proxy column through the shown-column list; -1 when a step fails.
  int ProxyColumnRole(SortFilterModelColumnIdx column) const;
  void ClearSource();

  IBaseItemModel* m_source = nullptr;
  QPointer<QAbstractItemModel> m_sourceModel;
  QMetaObject::Connection m_sourceDestroyed;
  QPropertyNotifier m_allColumnsNotifier;
  QSet<int> m_columnsFilter;
  QList<int> m_columnsOrder;
  std::vector<std::pair<int, int>> m_colsRearrangeModelSourceColumns;  // (data-model column, role)
  QList<int> m_sortFilterModelToColsRearrangeModelColumnIdxs;
  QString m_filterText;
  KRearrangeColumnsProxyModel m_colsRearrangeModel;
  int m_roleForSortColumn = kTitleRole;
  bool m_allRowsHidden = false;
};

}  // namespace TolVoder::Ui
