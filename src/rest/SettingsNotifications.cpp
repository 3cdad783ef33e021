/*
 * Converts the settings notifications and the operator messages to and from JSON. Each class first
 * lets the Notify base handle its part and then writes or reads its own members in the same
 * object, in most cases one record through the NotifyPayload helpers. Writer and reader of a class
 * must use the same keys. FromJson returns true throughout, except in the user filter
 * notification, which needs a named user.
 */
#include "rest/SettingsNotifications.h"

#include "rest/NotifyPayload.h"
#include "rest/RecordRules.h"

namespace RestApi {

namespace Payload = NotifyPayload;

void MixerConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool MixerConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // Reads into the existing Info, not a new record, so the record's own reading rules decide what
  // becomes of members the JSON lacks.
  Payload::Read(in, L"Info", Info);
  return true;
}

void DectConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool DectConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Payload::Read(in, L"Info", Info);
  return true;
}

void ServerIntercomConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool ServerIntercomConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Payload::Read(in, L"Info", Info);
  return true;
}

void ServerSharedConfigChangedNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool ServerSharedConfigChangedNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  const JSON::Value* info = in.FindEx(L"Info").second;
  // The type is checked here instead of going through Payload::Read, so a missing or non-object
  // "Info" changes nothing. An object replaces all three policies: "{}" unsets them all.
  if (info != nullptr && info->Type() == JSON::Type_Object) Info.FromJson(*info);
  return true;
}

void MailConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"MailConfig", MailConfig);
}

bool MailConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Payload::Read(in, L"MailConfig", MailConfig);
  return true;
}

void InterchannelEchoCancellerConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool InterchannelEchoCancellerConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Payload::Read(in, L"Info", Info);
  return true;
}

void EventLogQueryServicesChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool EventLogQueryServicesChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Payload::Read(in, L"Info", Info);
  return true;
}

void CustomAttributesConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  // The payload is a list, not a single record, so the list helpers of Rules stand in for those of
  // NotifyPayload.
  Rules::WriteList(out, L"Attributes", Attributes);
}

bool CustomAttributesConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Rules::ReadList(in, L"Attributes", Attributes);
  return true;
}

void SessionDataNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Payload::Write(out, L"Info", Info);
}

bool SessionDataNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // An "Info" object without "PflPars" unsets the parameters, because SessionData clears them
  // before it reads.
  Payload::Read(in, L"Info", Info);
  return true;
}

void UserFiltersChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"User"] = User;
  // The lambda makes PutRecord write the filters with GetToJson.
  Rules::PutRecord(out, L"Info", Info, [](const UserFilters& filters, JSON::Value& v) { filters.GetToJson(v); });
}

bool UserFiltersChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  User = Payload::ReadId(in, L"User");
  // Leaves before Info is touched, but the base part has been read and User is already empty, so
  // after false the object is not wholly as it was.
  if (User.empty()) return false;
  Info.SetFromJson(Payload::Find(in, L"Info"));
  return true;
}

void ErrorNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  // The severity travels as text, so this conversion and StrToErrorNotifySeverity must agree on
  // the names.
  out[L"Severity"] = TolvaneCommon::ErrorNotifySeverityToStr(Severity);
  out[L"Description"] = Description;
  out[L"DescriptionRus"] = DescriptionRus;
}

bool ErrorNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // A missing severity is converted from an empty text and still assigned, so the value held
  // before is not kept.
  Severity = TolvaneCommon::StrToErrorNotifySeverity(Rules::Get<std::wstring>(in, L"Severity", {}));
  Description = Payload::ReadId(in, L"Description");
  DescriptionRus = Payload::ReadId(in, L"DescriptionRus");
  return true;
}

void ShowModalWindowNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"StateMachineName"] = StateMachineName;
  out[L"Message"] = Message;
  Rules::PutOpt(out, L"UserId", UserId);
}

bool ShowModalWindowNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  StateMachineName = Payload::ReadId(in, L"StateMachineName");
  Message = Payload::ReadId(in, L"Message");
  // Asked for without a fallback, unlike the severity of ErrorNotify, because UserId may be unset:
  // a window without an id is meant for all users.
  UserId = Rules::Get<std::wstring>(in, L"UserId");
  return true;
}

}  // namespace RestApi
