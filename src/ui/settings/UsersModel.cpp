/*
 * Keeps the server's users as table rows and sends the requests that create, change, unlock and
 * delete them. The requests leave the rows alone; onUserCreated, onUserChanged and onUserDeleted
 * alter them when the server's news arrives. Entries are stored by value in m_rows and may move
 * when it changes, so users are found by scanning for an identifier or name and not through kept
 * pointers. For coordinators the model also turns permissions into a map of tab names to flags,
 * and such a map back into permissions for a request.
 */
#include "ui/settings/UsersModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

#include "rest/IRestClient.h"
#include "rest/RecordNotifications.h"
#include "rest/User.h"
#include "ui/data/NotificationRouter.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace {

using R = UsersModelRole;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
namespace U = TolvaneCommon::Ui;

// The columns in their order. The identifier and the visible tabs have a role but no column, so
// they are read by role or through get().
constexpr R kColumns[] = {R::UserName, R::UserRole, R::UserBloked, R::UserBlockReason, R::UserPasswordExpirationTime};

// Walks the roles as consecutive numbers. A role added between the two ends is picked up by itself
// but needs a case in GetRoleName, or it is published under an empty name. UserPermissions is left
// out, as Value() gives nothing for it.
QHash<int, QByteArray> MakeRolesDict() {
  QHash<int, QByteArray> dict{{Qt::DisplayRole, "display"}};
  for (int role = static_cast<int>(R::Id); role <= static_cast<int>(R::UserPasswordExpirationTime); ++role)
    if (role != static_cast<int>(R::UserPermissions)) dict.insert(role, UsersModel::GetRoleName(role).toUtf8());
  return dict;
}

QString Text(const std::wstring& text) { return stdWToQString(text); }

}  // namespace

const QHash<int, QByteArray> UsersModel::_rolesDict = MakeRolesDict();
// Must stay below _rolesDict: statics of one source file are initialized in the order of their
// definitions, and this one reads the other.
const QList<int> UsersModel::_rolesList = UsersModel::_rolesDict.keys();

// These strings are also the keys of the map that get() returns, so code that reads it depends on
// their exact spelling.
QString UsersModel::GetRoleName(int role) {
  switch (static_cast<R>(role)) {
    case R::Id: return QStringLiteral("id");
    case R::UserName: return QStringLiteral("usrName");
    case R::UserRole: return QStringLiteral("usrRole");
    case R::UserPermissions: return QStringLiteral("usrPermissions");
    case R::UserVisibleTabs: return QStringLiteral("usrVisibleTabs");
    case R::UserBloked: return QStringLiteral("usrBloked");
    case R::UserBlockReason: return QStringLiteral("usrBlockReason");
    case R::UserPasswordExpirationTime: return QStringLiteral("usrPasswordExpirationTime");
  }
  return {};
}

// Translates at the time of the call, so asking again after a language change gives the new text.
// The two permission roles have no title and give an empty string.
QString UsersModel::GetRoleTitle(int role) {
  const char* text = nullptr;
  switch (static_cast<R>(role)) {
    case R::Id: text = QT_TRANSLATE_NOOP("UsersModel", "Id"); break;
    case R::UserName: text = QT_TRANSLATE_NOOP("UsersModel", "Name"); break;
    case R::UserRole: text = QT_TRANSLATE_NOOP("UsersModel", "Role"); break;
    case R::UserBloked: text = QT_TRANSLATE_NOOP("UsersModel", "Blocked"); break;
    case R::UserBlockReason: text = QT_TRANSLATE_NOOP("UsersModel", "Block reason"); break;
    case R::UserPasswordExpirationTime: text = QT_TRANSLATE_NOOP("UsersModel", "Password expiration time"); break;
    case R::UserPermissions:
    case R::UserVisibleTabs: break;
  }
  return text ? QCoreApplication::translate("UsersModel", text) : QString();
}

UsersModel::UsersModel(RestApi::IRestClient& rest, QObject* parent) : QAbstractTableModel(parent), m_rest(rest) {
  for (const R role : kColumns) {
    const QString title = GetRoleTitle(static_cast<int>(role));
    m_columns.push_back({static_cast<int>(role), title, title});
  }
  m_allColumns = AllColumnsList(m_columns);
  m_languageHook = std::make_unique<LanguageHook>([this] {
    // The stored titles are finished translations, so they are made anew from the roles before the
    // headers and the column list are refreshed.
    for (ColumnHeader& column : m_columns) column.text = column.shortText = GetRoleTitle(column.role);
    RetitleAfterLanguageChange(*this, m_columns, &m_allColumns);
  });
  // The coordinator's permissions define which tabs exist for this model. The ready-made map has
  // each of them set to true and is what getAllUserVisibleTabs returns for that role.
  m_coordinatorTabs = TolvaneCommon::GetUserPermissions(TolvaneCommon::UserRole::Coordinator);
  for (const auto permission : m_coordinatorTabs)
    m_allCoordinatorTabs.insert(Text(TolvaneCommon::UserPermissions2Str(permission)), true);
}

// A flat table: a cell has no children.
int UsersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int UsersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant UsersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const UserEntry& entry = m_rows[static_cast<std::size_t>(index.row())];
  // Only DisplayRole depends on the column: column 0 turns it into UserName, column 1 into
  // UserRole. Any other role is passed to Value() unchanged.
  if (role == Qt::DisplayRole) {
    role = m_columns[static_cast<std::size_t>(index.column())].role;
    // The role keeps its plain key, which the page compares; the cell shows the word.
    if (role == static_cast<int>(R::UserBloked))
      return entry.record.blocked ? QCoreApplication::translate("UsersModel", "blocked")
                                  : QCoreApplication::translate("UsersModel", "unblocked");
  }
  return Value(entry, role);
}

// Gives the plain value of a role. A role that matches no case, such as Qt's font or size hint,
// falls through to the invalid value at the end.
QVariant UsersModel::Value(const UserEntry& entry, int role) const {
  const UserInfo& user = entry.record;
  switch (static_cast<R>(role)) {
    case R::Id: return user.id;
    case R::UserName: return user.name;
    case R::UserRole: return U::EnumConvert::toString(user.role);
    case R::UserPermissions: return {};
    case R::UserVisibleTabs: return GetUserVisibleTabs(entry);
    case R::UserBloked: return user.blocked ? QStringLiteral("blocked") : QStringLiteral("unblocked");
    case R::UserBlockReason: return user.blockReason;
    case R::UserPasswordExpirationTime:
      // Zero means no expiration time and shows as a dash. Other values are milliseconds since
      // 1970 in UTC, shown in local time: 86400000 is midnight UTC on 2 January 1970.
      if (user.passwordExpirationTime == 0) return QStringLiteral("-");
      return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(user.passwordExpirationTime)).toString(Qt::TextDate);
  }
  return {};
}

QVariant UsersModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columns, section, orientation, role);
}

// Compares addresses, so the argument must be the entry inside m_rows; a copy of it gives an
// invalid index.
QPersistentModelIndex UsersModel::GetPersistentModelIndex(const EntryBase& entry) const {
  if (entry.GetEntryType() != EntryType::UserInfo) return {};
  for (std::size_t row = 0; row < m_rows.size(); ++row)
    if (&m_rows[row] == &entry) return QPersistentModelIndex(index(static_cast<int>(row), 0));
  return {};
}

// Collects a row's values under their role names. The display key is present but null, because a
// row without a column has no single text to show.
QVariantMap UsersModel::get(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  QVariantMap map;
  for (auto it = _rolesDict.cbegin(); it != _rolesDict.cend(); ++it)
    map.insert(QString::fromUtf8(it.value()),
               it.key() == Qt::DisplayRole ? QVariant() : Value(m_rows[static_cast<std::size_t>(row)], it.key()));
  return map;
}

// Returns the first match, or -1 if no user has this name.
int UsersModel::findRowByName(const QString& name) const {
  for (std::size_t row = 0; row < m_rows.size(); ++row)
    if (m_rows[row].record.name == name) return static_cast<int>(row);
  return -1;
}

int UsersModel::findRowById(const QString& id) const {
  for (std::size_t row = 0; row < m_rows.size(); ++row)
    if (m_rows[row].record.id == id) return static_cast<int>(row);
  return -1;
}

QString UsersModel::GetUserName(const QString& id) const {
  const int row = findRowById(id);
  return row == -1 ? QString() : m_rows[static_cast<std::size_t>(row)].record.name;
}

// Returns a copy, so changing it does not change the row. A row out of range gives a default
// UserInfo.
UserInfo UsersModel::getUser(int row) const {
  return row < 0 || row >= rowCount() ? UserInfo() : m_rows[static_cast<std::size_t>(row)].record;
}

// True for exactly one user of this role, so it is also false when there is none.
bool UsersModel::haveLastVoder() const {
  int count = 0;
  for (const UserEntry& entry : m_rows) count += entry.record.role == U::UserRole::Voder ? 1 : 0;
  return count == 1;
}

// Protects the last user with the Voder role: with two of them either may go, with one left the
// answer is false. A row out of range is false too.
bool UsersModel::canBeRemoved(int row) const {
  if (row < 0 || row >= rowCount()) return false;
  if (m_rows[static_cast<std::size_t>(row)].record.role == U::UserRole::Voder) return !haveLastVoder();
  return true;
}

// An invalid QVariant means that the name is unknown, which no real role value can be mistaken
// for.
QVariant UsersModel::getUserRole(const QString& name) const {
  const int row = findRowByName(name);
  return row == -1 ? QVariant() : QVariant::fromValue(m_rows[static_cast<std::size_t>(row)].record.role);
}

// Unlike a row number, the persistent index keeps following the user when rows above are inserted
// or removed.
QPersistentModelIndex UsersModel::getPersistentModelIndexById(const QString& id) const {
  const int row = findRowById(id);
  return row == -1 ? QPersistentModelIndex() : QPersistentModelIndex(index(row, 0));
}

QVariantMap UsersModel::getAllUserVisibleTabs(int role) const {
  return role == static_cast<int>(U::UserRole::Coordinator) ? m_allCoordinatorTabs : QVariantMap();
}

// Lists each coordinator tab with a flag, not just the granted ones. If the tabs are A, B and C
// and the user holds B, the map has A false, B true and C false. Other roles give an empty map.
QVariantMap UsersModel::GetUserVisibleTabs(const UserEntry& entry) const {
  if (entry.record.role != U::UserRole::Coordinator) return {};
  QVariantMap tabs;
  const auto& held = entry.record.permissions;
  for (const auto permission : m_coordinatorTabs)
    tabs.insert(Text(TolvaneCommon::UserPermissions2Str(permission)),
                std::find(held.begin(), held.end(), permission) != held.end());
  return tabs;
}

// The reverse of GetUserVisibleTabs. It walks the known tabs and not the map, so unknown keys are
// ignored and a missing key counts as false. Roles other than Coordinator get an empty list
// whatever the map holds.
std::vector<TolvaneCommon::EUserPermissions> UsersModel::ParseVisibleTabs(TolvaneCommon::UserRole role,
                                                                          const QVariantMap& visible_tabs) const {
  std::vector<TolvaneCommon::EUserPermissions> permissions;
  if (visible_tabs.isEmpty() || role != TolvaneCommon::UserRole::Coordinator) return permissions;
  for (const auto permission : m_coordinatorTabs)
    if (visible_tabs.value(Text(TolvaneCommon::UserPermissions2Str(permission))).toBool())
      permissions.push_back(permission);
  return permissions;
}

// Builds the record for both creating and changing a user. Permissions is assigned in either case,
// so an empty map sends an empty list rather than leaving the field out.
std::shared_ptr<RestApi::User> UsersModel::CreateRestUser(const QString& name, int role, const QString& pwd,
                                                          const QVariantMap& visible_tabs, const QString& id) const {
  auto user = std::make_shared<RestApi::User>();
  // The number is taken directly as the core role, while getAllUserVisibleTabs compares it with
  // the interface's enum, so this relies on both enums numbering their roles alike.
  const auto coreRole = static_cast<TolvaneCommon::UserRole>(role);
  user->Id = qToStdWString(id);
  user->Name = qToStdWString(name);
  // An empty password leaves the field out of the request instead of sending an empty one.
  if (!pwd.isEmpty()) user->Password = qToStdWString(pwd);
  user->Role = coreRole;
  user->Permissions = ParseVisibleTabs(coreRole, visible_tabs);
  return user;
}

// A new user has no identifier yet, so it is sent empty. The row appears only with onUserCreated.
void UsersModel::createUser(const QString& name, int role, const QString& pwd, const QVariantMap& visible_tabs) {
  m_rest.CreateUser(CreateRestUser(name, role, pwd, visible_tabs, {}));
}

void UsersModel::changeUser(const QString& id, const QString& name, int role, const QString& pwd,
                            const QVariantMap& visible_tabs) {
  m_rest.ChangeUser(CreateRestUser(name, role, pwd, visible_tabs, id));
}

void UsersModel::deleteUser(const QString& id) { m_rest.RemoveUser(qToStdWString(id)); }

// Sends a record with just the identifier and the cleared flag, so no other field is part of the
// change. A user who is unknown or not blocked causes no request, and the row stays blocked until
// onUserChanged.
void UsersModel::unlockUser(const QString& id) {
  for (const UserEntry& entry : m_rows) {
    if (entry.record.id != id || !entry.record.blocked) continue;
    auto user = std::make_shared<RestApi::User>();
    user->Id = qToStdWString(entry.record.id);
    user->Blocked = false;
    m_rest.ChangeUser(user);
  }
}

// Reads the part after the last dash as a hexadecimal number: "0-1f" gives 31, while "user-xyz"
// gives the fallback. Empty parts are skipped, so "1f-" also gives 31. An empty identifier, or a
// number too large for 64 bits, gives the fallback as well.
std::uint64_t UsersModel::UserNumberOf(const QString& id, std::uint64_t fallback) {
  const QStringList parts = id.split('-', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return fallback;
  bool ok = false;
  const qulonglong number = parts.last().toULongLong(&ok, 16);
  return ok ? number : fallback;
}

// Only empties the table; rows return through onUserCreated.
void UsersModel::reset() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

// A user who is already listed is treated as changed, so a repeated notification updates the row
// instead of adding a second one.
void UsersModel::onUserCreated(const RestApi::User& user) {
  if (findRowById(Text(user.Id)) != -1) {
    onUserChanged(user);
    return;
  }
  const int row = rowCount();
  beginInsertRows({}, row, row);
  // The new row's number doubles as the fallback when the identifier does not end in a hexadecimal
  // number.
  m_rows.emplace_back(user, UserNumberOf(Text(user.Id), static_cast<std::uint64_t>(row)));
  endInsertRows();
}

// Merges a partial record: fields it does not carry keep their stored values. An unknown user is
// ignored without a report.
void UsersModel::onUserChanged(const RestApi::User& user) {
  const int row = findRowById(Text(user.Id));
  if (row == -1) return;
  UserInfo& stored = m_rows[static_cast<std::size_t>(row)].record;
  QList<int> roles;
  // Stores a value only if it differs and notes its role, so an unchanged record leaves roles
  // empty and emits no signal.
  const auto take = [&roles](auto& field, const auto& value, R role) {
    if (field == value) return;
    field = value;
    roles << static_cast<int>(role);
  };
  if (user.Name) take(stored.name, Text(*user.Name), R::UserName);
  // A core role without a counterpart in the interface becomes the conversion's default, so the
  // stored role is one the interface knows.
  if (user.Role)
    take(
        stored.role,
        U::UserRoleConv.HasForward(*user.Role) ? U::UserRoleConv.Forward(*user.Role) : U::UserRoleConv.ForwardDefault(),
        R::UserRole);
  // Announced as UserVisibleTabs because the permissions reach views through that role;
  // UserPermissions itself has no value.
  if (user.Permissions) take(stored.permissions, *user.Permissions, R::UserVisibleTabs);
  if (user.Blocked) take(stored.blocked, *user.Blocked, R::UserBloked);
  if (user.BlockReason) take(stored.blockReason, Text(*user.BlockReason), R::UserBlockReason);
  if (user.PasswordExpirationTime)
    take(stored.passwordExpirationTime, *user.PasswordExpirationTime, R::UserPasswordExpirationTime);
  if (roles.isEmpty()) return;
  // Each cell announces the changed roles, since a delegate in any column may read them, and a
  // cell whose own text changed announces DisplayRole first. Blocking a user gives one display
  // signal, for column 2, and five role signals.
  for (int column = 0; column < columnCount(); ++column) {
    const QModelIndex cell = index(row, column);
    if (roles.contains(m_columns[static_cast<std::size_t>(column)].role))
      emit dataChanged(cell, cell, {Qt::DisplayRole});
    emit dataChanged(cell, cell, roles);
  }
}

// Returns false for an unknown user and changes nothing, which lets the caller report it.
bool UsersModel::onUserDeleted(const std::wstring& id) {
  const int row = findRowById(Text(id));
  if (row == -1) return false;
  beginRemoveRows({}, row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
  return true;
}

// The handlers capture this, so the model must outlive their use by the router.
void UsersModel::RegisterNotificationHandlers(NotificationRouter& router) {
  // A deletion is reported when the user is unknown, so its owner registers it.
  router.On<RestApi::UserCreateNotify>([this](const RestApi::UserCreateNotify& n) { onUserCreated(n.Info); });
  router.On<RestApi::UserChangeNotify>([this](const RestApi::UserChangeNotify& n) { onUserChanged(n.Info); });
}

}  // namespace TolVoder::Ui
