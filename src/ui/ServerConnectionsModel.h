// The stored server connection profiles as QML lists them: one row per profile with its id,
// title, login and the two servers' first addresses; a sorted view by title for the screens.
// GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <memory>
#include <vector>

#include "console/ConsoleSettings.h"

namespace TolVoder::Ui {

class ServerConnectionsListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles { IdRole = Qt::UserRole + 1, TitleRole, LoginRole, ServerARole, ServerBRole };

  using Profile = std::shared_ptr<const TolVoder::ServerConnectionValue>;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Adds the profile, or replaces the row with the same id.
  void append(const Profile& profile);
  void remove(const QString& id);
  void reset(std::vector<Profile> profiles);
  // -1 when no row has this id.
  Q_INVOKABLE int indexOf(const QString& id) const;

 private:
  std::vector<Profile> m_rows;
};

class ServerConnectionsSortModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ServerConnectionsSortModel(ServerConnectionsListModel& source);
  // The profile id of a sorted row; empty outside the list.
  Q_INVOKABLE QString idAt(int row) const;
  Q_INVOKABLE int rowOf(const QString& id) const;
};

}  // namespace TolVoder::Ui
