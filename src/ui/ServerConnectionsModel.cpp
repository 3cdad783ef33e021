/*
 * Holds connection profiles as shared pointers to const values in one vector and shows them as a
 * flat list, with a proxy that sorts them by title. Changes go through append, remove and reset on
 * the list model; the proxy follows its signals. Row numbers of the two models differ, so the
 * profile id is the key to carry between them.
 */
#include "ui/ServerConnectionsModel.h"

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using QtCommon::stdWToQString;

int ServerConnectionsListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has children; a valid parent must report 0, or the list would look
  // like a tree.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ServerConnectionsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size()) return {};
  // Dereferenced unchecked: append and reset both drop null profiles, and any new way in must do
  // the same.
  const TolVoder::ServerConnection& p = *m_rows[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole: return stdWToQString(p.Id);
    case Qt::DisplayRole:
    case TitleRole: return stdWToQString(p.Title);
    case LoginRole: return stdWToQString(p.Login);
    case ServerARole: return stdWToQString(p.ServerIpAddrA1);
    case ServerBRole: return stdWToQString(p.ServerIpAddrB1);
    default: return {};
  }
}

QHash<int, QByteArray> ServerConnectionsListModel::roleNames() const {
  return {{IdRole, "connId"},
          {TitleRole, "title"},
          {LoginRole, "login"},
          {ServerARole, "serverA"},
          {ServerBRole, "serverB"}};
}

int ServerConnectionsListModel::indexOf(const QString& id) const {
  const std::wstring wanted = QtCommon::qToStdWString(id);
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i]->Id == wanted) return static_cast<int>(i);
  return -1;
}

void ServerConnectionsListModel::append(const Profile& profile) {
  if (!profile) return;
  const int at = indexOf(stdWToQString(profile->Id));
  if (at >= 0) {
    m_rows[static_cast<std::size_t>(at)] = profile;
    // No role list is given, so every role counts as changed and a new title can move the row in
    // the sorted proxy.
    emit dataChanged(index(at), index(at));
    return;
  }
  const int row = static_cast<int>(m_rows.size());
  // Views must hear of the insertion before the vector grows; with 3 rows stored, the new one is
  // row 3.
  beginInsertRows(QModelIndex(), row, row);
  m_rows.push_back(profile);
  endInsertRows();
}

void ServerConnectionsListModel::remove(const QString& id) {
  const int at = indexOf(id);
  if (at < 0) return;
  beginRemoveRows(QModelIndex(), at, at);
  m_rows.erase(m_rows.begin() + at);
  endRemoveRows();
}

void ServerConnectionsListModel::reset(std::vector<Profile> profiles) {
  beginResetModel();
  m_rows.clear();
  for (Profile& p : profiles)
    if (p) m_rows.push_back(std::move(p));
  endResetModel();
}

ServerConnectionsSortModel::ServerConnectionsSortModel(ServerConnectionsListModel& source) {
  setSourceModel(&source);
  setSortRole(ServerConnectionsListModel::TitleRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
  setDynamicSortFilter(true);
  // Dynamic sorting has no effect until a sort column is set; without this call the proxy would
  // keep the source order.
  sort(0);
}

QString ServerConnectionsSortModel::idAt(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return data(index(row, 0), ServerConnectionsListModel::IdRole).toString();
}

int ServerConnectionsSortModel::rowOf(const QString& id) const {
  for (int row = 0; row < rowCount(); ++row)
    if (idAt(row) == id) return row;
  return -1;
}

}  // namespace TolVoder::Ui
