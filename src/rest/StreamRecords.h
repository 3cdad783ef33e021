// Small records an abonent and a device share: voice-activity thresholds, the jitter buffer
// choice and the receive queue of an RTP stream. Every member is optional: set means known in an
// answer and to be changed in a request. Readers never raise for a wrong kind except where said.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "core/PeakAndSilenceAnalyzerThresholds.h"
#include "jsonmsg/CoreStreamParams.h"

namespace RestApi {

class PeakAndSilenceAnalyzerThresholds {
 public:
  bool FromJson(const JSON::Value& in);  // true
  void ToJson(JSON::Value& out) const;
  bool IsEmpty() const { return !SignalActivationLevel && !SignalDeactivationLevel && !SignalDeactivationCount; }
  void Reset() { *this = {}; }
  // All three from the analyser's thresholds.
  void CopyFrom(const dsp::PeakAndSilenceAnalyzerThresholds& thresholds);
  // Only the set thresholds; the others stay.
  void CopyTo(dsp::PeakAndSilenceAnalyzerThresholds& thresholds) const;

  std::optional<float> SignalActivationLevel;    // dB
  std::optional<float> SignalDeactivationLevel;  // dB
  std::optional<std::uint32_t> SignalDeactivationCount;
};

class StretchBufferParams {
 public:
  bool FromJson(const JSON::Value& in);  // a text "Type" sets it (unknown: Default); true
  void ToJson(JSON::Value& out) const;
  bool IsEmpty() const { return !Type && !Args; }
  void Reset() { *this = {}; }
  // Both members, "Args" even when empty.
  void CopyFrom(const Tolvane::Core::StretchBufferParams& params);

  std::optional<Tolvane::Core::StretchBufferType> Type;
  std::optional<std::wstring> Args;
};

class RtpQueueData {
 public:
  // A present "StretchBufferParams" is read over a part with nothing set; a missing one stays.
  // True.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;
  // A set stretch-buffer part counts even when it holds nothing.
  bool IsEmpty() const { return !RecvDelay && !RecvDelayMax && !StretchBufferParams; }
  void Reset() { *this = {}; }
  // All three from the core queue record.
  void CopyFrom(const Tolvane::Core::RtpQueueData& data);
  // Only the set members (of the stretch-buffer part only its set ones); the others stay.
  void CopyTo(Tolvane::Core::RtpQueueData& data) const;

  std::optional<std::uint32_t> RecvDelay;
  std::optional<std::uint32_t> RecvDelayMax;
  std::optional<RestApi::StretchBufferParams> StretchBufferParams;
};

}  // namespace RestApi
