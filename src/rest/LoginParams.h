// The body of the login request, made by the REST client from the login form. Polymorphic: the
// client writes it through the virtual ToJson of the object it holds.
#pragma once

#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/CommonRecords.h"

namespace RestApi {

class LoginParams {
 public:
  virtual ~LoginParams() = default;

  // Empties `out` first, so the body holds only these keys; the optional ones only when set.
  virtual void ToJson(JSON::Value& out) const;
  // Absent members read as empty, false or unset. Always true.
  virtual bool FromJson(const JSON::Value& in);
  // For log lines: the password shows as "***".
  std::wstring ToLogText() const;

  std::wstring WorkstationId;
  std::wstring Login;
  std::wstring Password;
  bool KickOutOldSession = false;
  std::optional<bool> DoNotKickMeOut;
  std::optional<TolvaneCommon::Language> Language;  // of the console's interface
};

}  // namespace RestApi
