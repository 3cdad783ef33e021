/*
 * Converts the password policy to and from JSON. Unset members are left out when writing and stay
 * distinguishable from an explicit false or zero when read back, so a policy survives the round
 * trip without gaining values.
 */
#include "rest/PasswordPolicyConfig.h"

namespace RestApi {

void PasswordPolicyConfig::ToJson(JSON::Value& out) const {
  // Without this, a policy with no member set would not be sure to come out as an object.
  out.SetTypeObject();
  if (MinLength) out[L"MinLength"] = *MinLength;
  if (MaxLength) out[L"MaxLength"] = *MaxLength;
  if (RequireCapital) out[L"RequireCapital"] = *RequireCapital;
  if (RequireSymbol) out[L"RequireSymbol"] = *RequireSymbol;
  if (LatinOnly) out[L"LatinOnly"] = *LatinOnly;
  if (PasswordExpirationPeriod) out[L"PasswordExpirationPeriod"] = *PasswordExpirationPeriod;
  if (PasswordHistorySize) out[L"PasswordHistorySize"] = *PasswordHistorySize;
  if (ShowLastLiteral) out[L"ShowLastLiteral"] = *ShowLastLiteral;
  if (HideLiterals) out[L"HideLiterals"] = *HideLiterals;
  if (EnablePasswordAnalyzer) out[L"EnablePasswordAnalyzer"] = *EnablePasswordAnalyzer;
  if (UsePasswordPolicy) out[L"UsePasswordPolicy"] = *UsePasswordPolicy;
}

bool PasswordPolicyConfig::FromJson(const JSON::Value& in) {
  // The type named here sets the accepted range: a length of 70000 exceeds 65535 and leaves the
  // member unset, not cut down to 4464.
  MinLength = in.TryGetOpt<unsigned short>(L"MinLength");
  MaxLength = in.TryGetOpt<unsigned short>(L"MaxLength");
  RequireCapital = in.TryGetOpt<bool>(L"RequireCapital");
  RequireSymbol = in.TryGetOpt<bool>(L"RequireSymbol");
  LatinOnly = in.TryGetOpt<bool>(L"LatinOnly");
  PasswordExpirationPeriod = in.TryGetOpt<unsigned int>(L"PasswordExpirationPeriod");
  PasswordHistorySize = in.TryGetOpt<unsigned int>(L"PasswordHistorySize");
  ShowLastLiteral = in.TryGetOpt<bool>(L"ShowLastLiteral");
  HideLiterals = in.TryGetOpt<bool>(L"HideLiterals");
  EnablePasswordAnalyzer = in.TryGetOpt<bool>(L"EnablePasswordAnalyzer");
  UsePasswordPolicy = in.TryGetOpt<bool>(L"UsePasswordPolicy");
  return true;
}

}  // namespace RestApi
