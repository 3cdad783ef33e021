// The sort proxy the log tables are shown through: the common proxy with copying of rows and
// cells in the source's texts and the source's row heights. QML makes one per table view.
#pragma once

#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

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

 protected:
  // The common rule over keys read once per row and sort: a sort of 100,000 rows reads every
  // cell once instead of twice per comparison through both proxies.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  // A null model is refused: the proxy keeps what it had.
  void SetLogModel(LogTableModel* model);
  LogTableModel* logModel() const { return m_model.data(); }

 private:
  struct SortKey {
    QVariant value;
    QString text;  // the value's text when it is one
    QString title;
    bool isText = false;
  };
  // The keys of the rows for a column of the proxy's source and the sort role, read when stale.
  const std::vector<SortKey>& SortKeys(int column) const;

  QPointer<LogTableModel> m_model;
  mutable std::vector<SortKey> m_sortKeys;
  mutable int m_sortKeysColumn = -1;
  mutable int m_sortKeysRole = -1;
  mutable bool m_sortKeysValid = false;
};

}  // namespace TolVoder::Ui
