// The settings the two servers share: the password policy, the login policy and where password
// protection applies; the payload of the shared-configuration notification. Every member is
// optional and written only when set; a record with nothing set is written as "{}".
#pragma once

#include <cstdint>
#include <optional>

#include "base/json/JsonValue.h"
#include "rest/PasswordPolicyConfig.h"

namespace RestApi {

class UserLoginPolicyConfig {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // unfit members are unset; always true

  std::optional<bool> BlockUserOnMaxRetry;
  std::optional<std::uint32_t> MaxLoginRetries;
  std::optional<std::uint32_t> BlockTimeSec;
  std::optional<std::uint32_t> FailedLoginAttemptResetTimeSec;
  std::optional<bool> UseLoginPolicy;
};

class PolicyApplicabilityConfig {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // unfit members are unset; always true

  std::optional<bool> VoderAppPasswordProtection;   // this administrator console
  std::optional<bool> ClientAppPasswordProtection;  // the client applications
};

class ServerSharedConfig {
 public:
  // A set policy is written as an object, "{}" when none of its members is set.
  void ToJson(JSON::Value& out) const;
  // A policy is set only from an object member. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<PasswordPolicyConfig> PasswordPolicy;
  std::optional<UserLoginPolicyConfig> UserLoginPolicy;
  std::optional<PolicyApplicabilityConfig> PolicyApplicability;
};

}  // namespace RestApi
