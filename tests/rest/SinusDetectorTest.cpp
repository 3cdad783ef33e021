// Sine-detector settings, abonent states and their notifications, with the listener state and
// the quality-meter settings they embed.
#include <gtest/gtest.h>

#include <string>

#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/NoiseReductionLevel.h"
#include "rest/RecordTestSupport.h"
#include "rest/SinusDetectorRecords.h"

namespace {

using namespace RestApi;
using rest_test::Json;

// Gives a record's JSON text, with a marker for a record that leaves `out` undefined. The marker
// keeps "wrote nothing at all" apart from "wrote an empty object", which would read {}.
template <class R>
std::wstring Got(const R& record) {
  JSON::Value out;
  record.GetToJson(out);
  return out.Type() == JSON::Type_Undefined ? std::wstring(L"(nothing)") : out.GetString();
}

TEST(SinusDetector, ConfigurationsReadEachKeyOnItsOwn) {
  // Each input is read by both records, so a row also shows that a record ignores the keys
  // belonging to the other.
  struct Case {
    const wchar_t* in;
    const wchar_t* common;
    const wchar_t* abonent;
  };
  // A key of the wrong kind or range is left unset without affecting its neighbours. In the fourth
  // row 1000.5 is not a whole number, so the frequency is missing, while -6 is kept and written as
  // -6.0; for the other record 0 and null both read as false. Names must match exactly: "Loop" is
  // taken, "tone" is not.
  const Case cases[] = {
      {LR"({})", L"(nothing)", L"(nothing)"},
      {LR"([1])", L"(nothing)", L"(nothing)"},
      {LR"({"SinusDetectorGenFreq":-5,"SinusDetectorThreshold":"0.1","Active":"yes","GeneratorMode":"tone"})",
       L"(nothing)", L"(nothing)"},
      {LR"({"SinusDetectorGenFreq":1000.5,"SinusGendBFS":-6,"Active":0,"DeleteDetector":null})",
       LR"({"SinusGendBFS":-6.0})", LR"({"Active":false,"DeleteDetector":false})"},
      {LR"({"SinusDetectorGenFreq":1000,"SinusDetectorThreshold":1,"GeneratorMode":"Loop","DeleteDetector":true})",
       LR"({"SinusDetectorGenFreq":1000,"SinusDetectorThreshold":1.0})",
       LR"({"DeleteDetector":true,"GeneratorMode":"Loop"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.in));
    SinusDetectorCommonConfig common;
    common.SinusDetectorGenFreq = 7;  // reading sets every member anew
    // The result is true even for the array [1] and for rows where every key is refused, so it
    // does not tell whether anything was set.
    EXPECT_TRUE(common.SetFromJson(Json(c.in)));
    EXPECT_EQ(Got(common), c.common);
    SinusDetectorConfig abonent;
    // Preset so that a value surviving the read would show up as "Active":true in the rows that
    // expect nothing.
    abonent.Active = true;
    EXPECT_TRUE(abonent.SetFromJson(Json(c.in)));
    EXPECT_EQ(Got(abonent), c.abonent);
  }
}

TEST(SinusDetector, AbonentStateAndNotifications) {
  SinusDetectorAbonentState state;
  state.AbonentId = L"kept";
  // Unlike the settings above, a member of the wrong kind keeps its old value here: 5 is not a
  // string, so "kept" stays. Inside State, the unknown name "pure" ends as Inactive and -1 leaves
  // the start time at 0, while the valid counter 2 is still read.
  state.SetFromJson(Json(LR"({"AbonentId":5,"State":{"State":"pure","DirtySinusCounter":2,"StartTimeTotalMs":-1}})"));
  EXPECT_EQ(state.AbonentId, L"kept");
  EXPECT_EQ(state.State.State, media::SinusListenerState::EState::Inactive);
  EXPECT_EQ(state.State.DirtySinusCounter, 2u);
  EXPECT_EQ(state.State.StartTimeTotalMs, 0u);
  // An array in place of the object throws here, where the settings records accept it and read
  // nothing.
  EXPECT_THROW(state.SetFromJson(Json(L"[]")), JSON::Exception);

  SinusDetectorAbonentStateChangeNotify change;
  EXPECT_EQ(change.TypeName(), L"SinusDetectorAbonentStateChangeNotify");
  change.Info.AbonentId = L"old";
  EXPECT_TRUE(change.FromJson(Json(LR"({"Type":"SinusDetectorAbonentStateChangeNotify"})")));
  EXPECT_EQ(change.Info.AbonentId, L"old");  // no "Info": nothing to take
  EXPECT_TRUE(
      change.FromJson(Json(LR"({"Info":{"AbonentId":"A.01","State":{"State":"Dirty","LastProblemSamples":480}}})")));
  EXPECT_EQ(
      rest_test::Written(change),
      LR"({"Info":{"AbonentId":"A.01","State":{"DirtySinusCounter":0,"LastProblemSamples":480,"StartTimeTotalMs":0,)"
      LR"("State":"Dirty","StateChangedTimeTotalMs":0}},"Type":"SinusDetectorAbonentStateChangeNotify"})");
  // A missing "Info" is tolerated, but one that is present and not an object throws.
  EXPECT_THROW(change.FromJson(Json(LR"({"Info":"x"})")), JSON::Exception);

  // With nothing filled in, every state member is still written, at zero or Inactive, so the
  // reader gets a complete object.
  const SinusDetectorAbonentStateCreateNotify created;
  EXPECT_EQ(rest_test::Written(created),
            LR"({"Info":{"AbonentId":"","State":{"DirtySinusCounter":0,"LastProblemSamples":0,"StartTimeTotalMs":0,)"
            LR"("State":"Inactive","StateChangedTimeTotalMs":0}},"Type":"SinusDetectorAbonentStateCreateNotify"})");

  SinusDetectorAbonentStateDeletedNotify deleted(L"A.01");
  EXPECT_EQ(rest_test::Written(deleted), LR"({"AbonentId":"A.01","Type":"SinusDetectorAbonentStateDeletedNotify"})");
  // A missing AbonentId clears the old "A.01", in contrast to the change notification, which keeps
  // its Info when the key is absent.
  EXPECT_TRUE(deleted.FromJson(Json(LR"({"Type":"SinusDetectorAbonentStateDeletedNotify"})")));
  EXPECT_TRUE(deleted.AbonentId.empty());
}

TEST(MediaValues, QualityMeterListenerAndNoiseLevel) {
  media::AudioQualityMeterInfo info;
  EXPECT_EQ(info.Steps, 16u);
  int calls = 0;
  info.SetJobCompletedCallback([&calls](const auto&, const auto&) { ++calls; });
  info.SetFromJson(Json(LR"({"WindowType":"FlatTop","AsyncMode":0})"));
  // A new object starts with 16 steps, but reading JSON without "Steps" gives 8: the fallback used
  // in reading is not the constructor's default.
  EXPECT_EQ(info.Steps, 8u);
  EXPECT_EQ(info.WindowType, dsp::spectrum::WindowType::FlatTop);
  EXPECT_FALSE(info.AsyncMode);
  ASSERT_TRUE(info.JobCompleted);  // reading leaves the callback
  // 12 stands for no named window type, so the writer puts out an empty string instead of failing.
  info.WindowType = static_cast<dsp::spectrum::WindowType>(12);
  EXPECT_EQ(Got(info), LR"({"AsyncMode":false,"SampleFreqHz":48000,"Steps":8,"WindowSize":16384,"WindowType":""})");

  media::AudioQualityMeterInfo::MeterData data;
  // A number inside a string is not converted: "2" leaves the average at 0.0, while the integer 1
  // is accepted and written as 1.0.
  data.SetFromJson(Json(LR"({"ValueMin":1,"ValueAvg":"2","ValueMax":3.5})"));
  EXPECT_EQ(Got(data), LR"({"ValueAvg":0.0,"ValueMax":3.5,"ValueMin":1.0})");

  using Media::AudioProcessing::NoiseReductionLevel;
  EXPECT_EQ(Media::AudioProcessing::StrOpt2NoiseReductionLevelOpt(std::wstring(L"VeryHigh")),
            NoiseReductionLevel::VeryHigh);
  // The optional form reports an unknown name as no value, and matching is case-sensitive. The
  // plain Str2NoiseReductionLevel below cannot report that and falls back to Low, so "Loud" and
  // "Low" look alike to its caller.
  EXPECT_FALSE(Media::AudioProcessing::StrOpt2NoiseReductionLevelOpt(std::wstring(L"veryhigh")).has_value());
  EXPECT_FALSE(Media::AudioProcessing::StrOpt2NoiseReductionLevelOpt(std::nullopt).has_value());
  EXPECT_EQ(Media::AudioProcessing::NoiseReductionLevel2Str(static_cast<NoiseReductionLevel>(4)), L"");
  EXPECT_EQ(Media::AudioProcessing::Str2NoiseReductionLevel(L"Loud"), NoiseReductionLevel::Low);
  EXPECT_EQ(media::Str2SinusListenerState(L"NotConnected"), media::SinusListenerState::EState::NotConnected);
}

}  // namespace
