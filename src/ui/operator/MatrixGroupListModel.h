// The operator's matrix groups in the data manager's order, with the requests that create and
// delete a group. A view on the data manager's list, which tells the model of every change
// through its hooks. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>

#include "ui/data/MatrixListViews.h"
#include "ui/data/UiDataSources.h"

namespace TolVoder::Ui {

class MatrixGroupObject;

class MatrixGroupListModel : public QAbstractListModel, public IMatrixGroupListView {
  Q_OBJECT

 public:
  explicit MatrixGroupListModel(IMatrixGroupSource& source);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  void OnBeginResetModel() override { beginResetModel(); }
  void OnEndResetModel() override { endResetModel(); }
  void OnBeginInsertGroups(int row) override { beginInsertRows(QModelIndex(), row, row); }
  void OnEndInsertRows() override { endInsertRows(); }
  void OnBeginRemoveGroups(int row) override { beginRemoveRows(QModelIndex(), row, row); }
  void OnEndRemoveRows() override { endRemoveRows(); }
  void OnMatrixGroupChanged(const MatrixGroupEntry& entry, const QList<int>& roles) override;
  void setSwitchToCreatedId(const QString& id) override { m_switchToCreatedId = id; }

  Q_INVOKABLE quint64 getEntryPtrById(const QString& id) const;
  Q_INVOKABLE void createMatrixGroup(TolVoder::Ui::MatrixGroupObject* matrix_group_obj);
  Q_INVOKABLE void deleteMatrixGroup(const QString& id);
  Q_INVOKABLE QPersistentModelIndex getPersistentModelIndexById(const QString& id) const;
  Q_INVOKABLE QString getSwitchToCreatedId() const { return m_switchToCreatedId; }

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 private:
  const MatrixGroupEntry* Find(const QString& id) const;

  IMatrixGroupSource& m_source;
  const MatrixGroupEntryList& m_list;
  QString m_switchToCreatedId;
};

}  // namespace TolVoder::Ui
