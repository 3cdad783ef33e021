// One abonent (a subscriber channel of a device) as the REST interface carries it in device
// lists, notifications and change requests; the audio input/output assignment and diagnostics
// state it shares with device requests; and how an abonent occupies a panel key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/AudioIoMode.h"
#include "intercom/IntercomEnums.h"
#include "intercom/IntercomSlot.h"
#include "jsonmsg/ClientRtpParams.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/NoiseReductionLevel.h"
#include "rest/AbonentModelSpecific.h"
#include "rest/BoundMatrices.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/StreamRecords.h"

namespace RestApi {

class AbonentDiagnosticsState {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // true

  std::optional<Tolvane::Core::ETestMode> DiagnosticsTestMode;
  std::optional<std::uint32_t> SineFreq;  // Hz
  std::optional<float> SinedBFS;
  std::optional<bool> InputRtpStreamTest;
  std::optional<bool> EnableQualityMeter;
};

// The element of a device's audio input/output layout request.
class AbonentAudioIoConfig {
 public:
  bool FromJson(const JSON::Value& in);  // unknown or missing mode: 0; missing number: 0; true
  void ToJson(JSON::Value& out) const;

  TolvaneCommon::EAudioIoMode AudioIoMode = TolvaneCommon::EAudioIoMode{};
  std::uint32_t AudioIoNum = 0;
};

// Every member but the ids and the custom attributes is optional: set means known in an answer
// and to be changed in a request; unset members are not written.
class Abonent {
 public:
  // Reads into the members by kind; a missing or unfit key leaves an optional unset. Raises the
  // JSON access error for a value that is no object, a "DynamicPartners" element that is not a
  // string, or a model-specific value its reader cannot take; a list of abonents leaves such an
  // abonent out. Otherwise true.
  bool FromJson(const JSON::Value& in);
  bool SetFromJson(const JSON::Value& in) { return FromJson(in); }
  void ToJson(JSON::Value& out) const;
  // The JSON text for log lines: the SIP password shows as "***".
  std::wstring ToLogText() const;

  std::wstring Id;
  std::wstring DeviceId;
  std::optional<TolvaneCommon::EAudioIoMode> AudioIoMode;
  std::optional<std::uint32_t> AudioIoNum;
  std::optional<float> InGain;   // dB
  std::optional<float> OutGain;  // dB
  std::optional<std::wstring> Title;
  std::optional<std::wstring> Alias;
  std::optional<std::wstring> Comment;
  std::optional<std::wstring> GroupId;
  std::optional<Tolvane::Core::ETestMode> TestMode;
  std::optional<std::wstring> TestAudioFileName;
  std::optional<bool> Available;
  std::optional<std::uint32_t> OrderNum;
  std::optional<bool> ShowGroup;
  std::optional<bool> ShowAlias;
  std::optional<bool> EnableLogging;
  std::optional<bool> WriteAudioLogsToRootFolder;
  std::optional<bool> EnableLogTapService;
  std::optional<TolvaneCommon::IntercomTapMode> LogServiceTapMode;  // a text; unknown: TapAbonent
  std::optional<bool> EnableEchoCanceller;
  std::optional<bool> EnableNoiseSuppression;
  std::optional<Media::AudioProcessing::NoiseReductionLevel> NsLevel;
  std::optional<bool> EnableGainControl;
  std::optional<bool> EnableTransientSuppression;
  std::optional<std::int32_t> AudioProcessorResetIntervalSeconds;
  std::optional<bool> EnableQualityMeter;
  std::optional<media::AudioQualityMeterInfo> QualityMeterInfo;
  std::optional<bool> MuteIn;
  std::optional<bool> MuteOut;
  std::optional<bool> GlobalAutoMuteEnabled;
  std::optional<std::int32_t> GlobalAutoMuteLevelDb;
  std::map<std::wstring, std::wstring> CustomAttributeValues;  // attribute id to value, always written
  std::optional<bool> Enabled;
  std::optional<Media::NoiseGateParams> NoiseGateParams;  // read over Enabled false, -60 dB, 2000 ms
  std::optional<TolvaneCommon::BoundMatrices> Matrices;
  std::optional<bool> UseOwnVoxThresholds;
  std::optional<PeakAndSilenceAnalyzerThresholds> VoxThresholds;  // written only with a threshold set
  AbonentModelSpecific ModelSpecific;
  std::optional<AbonentDiagnosticsState> DiagnosticsState;
  std::optional<SinusDetectorConfig> SinDetectorConfig;
  std::optional<bool> CanManageDynamicConnections;
  // Read only from an array (every element must be a string); written in ascending order.
  std::optional<std::set<std::wstring>> DynamicPartners;
  std::optional<bool> EnableDBLogging;
};

// How an abonent occupies a key of a panel.
enum class SlotType : std::int32_t {
  Slot = 0,
  Temporary = 1,
  Permanent = 2,
};

const std::wstring& SlotTypeToStr(SlotType type);                   // empty for a value outside the table
std::optional<SlotType> SlotTypeFromStr(const std::wstring& text);  // exact texts only
// Temporary for a temporary free channel, Permanent for the others.
SlotType ToSlotType(TolvaneCommon::EFreeChannelSlotType type);
// Slot when the slot holds a key number, otherwise by its free-channel kind.
SlotType GetSlotType(TolvaneCommon::IntercomSlot slot);

}  // namespace RestApi
