// The operator's matrix groups sorted by name (case-sensitive, by UTF-16 code units; equal names
// keep the data manager's order), for the group list, menus and combo box. GUI thread only.
#pragma once

#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

namespace TolVoder::Ui {

class MatrixGroupListModel;

class MatrixGroupListSortModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit MatrixGroupListSortModel(MatrixGroupListModel& groups);

  // The row of the group the data manager added last; invalid once it is gone.
  Q_INVOKABLE QPersistentModelIndex getSwitchToCreatedPersistentModelIndex() const;

 signals:
  void columnsFilterChanged();

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  MatrixGroupListModel& m_groups;
};

}  // namespace TolVoder::Ui
