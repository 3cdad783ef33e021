// One branch of a tree model as a flat table: the children of the root (a device, a connection),
// with the tree's columns and column descriptions, as a source for the sort and filter proxies.
// When the tree removes the root the table shows no rows until it gets a new one. GUI thread only.
#pragma once

#include <QPointer>
#include <QProperty>
#include <QVariantList>

#include "ui/data/UiEnums.h"
#include "ui/models/EntryTreeModel.h"
#include "ui/models/IBaseItemModel.h"
#include "ui/models/TolRootIndexProxyModel.h"

namespace TolVoder::Ui {

class BranchTableModel : public TolRootIndexProxyModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)

 public:
  const ColumnHeaders& GetColumnHeaders() const override { return m_columnHeaders; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  // The table's row at the entry's position under the root, for entries of the table's row kind.
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  QVariantList allColumns() const { return m_allColumns.value(); }
  QBindable<QVariantList> bindableAllColumns() { return &m_allColumns; }
  // -1 out of range and without a tree.
  Q_INVOKABLE int getColumnRole(int column) const;

 protected:
  BranchTableModel(EntryType rowKind, QObject* parent);
  // The tree shown (or null): one reset; the root goes when the tree changes.
  void SetTree(EntryTreeModel* tree);
  EntryTreeModel* Tree() const { return m_tree; }

 private:
  const EntryType m_rowKind;
  QPointer<EntryTreeModel> m_tree;
  ColumnHeaders m_columnHeaders;
  QProperty<QVariantList> m_allColumns;
};

}  // namespace TolVoder::Ui
