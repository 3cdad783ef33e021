#include "ui/operator/MatrixLayoutsListModel.h"

#include "ui/data/MatrixEntries.h"

namespace TolVoder::Ui {

namespace R = MatrixLayoutsListRoles;

const QHash<int, QByteArray> MatrixLayoutsListModel::_rolesDict{{R::Id, "id"},
                                                                {R::Name, "name"},
                                                                {R::ButtonFieldRows, "buttonFieldRows"},
                                                                {R::ButtonFieldColumns, "buttonFieldColumns"}};
const QList<int> MatrixLayoutsListModel::_rolesList{R::Id, R::Name, R::ButtonFieldRows, R::ButtonFieldColumns};

MatrixLayoutsListModel::MatrixLayoutsListModel(IMatrixLayoutsSource& source) : m_list(source.GetMatrixLayoutsList()) {}

int MatrixLayoutsListModel::rowCount(const QModelIndex&) const { return static_cast<int>(m_list.size()); }

QVariant MatrixLayoutsListModel::data(const MatrixLayoutEntry& entry, int role) {
  switch (role) {
    case R::Id: return entry.info.id;
    case R::Name: return entry.info.title;
    case R::ButtonFieldRows: return static_cast<unsigned>(entry.btnFieldRows);
    case R::ButtonFieldColumns: return static_cast<unsigned>(entry.btnFieldColumns);
    default: return {};
  }
}

QVariant MatrixLayoutsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_list.size()) return {};
  return data(m_list[static_cast<std::size_t>(index.row())], role);
}

void MatrixLayoutsListModel::OnMatrixLayoutChanged(const MatrixLayoutEntry& entry, const QList<int>& roles) {
  const QModelIndex cell = index(static_cast<int>(entry.index), 0);
  emit dataChanged(cell, cell, roles);
}

QVariantMap MatrixLayoutsListModel::get(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_list.size()) return {};
  const MatrixLayoutEntry& entry = m_list[static_cast<std::size_t>(row)];
  QVariantMap values;
  for (auto it = _rolesDict.cbegin(); it != _rolesDict.cend(); ++it)
    values.insert(QString::fromUtf8(it.value()), data(entry, it.key()));
  return values;
}

int MatrixLayoutsListModel::findRowById(const QString& id) const {
  for (std::size_t row = 0; row < m_list.size(); ++row)
    if (m_list[row].get().info.id == id) return static_cast<int>(row);
  return -1;
}

}  // namespace TolVoder::Ui
