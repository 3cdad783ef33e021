// One user account: an element of "/api/users", the answer of "/api/user_current", the body of
// the user create and change requests and the user of a session.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/UserPermissions.h"

namespace RestApi {

class User {
 public:
  // Only "Id" always; the other members when set. The role and permission texts the server sent
  // are written back as they came while `Role` and `Permissions` still say the same.
  void GetToJson(JSON::Value& out) const;
  // Every member is assigned ("Id" empty when absent). A role or permission text the console does
  // not know grants nothing: the role reads as Abonent, the permission is left out of
  // `Permissions`; the texts are kept in `ServerRoleText` and `ServerPermissionTexts`. The
  // permission texts end at the first element that is no text. Always true.
  bool SetFromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const { GetToJson(out); }
  bool FromJson(const JSON::Value& in) { return SetFromJson(in); }
  // For log lines: "Password" and "PasswordHistory" show as "***".
  std::wstring ToLogText() const;

  std::wstring Id;
  std::optional<std::wstring> Name;
  std::optional<std::wstring> Password;  // only in a request that sets it
  std::optional<TolvaneCommon::UserRole> Role;
  std::optional<std::vector<TolvaneCommon::EUserPermissions>> Permissions;
  std::optional<bool> Blocked;
  std::optional<std::wstring> BlockReason;
  std::optional<std::uint64_t> UnblockTime;                 // in the server's unit
  std::optional<std::uint64_t> PasswordExpirationTime;      // ms since 1970-01-01 UTC
  std::optional<std::deque<std::wstring>> PasswordHistory;  // carried unchanged, never shown

  // The texts as read; unset when the key was absent or not of the expected kind.
  std::optional<std::wstring> ServerRoleText;
  std::optional<std::vector<std::wstring>> ServerPermissionTexts;
};

}  // namespace RestApi
