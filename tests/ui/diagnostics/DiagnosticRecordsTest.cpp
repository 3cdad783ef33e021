// The device tests' vocabulary: stored names of types and states, the per-family test lists,
// the sine-detector state map, the configuration records both ways and the quality-meter object.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "ui/data/DataTestSupport.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"
#include "ui/diagnostics/QualityMeterConfig.h"

namespace {

using namespace TolVoder::Ui::Diagnostic;
using WindowType = TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType;

// Walks the numbers 0 to 22, so it relies on the test types being numbered without gaps from 0 and
// on each of them having a stored name. StringToTestType has no way to report a miss: it answers
// Kp4xxSpeaker, while the optional form answers nullopt.
TEST(DiagnosticTextForms, TestTypesReadBackExactlyAndUnknownTextsFallBack) {
  for (int i = 0; i <= 22; ++i) {
    const auto type = static_cast<ETestType>(i);
    const std::wstring& text = TestTypeToString(type);
    // Fatal, because an empty text reads back as the fallback type and the comparisons below would
    // then say nothing about type i.
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_EQ(StringToTestType(text), type) << i;
    EXPECT_EQ(StringOptToTestTypeOpt(text), type) << i;
  }
  EXPECT_EQ(TestTypeToString(ETestType::Kp404Dect), L"Kp404Dect");
  EXPECT_EQ(TestTypeToString(ETestType::None), L"");
  EXPECT_EQ(TestTypeToString(static_cast<ETestType>(99)), L"");
  // Near misses that pin exact matching: wrong case, an empty text, the name of the None
  // enumerator, which has no stored name, and a trailing space. Code that must tell an unknown
  // text from a real speaker test needs the optional form.
  for (const wchar_t* unknown : {L"kp404dect", L"", L"None", L"Kp404Dect "}) {
    EXPECT_EQ(StringToTestType(unknown), ETestType::Kp4xxSpeaker) << unknown;
    EXPECT_EQ(StringOptToTestTypeOpt(std::wstring(unknown)), std::nullopt);
  }
  EXPECT_EQ(StringOptToTestTypeOpt(std::nullopt), std::nullopt);
}

TEST(DiagnosticTextForms, PreparationErrorHasNoTextAndReadsBackAsNotStarted) {
  const struct {
    ETestState state;
    const wchar_t* text;
  } cases[] = {{ETestState::NotStarted, L"NotStarted"}, {ETestState::Preparation, L"Preparation"},
               {ETestState::PreparationError, L""},     {ETestState::InProgress, L"InProgress"},
               {ETestState::Passed, L"Passed"},         {ETestState::Error, L"Error"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TestStateToString(c.state), c.text);
    // PreparationError is the one state that does not survive the round trip. Its text is empty
    // and an empty text reads as NotStarted, so once written as text it comes back as a test that
    // has not run. The other five states must return unchanged.
    const ETestState back = c.state == ETestState::PreparationError ? ETestState::NotStarted : c.state;
    EXPECT_EQ(StringToTestState(c.text), back);
  }
  // The optional form separates what the plain one merges: an empty text is nullopt here, not
  // NotStarted. The match is case sensitive, so "passed" is not Passed.
  EXPECT_EQ(StringOptToTestStateOpt(std::wstring()), std::nullopt);
  EXPECT_EQ(StringOptToTestStateOpt(std::wstring(L"passed")), std::nullopt);
  EXPECT_EQ(TestStateToString(static_cast<ETestState>(42)), L"");
}

TEST(DiagnosticTextForms, TestListsPerFamily) {
  using T = ETestType;
  // Compared as whole vectors, so the order counts as much as the content. The lists do not hold
  // every type of a family: Kp4xxGpio and Kp404Dect are valid types and stand in none of the
  // three.
  EXPECT_EQ(DeviceDiagnosticTestsConfig::AllKp4xxTestTypes,
            (std::vector<T>{T::Kp4xxSpeaker, T::Kp4xxIncludedMicrophone, T::Kp4xxMicrophoneInputXLR,
                            T::Kp4xxMicrophoneInputJack, T::Kp4xxHeadsetMicrophoneInput, T::Kp4xxHeadsetHeadphoneOutput,
                            T::Kp4xxLineOutput}));
  EXPECT_EQ(
      DeviceDiagnosticTestsConfig::AllKp404TestTypes,
      (std::vector<T>{T::Kp404Speaker, T::Kp404HeadsetMicrophoneInput, T::Kp404HeadsetHeadphoneOutput, T::Kp404Gpio}));
  EXPECT_EQ(DeviceDiagnosticTestsConfig::AllKp401TestTypes, (std::vector<T>{T::Kp401ThdN, T::Kp401Gpio}));
}

TEST(DiagnosticTextForms, ResolveDeviceDiagnosticState) {
  // The flag decides first: without it the answer is NotStarted even when both ids are "s1". With
  // it the ids are compared exactly, so two empty ids count as the current device, while "ab"
  // against "AB" is another one.
  const struct {
    bool inDiagnostics;
    const char* started;
    const char* own;
    EDeviceDiagnosticState expected;
  } cases[] = {
      {false, "s1", "s1", EDeviceDiagnosticState::NotStarted},
      {false, "", "", EDeviceDiagnosticState::NotStarted},
      {true, "", "", EDeviceDiagnosticState::InProcessCurrent},
      {true, "s1", "s1", EDeviceDiagnosticState::InProcessCurrent},
      {true, "ab", "AB", EDeviceDiagnosticState::InProcessAnother},
      {true, "s1", "", EDeviceDiagnosticState::InProcessAnother},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveDeviceDiagnosticState(c.inDiagnostics, c.started, c.own), c.expected)
        << c.inDiagnostics << " '" << c.started << "' '" << c.own << "'";
}

TEST(DiagnosticTextForms, SinusDetectorStatesMapByNumberWithZeroForAMiss) {
  using L = media::SinusListenerState::EState;
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(static_cast<int>(SinusDetectorCheckStateConv.Forward(static_cast<ESinusDetectorCheckState>(i))), i);
    EXPECT_EQ(static_cast<int>(SinusDetectorCheckStateConv.Backward(static_cast<L>(i))), i);
  }
  // 6 is the first number past the mapped range. Both directions answer Inactive instead of
  // passing the number through, so a state added to one enum needs its partner in the map.
  EXPECT_EQ(SinusDetectorCheckStateConv.Backward(static_cast<L>(6)), ESinusDetectorCheckState::Inactive);
  EXPECT_EQ(SinusDetectorCheckStateConv.Forward(static_cast<ESinusDetectorCheckState>(6)), L::Inactive);
}

// A REST configuration with a distinct value in every member the console copies.
RestApi::DeviceDiagnosticTestsConfig Distinct() {
  RestApi::DeviceDiagnosticTestsConfig rest;
  rest.QualityMeterInfo.Steps = 4;
  rest.QualityMeterInfo.WindowSize = 2048;
  rest.QualityMeterInfo.SampleFreqHz = 16000;
  rest.QualityMeterInfo.WindowType = dsp::spectrum::WindowType::FlatTop;
  rest.QualityMeterInfo.AsyncMode = false;
  rest.ParallelQualityMetersAmount = 3;
  rest.CheckNetErrorsAmount = 7;
  rest.SinusGeneratorFreq = 440;
  rest.TestRestartAmount = 2;
  rest.AudioFiles = {L"a.wav", L"b.wav"};
  rest.Kp4xxGpioTest.Description = L"press every key";
  rest.Kp401ThdNTest.Description = L"thd";
  // The fractions used here and below, such as -6.5, 0.25 and -2.5, are exact in binary, so the
  // tests can compare the floats with EXPECT_EQ.
  rest.Kp401ThdNTest.SinGendBFS = -6.5f;
  rest.Kp401ThdNTest.ThdNPercentTolerance = 0.25f;
  rest.Kp401ThdNTest.TruePeakUpperTolerance = -5.0f;
  rest.Kp401ThdNTest.TruePeakLowerTolerance = -8.0f;
  rest.Kp404LineFrequencyResponseTest.Description = L"sweep";
  rest.Kp404LineFrequencyResponseTest.FrequencyResponseUpperTolerance = 0.5f;
  rest.Kp404LineFrequencyResponseTest.FrequencyResponseLowerTolerance = -2.5f;
  rest.Kp404LineFrequencyResponseTest.SinGenFreqLow = 50;
  rest.Kp404LineFrequencyResponseTest.SinGenFreqHigh = 15000;
  rest.Kp404LineFrequencyResponseTest.SinGendBFS = -10.0f;
  return rest;
}

// Turns a whole REST record into text so that two records compare in one step. A member that is
// written to the JSON but forgotten in the copy shows up as a difference, provided Distinct gives
// it a value other than its default.
std::string Json(const RestApi::DeviceDiagnosticTestsConfig& rest) {
  JSON::Value value;
  rest.GetToJson(value);
  return value.GetUtf8String();
}

TEST(DiagnosticConfigRecords, EveryFamilyCrossesBothWays) {
  const RestApi::DeviceDiagnosticTestsConfig rest = Distinct();
  const DeviceDiagnosticTestsConfig config(rest);
  EXPECT_EQ(config.qualityMeterInfo.steps, 4u);
  EXPECT_EQ(config.qualityMeterInfo.windowType, WindowType::FlatTop);
  EXPECT_FALSE(config.qualityMeterInfo.asyncMode);
  EXPECT_EQ(config.parallelQualityMetersAmount, 3u);
  EXPECT_EQ(config.checkNetErrorsAmount, 7u);
  EXPECT_EQ(config.sinusGeneratorFreq, 440u);
  EXPECT_EQ(config.testRestartAmount, 2u);
  EXPECT_EQ(config.audioFiles, (std::vector<QString>{"a.wav", "b.wav"}));
  EXPECT_EQ(config.kp4xxGpioTest.description, "press every key");
  EXPECT_EQ(config.kp401ThdNTest.thdNPercentTolerance, 0.25f);
  EXPECT_EQ(config.kp401ThdNTest.truePeakLowerTolerance, -8.0f);
  EXPECT_EQ(config.kp404LineFrequencyResponseTest.freqLowerTolerance, -2.5f);
  EXPECT_EQ(config.kp404LineFrequencyResponseTest.sinGenFreqHigh, 15000u);
  // Distinct does not set the reference frequency, so 1000 comes from the records themselves and
  // not from a copied value.
  EXPECT_EQ(config.kp404LineFrequencyResponseTest.refSinGenFreq, 1000u);

  // Written into a default record, every copied member lands; the audio files are not copied.
  RestApi::DeviceDiagnosticTestsConfig back;
  config.CopyTo(back);
  EXPECT_TRUE(back.AudioFiles.empty());
  // The audio files are put in by hand, because they are the one difference expected here. With
  // them equal, any remaining difference in the JSON is a member that was lost on the way in or
  // out.
  back.AudioFiles = rest.AudioFiles;
  EXPECT_EQ(Json(back), Json(rest));
}

TEST(DiagnosticConfigRecords, CopyToKeepsTheTargetsAudioFilesAndTheReferenceIsAConstant) {
  RestApi::DeviceDiagnosticTestsConfig empty;
  DeviceDiagnosticTestsConfig config(empty);
  ASSERT_TRUE(config.audioFiles.empty());
  // A value other than 1000, to show that an edited reference does not travel: after CopyTo the
  // target's JSON still carries 1000.
  config.kp404LineFrequencyResponseTest.refSinGenFreq = 5;
  RestApi::DeviceDiagnosticTestsConfig target;
  target.AudioFiles = {L"x.wav", L"y.wav"};
  config.CopyTo(target);
  EXPECT_EQ(target.AudioFiles, (std::vector<std::wstring>{L"x.wav", L"y.wav"}));
  JSON::Value json;
  target.GetToJson(json);
  EXPECT_EQ(static_cast<unsigned>(json[L"Kp404LineFrequencyResponseTest"][L"RefSinGenFreq"]), 1000u);

  // A server answer without the reference frequency still holds 1000.
  JSON::Value answer;
  ASSERT_TRUE(JSON::Value::Parse(std::string(R"({"Kp404LineFrequencyResponseTest":{"SinGenFreqLow":30}})"), answer));
  RestApi::DeviceDiagnosticTestsConfig parsed;
  parsed.SetFromJson(answer);
  const DeviceDiagnosticTestsConfig fromServer(parsed);
  EXPECT_EQ(fromServer.kp404LineFrequencyResponseTest.refSinGenFreq, 1000u);
  EXPECT_EQ(fromServer.kp404LineFrequencyResponseTest.sinGenFreqLow, 30u);
  // Members the answer lacks keep the record's defaults.
  EXPECT_EQ(fromServer.kp404LineFrequencyResponseTest.sinGenFreqHigh, 20000u);
  EXPECT_EQ(fromServer.parallelQualityMetersAmount, 1u);
}

TEST(DiagnosticConfigRecords, QualityMeterInfoLeavesTheMetersOtherMembersAlone) {
  media::AudioQualityMeterInfo target;
  bool called = false;
  // The callback stands for the members that the console's record does not carry. It is called at
  // the end, because a non-empty JobCompleted alone would not prove that it is still the same one.
  target.JobCompleted = [&called](const auto&, const auto&) { called = true; };
  AudioQualityMeterInfo info(target);
  info.windowType = WindowType::Blackman;
  info.steps = 99;
  info.CopyTo(target);
  EXPECT_EQ(target.WindowType, dsp::spectrum::WindowType::Blackman);
  EXPECT_EQ(target.Steps, 99u);
  ASSERT_TRUE(target.JobCompleted);
  target.JobCompleted({}, {});
  EXPECT_TRUE(called);
}

TEST(DiagnosticConfigRecords, QualityMeterConfigSignalsOnlyWhatChanged) {
  test::App();

  const AudioQualityMeterInfo start(media::AudioQualityMeterInfo{});
  QualityMeterConfig object(start);
  EXPECT_TRUE(object.valid());
  EXPECT_EQ(object.parent(), nullptr);
  QSignalSpy steps(&object, &QualityMeterConfig::stepsChanged);
  QSignalSpy size(&object, &QualityMeterConfig::windowSizeChanged);
  QSignalSpy rate(&object, &QualityMeterConfig::sampleFreqHzChanged);
  QSignalSpy window(&object, &QualityMeterConfig::windowTypeChanged);
  QSignalSpy async(&object, &QualityMeterConfig::asyncModeChanged);

  // Setting the value already held must stay silent, otherwise a two-way binding would be
  // signalled without a change.
  object.setSteps(start.steps);
  EXPECT_EQ(steps.count(), 0);
  AudioQualityMeterInfo next = start;
  next.windowType = WindowType::Nuttall;
  object.SetAudioQualityMeterInfo(next);
  EXPECT_EQ(window.count(), 1);
  // Only windowType differs between start and next, so the other four signals must stay at zero
  // although the whole record was handed over.
  EXPECT_EQ(steps.count() + size.count() + rate.count() + async.count(), 0);

  // Each member is stored before the next one is signalled.
  next.steps = 1;
  next.asyncMode = !next.asyncMode;
  // The lambda runs directly inside the emit, while SetAudioQualityMeterInfo is still at work. At
  // that moment asyncMode holds its old value, so a slot on one of these signals must not expect
  // the rest of the record to be up to date.
  QObject::connect(&object, &QualityMeterConfig::stepsChanged, [&] { EXPECT_EQ(object.asyncMode(), start.asyncMode); });
  object.SetAudioQualityMeterInfo(next);
  EXPECT_EQ(steps.count(), 1);
  EXPECT_EQ(async.count(), 1);
  EXPECT_EQ(object.GetAudioQualityMeterInfo(), next);
  object.setSampleFreqHz(0xFFFFFFFFu);  // no limits
  EXPECT_EQ(object.sampleFreqHz(), 0xFFFFFFFFu);
}

}  // namespace
