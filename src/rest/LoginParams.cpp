/*
 * Writes and reads the login body and gives its form for logs.
 */
#include "rest/LoginParams.h"

#include "rest/RecordRules.h"

namespace RestApi {

void LoginParams::ToJson(JSON::Value& out) const {
  out.Clear();
  out[L"WorkstationId"] = WorkstationId;
  out[L"Login"] = Login;
  out[L"Password"] = Password;
  out[L"KickOutOldSession"] = KickOutOldSession;
  if (DoNotKickMeOut) out[L"DoNotKickMeOut"] = *DoNotKickMeOut;
  if (Language) out[L"Language"] = TolvaneCommon::LanguageToString(*Language);
}

bool LoginParams::FromJson(const JSON::Value& in) {
  WorkstationId = in.TryGet<std::wstring>(L"WorkstationId", L"");
  Login = in.TryGet<std::wstring>(L"Login", L"");
  Password = in.TryGet<std::wstring>(L"Password", L"");
  KickOutOldSession = in.TryGet<bool>(L"KickOutOldSession", false);
  // Unset stays distinct from false: an absent key reads as unset and is then left out again by
  // ToJson, while a sent false is written back.
  DoNotKickMeOut = in.TryGetOpt<bool>(L"DoNotKickMeOut");
  Language = TolvaneCommon::StringOptToLanguageOpt(in.TryGetOpt<std::wstring>(L"Language"));
  return true;
}

// Log lines need this text, since ToJson writes the password as it is held.
std::wstring LoginParams::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
