#include "ui/operator/MatrixGroupListModel.h"

#include <memory>

#include "rest/Group.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixGroupObject.h"

namespace TolVoder::Ui {

namespace R = MatrixGroupListRoles;

const QHash<int, QByteArray> MatrixGroupListModel::_rolesDict{
    {R::EntryPtr, "entryPtr"}, {R::Id, "id"}, {R::Name, "name"}, {R::Color, "color"}};
const QList<int> MatrixGroupListModel::_rolesList{R::EntryPtr, R::Id, R::Name, R::Color};

MatrixGroupListModel::MatrixGroupListModel(IMatrixGroupSource& source)
    : m_source(source), m_list(source.GetMatrixGroupList()) {}

int MatrixGroupListModel::rowCount(const QModelIndex&) const { return static_cast<int>(m_list.size()); }

QVariant MatrixGroupListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_list.size()) return {};
  const MatrixGroupEntry& entry = m_list[static_cast<std::size_t>(index.row())];
  switch (role) {
    case R::EntryPtr: return QVariant::fromValue<quint64>(entry.Handle());
    case R::Id: return entry.record.id;
    case R::Name: return entry.record.name;
    case R::Color: return entry.record.color;
    default: return {};
  }
}

void MatrixGroupListModel::OnMatrixGroupChanged(const MatrixGroupEntry& entry, const QList<int>& roles) {
  const QModelIndex cell = index(static_cast<int>(entry.index), 0);
  emit dataChanged(cell, cell, roles);
}

const MatrixGroupEntry* MatrixGroupListModel::Find(const QString& id) const {
  for (const MatrixGroupEntry& entry : m_list)
    if (entry.record.id == id) return &entry;
  return nullptr;
}

quint64 MatrixGroupListModel::getEntryPtrById(const QString& id) const {
  if (id.isEmpty()) return 0;
  const MatrixGroupEntry* entry = Find(id);
  return entry ? entry->Handle() : 0;
}

void MatrixGroupListModel::createMatrixGroup(MatrixGroupObject* matrix_group_obj) {
  if (matrix_group_obj == nullptr) return;
  auto group = std::make_shared<RestApi::Group>();
  group->Color = 0;
  // The copy's values go whether or not they differ from a stored group: this one is new.
  matrix_group_obj->applyChangesTo(*group);
  // The row comes with the server's create notification.
  m_source.CreateMatrixGroup(std::move(group));
}

void MatrixGroupListModel::deleteMatrixGroup(const QString& id) { m_source.RemoveMatrixGroup(id); }

QPersistentModelIndex MatrixGroupListModel::getPersistentModelIndexById(const QString& id) const {
  const MatrixGroupEntry* entry = Find(id);
  if (entry == nullptr) return {};
  return QPersistentModelIndex(createIndex(static_cast<int>(entry->index), 0, const_cast<MatrixGroupEntry*>(entry)));
}

}  // namespace TolVoder::Ui
