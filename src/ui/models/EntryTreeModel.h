// What the two trees over the data manager's entries share: columns and their descriptions, role
// names, the edit callback, per-cell change signals and the pairing of the data manager's begin
// and end notifications. The trees own no entries; an index's internal pointer is the entry.
// GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QProperty>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/data/EntryBase.h"
#include "ui/models/IBaseItemModel.h"

namespace TolVoder::Ui {

// Role checks the trees' column rules share.
namespace ModelRoles {
inline int R(Role role) { return static_cast<int>(role); }
inline bool InRoles(int role, std::initializer_list<Role> roles) {
  for (Role r : roles)
    if (R(r) == role) return true;
  return false;
}
}  // namespace ModelRoles

class EntryTreeModel : public QAbstractItemModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)

 public:
  // Asked to apply an edit of one role of an entry; returns the request id, -1 when nothing was sent.
  using EditCallback = std::function<int(const EntryBase& entry, const QVariant& value, int role)>;

  void SetEditCallback(EditCallback callback) { m_editCallback = std::move(callback); }

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columnHeaders; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }

  QVariantList allColumns() const { return m_allColumns.value(); }
  QBindable<QVariantList> bindableAllColumns() { return &m_allColumns; }

  // -1 out of range.
  Q_INVOKABLE int getColumnRole(int column) const;
  // The row of the live entry a QML handle names; invalid for 0 and for stale or forged numbers.
  Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(qulonglong entryHandle) const;

  // Notifications that came without their begin (or a begin inside an open one): ignored.
  int IgnoredNotifications() const { return m_ignored; }

  void OnBeginResetModel();
  void OnEndResetModel();
  virtual void OnEndInsertRows();
  virtual void OnEndRemoveRows();

 signals:
  void customAttributesReset();

 protected:
  explicit EntryTreeModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

  // The entry a row shows; null for an invalid index.
  static const IntercomBaseEntry* Entry(const QModelIndex& index) {
    return static_cast<const IntercomBaseEntry*>(static_cast<const EntryBase*>(index.internalPointer()));
  }
  QModelIndex MakeIndex(int row, int column, const EntryBase& entry) const {
    return createIndex(row, column, const_cast<void*>(static_cast<const void*>(&entry)));
  }
  int ColumnRole(int column) const {
    return column >= 0 && column < static_cast<int>(m_columnHeaders.size())
               ? m_columnHeaders[static_cast<std::size_t>(column)].role
               : -1;
  }
  // The role that Display and Edit stand for in a column; -1 when the column has none.
  int EffectiveRole(const QModelIndex& index, int role) const {
    return role == Qt::DisplayRole || role == Qt::EditRole ? ColumnRole(index.column()) : role;
  }
  virtual QModelIndex IndexOfEntry(const EntryBase& entry) const = 0;
  // Inside a reset of the data manager, just before it ends: the lists it rebuilt are read again.
  virtual void ResetDone() {}
  // True only when the edit went out as a request.
  bool CallEditCallback(const EntryBase& entry, const QVariant& value, int role) const;

  // `baseNames` first, then every role of the list by its QML name (empty names skipped).
  void SetRoleNames(const QHash<int, QByteArray>& baseNames, const QList<int>& roles);
  // `describe` gives the column's map after "name" and "role".
  void SetColumnHeaders(const ColumnHeaders& headers, const std::function<void(int, QVariantMap&)>& describe);

  // One change over the row: the roles, with Display and Edit when a column shows one of them.
  void EmitDataChanged(const EntryBase& entry, int row, const QList<int>& roles);
  // One signal over sibling rows first to last (the entries they show).
  void EmitDataChanged(const EntryBase& first, int firstRow, const EntryBase& last, int lastRow,
                       const QList<int>& roles);

  // Begin and end pairs, checked: an end without its begin, or a begin inside an open pair, is
  // ignored and logged once. Insert and remove ends may be asked for quietly when optional.
  bool BeginInsert(const QModelIndex& parent, int first, int last);
  bool BeginRemove(const QModelIndex& parent, int first, int last);
  bool EndInsert(bool optional);
  bool EndRemove(bool optional);
  bool InsertPending() const { return m_open == Open::Insert; }
  bool RemovePending() const { return m_open == Open::Remove; }

 private:
  enum class Open { None, Insert, Remove, Reset };
  bool BeginPair(Open kind);
  // Role names and columns change inside a reset: their own, or the one the caller has open.
  bool BeginOwnReset();
  void EndOwnReset();
  void Ignore(const char* what);

  EditCallback m_editCallback;
  ColumnHeaders m_columnHeaders;
  QHash<int, QByteArray> m_roleNames;
  QProperty<QVariantList> m_allColumns;
  Open m_open = Open::None;
  bool m_joinedReset = false;
  int m_ignored = 0;
};

}  // namespace TolVoder::Ui
