// The two stored values of the device tests: their exact JSON form, every member read back from
// missing, wrongly typed and out-of-range input, the folding of a device's verdicts into one
// state, and the results key per server connection profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "ui/diagnostics/StorageValues.h"

namespace {

using namespace TolVoder::Ui::Diagnostic;

JSON::Value Parse(const std::string& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text;
  return value;
}

template <class T>
std::string Written(const T& record) {
  JSON::Value out;
  record.GetToJson(out);
  return out.GetUtf8String();
}

TEST(LocalTestSettingsJson, WrittenFormAndRoundTrip) {
  LocalTestSettings settings;
  EXPECT_EQ(Written(settings),
            R"({"Kp404HeadsetHeadphoneOutputLeftAbonentId":"","Kp404HeadsetHeadphoneOutputRightAbonentId":"",)"
            R"("Kp4xxHeadsetHeadphoneOutputLeftAbonentId":"","Kp4xxHeadsetHeadphoneOutputRightAbonentId":"",)"
            R"("Kp4xxIncludedMicrophoneOutAbonentId":"","Kp4xxLineOutputLeftAbonentId":"",)"
            R"("Kp4xxLineOutputRightAbonentId":"","PauseAfterHeadsetSwitchingMs":1500,)"
            R"("PauseBeforeStartingQualityMetersMs":1000})");
  settings.pauseBeforeStartingQualityMetersMs = 4294967295u;
  settings.pauseAfterHeadsetSwitchingMs = 0;
  for (std::wstring& id : settings.GetAllStrSettingsValues()) id = L"id" + std::to_wstring(id.size() + 1);
  settings.kp404HeadsetHeadphoneOutputRightAbonentId = L"KP404-2.02";
  LocalTestSettings back;
  back.SetFromJson(Parse(Written(settings)));
  EXPECT_EQ(back, settings);
}

TEST(LocalTestSettingsJson, EachMemberFallsBackToItsDefaultNotItsPreviousValue) {
  const struct {
    const char* json;
    std::uint32_t before;
    std::uint32_t after;
    const wchar_t* micId;
  } cases[] = {
      {R"({"PauseAfterHeadsetSwitchingMs":200})", 1000, 200, L""},
      {R"({"PauseBeforeStartingQualityMetersMs":"5"})", 1000, 1500, L""},
      {R"({"PauseBeforeStartingQualityMetersMs":1000.0})", 1000, 1500, L""},
      {R"({"PauseBeforeStartingQualityMetersMs":-5})", 1000, 1500, L""},
      {R"({"PauseBeforeStartingQualityMetersMs":4294967296})", 1000, 1500, L""},
      {R"({"PauseBeforeStartingQualityMetersMs":0,"PauseAfterHeadsetSwitchingMs":4294967295})", 0, 4294967295u, L""},
      {R"({"Kp4xxIncludedMicrophoneOutAbonentId":7})", 1000, 1500, L""},
      {R"({"Kp4xxIncludedMicrophoneOutAbonentId":"A.01"})", 1000, 1500, L"A.01"},
      {R"([1,2])", 1000, 1500, L""},
      {R"("text")", 1000, 1500, L""},
  };
  for (const auto& c : cases) {
    LocalTestSettings settings;
    settings.pauseBeforeStartingQualityMetersMs = 1;
    settings.pauseAfterHeadsetSwitchingMs = 2;
    for (std::wstring& id : settings.GetAllStrSettingsValues()) id = L"old";
    EXPECT_TRUE(settings.SetFromJson(Parse(c.json)));
    EXPECT_EQ(settings.pauseBeforeStartingQualityMetersMs, c.before) << c.json;
    EXPECT_EQ(settings.pauseAfterHeadsetSwitchingMs, c.after) << c.json;
    EXPECT_EQ(settings.kp4xxIncludedMicrophoneOutAbonentId, c.micId) << c.json;
    EXPECT_EQ(settings.kp404HeadsetHeadphoneOutputRightAbonentId, L"") << c.json;
  }
}

TEST(LocalTestSettingsJson, SettingsAreAddressedByTheirExactKeys) {
  LocalTestSettings settings;
  ASSERT_NE(settings.FindStrSetting(L"Kp4xxLineOutputLeftAbonentId"), nullptr);
  *settings.FindStrSetting(L"Kp4xxLineOutputLeftAbonentId") = L"X";
  EXPECT_EQ(settings.kp4xxLineOutputLeftAbonentId, L"X");
  EXPECT_EQ(settings.FindStrSetting(L"kp4xxLineOutputLeftAbonentId"), nullptr);
  EXPECT_EQ(settings.FindStrSetting(L"PauseAfterHeadsetSwitchingMs"), nullptr);
  EXPECT_EQ(settings.GetAllStrSettingsValues().size(), 7u);
}

TEST(DiagnosticResultsJson, WrittenFormAndUnreadableMembers) {
  DiagnosticResults results;
  EXPECT_EQ(Written(results), R"({"Results":[]})");
  results.results.emplace_back(L"KP404-2", ETestType::Kp404Dect, ETestState::PreparationError, 4);
  results.results.emplace_back(L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2);
  results.results.back().testResults.emplace_back(ETestType::Kp401ThdN, ETestState::Error);
  EXPECT_EQ(Written(results),
            R"({"Results":[{"DeviceId":"KP404-2","TestResults":[{"TestState":"","TestType":"Kp404Dect"}],)"
            R"("TestsAmount":4},{"DeviceId":"KP401-1","TestResults":[{"TestState":"Passed","TestType":"Kp401Gpio"},)"
            R"({"TestState":"Error","TestType":"Kp401ThdN"}],"TestsAmount":2}]})");
  DiagnosticResults back;
  back.SetFromJson(Parse(Written(results)));
  ASSERT_EQ(back.results.size(), 2u);
  // PreparationError has no name: it reads back as NotStarted.
  EXPECT_EQ(back.results[0].testResults[0], TestResult(ETestType::Kp404Dect, ETestState::NotStarted));
  EXPECT_EQ(back.results[1], results.results[1]);

  const struct {
    const char* json;
    std::size_t entries;
  } lists[] = {{R"({})", 0}, {R"({"Results":{}})", 0}, {R"({"Results":[1,"x",[]]})", 3}, {R"(17)", 0}};
  for (const auto& c : lists) {
    back.results.emplace_back();
    back.SetFromJson(Parse(c.json));
    ASSERT_EQ(back.results.size(), c.entries) << c.json;
    for (const DeviceTestsInfo& entry : back.results) EXPECT_EQ(entry, DeviceTestsInfo()) << c.json;
  }
}

TEST(DiagnosticResultsJson, DeviceEntryMembersFromEveryKindOfInput) {
  const struct {
    const char* json;
    const wchar_t* id;
    std::uint32_t amount;
    std::vector<TestResult> results;
  } cases[] = {
      {R"({"DeviceId":5,"TestsAmount":"3"})", L"", 0, {}},
      {R"({"DeviceId":"D","TestsAmount":-1})", L"D", 4294967295u, {}},
      {R"({"TestsAmount":2147483647})", L"", 2147483647u, {}},
      // Written amounts of 2^31 and more read back as written.
      {R"({"TestsAmount":2147483648})", L"", 2147483648u, {}},
      {R"({"TestsAmount":4294967295})", L"", 4294967295u, {}},
      {R"({"TestsAmount":4294967296})", L"", 0, {}},
      {R"({"TestsAmount":-2147483649})", L"", 0, {}},
      {R"({"TestsAmount":1.0})", L"", 0, {}},
      {R"({"TestResults":"x"})", L"", 0, {}},
      {R"({"TestResults":[{"TestType":"Kp404Dect","TestState":"Passed"},{"TestType":"","TestState":"Error"},)"
       R"({"TestType":3},{},7]})",
       L"",
       0,
       {{ETestType::Kp404Dect, ETestState::Passed},
        {ETestType::None, ETestState::Error},
        {ETestType::None, ETestState::NotStarted},
        {ETestType::None, ETestState::NotStarted},
        {ETestType::None, ETestState::NotStarted}}},
  };
  for (const auto& c : cases) {
    DeviceTestsInfo entry(L"old", ETestType::Kp4xxGpio, ETestState::Passed, 9);
    EXPECT_TRUE(entry.SetFromJson(Parse(c.json)));
    EXPECT_EQ(entry.deviceId, c.id) << c.json;
    EXPECT_EQ(entry.testsAmount, c.amount) << c.json;
    EXPECT_EQ(entry.testResults, c.results) << c.json;
  }
}

TEST(DiagnosticResultsAggregation, FoldsTheResultsOfOneDevice) {
  using S = ETestState;
  using T = ETestType;
  const struct {
    std::vector<TestResult> results;
    std::uint32_t amount;
    S expected;
  } cases[] = {
      {{}, 0, S::Passed},
      {{}, 3, S::NotStarted},
      {{{T::Kp4xxSpeaker, S::Passed}, {T::Kp4xxGpio, S::Passed}}, 2, S::Passed},
      {{{T::Kp4xxSpeaker, S::Passed}, {T::Kp4xxGpio, S::Passed}}, 3, S::InProgress},
      {{{T::Kp4xxSpeaker, S::Passed}, {T::Kp4xxGpio, S::Error}}, 2, S::Error},
      {{{T::Kp4xxSpeaker, S::Error}, {T::Kp4xxGpio, S::InProgress}}, 9, S::Error},
      {{{T::Kp4xxSpeaker, S::NotStarted}, {T::Kp4xxGpio, S::NotStarted}}, 2, S::NotStarted},
      {{{T::Kp4xxSpeaker, S::NotStarted}, {T::Kp4xxGpio, S::Passed}}, 2, S::InProgress},
      {{{T::Kp4xxSpeaker, S::PreparationError}}, 1, S::InProgress},
      {{{T::Kp4xxSpeaker, S::Preparation}, {T::Kp4xxGpio, S::Passed}}, 1, S::InProgress},
      // None-typed results are skipped, whatever their state, but count among the results.
      {{{T::None, S::Error}}, 1, S::Passed},
      {{{T::None, S::Error}}, 2, S::NotStarted},
      {{{T::None, S::NotStarted}, {T::Kp4xxGpio, S::Passed}}, 2, S::Passed},
      {{{T::Kp4xxGpio, static_cast<S>(17)}}, 1, S::Passed},
  };
  int row = 0;
  for (const auto& c : cases) {
    DeviceTestsInfo entry;
    entry.testResults = c.results;
    entry.testsAmount = c.amount;
    EXPECT_EQ(entry.GetAggregatedState(), c.expected) << "row " << row;
    ++row;
  }
}

TEST(DiagnosticResultsStorage, KeyPerProfileAndTypedValues) {
  EXPECT_EQ(DiagnosticResults::GetStorageKey(L"5"), L"DiagnosticResults5");
  EXPECT_EQ(DiagnosticResults::GetStorageKey(L""), L"DiagnosticResults");
  EXPECT_EQ(std::wstring(LocalTestSettingsKey), L"LocalTestSettings");
  // Both value types are registered, permanent and start from the defaults.
  const auto results = DiagnosticResultsValue::CreateNewValue();
  const auto settings = LocalTestSettingsValue::CreateNewValue();
  ASSERT_TRUE(results && settings);
  EXPECT_TRUE(results->IsPermanent());
  EXPECT_TRUE(settings->IsPermanent());
  EXPECT_TRUE(results->results.empty());
  EXPECT_EQ(static_cast<const LocalTestSettings&>(*settings), LocalTestSettings());
}

}  // namespace
