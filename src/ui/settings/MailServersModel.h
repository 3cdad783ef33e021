// The server's mail servers for the mail settings page: the list in arrival order with the
// default server's id, and the sorted view QML sees. Edits are only sent as REST requests; the
// rows change when the server's configuration or a notification arrives. A typed password
// leaves scrambled with the mail-password key; without a key nothing is sent. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantMap>
#include <string>
#include <utility>
#include <vector>

namespace RestApi {
class IRestClient;
class MailConfigData;
class MailServerData;
}  // namespace RestApi

namespace TolVoder::Ui {

class NotificationRouter;

enum class MailServerModelRole {
  Id = Qt::UserRole,  // 256
  UserAssignedName,
  Address,
  Port,
  Login,
  Pwd,
  SslTlsVersion,  // 262
};

struct MailServerElement {
  QString id;
  QString userAssignedName;
  QString address;
  QString login;
  QString pwd;  // as the server reported it: scrambled, never unscrambled here
  int port = 0;
  QString sslTlsVersion;

  // The id always, the other fields only where the record has them.
  void copyFrom(const RestApi::MailServerData& data);
  // Every field present; the record's TLS flag is left as it is.
  void copyTo(RestApi::MailServerData& data) const;
};

class MailServersModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using Columns = std::vector<std::pair<MailServerModelRole, QString>>;

  explicit MailServersModel(RestApi::IRestClient& rest, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const Columns& GetColumns() const { return m_columns; }
  void SetColumns(Columns columns);

  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE int findRowById(const QString& id) const;
  Q_INVOKABLE int findRowByName(const QString& name) const;
  Q_INVOKABLE bool canBeRemoved(int row) const;
  Q_INVOKABLE void createMailServer(const QString& srv_id, const QString& user_assigned_name, const QString& address,
                                    const QString& login, int port, const QString& pwd, const QString& ssl_tls_version);
  Q_INVOKABLE void changeMailServer(const QString& srv_id, const QString& user_assigned_name, const QString& address,
                                    const QString& login, int port, const QString& pwd, const QString& ssl_tls_version,
                                    bool need_encrypt);
  Q_INVOKABLE void deleteMailServer(const QString& srv_id);
  Q_INVOKABLE void sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                const QString& pwd, const QString& ssl_tls_version, bool need_encrypt);
  Q_INVOKABLE void setDefault(const QString& default_guid);
  Q_INVOKABLE QString getDefaultMailServerGUID() const { return m_defaultId; }

  bool doesIdExist(const QString& id) const { return findRowById(id) != -1; }
  bool isUniqueServerName(const QString& name) const { return findRowByName(name) == -1; }
  bool isUniqueServerId(const QString& id) const { return !doesIdExist(id); }
  bool haveLast() const { return m_rows.size() == 1; }
  MailServerElement getMailServer(int row) const;
  // True when id is the stored default id.
  bool isDefault(const QString& id) const { return id == m_defaultId; }

  // The feed from the server, on the GUI thread.
  void reset();
  void onMailConfigChanged(const RestApi::MailConfigData& config);
  void onMailServerCreated(const RestApi::MailServerData& server);
  void onMailServerChanged(const RestApi::MailServerData& server);
  void onMailServerDeleted(const std::wstring& id);
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);
  void onDefaultMailServerChanged(const std::wstring& id);

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 signals:
  void defaultChanged(const QString& default_guid);
  // A request that was not sent; the text never holds a password.
  void errorOccurred(const QString& text);

 private:
  bool Fill(RestApi::MailServerData& data, const QString& pwd, bool scramble);
  int RowOf(const std::wstring& id) const;
  void RemoveRow(int row);

  std::vector<MailServerElement> m_rows;  // in arrival order
  QString m_defaultId;
  Columns m_columns;
  RestApi::IRestClient& m_rest;
};

// The list sorted by name and address, ignoring case; rows in and out are the view's rows.
class MailServersSortModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit MailServersSortModel(MailServersModel& source);

  Q_INVOKABLE QVariantMap get(int row) const { return m_source.get(getSourceRow(row)); }
  Q_INVOKABLE int findRowById(const QString& id) const { return ViewRow(m_source.findRowById(id)); }
  Q_INVOKABLE int findRowByName(const QString& name) const { return ViewRow(m_source.findRowByName(name)); }
  Q_INVOKABLE bool canBeRemoved(int row) const;
  Q_INVOKABLE void createMailServer(const QString& srv_id, const QString& user_assigned_name, const QString& address,
                                    const QString& login, int port, const QString& pwd,
                                    const QString& ssl_tls_version) {
    m_source.createMailServer(srv_id, user_assigned_name, address, login, port, pwd, ssl_tls_version);
  }
  Q_INVOKABLE void changeMailServer(const QString& srv_id, const QString& user_assigned_name, const QString& address,
                                    const QString& login, int port, const QString& pwd, const QString& ssl_tls_version,
                                    bool need_encrypt) {
    m_source.changeMailServer(srv_id, user_assigned_name, address, login, port, pwd, ssl_tls_version, need_encrypt);
  }
  Q_INVOKABLE void deleteMailServer(const QString& srv_id) { m_source.deleteMailServer(srv_id); }
  Q_INVOKABLE void sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                const QString& pwd, const QString& ssl_tls_version, bool need_encrypt) {
    m_source.sendTestMail(srv_id, address, login, port, pwd, ssl_tls_version, need_encrypt);
  }
  Q_INVOKABLE void setDefault(const QString& default_guid) { m_source.setDefault(default_guid); }
  Q_INVOKABLE QString getDefaultMailServerGUID() const { return m_source.getDefaultMailServerGUID(); }
  Q_INVOKABLE bool doesIdExist(const QString& id) const { return m_source.doesIdExist(id); }
  // True when a default server id is stored.
  Q_INVOKABLE bool hasDefault() const { return !m_source.isDefault({}); }

  // The source row of a row of the view, or -1.
  int getSourceRow(int row) const;

 signals:
  void defaultChanged(const QString& default_guid);
  // The source's report of a request that was not sent.
  void errorOccurred(const QString& text);

 public slots:
  void onDefaultChanged(const QString& default_guid) { emit defaultChanged(default_guid); }

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  int ViewRow(int sourceRow) const;

  MailServersModel& m_source;
};

}  // namespace TolVoder::Ui
