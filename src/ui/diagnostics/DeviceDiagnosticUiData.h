// The vocabulary of the device tests: the stored names of test types and states, the test lists
// of each panel family, the map between the sine detector's two state enumerations, and the
// console's copies of the server's tests configuration (each built from its REST record and
// written back with CopyTo).
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/Bimap.h"
#include "base/EnumConvert.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/SinusListenerState.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "ui/data/DiagnosticStates.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui::Diagnostic {

// Stores `value` when it differs; true then, so that the caller signals the change.
template <class T>
bool TakeChanged(T& held, const T& value) {
  if (held == value) return false;
  held = value;
  return true;
}

// Every test by its enumerator name; None has no name.
extern const cmn::EnumConvert<ETestType> TEST_TYPE;
// Every state by its enumerator name but PreparationError, which has none (written empty).
extern const cmn::EnumConvert<ETestState> TEST_STATE;
// Both ways, same names and numbers; a number outside the table becomes 0 on either side.
extern const cmn::StrictBimap<ESinusDetectorCheckState, media::SinusListenerState::EState> SinusDetectorCheckStateConv;

// The empty text for None and any number outside the table.
const std::wstring& TestTypeToString(ETestType type);
// Exact, whole-text match; Kp4xxSpeaker otherwise.
ETestType StringToTestType(const std::wstring& text);
// Empty when absent or unmatched.
std::optional<ETestType> StringOptToTestTypeOpt(const std::optional<std::wstring>& text);
const std::wstring& TestStateToString(ETestState state);
// NotStarted when unmatched (the empty text of PreparationError included).
ETestState StringToTestState(const std::wstring& text);
std::optional<ETestState> StringOptToTestStateOpt(const std::optional<std::wstring>& text);

struct AudioQualityMeterInfo {
  AudioQualityMeterInfo() = default;
  explicit AudioQualityMeterInfo(const media::AudioQualityMeterInfo& info);
  // The five settings only; the target's other members stay.
  void CopyTo(media::AudioQualityMeterInfo& info) const;
  bool operator==(const AudioQualityMeterInfo&) const = default;

  std::uint32_t steps = 0;
  std::uint32_t windowSize = 0;
  std::uint32_t sampleFreqHz = 0;
  TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType windowType{};
  bool asyncMode = false;
};

struct CommonTest {
  explicit CommonTest(const RestApi::CommonTest& test);
  void CopyTo(RestApi::CommonTest& test) const;

  QString description;
};

struct TruePeakAndThdNTest : CommonTest {
  explicit TruePeakAndThdNTest(const RestApi::TruePeakAndThdNTest& test);
  void CopyTo(RestApi::TruePeakAndThdNTest& test) const;

  float sinGendBFS = 0;
  float thdNPercentTolerance = 0;
  float truePeakUpperTolerance = 0;
  float truePeakLowerTolerance = 0;
};

struct FrequencyResponseTest : CommonTest {
  explicit FrequencyResponseTest(const RestApi::FrequencyResponseTest& test);
  // The reference frequency is a constant of the REST record: not written.
  void CopyTo(RestApi::FrequencyResponseTest& test) const;

  float freqUpperTolerance = 0;
  float freqLowerTolerance = 0;
  std::uint32_t refSinGenFreq = 1000;
  std::uint32_t sinGenFreqLow = 0;
  std::uint32_t sinGenFreqHigh = 0;
  float sinGendBFS = 0;
};

// Always made from the server's record: a default REST record supplies the defaults.
struct DeviceDiagnosticTestsConfig {
  static const std::vector<ETestType> AllKp4xxTestTypes;
  static const std::vector<ETestType> AllKp404TestTypes;
  static const std::vector<ETestType> AllKp401TestTypes;

  explicit DeviceDiagnosticTestsConfig(const RestApi::DeviceDiagnosticTestsConfig& config);
  // The record of a test of that family; null for a test of another family or no test.
  CommonTest* CommonTestOf(ETestType type);
  TruePeakAndThdNTest* TruePeakAndThdNTestOf(ETestType type);
  FrequencyResponseTest* FrequencyResponseTestOf(ETestType type);
  // Everything but the audio files, which stay as the target holds them.
  void CopyTo(RestApi::DeviceDiagnosticTestsConfig& config) const;

  AudioQualityMeterInfo qualityMeterInfo;
  std::uint32_t parallelQualityMetersAmount = 0;
  std::uint32_t checkNetErrorsAmount = 0;
  std::uint32_t sinusGeneratorFreq = 0;
  std::uint32_t testRestartAmount = 0;
  std::vector<QString> audioFiles;
  CommonTest kp4xxSpeakerTest;
  CommonTest kp4xxIncludedMicrophoneTest;
  TruePeakAndThdNTest kp4xxMicrophoneInputTestXLR;
  TruePeakAndThdNTest kp4xxMicrophoneInputTestJack;
  TruePeakAndThdNTest kp4xxMicrophoneInputTestAddXLR;
  TruePeakAndThdNTest kp4xxMicrophoneInputTestAddJack;
  TruePeakAndThdNTest kp4xxHeadsetMicrophoneInputTest;
  TruePeakAndThdNTest kp4xxHeadsetHeadphoneOutputTest;
  TruePeakAndThdNTest kp4xxLineOutputTest;
  CommonTest kp4xxGpioTest;
  CommonTest kp404SpeakerTest;
  TruePeakAndThdNTest kp404HeadsetMicrophoneInputTest;
  TruePeakAndThdNTest kp404HeadsetHeadphoneOutputTest;
  CommonTest kp404GpioTest;
  TruePeakAndThdNTest kp404LineRelayTest;
  TruePeakAndThdNTest kp404LineThdNTest;
  FrequencyResponseTest kp404LineFrequencyResponseTest;
  TruePeakAndThdNTest kp404AesRelayTest;
  TruePeakAndThdNTest kp404AesThdNTest;
  TruePeakAndThdNTest kp404DanteThdNTest;
  CommonTest kp404DectTest;
  TruePeakAndThdNTest kp401ThdNTest;
  CommonTest kp401GpioTest;
};

}  // namespace TolVoder::Ui::Diagnostic
