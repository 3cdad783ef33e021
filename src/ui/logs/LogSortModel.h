// The sort proxy the log tables are shown through: the common proxy with copying of rows and
// cells in the source's texts and the source's row heights. QML makes one per table view.
#pragma once

#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "ui/models/BaseSortFilterProxyModel.h"

namespace TolVoder::Ui {

class LogTableModel;

class LogSortModel : public BaseSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)

 public:
  explicit LogSortModel(QObject* parent = nullptr) : BaseSortFilterProxyModel(parent) {}

  Q_INVOKABLE QVariant getRecord(int row) const;
  Q_INVOKABLE QVariant getCell(int row, int column) const;
  Q_INVOKABLE QVariant getRecords(const QModelIndexList& selected) const;
  Q_INVOKABLE int getRowHeight(int row) const;
  QList<int> sortDisabledRoles() const;
  // The source row of a proxy row, the source column of a proxy column; -1 when none.
  int getSourceRow(int row) const;
  int getSourceColumnOf(int column) const;

  // The log model sorts its rows on its worker: the request goes there, and this proxy keeps
  // the model's order (it never sorts a column itself), filtering only.
  void setSortParams(int sort_role, Qt::SortOrder order) override;
  void updateSorting(Qt::SortOrder /*order*/) override {}

 signals:
  // The model's rows were replaced by a load in place: a selection over them is stale.
  void rowsReplaced();

 protected:
  // A null model is refused: the proxy keeps what it had.
  void SetLogModel(LogTableModel* model);
  LogTableModel* logModel() const { return m_model.data(); }

 private:
  QPointer<LogTableModel> m_model;
  QMetaObject::Connection m_replaced;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  bool m_sortChosen = false;
};

}  // namespace TolVoder::Ui
