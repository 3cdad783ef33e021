// The key panels the console manages remotely: rows in order, each empty or holding one panel
// device, kept in the current connection profile, and the per-place view of them that QML
// makes. The rows hold device ids, never entries: a device that left the tree is found gone by
// the queued check after a burst of tree removals. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantList>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/operator/ProfileListStorage.h"

namespace TolVoder::Ui {

class DeviceEntry;
class DeviceObject;
class DevAboSlotTreeModel;
class IUiDataEditor;

struct Kp4xxEntry {
  explicit Kp4xxEntry(QString id) : deviceId(std::move(id)) {}

  QString deviceId;
  bool managed = false;
  int connectionState = 0;  // TolvaneCommon::Ui::DeviceConnectionState, NotConfigured first
};

class RemoteKp4xxModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(QPersistentModelIndex sourceModelIdxForCheckCanConnect READ sourceModelIdxForCheckCanConnect WRITE
                 setSourceModelIdxForCheckCanConnect NOTIFY sourceModelIdxForCheckCanConnectChanged)

 public:
  enum Roles { DeviceIdRole = Qt::UserRole, DeviceObjectRole, DeviceTypeRole, ManagedRole };

  RemoteKp4xxModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, IKp4xxListStorage& storage,
                   QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  QPersistentModelIndex sourceModelIdxForCheckCanConnect() const { return m_idxForCheckCanConnect; }
  void setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& idx);

  Q_INVOKABLE void addPanels(int count);
  Q_INVOKABLE void deletePanel(int row);
  Q_INVOKABLE void deletePanel(const QPersistentModelIndex& idx);
  Q_INVOKABLE void deleteAllPanels(bool with_storage = true);
  Q_INVOKABLE QString checkAlreadyAssigned(const QPersistentModelIndex& idx) const;
  Q_INVOKABLE void assign(const QPersistentModelIndex& idx);
  Q_INVOKABLE void clearAllDevices(bool with_storage = true);
  Q_INVOKABLE TolVoder::Ui::DeviceObject* getDeviceObject(int row) const;
  Q_INVOKABLE TolVoder::Ui::DeviceObject* getDeviceObject(const QString& device_id) const;
  Q_INVOKABLE int getDeviceRow(const QString& device_id) const;
  Q_INVOKABLE bool getManaged(const QString& device_id) const;
  Q_INVOKABLE void setManaged(const QString& device_id, bool managed);

  void readFromStorage();
  int getAssignmentsCount(const QString& device_id) const;
  int getDeviceState(const QString& device_id) const;
  void setDeviceState(const QString& device_id, int state);
  bool deviceValid(const Kp4xxEntry& entry) const;
  DeviceObject* getDeviceObject(const Kp4xxEntry& entry) const;
  void onDeviceChanged(const DeviceEntry& device, const QList<int>& roles);
  void onDeviceRemoved(const QString& device_id);
  void checkRefs();
  void onSourceRowsRemoved();
  void onAboutToBeRemoved(const Kp4xxEntry& entry);
  bool deletePanelInternal(int row, bool with_storage);
  void onRowChanged(int row, const QList<int>& roles);
  void onRowReset(int row) { onRowChanged(row, _rolesList); }

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 signals:
  void sourceModelIdxForCheckCanConnectChanged();
  void remoteControlledDevicesReset(const std::set<std::wstring>& device_ids);
  void deviceAssignedToRemote(const std::wstring& device_id);
  void deviceRemovedFromRemote(const std::wstring& device_id);
  void remoteDevicesRestore(const QVariantList& devices);
  void deviceReset(const QString& device_id);
  void clearScreen(const QString& device_id, int screen_index);
  void stoppingRemoteManagement(const QString& device_id);
  void startingRemoteManagement(const QString& device_id);

 private:
  const DeviceEntry* TreeDevice(const QPersistentModelIndex& idx) const;
  // The first row holding that device, live or not; -1 when none.
  int FindRow(const QString& device_id) const;
  int FindLiveRow(const QString& device_id) const;
  // After a read the stored list is rewritten to the rows, so that records of panels that are
  // gone do not bring them back at the next login.
  void StoreAllRows();
  bool HoldsAnyDevice() const;

  DevAboSlotTreeModel& m_tree;
  IUiDataEditor& m_editor;
  IKp4xxListStorage& m_storage;
  std::vector<std::optional<Kp4xxEntry>> m_rows;
  bool m_checkPending = false;
  QPersistentModelIndex m_idxForCheckCanConnect;
};

class RemoteKp4xxProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::RemoteKp4xxModel* sourceModel READ sourceRemoteKp4xxModel WRITE setSourceRemoteKp4xxModel
                 NOTIFY sourceRemoteKp4xxModelChanged REQUIRED)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(QString deviceId READ deviceId CONSTANT)

 public:
  explicit RemoteKp4xxProxyModel(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;

  RemoteKp4xxModel* sourceRemoteKp4xxModel() const { return m_source; }
  void setSourceRemoteKp4xxModel(RemoteKp4xxModel* source);
  int count() const { return rowCount(); }
  QString deviceId() const { return m_ids.empty() ? QString() : *m_ids.begin(); }

  Q_INVOKABLE void set(const QString& dev_id);
  Q_INVOKABLE void reset(const QString& dev_id);

 signals:
  void sourceRemoteKp4xxModelChanged();
  void countChanged();

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QPointer<RemoteKp4xxModel> m_source;
  std::set<QString> m_ids;
};

}  // namespace TolVoder::Ui
