#include "ui/settings/MailServersModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "base/utfconv.h"
#include "intercom/PanelRecords.h"
#include "rest/IRestClient.h"
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "rest/RecordNotifications.h"
#include "rest/SettingsNotifications.h"
#include "storage/EncryptHelper.h"
#include "ui/data/NotificationRouter.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

using R = MailServerModelRole;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

int N(R role) { return static_cast<int>(role); }

// The password scrambled with the mail-password key; none while the key is not set.
std::optional<std::wstring> Scrambled(const QString& pwd) {
  const TolvaneCommon::EncryptKey key = TolvaneCommon::EncKey();
  if (key.GetKey().empty()) return std::nullopt;
  std::string hex;
  if (!EncryptHelper(key.GetKey(), key.GetPrefix()).Encode(pwd.toStdString(), hex)) return std::nullopt;
  return text::UTF8_UTF16(hex);
}

// Copies a present field that differs and notes its role.
void Apply(const std::optional<std::wstring>& value, QString& field, R role, QList<int>& changed) {
  if (!value) return;
  const QString text = stdWToQString(*value);
  if (text == field) return;
  field = text;
  changed.append(N(role));
}

}  // namespace

const QHash<int, QByteArray> MailServersModel::_rolesDict = {
    {N(R::Id), "mailSrvId"},
    {N(R::UserAssignedName), "mailSrvUserAssignedName"},
    {N(R::Address), "mailSrvAddress"},
    {N(R::Port), "mailSrvPort"},
    {N(R::Login), "mailSrvLogin"},
    {N(R::Pwd), "mailSrvPwd"},
    {N(R::SslTlsVersion), "mailSslTlsVersion"},
};

const QList<int> MailServersModel::_rolesList = MailServersModel::_rolesDict.keys();

void MailServerElement::copyFrom(const RestApi::MailServerData& data) {
  id = stdWToQString(data.Id);
  if (data.UserAssignedName) userAssignedName = stdWToQString(*data.UserAssignedName);
  if (data.MailServerAddress) address = stdWToQString(*data.MailServerAddress);
  if (data.Username) login = stdWToQString(*data.Username);
  if (data.Password) pwd = stdWToQString(*data.Password);
  if (data.Port) port = static_cast<int>(*data.Port);
  if (data.SslTlsVersion) sslTlsVersion = stdWToQString(*data.SslTlsVersion);
}

void MailServerElement::copyTo(RestApi::MailServerData& data) const {
  data.Id = qToStdWString(id);
  data.UserAssignedName = qToStdWString(userAssignedName);
  data.MailServerAddress = qToStdWString(address);
  data.Username = qToStdWString(login);
  data.Password = qToStdWString(pwd);
  data.Port = static_cast<std::uint32_t>(std::max(port, 0));
  data.SslTlsVersion = qToStdWString(sslTlsVersion);
}

MailServersModel::MailServersModel(RestApi::IRestClient& rest, QObject* parent)
    : QAbstractListModel(parent), m_rest(rest) {
  m_columns = {
      {R::Id, QCoreApplication::translate("MailServersModel", "ID")},
      {R::UserAssignedName, QCoreApplication::translate("MailServersModel", "UserAssignedName")},
      {R::Address, QCoreApplication::translate("MailServersModel", "Address")},
      {R::Port, QCoreApplication::translate("MailServersModel", "Port")},
      {R::Login, QCoreApplication::translate("MailServersModel", "Login")},
      {R::Pwd, QCoreApplication::translate("MailServersModel", "Password")},
      {R::SslTlsVersion, QCoreApplication::translate("MailServersModel", "SslTlsVersion")},
  };
}

// A list: no row has children.
int MailServersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MailServersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MailServersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const MailServerElement& row = m_rows[static_cast<std::size_t>(index.row())];
  switch (static_cast<R>(role)) {
    case R::Id: return row.id;
    case R::UserAssignedName: return row.userAssignedName;
    case R::Address: return row.address;
    case R::Port: return row.port;
    case R::Login: return row.login;
    case R::Pwd: return row.pwd;
    case R::SslTlsVersion: return row.sslTlsVersion;
  }
  return {};
}

void MailServersModel::SetColumns(Columns columns) {
  beginResetModel();
  m_columns = std::move(columns);
  endResetModel();
}

QVariantMap MailServersModel::get(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  QVariantMap map;
  const QModelIndex at = index(row, 0);
  for (auto it = _rolesDict.cbegin(); it != _rolesDict.cend(); ++it)
    map.insert(QString::fromLatin1(it.value()), data(at, it.key()));
  return map;
}

int MailServersModel::findRowById(const QString& id) const {
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const MailServerElement& e) { return e.id == id; });
  return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

int MailServersModel::findRowByName(const QString& name) const {
  const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                               [&](const MailServerElement& e) { return e.userAssignedName == name; });
  return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

int MailServersModel::RowOf(const std::wstring& id) const { return findRowById(stdWToQString(id)); }

bool MailServersModel::canBeRemoved(int row) const {
  if (row < 0 || row >= rowCount()) return false;
  return m_rows[static_cast<std::size_t>(row)].id != m_defaultId || haveLast();
}

MailServerElement MailServersModel::getMailServer(int row) const {
  return row < 0 || row >= rowCount() ? MailServerElement{} : m_rows[static_cast<std::size_t>(row)];
}

// False, with the reason signalled, when a typed password cannot leave scrambled.
bool MailServersModel::Fill(RestApi::MailServerData& data, const QString& pwd, bool scramble) {
  if (!scramble) {
    data.Password = qToStdWString(pwd);
    return true;
  }
  std::optional<std::wstring> scrambled = Scrambled(pwd);
  if (!scrambled) {
    emit errorOccurred(QCoreApplication::translate(
        "MailServersModel",
        "The mail server settings were not sent: the mail-password key (MailPasswordKey in group Security) is not "
        "set"));
    return false;
  }
  data.Password = std::move(*scrambled);
  return true;
}

void MailServersModel::createMailServer(const QString& srv_id, const QString& user_assigned_name,
                                        const QString& address, const QString& login, int port, const QString& pwd,
                                        const QString& ssl_tls_version) {
  auto data = std::make_shared<RestApi::MailServerData>();
  MailServerElement{srv_id, user_assigned_name, address, login, {}, port, ssl_tls_version}.copyTo(*data);
  if (!Fill(*data, pwd, true)) return;
  m_rest.CreateMailServer(data);
}

void MailServersModel::changeMailServer(const QString& srv_id, const QString& user_assigned_name,
                                        const QString& address, const QString& login, int port, const QString& pwd,
                                        const QString& ssl_tls_version, bool need_encrypt) {
  auto data = std::make_shared<RestApi::MailServerData>();
  MailServerElement{srv_id, user_assigned_name, address, login, {}, port, ssl_tls_version}.copyTo(*data);
  if (!Fill(*data, pwd, need_encrypt)) return;
  m_rest.ChangeMailServer(data);
}

void MailServersModel::deleteMailServer(const QString& srv_id) { m_rest.RemoveMailServer(qToStdWString(srv_id)); }

void MailServersModel::sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                    const QString& pwd, const QString& ssl_tls_version, bool need_encrypt) {
  auto data = std::make_shared<RestApi::MailServerData>();
  MailServerElement{srv_id, {}, address, login, {}, port, ssl_tls_version}.copyTo(*data);
  data->WithTLS = true;
  if (!Fill(*data, pwd, need_encrypt)) return;
  m_rest.SendTestMailToServer(data);
}

void MailServersModel::setDefault(const QString& default_guid) {
  auto config = std::make_shared<RestApi::MailConfigData>();
  config->DefaultSrvId = qToStdWString(default_guid);
  m_rest.ChangeMailConfig(config);
}

void MailServersModel::reset() {
  beginResetModel();
  m_rows.clear();
  m_defaultId.clear();
  endResetModel();
  emit defaultChanged({});
}

void MailServersModel::onMailServerCreated(const RestApi::MailServerData& server) {
  if (RowOf(server.Id) != -1) {
    onMailServerChanged(server);
    return;
  }
  const int row = rowCount();
  beginInsertRows({}, row, row);
  m_rows.emplace_back().copyFrom(server);
  endInsertRows();
}

void MailServersModel::onMailServerChanged(const RestApi::MailServerData& server) {
  const int row = RowOf(server.Id);
  if (row == -1) return;
  MailServerElement& element = m_rows[static_cast<std::size_t>(row)];
  QList<int> changed;
  Apply(server.UserAssignedName, element.userAssignedName, R::UserAssignedName, changed);
  Apply(server.MailServerAddress, element.address, R::Address, changed);
  Apply(server.Username, element.login, R::Login, changed);
  Apply(server.Password, element.pwd, R::Pwd, changed);
  if (server.Port && static_cast<int>(*server.Port) != element.port) {
    element.port = static_cast<int>(*server.Port);
    changed.append(N(R::Port));
  }
  Apply(server.SslTlsVersion, element.sslTlsVersion, R::SslTlsVersion, changed);
  if (changed.isEmpty()) return;
  const QModelIndex at = index(row, 0);
  emit dataChanged(at, at, changed);
}

void MailServersModel::RemoveRow(int row) {
  beginRemoveRows({}, row, row);
  const QString id = m_rows[static_cast<std::size_t>(row)].id;
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
  if (id != m_defaultId) return;
  m_defaultId.clear();
  emit defaultChanged({});
}

void MailServersModel::onMailServerDeleted(const std::wstring& id) {
  const int row = RowOf(id);
  if (row != -1) RemoveRow(row);
}

void MailServersModel::onDefaultMailServerChanged(const std::wstring& id) {
  m_defaultId = stdWToQString(id);
  emit defaultChanged(m_defaultId);
  if (m_rows.empty()) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {});
}

void MailServersModel::onMailConfigChanged(const RestApi::MailConfigData& config) {
  if (config.MailServers) {
    std::vector<QString> gone;
    gone.reserve(m_rows.size());
    for (const MailServerElement& row : m_rows) gone.push_back(row.id);
    for (const RestApi::MailServerData& server : *config.MailServers) {
      const auto it = std::find(gone.begin(), gone.end(), stdWToQString(server.Id));
      if (it == gone.end()) {
        onMailServerCreated(server);
        continue;
      }
      gone.erase(it);
      onMailServerChanged(server);
    }
    for (const QString& id : gone) {
      const int row = findRowById(id);
      if (row != -1) RemoveRow(row);
    }
  }
  if (config.DefaultSrvId) onDefaultMailServerChanged(*config.DefaultSrvId);
}

MailServersSortModel::MailServersSortModel(MailServersModel& source) : m_source(source) {
  setSourceModel(&source);
  setSortRole(N(R::UserAssignedName));
  setDynamicSortFilter(true);
  sort(0, Qt::AscendingOrder);
  connect(&source, &MailServersModel::defaultChanged, this, &MailServersSortModel::onDefaultChanged);
  // The page shows why an edit did not leave.
  connect(&source, &MailServersModel::errorOccurred, this, &MailServersSortModel::errorOccurred);
}

bool MailServersSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto key = [](const QModelIndex& at) {
    return at.data(N(R::UserAssignedName)).toString() + at.data(N(R::Address)).toString();
  };
  return QString::compare(key(left), key(right), Qt::CaseInsensitive) < 0;
}

int MailServersSortModel::getSourceRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  const QModelIndex at = mapToSource(index(row, 0));
  return at.isValid() ? at.row() : -1;
}

int MailServersSortModel::ViewRow(int sourceRow) const {
  if (sourceRow < 0) return -1;
  const QModelIndex at = mapFromSource(m_source.index(sourceRow, 0));
  return at.isValid() ? at.row() : -1;
}

bool MailServersSortModel::canBeRemoved(int row) const {
  const int sourceRow = getSourceRow(row);
  return sourceRow != -1 && m_source.canBeRemoved(sourceRow);
}

void MailServersModel::RegisterNotificationHandlers(NotificationRouter& router) {
  router.On<RestApi::MailConfigChangeNotify>(
      [this](const RestApi::MailConfigChangeNotify& n) { onMailConfigChanged(n.MailConfig); });
  router.On<RestApi::MailServerCreateNotify>(
      [this](const RestApi::MailServerCreateNotify& n) { onMailServerCreated(n.MailServer); });
  router.On<RestApi::MailServerChangeNotify>(
      [this](const RestApi::MailServerChangeNotify& n) { onMailServerChanged(n.MailServer); });
  router.On<RestApi::MailServerDeleteNotify>(
      [this](const RestApi::MailServerDeleteNotify& n) { onMailServerDeleted(n.Id); });
}

}  // namespace TolVoder::Ui
