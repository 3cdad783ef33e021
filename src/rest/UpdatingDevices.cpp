/*
 * Converts the records of a firmware update to and from JSON. Members are plain values, so every
 * key is written and a missing text is read as empty. The progress state travels as text through
 * one shared conversion table.
 */
#include "rest/UpdatingDevices.h"

#include "rest/RecordRules.h"

namespace RestApi {

// Used in both directions, so a new state needs its row here: without one, its text would be read
// as Undefined.
const cmn::EnumConvert<UpdatingProgressState::ProgressState> PROGRESS_STATE_CONV({
    {UpdatingProgressState::ProgressState::Undefined, L"Undefined"},
    {UpdatingProgressState::ProgressState::Fail, L"Fail"},
    {UpdatingProgressState::ProgressState::InProgress, L"InProgress"},
    {UpdatingProgressState::ProgressState::Done, L"Done"},
});

void UpdatingDevices::ToJson(JSON::Value& out) const {
  Rules::WriteTexts(out, L"Devices", Devices);
  out[L"FileName"] = FileName;
}

bool UpdatingDevices::FromJson(const JSON::Value& in) {
  Rules::ReadTexts(in.FindEx(L"Devices").second, Devices);
  FileName = in.TryGet<std::wstring>(L"FileName", L"");
  return true;
}

void UpdatingProgressState::ToJson(JSON::Value& out) const {
  out[L"device_id"] = device_id;
  out[L"upgrade_version"] = upgrade_version;
  out[L"result"] = result;
  out[L"progress"] = PROGRESS_STATE_CONV.ToStr(progress);
}

bool UpdatingProgressState::FromJson(const JSON::Value& in) {
  device_id = in.TryGet<std::wstring>(L"device_id", L"");
  upgrade_version = in.TryGet<std::wstring>(L"upgrade_version", L"");
  result = in.TryGet<std::wstring>(L"result", L"");
  // Two fallbacks meet here: a missing key supplies the text "Undefined", which the table
  // converts, and a text outside the table, such as "Paused", takes the second argument.
  progress = PROGRESS_STATE_CONV.ToType(in.TryGet<std::wstring>(L"progress", L"Undefined"), ProgressState::Undefined);
  return true;
}

void UpdatingDeviceVersion::ToJson(JSON::Value& out) const { out[L"version"] = version; }

bool UpdatingDeviceVersion::FromJson(const JSON::Value& in) {
  version = in.TryGet<std::wstring>(L"version", L"");
  return true;
}

}  // namespace RestApi
