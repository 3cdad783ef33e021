// The body of the password change request ("/api/change_password").
#pragma once

#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class PasswordChange {
 public:
  void ToJson(JSON::Value& out) const;   // all four texts, always
  bool FromJson(const JSON::Value& in);  // missing texts are empty; always true
  // For log lines: both passwords show as "***".
  std::wstring ToLogText() const;

  std::wstring Login;
  std::wstring OldPassword;
  std::wstring NewPassword;
  std::wstring WorkstationId;
};

}  // namespace RestApi
