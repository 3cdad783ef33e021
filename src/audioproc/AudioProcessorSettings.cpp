/*
 * Converts the processing settings to and from JSON, compares them, and copies the per-processor
 * part into a pool configuration. Reading overlays the JSON on the current values: most members
 * pass their present value as the default, so what is absent survives. The pool configuration
 * handles its own keys and hands the same JSON object to the base class, so both sets of keys sit
 * side by side at the top level. Formats, frame sizes, Name and the worker are neither read nor
 * written.
 */
#include "audioproc/AudioProcessorSettings.h"

#include <optional>

#include "base/json/JsonValue.h"

namespace Media::AudioProcessing {

// One table serves both directions, so a new enumerator needs a row here; without it the value has
// no name to be stored under.
const cmn::EnumConvert<AudioProcessorMode> AUDIO_PROCESSOR_MODE_CONV({
    {AudioProcessorMode::Async, L"Async"},
    {AudioProcessorMode::Sync, L"Sync"},
});

const cmn::EnumConvert<AudioProcessorEngineType> AUDIO_PROCESSOR_ENGINE_TYPE_CONV({
    {AudioProcessorEngineType::None, L"None"},
    {AudioProcessorEngineType::Bypass, L"Bypass"},
    {AudioProcessorEngineType::WebRTC3, L"WebRTC3"},
});

const std::wstring& AudioProcessorMode2Str(AudioProcessorMode mode) { return AUDIO_PROCESSOR_MODE_CONV.ToStr(mode); }

const std::wstring& AudioProcessorEngineType2Str(AudioProcessorEngineType type) {
  return AUDIO_PROCESSOR_ENGINE_TYPE_CONV.ToStr(type);
}

AudioProcessorMode Str2AudioProcessorMode(std::wstring_view text) {
  return AUDIO_PROCESSOR_MODE_CONV.ToType(text, AudioProcessorMode::Sync);
}

// The fallback here is WebRTC3, while AudioProcessorPoolConfig::SetFromJson calls the table itself
// and falls back to None. The two are not interchangeable for unknown names.
AudioProcessorEngineType Str2AudioProcessorEngineType(std::wstring_view text) {
  return AUDIO_PROCESSOR_ENGINE_TYPE_CONV.ToType(text, AudioProcessorEngineType::WebRTC3);
}

std::uint32_t AudioProcessorInfo::GetProcessingFrameSizeMs(AudioProcessorEngineType) { return 10; }

namespace {

// The group's member read into the field; an absent group or member, or one that cannot be
// read as T, keeps the field.
template <class T>
void ReadMember(const JSON::Value* group, std::wstring_view name, T& field) {
  // The field is its own default, which is what keeps it when the member is missing.
  if (group != nullptr) field = group->TryGet<T>(name, field);
}

// A count: a negative number is not one (read as unsigned it would wrap to 2^64 - 1).
void ReadCount(const JSON::Value& in, std::wstring_view name, std::uint64_t& field) {
  // Read as signed so that the sign can be tested: -1 leaves a PreCreatedObjects of 50 at 50,
  // while 0 is accepted and means none.
  const std::optional<long> value = in.TryGetOpt<long>(name);
  if (value && *value >= 0) field = static_cast<std::uint64_t>(*value);
}

const JSON::Value* Group(const JSON::Value& in, std::wstring_view name) { return in.FindEx(name).second; }

}  // namespace

bool AudioProcessorInfo::SetFromJson(const JSON::Value& in) {
  const JSON::Value* group = Group(in, L"HighPassFilter");
  ReadMember(group, L"Enabled", HighPassFilterEnabled);

  group = Group(in, L"EchoCanceller");
  ReadMember(group, L"Enabled", EchoCancellerEnabled);
  ReadMember(group, L"MobileMode", MobileMode);
  ReadMember(group, L"EchoDelay", EchoDelay);

  group = Group(in, L"EchoDetector");
  ReadMember(group, L"Enabled", EchoDetectorEnabled);

  group = Group(in, L"NoiseSuppression");
  ReadMember(group, L"Enabled", NoiseSuppressionEnabled);
  if (group != nullptr) {
    // The current level goes in by name as the default and is converted back, so a group without
    // "Level" keeps it. The null check is needed because group is dereferenced here directly,
    // outside ReadMember.
    NoiseSuppressionLevel =
        Str2NoiseReductionLevel(group->TryGet<std::wstring>(L"Level", NoiseReductionLevel2Str(NoiseSuppressionLevel)));
  }

  group = Group(in, L"GainController");
  ReadMember(group, L"Enabled", GainControllerEnabled);

  group = Group(in, L"TransientSuppression");
  ReadMember(group, L"Enabled", TransientSuppressionEnabled);

  group = Group(in, L"SilenceDetector");
  ReadMember(group, L"Enabled", SilenceDetectorEnabled);
  ReadMember(group, L"DetectionPeriodMs", DetectionPeriodMs);

  // Unlike the members above, the default is 0 and not the field: an interval of 30 becomes 0 when
  // the key is absent, which turns the periodic restart off.
  ResetIntervalSeconds = in.TryGet<std::int32_t>(L"ResetIntervalSeconds", 0);
  return true;
}

void AudioProcessorInfo::GetToJson(JSON::Value& out) const {
  out[L"HighPassFilter"][L"Enabled"] = HighPassFilterEnabled;

  // Each group reference is finished with before out receives its next member, so none has to
  // outlive an insertion. Keep that order when adding groups.
  JSON::Value& canceller = out[L"EchoCanceller"];
  canceller[L"Enabled"] = EchoCancellerEnabled;
  canceller[L"MobileMode"] = MobileMode;
  canceller[L"EchoDelay"] = EchoDelay;

  out[L"EchoDetector"][L"Enabled"] = EchoDetectorEnabled;

  JSON::Value& suppression = out[L"NoiseSuppression"];
  suppression[L"Enabled"] = NoiseSuppressionEnabled;
  suppression[L"Level"] = NoiseReductionLevel2Str(NoiseSuppressionLevel);

  out[L"GainController"][L"Enabled"] = GainControllerEnabled;
  out[L"TransientSuppression"][L"Enabled"] = TransientSuppressionEnabled;

  JSON::Value& silence = out[L"SilenceDetector"];
  silence[L"Enabled"] = SilenceDetectorEnabled;
  silence[L"DetectionPeriodMs"] = DetectionPeriodMs;

  out[L"ResetIntervalSeconds"] = ResetIntervalSeconds;
}

// A new setting must be added here by hand, or a change to it goes unnoticed. Two pool
// configurations compared through this operator are judged by these inherited fields alone, not by
// mode, engine type or counts.
bool AudioProcessorInfo::operator==(const AudioProcessorInfo& o) const {
  return NearEndFormat == o.NearEndFormat && FarEndFormat == o.FarEndFormat && OutputFormat == o.OutputFormat &&
         FrameCount == o.FrameCount && EchoDelay == o.EchoDelay && ResetIntervalSeconds == o.ResetIntervalSeconds &&
         HighPassFilterEnabled == o.HighPassFilterEnabled && EchoDetectorEnabled == o.EchoDetectorEnabled &&
         EchoCancellerEnabled == o.EchoCancellerEnabled && MobileMode == o.MobileMode &&
         NoiseSuppressionEnabled == o.NoiseSuppressionEnabled && NoiseSuppressionLevel == o.NoiseSuppressionLevel &&
         GainControllerEnabled == o.GainControllerEnabled &&
         TransientSuppressionEnabled == o.TransientSuppressionEnabled &&
         SilenceDetectorEnabled == o.SilenceDetectorEnabled && DetectionPeriodMs == o.DetectionPeriodMs;
}

// Chosen by the static type of the right-hand side: a pool configuration passed as
// AudioProcessorInfo&, as in AudioProcessorSync::Configure, lands here and not in the defaulted
// copy. The pool fields of the target, such as Mode and Worker, are therefore kept.
AudioProcessorPoolConfig& AudioProcessorPoolConfig::operator=(const AudioProcessorInfo& info) {
  NearEndFormat = info.NearEndFormat;
  FarEndFormat = info.FarEndFormat;
  EchoDelay = info.EchoDelay;
  HighPassFilterEnabled = info.HighPassFilterEnabled;
  EchoDetectorEnabled = info.EchoDetectorEnabled;
  EchoCancellerEnabled = info.EchoCancellerEnabled;
  MobileMode = info.MobileMode;
  NoiseSuppressionEnabled = info.NoiseSuppressionEnabled;
  NoiseSuppressionLevel = info.NoiseSuppressionLevel;
  GainControllerEnabled = info.GainControllerEnabled;
  TransientSuppressionEnabled = info.TransientSuppressionEnabled;
  DetectionPeriodMs = info.DetectionPeriodMs;
  return *this;
}

bool AudioProcessorPoolConfig::SetFromJson(const JSON::Value& in) {
  ReadCount(in, L"PreCreatedObjects", PreCreatedObjects);
  ReadCount(in, L"AsyncThreadsCnt", AsyncThreadsCnt);
  // The default is a fixed text, so a Mode of Sync set beforehand turns into Async when the key is
  // missing.
  Mode = AUDIO_PROCESSOR_MODE_CONV.ToType(in.TryGet<std::wstring>(L"Mode", L"Async"), AudioProcessorMode::Async);
  EnableDropsInAsyncMode = in.TryGet<bool>(L"EnableDropsInAsyncMode", EnableDropsInAsyncMode);
  // A missing key and a misspelt one part ways: no key gives WebRTC3, while "webrtc3" matches no
  // exact name and gives None, so frames pass through unprocessed.
  EngineType = AUDIO_PROCESSOR_ENGINE_TYPE_CONV.ToType(in.TryGet<std::wstring>(L"EngineType", L"WebRTC3"),
                                                       AudioProcessorEngineType::None);
  // The qualification is needed: this method hides the base's, and a plain call would recurse.
  return AudioProcessorInfo::SetFromJson(in);
}

void AudioProcessorPoolConfig::GetToJson(JSON::Value& out) const {
  AudioProcessorInfo::GetToJson(out);
  // A count that came in through ReadCount was a non-negative long, so it passes this cast
  // unchanged.
  out[L"PreCreatedObjects"] = static_cast<unsigned long>(PreCreatedObjects);
  out[L"AsyncThreadsCnt"] = static_cast<unsigned long>(AsyncThreadsCnt);
  out[L"Mode"] = AudioProcessorMode2Str(Mode);
  out[L"EnableDropsInAsyncMode"] = EnableDropsInAsyncMode;
  out[L"EngineType"] = AudioProcessorEngineType2Str(EngineType);
}

}  // namespace Media::AudioProcessing
