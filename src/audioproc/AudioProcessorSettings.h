// The settings of the audio processing chain that cleans the captured voice (echo cancellation,
// noise suppression, gain control and their companions), the configuration a processor pool
// builds its processors from, and their enumerations with fixed, case-sensitive names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/NoiseReductionLevel.h"

namespace JSON {
class Value;
}
namespace os {
class BackgroundWorker;
}

namespace Media::AudioProcessing {

enum class AudioProcessorMode : std::uint32_t {
  Async = 0,
  Sync = 1,
};

enum class AudioProcessorEngineType : std::uint32_t {
  None = 0,
  Bypass = 1,
  WebRTC3 = 2,
};

extern const cmn::EnumConvert<AudioProcessorMode> AUDIO_PROCESSOR_MODE_CONV;
extern const cmn::EnumConvert<AudioProcessorEngineType> AUDIO_PROCESSOR_ENGINE_TYPE_CONV;

// Names; the empty text for a value outside the table.
const std::wstring& AudioProcessorMode2Str(AudioProcessorMode mode);
const std::wstring& AudioProcessorEngineType2Str(AudioProcessorEngineType type);
// Exact names; Sync, WebRTC3 for any other text.
AudioProcessorMode Str2AudioProcessorMode(std::wstring_view text);
AudioProcessorEngineType Str2AudioProcessorEngineType(std::wstring_view text);

// The settings of one processor and its engine.
class AudioProcessorInfo {
 public:
  // The processing frame in milliseconds: 10 for every engine type.
  static std::uint32_t GetProcessingFrameSizeMs(AudioProcessorEngineType type);

  // Groups "HighPassFilter", "EchoCanceller", "EchoDetector", "NoiseSuppression",
  // "GainController", "TransientSuppression", "SilenceDetector" and "ResetIntervalSeconds".
  // An absent group or member keeps its field, except "ResetIntervalSeconds", which then reads
  // 0; a "Level" that names no level reads Low. Always true.
  bool SetFromJson(const JSON::Value& in);
  void GetToJson(JSON::Value& out) const;

  // The formats, FrameCount, EchoDelay, ResetIntervalSeconds, the eight switches, the level and
  // DetectionPeriodMs; never Name or FrameSizeMs.
  bool operator==(const AudioProcessorInfo& other) const;
  bool operator!=(const AudioProcessorInfo& other) const { return !(*this == other); }

  // Whether any of the five stages that need processing is on (the high-pass filter alone
  // does not count).
  bool IsProcessingNeeded() const {
    return EchoDetectorEnabled || EchoCancellerEnabled || NoiseSuppressionEnabled || GainControllerEnabled ||
           TransientSuppressionEnabled;
  }

  std::wstring Name;  // the engine's log prefix and statistics name; not stored
  media::AudioFormat NearEndFormat;
  media::AudioFormat FarEndFormat;
  media::AudioFormat OutputFormat;
  std::uint32_t FrameCount = 1;           // kept by every buffer set, read by nothing
  std::uint32_t FrameSizeMs = 10;         // the engine frame's bypass and silence check
  std::int32_t EchoDelay = 10;            // ms, the module's stream delay
  std::int32_t ResetIntervalSeconds = 0;  // the engine restarts its module; 0 or less: never
  bool HighPassFilterEnabled = false;
  bool EchoDetectorEnabled = true;
  bool EchoCancellerEnabled = true;
  bool MobileMode = false;
  bool NoiseSuppressionEnabled = false;
  NoiseReductionLevel NoiseSuppressionLevel = NoiseReductionLevel::Low;
  bool GainControllerEnabled = false;
  bool TransientSuppressionEnabled = false;
  bool SilenceDetectorEnabled = true;
  std::int32_t DetectionPeriodMs = 1000;  // silence before the pass-through starts
};

// What every processor of a pool, or one made by the factory, is built from.
class AudioProcessorPoolConfig : public AudioProcessorInfo {
 public:
  AudioProcessorPoolConfig() = default;
  AudioProcessorPoolConfig(const AudioProcessorPoolConfig&) = default;
  AudioProcessorPoolConfig& operator=(const AudioProcessorPoolConfig&) = default;

  // Takes over the formats and switches of a processor's settings: NearEndFormat,
  // FarEndFormat, EchoDelay, the seven switches but the silence detector, the level and
  // DetectionPeriodMs. Name, OutputFormat, FrameCount, FrameSizeMs, ResetIntervalSeconds,
  // SilenceDetectorEnabled and the pool's own fields stay.
  AudioProcessorPoolConfig& operator=(const AudioProcessorInfo& info);

  // The pool's keys, then the info's. A missing "Mode" reads Async and an unknown one Async; a
  // missing "EngineType" reads WebRTC3 and an unknown one None. Always true.
  bool SetFromJson(const JSON::Value& in);
  void GetToJson(JSON::Value& out) const;

  std::uint64_t PreCreatedObjects = 50;
  std::uint64_t AsyncThreadsCnt = 2;
  std::shared_ptr<os::BackgroundWorker> Worker;  // where asynchronous processors run; not stored
  AudioProcessorMode Mode = AudioProcessorMode::Async;
  bool EnableDropsInAsyncMode = true;
  AudioProcessorEngineType EngineType = AudioProcessorEngineType::WebRTC3;
};

}  // namespace Media::AudioProcessing
