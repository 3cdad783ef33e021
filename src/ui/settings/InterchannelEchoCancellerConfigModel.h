// The server's interchannel echo-canceller pairs as a table for the audio-processing page: one
// row per pair with both abonents' titles, and the page's edits (add or change a pair, remove
// it, switch it on or off), each sent as the whole configuration. The rows show only what the
// server sent; edits go to a pending copy that the next configuration from the server replaces,
// and a refused request puts that copy back to the server's list. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHash>
#include <QProperty>
#include <QVariantList>
#include <QVariantMap>
#include <boost/container/stable_vector.hpp>
#include <memory>
#include <vector>

#include "ui/data/LanguageHook.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiDataSources.h"
#include "ui/data/UiMiscRecords.h"
#include "ui/models/IBaseItemModel.h"

namespace RestApi {
class IRestClient;
class InterchannelEchoCancellerConfig;
}  // namespace RestApi

namespace TolVoder::Ui {

class NotificationRouter;

class InterchannelEchoCancellerConfigModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT

 public:
  InterchannelEchoCancellerConfigModel(RestApi::IRestClient& rest, const IDeviceDataSource& devices);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase&) const override { return {}; }

  Q_INVOKABLE int getColumnRole(int column) const;
  Q_INVOKABLE QVariantMap get(int row) const;
  Q_INVOKABLE void set(int row, const QString& abonent_id, bool abonent_in, const QString& ref_abonent_id,
                       bool ref_abonent_in, int echo_delay_ms, bool echo_canceller_enabled);
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE void activateEchoCanceller(int row, bool activate);
  Q_INVOKABLE int getChangedRow() const { return m_changedRow; }

  // The server's configuration (after login and with each change notification).
  void OnInterchannelEchoCancellerConfigReceived(const RestApi::InterchannelEchoCancellerConfig& config);
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);
  // A request the server refused; only the model's own last request counts.
  void OnRequestFailed(int requestId);
  void Reset();

  static QString GetRoleTitle(int role);

  static const QHash<int, QByteArray> _rolesDict;

 signals:
  void selectChangedRow(int row);
  void columnsFilterChanged();

 private:
  QVariant Value(const EchoCancellerItem& item, int role, bool asText) const;
  void Send();

  ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
  RestApi::IRestClient& m_rest;
  const IDeviceDataSource& m_devices;
  int m_changedRow = -1;
  boost::container::stable_vector<EchoCancellerItemEntry> m_rows;  // as the server sent them
  std::vector<EchoCancellerItem> m_pending;                        // the rows with the edits not yet answered
  int m_sentRequest = -1;
};

}  // namespace TolVoder::Ui
