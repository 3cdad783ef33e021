/*
 * Flattens the children of one row of a tree into a table that borrows its headers, columns and
 * roles from that tree. SetTree switches the source and that shared data together.
 */
#include "ui/models/BranchTableModel.h"

#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"

namespace TolVoder::Ui {

BranchTableModel::BranchTableModel(EntryType rowKind, QObject* parent)
    : TolRootIndexProxyModel(parent), m_rowKind(rowKind) {
  SetEmptyWhenRootLost(true);
}

void BranchTableModel::SetTree(EntryTreeModel* tree) {
  m_tree = tree;
  setSourceModel(tree);
  if (tree != nullptr) {
    m_columnHeaders = tree->GetColumnHeaders();
    // The binding can be evaluated after the tree is gone, so it watches the tree and then yields
    // an empty list.
    QPointer<EntryTreeModel> followed(tree);
    m_allColumns.setBinding(
        [followed] { return followed ? followed->GetAllColumnsProperty()->value() : QVariantList(); });
  } else {
    m_columnHeaders.clear();
    m_allColumns.setValue(QVariantList());  // drops the binding; observers hear of a change only
  }
}

int BranchTableModel::getColumnRole(int column) const { return m_tree ? m_tree->getColumnRole(column) : -1; }

QPersistentModelIndex BranchTableModel::GetPersistentModelIndex(const EntryBase& entry) const {
  // An entry of another kind counts its position among other siblings, so it would name a wrong
  // row.
  if (entry.GetEntryType() != m_rowKind) return {};
  std::uint64_t position = 0;
  if (m_rowKind == EntryType::Abonent) position = static_cast<const AbonentEntry&>(entry).index;
  else if (m_rowKind == EntryType::IcomAbonent) position = static_cast<const IcomAbonentEntry&>(entry).index;
  else return {};
  return QPersistentModelIndex(index(static_cast<int>(position), 0));
}

}  // namespace TolVoder::Ui
