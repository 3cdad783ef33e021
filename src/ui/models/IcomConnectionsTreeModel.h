// The connections tree over the data manager's intercom connections: groups and partner
// connections, each with its members. It owns no entries; the data manager changes its lists
// between the begin and end notifications below. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/data/ConnectionEntries.h"
#include "ui/data/UiDataSources.h"
#include "ui/models/EntryTreeModel.h"

namespace TolVoder::Ui {

class IcomConnectionsTreeModel : public EntryTreeModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the data manager's connections tree")

 public:
  explicit IcomConnectionsTreeModel(const IIcomConnDataSource& source);

  const IIcomConnDataSource& GetDataSource() const { return m_source; }
  void SetRoles(const std::vector<Role>& roles);
  void SetColumnHeaders(const ColumnHeaders& headers);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;
  QModelIndex GetIndex(const EntryBase& entry) const;
  QModelIndex GetIndex(const IcomConnectionEntry& connection) const;
  QModelIndex GetIndex(const IcomAbonentEntry& member) const;

  QVariant GetData(const IntercomBaseEntry& entry, int role, int depth, bool forDisplay) const;
  QVariant GetRoleCustomAttributeValue(int attribute, const EntryBase& entry) const;
  static int GetSelectorVisibleRoleValue(int role);
  static bool UsedInIcomConnectionsTree(int role);
  static bool UsedInIcomAbonentsSelectorTable(int role);

  void OnBeginInsertConnection(int row);
  void OnBeginRemoveConnection(int row);
  void OnBeginInsertAbonents(const IcomConnectionEntry& connection, int first, int count);
  void OnBeginRemoveAbonent(const IcomConnectionEntry& connection, int row);
  void OnConnectionChanged(const IcomConnectionEntry& connection, const QList<int>& roles);
  void OnAbonentChanged(const IcomAbonentEntry& member, const QList<int>& roles);

 protected:
  QModelIndex IndexOfEntry(const EntryBase& entry) const override { return GetIndex(entry); }
  void ResetDone() override;

 private:
  const IIcomConnDataSource& m_source;
  const IcomConnectionEntryList& m_connections;
  CustomAttributeItems m_customAttributes;
};

}  // namespace TolVoder::Ui
