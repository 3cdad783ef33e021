// Small records of key panels and their settings: gain ranges with their fitting rules, gain
// bounds, panel pages, commutator row states, the KP404 microphone board's gain update mode, and
// the key holder for scrambling the mail-server password.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/MatrixRecords.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace TolvaneCommon {

// Decibels.
struct GainRange {
  float Min = -12.0f;
  float Max = 12.0f;
  float StepForSpeaker = 1.0f;
  float StepForMic = 1.0f;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // missing or non-number keys take the defaults
  void InitForSpeaker();                    // -40 to 12
  void InitForMic();                        // -12 to 12
  // Speaker step 1; the microphone step by panel model (some by the number n).
  void InitStep(Tolvane::Core::DeviceType type, std::uint32_t n);
  // A value in the range as it is; outside, moved towards the range by whole steps until it is
  // no longer beyond the bound it passed. A step of 0 gives 0. The sign of the step is ignored,
  // and an infinite value or a step that is not finite gives the bound it passed.
  float GainValueValidation(float value, float step) const;
  static bool GainRangeValueValidForSpeaker(const GainRange& range);
  static bool GainRangeValueValidForMic(const GainRange& range);

  bool operator==(const GainRange& other) const = default;  // a NaN never equals
};

class GainProperties {
 public:
  GainProperties(float inLower, float inUpper, float inThird, float outLower, float outUpper, float outThird)
      : m_values{inLower, inUpper, inThird, outLower, outUpper, outThird} {}

  // A NaN gives the bound.
  float ValidateLowerBoundForInGain(float x) const;
  float ValidateUpperBoundForInGain(float x) const;
  float ValidateLowerBoundForOutGain(float x) const;
  float ValidateUpperBoundForOutGain(float x) const;
  // -40 to 12 dB whatever was stored.
  static float ValidateLowerBoundForAbonentInGain(float x);
  static float ValidateUpperBoundForAbonentInGain(float x);
  static float ValidateLowerBoundForAbonentOutGain(float x);
  static float ValidateUpperBoundForAbonentOutGain(float x);

 private:
  float m_values[6];
};

struct Kp4xxPageInfo {
  std::uint32_t Number = 0;
  std::wstring Name;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const Kp4xxPageInfo& other) const = default;
};

// One row of a commutator panel: its kind, selected page and pages.
struct CommutatorAbonentsRowState {
  CommutatorSlotType SlotType = CommutatorSlotType::Source;
  std::optional<std::uint32_t> SelectedPageNumber;
  std::optional<std::vector<Kp4xxPageInfo>> Pages;

  void GetToJson(JSON::Value& out) const;
  // A value that is no object raises the JSON access error at "Pages".
  bool SetFromJson(const JSON::Value& in);
  // Page 0 selected, five pages 0 to 4 named by their numbers.
  void CreateDefault(CommutatorSlotType type);
  bool operator==(const CommutatorAbonentsRowState& other) const = default;
};

enum class Kp404MicBoardGainAdjustingMode : std::int32_t {
  ImmediateGainUpdate = 0,
  ZeroCrossingGainUpdate = 1,
};

const std::wstring& ToWstring(Kp404MicBoardGainAdjustingMode mode);
Kp404MicBoardGainAdjustingMode StrToKp404MicBoardGainAdjustingMode(std::wstring_view text);  // Immediate

// A scrambling key and prefix, held as given.
class EncryptKey {
 public:
  EncryptKey() = default;
  EncryptKey(std::string key, std::string prefix) : m_key(std::move(key)), m_prefix(std::move(prefix)) {}
  const std::string& GetKey() const { return m_key; }
  const std::string& GetPrefix() const { return m_prefix; }

 private:
  std::string m_key;
  std::string m_prefix;
};

// The mail-server password's key holder. It holds no built-in key: the program sets it from its
// settings at start-up; until then the key and prefix are empty and scrambling is refused.
EncryptKey EncKey();
void SetEncKey(const EncryptKey& key);

}  // namespace TolvaneCommon
