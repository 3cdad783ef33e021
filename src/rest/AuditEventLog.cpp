/*
 * Converts audit log records, and lists of them, to and from JSON. Two tables give each action
 * type a name and a second, formatted text; records use the first. A record passes its time
 * through the shared time functions and its action through the table, and the list applies the
 * record conversion to each element.
 */
#include "rest/AuditEventLog.h"

#include "rest/RecordRules.h"

#include <map>

namespace AuditEventLog {

const cmn::EnumConvert<EActionType> ACTION_TYPE_CONV(std::map<EActionType, std::wstring>{
    {Authorization, L"Authorization"},
    {Logout, L"Logout"},
    {CreateUser, L"CreateUser"},
    {DeleteUser, L"DeleteUser"},
    {ChangeUserRole, L"ChangeUserRole"},
    {ChangeUserName, L"ChangeUserName"},
    {ChangeUserPassword, L"ChangeUserPassword"},
    {ResetUserPassword, L"ResetUserPassword"},
    {AbonentEnableDBLogging, L"AbonentEnableDBLogging"},
    {LoginDoppelgangerKp4xx, L"LoginDoppelgangerKp4xx"},
    {NotAuditEvent, L"NotAuditEvent"},
});

// Lists the same action types as the table above, so a new type needs a line in both. Texts within
// one table must differ, or the search by text could not tell the types apart.
const cmn::EnumConvert<EActionType> ACTION_FORMATTED_TYPE_CONV(std::map<EActionType, std::wstring>{
    {Authorization, L"login"},
    {Logout, L"logout"},
    {CreateUser, L"user_creation"},
    {DeleteUser, L"user_deletion"},
    {ChangeUserRole, L"user_role_change"},
    {ChangeUserName, L"user_name_change"},
    {ChangeUserPassword, L"user_password_change"},
    {ResetUserPassword, L"user_password_reset"},
    {AbonentEnableDBLogging, L"abonent_enable_db_logging"},
    {LoginDoppelgangerKp4xx, L"login_doppelganger_kp4xx"},
    {NotAuditEvent, L"NotAuditEvent"},
});

std::wstring ActionTypeToStr(EActionType type) { return ACTION_TYPE_CONV.ToStr(type); }

std::optional<EActionType> StrToActionType(const std::wstring& text) { return ACTION_TYPE_CONV.Find(text); }

std::wstring ActionTypeToFormattedStr(EActionType type) { return ACTION_FORMATTED_TYPE_CONV.ToStr(type); }

std::optional<EActionType> FormattedStrToActionType(const std::wstring& text) {
  return ACTION_FORMATTED_TYPE_CONV.Find(text);
}

bool ReadEventLogTime(const JSON::Value& in, std::wstring_view key, DateTime::UnpackedValue& time) {
  std::wstring text = in.TryGet<std::wstring>(key, {});
  // Date, space and time to the second take 10 + 1 + 8 = 19 characters, and .000 makes that 23,
  // the length with milliseconds; a text of 23 or more is left alone.
  if (text.size() <= 22) text += L".000";
  return time.SetDateTimeFromString(text.c_str(), L'/', L':');
}

void WriteEventLogTime(JSON::Value& out, std::wstring_view key, const DateTime::UnpackedValue& time) {
  wchar_t buf[32];
  time.FormatDateTime(buf, L'/', L':', L' ');
  out[key] = static_cast<const wchar_t*>(buf);
}

namespace RestApi {

namespace {

void WriteOptional(JSON::Value& out, const wchar_t* key, const std::optional<std::wstring>& text) {
  if (text) out[key] = *text;
}

}  // namespace

void LogRecord::GetToJson(JSON::Value& out) const {
  WriteEventLogTime(out, L"EventTimestamp", EventTimestamp);
  WriteOptional(out, L"AuthorUserId", AuthorUserId);
  WriteOptional(out, L"AuthorUserName", AuthorUserName);
  WriteOptional(out, L"WorkstationId", WorkstationId);
  WriteOptional(out, L"TaggedUserId", TaggedUserId);
  WriteOptional(out, L"TaggedUserName", TaggedUserName);
  WriteOptional(out, L"Value", Value);
  out[L"ActionType"] = ActionTypeToStr(ActionType);
  out[L"Succeeded"] = Succeeded;
  WriteOptional(out, L"Reason", Reason);
}

bool LogRecord::SetFromJson(const JSON::Value& in) {
  if (!ReadEventLogTime(in, L"EventTimestamp", EventTimestamp)) return false;
  AuthorUserId = in.TryGetOpt<std::wstring>(L"AuthorUserId");
  AuthorUserName = in.TryGetOpt<std::wstring>(L"AuthorUserName");
  WorkstationId = in.TryGetOpt<std::wstring>(L"WorkstationId");
  TaggedUserId = in.TryGetOpt<std::wstring>(L"TaggedUserId");
  TaggedUserName = in.TryGetOpt<std::wstring>(L"TaggedUserName");
  Value = in.TryGetOpt<std::wstring>(L"Value");
  // A missing action keeps the present ActionType, and an unknown text fails the record. By then
  // the time and the six texts above have been replaced, while ActionType, Succeeded and Reason
  // are still the old ones.
  if (const JSON::Value* action = in.Find(L"ActionType")) {
    const std::optional<EActionType> type = StrToActionType(static_cast<const std::wstring&>(*action));
    if (!type) return false;
    ActionType = *type;
  }
  Succeeded = in.TryGet<bool>(L"Succeeded", false);
  Reason = in.TryGetOpt<std::wstring>(L"Reason");
  return true;
}

// The leading :: is needed: inside this namespace, plain RestApi means AuditEventLog::RestApi,
// which hides the outer one.
void Logs::GetToJson(JSON::Value& out) const {
  ::RestApi::Rules::WriteList(out, L"Logs", Records, [](const LogRecord& r, JSON::Value& v) { r.GetToJson(v); });
}

bool Logs::SetFromJson(const JSON::Value& in) {
  const JSON::Value* logs = in.Find(L"Logs");
  if (logs == nullptr) return false;
  // Cleared after the key is found but before its kind is checked: without a "Logs" key the
  // records stay as they were, while a value that is no array leaves them empty.
  Records.clear();
  if (logs->Type() != JSON::Type_Array) return false;
  bool all = true;
  const auto read = [](LogRecord& r, const JSON::Value& e) { return r.SetFromJson(e); };
  for (std::size_t i = 0; i < logs->ArraySize(); ++i) {
    // A failed element only marks the result and the loop goes on: if the second of three fails,
    // the third is still read, so a false return can come with records in the list.
    if (!AppendIfWhole((*logs)[static_cast<unsigned long>(i)], Records, read)) all = false;
  }
  return all;
}

}  // namespace RestApi

}  // namespace AuditEventLog
