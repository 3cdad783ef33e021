// What a proxy needs of a source model: its columns, its bindable column descriptions, the model
// itself and the row of an entry. GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QProperty>
#include <QString>
#include <QVariantList>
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
