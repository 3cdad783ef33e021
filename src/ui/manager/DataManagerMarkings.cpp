// This user's markings of abonents and devices, fed by the control cells and the remote panels:
// an abonent in a control cell is controlled, and so is its device while any of its abonents is;
// a panel shown as a remote panel is remote-controlled.
#include <algorithm>

#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

// Keeps the controlled flags of abonents and devices in step and tells the tree model and any held
// UI objects when one changes. An abonent's flag is written first, its notices follow, and the
// device flag is then brought in line with its abonents. Remote control is a separate flag on the
// device, announced to its abonents' rows as well. Ids not found in the stores change no flag.
int R(Role role) { return static_cast<int>(role); }

bool AnyAbonentControlled(const DeviceEntry& device) {
  return std::any_of(device.abonents.begin(), device.abonents.end(),
                     [](const AbonentEntry& abonent) { return abonent.abonent.controlled; });
}

}  // namespace

void IntercomDataManager::OnAbonentControlledChanged(const AbonentEntry& abonent) {
  OnAbonentChanged(abonent, {R(Role::Controlled)}, false);
  if (AbonentObject* object = abonent.GetHeldObject()) emit object->controlledChanged();
}

void IntercomDataManager::OnDeviceControlledChanged(const DeviceEntry& device) {
  m_devAboSlotTree->OnDeviceChanged(device, {R(Role::Controlled)});
  if (DeviceObject* object = device.GetHeldObject()) emit object->anyAbonentControlledChanged();
}

// The comparison keeps the tree and the held object quiet while the device's answer stays the
// same, so callers may pass a freshly computed value at any time.
void IntercomDataManager::UpdateDeviceControlled(DeviceEntry& device, bool controlled) {
  if (device.device.anyAbonentControlled == controlled) return;
  device.device.anyAbonentControlled = controlled;
  OnDeviceControlledChanged(device);
}

void IntercomDataManager::SetAbonentControlled(const std::wstring& abonent_id, bool controlled) {
  const auto found = m_stores.abonentIndex.find(abonent_id);
  if (found == m_stores.abonentIndex.end()) return;
  AbonentEntry& abonent = *found->second;
  if (abonent.abonent.controlled == controlled) return;
  abonent.abonent.controlled = controlled;
  OnAbonentControlledChanged(abonent);
  // The abonent's own flag is already written, so the scan sees its new value. With two abonents
  // controlled, dropping the first leaves the device flag true, and dropping the second turns it
  // false. When controlled is true, this abonent alone settles the answer and no scan is made.
  UpdateDeviceControlled(*abonent.device, controlled || AnyAbonentControlled(*abonent.device));
}

void IntercomDataManager::OnAbonentAssignedToControlCell(const std::wstring& abonent_id) {
  SetAbonentControlled(abonent_id, true);
}

void IntercomDataManager::OnAbonentRemovedFromAllControlCells(const std::wstring& abonent_id) {
  SetAbonentControlled(abonent_id, false);
}

void IntercomDataManager::OnAbonentRemovedFromControlCellDeviceNotify(const std::wstring& device_id) {
  const auto found = m_stores.devices.find(device_id);
  if (found == m_stores.devices.end()) return;
  UpdateDeviceControlled(*found->second, AnyAbonentControlled(*found->second));
}

void IntercomDataManager::ResetControlledAbonents(const std::set<std::wstring>& abonent_ids) {
  for (auto& stored : m_stores.devices) {
    DeviceEntry& device = *stored.second;
    // Lowered once before the abonents, so a device sends at most one notice here however many of
    // them are cleared.
    UpdateDeviceControlled(device, false);
    for (AbonentEntry& abonent : device.abonents) {
      if (!abonent.abonent.controlled) continue;
      abonent.abonent.controlled = false;
      OnAbonentControlledChanged(abonent);
    }
  }
  // An abonent that was controlled and stays in the set gets two notices, false and then true.
  for (const std::wstring& id : abonent_ids) SetAbonentControlled(id, true);
}

void IntercomDataManager::OnKp4xxDeviceRemoteControlledChanged(const DeviceEntry& device) {
  const QList<int> roles{R(Role::DeviceKp4xxRemoteControlled)};
  m_devAboSlotTree->OnDeviceChanged(device, roles);
  // Only the device stores the flag, yet its abonents' rows are told under the same role.
  for (const AbonentEntry& abonent : device.abonents) OnAbonentChanged(abonent, roles, true);
  if (DeviceObject* object = device.GetHeldObject()) emit object->kp4xxRemoteControlledChanged();
}

void IntercomDataManager::SetKp4xxDeviceRemoteControlled(const std::wstring& device_id, bool controlled) {
  const auto found = m_stores.devices.find(device_id);
  if (found == m_stores.devices.end() || found->second->device.kp4xxRemoteControlled == controlled) return;
  found->second->device.kp4xxRemoteControlled = controlled;
  OnKp4xxDeviceRemoteControlledChanged(*found->second);
  emit kp4xxRemoteControlledChanged(QtCommon::stdWToQString(device_id), controlled);
}

// The remote-panel screen listens for the second signal, which comes for a panel it already
// shows and for one not loaded too.
void IntercomDataManager::Kp4xxDeviceAssignedToRemote(const std::wstring& device_id) {
  SetKp4xxDeviceRemoteControlled(device_id, true);
  emit kp4xxRemoteControlledChanged(QtCommon::stdWToQString(device_id), true);
}

void IntercomDataManager::Kp4xxDeviceRemovedFromRemote(const std::wstring& device_id) {
  SetKp4xxDeviceRemoteControlled(device_id, false);
  emit kp4xxRemoteControlledChanged(QtCommon::stdWToQString(device_id), false);
}

void IntercomDataManager::ResetRemoteKp4xxDevices(const std::set<std::wstring>& device_ids) {
  for (auto& stored : m_stores.devices) {
    stored.second->device.kp4xxRemoteControlled = false;
    // Sent for each device, even one whose flag was already down.
    OnKp4xxDeviceRemoteControlledChanged(*stored.second);
  }
  // With all flags down, each id of a loaded device passes the equality test and sends its
  // notices, the manager's signal included.
  for (const std::wstring& id : device_ids) SetKp4xxDeviceRemoteControlled(id, true);
}

}  // namespace TolVoder::Ui
