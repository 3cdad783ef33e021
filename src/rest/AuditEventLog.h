// The audit trail as the event-log service answers an audit query: the kinds of audited action
// with their two text forms, one entry, and the answer's list of entries. The time-stamp form
// is shared with the system log.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumConvert.h"
#include "base/UnpackedValue.h"
#include "base/json/JsonValue.h"

namespace AuditEventLog {

enum EActionType : std::int32_t {
  Authorization = 0,
  Logout = 1,
  CreateUser = 2,
  DeleteUser = 3,
  ChangeUserRole = 4,
  ChangeUserName = 5,
  ChangeUserPassword = 6,
  ResetUserPassword = 7,
  AbonentEnableDBLogging = 8,
  LoginDoppelgangerKp4xx = 9,
  NotAuditEvent = 10,
};

extern const cmn::EnumConvert<EActionType> ACTION_TYPE_CONV;            // "CreateUser"
extern const cmn::EnumConvert<EActionType> ACTION_FORMATTED_TYPE_CONV;  // "user_creation"

// Exact, case-sensitive; a value outside the tables has the empty text, an unknown text no value.
std::wstring ActionTypeToStr(EActionType type);
std::optional<EActionType> StrToActionType(const std::wstring& text);
std::wstring ActionTypeToFormattedStr(EActionType type);
std::optional<EActionType> FormattedStrToActionType(const std::wstring& text);

// "YYYY/MM/DD hh:mm:ss.mmm". Reading takes the key's text (absent or not a string: empty),
// appends ".000" to a text of at most 22 characters and then needs that exact form (value
// ranges unchecked, anything after the 23rd character ignored); false leaves `time` unchanged.
bool ReadEventLogTime(const JSON::Value& in, std::wstring_view key, DateTime::UnpackedValue& time);
void WriteEventLogTime(JSON::Value& out, std::wstring_view key, const DateTime::UnpackedValue& time);

// Reads `element` into a new item with `read(item, element)` and appends it only when that
// returns true; a reader that throws counts as false. The log lists keep no half-read entry.
template <class T, class Read>
bool AppendIfWhole(const JSON::Value& element, std::vector<T>& out, const Read& read) {
  T item;
  try {
    if (!read(item, element)) return false;
  } catch (const std::exception&) {
    return false;
  }
  out.push_back(std::move(item));
  return true;
}

namespace RestApi {

// One audited action. "EventTimestamp" is required; "ActionType" is a text of ACTION_TYPE_CONV.
class LogRecord {
 public:
  void GetToJson(JSON::Value& out) const;
  // False, at once, for a missing or malformed time stamp (nothing changed) or an unknown action
  // text (the optional texts already read). An "ActionType" that is not a string throws
  // JSON::Exception.
  bool SetFromJson(const JSON::Value& in);

  std::uint64_t EventId = 0;  // neither read nor written here
  DateTime::UnpackedValue EventTimestamp;
  std::optional<std::wstring> AuthorUserId;
  std::optional<std::wstring> AuthorUserName;
  std::optional<std::wstring> WorkstationId;
  std::optional<std::wstring> TaggedUserId;
  std::optional<std::wstring> TaggedUserName;
  std::optional<std::wstring> Value;  // the event's own values as JSON text
  EActionType ActionType = Authorization;
  bool Succeeded = false;
  std::optional<std::wstring> Reason;
};

// The answer: {"Logs": [entry, ...]}.
class Logs {
 public:
  void GetToJson(JSON::Value& out) const;
  // Keeps only whole entries: an entry that cannot be read is left out, the later ones are
  // still read, and the result is false. Without "Logs": false, the list unchanged; "Logs" not
  // an array: false, the list empty. A source that is not an object throws JSON::Exception.
  bool SetFromJson(const JSON::Value& in);

  std::vector<LogRecord> Records;
};

}  // namespace RestApi

}  // namespace AuditEventLog
