/*
 * Supplies the default instructions, levels and limits of the device tests and converts the whole
 * configuration to and from JSON. ForEachTest holds the one table that pairs each JSON key with
 * its entry, and both directions walk it, so they cannot disagree on a key. Reading is a merge: it
 * starts from the defaults or from earlier values and replaces only what the source gives in the
 * right kind, except for the audio file list, which is always read afresh. No range is checked
 * here.
 */
#include "rest/DeviceDiagnosticTestsConfig.h"

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

// The operator instructions the tests start with, exactly as the server's own defaults.
const wchar_t* const kListenToSpeaker =
    L"Проверка качества звука из динамика на слух. Отсутствуют посторонние звуки, треск, дребезг. "
    L"Проверить с LAN1 и LAN2.";
const wchar_t* const kListenToMicrophone =
    L"Проверка качества звука с микрофона на слух. Отсутствуют посторонние звуки, треск, дребезг.";
// The level in this text is typed by hand and repeats the -34 passed for the same test in
// ResetTestsInfo. Nothing derives one from the other, so change both together; the same holds for
// the -58 of the headset text.
const wchar_t* const kFeedXlr = L"Подать на микрофонный вход XLR сигнал: синус 1кГц -34дБн";
const wchar_t* const kFeedJack = L"Подать на микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
const wchar_t* const kFeedAddXlr = L"Подать на дополнительный микрофонный вход XLR сигнал: синус 1кГц -34дБн";
const wchar_t* const kFeedAddJack = L"Подать на дополнительный микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
const wchar_t* const kFeedHeadset = L"Подать на микрофонный вход гарнитуры сигнал: синус 1кГц -58дБн.";
const wchar_t* const kConnectHeadphones =
    L"Подключить выход наушников ко входам абонентов \"404-0033 ABON01\" и \"404-0033 ABON02\".";
const wchar_t* const kConnectLineOut =
    L"Подключить линейный выход ко входам абонентов \"404-0033 ABON01\" и \"404-0033 ABON02\".";
const wchar_t* const kGpioLoop = L"Подключить кабель \"петля\" к разъёмам GPIO.";
const wchar_t* const kRj45Loop = L"Установить заглушки \"петля\" на разъёмы RJ-45 \"Вход/Выход\".";
const wchar_t* const kDanteRouting = L"Скоммутировать входы на выходы в контроллере Dante";
const wchar_t* const kManualCheck = L"Ручная проверка . Кнопки \"ПРОЙДЕНО\" и \"ОШИБКА\".";
const wchar_t* const kIniMixMode =
    L"Установить в файле ini режим входа MIX (M). Соединить выходы 1,2 со входами \"Левый\" и "
    L"\"Правый\".";

// Takes the base type, so it also serves the frequency response entry, where it sets the
// description and leaves the numbers alone.
void SetCommon(CommonTest& test, const wchar_t* description) { test.Description = description; }

// Sets all members of the entry, so nothing survives from earlier values. The upper limit comes
// before the lower one; as all four numbers are floats, swapped arguments would compile unnoticed.
void SetTruePeak(TruePeakAndThdNTest& test, const wchar_t* description, float dBFS, float thdN, float upper,
                 float lower) {
  test.Description = description;
  test.SinGendBFS = dBFS;
  test.ThdNPercentTolerance = thdN;
  test.TruePeakUpperTolerance = upper;
  test.TruePeakLowerTolerance = lower;
}

// A number member keeps its value unless the key holds a JSON number (an integer from 0 to
// 4294967295 for the frequencies).
template <class T>
void Keep(const JSON::Value& in, std::wstring_view key, T& member) {
  // The current value is passed as the fallback and assigned back to itself when the key gives
  // nothing usable: a level of -34 with no "SinGendBFS" in the source stays -34.
  member = Rules::Get<T>(in, key, member);
}

}  // namespace

void CommonTest::GetToJson(JSON::Value& out) const { out[L"Description"] = Description; }

bool CommonTest::SetFromJson(const JSON::Value& in) {
  Keep(in, L"Description", Description);
  return true;
}

// Hides the base method and does not override it, since neither is virtual. Called through a
// CommonTest reference, an entry would write its description only, so callers must keep the exact
// type.
void TruePeakAndThdNTest::GetToJson(JSON::Value& out) const {
  CommonTest::GetToJson(out);
  Rules::Put(out, L"SinGendBFS", SinGendBFS);
  Rules::Put(out, L"ThdNPercentTolerance", ThdNPercentTolerance);
  Rules::Put(out, L"TruePeakUpperTolerance", TruePeakUpperTolerance);
  Rules::Put(out, L"TruePeakLowerTolerance", TruePeakLowerTolerance);
}

bool TruePeakAndThdNTest::SetFromJson(const JSON::Value& in) {
  CommonTest::SetFromJson(in);
  Keep(in, L"SinGendBFS", SinGendBFS);
  Keep(in, L"ThdNPercentTolerance", ThdNPercentTolerance);
  Keep(in, L"TruePeakUpperTolerance", TruePeakUpperTolerance);
  Keep(in, L"TruePeakLowerTolerance", TruePeakLowerTolerance);
  return true;
}

void FrequencyResponseTest::GetToJson(JSON::Value& out) const {
  CommonTest::GetToJson(out);
  Rules::Put(out, L"FrequencyResponseUpperTolerance", FrequencyResponseUpperTolerance);
  Rules::Put(out, L"FrequencyResponseLowerTolerance", FrequencyResponseLowerTolerance);
  out[L"RefSinGenFreq"] = RefSinGenFreq;
  out[L"SinGenFreqLow"] = SinGenFreqLow;
  out[L"SinGenFreqHigh"] = SinGenFreqHigh;
  Rules::Put(out, L"SinGendBFS", SinGendBFS);
}

// The reference frequency is a constant and is not looked up: a source that says 900 still leads
// to 1000 at the next write.
bool FrequencyResponseTest::SetFromJson(const JSON::Value& in) {
  CommonTest::SetFromJson(in);
  Keep(in, L"FrequencyResponseUpperTolerance", FrequencyResponseUpperTolerance);
  Keep(in, L"FrequencyResponseLowerTolerance", FrequencyResponseLowerTolerance);
  Keep(in, L"SinGenFreqLow", SinGenFreqLow);
  Keep(in, L"SinGenFreqHigh", SinGenFreqHigh);
  Keep(in, L"SinGendBFS", SinGendBFS);
  return true;
}

// Self is deduced as const for writing and as non-const for reading, so one list serves both. A
// new test needs a line here as well as its member and its defaults in ResetTestsInfo; without the
// line it would be neither sent nor read.
template <class Self, class Fn>
void DeviceDiagnosticTestsConfig::ForEachTest(Self& self, Fn&& fn) {
  fn(L"Kp4xxSpeakerTest", self.Kp4xxSpeakerTest);
  fn(L"Kp4xxIncludedMicrophoneTest", self.Kp4xxIncludedMicrophoneTest);
  fn(L"Kp4xxMicrophoneInputTestXLR", self.Kp4xxMicrophoneInputTestXLR);
  fn(L"Kp4xxMicrophoneInputTestJack", self.Kp4xxMicrophoneInputTestJack);
  fn(L"Kp4xxMicrophoneInputTestAddXLR", self.Kp4xxMicrophoneInputTestAddXLR);
  fn(L"Kp4xxMicrophoneInputTestAddJack", self.Kp4xxMicrophoneInputTestAddJack);
  fn(L"Kp4xxHeadsetMicrophoneInputTest", self.Kp4xxHeadsetMicrophoneInputTest);
  fn(L"Kp4xxHeadsetHeadphoneOutputTest", self.Kp4xxHeadsetHeadphoneOutputTest);
  fn(L"Kp4xxLineOutputTest", self.Kp4xxLineOutputTest);
  fn(L"Kp4xxGpioTest", self.Kp4xxGpioTest);
  fn(L"Kp404SpeakerTest", self.Kp404SpeakerTest);
  fn(L"Kp404HeadsetMicrophoneInputTest", self.Kp404HeadsetMicrophoneInputTest);
  fn(L"Kp404HeadsetHeadphoneOutputTest", self.Kp404HeadsetHeadphoneOutputTest);
  fn(L"Kp404GpioTest", self.Kp404GpioTest);
  fn(L"Kp404LineRelayTest", self.Kp404LineRelayTest);
  fn(L"Kp404LineThdNTest", self.Kp404LineThdNTest);
  fn(L"Kp404LineFrequencyResponseTest", self.Kp404LineFrequencyResponseTest);
  fn(L"Kp404AesRelayTest", self.Kp404AesRelayTest);
  fn(L"Kp404AesThdNTest", self.Kp404AesThdNTest);
  fn(L"Kp404DanteThdNTest", self.Kp404DanteThdNTest);
  fn(L"Kp404DectTest", self.Kp404DectTest);
  fn(L"Kp401ThdNTest", self.Kp401ThdNTest);
  fn(L"Kp401GpioTest", self.Kp401GpioTest);
}

DeviceDiagnosticTestsConfig::DeviceDiagnosticTestsConfig() { ResetTestsInfo(); }

void DeviceDiagnosticTestsConfig::ResetTestsInfo() {
  SetCommon(Kp4xxSpeakerTest, kListenToSpeaker);
  SetCommon(Kp4xxIncludedMicrophoneTest, kListenToMicrophone);
  // The numbers are generator level, THD+N limit, upper and lower true-peak limit: here -34 dBFS,
  // 0.1 percent and a window from -1.5 to -0.5 dBFS.
  SetTruePeak(Kp4xxMicrophoneInputTestXLR, kFeedXlr, -34, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp4xxMicrophoneInputTestJack, kFeedJack, -34, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp4xxMicrophoneInputTestAddXLR, kFeedAddXlr, -34, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp4xxMicrophoneInputTestAddJack, kFeedAddJack, -34, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp4xxHeadsetMicrophoneInputTest, kFeedHeadset, -58, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp4xxHeadsetHeadphoneOutputTest, kConnectHeadphones, -1, 0.5f, -7.5f, -8.5f);
  SetTruePeak(Kp4xxLineOutputTest, kConnectLineOut, -1, 0.5f, -7.5f, -8.5f);
  SetCommon(Kp4xxGpioTest, kGpioLoop);
  SetCommon(Kp404SpeakerTest, kListenToSpeaker);
  SetTruePeak(Kp404HeadsetMicrophoneInputTest, kFeedHeadset, -58, 0.1f, -0.5f, -1.5f);
  SetTruePeak(Kp404HeadsetHeadphoneOutputTest, kConnectHeadphones, -1, 0.5f, -7.5f, -8.5f);
  SetCommon(Kp404GpioTest, kGpioLoop);
  // The two relay tests get a window 2 dB wide, from -2.5 to -0.5; the other true-peak entries get
  // 1 dB.
  SetTruePeak(Kp404LineRelayTest, L"", -2, 0.1f, -0.5f, -2.5f);
  SetTruePeak(Kp404LineThdNTest, kRj45Loop, -2, 0.01f, -0.5f, -1.5f);
  // Assigning a new object brings back the numbers from the member initialisers in the header. It
  // also clears the description, so SetCommon has to follow it.
  Kp404LineFrequencyResponseTest = FrequencyResponseTest();
  SetCommon(Kp404LineFrequencyResponseTest, kRj45Loop);
  SetTruePeak(Kp404AesRelayTest, L"", -2, 0.1f, -0.5f, -2.5f);
  SetTruePeak(Kp404AesThdNTest, kRj45Loop, -1, 0.005f, -0.5f, -1.5f);
  SetTruePeak(Kp404DanteThdNTest, kDanteRouting, -1, 0.005f, -0.5f, -1.5f);
  SetCommon(Kp404DectTest, kManualCheck);
  SetTruePeak(Kp401ThdNTest, kIniMixMode, -1, 0.01f, -0.5f, -1.5f);
  SetCommon(Kp401GpioTest, kGpioLoop);
}

// The four counts repeat the member initialisers in the header. Change a default in both places,
// or a new object and a reset one will differ.
void DeviceDiagnosticTestsConfig::Reset() {
  QualityMeterInfo = media::AudioQualityMeterInfo();
  ParallelQualityMetersAmount = 1;
  CheckNetErrorsAmount = 1;
  SinusGeneratorFreq = 1000;
  TestRestartAmount = 1;
  ResetTestsInfo();
}

void DeviceDiagnosticTestsConfig::GetToJson(JSON::Value& out) const {
  Rules::PutRecord(out, L"QualityMeterInfo", QualityMeterInfo,
                   [](const media::AudioQualityMeterInfo& m, JSON::Value& v) { m.GetToJson(v); });
  out[L"ParallelQualityMetersAmount"] = ParallelQualityMetersAmount;
  out[L"CheckNetErrorsAmount"] = CheckNetErrorsAmount;
  out[L"SinusGeneratorFreq"] = SinusGeneratorFreq;
  out[L"TestRestartAmount"] = TestRestartAmount;
  Rules::WriteTexts(out, L"AudioFiles", AudioFiles);
  // The parameter is generic so that each entry arrives with its own type and its own GetToJson
  // runs.
  ForEachTest(*this, [&out](const wchar_t* key, const auto& test) {
    Rules::PutRecord(out, key, test, [](const auto& t, JSON::Value& v) { t.GetToJson(v); });
  });
}

bool DeviceDiagnosticTestsConfig::SetFromJson(const JSON::Value& in) {
  if (const JSON::Value* meter = in.Find(L"QualityMeterInfo")) QualityMeterInfo.SetFromJson(*meter);
  // The counts are stored without a cap: 50 parallel meters stay 50 here and in the next write,
  // while UsableParallelQualityMeters gives 32.
  Keep(in, L"ParallelQualityMetersAmount", ParallelQualityMetersAmount);
  Keep(in, L"CheckNetErrorsAmount", CheckNetErrorsAmount);
  Keep(in, L"SinusGeneratorFreq", SinusGeneratorFreq);
  Keep(in, L"TestRestartAmount", TestRestartAmount);
  // Unlike the members around it, the list does not outlive a missing key: reading an empty object
  // keeps the counts but empties AudioFiles.
  Rules::ReadTexts(in.FindEx(L"AudioFiles").second, AudioFiles);
  ForEachTest(*this, [&in](const wchar_t* key, auto& test) {
    const JSON::Value* entry = in.FindEx(key).second;
    // An entry is merged and not replaced. With the defaults in place, {"Kp404LineThdNTest":
    // {"SinGendBFS": -3}} moves that level from -2 to -3 and keeps the 0.01 percent limit and the
    // instruction.
    if (entry != nullptr && entry->Type() == JSON::Type_Object) test.SetFromJson(*entry);
  });
  return true;
}

}  // namespace RestApi
