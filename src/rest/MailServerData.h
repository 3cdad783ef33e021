// One mail server through which the intercom server sends mail: the body of the mail-server
// create, change and test requests, an element of the mail configuration and the payload of the
// mail-server notifications.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class MailServerData {
 public:
  // "Id" always, the optional members when set.
  void ToJson(JSON::Value& out) const;
  // Every member is assigned: an absent "Port" or "WithTLS" becomes unset, not its default.
  // Always true.
  bool FromJson(const JSON::Value& in);
  // For log lines: the password shows as "***".
  std::wstring ToLogText() const;

  std::wstring Id;
  std::optional<std::wstring> UserAssignedName;
  std::optional<std::wstring> MailServerAddress;
  std::optional<std::uint32_t> Port = 25;
  std::optional<std::wstring> Username;
  // In the scrambled text form the server expects; the record neither scrambles nor unscrambles.
  std::optional<std::wstring> Password;
  std::optional<bool> WithTLS = true;
  std::optional<std::wstring> SslTlsVersion;
};

}  // namespace RestApi
