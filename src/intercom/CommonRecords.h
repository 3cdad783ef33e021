// Small shared records exchanged as JSON: a filter, level-indicator settings, shared log paths,
// a level-meter stream, custom attributes with titles per language, the KP404 microphone board's
// settings, the client's view of the redundant server it uses; the interface's language,
// indicator and window enumerations; and the stored value types "AudioDevice" and
// "ClientRedundancyState".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"
#include "intercom/PanelRecords.h"
#include "jsonmsg/media/AudioDeviceRef.h"
#include "storage/Value.h"

namespace TolvaneCommon {

// Ties this library's start-up work (tables, stored value types) into the program.
void InitTolCommonLibrary();

enum class Language : std::int32_t {
  en = 0,
  ru = 1,
};

enum class LevelIndicatorType : std::int32_t {
  Default = 0,
  Squares = 1,
};

enum class WindowBehavior : std::int32_t {
  Ordinary = 0,
  Modal = 1,
  StaysOnTop = 2,
};

// Exact texts; an unknown text reads as 0, Opt forms give empty.
const std::wstring& LanguageToString(Language language);
Language StringToLanguage(std::wstring_view text);
std::optional<Language> StringToLanguageOpt(std::wstring_view text);
std::optional<Language> StringOptToLanguageOpt(const std::optional<std::wstring>& text);
const std::wstring& LevelIndicatorTypeToString(LevelIndicatorType type);
LevelIndicatorType StringToLevelIndicatorType(std::wstring_view text);
const std::wstring& WindowBehaviorToString(WindowBehavior behavior);
WindowBehavior StringToWindowBehavior(std::wstring_view text);
std::optional<WindowBehavior> StringToWindowBehaviorOpt(std::wstring_view text);
std::optional<WindowBehavior> StringOptToWindowBehaviorOpt(const std::optional<std::wstring>& text);

// Readers take each member on its own; a missing or unfit one takes its default. Always true.
struct FilterData {
  std::uint32_t Type = 1;
  float Rate = 6000.0f;
  float Amplif = 1.0f;
  float Quality = 0.85f;
  float ShelfGain = 0.01f;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

struct AudioDetectionData {
  float Value1 = 0.0f;
  float Value2 = 0.0f;
  float Value3 = 0.0f;
  std::int32_t Count = 0;

  bool operator==(const AudioDetectionData& other) const = default;  // a NaN never equals
};

// Missing members keep their values.
struct ServerLogShareParams {
  std::wstring Server1OperationLogPath;
  std::wstring Server2OperationLogPath;
  std::wstring Server1AudioLogPath;
  std::wstring Server2AudioLogPath;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

struct ServerLevelIndicatorsConfig {
  LevelIndicatorType IndicatorType = LevelIndicatorType::Default;
  std::int32_t MaxLevel = 12;   // at most 12 when read
  std::int32_t MinLevel = -52;  // at least -52 when read

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

struct VuParams {
  bool Enabled = false;
  std::wstring Ip;
  std::wstring Ip2;
  std::uint32_t Port = 0;

  void GetToJson(JSON::Value& out) const;  // replaces `out`
  bool SetFromJson(const JSON::Value& in);
  bool IsEmpty() const { return Ip.empty() && Port == 0; }
};

struct ClientRedundancyState {
  Redundancy::RedundancyRole CurrentServer = Redundancy::RedundancyRoleA;
  Redundancy::ServicesControl ServerState = Redundancy::ServicesControlInactive;
  std::uint64_t NetworkIdx = 0;  // 0: network 1, 1: network 2

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const ClientRedundancyState& other) const = default;
};

struct CustomAttribute {
  std::wstring Id;
  bool EnableFilter = false;
  bool EnableForDevices = false;
  bool EnableForAbonents = false;
  bool EnableForGroups = false;
  std::map<Language, std::wstring> Titles;

  void GetToJson(JSON::Value& out) const;
  // Titles take only text members named by a language; a value that is no object raises the
  // JSON access error after resetting the fields.
  bool SetFromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const { GetToJson(out); }
  bool FromJson(const JSON::Value& in) { return SetFromJson(in); }
};

struct Kp404MicBoardSpecificConfig {
  static const std::wstring Name;  // "Kp404MicBoardSpecific", written only

  std::int32_t Gain = 5;
  Kp404MicBoardGainAdjustingMode GainAdjustingMode = Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate;
  std::vector<std::uint32_t> GpoList;  // general-purpose output numbers

  void GetToJson(JSON::Value& out) const;  // replaces `out`
  // The list keeps the leading elements that read as unsigned numbers.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const Kp404MicBoardSpecificConfig& other) const = default;
};

inline constexpr wchar_t AudioDeviceTypeId[] = L"AudioDevice";
inline constexpr wchar_t ClientRedundancyStateTypeId[] = L"ClientRedundancyState";
using AudioDeviceValue = Storage::Value<media::AudioDeviceRef, &AudioDeviceTypeId, true>;
using ClientRedundancyStateValue = Storage::Value<ClientRedundancyState, &ClientRedundancyStateTypeId, true>;

}  // namespace TolvaneCommon
