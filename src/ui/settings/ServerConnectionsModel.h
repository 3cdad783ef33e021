// The connection profiles: the list in the order they were added, every edit shown at once and
// written back to the stored profiles, and the view sorted by title that QML sees. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "console/ConsoleSettings.h"
#include "ui/settings/ServerConnectionsStorage.h"
#include "ui/settings/UiServerConnection.h"

namespace TolVoder::Ui {

enum ServerConnectionRole {
  ServerConnectionIdRole = 256,
  ServerConnectionTitleRole,
  ServerIpAddrA1Role,
  ServerIpAddrA2Role,
  ServerRestPortARole,
  ServerIpAddrB1Role,
  ServerIpAddrB2Role,
  ServerRestPortBRole,
  OverrideServerRecvDelayRole,
  OverriddenRecvDelayRole,
  OverriddenRecvDelayMaxRole,
  ControllerModeEnabledRole,
  ControllerModeDeviceIdRole,
};

class ServerConnectionsListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using Profile = std::shared_ptr<const TolVoder::ServerConnectionValue>;
  // A profile that could not be made for storing: the text names its title.
  using ErrorReporter = std::function<void(const QString& text)>;

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

  explicit ServerConnectionsListModel(IServerConnectionsStorage& storage);

  void setErrorReporter(ErrorReporter report) { m_report = std::move(report); }
  // The error-list text of a profile that could not be stored.
  static QString notStoredText(const QString& title);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  static QVariant data(const ServerConnection& conn, int role);

  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE QString append(const QVariantMap& conn_qvm);
  Q_INVOKABLE void set(int row, const QVariantMap& conn_qvm);
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE int findRowById(const QString& id) const;
  Q_INVOKABLE void createDefaultConnection();

  // A stored profile: a new row, or the row with the same id takes it (the storage echoes every
  // write back). A null value is ignored.
  void append(const Profile& profile);
  // The storage dropped the profile: its row goes, if still there.
  void removeById(const QString& id);

 private:
  void insertRow(const ServerConnection& conn);
  TolVoder::ServerConnectionValue::Ptr newStoredValue(const QString& title);

  IServerConnectionsStorage& m_storage;
  std::vector<ServerConnection> m_rows;
  ErrorReporter m_report;
};

class ServerConnectionsSortModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ServerConnectionsSortModel(ServerConnectionsListModel& source);

  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE QString append(const QVariantMap& conn_qvm);
  Q_INVOKABLE void set(int row, const QVariantMap& conn_qvm);
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE int findRowById(const QString& id) const;
  Q_INVOKABLE void createDefaultConnection();
  // The list row behind a sorted row; -1 outside the view.
  Q_INVOKABLE int getSourceRow(int row) const;

  // The login form's helpers: the profile id of a sorted row (empty outside the view), and back.
  Q_INVOKABLE QString idAt(int row) const;
  Q_INVOKABLE int rowOf(const QString& id) const { return findRowById(id); }

 private:
  ServerConnectionsListModel& m_source;
};

}  // namespace TolVoder::Ui
