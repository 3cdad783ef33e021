/*
 * Hides secrets in a JSON tree by walking its arrays and objects and overwriting members whose
 * names mark them as secret. The tree is changed in place, so callers pass a copy made for
 * display.
 */
#include "jsonmsg/JsonSecretMask.h"

#include <cwctype>
#include <string>
#include <vector>

namespace Network {

bool IsSecretMemberName(std::wstring_view name) {
  std::wstring folded;
  folded.reserve(name.size());
  for (const wchar_t ch : name) {
    // Dropping separators and case lets one spelling cover many: "Session_ID" and "session-id"
    // both fold to "sessionid".
    if (ch == L'-' || ch == L'_') continue;
    folded.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch))));
  }
  // Matched as an ending, so "rest-session-id" is secret but "sessionIdle" is not. The "sip-pwd-"
  // prefix is tested on the unfolded name, because folding removes its hyphens; that test is
  // therefore case-sensitive.
  constexpr std::wstring_view kSessionId = L"sessionid";
  // The session links carry the REST session id as "StreamId"; SIP passwords are numbered
  // "sip-pwd-N"; a mobile device's push token opens its notifications.
  return folded.find(L"password") != std::wstring::npos || folded == L"streamid" || folded == L"mobiledevicetoken" ||
         name.starts_with(L"sip-pwd-") ||
         (folded.size() >= kSessionId.size() &&
          folded.compare(folded.size() - kSessionId.size(), kSessionId.size(), kSessionId) == 0);
}

void MaskSecretMembers(JSON::Value& value) {
  if (value.Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < value.ArraySize(); ++i) MaskSecretMembers(value[static_cast<unsigned long>(i)]);
    return;
  }
  if (value.Type() != JSON::Type_Object) return;
  // Names are collected first, so members are not changed while they are being enumerated.
  std::vector<std::wstring> names;
  value.EnumSubObjects([&names](const std::wstring& key, const JSON::Value&) { names.push_back(key); });
  for (const std::wstring& key : names) {
    JSON::Value& member = value[std::wstring_view(key)];
    if (IsSecretMemberName(key)) {
      // Replaces the whole member, even an object or array, so nothing nested below it is left.
      member = L"***";
    } else {
      MaskSecretMembers(member);
    }
  }
}

}  // namespace Network
