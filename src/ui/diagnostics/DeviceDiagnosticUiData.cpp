/*
 * Translates the server's tests configuration into Qt-friendly copies and back, and test types and
 * states into text and back. Each record has a constructor that reads its RestApi counterpart and
 * a CopyTo that writes the values into an existing one, so an edit travels from RestApi through
 * the copy and into a RestApi object again. The configuration record builds and writes its nested
 * records the same way. Lookups by test type go through tables of member pointers, one per record
 * family, and hand out pointers into the configuration itself. A new test type therefore needs its
 * name, its record in both copy directions and an entry in its family's lookup.
 */
#include "ui/diagnostics/DeviceDiagnosticUiData.h"

#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui::Diagnostic {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Both directions of the text conversion below read this one table, so a type written as text
// reads back as the same type. Changing a text here makes text produced earlier unrecognized on
// reading.
const cmn::EnumConvert<ETestType> TEST_TYPE({
    {ETestType::Kp4xxSpeaker, L"Kp4xxSpeaker"},
    {ETestType::Kp4xxIncludedMicrophone, L"Kp4xxIncludedMicrophone"},
    {ETestType::Kp4xxMicrophoneInputXLR, L"Kp4xxMicrophoneInputXLR"},
    {ETestType::Kp4xxMicrophoneInputJack, L"Kp4xxMicrophoneInputJack"},
    {ETestType::Kp4xxMicrophoneInputAddXLR, L"Kp4xxMicrophoneInputAddXLR"},
    {ETestType::Kp4xxMicrophoneInputAddJack, L"Kp4xxMicrophoneInputAddJack"},
    {ETestType::Kp4xxHeadsetMicrophoneInput, L"Kp4xxHeadsetMicrophoneInput"},
    {ETestType::Kp4xxHeadsetHeadphoneOutput, L"Kp4xxHeadsetHeadphoneOutput"},
    {ETestType::Kp4xxLineOutput, L"Kp4xxLineOutput"},
    {ETestType::Kp4xxGpio, L"Kp4xxGpio"},
    {ETestType::Kp404Speaker, L"Kp404Speaker"},
    {ETestType::Kp404HeadsetMicrophoneInput, L"Kp404HeadsetMicrophoneInput"},
    {ETestType::Kp404HeadsetHeadphoneOutput, L"Kp404HeadsetHeadphoneOutput"},
    {ETestType::Kp404Gpio, L"Kp404Gpio"},
    {ETestType::Kp404LineRelay, L"Kp404LineRelay"},
    {ETestType::Kp404LineThdN, L"Kp404LineThdN"},
    {ETestType::Kp404LineFrequencyResponse, L"Kp404LineFrequencyResponse"},
    {ETestType::Kp404AesRelay, L"Kp404AesRelay"},
    {ETestType::Kp404AesThdN, L"Kp404AesThdN"},
    {ETestType::Kp404DanteThdN, L"Kp404DanteThdN"},
    {ETestType::Kp404Dect, L"Kp404Dect"},
    {ETestType::Kp401ThdN, L"Kp401ThdN"},
    {ETestType::Kp401Gpio, L"Kp401Gpio"},
});

// Same arrangement as for the types: Passed becomes "Passed" and "Passed" becomes Passed again.
const cmn::EnumConvert<ETestState> TEST_STATE({
    {ETestState::NotStarted, L"NotStarted"},
    {ETestState::Preparation, L"Preparation"},
    {ETestState::InProgress, L"InProgress"},
    {ETestState::Passed, L"Passed"},
    {ETestState::Error, L"Error"},
});

namespace {
using Listener = media::SinusListenerState::EState;
using Check = ESinusDetectorCheckState;
}  // namespace

// Every state appears once on each side, which keeps the mapping reversible. A state added to
// either enum needs its partner here.
const cmn::StrictBimap<Check, Listener> SinusDetectorCheckStateConv({
    {Check::Inactive, Listener::Inactive},
    {Check::Starting, Listener::Starting},
    {Check::Terminating, Listener::Terminating},
    {Check::Dirty, Listener::Dirty},
    {Check::Pure, Listener::Pure},
    {Check::NotConnected, Listener::NotConnected},
});

// Narrower than the set of Kp4xx types that have a name and a record: the two Add inputs and
// Kp4xxGpio are left out. Code that goes through this list does not meet them, although looking up
// their records by type still works.
const std::vector<ETestType> DeviceDiagnosticTestsConfig::AllKp4xxTestTypes = {
    ETestType::Kp4xxSpeaker,
    ETestType::Kp4xxIncludedMicrophone,
    ETestType::Kp4xxMicrophoneInputXLR,
    ETestType::Kp4xxMicrophoneInputJack,
    ETestType::Kp4xxHeadsetMicrophoneInput,
    ETestType::Kp4xxHeadsetHeadphoneOutput,
    ETestType::Kp4xxLineOutput,
};
// Holds four of the eleven Kp404 types; the line, AES, Dante and DECT types are not part of it.
const std::vector<ETestType> DeviceDiagnosticTestsConfig::AllKp404TestTypes = {
    ETestType::Kp404Speaker,
    ETestType::Kp404HeadsetMicrophoneInput,
    ETestType::Kp404HeadsetHeadphoneOutput,
    ETestType::Kp404Gpio,
};
// Unlike the two lists above, this one covers every type of its device family in the name table.
const std::vector<ETestType> DeviceDiagnosticTestsConfig::AllKp401TestTypes = {
    ETestType::Kp401ThdN,
    ETestType::Kp401Gpio,
};

const std::wstring& TestTypeToString(ETestType type) { return TEST_TYPE.ToStr(type); }

// Unknown text is not reported: it becomes Kp4xxSpeaker, which the caller cannot tell from a real
// "Kp4xxSpeaker". Where that difference matters, use the optional variant below.
ETestType StringToTestType(const std::wstring& text) { return TEST_TYPE.ToType(text, ETestType::Kp4xxSpeaker); }

// Keeps the failure visible instead of substituting a type: both an absent text and one without a
// table entry give an empty result.
std::optional<ETestType> StringOptToTestTypeOpt(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return TEST_TYPE.Find(*text);
}

const std::wstring& TestStateToString(ETestState state) { return TEST_STATE.ToStr(state); }

// Unknown text counts as NotStarted, so an unreadable state is never taken for a verdict such as
// Passed or Error.
ETestState StringToTestState(const std::wstring& text) { return TEST_STATE.ToType(text, ETestState::NotStarted); }

// An empty result means absent or unknown text, while the text "NotStarted" gives a filled
// optional holding that state.
std::optional<ETestState> StringOptToTestStateOpt(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return TEST_STATE.Find(*text);
}

// The window type is the one field that changes its enum on the way; the others are taken over as
// they are.
AudioQualityMeterInfo::AudioQualityMeterInfo(const media::AudioQualityMeterInfo& info)
    : steps(info.Steps),
      windowSize(info.WindowSize),
      sampleFreqHz(info.SampleFreqHz),
      windowType(TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowTypeConv.Forward(info.WindowType)),
      asyncMode(info.AsyncMode) {}

void AudioQualityMeterInfo::CopyTo(media::AudioQualityMeterInfo& info) const {
  info.Steps = steps;
  info.WindowSize = windowSize;
  info.SampleFreqHz = sampleFreqHz;
  // Must use the same converter as the constructor, in the opposite direction, so that an unedited
  // window type returns to the server's value.
  info.WindowType = TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowTypeConv.Backward(windowType);
  info.AsyncMode = asyncMode;
}

CommonTest::CommonTest(const RestApi::CommonTest& test) : description(stdWToQString(test.Description)) {}

// Overwrites the description and leaves whatever else the target holds untouched.
void CommonTest::CopyTo(RestApi::CommonTest& test) const { test.Description = qToStdWString(description); }

TruePeakAndThdNTest::TruePeakAndThdNTest(const RestApi::TruePeakAndThdNTest& test)
    : CommonTest(test),
      sinGendBFS(test.SinGendBFS),
      thdNPercentTolerance(test.ThdNPercentTolerance),
      truePeakUpperTolerance(test.TruePeakUpperTolerance),
      truePeakLowerTolerance(test.TruePeakLowerTolerance) {}

void TruePeakAndThdNTest::CopyTo(RestApi::TruePeakAndThdNTest& test) const {
  // The derived CopyTo hides the base one, so it has to be called by its qualified name; without
  // this call an edited description would not reach the target.
  CommonTest::CopyTo(test);
  test.SinGendBFS = sinGendBFS;
  test.ThdNPercentTolerance = thdNPercentTolerance;
  test.TruePeakUpperTolerance = truePeakUpperTolerance;
  test.TruePeakLowerTolerance = truePeakLowerTolerance;
}

// The tolerances have shorter names here than in RestApi: FrequencyResponseUpperTolerance becomes
// freqUpperTolerance, and CopyTo reverses the same pairing. Upper and lower must stay matched in
// both places.
FrequencyResponseTest::FrequencyResponseTest(const RestApi::FrequencyResponseTest& test)
    : CommonTest(test),
      freqUpperTolerance(test.FrequencyResponseUpperTolerance),
      freqLowerTolerance(test.FrequencyResponseLowerTolerance),
      sinGenFreqLow(test.SinGenFreqLow),
      sinGenFreqHigh(test.SinGenFreqHigh),
      sinGendBFS(test.SinGendBFS) {}

void FrequencyResponseTest::CopyTo(RestApi::FrequencyResponseTest& test) const {
  CommonTest::CopyTo(test);
  test.FrequencyResponseUpperTolerance = freqUpperTolerance;
  test.FrequencyResponseLowerTolerance = freqLowerTolerance;
  test.SinGenFreqLow = sinGenFreqLow;
  test.SinGenFreqHigh = sinGenFreqHigh;
  test.SinGendBFS = sinGendBFS;
}

namespace {
// Keeps order and duplicates, and an empty list stays empty.
std::vector<QString> ToQStrings(const std::vector<std::wstring>& texts) {
  std::vector<QString> out;
  out.reserve(texts.size());
  for (const std::wstring& text : texts) out.push_back(stdWToQString(text));
  return out;
}
}  // namespace

// Takes a full copy, so later edits do not touch the received object until CopyTo is called. A
// record missing from this list would still compile if it can be default-constructed, but would
// then ignore the server's values.
DeviceDiagnosticTestsConfig::DeviceDiagnosticTestsConfig(const RestApi::DeviceDiagnosticTestsConfig& c)
    : qualityMeterInfo(c.QualityMeterInfo),
      parallelQualityMetersAmount(c.ParallelQualityMetersAmount),
      checkNetErrorsAmount(c.CheckNetErrorsAmount),
      sinusGeneratorFreq(c.SinusGeneratorFreq),
      testRestartAmount(c.TestRestartAmount),
      audioFiles(ToQStrings(c.AudioFiles)),
      kp4xxSpeakerTest(c.Kp4xxSpeakerTest),
      kp4xxIncludedMicrophoneTest(c.Kp4xxIncludedMicrophoneTest),
      kp4xxMicrophoneInputTestXLR(c.Kp4xxMicrophoneInputTestXLR),
      kp4xxMicrophoneInputTestJack(c.Kp4xxMicrophoneInputTestJack),
      kp4xxMicrophoneInputTestAddXLR(c.Kp4xxMicrophoneInputTestAddXLR),
      kp4xxMicrophoneInputTestAddJack(c.Kp4xxMicrophoneInputTestAddJack),
      kp4xxHeadsetMicrophoneInputTest(c.Kp4xxHeadsetMicrophoneInputTest),
      kp4xxHeadsetHeadphoneOutputTest(c.Kp4xxHeadsetHeadphoneOutputTest),
      kp4xxLineOutputTest(c.Kp4xxLineOutputTest),
      kp4xxGpioTest(c.Kp4xxGpioTest),
      kp404SpeakerTest(c.Kp404SpeakerTest),
      kp404HeadsetMicrophoneInputTest(c.Kp404HeadsetMicrophoneInputTest),
      kp404HeadsetHeadphoneOutputTest(c.Kp404HeadsetHeadphoneOutputTest),
      kp404GpioTest(c.Kp404GpioTest),
      kp404LineRelayTest(c.Kp404LineRelayTest),
      kp404LineThdNTest(c.Kp404LineThdNTest),
      kp404LineFrequencyResponseTest(c.Kp404LineFrequencyResponseTest),
      kp404AesRelayTest(c.Kp404AesRelayTest),
      kp404AesThdNTest(c.Kp404AesThdNTest),
      kp404DanteThdNTest(c.Kp404DanteThdNTest),
      kp404DectTest(c.Kp404DectTest),
      kp401ThdNTest(c.Kp401ThdNTest),
      kp401GpioTest(c.Kp401GpioTest) {}

// Writes into an object the caller supplies. The audio file list is the one part read by the
// constructor that is not written here, so the target keeps the list it already has.
void DeviceDiagnosticTestsConfig::CopyTo(RestApi::DeviceDiagnosticTestsConfig& c) const {
  qualityMeterInfo.CopyTo(c.QualityMeterInfo);
  c.ParallelQualityMetersAmount = parallelQualityMetersAmount;
  c.CheckNetErrorsAmount = checkNetErrorsAmount;
  c.SinusGeneratorFreq = sinusGeneratorFreq;
  c.TestRestartAmount = testRestartAmount;
  kp4xxSpeakerTest.CopyTo(c.Kp4xxSpeakerTest);
  kp4xxIncludedMicrophoneTest.CopyTo(c.Kp4xxIncludedMicrophoneTest);
  kp4xxMicrophoneInputTestXLR.CopyTo(c.Kp4xxMicrophoneInputTestXLR);
  kp4xxMicrophoneInputTestJack.CopyTo(c.Kp4xxMicrophoneInputTestJack);
  kp4xxMicrophoneInputTestAddXLR.CopyTo(c.Kp4xxMicrophoneInputTestAddXLR);
  kp4xxMicrophoneInputTestAddJack.CopyTo(c.Kp4xxMicrophoneInputTestAddJack);
  kp4xxHeadsetMicrophoneInputTest.CopyTo(c.Kp4xxHeadsetMicrophoneInputTest);
  kp4xxHeadsetHeadphoneOutputTest.CopyTo(c.Kp4xxHeadsetHeadphoneOutputTest);
  kp4xxLineOutputTest.CopyTo(c.Kp4xxLineOutputTest);
  kp4xxGpioTest.CopyTo(c.Kp4xxGpioTest);
  kp404SpeakerTest.CopyTo(c.Kp404SpeakerTest);
  kp404HeadsetMicrophoneInputTest.CopyTo(c.Kp404HeadsetMicrophoneInputTest);
  kp404HeadsetHeadphoneOutputTest.CopyTo(c.Kp404HeadsetHeadphoneOutputTest);
  kp404GpioTest.CopyTo(c.Kp404GpioTest);
  kp404LineRelayTest.CopyTo(c.Kp404LineRelayTest);
  kp404LineThdNTest.CopyTo(c.Kp404LineThdNTest);
  kp404LineFrequencyResponseTest.CopyTo(c.Kp404LineFrequencyResponseTest);
  kp404AesRelayTest.CopyTo(c.Kp404AesRelayTest);
  kp404AesThdNTest.CopyTo(c.Kp404AesThdNTest);
  kp404DanteThdNTest.CopyTo(c.Kp404DanteThdNTest);
  kp404DectTest.CopyTo(c.Kp404DectTest);
  kp401ThdNTest.CopyTo(c.Kp401ThdNTest);
  kp401GpioTest.CopyTo(c.Kp401GpioTest);
}

namespace {
// Pairs a test type with the place of its record inside the configuration. A member pointer names
// the field without naming an object, so one constant table serves every configuration instance.
template <class Record>
struct Member {
  ETestType type;
  Record DeviceDiagnosticTestsConfig::*member;
};
using C = DeviceDiagnosticTestsConfig;
using T = ETestType;
// The three families do not overlap: seven types here, fifteen in the next table and one frequency
// response type make up all 23 named types.
constexpr Member<CommonTest> kCommonTests[] = {
    {T::Kp4xxSpeaker, &C::kp4xxSpeakerTest}, {T::Kp4xxIncludedMicrophone, &C::kp4xxIncludedMicrophoneTest},
    {T::Kp4xxGpio, &C::kp4xxGpioTest},       {T::Kp404Speaker, &C::kp404SpeakerTest},
    {T::Kp404Gpio, &C::kp404GpioTest},       {T::Kp404Dect, &C::kp404DectTest},
    {T::Kp401Gpio, &C::kp401GpioTest},
};
// The relay tests belong here too, since their records carry the same level and tolerance fields
// as the THD+N ones.
constexpr Member<TruePeakAndThdNTest> kTruePeakAndThdNTests[] = {
    {T::Kp4xxMicrophoneInputXLR, &C::kp4xxMicrophoneInputTestXLR},
    {T::Kp4xxMicrophoneInputJack, &C::kp4xxMicrophoneInputTestJack},
    {T::Kp4xxMicrophoneInputAddXLR, &C::kp4xxMicrophoneInputTestAddXLR},
    {T::Kp4xxMicrophoneInputAddJack, &C::kp4xxMicrophoneInputTestAddJack},
    {T::Kp4xxHeadsetMicrophoneInput, &C::kp4xxHeadsetMicrophoneInputTest},
    {T::Kp4xxHeadsetHeadphoneOutput, &C::kp4xxHeadsetHeadphoneOutputTest},
    {T::Kp4xxLineOutput, &C::kp4xxLineOutputTest},
    {T::Kp404HeadsetMicrophoneInput, &C::kp404HeadsetMicrophoneInputTest},
    {T::Kp404HeadsetHeadphoneOutput, &C::kp404HeadsetHeadphoneOutputTest},
    {T::Kp404LineRelay, &C::kp404LineRelayTest},
    {T::Kp404LineThdN, &C::kp404LineThdNTest},
    {T::Kp404AesRelay, &C::kp404AesRelayTest},
    {T::Kp404AesThdN, &C::kp404AesThdNTest},
    {T::Kp404DanteThdN, &C::kp404DanteThdNTest},
    {T::Kp401ThdN, &C::kp401ThdNTest},
};

// The record type is deduced from the table, so the result needs no cast. For Kp404LineThdN the
// search of the second table stops at that entry and returns the address of
// config.kp404LineThdNTest; Kp4xxGpio is not in that table and gives null. The pointer refers into
// the configuration, so writing through it edits the configuration, and it must not outlive it.
template <class Record, std::size_t N>
Record* Find(C& config, const Member<Record> (&table)[N], ETestType type) {
  for (const Member<Record>& entry : table)
    if (entry.type == type) return &(config.*entry.member);
  return nullptr;
}
}  // namespace

// Null for a type of another family, even though those records derive from CommonTest:
// Kp4xxLineOutput, for example, is found only through TruePeakAndThdNTestOf.
CommonTest* DeviceDiagnosticTestsConfig::CommonTestOf(ETestType type) { return Find(*this, kCommonTests, type); }

TruePeakAndThdNTest* DeviceDiagnosticTestsConfig::TruePeakAndThdNTestOf(ETestType type) {
  return Find(*this, kTruePeakAndThdNTests, type);
}

// A single type uses this record, so a comparison replaces the table; a second such type would
// need its own case here.
FrequencyResponseTest* DeviceDiagnosticTestsConfig::FrequencyResponseTestOf(ETestType type) {
  return type == ETestType::Kp404LineFrequencyResponse ? &kp404LineFrequencyResponseTest : nullptr;
}

}  // namespace TolVoder::Ui::Diagnostic
