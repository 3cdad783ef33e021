#include "ui/operator/MatrixGroupListSortModel.h"

#include "ui/operator/MatrixGroupListModel.h"

namespace TolVoder::Ui {

MatrixGroupListSortModel::MatrixGroupListSortModel(MatrixGroupListModel& groups) : m_groups(groups) {
  setSourceModel(&groups);
  setSortRole(MatrixGroupListRoles::Name);
  sort(0, Qt::AscendingOrder);
}

bool MatrixGroupListSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return QSortFilterProxyModel::lessThan(left, right);
}

QPersistentModelIndex MatrixGroupListSortModel::getSwitchToCreatedPersistentModelIndex() const {
  const QPersistentModelIndex source = m_groups.getPersistentModelIndexById(m_groups.getSwitchToCreatedId());
  if (!source.isValid()) return {};
  return QPersistentModelIndex(mapFromSource(source));
}

}  // namespace TolVoder::Ui
