// The servers' log messages as the event-log service answers a system-log query (entries and
// the remark that the answer was cropped), and the abonent of its connection statistics.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/UnpackedValue.h"
#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"

namespace SystemLogEvents::RestApi {

// One log message of one server. "EventTimestamp" is required (the audit entry's form).
class LogRecord {
 public:
  void GetToJson(JSON::Value& out) const;
  // False, with nothing changed, when the time stamp is missing or malformed; then every other
  // member takes its key's value or its default (thread 0, server A, empty text, level -1).
  bool SetFromJson(const JSON::Value& in);

  std::uint64_t EventId = 0;  // neither read nor written here
  DateTime::UnpackedValue EventTimestamp;
  std::uint32_t ThreadId = 0;
  Redundancy::RedundancyRole ServerRole = Redundancy::RedundancyRoleA;  // "A" or "B"
  std::wstring Message;  // the server's text, kept verbatim: show it as plain text
  std::int32_t Level = 0;
};

namespace AdditionalMessage {

enum Type : std::uint32_t {
  TooManyRecordsType = 0,
};

template <Type kind>
class BaseMessage {
 public:
  static constexpr Type Kind = kind;
  virtual ~BaseMessage() = default;
  virtual void GetToJson(JSON::Value& out) const = 0;
};

// More rows matched than one answer holds: the time range delivered and the row limit.
class TooManyRecords final : public BaseMessage<TooManyRecordsType> {
 public:
  void GetToJson(JSON::Value& out) const override;  // "Type" 0, both times, "RowsLimit"
  // Both times are required, in the audit entry's form; false at the first that fails.
  bool SetFromJson(const JSON::Value& in);

  DateTime::UnpackedValue LoadedFromDateTime;
  DateTime::UnpackedValue LoadedUntilDateTime;
  std::uint32_t RowsLimit = 0;
};

// One additional message of the answer, or none.
using Message = std::variant<std::monostate, TooManyRecords>;

}  // namespace AdditionalMessage

// The answer: "Logs" and, when the service had more to say, "Messages".
class Logs {
 public:
  // "Messages" only when there is a message; an empty slot is an internal error: it is reported
  // as an assertion and left out.
  void GetToJson(JSON::Value& out) const;
  // Without "Logs": false, both lists unchanged. Otherwise both lists are emptied and only
  // whole entries and messages are kept: one that cannot be read (a bad time, a message whose
  // "Type" is not 0, an element that is not an object) is left out, the later ones are still
  // read, and the result is false; "Logs" or "Messages" that is not an array gives false too. A
  // source that is not an object throws JSON::Exception.
  bool SetFromJson(const JSON::Value& in);

  std::vector<LogRecord> Records;
  std::vector<AdditionalMessage::Message> Messages;
};

}  // namespace SystemLogEvents::RestApi

namespace IntercomEventLog::RestApi {

// An abonent of a connection in the connection statistics ("ReplicationMasters", "Abonents").
class Abonent {
 public:
  void GetToJson(JSON::Value& out) const;   // "Id", "Title"
  bool SetFromJson(const JSON::Value& in);  // missing or unfit texts are empty; always true
  bool operator==(const Abonent& other) const = default;

  std::wstring Id;
  std::wstring Title;
};

}  // namespace IntercomEventLog::RestApi
