// Device, abonent and connection member edits sent to the server: each builds one change record
// holding the ids and only what changed, and answers the REST client's request id (-1: nothing
// was sent). The entries change only when the server's notification comes back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "rest/Abonent.h"
#include "rest/DeviceModelSpecific.h"
#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/SlotEntries.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

std::shared_ptr<RestApi::DeviceChangeRequest> DeviceRequest(const DeviceEntry& entry) {
  auto request = std::make_shared<RestApi::DeviceChangeRequest>();
  request->Id = W(entry.device.deviceId);
  return request;
}

RestApi::Abonent AbonentRecord(const AbonentEntry& abonent) {
  RestApi::Abonent record;
  record.Id = W(abonent.abonent.id);
  record.DeviceId = W(abonent.abonent.deviceId);
  return record;
}

// A cell's value as the column's type; false when it does not convert (text for a gain).
template <class T>
bool ConvertCell(const QVariant& value, T& out) {
  if constexpr (std::is_same_v<T, QString>) {
    if (!value.canConvert<QString>()) return false;
    out = value.toString();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.typeId() == QMetaType::Bool) {
      out = value.toBool();
      return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || (number != 0 && number != 1)) return false;
    out = number == 1;
    return true;
  } else {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    out = static_cast<T>(number);
    return true;
  }
}

}  // namespace

int IntercomDataManager::SendDeviceChange(std::shared_ptr<RestApi::DeviceChangeRequest> request) {
  return m_client.ChangeDevice(std::move(request));
}

int IntercomDataManager::ChangeDevice(const DeviceEntry& entry, bool withAbonents) {
  DeviceObject* object = entry.GetHeldObject();
  if (object == nullptr || !object->valid()) return -1;
  auto request = DeviceRequest(entry);
  bool changed = object->applyChangesTo(*request);
  if (withAbonents)
    for (const AbonentEntry& abonent : entry.abonents) {
      AbonentObject* edited = abonent.GetHeldObject();
      if (edited == nullptr || !edited->modified()) continue;
      RestApi::Abonent record = AbonentRecord(abonent);
      if (!edited->applyChangesTo(record)) continue;
      changed = true;
      if (edited->checkAbonentEnabledSynchronization()) request->Enabled = edited->enabled();
      request->Abonents.push_back(std::move(record));
    }
  // A panel and its one abonent are switched on and off together.
  if (object->checkDeviceEnabledSynchronization() && entry.abonents.size() == 1) {
    const AbonentEntry& only = entry.abonents.front();
    if (request->Abonents.empty()) request->Abonents.emplace_back();
    RestApi::Abonent& last = request->Abonents.back();
    last.Id = W(only.abonent.id);
    last.DeviceId = W(only.abonent.deviceId);
    last.Enabled = object->enabled();
    changed = true;
  }
  if (!changed) return -1;
  return SendDeviceChange(std::move(request));
}

void IntercomDataManager::changePageName(const QString& device_id, const QString& page_name, qulonglong page_number) {
  const DeviceEntry* device = GetDeviceEntryById(device_id);
  if (device == nullptr || page_number > std::numeric_limits<std::uint32_t>::max()) return;
  auto request = DeviceRequest(*device);
  EmplaceCopyTo(device->device.specific, device->device.deviceType, request->ModelSpecific);
  RestApi::DeviceKp4xxSpecific* panel = RestApi::GetBaseKp4xxSpecific(request->ModelSpecific);
  if (panel == nullptr) return;
  auto& pages = panel->PagesInfo ? *panel->PagesInfo : panel->PagesInfo.emplace();
  const auto number = static_cast<std::uint32_t>(page_number);
  const auto page =
      std::find_if(pages.begin(), pages.end(), [number](const auto& info) { return info.Number == number; });
  const std::wstring name = page_name.toStdWString();
  if (!name.empty()) {
    if (page != pages.end() && page->Name == name) return;
    if (page != pages.end()) page->Name = name;
    else pages.push_back({number, name});
  } else {
    if (page == pages.end()) return;
    pages.erase(page);
  }
  SendDeviceChange(std::move(request));
}

int IntercomDataManager::SetDeviceEnabled(const DeviceEntry& entry, bool enabled) {
  if (enabled == entry.device.enabled) return -1;
  auto request = DeviceRequest(entry);
  request->Enabled = enabled;
  if (entry.alwaysOneAbonent && entry.abonents.size() == 1) {
    RestApi::Abonent record = AbonentRecord(entry.abonents.front());
    record.Enabled = enabled;
    request->Abonents.push_back(std::move(record));
  }
  return SendDeviceChange(std::move(request));
}

int IntercomDataManager::SetDeviceAbonentEnabled(const AbonentEntry& entry, bool enabled) {
  auto request = DeviceRequest(*entry.device);
  request->Enabled = enabled;
  RestApi::Abonent record = AbonentRecord(entry);
  record.Enabled = enabled;
  request->Abonents.push_back(std::move(record));
  return SendDeviceChange(std::move(request));
}

int IntercomDataManager::ChangeAbonent(const AbonentEntry& entry) {
  AbonentObject* object = entry.GetHeldObject();
  if (object == nullptr || !object->valid()) return -1;
  if (object->checkAbonentEnabledSynchronization()) return SetDeviceAbonentEnabled(entry, object->enabled());
  std::shared_ptr<RestApi::Abonent> record = entry.CreateRestAbonent();
  if (!object->applyChangesTo(*record)) return -1;
  return m_client.ChangeAbonent(std::move(record));
}

int IntercomDataManager::SetAbonentEnabled(const AbonentEntry& entry, bool enabled) {
  if (enabled == entry.abonent.config.enabled) return -1;
  if (entry.device->alwaysOneAbonent) return SetDeviceAbonentEnabled(entry, enabled);
  auto record = std::make_shared<RestApi::Abonent>(AbonentRecord(entry));
  record->Enabled = enabled;
  return m_client.ChangeAbonent(std::move(record));
}

int IntercomDataManager::EditDeviceTreeCell(const EntryBase& base, const QVariant& value, int role) {
  const auto column = static_cast<Role>(role);
  // Sending a default in place of a value that does not convert would overwrite the server's.
  auto take = [&](auto& out) {
    if (ConvertCell(value, out)) return true;
    LogWarning(tr("The value entered for %1 is not valid and was not sent").arg(GetColumnTitle(column)));
    return false;
  };
  if (const auto* device = dynamic_cast<const DeviceEntry*>(&base)) {
    if (!IsShown(*device)) return -1;
    auto request = DeviceRequest(*device);
    if (column == Role::DeviceTitle) {
      QString title;
      if (!take(title) || title == device->device.title) return -1;
      request->Title = W(title);
    } else if (column == Role::DeviceEnabled) {
      bool enabled = false;
      if (!take(enabled) || enabled == device->device.enabled) return -1;
      request->Enabled = enabled;
    } else {
      return -1;
    }
    return SendDeviceChange(std::move(request));
  }
  if (base.GetEntryType() == EntryType::Slot) return ChangeSlot(static_cast<const SlotEntry&>(base), value, role);
  const auto* abonent = dynamic_cast<const AbonentEntry*>(&base);
  if (abonent == nullptr || !IsShown(*abonent)) return -1;
  const AbonentConfig& stored = abonent->abonent.config;
  std::shared_ptr<RestApi::Abonent> record = abonent->CreateRestAbonent();
  switch (column) {
    case Role::NoiseGateEnabled: {
      bool enabled = false;
      if (!take(enabled) || enabled == stored.noiseGate.Enabled) return -1;
      record->NoiseGateParams = stored.noiseGate;
      record->NoiseGateParams->Enabled = enabled;
      break;
    }
    case Role::NoiseGateThresholdDb: {
      float threshold = 0.0f;
      if (!take(threshold) || threshold == stored.noiseGate.ThresholdDb) return -1;
      record->NoiseGateParams = stored.noiseGate;
      record->NoiseGateParams->ThresholdDb = threshold;
      break;
    }
    case Role::AbonentInGain: {
      float gain = 0.0f;
      if (!take(gain) || std::fabs(static_cast<double>(gain) - static_cast<double>(stored.inGain)) <= 1e-7) return -1;
      record->InGain = gain;
      break;
    }
    case Role::AbonentOutGain: {
      float gain = 0.0f;
      if (!take(gain) || gain == stored.outGain) return -1;
      record->OutGain = gain;
      break;
    }
    case Role::AbonentTitle: {
      QString title;
      if (!take(title) || title == stored.title) return -1;
      record->Title = W(title);
      break;
    }
    default: return -1;
  }
  return m_client.ChangeAbonent(std::move(record));
}

int IntercomDataManager::ChangeSlot(const SlotEntry& entry, const QVariant& value, int role) {
  if (static_cast<Role>(role) != Role::SlotName || !IsShown(entry)) return -1;
  // The name belongs to the key's end in its connection: a free key has none to rename.
  const IcomAbonentEntry* member = entry.GetIcomAbonent(true);
  if (member == nullptr || !value.canConvert<QString>()) return -1;
  const QString name = value.toString();
  if (member->intercomInfo && member->intercomInfo->info.slotName == name) return -1;
  return setApply(*member, [&name](RestApi::TolIntercomConnection::AbonentInfo& record) { record.SlotName = W(name); });
}

int IntercomDataManager::EditConnectionsTreeCell(const EntryBase& base, const QVariant& value, int role) {
  if (base.GetEntryType() == EntryType::Abonent) return EditDeviceTreeCell(base, value, role);
  if (base.GetEntryType() != EntryType::IcomAbonent) return -1;
  bool ok = false;
  const int number = value.toInt(&ok);
  auto* member = qobject_cast<IcomAbonentObject*>(getObject(base.Handle()));
  if (!ok || member == nullptr) return -1;
  // The object's own setters send only a value that differs and converts.
  switch (static_cast<Role>(role)) {
    case Role::IcomSelfRole: return member->setApplyRole(static_cast<TolvaneCommon::Ui::IntercomRole>(number));
    case Role::IcomSelfOperationMode:
      return member->setApplyOperationMode(static_cast<TolvaneCommon::Ui::IntercomOperationMode>(number));
    default: return -1;
  }
}

}  // namespace TolVoder::Ui
