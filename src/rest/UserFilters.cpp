#include "rest/UserFilters.h"

namespace RestApi {

void UserFilters::GetToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (AutomationDevicesFilter) out.SetArray(L"AutomationDevicesFilter", *AutomationDevicesFilter);
}

bool UserFilters::SetFromJson(const JSON::Value& in) {
  AutomationDevicesFilter.reset();
  if (in.FindEx(L"AutomationDevicesFilter").second != nullptr)
    in.TryGetArray(L"AutomationDevicesFilter", AutomationDevicesFilter.emplace());
  return true;
}

}  // namespace RestApi
