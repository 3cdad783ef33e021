// The configuration of the device acceptance tests as the server keeps it: the quality-meter
// settings, four counts, the audio files of the listening checks and 23 named tests with their
// operator instructions, generator levels and pass limits; also a stored value type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "storage/Value.h"

namespace RestApi {

// A test that only carries an instruction for the operator. The instruction is the server's text,
// kept verbatim: show it as plain text.
class CommonTest {
 public:
  void GetToJson(JSON::Value& out) const;   // "Description"
  bool SetFromJson(const JSON::Value& in);  // a missing or non-text description is kept; true

  std::wstring Description;
};

// A sine is generated and the measured signal's true-peak level and THD+N are held to limits.
// Each number read only from a JSON number; otherwise it keeps its value.
class TruePeakAndThdNTest : public CommonTest {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);

  float SinGendBFS = 0;              // generator level, dBFS
  float ThdNPercentTolerance = 0;    // THD+N limit, percent
  float TruePeakUpperTolerance = 0;  // dBFS
  float TruePeakLowerTolerance = 0;  // dBFS
};

// The level at the band edges against the level at 1000 Hz ("RefSinGenFreq", written, never
// read).
class FrequencyResponseTest : public CommonTest {
 public:
  static constexpr std::uint32_t RefSinGenFreq = 1000;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);

  float FrequencyResponseUpperTolerance = -0.5f;  // dB
  float FrequencyResponseLowerTolerance = -1.5f;  // dB
  std::uint32_t SinGenFreqLow = 20;               // Hz
  std::uint32_t SinGenFreqHigh = 20000;           // Hz
  float SinGendBFS = -2.0f;                       // dBFS
};

class DeviceDiagnosticTestsConfig {
 public:
  // What the counts are offered to users as, at most; the record keeps what the server sent.
  static constexpr std::uint32_t MaxParallelQualityMeters = 32;
  static constexpr std::uint32_t MaxCheckNetErrors = 1000;
  static constexpr std::uint32_t MaxTestRestarts = 100;

  DeviceDiagnosticTestsConfig();

  // Every test entry's description and numbers back to the defaults; the rest stays.
  void ResetTestsInfo();
  // Everything but "AudioFiles" back to the defaults (the meter callback emptied).
  void Reset();
  void CopyFrom(const DeviceDiagnosticTestsConfig& other) { *this = other; }

  void GetToJson(JSON::Value& out) const;  // every key
  // A key that is missing or of the wrong kind keeps its member ("AudioFiles" is emptied first;
  // a test key that is no object leaves its entry). A source that is no object throws
  // JSON::Exception before anything changes. True.
  bool SetFromJson(const JSON::Value& in);

  std::uint32_t UsableParallelQualityMeters() const {
    return std::min(ParallelQualityMetersAmount, MaxParallelQualityMeters);
  }
  std::uint32_t UsableCheckNetErrors() const { return std::min(CheckNetErrorsAmount, MaxCheckNetErrors); }
  std::uint32_t UsableTestRestarts() const { return std::min(TestRestartAmount, MaxTestRestarts); }

  media::AudioQualityMeterInfo QualityMeterInfo;
  std::uint32_t ParallelQualityMetersAmount = 1;
  std::uint32_t CheckNetErrorsAmount = 1;
  std::uint32_t SinusGeneratorFreq = 1000;  // Hz
  std::uint32_t TestRestartAmount = 1;
  std::vector<std::wstring> AudioFiles;

  CommonTest Kp4xxSpeakerTest;
  CommonTest Kp4xxIncludedMicrophoneTest;
  TruePeakAndThdNTest Kp4xxMicrophoneInputTestXLR;
  TruePeakAndThdNTest Kp4xxMicrophoneInputTestJack;
  TruePeakAndThdNTest Kp4xxMicrophoneInputTestAddXLR;
  TruePeakAndThdNTest Kp4xxMicrophoneInputTestAddJack;
  TruePeakAndThdNTest Kp4xxHeadsetMicrophoneInputTest;
  TruePeakAndThdNTest Kp4xxHeadsetHeadphoneOutputTest;
  TruePeakAndThdNTest Kp4xxLineOutputTest;
  CommonTest Kp4xxGpioTest;
  CommonTest Kp404SpeakerTest;
  TruePeakAndThdNTest Kp404HeadsetMicrophoneInputTest;
  TruePeakAndThdNTest Kp404HeadsetHeadphoneOutputTest;
  CommonTest Kp404GpioTest;
  TruePeakAndThdNTest Kp404LineRelayTest;
  TruePeakAndThdNTest Kp404LineThdNTest;
  FrequencyResponseTest Kp404LineFrequencyResponseTest;
  TruePeakAndThdNTest Kp404AesRelayTest;
  TruePeakAndThdNTest Kp404AesThdNTest;
  TruePeakAndThdNTest Kp404DanteThdNTest;
  CommonTest Kp404DectTest;
  TruePeakAndThdNTest Kp401ThdNTest;
  CommonTest Kp401GpioTest;

 private:
  // Calls `fn(key, entry)` for the 23 test entries in their declared order.
  template <class Self, class Fn>
  static void ForEachTest(Self& self, Fn&& fn);
};

inline constexpr wchar_t DeviceDiagnosticTestsConfigTypeId[] = L"DeviceDiagnosticTestsConfig";
inline constexpr wchar_t DeviceDiagnosticTestsConfigKey[] = L"DeviceDiagnosticTestsConfig";
using DeviceDiagnosticTestsConfigValue =
    Storage::Value<DeviceDiagnosticTestsConfig, &DeviceDiagnosticTestsConfigTypeId, true>;
// In the header so that every program using the type registers it, even when the library is
// linked statically.
inline const DeviceDiagnosticTestsConfigValue::AutoRegister DeviceDiagnosticTestsConfigRegistration;

}  // namespace RestApi
