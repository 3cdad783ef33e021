/*
 * Carries the counters of each media service as a bare JSON array, and wraps that array under
 * "Counters" for the change notification. Reading replaces the whole list, so counters of an
 * earlier message are not merged with new ones.
 */
#include "rest/MediaServiceStatistics.h"

#include "rest/RecordRules.h"

namespace RestApi {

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
  // A missing counter reads as 0 and does not keep its old number.
  ActiveDevices = Rules::Get<std::uint64_t>(in, L"ActiveDevices", 0);
  AssignedProviders = Rules::Get<std::uint64_t>(in, L"AssignedProviders", 0);
  TotalProviders = Rules::Get<std::uint64_t>(in, L"TotalProviders", 0);
  PendingRequests = Rules::Get<std::uint64_t>(in, L"PendingRequests", 0);
  TotalRequests = Rules::Get<std::uint64_t>(in, L"TotalRequests", 0);
  return true;
}

void MediaServiceStatistics::GetToJson(JSON::Value& out) const {
  // Emptied first, so that writing two services over an array of five leaves no old elements; an
  // empty list still gives an array.
  out.Clear();
  out.SetTypeArray();
  for (std::size_t i = 0; i < List.size(); ++i) {
    JSON::Value& element = out[static_cast<unsigned long>(i)];
    element.SetTypeObject();
    List[i].GetToJson(element);
  }
}

bool MediaServiceStatistics::SetFromJson(const JSON::Value& in) {
  // Cleared before the type check, so a refused value leaves an empty list.
  List.clear();
  if (in.Type() != JSON::Type_Array) return false;
  List.resize(in.ArraySize());
  for (std::size_t i = 0; i < List.size(); ++i) List[i].SetFromJson(in[static_cast<unsigned long>(i)]);
  return true;
}

void MediaServicesChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Statistics.GetToJson(out[L"Counters"]);
}

bool MediaServicesChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  const JSON::Value* counters = in.FindEx(L"Counters").second;
  if (counters == nullptr) {
    Statistics.List.clear();
  } else {
    // The result is not used: a value that is no array has already emptied the list, which is the
    // same outcome as an absent member.
    Statistics.SetFromJson(*counters);
  }
  return true;
}

}  // namespace RestApi
