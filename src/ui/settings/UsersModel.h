// The server's user accounts for the users page: one row per account in arrival order, the
// coordinator's tab choice, the removal and name rules, and the requests that create, change,
// unlock and delete accounts. Rows change only with the server's list and notifications; a typed
// password goes into the request as typed and is never kept here. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QProperty>
#include <QVariantMap>
#include <boost/container/stable_vector.hpp>
#include <memory>
#include <string>
#include <vector>

#include "intercom/UserPermissions.h"
#include "ui/data/LanguageHook.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiEnums.h"
#include "ui/models/IBaseItemModel.h"

namespace RestApi {
class IRestClient;
class User;
}  // namespace RestApi

namespace TolVoder::Ui {

class NotificationRouter;

class UsersModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT

 public:
  explicit UsersModel(RestApi::IRestClient& rest, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  // The entry's current row: numbers read out of ids may repeat or run past the rows.
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE int findRowByName(const QString& name) const;
  Q_INVOKABLE bool canBeRemoved(int row) const;
  Q_INVOKABLE bool canBeAdded(const QString& name) const { return findRowByName(name) == -1; }
  Q_INVOKABLE void createUser(const QString& name, int role, const QString& pwd, const QVariantMap& visible_tabs);
  Q_INVOKABLE void changeUser(const QString& id, const QString& name, int role, const QString& pwd,
                              const QVariantMap& visible_tabs);
  Q_INVOKABLE void deleteUser(const QString& id);
  Q_INVOKABLE void unlockUser(const QString& id);
  Q_INVOKABLE QVariant getUserRole(const QString& name) const;
  Q_INVOKABLE QPersistentModelIndex getPersistentModelIndexById(const QString& id) const;
  Q_INVOKABLE QVariantMap getAllUserVisibleTabs(int role) const;

  void reset();
  void onUserCreated(const RestApi::User& user);
  void onUserChanged(const RestApi::User& user);
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);
  // False when no user has the id (nothing changes).
  bool onUserDeleted(const std::wstring& id);

  int findRowById(const QString& id) const;
  QString GetUserName(const QString& id) const;
  // A copy of the row's account; a blank one outside the rows.
  UserInfo getUser(int row) const;
  // The row's entry, or null.
  const UserEntry* EntryAt(int row) const {
    return row < 0 || row >= rowCount() ? nullptr : &m_rows[static_cast<std::size_t>(row)];
  }
  bool isUniqueName(const QString& name) const { return findRowByName(name) == -1; }
  bool haveLastVoder() const;
  QVariantMap GetUserVisibleTabs(const UserEntry& entry) const;
  std::vector<TolvaneCommon::EUserPermissions> ParseVisibleTabs(TolvaneCommon::UserRole role,
                                                                const QVariantMap& visible_tabs) const;
  std::shared_ptr<RestApi::User> CreateRestUser(const QString& name, int role, const QString& pwd,
                                                const QVariantMap& visible_tabs, const QString& id) const;
  // The number read out of an id's last hyphen-separated part (hexadecimal), else `fallback`.
  static std::uint64_t UserNumberOf(const QString& id, std::uint64_t fallback);

  static QString GetRoleName(int role);
  static QString GetRoleTitle(int role);
  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 private:
  QVariant Value(const UserEntry& entry, int role) const;

  RestApi::IRestClient& m_rest;
  boost::container::stable_vector<UserEntry> m_rows;  // in arrival order; an entry never moves
  ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
  std::vector<TolvaneCommon::EUserPermissions> m_coordinatorTabs;
  QVariantMap m_allCoordinatorTabs;
};

}  // namespace TolVoder::Ui
