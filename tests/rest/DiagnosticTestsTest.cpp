// The device acceptance tests' state with its quality-meter results, and their configuration
// with the 23 test entries and their defaults.
#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonException.h"
#include "base/utfconv.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Fixture;
using rest_test::Json;
using rest_test::Written;

// The comparison is exact, so the fixture has to be in the writer's own form, key order included;
// reformatting it breaks the test although the data stay the same. The size assertions come before
// the indexing, because a failed EXPECT would go on into a missing element.
TEST(DiagnosticTestsState, FixtureReadsAndWritesBack) {
  const std::wstring text = Fixture("diagnostic_tests_state.json");
  DeviceDiagnosticTestsState state;
  ASSERT_TRUE(state.SetFromJson(Json(text)));
  ASSERT_TRUE(state.QualityMeterResults.has_value());
  ASSERT_EQ(state.QualityMeterResults->size(), 2u);
  const QualityMeterResult& bad = (*state.QualityMeterResults)[1];
  EXPECT_TRUE(bad.NetWorkError);
  EXPECT_EQ(bad.Thdn.ValueAvg, 4.5);
  EXPECT_EQ(Written(state), text);
  // Wrapping the state leaves its text unchanged, so the expected notification can be built around
  // the fixture text.
  const DeviceDiagnosticTestsStateChangeNotify notify(state);
  EXPECT_EQ(Written(notify), L"{\"State\":" + text + L",\"Type\":\"DeviceDiagnosticTestsStateChangeNotify\"}");
}

// Each case reads into a state that already holds one file and two results. What is written
// afterwards therefore shows whether the old content was replaced.
TEST(DiagnosticTestsState, ListsAndResults) {
  struct Case {
    const wchar_t* json;
    const wchar_t* written;
  };
  // The text of a result whose members all have their defaults. An element that is no object, such
  // as 5, still takes a place in the list as such a result.
  const wchar_t* kNewResult =
      LR"({"AbonentId":"","NetWorkError":false,"Sn":{"ValueAvg":0.0,"ValueMax":0.0,"ValueMin":0.0},)"
      LR"("Thdn":{"ValueAvg":0.0,"ValueMax":0.0,"ValueMin":0.0},"TolDeviceId":""})";
  // An absent key leaves its list without a value, so it is not written at all, while a value that
  // is no array gives a list that is present but empty. Reading file names ends at the first
  // element that is no text: of "a.wav", 5, "b.wav" only "a.wav" remains.
  const Case cases[] = {
      {L"{}", L"{}"},
      {LR"({"OpenedWaveFiles":[]})", LR"({"OpenedWaveFiles":[]})"},
      {LR"({"OpenedWaveFiles":["a.wav",5,"b.wav"]})", LR"({"OpenedWaveFiles":["a.wav"]})"},
      {LR"({"OpenedWaveFiles":"a.wav","QualityMeterResults":{}})",
       LR"({"OpenedWaveFiles":[],"QualityMeterResults":[]})"},
      {LR"({"QualityMeterResults":[5]})", nullptr},
      {LR"({"QualityMeterResults":[{"AbonentId":"a1","NetWorkError":1,"Thdn":7}]})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    DeviceDiagnosticTestsState state;
    state.OpenedWaveFiles.emplace(1, L"old.wav");
    state.QualityMeterResults.emplace(2);
    ASSERT_TRUE(state.SetFromJson(Json(c.json)));
    // A null expectation marks inputs for which the loop checks only that reading succeeds; their
    // content is checked below.
    if (c.written != nullptr) {
      EXPECT_EQ(Written(state), c.written);
    }
  }
  DeviceDiagnosticTestsState state;
  state.SetFromJson(Json(LR"({"QualityMeterResults":[5]})"));
  EXPECT_EQ(Written(state), std::wstring(LR"({"QualityMeterResults":[)") + kNewResult + L"]}");
  // The second read replaces the list instead of adding to it, so index 0 is now "a1" and not the
  // default result read before. The number 1 counts as true for the flag, and the 7 given for Thdn
  // leaves its values at 0.0.
  state.SetFromJson(Json(LR"({"QualityMeterResults":[{"AbonentId":"a1","NetWorkError":1,"Thdn":7}]})"));
  const QualityMeterResult& one = (*state.QualityMeterResults)[0];
  EXPECT_EQ(one.AbonentId, L"a1");
  EXPECT_EQ(one.TolDeviceId, L"");
  EXPECT_TRUE(one.NetWorkError);
  EXPECT_EQ(one.Thdn.ValueMax, 0.0);
  // A root that is no object throws instead of returning false, so callers have to be ready for
  // both.
  EXPECT_THROW(state.SetFromJson(Json(L"[]")), JSON::Exception);
  EXPECT_TRUE(state.QualityMeterResults.has_value());  // nothing changed
}

// State may be missing and is then written as an empty object, but a State of the wrong kind
// throws.
TEST(DiagnosticTestsState, Notification) {
  DeviceDiagnosticTestsStateChangeNotify notify;
  ASSERT_TRUE(notify.FromJson(Json(LR"({"Type":"DeviceDiagnosticTestsStateChangeNotify"})")));
  EXPECT_FALSE(notify.State.OpenedWaveFiles.has_value());
  EXPECT_EQ(Written(notify), LR"({"State":{},"Type":"DeviceDiagnosticTestsStateChangeNotify"})");
  EXPECT_THROW(notify.FromJson(Json(LR"({"State":"ready"})")), JSON::Exception);
}

// The fixture pins every written default, so changing a default means changing the fixture too.
TEST(DiagnosticTestsConfig, DefaultEqualsFixture) {
  const DeviceDiagnosticTestsConfig config;
  EXPECT_EQ(Written(config), Fixture("diagnostic_tests_config.json"));
  EXPECT_EQ(config.QualityMeterInfo.Steps, 16u);
  // The instruction texts are kept exactly, the blank before the full stop included.
  EXPECT_EQ(config.Kp404DectTest.Description, L"Ручная проверка . Кнопки \"ПРОЙДЕНО\" и \"ОШИБКА\".");

  // One description is altered first, so the equal texts prove that reading really overwrites
  // members.
  DeviceDiagnosticTestsConfig back;
  back.Kp401GpioTest.Description = L"changed";
  back.SetFromJson(Json(Written(config)));
  EXPECT_EQ(Written(back), Written(config));
}

TEST(DiagnosticTestsConfig, MembersKeepTheirValueOnBadInput) {
  struct Case {
    const wchar_t* json;
    std::uint32_t restarts;
  };
  // The accepted range is that of an unsigned 32-bit number: 4294967295 is taken, and 4294967296,
  // one more, leaves the 7 set before the read.
  const Case cases[] = {{L"-1", 7},
                        {L"2.5", 7},
                        {L"\"3\"", 7},
                        {L"4294967296", 7},
                        {L"null", 7},
                        {L"0", 0},
                        {L"4294967295", 4294967295u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    DeviceDiagnosticTestsConfig config;
    config.TestRestartAmount = 7;
    config.SetFromJson(Json(LR"({"TestRestartAmount":)" + std::wstring(c.json) + L"}"));
    EXPECT_EQ(config.TestRestartAmount, c.restarts);
  }

  DeviceDiagnosticTestsConfig config;
  config.AudioFiles = {L"keep.wav"};
  config.SinusGeneratorFreq = 440;
  ASSERT_TRUE(config.SetFromJson(Json(L"{}")));
  EXPECT_TRUE(config.AudioFiles.empty());  // the only member an absent key changes
  EXPECT_EQ(config.SinusGeneratorFreq, 440u);

  // Wrong or missing members cost only themselves: SinGenFreqLow becomes 50 while SinGenFreqHigh
  // stays at 20000. The RefSinGenFreq of 9 is not taken over, as the written text still has 1000.
  config.SetFromJson(
      Json(LR"({"AudioFiles":["a.wav",3,"b.wav"],"Kp4xxGpioTest":5,)"
           LR"("Kp404LineFrequencyResponseTest":{"SinGenFreqLow":50,"RefSinGenFreq":9},)"
           LR"("Kp401ThdNTest":{"SinGendBFS":-3,"Description":7}})"));
  EXPECT_EQ(config.AudioFiles, std::vector<std::wstring>{L"a.wav"});
  EXPECT_EQ(config.Kp4xxGpioTest.Description, DeviceDiagnosticTestsConfig().Kp4xxGpioTest.Description);
  EXPECT_EQ(config.Kp404LineFrequencyResponseTest.SinGenFreqLow, 50u);
  EXPECT_EQ(config.Kp404LineFrequencyResponseTest.SinGenFreqHigh, 20000u);
  EXPECT_EQ(config.Kp401ThdNTest.SinGendBFS, -3.0f);
  EXPECT_EQ(config.Kp401ThdNTest.ThdNPercentTolerance, 0.01f);
  EXPECT_NE(Written(config).find(LR"("RefSinGenFreq":1000)"), std::wstring::npos);
  // Unlike the test entries, which keep their values when given a non-object, the meter settings
  // change here: Steps goes from 16 to 8.
  config.SetFromJson(Json(LR"({"AudioFiles":"a.wav","QualityMeterInfo":"x"})"));
  EXPECT_TRUE(config.AudioFiles.empty());
  EXPECT_EQ(config.QualityMeterInfo.Steps, 8u);  // the meter settings' own reading of a non-object
  EXPECT_THROW(config.SetFromJson(Json(L"5")), JSON::Exception);
}

TEST(DiagnosticTestsConfig, ResetKeepsTheFilesAndCountsAreClampedForUse) {
  DeviceDiagnosticTestsConfig config;
  // The value 2147483648 is one above the largest signed 32-bit number, so a signed comparison
  // would see it as negative and miss the upper limit.
  config.SetFromJson(
      Json(LR"({"AudioFiles":["a.wav"],"ParallelQualityMetersAmount":4000000000,)"
           LR"("CheckNetErrorsAmount":3,"TestRestartAmount":2147483648,)"
           LR"("QualityMeterInfo":{"Steps":4},"Kp4xxSpeakerTest":{"Description":"x"}})"));
  // Kept as given, offered to users within the stated maxima.
  EXPECT_EQ(config.ParallelQualityMetersAmount, 4000000000u);
  EXPECT_EQ(config.UsableParallelQualityMeters(), DeviceDiagnosticTestsConfig::MaxParallelQualityMeters);
  EXPECT_EQ(config.UsableCheckNetErrors(), 3u);
  EXPECT_EQ(config.UsableTestRestarts(), DeviceDiagnosticTestsConfig::MaxTestRestarts);
  // A callback cannot show up in the written text, so copying and resetting it need checks of
  // their own.
  config.QualityMeterInfo.SetJobCompletedCallback([](const auto&, const auto&) {});

  DeviceDiagnosticTestsConfig copy;
  copy.CopyFrom(config);
  EXPECT_EQ(Written(copy), Written(config));
  EXPECT_TRUE(static_cast<bool>(copy.QualityMeterInfo.JobCompleted));

  config.Reset();
  EXPECT_EQ(config.AudioFiles, std::vector<std::wstring>{L"a.wav"});
  EXPECT_FALSE(static_cast<bool>(config.QualityMeterInfo.JobCompleted));
  // After a reset the configuration has to equal a new one that differs only in its file list.
  DeviceDiagnosticTestsConfig expected;
  expected.AudioFiles = {L"a.wav"};
  EXPECT_EQ(Written(config), Written(expected));
}

}  // namespace
