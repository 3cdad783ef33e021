// The mail configuration: the mail servers and the default server's id. The answer and body of
// "/api/mail_config" and the payload of the mail-configuration notification.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/MailServerData.h"

namespace RestApi {

class MailConfigData {
 public:
  // Always an object; each member only when set (an empty server list as "[]").
  void ToJson(JSON::Value& out) const;
  // False, with the server list unset and "DefaultSrvId" unchanged, for a value that is no
  // object. A "MailServers" member sets the list; each element is read into a new server
  // (port 25 and TLS on before reading); a member that is no array gives an empty list.
  bool FromJson(const JSON::Value& in);
  // For log lines: the passwords show as "***".
  std::wstring ToLogText() const;

  std::optional<std::vector<MailServerData>> MailServers;
  std::optional<std::wstring> DefaultSrvId;
};

}  // namespace RestApi
