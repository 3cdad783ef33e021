// A tiny in-memory table for the kit's table tests: rows of texts by role and an entry handle,
// column titles by role, and the changes a test drives from QML (reset, remove a row). The
// proxy the tables sit on is the real one over it; both run under the fatal model tester.
#pragma once

#include <QAbstractItemModelTester>
#include <QAbstractTableModel>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/IBaseItemModel.h"

namespace test {

class TableSource : public QAbstractTableModel, public TolVoder::Ui::IBaseItemModel {
  Q_OBJECT

 public:
  static constexpr int kEntryRole = 257;  // Role::EntryPtr

  explicit TableSource(TolVoder::Ui::ColumnHeaders headers) : m_headers(std::move(headers)) {
    QVariantList columns;
    for (const auto& header : m_headers) columns << header.role;
    m_allColumns.setValue(columns);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const QVariantMap& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == kEntryRole) return row.value("handle", 0ULL).toULongLong();
    const int column_role = m_headers[static_cast<std::size_t>(index.column())].role;
    if (role == Qt::DisplayRole) role = column_role;
    return row.value(QString::number(role));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    const auto& header = m_headers[static_cast<std::size_t>(section)];
    QVariantMap map{{"text", header.text}};
    if (!header.shortText.isEmpty()) map.insert("shortText", header.shortText);
    return map;
  }
  QHash<int, QByteArray> roleNames() const override {
    auto names = QAbstractTableModel::roleNames();
    names.insert(kEntryRole, "entryPtr");
    for (const auto& header : m_headers) names.insert(header.role, "r" + QByteArray::number(header.role));
    return names;
  }

  const TolVoder::Ui::ColumnHeaders& GetColumnHeaders() const override { return m_headers; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const TolVoder::Ui::EntryBase&) const override { return {}; }

  // Each row a map: "handle" and the texts under their role numbers ("277": "...").
  Q_INVOKABLE void reset(const QVariantList& rows) {
    beginResetModel();
    m_rows.clear();
    for (const QVariant& row : rows) m_rows.push_back(row.toMap());
    endResetModel();
  }
  Q_INVOKABLE void removeSourceRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
  }

 private:
  TolVoder::Ui::ColumnHeaders m_headers;
  QProperty<QVariantList> m_allColumns;
  std::vector<QVariantMap> m_rows;
};

// The source, the real proxy over it and a tester on each.
struct TableFixture {
  explicit TableFixture(TolVoder::Ui::ColumnHeaders headers) : source(std::move(headers)) {
    proxy.setSourceBaseItemModel(&source);
    sourceTester =
        std::make_unique<QAbstractItemModelTester>(&source, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxyTester =
        std::make_unique<QAbstractItemModelTester>(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  TableSource source;
  TolVoder::Ui::BaseSortFilterProxyModel proxy;
  std::unique_ptr<QAbstractItemModelTester> sourceTester;
  std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

}  // namespace test
