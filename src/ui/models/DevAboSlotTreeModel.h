// The device tree over the data manager's devices: devices, their abonents (left out for a device
// that always has one), the abonents' slots, a slot's input/output nodes and the slots that take
// part in connections. It owns no entries: the data manager changes its lists between the begin
// and end notifications below, and the model turns them into the item-model signals.
// GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPersistentModelIndex>
#include <QReadWriteLock>

#include "ui/data/DeviceEntries.h"
#include "ui/data/UiDataSources.h"
#include "ui/models/EntryTreeModel.h"
#include "ui/models/ExportDeviceTree.h"

namespace TolVoder::Ui {

class DevAboSlotTreeModel : public EntryTreeModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the data manager's device tree")

 public:
  explicit DevAboSlotTreeModel(const IDeviceDataSource& source);

  const IDeviceDataSource& GetDataSource() const { return m_source; }
  void SetRoles(const std::vector<Role>& roles);
  void SetColumnHeaders(const ColumnHeaders& headers);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  // The row that shows an entry (column 0); invalid for kinds outside this tree.
  QModelIndex GetIndex(const EntryBase& entry) const;
  QModelIndex GetIndex(const DeviceEntry& device) const;
  QModelIndex GetIndex(const AbonentEntry& abonent) const;
  QModelIndex GetIndex(const SlotEntry& slot) const;
  QModelIndex GetIndex(const SlotIoNodeEntry& node) const;
  QModelIndex GetIndex(const SlotInConnectionEntry& slotInConnection) const;
  // Free slots first, then channel slots.
  static int GetSlotRow(const SlotEntry& slot);

  QPersistentModelIndex GetAbonentPersistentModelIndexById(const QString& abonentId) const;
  QModelIndex GetAbonentModelIndexById(const QString& abonentId) const;
  Q_INVOKABLE QPersistentModelIndex getDevicePersistentModelIndex(const QString& deviceId) const;

  // A role of an entry with `depth` levels of fallback to its parents; custom attribute roles
  // included.
  QVariant GetData(const IntercomBaseEntry& entry, int role, int depth, bool forDisplay) const;
  QVariant GetRoleCustomAttributeValue(int attribute, const EntryBase& entry) const;
  static int GetVisibleRoleValue(int role);
  bool IsEditable(const QModelIndex& index) const;

  Q_INVOKABLE bool roleIsUsedInDevAboSlotTree(int role) const;
  Q_INVOKABLE bool roleIsUsedInDevicesTable(int role) const;
  Q_INVOKABLE bool roleIsUsedInAbonentsTable(int role) const;
  Q_INVOKABLE bool sortingEnabledForRole(int role) const;
  bool DeviceHasData(int role) const;
  bool AbonentHasData(int role) const;
  static bool SlotHasData(int role);

  // Taken for writing while an export reads every row.
  QReadWriteLock& ExportLock() { return m_exportLock; }
  // The column titles the workbooks of this tree carry; the data manager, which owns the
  // translated titles, gives them.
  void SetExportColumnTitle(ExportColumnTitle title) { m_exportColumnTitle = std::move(title); }
  const ExportColumnTitle& GetExportColumnTitle() const { return m_exportColumnTitle; }

  // Notifications of the data manager, rows computed before its change.
  // The abonent of a device that always has one is not a row: its slots come and go with it.
  void OnEndInsertRows() override;
  void OnEndRemoveRows() override;
  void OnBeginInsertDevice(int row);
  void OnBeginRemoveDevice(int row);
  void OnBeginInsertAbonents(const DeviceEntry& device, int first, int count);
  void OnBeginRemoveAbonent(const DeviceEntry& device, int row);
  void OnBeginInsertChannelSlots(const AbonentEntry& abonent, int first, int last);
  void OnBeginRemoveChannelSlots(const AbonentEntry& abonent, int first, int last);
  void OnBeginInsertFreeSlot(const AbonentEntry& abonent, int index);
  void OnBeginRemoveSlot(const SlotEntry& slot);
  // Around a change of the slot's collapsed flag: its children are withdrawn, then shown rebuilt.
  void OnBeginResetSlotChildren(const SlotEntry& slot);
  void OnEndResetSlotChildren(const SlotEntry& slot);
  // After the abonent's slots were rebuilt in place.
  void ResetAbonentChildren(const AbonentEntry& abonent);
  // True: the caller refreshes the slot and the node rows afterwards.
  bool OnBeginAppendSlotInConnection(const SlotIoNodeEntry& node);
  void OnEndAppendSlotInConnection();
  bool OnBeginRemoveSlotInConnection(const SlotInConnectionEntry& slotInConnection);
  // The entry may be gone by now; only what the begin call noted is used.
  void OnEndRemoveSlotInConnection(const SlotInConnectionEntry* slotInConnection = nullptr);

  void OnDeviceChanged(const DeviceEntry& device, const QList<int>& roles);
  void OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles);
  void OnSlotChanged(const SlotEntry& slot, const QList<int>& roles);
  // Every slot row of the abonent (free, then channel slots) in one signal.
  void OnSlotsChanged(const AbonentEntry& abonent, const QList<int>& roles);
  void OnSlotIoNodeChanged(const SlotIoNodeEntry& node, const QList<int>& roles);
  void OnSlotInConnectionChanged(const SlotInConnectionEntry& slotInConnection, const QList<int>& roles);
  void onAbonentMatrixButtonAssignmentChanged(const AbonentEntry& abonent);
  void onChannelSlotMatrixButtonAssignmentChanged(const SlotEntry& slot);

 signals:
  void deviceChanged(const TolVoder::Ui::DeviceEntry& device, const QList<int>& roles);

 protected:
  QModelIndex IndexOfEntry(const EntryBase& entry) const override { return GetIndex(entry); }
  void ResetDone() override;

 private:
  // The index under which a slot's row hangs: the device for a device with one abonent.
  QModelIndex SlotParentIndex(const SlotEntry& slot) const;
  QModelIndex SlotsParentIndex(const AbonentEntry& abonent) const;
  QModelIndex SlotIndex(const SlotEntry& slot) const;
  QModelIndex NodeRowIndex(const SlotIoNodeEntry& node) const;
  int ChildCount(const IntercomBaseEntry& entry) const;
  static bool NodeIsRow(const SlotIoNodeEntry& node);
  // Children withdrawn from view: the parent reads as having none until they are shown again.
  void Withdraw(const QModelIndex& parent, const EntryBase& entry);
  void ShowAgain(const QModelIndex& parent);
  void WithdrawSingleAbonent(const DeviceEntry& device);

  const IDeviceDataSource& m_source;
  const DeviceEntryList& m_devices;
  CustomAttributeItems m_customAttributes;
  QReadWriteLock m_exportLock;
  ExportColumnTitle m_exportColumnTitle;
  const EntryBase* m_withdrawn = nullptr;
  const SlotEntry* m_reinsertSlot = nullptr;
  const DeviceEntry* m_singleAbonentPending = nullptr;
};

}  // namespace TolVoder::Ui
