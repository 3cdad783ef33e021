/*
 * Carries one optional mode as text; an unset mode writes no member and so reads back as unset.
 */
#include "rest/DectConfig.h"

#include <string>

namespace RestApi {

void DectConfig::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (RegistrationMode) out[L"RegistrationMode"] = TolvaneCommon::ToWstring(*RegistrationMode);
}

bool DectConfig::FromJson(const JSON::Value& in) {
  RegistrationMode =
      TolvaneCommon::StrOptToDectRegistrationModeTypeOpt(in.TryGetOpt<std::wstring>(L"RegistrationMode"));
  return true;
}

}  // namespace RestApi
