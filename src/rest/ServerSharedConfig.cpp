/*
 * Converts the shared password, login and applicability settings between optional members and
 * JSON. Writing turns the target into an object and then adds only the members that are set, so an
 * unset member leaves no key. Reading assigns every member anew, so nothing from an earlier read
 * survives. The outer record leaves each nested policy to that policy's own conversion, through
 * ReadPolicy on the way in and Rules::PutRecord on the way out.
 */
#include "rest/ServerSharedConfig.h"

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

// The nested policy from an object member, freshly read; unset for anything else.
template <class Policy>
std::optional<Policy> ReadPolicy(const JSON::Value& in, std::wstring_view key) {
  const JSON::Value* member = in.FindEx(key).second;
  // A JSON null or a number under the key counts as no policy, just like a missing key, while "{}"
  // gives a policy that is set.
  if (member == nullptr || member->Type() != JSON::Type_Object) return std::nullopt;
  Policy policy;
  policy.FromJson(*member);
  return policy;
}

}  // namespace

void UserLoginPolicyConfig::ToJson(JSON::Value& out) const {
  // Without this call a record with no member set would leave `out` as the caller passed it.
  out.SetTypeObject();
  if (BlockUserOnMaxRetry) out[L"BlockUserOnMaxRetry"] = *BlockUserOnMaxRetry;
  if (MaxLoginRetries) out[L"MaxLoginRetries"] = *MaxLoginRetries;
  if (BlockTimeSec) out[L"BlockTimeSec"] = *BlockTimeSec;
  if (FailedLoginAttemptResetTimeSec) out[L"FailedLoginAttemptResetTimeSec"] = *FailedLoginAttemptResetTimeSec;
  if (UseLoginPolicy) out[L"UseLoginPolicy"] = *UseLoginPolicy;
}

bool UserLoginPolicyConfig::FromJson(const JSON::Value& in) {
  // From {"MaxLoginRetries": 5} the retry limit becomes 5 and the other four members become unset,
  // even if they held values before.
  BlockUserOnMaxRetry = in.TryGetOpt<bool>(L"BlockUserOnMaxRetry");
  MaxLoginRetries = in.TryGetOpt<unsigned int>(L"MaxLoginRetries");
  BlockTimeSec = in.TryGetOpt<unsigned int>(L"BlockTimeSec");
  FailedLoginAttemptResetTimeSec = in.TryGetOpt<unsigned int>(L"FailedLoginAttemptResetTimeSec");
  UseLoginPolicy = in.TryGetOpt<bool>(L"UseLoginPolicy");
  return true;
}

void PolicyApplicabilityConfig::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (VoderAppPasswordProtection) out[L"VoderAppPasswordProtection"] = *VoderAppPasswordProtection;
  if (ClientAppPasswordProtection) out[L"ClientAppPasswordProtection"] = *ClientAppPasswordProtection;
}

bool PolicyApplicabilityConfig::FromJson(const JSON::Value& in) {
  VoderAppPasswordProtection = in.TryGetOpt<bool>(L"VoderAppPasswordProtection");
  ClientAppPasswordProtection = in.TryGetOpt<bool>(L"ClientAppPasswordProtection");
  return true;
}

void ServerSharedConfig::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (PasswordPolicy) Rules::PutRecord(out, L"PasswordPolicy", *PasswordPolicy);
  if (UserLoginPolicy) Rules::PutRecord(out, L"UserLoginPolicy", *UserLoginPolicy);
  if (PolicyApplicability) Rules::PutRecord(out, L"PolicyApplicability", *PolicyApplicability);
}

bool ServerSharedConfig::FromJson(const JSON::Value& in) {
  // Not a merge: a body that carries only "UserLoginPolicy" unsets the other two policies.
  PasswordPolicy = ReadPolicy<PasswordPolicyConfig>(in, L"PasswordPolicy");
  UserLoginPolicy = ReadPolicy<UserLoginPolicyConfig>(in, L"UserLoginPolicy");
  PolicyApplicability = ReadPolicy<PolicyApplicabilityConfig>(in, L"PolicyApplicability");
  return true;
}

}  // namespace RestApi
