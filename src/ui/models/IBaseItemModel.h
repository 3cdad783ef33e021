// What a proxy needs of a source model: its columns, its bindable column descriptions, the model
// itself and the row of an entry. GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace TolVoder::Ui {

class EntryBase;

// One column: the role it shows (custom attribute roles included) and its titles. A title made
// from a catalogue text keeps its context and English text, so that it can follow the language.
struct ColumnHeader {
  int role = 0;
  QString text;
  QString shortText;
  const char* context = nullptr;
  const char* source = nullptr;
  bool operator==(const ColumnHeader&) const = default;
};
using ColumnHeaders = std::vector<ColumnHeader>;

// A column whose title and short title are the catalogue text `source` of `context` (both
// string literals).
inline ColumnHeader TranslatedColumn(int role, const char* context, const char* source) {
  const QString text = QCoreApplication::translate(context, source);
  return {role, text, text, context, source};
}

// Translates again every title that came from a catalogue; true when any title changed.
inline bool RetranslateColumns(ColumnHeaders& columns) {
  bool changed = false;
  for (ColumnHeader& column : columns) {
    if (column.context == nullptr || column.source == nullptr) continue;
    const QString text = QCoreApplication::translate(column.context, column.source);
    changed = changed || text != column.text || text != column.shortText;
    column.text = text;
    column.shortText = text;
  }
  return changed;
}

// Tells the views that every title and every cell may read differently now (after a language
// change): the horizontal header and each top-level row.
inline void AnnounceAllTexts(QAbstractItemModel& model) {
  const int columns = model.columnCount();
  const int rows = model.rowCount();
  if (columns > 0) emit model.headerDataChanged(Qt::Horizontal, 0, columns - 1);
  if (rows > 0) emit model.dataChanged(model.index(0, 0), model.index(rows - 1, std::max(columns, 1) - 1));
}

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

// After a language change: the catalogue titles translated again, the all-columns list (when
// given) made anew, and every title and cell announced.
inline void RetitleAfterLanguageChange(QAbstractItemModel& model, ColumnHeaders& columns,
                                       QProperty<QVariantList>* all) {
  RetranslateColumns(columns);
  if (all != nullptr) all->setValue(AllColumnsList(columns));
  AnnounceAllTexts(model);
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
