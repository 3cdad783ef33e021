// The operator's matrix layouts in the data manager's order, with look-up by id and a whole-row
// read for the layout list. A view on the data manager's list, which tells the model of every
// change through its hooks. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "ui/data/MatrixListViews.h"
#include "ui/data/UiDataSources.h"

namespace TolVoder::Ui {

class MatrixLayoutsListModel : public QAbstractListModel, public IMatrixLayoutsListView {
  Q_OBJECT

 public:
  explicit MatrixLayoutsListModel(IMatrixLayoutsSource& source);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }
  static QVariant data(const MatrixLayoutEntry& entry, int role);

  void OnBeginResetModel() override { beginResetModel(); }
  void OnEndResetModel() override { endResetModel(); }
  void OnBeginInsertLayouts(int row) override { beginInsertRows(QModelIndex(), row, row); }
  void OnEndInsertRows() override { endInsertRows(); }
  void OnBeginRemoveLayouts(int row) override { beginRemoveRows(QModelIndex(), row, row); }
  void OnEndRemoveRows() override { endRemoveRows(); }
  void OnMatrixLayoutChanged(const MatrixLayoutEntry& entry, const QList<int>& roles) override;

  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE int findRowById(const QString& id) const;

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 private:
  const MatrixLayoutEntryList& m_list;
};

}  // namespace TolVoder::Ui
