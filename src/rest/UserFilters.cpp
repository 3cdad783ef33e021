/*
 * Carries the optional device filter to and from JSON, keeping an unset list apart from a set one.
 */
#include "rest/UserFilters.h"

#include "rest/RecordRules.h"

namespace RestApi {

void UserFilters::GetToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (AutomationDevicesFilter) Rules::WriteTexts(out, L"AutomationDevicesFilter", *AutomationDevicesFilter);
}

bool UserFilters::SetFromJson(const JSON::Value& in) {
  // Cleared first, so input without the key unsets an earlier list.
  AutomationDevicesFilter.reset();
  if (const JSON::Value* filter = in.FindEx(L"AutomationDevicesFilter").second)
    Rules::ReadTexts(filter, AutomationDevicesFilter.emplace());
  return true;
}

}  // namespace RestApi
