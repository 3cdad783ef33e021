#include "rest/User.h"

#include "rest/RecordLogText.h"

namespace RestApi {

namespace {

// An unsigned 64-bit member: a JSON integer that is not negative; anything else is unset.
std::optional<std::uint64_t> ReadUnsigned64(const JSON::Value& in, std::wstring_view key) {
  const std::optional<long> number = in.TryGetOpt<long>(key);
  if (!number || *number < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*number);
}

}  // namespace

void User::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  if (Name) out[L"Name"] = *Name;
  if (Password) out[L"Password"] = *Password;
  if (Role) {
    const bool keepText =
        ServerRoleText && TolvaneCommon::StrToUserRoleForAccess(*ServerRoleText) == *Role;
    out[L"Role"] = keepText ? *ServerRoleText : TolvaneCommon::UserRoleToStr(*Role);
  }
  if (Permissions) {
    if (ServerPermissionTexts &&
        TolvaneCommon::StrListToUserPermissions(*ServerPermissionTexts) == *Permissions) {
      out.SetArray(L"Permissions", *ServerPermissionTexts);
    } else {
      out.SetArray(L"Permissions", *Permissions,
                   [](JSON::Value& v, const TolvaneCommon::EUserPermissions& p) {
                     v = TolvaneCommon::UserPermissions2Str(p);
                   });
    }
  }
  if (Blocked) out[L"Blocked"] = *Blocked;
  if (BlockReason) out[L"BlockReason"] = *BlockReason;
  if (UnblockTime) out[L"UnblockTime"] = static_cast<unsigned long>(*UnblockTime);
  if (PasswordExpirationTime)
    out[L"PasswordExpirationTime"] = static_cast<unsigned long>(*PasswordExpirationTime);
  if (PasswordHistory) {
    JSON::Value& history = out[L"PasswordHistory"];
    history.Clear();
    history.SetTypeArray();
    unsigned long i = 0;
    for (const std::wstring& entry : *PasswordHistory) history[i++] = entry;
  }
}

bool User::SetFromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", L"");
  Name = in.TryGetOpt<std::wstring>(L"Name");
  Password = in.TryGetOpt<std::wstring>(L"Password");
  Role.reset();
  ServerRoleText.reset();
  if (in.FindEx(L"Role").second != nullptr) {
    ServerRoleText = in.TryGetOpt<std::wstring>(L"Role");
    Role = TolvaneCommon::StrToUserRoleForAccess(ServerRoleText.value_or(L""));
  }
  Permissions.reset();
  ServerPermissionTexts.reset();
  if (in.FindEx(L"Permissions").second != nullptr) {
    ServerPermissionTexts.emplace();
    in.TryGetArray(L"Permissions", *ServerPermissionTexts);
    Permissions = TolvaneCommon::StrListToUserPermissions(*ServerPermissionTexts);
  }
  Blocked = in.TryGetOpt<bool>(L"Blocked");
  BlockReason = in.TryGetOpt<std::wstring>(L"BlockReason");
  UnblockTime = ReadUnsigned64(in, L"UnblockTime");
  PasswordExpirationTime = ReadUnsigned64(in, L"PasswordExpirationTime");
  PasswordHistory.reset();
  if (in.FindEx(L"PasswordHistory").second != nullptr) {
    std::vector<std::wstring> texts;
    in.TryGetArray(L"PasswordHistory", texts);
    PasswordHistory.emplace(texts.begin(), texts.end());
  }
  return true;
}

std::wstring User::ToLogText() const { return RecordLogText(*this); }

}  // namespace RestApi
