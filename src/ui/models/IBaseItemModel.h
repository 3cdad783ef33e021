// What a proxy needs of a source model: its columns, its bindable column descriptions, the model
// itself and the row of an entry. GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace TolVoder::Ui {

class EntryBase;

// One column: the role it shows (custom attribute roles included) and its titles.
struct ColumnHeader {
  int role = 0;
  QString text;
  QString shortText;
  bool operator==(const ColumnHeader&) const = default;
};
using ColumnHeaders = std::vector<ColumnHeader>;

// A table's header: for a horizontal display-role section among `columns`, a map with "text",
// "shortText", "value" (the role) and "index" (the section); otherwise an invalid value.
inline QVariant ColumnHeaderData(const ColumnHeaders& columns, int section, Qt::Orientation orientation, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      static_cast<std::size_t>(section) >= columns.size())
    return {};
  const ColumnHeader& header = columns[static_cast<std::size_t>(section)];
  return QVariantMap{{"text", header.text},
                     {"shortText", header.shortText},
                     {"value", header.role},
                     {"index", static_cast<qulonglong>(section)}};
}

// The all-columns list: one map per column with "name" (its title) and "role".
inline QVariantList AllColumnsList(const ColumnHeaders& columns) {
  QVariantList all;
  for (const ColumnHeader& column : columns) all.push_back(QVariantMap{{"name", column.text}, {"role", column.role}});
  return all;
}

class IBaseItemModel {
 public:
  virtual const ColumnHeaders& GetColumnHeaders() const = 0;
  virtual QProperty<QVariantList>* GetAllColumnsProperty() = 0;
  virtual QAbstractItemModel* ToModel() = 0;
  // Invalid when no row shows the entry.
  virtual QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const = 0;

 protected:
  ~IBaseItemModel() = default;
};

}  // namespace TolVoder::Ui
