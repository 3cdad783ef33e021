// The general-purpose inputs and outputs of the devices: one row per device with GPIO pins (type,
// name, id, and the whole input and output lists in one cell each), over the data manager's GPIO
// rows, which it changes between this model's begin and end hooks. Cells are read from the
// model's own copy of the rows. Pins are found by their index field, never by their place in a
// list, so a pin gone from the middle shifts nothing. User values and the automation devices
// filter leave as requests; the table changes with the server's notifications. The sorted and
// filtered view of the automation screen comes with it. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/LanguageHook.h"
#include "ui/data/UiDataSources.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiEnums.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/IBaseItemModel.h"

namespace TolVoder::Ui {

class GPIOModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList allDevices READ allDevices NOTIFY allDevicesChanged)

 public:
  explicit GPIOModel(IGPIOInfoSource& source);
  ~GPIOModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  Q_INVOKABLE int getColumnRole(int column) const;
  // Writes the pin's name and user value into the table's copy only; nothing is sent.
  Q_INVOKABLE void setGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index);
  // Sends the pin `gpio_index` with the name and user value of its map in `value` (the cell's pin
  // list as QML holds it); the table shows it when the server's change comes back.
  Q_INVOKABLE void sendGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index);
  Q_INVOKABLE QVariantList getAllDevices() const;
  QVariantList allDevices() const { return m_allDevices; }

  // The data manager's hooks around its changes of the GPIO rows.
  void OnBeginResetModel();
  void OnEndResetModel();
  void OnBeginInsertGPIOInfo(std::uint64_t row);
  void OnEndInsertRows();
  void OnBeginRemoveGPIOInfo(std::uint64_t row);
  void OnEndRemoveRows();
  void GpioValueCreated();
  // The device's pins with these index fields were created, changed or deleted in `entry`.
  void OnGPICreated(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);
  void OnGPIChanged(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);
  void OnGPIDeleted(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);
  void OnGPOCreated(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);
  void OnGPOChanged(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);
  void OnGPODeleted(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes);

  std::vector<GPIData> GetGPIDataForDevice(const QString& deviceId) const;
  void OnAutomationDevicesFilterReceived(const std::vector<std::wstring>& ids);
  const QSet<QString>& GetAutomationDevFilter() const { return m_filter; }
  QSet<QString> AllDevicesIds() const;
  void ChangeAutomationDevicesFilter(const QSet<QString>& ids);

  static QString GetRoleName(GpioRole role);
  static const QHash<int, QByteArray> _rolesDict;

 signals:
  void allDevicesChanged();
  void automationDevicesFilterReceived(QSet<QString> automation_dev_filter);

 private:
  struct Row {
    DeviceGPIOInfo record;
    std::uint64_t index = 0;
  };
  void TakeSnapshot();
  void RebuildAllDevicesData();
  void SignalPins(std::uint64_t row, bool inputs);
  void OnPins(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes, bool inputs, int change);
  template <class Pin>
  void Patch(std::vector<Pin>& shown, const std::vector<Pin>& live, const std::vector<std::uint64_t>& indexes,
             int change);
  Row* SnapshotRow(std::uint64_t row);
  // The map for `gpio_index` in the pin list `value`; false when none is readable.
  static bool FindPinMap(const QVariant& value, int gpio_index, QString* name, int* userValue);

  IGPIOInfoSource& m_source;
  const GPIOInfoList& m_live;
  std::vector<Row> m_rows;
  ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
  QVariantList m_allDevices;
  QSet<QString> m_filter;
};

// The automation screen's GPIO table: only the included devices, kept in step with the
// automation devices filter the server stores among the user's filters.
class GPIOSortFilterModel : public BaseSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::GPIOModel* sourceGPIOModel READ sourceGPIOModel WRITE setSourceGPIOModel NOTIFY
                 sourceGPIOModelChanged REQUIRED)
  Q_PROPERTY(
      QSet<QString> includedDeviceIds READ includedDeviceIds WRITE setIncludedDeviceIds NOTIFY includedDeviceIdsChanged)
  Q_PROPERTY(QSet<QString> selectedDeviceIds READ selectedDeviceIds NOTIFY selectedDeviceIdsChanged)

 public:
  explicit GPIOSortFilterModel(QObject* parent = nullptr);

  GPIOModel* sourceGPIOModel() const { return m_source; }
  // A null model leaves the view as it was.
  void setSourceGPIOModel(GPIOModel* model);
  QSet<QString> includedDeviceIds() const { return m_included; }
  void setIncludedDeviceIds(const QSet<QString>& ids);
  QSet<QString> selectedDeviceIds() const;

 signals:
  void sourceGPIOModelChanged();
  void includedDeviceIdsChanged();
  void selectedDeviceIdsChanged();

 private slots:
  void OnAutomationDevicesFilterReceived(QSet<QString> automation_dev_filter);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  GPIOModel* m_source = nullptr;
  QMetaObject::Connection m_connection;
  QSet<QString> m_included;
};

}  // namespace TolVoder::Ui
