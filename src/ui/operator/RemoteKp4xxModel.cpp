/*
 * Holds the remotely managed panels as rows of optional entries and keeps them in step with the
 * device tree, the profile storage and the listeners of its signals. Assigning appends a row,
 * stores it and then reports it; deleting a single row reports first and then drops the row and
 * its record. Tree removals lead to a check that empties rows, and device changes update a cached
 * connection state that decides when management starts or stops. The proxy at the end filters
 * these rows by a set of ids.
 */
#include "ui/operator/RemoteKp4xxModel.h"

#include <QMetaObject>
#include <algorithm>

#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

using U = std::size_t;
using State = TolvaneCommon::Ui::DeviceConnectionState;

std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

}  // namespace

const QHash<int, QByteArray> RemoteKp4xxModel::_rolesDict{{RemoteKp4xxModel::DeviceIdRole, "deviceId"},
                                                          {RemoteKp4xxModel::DeviceObjectRole, "deviceObject"},
                                                          {RemoteKp4xxModel::DeviceTypeRole, "deviceType"},
                                                          {RemoteKp4xxModel::ManagedRole, "managed"}};

// Passed by onRowReset to refresh a whole row, so a role added to the dictionary above belongs
// here too, or views keep its old value.
const QList<int> RemoteKp4xxModel::_rolesList{DeviceIdRole, DeviceObjectRole, DeviceTypeRole, ManagedRole};

RemoteKp4xxModel::RemoteKp4xxModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, IKp4xxListStorage& storage,
                                   QObject* parent)
    : QAbstractListModel(parent), m_tree(tree), m_editor(editor), m_storage(storage) {
  connect(&m_tree, &QAbstractItemModel::rowsRemoved, this, &RemoteKp4xxModel::onSourceRowsRemoved);
  connect(&m_tree, &DevAboSlotTreeModel::deviceChanged, this, &RemoteKp4xxModel::onDeviceChanged);
}

int RemoteKp4xxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RemoteKp4xxModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const std::optional<Kp4xxEntry>& row = m_rows[static_cast<U>(index.row())];
  switch (role) {
    case DeviceIdRole: return row ? row->deviceId : QString();
    case DeviceObjectRole: return row ? QVariant::fromValue(getDeviceObject(*row)) : QVariant();
    case DeviceTypeRole: {
      const DeviceObject* object = row ? getDeviceObject(*row) : nullptr;
      return object != nullptr ? QVariant::fromValue(object->deviceType()) : QVariant();
    }
    case ManagedRole: return row && row->managed;
    default: return {};
  }
}

void RemoteKp4xxModel::setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& idx) {
  if (m_idxForCheckCanConnect == idx) return;
  m_idxForCheckCanConnect = idx;
  emit sourceModelIdxForCheckCanConnectChanged();
}

// ---- look-ups

const DeviceEntry* RemoteKp4xxModel::TreeDevice(const QPersistentModelIndex& idx) const {
  if (!m_tree.checkIndex(idx, CheckIndexOption::IndexIsValid)) return nullptr;
  const auto* entry = static_cast<const EntryBase*>(idx.internalPointer());
  return entry != nullptr && entry->GetEntryType() == EntryType::Device ? static_cast<const DeviceEntry*>(entry)
                                                                        : nullptr;
}

bool RemoteKp4xxModel::deviceValid(const Kp4xxEntry& entry) const {
  return !entry.deviceId.isEmpty() && m_tree.getDevicePersistentModelIndex(entry.deviceId).isValid();
}

int RemoteKp4xxModel::FindRow(const QString& device_id) const {
  for (U i = 0; i < m_rows.size(); ++i)
    if (m_rows[i] && m_rows[i]->deviceId == device_id) return static_cast<int>(i);
  return -1;
}

// Skips rows whose device has left the tree. Between a removal and the queued checkRefs it can
// return -1 for an id that FindRow still finds, so callers have to choose between the two with
// care.
int RemoteKp4xxModel::FindLiveRow(const QString& device_id) const {
  for (U i = 0; i < m_rows.size(); ++i)
    if (m_rows[i] && m_rows[i]->deviceId == device_id && deviceValid(*m_rows[i])) return static_cast<int>(i);
  return -1;
}

DeviceObject* RemoteKp4xxModel::getDeviceObject(const Kp4xxEntry& entry) const {
  const DeviceEntry* device = TreeDevice(m_tree.getDevicePersistentModelIndex(entry.deviceId));
  return device != nullptr ? device->GetObject(m_editor) : nullptr;
}

DeviceObject* RemoteKp4xxModel::getDeviceObject(int row) const {
  if (row < 0 || static_cast<U>(row) >= m_rows.size() || !m_rows[static_cast<U>(row)]) return nullptr;
  return getDeviceObject(*m_rows[static_cast<U>(row)]);
}

DeviceObject* RemoteKp4xxModel::getDeviceObject(const QString& device_id) const {
  const int row = FindLiveRow(device_id);
  return row >= 0 ? getDeviceObject(*m_rows[static_cast<U>(row)]) : nullptr;
}

int RemoteKp4xxModel::getDeviceRow(const QString& device_id) const { return FindLiveRow(device_id); }

bool RemoteKp4xxModel::getManaged(const QString& device_id) const {
  const int row = FindRow(device_id);
  return row >= 0 && m_rows[static_cast<U>(row)]->managed;
}

int RemoteKp4xxModel::getAssignmentsCount(const QString& device_id) const {
  int count = 0;
  for (const auto& row : m_rows)
    if (row && row->deviceId == device_id && deviceValid(*row)) ++count;
  return count;
}

int RemoteKp4xxModel::getDeviceState(const QString& device_id) const {
  const int row = FindRow(device_id);
  return row >= 0 ? m_rows[static_cast<U>(row)]->connectionState : static_cast<int>(State::NotConfigured);
}

void RemoteKp4xxModel::setDeviceState(const QString& device_id, int state) {
  const int row = FindRow(device_id);
  if (row >= 0) m_rows[static_cast<U>(row)]->connectionState = state;
}

// Gives a message only when exactly one row holds the device. Controls are counted from 1, so a
// device in row 2 is reported at control 3.
QString RemoteKp4xxModel::checkAlreadyAssigned(const QPersistentModelIndex& idx) const {
  const DeviceEntry* device = TreeDevice(idx);
  if (device == nullptr) return {};
  std::vector<int> rows;
  for (U i = 0; i < m_rows.size(); ++i)
    if (m_rows[i] && m_rows[i]->deviceId == device->device.deviceId) rows.push_back(static_cast<int>(i));
  if (rows.size() != 1) return {};
  return tr("Device %1 is already assigned to control %2").arg(device->GetTitleOrId()).arg(rows.front() + 1);
}

// ---- changes

void RemoteKp4xxModel::onRowChanged(int row, const QList<int>& roles) {
  if (row < 0 || static_cast<U>(row) >= m_rows.size()) return;
  const QModelIndex i = index(row);
  emit dataChanged(i, i, roles);
}

// With two rows and a count of 3, rows 2 to 4 are announced and inserted empty, and a single store
// call for index 4 stands for the whole batch. Qt needs the range announced before the resize.
void RemoteKp4xxModel::addPanels(int count) {
  if (count <= 0) return;
  const int n = static_cast<int>(m_rows.size());
  beginInsertRows(QModelIndex(), n, n + count - 1);
  m_rows.resize(m_rows.size() + static_cast<U>(count));
  endInsertRows();
  m_storage.StorePanel(static_cast<unsigned long>(n + count - 1), QString(), false);
}

// Takes a new row at the end even when empty rows exist, and ignores a device that a row already
// holds. The row is stored empty by addPanels, then again with the id; listeners hear of the
// device before views are told to refresh.
void RemoteKp4xxModel::assign(const QPersistentModelIndex& idx) {
  const DeviceEntry* device = TreeDevice(idx);
  if (device == nullptr || FindRow(device->device.deviceId) >= 0) return;
  const QString id = device->device.deviceId;
  addPanels(1);
  const int row = static_cast<int>(m_rows.size()) - 1;
  m_rows.back().emplace(id);
  m_storage.StorePanel(static_cast<unsigned long>(row), id, false);
  emit deviceAssignedToRemote(W(id));
  onRowReset(row);
}

void RemoteKp4xxModel::onAboutToBeRemoved(const Kp4xxEntry& entry) {
  if (!deviceValid(entry)) return;
  emit deviceRemovedFromRemote(W(entry.deviceId));
  emit deviceReset(entry.deviceId);
}

bool RemoteKp4xxModel::deletePanelInternal(int row, bool with_storage) {
  if (row < 0 || static_cast<U>(row) >= m_rows.size()) return false;
  if (std::optional<Kp4xxEntry>& entry = m_rows[static_cast<U>(row)]) {
    entry->managed = false;
    onRowChanged(row, {ManagedRole});
    // A copy: the slots of the removal report may change the rows.
    const Kp4xxEntry gone = *entry;
    onAboutToBeRemoved(gone);
  }
  // The range is tested again because slots run by the reports may have shortened the list;
  // erasing with the old row number could then run past the end.
  if (row < 0 || static_cast<U>(row) >= m_rows.size()) return false;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
  if (with_storage) m_storage.RemovePanel(static_cast<unsigned long>(row));
  return true;
}

void RemoteKp4xxModel::deletePanel(int row) {
  if (row >= 0) deletePanelInternal(row, true);
}

void RemoteKp4xxModel::deletePanel(const QPersistentModelIndex& idx) {
  const DeviceEntry* device = TreeDevice(idx);
  if (device == nullptr) return;
  const QString id = device->device.deviceId;
  // After a deletion the next row slides into position i, so i moves on only past a row that
  // stays. With ids A, B, A and A to delete, i stays 0 for the first, passes B and finds the
  // second A at 1.
  for (U i = 0; i < m_rows.size();) {
    if (!m_rows[i] || m_rows[i]->deviceId != id) {
      ++i;
      continue;
    }
    emit stoppingRemoteManagement(id);
    deletePanelInternal(static_cast<int>(i), true);
  }
}

// Has to run while the device is still in the tree, since FindLiveRow finds nothing afterwards. A
// device already gone is left to checkRefs, which empties the row but keeps its place.
void RemoteKp4xxModel::onDeviceRemoved(const QString& device_id) {
  const int row = FindLiveRow(device_id);
  if (row >= 0) deletePanelInternal(row, true);
}

void RemoteKp4xxModel::deleteAllPanels(bool with_storage) {
  const bool held = HoldsAnyDevice();
  beginResetModel();
  m_rows.clear();
  endResetModel();
  if (with_storage) m_storage.RemoveAllPanels();
  if (held) emit remoteControlledDevicesReset({});
  emit remoteDevicesRestore({});
}

void RemoteKp4xxModel::clearAllDevices(bool with_storage) {
  const bool held = HoldsAnyDevice();
  beginResetModel();
  for (auto& row : m_rows) row.reset();
  endResetModel();
  if (with_storage) m_storage.RemoveAllPanels();
  if (held) emit remoteControlledDevicesReset({});
  emit remoteDevicesRestore({});
}

// The whole-list operations report no single removal, so without the reset the devices they drop
// would keep their remote-controlled mark in the trees.
bool RemoteKp4xxModel::HoldsAnyDevice() const {
  return std::any_of(m_rows.begin(), m_rows.end(),
                     [](const std::optional<Kp4xxEntry>& row) { return row.has_value(); });
}

void RemoteKp4xxModel::setManaged(const QString& device_id, bool managed) {
  const int row = FindRow(device_id);
  if (row < 0) return;
  m_rows[static_cast<U>(row)]->managed = managed;
  if (!managed) emit stoppingRemoteManagement(device_id);
  onRowChanged(row, {ManagedRole});
}

// Compares the connection state alone and ignores which roles were reported. A new row starts at
// NotConfigured whatever the tree shows, so the first report of an already connected panel counts
// as a change and starts management; a second report of Connected returns early. A start needs a
// live row, as getDeviceObject(id) gives null without one, while a stop depends on the device's
// own remote-controlled mark.
void RemoteKp4xxModel::onDeviceChanged(const DeviceEntry& device, const QList<int>&) {
  const QString id = device.device.deviceId;
  const State state = device.state.connectionState;
  if (static_cast<int>(state) == getDeviceState(id)) return;
  setDeviceState(id, static_cast<int>(state));
  if (device.device.kp4xxRemoteControlled && state == State::Disconnected) {
    emit stoppingRemoteManagement(id);
  } else if (state == State::Connected) {
    const DeviceObject* object = getDeviceObject(id);
    if (object != nullptr && object->isKp4xx()) emit startingRemoteManagement(id);
  }
}

// The flag folds a burst into one check: five removals before the event loop runs queue a single
// checkRefs.
void RemoteKp4xxModel::onSourceRowsRemoved() {
  if (m_checkPending) return;
  m_checkPending = true;
  QMetaObject::invokeMethod(this, &RemoteKp4xxModel::checkRefs, Qt::QueuedConnection);
}

void RemoteKp4xxModel::checkRefs() {
  for (U i = 0; i < m_rows.size(); ++i) {
    if (!m_rows[i] || deviceValid(*m_rows[i])) continue;
    m_rows[i].reset();
    onRowReset(static_cast<int>(i));
  }
  m_checkPending = false;
}

void RemoteKp4xxModel::StoreAllRows() {
  // Clearing first drops records past the new end, such as the last two of five when three rows
  // remain. Empty rows are written too, so that indexes match.
  m_storage.RemoveAllPanels();
  for (U i = 0; i < m_rows.size(); ++i)
    m_storage.StorePanel(static_cast<unsigned long>(i), m_rows[i] ? m_rows[i]->deviceId : QString(), false);
}

// Rebuilds the rows through assign, which refuses a repeated id. Records without an id or with a
// device missing from the tree are skipped: starting from an empty list, stored A, a blank, a
// missing B and C become rows 0 and 1 with A and C. The detached marks are not kept in the rows;
// they leave only in the restore signal.
void RemoteKp4xxModel::readFromStorage() {
  QVariantList restored;
  for (const Kp4xxPanelState& record : m_storage.ReadStoragePanels()) {
    if (record.DeviceId.empty()) continue;
    const QString id = QString::fromStdWString(record.DeviceId);
    const QPersistentModelIndex idx = m_tree.getDevicePersistentModelIndex(id);
    if (!idx.isValid()) continue;
    assign(idx);
    restored.append(QVariantMap{{"id", id}, {"detached", record.Detached}});
  }
  StoreAllRows();
  emit remoteDevicesRestore(restored);
}

// ---- the per-place view

RemoteKp4xxProxyModel::RemoteKp4xxProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
  connect(this, &QAbstractItemModel::rowsInserted, this, &RemoteKp4xxProxyModel::countChanged);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &RemoteKp4xxProxyModel::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &RemoteKp4xxProxyModel::countChanged);
  // invalidate() announces itself through layoutChanged, not through inserted or removed rows, so
  // without this connection count would go stale in QML after set or reset.
  connect(this, &QAbstractItemModel::layoutChanged, this, &RemoteKp4xxProxyModel::countChanged);
}

QVariant RemoteKp4xxProxyModel::data(const QModelIndex& index, int role) const {
  if (m_source == nullptr) return {};
  return m_source->data(mapToSource(index), role);
}

void RemoteKp4xxProxyModel::setSourceRemoteKp4xxModel(RemoteKp4xxModel* source) {
  // Set before setSourceModel, because views may ask for rows during the switch and
  // filterAcceptsRow refuses every row while m_source is null.
  m_source = source;
  setSourceModel(source);
  emit sourceRemoteKp4xxModelChanged();
  if (source != nullptr) invalidate();
}

void RemoteKp4xxProxyModel::set(const QString& dev_id) {
  m_ids.insert(dev_id);
  if (m_source != nullptr) invalidate();
}

void RemoteKp4xxProxyModel::reset(const QString& dev_id) {
  m_ids.erase(dev_id);
  if (m_source != nullptr) invalidate();
}

// Rows without a device object, empty or holding a device gone from the tree, pass whatever ids
// are set; other rows pass only when their id is in the set. For ids {A} and rows A, empty, B the
// view shows the first two.
bool RemoteKp4xxProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (m_source == nullptr || !m_source->index(source_row, 0, source_parent).isValid()) return false;
  const DeviceObject* object = m_source->getDeviceObject(source_row);
  return object == nullptr || m_ids.count(object->id()) != 0;
}

bool RemoteKp4xxProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return left.row() < right.row();
}

}  // namespace TolVoder::Ui
