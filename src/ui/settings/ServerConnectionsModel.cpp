#include "ui/settings/ServerConnectionsModel.h"

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

constexpr std::uint32_t kSessionPort = 15352;

}  // namespace

const QHash<int, QByteArray> ServerConnectionsListModel::_rolesDict = {
    {ServerConnectionIdRole, "id"},
    {ServerConnectionTitleRole, "serverTitle"},
    {ServerIpAddrA1Role, "serverIpAddrA1"},
    {ServerIpAddrA2Role, "serverIpAddrA2"},
    {ServerRestPortARole, "serverRestPortA"},
    {ServerIpAddrB1Role, "serverIpAddrB1"},
    {ServerIpAddrB2Role, "serverIpAddrB2"},
    {ServerRestPortBRole, "serverRestPortB"},
    {OverrideServerRecvDelayRole, "overrideServerRecvDelay"},
    {OverriddenRecvDelayRole, "overriddenRecvDelay"},
    {OverriddenRecvDelayMaxRole, "overriddenRecvDelayMax"},
    {ControllerModeEnabledRole, "controllerModeEnabled"},
    {ControllerModeDeviceIdRole, "controllerModeDeviceId"},
};

const QList<int> ServerConnectionsListModel::_rolesList = ServerConnectionsListModel::_rolesDict.keys();

ServerConnectionsListModel::ServerConnectionsListModel(IServerConnectionsStorage& storage) : m_storage(storage) {}

int ServerConnectionsListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ServerConnectionsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size()) return {};
  return data(m_rows[static_cast<std::size_t>(index.row())], role);
}

QVariant ServerConnectionsListModel::data(const ServerConnection& conn, int role) {
  switch (role) {
    case ServerConnectionIdRole: return conn.id;
    case ServerConnectionTitleRole: return conn.title;
    case ServerIpAddrA1Role: return conn.serverIpAddrA1;
    case ServerIpAddrA2Role: return conn.serverIpAddrA2;
    case ServerRestPortARole: return conn.serverRestPortA;
    case ServerIpAddrB1Role: return conn.serverIpAddrB1;
    case ServerIpAddrB2Role: return conn.serverIpAddrB2;
    case ServerRestPortBRole: return conn.serverRestPortB;
    case OverrideServerRecvDelayRole: return conn.overrideServerRecvDelay;
    case OverriddenRecvDelayRole: return QVariant::fromValue(static_cast<unsigned>(conn.overriddenRecvDelay));
    case OverriddenRecvDelayMaxRole: return QVariant::fromValue(static_cast<unsigned>(conn.overriddenRecvDelayMax));
    case ControllerModeEnabledRole: return conn.controllerModeEnabled;
    case ControllerModeDeviceIdRole: return conn.controllerModeDeviceId;
    default: return {};
  }
}

QHash<int, QByteArray> ServerConnectionsListModel::roleNames() const { return _rolesDict; }

QVariantMap ServerConnectionsListModel::get(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return {};
  QVariantMap map;
  for (auto it = _rolesDict.constBegin(); it != _rolesDict.constEnd(); ++it)
    map.insert(QString::fromLatin1(it.value()), data(m_rows[static_cast<std::size_t>(row)], it.key()));
  return map;
}

QString ServerConnectionsListModel::notStoredText(const QString& title) {
  return tr("Connection profile \"%1\" could not be stored").arg(title);
}

TolVoder::ServerConnectionValue::Ptr ServerConnectionsListModel::newStoredValue(const QString& title) {
  TolVoder::ServerConnectionValue::Ptr value = TolVoder::ServerConnectionValue::CreateNewValue();
  if (!value && m_report) m_report(notStoredText(title));
  return value;
}

void ServerConnectionsListModel::insertRow(const ServerConnection& conn) {
  const int row = static_cast<int>(m_rows.size());
  beginInsertRows(QModelIndex(), row, row);
  m_rows.push_back(conn);
  endInsertRows();
}

QString ServerConnectionsListModel::append(const QVariantMap& conn_qvm) {
  ServerConnection conn;
  conn.copyFrom(conn_qvm);
  conn.serverJsonTcpPortA = static_cast<std::int32_t>(kSessionPort);
  conn.serverJsonTcpPortB = static_cast<std::int32_t>(kSessionPort);
  // Made before the row, so a profile that cannot be stored never shows as if it were.
  const TolVoder::ServerConnectionValue::Ptr value = newStoredValue(conn.title);
  if (!value) return {};
  conn.copyTo(*value);
  value->GenerateId();
  value->ControlAreaCells.assign(1, std::wstring());
  conn.id = QtCommon::stdWToQString(value->Id);
  insertRow(conn);
  m_storage.StoreServerConnection(Profile(value));
  return conn.id;
}

void ServerConnectionsListModel::set(int row, const QVariantMap& conn_qvm) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return;
  ServerConnection& conn = m_rows[static_cast<std::size_t>(row)];
  // The row keeps its id: taking one from the map would store a copy beside the old profile.
  const QString id = conn.id;
  conn.copyFrom(conn_qvm);
  conn.id = id;
  m_storage.StoreServerConnection(std::make_shared<const ServerConnection>(conn));
  emit dataChanged(index(row), index(row), _rolesList);
}

void ServerConnectionsListModel::remove(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return;
  m_storage.RemoveServerConnection(m_rows[static_cast<std::size_t>(row)].id);
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
}

int ServerConnectionsListModel::findRowById(const QString& id) const {
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].id == id) return static_cast<int>(i);
  return -1;
}

void ServerConnectionsListModel::createDefaultConnection() {
  TolVoder::ServerConnection defaults;
  defaults.InitDefault();
  const TolVoder::ServerConnectionValue::Ptr value = newStoredValue(QtCommon::stdWToQString(defaults.Title));
  if (!value) return;
  static_cast<TolVoder::ServerConnection&>(*value) = defaults;
  value->GenerateId();
  ServerConnection conn;
  conn.copyFrom(*value);
  insertRow(conn);
  m_storage.StoreServerConnection(Profile(value));
}

void ServerConnectionsListModel::append(const Profile& profile) {
  if (!profile) return;
  ServerConnection conn;
  conn.copyFrom(*profile);
  const int at = findRowById(conn.id);
  if (at < 0) {
    insertRow(conn);
    return;
  }
  m_rows[static_cast<std::size_t>(at)] = conn;
  emit dataChanged(index(at), index(at), _rolesList);
}

void ServerConnectionsListModel::removeById(const QString& id) {
  const int at = findRowById(id);
  if (at < 0) return;
  beginRemoveRows(QModelIndex(), at, at);
  m_rows.erase(m_rows.begin() + at);
  endRemoveRows();
}

ServerConnectionsSortModel::ServerConnectionsSortModel(ServerConnectionsListModel& source) : m_source(source) {
  setSourceModel(&source);
  setSortRole(ServerConnectionTitleRole);
  setDynamicSortFilter(true);
  sort(0, Qt::AscendingOrder);
}

int ServerConnectionsSortModel::getSourceRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return mapToSource(index(row, 0)).row();
}

QVariantMap ServerConnectionsSortModel::get(int row) const { return m_source.get(getSourceRow(row)); }

QString ServerConnectionsSortModel::append(const QVariantMap& conn_qvm) { return m_source.append(conn_qvm); }

void ServerConnectionsSortModel::set(int row, const QVariantMap& conn_qvm) {
  m_source.set(getSourceRow(row), conn_qvm);
}

void ServerConnectionsSortModel::remove(int row) { m_source.remove(getSourceRow(row)); }

int ServerConnectionsSortModel::findRowById(const QString& id) const {
  const int row = m_source.findRowById(id);
  return row < 0 ? -1 : mapFromSource(m_source.index(row, 0)).row();
}

void ServerConnectionsSortModel::createDefaultConnection() { m_source.createDefaultConnection(); }

QString ServerConnectionsSortModel::idAt(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return data(index(row, 0), ServerConnectionIdRole).toString();
}

}  // namespace TolVoder::Ui
