// The configurable part of one intercom device as the REST interface carries it: identity, RTP
// stream settings (queue, payload, codec and its parameters, synchronisation, voice-activity
// thresholds, protocol), custom attributes, diagnostics flags and the model-specific part. The
// leading part of every device record and the base of the device change request.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "core/AudioResamplerType.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "mediatypes/AudioFormat.h"
#include "rest/DeviceModelSpecific.h"
#include "rest/StreamRecords.h"

namespace RestApi {

// Every member but the id, the model-specific part and the custom attributes is optional: set
// means known in an answer and to be changed in a request; unset members are not written, so a
// request built from a blank record carries only what was set.
class DeviceConfig {
 public:
  // Does not reset the record first: the codec, its parameters and the resampler stay when their
  // keys are missing. Raises the JSON access error for a value that is no object (and for a
  // model-specific value its reader cannot take). True.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;
  // The JSON text for log lines: the diagnostics session id shows as "***".
  std::wstring ToLogText() const;

  std::wstring Id;
  std::optional<std::wstring> Title;
  std::optional<std::wstring> Comment;
  std::optional<bool> Enabled;
  std::optional<std::uint32_t> OrderNum;
  std::optional<Tolvane::Core::DeviceType> Type;
  // Inside "StretchBufferParams" as "StretchBufferType" and "StretchBufferArgs".
  std::optional<Tolvane::Core::StretchBufferType> StretchBufferType;
  std::optional<std::wstring> StretchBufferArgs;
  DeviceModelSpecific ModelSpecific;
  std::optional<RtpQueueData> RtpQueueParams;  // written only with a member set
  std::optional<std::uint32_t> RtpAudioDataLength;
  std::optional<std::uint32_t> RtpProtocolVersion;
  std::optional<std::uint32_t> RtpSyncProtocolVersion;
  std::optional<media::AudioCodecType> RtpAudioCodec;  // a text; unknown: Undefined
  std::optional<std::uint32_t> SamplingRate;           // Hz
  // Made anew for a compressed codec that has parameters; copies share the object.
  std::optional<media::CodecParametersPtr> RtpAudioCodecParams;
  std::optional<bool> SyncEnabled;
  std::optional<bool> SyncPtpEnabled;
  std::optional<dsp::AudioResamplerType> SyncResamplerType;       // a text; unknown: Lin
  std::optional<PeakAndSilenceAnalyzerThresholds> VoxThresholds;  // written only with a threshold set
  std::optional<bool> UseOwnRtpQueueParams;
  std::optional<Tolvane::Core::StreamingProtocol> StreamingProtocol;
  std::map<std::wstring, std::wstring> CustomAttributeValues;  // attribute id to value, always written
  std::optional<bool> InDiagnostics;
  std::optional<std::wstring> StartDiagnosticsSessionId;
  std::optional<bool> EnableDBLoggingGpio;
};

}  // namespace RestApi
