/*
 * Carries a password change request to and from JSON.
 */
#include "rest/PasswordChange.h"

#include "rest/RecordRules.h"

namespace RestApi {

void PasswordChange::ToJson(JSON::Value& out) const {
  out[L"Login"] = Login;
  out[L"OldPassword"] = OldPassword;
  out[L"NewPassword"] = NewPassword;
  out[L"WorkstationId"] = WorkstationId;
}

bool PasswordChange::FromJson(const JSON::Value& in) {
  Login = in.TryGet<std::wstring>(L"Login", L"");
  OldPassword = in.TryGet<std::wstring>(L"OldPassword", L"");
  NewPassword = in.TryGet<std::wstring>(L"NewPassword", L"");
  WorkstationId = in.TryGet<std::wstring>(L"WorkstationId", L"");
  return true;
}

// ToJson writes both passwords in clear, as the request needs them, so log lines must take their
// text from here instead.
std::wstring PasswordChange::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
