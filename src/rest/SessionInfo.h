// One open session of a console, an element of "/api/sessions"; a session is ended through
// "/api/session/" + id + "/mark_for_deletion".
#pragma once

#include <cstdint>
#include <string>

#include "base/json/JsonValue.h"
#include "rest/User.h"

namespace RestApi {

class SessionInfo {
 public:
  void ToJson(JSON::Value& out) const;
  // "UserInfo" is read from an empty object when absent (an empty user); the id, the times and
  // the flags keep their values when absent or unfit. Always true.
  bool FromJson(const JSON::Value& in);
  // For log lines: the session id and the user's secrets show as "***".
  std::wstring ToLogText() const;

  std::wstring Id;  // a secret: it opens the session
  User UserInfo;
  std::uint64_t CreatedTime = 0;                // ms since 1970-01-01 UTC
  std::uint64_t LastChangeDataRequestTime = 0;  // last activity, ms since 1970-01-01 UTC
  bool DoNotKickOut = false;
  bool ForDeletion = false;
  bool JsonTcpAudioConnected = false;  // its audio runs on the JSON message session
};

}  // namespace RestApi
