#include "rest/EventLogRecords.h"

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

// True or false from a literal or a number; anything else is absent.
std::optional<bool> Truth(const JSON::Value& in, std::wstring_view key) {
  const JSON::Value* member = in.FindEx(key).second;
  if (member == nullptr) return std::nullopt;
  const JSON::ObjectType_t type = member->Type();
  if (type != JSON::Type_Literal && type != JSON::Type_Int && type != JSON::Type_Double) return std::nullopt;
  return in.TryGetOpt<bool>(key);
}

}  // namespace

void EventLogQueryServiceConfig::ToJson(JSON::Value& out) const {
  out[L"Url"] = Url;
  out[L"Login"] = Login;
  out[L"Password"] = Password;
}

bool EventLogQueryServiceConfig::FromJson(const JSON::Value& in) {
  Url = in.TryGet<std::wstring>(L"Url", {});
  Login = in.TryGet<std::wstring>(L"Login", {});
  Password = in.TryGet<std::wstring>(L"Password", {});
  return true;
}

std::wstring EventLogQueryServiceConfig::ToLogText() const { return Rules::RecordLogText(*this); }

void EventLogQueryServiceInfo::ToJson(JSON::Value& out) const {
  out.SetArray(L"EventLogQueryServices", EventLogQueryServices,
               [](JSON::Value& v, const EventLogQueryServiceConfig& service) { service.ToJson(v); });
}

bool EventLogQueryServiceInfo::FromJson(const JSON::Value& in) {
  EventLogQueryServices.clear();
  const JSON::Value* list = in.FindEx(L"EventLogQueryServices").second;
  if (list == nullptr || list->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < list->ArraySize(); ++i) {
    EventLogQueryServiceConfig service;
    service.FromJson((*list)[static_cast<unsigned long>(i)]);
    EventLogQueryServices.push_back(std::move(service));
  }
  return true;
}

std::wstring EventLogQueryServiceInfo::ToLogText() const { return Rules::RecordLogText(*this); }

void DeviceScreensaverConfig::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (UseScreensaver) out[L"UseScreensaver"] = *UseScreensaver;
  if (ScreensaverOnTimeS) out[L"ScreensaverOnTimeS"] = *ScreensaverOnTimeS;
  if (ScreensaverText) out[L"ScreensaverText"] = *ScreensaverText;
  if (ForcedScreensaver) out[L"ForcedScreensaver"] = *ForcedScreensaver;
}

bool DeviceScreensaverConfig::FromJson(const JSON::Value& in) {
  UseScreensaver = Truth(in, L"UseScreensaver");
  ScreensaverOnTimeS = in.TryGetOpt<std::uint32_t>(L"ScreensaverOnTimeS");
  ScreensaverText = in.TryGetOpt<std::wstring>(L"ScreensaverText");
  ForcedScreensaver = Truth(in, L"ForcedScreensaver");
  return true;
}

}  // namespace RestApi
