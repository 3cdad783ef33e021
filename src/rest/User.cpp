/*
 * Converts a user account to and from JSON without losing role or permission texts that have no
 * counterpart in the enums. Reading keeps the received texts beside the converted values, and
 * writing converts them again to see whether the values were changed since. Code that edits `Role`
 * or `Permissions` can thus leave the kept texts alone.
 */
#include "rest/User.h"

#include "rest/RecordRules.h"

namespace RestApi {

void User::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  if (Name) out[L"Name"] = *Name;
  if (Password) out[L"Password"] = *Password;
  if (Role) {
    // An unknown "Auditor" is read as Abonent and goes out as "Auditor" again; once `Role` is set
    // to something else, the comparison fails and the new role's own text is written.
    const bool keepText = ServerRoleText && TolvaneCommon::StrToUserRoleForAccess(*ServerRoleText) == *Role;
    out[L"Role"] = keepText ? *ServerRoleText : TolvaneCommon::UserRoleToStr(*Role);
  }
  if (Permissions) {
    // The lists are compared element by element, so a changed order also counts as an edit. After
    // an edit the texts are rebuilt from the enum values, and unknown ones are dropped.
    if (ServerPermissionTexts && TolvaneCommon::StrListToUserPermissions(*ServerPermissionTexts) == *Permissions) {
      Rules::WriteTexts(out, L"Permissions", *ServerPermissionTexts);
    } else {
      std::vector<std::wstring> texts;
      for (const TolvaneCommon::EUserPermissions p : *Permissions)
        texts.push_back(TolvaneCommon::UserPermissions2Str(p));
      Rules::WriteTexts(out, L"Permissions", texts);
    }
  }
  if (Blocked) out[L"Blocked"] = *Blocked;
  if (BlockReason) out[L"BlockReason"] = *BlockReason;
  if (UnblockTime) out[L"UnblockTime"] = static_cast<unsigned long>(*UnblockTime);
  if (PasswordExpirationTime) out[L"PasswordExpirationTime"] = static_cast<unsigned long>(*PasswordExpirationTime);
  if (PasswordHistory) {
    Rules::WriteTexts(out, L"PasswordHistory", {PasswordHistory->begin(), PasswordHistory->end()});
  }
}

bool User::SetFromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", L"");
  Name = in.TryGetOpt<std::wstring>(L"Name");
  Password = in.TryGetOpt<std::wstring>(L"Password");
  Role.reset();
  ServerRoleText.reset();
  // A "Role" that is present but no text still sets `Role`, by converting an empty text; only a
  // missing key leaves it unset.
  if (in.FindEx(L"Role").second != nullptr) {
    ServerRoleText = in.TryGetOpt<std::wstring>(L"Role");
    Role = TolvaneCommon::StrToUserRoleForAccess(ServerRoleText.value_or(L""));
  }
  Permissions.reset();
  ServerPermissionTexts.reset();
  if (const JSON::Value* permissions = in.FindEx(L"Permissions").second) {
    Rules::ReadTexts(permissions, ServerPermissionTexts.emplace());
    Permissions = TolvaneCommon::StrListToUserPermissions(*ServerPermissionTexts);
  }
  Blocked = in.TryGetOpt<bool>(L"Blocked");
  BlockReason = in.TryGetOpt<std::wstring>(L"BlockReason");
  UnblockTime = Rules::Get<std::uint64_t>(in, L"UnblockTime");
  PasswordExpirationTime = Rules::Get<std::uint64_t>(in, L"PasswordExpirationTime");
  PasswordHistory.reset();
  // An empty list gives a set but empty history, distinct from a missing key.
  if (const JSON::Value* history = in.FindEx(L"PasswordHistory").second) {
    std::vector<std::wstring> texts;
    Rules::ReadTexts(history, texts);
    PasswordHistory.emplace(texts.begin(), texts.end());
  }
  return true;
}

std::wstring User::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
