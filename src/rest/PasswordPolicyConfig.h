// The server's password policy: the answer of "/api/server/shared_config/password_policy" and a
// part of the shared server configuration. Password fields take "ShowLastLiteral" and
// "HideLiterals" from it. Every member is optional and written only when set; "{}" when none is.
#pragma once

#include <cstdint>
#include <optional>

#include "base/json/JsonValue.h"

namespace RestApi {

class PasswordPolicyConfig {
 public:
  void ToJson(JSON::Value& out) const;
  // A member that is absent or out of its type's range becomes unset. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<std::uint16_t> MinLength;
  std::optional<std::uint16_t> MaxLength;
  std::optional<bool> RequireCapital;
  std::optional<bool> RequireSymbol;
  std::optional<bool> LatinOnly;
  std::optional<std::uint32_t> PasswordExpirationPeriod;  // in the server's unit
  std::optional<std::uint32_t> PasswordHistorySize;
  std::optional<bool> ShowLastLiteral;  // password fields show the last typed character a moment
  std::optional<bool> HideLiterals;     // password fields show nothing while typing
  std::optional<bool> EnablePasswordAnalyzer;
  std::optional<bool> UsePasswordPolicy;
};

}  // namespace RestApi
