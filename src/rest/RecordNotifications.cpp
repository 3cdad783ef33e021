/*
 * Reads and writes the notifications about connections, groups, layouts, users, trunks, mail
 * servers and state machines. Some classes carry a whole record under a payload key, while the
 * delete ones carry just an id. Each writer lets the base class put "Type" into the object and
 * then adds its own key. A key must be spelled alike in a class's writer and reader, since a
 * mismatch shows up only as an empty payload.
 */
#include "rest/RecordNotifications.h"

#include "rest/NotifyPayload.h"

namespace RestApi {

void ConnectionNotify::ToJson(JSON::Value& out) const {
  // The qualified name is needed: a plain ToJson call would be virtual and come back to this
  // override.
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool ConnectionNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // Info is filled in place without a reset, so read into a fresh notification, as the factory
  // does.
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void ConnectionDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"ConnectionId"] = ConnectionId;
}

bool ConnectionDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // Replaced on every read: a number under the key, such as 7, gives an empty id.
  ConnectionId = NotifyPayload::ReadId(in, L"ConnectionId");
  return true;
}

void TolIntercomConnectionNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Connection", Connection);
}

// Coalescing later takes Connection.Id from a change read here to tell which record it concerns.
bool TolIntercomConnectionNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Connection", Connection);
  return true;
}

void TolIntercomConnectionDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  // The key is the same as for a plain connection's deletion; only "Type" tells the two apart.
  out[L"ConnectionId"] = ConnectionId;
}

bool TolIntercomConnectionDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  ConnectionId = NotifyPayload::ReadId(in, L"ConnectionId");
  return true;
}

void GroupNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool GroupNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void GroupDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  // Written even when the id is empty, so the key is present in the output.
  out[L"GroupId"] = GroupId;
}

bool GroupDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  GroupId = NotifyPayload::ReadId(in, L"GroupId");
  return true;
}

void LayoutNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool LayoutNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void LayoutDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"LayoutId"] = LayoutId;
}

bool LayoutDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  LayoutId = NotifyPayload::ReadId(in, L"LayoutId");
  return true;
}

// Nothing is masked at this level; NotifyLogText calls this writer and masks the result.
void UserNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool UserNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void UserDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"UserId"] = UserId;
}

bool UserDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  UserId = NotifyPayload::ReadId(in, L"UserId");
  return true;
}

void TrunkNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool TrunkNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // An absent "Info" does not skip the record's reader, which then runs on an empty object.
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void TrunkDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  // Trunks are named by "UniqueId", unlike the other deletions here.
  out[L"UniqueId"] = UniqueId;
}

bool TrunkDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  UniqueId = NotifyPayload::ReadId(in, L"UniqueId");
  return true;
}

void MailServerNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"MailServer", MailServer);
}

bool MailServerNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"MailServer", MailServer);
  return true;
}

void MailServerDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"Id"] = Id;
}

bool MailServerDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Id = NotifyPayload::ReadId(in, L"Id");
  return true;
}

void AutomationStateMachineNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"StateMachine", StateMachine);
}

bool AutomationStateMachineNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // An exception from the record's reader passes through, and the factory then leaves out the
  // whole notification.
  NotifyPayload::Read(in, L"StateMachine", StateMachine);
  return true;
}

void AutomationStateMachineDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"StateMachineId"] = StateMachineId;
}

bool AutomationStateMachineDeleteNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  StateMachineId = NotifyPayload::ReadId(in, L"StateMachineId");
  return true;
}

}  // namespace RestApi
