// The measured state of one RTP audio link of a device over the last statistics period: what its
// receiver and its sender counted, with the JSON form of the device metrics, equality (so that a
// screen redraws only on change), reset, and the grade of the receive buffer's fill.
#pragma once

#include <cstdint>
#include <vector>

#include "base/json/JsonValue.h"
#include "core/metrics/ClientMetric.h"
#include "core/metrics/Validation.h"

namespace TolvaneCommon {

// The state of a device's RTP stream on one side, as the server reports it.
enum class RtpStreamState : std::int32_t {
  Unknown = -1,
  None = 0,
  Ok = 1,
  Error = 2,
};

// Per-network sequences: entry 0 network 1, entry 1 network 2.
class RtpReceiverState {
 public:
  using ValueStat = metrics::ClientMetric::ValueStat;
  using DurationStat = metrics::ClientMetric::DurationStat;

  RtpReceiverState();

  void Reset();  // the per-network sequences keep two entries; the available size stays
  // Stores the available size and grades the fill: at least 90 % or at most 10 % Error, at least
  // 70 % or at most 30 % Warning, else Ok.
  void UpdateBufferSizeValidation(std::uint32_t available);

  void GetToJson(JSON::Value& out) const;
  // False when a statistic does not read ("BufferSize" missing or without "Value"); the fields
  // before it are read.
  bool SetFromJson(const JSON::Value& in);

  // "BufferSizeAvailable" takes no part; bit rates are equal within the float epsilon.
  bool operator==(const RtpReceiverState& other) const;
  bool operator!=(const RtpReceiverState& other) const { return !(*this == other); }

  std::vector<std::int64_t> PacketsProcessed;
  std::int64_t PacketsDropped = 0;
  std::int64_t StreamErrors = 0;
  ValueStat BufferSize;  // milliseconds
  metrics::Validation BufferSizeValidation = metrics::Validation::Ok;
  std::uint32_t BufferSizeAvailable = 0;
  std::vector<DurationStat> ProcessingTime;      // microseconds
  std::vector<DurationStat> ProcessingIdleTime;  // microseconds
  double ProcessingDecoderTimeAvg = 0;
  std::vector<std::int64_t> TotalDataAmountProcessed;  // bytes
  std::vector<float> TotalDataAmountProcessedBitrate;
  std::int64_t TotalAudioLengthProcessedMs = 0;
  metrics::Validation TotalAudioLengthProcessedValidation = metrics::Validation::Ok;
};

class RtpSenderState {
 public:
  using DurationStat = metrics::ClientMetric::DurationStat;

  RtpSenderState() { Reset(); }
  void Reset();

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // false when a statistic does not read
  bool operator==(const RtpSenderState& other) const;
  bool operator!=(const RtpSenderState& other) const { return !(*this == other); }

  std::int64_t PacketsProcessed = 0;
  DurationStat EncodingTime;
  std::int64_t StatisticsProcessingTimeAvg = 0;
  DurationStat ProcessingTime;
  DurationStat ProcessingIdleTime;
  std::int64_t TotalDataAmountProcessed = 0;
  float TotalDataAmountProcessedBitrate = 0;
  std::int64_t TotalAudioLengthProcessed = 0;
  metrics::Validation TotalAudioLengthProcessedValidation = metrics::Validation::Ok;
};

class RtpState {
 public:
  void GetToJson(JSON::Value& out) const;
  // A missing or non-object side is reset; false when a side's statistic does not read.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const RtpState& other) const = default;

  RtpReceiverState Receiver;
  RtpSenderState Sender;
};

}  // namespace TolvaneCommon
