// The eight messages the transport itself knows: keep-alives ("idle", "ping"), the datagram
// acknowledgement ("ack"), one segment of a split attachment ("attach"), the two answers
// ("error", "ok") and the metrics pair ("get_metrics", "metrics").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/metrics/MetricFamily.h"
#include "jsonmsg/JsonMsg.h"

namespace Network {

// Posted by the TCP manager on a quiet link and swallowed by the receiving link.
class JsonMsgIdle : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"idle";
  JsonMsgIdle() : JsonMsg(NameString) {}
};

// The keep-alive of the acknowledged UDP connection.
class JsonMsgPing : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"ping";
  JsonMsgPing() : JsonMsg(NameString) {}
};

// Acknowledges the datagram whose id it carries in `ackMsgId`.
class JsonMsgAck : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"ack";
  JsonMsgAck() : JsonMsg(NameString) {}
  explicit JsonMsgAck(std::uint32_t answered) : JsonMsg(NameString) { ackMsgId = answered; }
};

// One segment of a message whose attachment was split: the leader's id, the number of segments
// and this segment's position from 0.
class JsonMsgAtt : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"attach";
  JsonMsgAtt() : JsonMsg(NameString) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t leaderId = 0;   // "leader_id"
  std::uint32_t segCount = 0;   // "seg_count"
  std::uint32_t segNumber = 0;  // "seg_number"
};

// A refusing answer: a numeric code and a text.
class JsonMsgError : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"error";
  JsonMsgError() : JsonMsg(NameString) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t code = 0;  // "code"
  std::wstring txt;        // "txt"
};

// An accepting answer.
class JsonMsgOk : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"ok";
  JsonMsgOk() : JsonMsg(NameString) {}
};

// A metrics snapshot with the sender's clock.
class JsonMsgMetrics : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"metrics";
  JsonMsgMetrics() : JsonMsg(NameString), clientTime(GetMksSinceTheEpoche()) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  // "ClientTime" is optional (0 when absent); "Metrics" is required and every family must read.
  ErrInfo Deserialize(const JSON::Value& json) override;

  // The system clock in microseconds since 1970-01-01 UTC.
  static std::int64_t GetMksSinceTheEpoche();

  std::int64_t clientTime;                     // "ClientTime"
  std::vector<metrics::MetricFamily> metrics;  // "Metrics"
};

// Asks for a metrics snapshot.
class JsonMsgGetMetrics : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"get_metrics";
  JsonMsgGetMetrics() : JsonMsg(NameString) {}
};

}  // namespace Network
