/*
 * Reads and writes the answer to a system-log query, and the abonent record of the connection
 * statistics. Logs drives the work: it hands each array element to a record's own reader, keeps
 * those that succeed and remembers in one flag whether any failed. Time stamps go through the
 * audit log's helpers in both directions, so both sides share one text form.
 */
#include "rest/SystemLogEvents.h"

#include "core/AssertRecord.h"
#include "rest/AuditEventLog.h"
#include "rest/RecordRules.h"

namespace SystemLogEvents::RestApi {

namespace Rules = ::RestApi::Rules;

namespace {

bool ReadMessage(AdditionalMessage::Message& slot, const JSON::Value& element) {
  const JSON::Value* type = element.Find(L"Type");
  if (type == nullptr || static_cast<unsigned int>(*type) != AdditionalMessage::TooManyRecordsType) {
    return false;
  }
  // Read into a local first, so that the slot changes only once the whole message, with both its
  // times, has been accepted.
  AdditionalMessage::TooManyRecords message;
  if (!message.SetFromJson(element)) return false;
  slot = std::move(message);
  return true;
}

}  // namespace

void LogRecord::GetToJson(JSON::Value& out) const {
  AuditEventLog::WriteEventLogTime(out, L"EventTimestamp", EventTimestamp);
  out[L"ThreadId"] = ThreadId;
  out[L"ServerRole"] = Redundancy::RedundancyRole2Str(ServerRole);
  out[L"Message"] = Message;
  out[L"Level"] = Level;
}

bool LogRecord::SetFromJson(const JSON::Value& in) {
  // The time stamp comes first because it is the one member that can make the read fail; nothing
  // else has been touched by then.
  if (!AuditEventLog::ReadEventLogTime(in, L"EventTimestamp", EventTimestamp)) return false;
  ThreadId = in.TryGet<unsigned int>(L"ThreadId", 0);
  ServerRole = Redundancy::Str2RedundancyRole(in.TryGet<std::wstring>(L"ServerRole", {}));
  Message = in.TryGet<std::wstring>(L"Message", {});
  Level = in.TryGet<int>(L"Level", -1);
  return true;
}

namespace AdditionalMessage {

void TooManyRecords::GetToJson(JSON::Value& out) const {
  out[L"Type"] = static_cast<unsigned int>(Kind);
  AuditEventLog::WriteEventLogTime(out, L"LoadedFromDateTime", LoadedFromDateTime);
  AuditEventLog::WriteEventLogTime(out, L"LoadedUntilDateTime", LoadedUntilDateTime);
  out[L"RowsLimit"] = RowsLimit;
}

bool TooManyRecords::SetFromJson(const JSON::Value& in) {
  using AuditEventLog::ReadEventLogTime;
  // The first time may already be replaced when the second one fails, so a caller that needs all
  // or nothing reads into a fresh object, as ReadMessage does.
  if (!ReadEventLogTime(in, L"LoadedFromDateTime", LoadedFromDateTime)) return false;
  if (!ReadEventLogTime(in, L"LoadedUntilDateTime", LoadedUntilDateTime)) return false;
  RowsLimit = in.TryGet<unsigned int>(L"RowsLimit", 0);
  return true;
}

}  // namespace AdditionalMessage

void Logs::GetToJson(JSON::Value& out) const {
  Rules::WriteList(out, L"Logs", Records, [](const LogRecord& r, JSON::Value& v) { r.GetToJson(v); });
  if (Messages.empty()) return;
  JSON::Value& messages = out[L"Messages"];
  messages.SetTypeArray();
  // Counts written elements rather than visited ones, so a skipped empty slot leaves no gap: an
  // empty slot followed by a real message puts that message at index 0.
  unsigned long next = 0;
  for (const AdditionalMessage::Message& message : Messages) {
    if (const auto* tooMany = std::get_if<AdditionalMessage::TooManyRecords>(&message)) {
      JSON::Value& element = messages[next++];
      element.SetTypeObject();
      tooMany->GetToJson(element);
    } else {
      LogAssertRecord("Empty message is tried to serialize", __func__, __FILE__, __LINE__);
    }
  }
}

bool Logs::SetFromJson(const JSON::Value& in) {
  // Looked up before the lists are cleared, so an answer without "Logs" leaves the old contents in
  // place.
  const JSON::Value* logs = in.Find(L"Logs");
  if (logs == nullptr) return false;
  Records.clear();
  Messages.clear();
  // A "Logs" of the wrong kind only lowers the flag; "Messages" is still read.
  bool all = logs->Type() == JSON::Type_Array;
  if (all) {
    for (std::size_t i = 0; i < logs->ArraySize(); ++i) {
      const auto read = [](LogRecord& r, const JSON::Value& e) { return r.SetFromJson(e); };
      // Of three entries with a bad second one, the first and third end up in Records and the
      // result is false.
      if (!AuditEventLog::AppendIfWhole((*logs)[static_cast<unsigned long>(i)], Records, read)) {
        all = false;
      }
    }
  }
  const JSON::Value* messages = in.Find(L"Messages");
  // An absent "Messages" is normal, as the writer omits the key when it has none; the result then
  // rests on "Logs" alone.
  if (messages == nullptr) return all;
  if (messages->Type() != JSON::Type_Array) return false;
  for (std::size_t i = 0; i < messages->ArraySize(); ++i) {
    if (!AuditEventLog::AppendIfWhole((*messages)[static_cast<unsigned long>(i)], Messages, &ReadMessage)) {
      all = false;
    }
  }
  return all;
}

}  // namespace SystemLogEvents::RestApi

namespace IntercomEventLog::RestApi {

void Abonent::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Title"] = Title;
}

bool Abonent::SetFromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", {});
  Title = in.TryGet<std::wstring>(L"Title", {});
  return true;
}

}  // namespace IntercomEventLog::RestApi
