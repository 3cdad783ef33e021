#include "rest/MediaServiceStatistics.h"

namespace RestApi {

namespace {

// A non-negative JSON integer as it stands; anything else is 0.
std::uint64_t ReadCount(const JSON::Value& in, const wchar_t* key) {
  const JSON::Value* member = in.FindEx(key).second;
  if (member == nullptr || member->Type() != JSON::Type_Int) return 0;
  const long value = static_cast<long>(*member);
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

}  // namespace

void MediaServiceStatistics::Counters::GetToJson(JSON::Value& out) const {
  out[L"ServiceType"] = Tolvane::Core::ServiceTypeToStr(ServiceType);
  out[L"ActiveDevices"] = static_cast<unsigned long>(ActiveDevices);
  out[L"AssignedProviders"] = static_cast<unsigned long>(AssignedProviders);
  out[L"TotalProviders"] = static_cast<unsigned long>(TotalProviders);
  out[L"PendingRequests"] = static_cast<unsigned long>(PendingRequests);
  out[L"TotalRequests"] = static_cast<unsigned long>(TotalRequests);
}

bool MediaServiceStatistics::Counters::SetFromJson(const JSON::Value& in) {
  ServiceType = Tolvane::Core::StrToServiceType(in.TryGet<std::wstring>(L"ServiceType", {}));
  ActiveDevices = ReadCount(in, L"ActiveDevices");
  AssignedProviders = ReadCount(in, L"AssignedProviders");
  TotalProviders = ReadCount(in, L"TotalProviders");
  PendingRequests = ReadCount(in, L"PendingRequests");
  TotalRequests = ReadCount(in, L"TotalRequests");
  return true;
}

void MediaServiceStatistics::GetToJson(JSON::Value& out) const {
  out.Clear();
  out.SetTypeArray();
  for (std::size_t i = 0; i < List.size(); ++i) {
    JSON::Value& element = out[static_cast<unsigned long>(i)];
    element.SetTypeObject();
    List[i].GetToJson(element);
  }
}

bool MediaServiceStatistics::SetFromJson(const JSON::Value& in) {
  List.clear();
  if (in.Type() != JSON::Type_Array) return false;
  List.resize(in.ArraySize());
  for (std::size_t i = 0; i < List.size(); ++i) List[i].SetFromJson(in[static_cast<unsigned long>(i)]);
  return true;
}

}  // namespace RestApi
