/*
 * Turns the list of monitored devices and its entries into JSON and back, and edits plain
 * identifier lists for callers. States travel as texts through one table shared by both
 * directions. The notification wraps the same list under its own key, beside the type that the
 * base class writes.
 */
#include "rest/MonitorDeviceConfig.h"

#include <algorithm>
#include <map>

#include "rest/NotifyPayload.h"
#include "rest/RecordRules.h"

namespace RestApi {

// A new state needs a row here, or it is written as an empty text and comes back as NotMonitored.
const cmn::EnumConvert<DeviceMonitoredState> MONITORED_STATE_CONV(std::map<DeviceMonitoredState, std::wstring>{
    {DeviceMonitoredState::NotMonitored, L"NotMonitored"},
    {DeviceMonitoredState::Monitored, L"Monitored"},
});

const std::wstring& DeviceMonitoredStateToStr(const DeviceMonitoredState& state) {
  return MONITORED_STATE_CONV.ToStr(state);
}

void MonitorDeviceInfo::ToJson(JSON::Value& out) const {
  out.Clear();
  out[L"DeviceId"] = DeviceId;
  out[L"MonitoredState"] = DeviceMonitoredStateToStr(MonitoredState);
}

bool MonitorDeviceInfo::FromJson(const JSON::Value& in) {
  DeviceId = in.TryGet<std::wstring>(L"DeviceId", {});
  MonitoredState =
      MONITORED_STATE_CONV.ToType(in.TryGet<std::wstring>(L"MonitoredState", {}), DeviceMonitoredState::NotMonitored);
  return true;
}

MonitorDeviceConfig::MonitorDeviceConfig(const std::vector<std::wstring>& deviceIds) {
  Info.reserve(deviceIds.size());
  for (const std::wstring& id : deviceIds) Info.push_back({id, DeviceMonitoredState::Monitored});
}

void MonitorDeviceConfig::ToJson(JSON::Value& out) const { Rules::WriteList(out, L"Info", Info); }

bool MonitorDeviceConfig::FromJson(const JSON::Value& in) {
  // Emptied before the checks, so a missing or mistyped list leaves no entries from an earlier
  // read.
  Info.clear();
  const JSON::Value* list = in.FindEx(L"Info").second;
  if (list == nullptr || list->Type() != JSON::Type_Array) return true;
  // The list was just cleared, so this makes default entries, which the loop then fills in place.
  Info.resize(list->ArraySize());
  for (std::size_t i = 0; i < Info.size(); ++i) Info[i].FromJson((*list)[static_cast<unsigned long>(i)]);
  return true;
}

std::vector<std::wstring> MonitorDeviceConfig::GetMonitoredIds(const MonitorDeviceConfig& config) {
  std::vector<std::wstring> ids;
  ids.reserve(config.Info.size());
  for (const MonitorDeviceInfo& entry : config.Info) ids.push_back(entry.DeviceId);
  return ids;
}

bool MonitorDeviceConfig::AddMonitoredDeviceId(std::vector<std::wstring>& ids, const std::wstring& id) {
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
  ids.push_back(id);
  return true;
}

bool MonitorDeviceConfig::RemoveMonitoredDeviceId(std::vector<std::wstring>& ids, const std::wstring& id) {
  // Only the first match goes: removing "a" from {a, b, a} leaves {b, a}.
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return false;
  ids.erase(it);
  return true;
}

void MonitorDeviceChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Config", Config);
}

bool MonitorDeviceChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // An absent "Config" arrives as an empty object, and the list's own reader then clears Info.
  NotifyPayload::Read(in, L"Config", Config);
  return true;
}

}  // namespace RestApi
