#include "rest/EventLogValues.h"

#include <optional>

#include "base/json/JsonValue.h"
#include "rest/RecordRules.h"

namespace TolvaneCommon::IcomEventLogging {

namespace {

// The parsed object, or false for "{}", text that is not JSON and JSON that is not an object.
bool ParseObject(const std::wstring& text, JSON::Value& out) {
  if (text == L"{}") return false;
  return JSON::Value::Parse(text, out) && out.Type() == JSON::Type_Object;
}

// A required member: false when it is missing or does not convert.
template <class T>
bool ReadRequired(const JSON::Value& in, const wchar_t* key, T& out) {
  const std::optional<T> value = RestApi::Rules::Get<T>(in, key);
  if (value) out = *value;
  return value.has_value();
}

bool ReadText(const JSON::Value& in, const wchar_t* key, std::wstring& out) { return ReadRequired(in, key, out); }

bool ReadRole(const JSON::Value& in, const wchar_t* key, UserRole& out) {
  std::wstring text;
  if (!ReadText(in, key, text)) return false;
  out = StrToUserRole(text);
  return true;
}

bool ReadFlag(const JSON::Value& in, const wchar_t* key, bool& out) { return ReadRequired(in, key, out); }

}  // namespace

std::wstring CreateUserValues::GetJsonString() const {
  JSON::Value out;
  out[L"Login"] = Login;
  out[L"Role"] = UserRoleToStr(Role);
  return out.GetString();
}

bool CreateUserValues::SetFromJsonString(const std::wstring& text) {
  JSON::Value in;
  return ParseObject(text, in) && ReadText(in, L"Login", Login) && ReadRole(in, L"Role", Role);
}

std::wstring ChangeUserRoleValues::GetJsonString() const {
  JSON::Value out;
  out[L"OldRole"] = UserRoleToStr(OldRole);
  out[L"NewRole"] = UserRoleToStr(NewRole);
  return out.GetString();
}

bool ChangeUserRoleValues::SetFromJsonString(const std::wstring& text) {
  JSON::Value in;
  return ParseObject(text, in) && ReadRole(in, L"OldRole", OldRole) && ReadRole(in, L"NewRole", NewRole);
}

std::wstring ChangeUserNameValues::GetJsonString() const {
  JSON::Value out;
  out[L"OldName"] = OldName;
  out[L"NewName"] = NewName;
  return out.GetString();
}

bool ChangeUserNameValues::SetFromJsonString(const std::wstring& text) {
  JSON::Value in;
  return ParseObject(text, in) && ReadText(in, L"OldName", OldName) && ReadText(in, L"NewName", NewName);
}

std::wstring AbonentEnableDBLoggingValues::GetJsonString() const {
  JSON::Value out;
  out[L"AbonentId"] = AbonentId;
  out[L"Enable"] = Enable;
  return out.GetString();
}

bool AbonentEnableDBLoggingValues::SetFromJsonString(const std::wstring& text) {
  JSON::Value in;
  return ParseObject(text, in) && ReadText(in, L"AbonentId", AbonentId) && ReadFlag(in, L"Enable", Enable);
}

std::wstring LoginDoppelgangerKp4xxValues::GetJsonString() const {
  JSON::Value out;
  out[L"DeviceId"] = DeviceId;
  return out.GetString();
}

bool LoginDoppelgangerKp4xxValues::SetFromJsonString(const std::wstring& text) {
  JSON::Value in;
  return ParseObject(text, in) && ReadText(in, L"DeviceId", DeviceId);
}

}  // namespace TolvaneCommon::IcomEventLogging
