#include "rest/DeviceRequests.h"

#include "rest/RecordRules.h"

namespace RestApi {

using Rules::Get;
using Rules::PutOpt;

bool DeviceCreateRequest::FromJson(const JSON::Value& in) {
  const std::wstring type = Get<std::wstring>(in, L"Type", {});
  if (type.empty()) return false;
  Type = Tolvane::Core::StrToDeviceType(type);
  Id = Get<std::wstring>(in, L"Id", {});
  Title = Get<std::wstring>(in, L"Title", {});
  AudioIoCount = Get<std::uint32_t>(in, L"AudioIoCount");
  SvcType = Tolvane::Core::StrOptToServiceTypeOpt(Get<std::wstring>(in, L"SvcType"));
  return true;
}

void DeviceCreateRequest::ToJson(JSON::Value& out) const {
  out[L"Type"] = Tolvane::Core::DeviceTypeToStr(Type);
  out[L"Id"] = Id;
  out[L"Title"] = Title;
  PutOpt(out, L"AudioIoCount", AudioIoCount);
  Rules::PutOptText(out, L"SvcType", SvcType, Tolvane::Core::ServiceTypeToStr);
}

bool DeviceChangeRequest::FromJson(const JSON::Value& in) {
  DeviceConfig::FromJson(in);
  return Rules::ReadList(in, L"Abonents", Abonents);
}

void DeviceChangeRequest::ToJson(JSON::Value& out) const {
  DeviceConfig::ToJson(out);
  Rules::WriteList(out, L"Abonents", Abonents);
}

std::wstring DeviceChangeRequest::ToLogText() const { return Rules::RecordLogText(*this); }

bool DeviceReplacementRequestData::FromJson(const JSON::Value& in) {
  DeviceIdToReplace = Get<std::wstring>(in, L"DeviceIdToReplace", {});
  SubstituteDeviceId = Get<std::wstring>(in, L"SubstituteDeviceId", {});
  return true;
}

void DeviceReplacementRequestData::ToJson(JSON::Value& out) const {
  out[L"DeviceIdToReplace"] = DeviceIdToReplace;
  out[L"SubstituteDeviceId"] = SubstituteDeviceId;
}

bool PanelIdentificationRequest::FromJson(const JSON::Value& in) {
  Id = Get<std::wstring>(in, L"Id", {});
  TimeForIdent = Get<std::uint32_t>(in, L"TimeForIdent");
  return true;
}

void PanelIdentificationRequest::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  PutOpt(out, L"TimeForIdent", TimeForIdent);
}

bool DeviceAudioIoLayout::FromJson(const JSON::Value& in) {
  Rules::ReadList(in, L"AudioIoLayout", AudioIoLayout);
  return true;
}

void DeviceAudioIoLayout::ToJson(JSON::Value& out) const { Rules::WriteList(out, L"AudioIoLayout", AudioIoLayout); }

}  // namespace RestApi
