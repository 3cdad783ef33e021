/*
 * Checks small configuration and state records shared across the intercom: their JSON readers and
 * writers, their fallbacks for bad members, and two records that can be kept in storage. A bad
 * member usually falls back by itself, and the good members of the same object are still read.
 * Writers are given a value with old content, or compared with exact text, to show that nothing
 * stale remains. The storage test turns a record into text and lets the storage base class rebuild
 * it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "IntercomTestSupport.h"
#include "intercom/CommonRecords.h"
#include "storage/ValueBase.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;

TEST(CommonRecords, ReadersFallBackPerMember) {
  ServerLevelIndicatorsConfig levels;
  // Values outside the range end up at 12 and -52. Below, 10.5 is not a whole number and gives 12
  // too, while MinLevel and IndicatorType beside it are still taken.
  levels.SetFromJson(Json(LR"({"MaxLevel":40,"MinLevel":-90})"));
  EXPECT_EQ(levels.MaxLevel, 12);
  EXPECT_EQ(levels.MinLevel, -52);
  levels.SetFromJson(Json(LR"({"MaxLevel":10.5,"MinLevel":-3,"IndicatorType":"Squares"})"));
  EXPECT_EQ(levels.MaxLevel, 12);
  EXPECT_EQ(levels.MinLevel, -3);
  EXPECT_EQ(levels.IndicatorType, LevelIndicatorType::Squares);

  ServerLogShareParams paths;
  // A path absent from the JSON keeps its earlier value.
  paths.Server1OperationLogPath = L"/a";
  paths.SetFromJson(Json(LR"({"Server1AudioLogPath":"x"})"));
  EXPECT_EQ(paths.Server1OperationLogPath, L"/a");
  EXPECT_EQ(paths.Server1AudioLogPath, L"x");

  VuParams vu;
  vu.SetFromJson(Json(LR"({"Enabled":true,"Ip":"","Port":0,"Ip2":"10.0.0.1"})"));
  // Being enabled and having a second address is not enough: with an empty Ip and port 0 the
  // record still counts as empty.
  EXPECT_TRUE(vu.IsEmpty());
  JSON::Value vuJson = Json(LR"({"Stale":1})");
  vu.Port = 4000;
  vu.GetToJson(vuJson);
  EXPECT_EQ(vuJson.GetString(), LR"({"Enabled":true,"Ip":"","Ip2":"10.0.0.1","Port":4000})");

  FilterData filter;
  // A negative Type falls back to 1 instead of wrapping to a huge unsigned number, and a whole
  // number is accepted for the float Quality.
  filter.SetFromJson(Json(LR"({"Type":-1,"Rate":"x","Quality":1})"));
  EXPECT_EQ(filter.Type, 1u);
  EXPECT_EQ(filter.Rate, 6000.0f);
  EXPECT_EQ(filter.Quality, 1.0f);

  // NaN is unequal even to itself, so a record holding one would look changed at every comparison.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioDetectionData detection{nan, 0, 0, 0};
  EXPECT_FALSE(detection == detection);
}

TEST(CommonRecords, CustomAttributesAndMicBoard) {
  CustomAttribute attr;
  // One title survives: de is no known language, the ru title is a number, and the last key is
  // empty. Each is skipped without stopping the rest.
  attr.SetFromJson(Json(LR"({"Id":"Color","EnableFilter":true,"Titles":{"en":"A","de":"B","ru":5,"":"C"}})"));
  ASSERT_EQ(attr.Titles.size(), 1u);
  EXPECT_EQ(attr.Titles.at(Language::en), L"A");
  EXPECT_TRUE(attr.EnableFilter);
  CustomAttribute none;
  JSON::Value out;
  none.ToJson(out);
  EXPECT_EQ(out[L"Titles"].GetString(), L"{}");
  attr.Titles[Language::ru] = L"\u0426\u0432\u0435\u0442";
  attr.GetToJson(out);
  CustomAttribute back;
  back.FromJson(out);
  EXPECT_EQ(back.Titles, attr.Titles);
  // The titles are cleared before the exception leaves the reader, so a caller that catches it
  // does not get the old record back.
  EXPECT_THROW(back.SetFromJson(Json(L"[]")), JSON::Exception);
  EXPECT_TRUE(back.Titles.empty());

  Kp404MicBoardSpecificConfig mic;
  // The list ends at the first entry that is not an unsigned number, so the valid 4 after it is
  // dropped in both cases.
  for (const wchar_t* list : {LR"({"GpoList":[1,2,"x",4]})", LR"({"GpoList":[1,2,-1,4]})"}) {
    mic.SetFromJson(Json(list));
    EXPECT_EQ(mic.GpoList, (std::vector<std::uint32_t>{1, 2}));
  }
  JSON::Value micJson = Json(LR"({"Stale":1})");
  mic.GetToJson(micJson);
  EXPECT_EQ(micJson.GetString(),
            LR"({"Gain":5,"GainAdjustingMode":"ImmediateGainUpdate","GpoList":[1,2],"Name":"Kp404MicBoardSpecific"})");
  Kp404MicBoardSpecificConfig micBack;
  micBack.SetFromJson(micJson);
  EXPECT_EQ(micBack, mic);

  EXPECT_EQ(StringToLanguage(L"RU"), Language::en);
  EXPECT_EQ(StringOptToLanguageOpt(L"ru"), Language::ru);
  EXPECT_EQ(StringToWindowBehaviorOpt(L"StaysOnTop"), WindowBehavior::StaysOnTop);
  EXPECT_EQ(WindowBehaviorToString(static_cast<WindowBehavior>(3)), L"");
}

// Sends a value through its stored text and returns it as its own type, or null if the factory
// built another type. The base pointer gives up ownership just when the cast succeeds, so the
// object is neither freed twice nor leaked.
template <class StoredValue>
std::unique_ptr<StoredValue> ThroughStorage(const StoredValue& value) {
  const std::wstring key = L"k";
  std::unique_ptr<Storage::ValueBase> back(Storage::ValueBase::CreateNewValueFromString(value.Serialize(&key), nullptr));
  auto* typed = dynamic_cast<StoredValue*>(back.get());
  if (typed != nullptr) back.release();
  return std::unique_ptr<StoredValue>(typed);
}

TEST(CommonRecords, StoredValuesRoundTrip) {
  InitTolCommonLibrary();
  ClientRedundancyStateValue state;
  state.CurrentServer = Redundancy::RedundancyRoleB;
  state.ServerState = Redundancy::ServicesControlActive;
  state.NetworkIdx = 1;
  EXPECT_EQ(state.GetTypeId(), L"ClientRedundancyState");
  EXPECT_TRUE(state.IsPermanent());
  auto stateBack = ThroughStorage(state);
  ASSERT_TRUE(stateBack);
  // The casts choose the comparison of the plain record, leaving out what the storage base class
  // adds.
  EXPECT_EQ(static_cast<const ClientRedundancyState&>(*stateBack), static_cast<const ClientRedundancyState&>(state));
  ClientRedundancyState lower;
  // Role names are case-sensitive too: the lower-case b and the unknown state both give the
  // defaults.
  lower.SetFromJson(Json(LR"({"CurrentServer":"b","ServerState":"Bogus"})"));
  EXPECT_EQ(lower, ClientRedundancyState{});

  AudioDeviceValue device;
  device.Name = L"default";
  device.Type = media::AudioDeviceType::Playback;
  device.DriverType = media::AudioDriverType::Emulation;
  auto deviceBack = ThroughStorage(device);
  ASSERT_TRUE(deviceBack);
  EXPECT_EQ(static_cast<const media::AudioDeviceRef&>(*deviceBack), static_cast<const media::AudioDeviceRef&>(device));
  JSON::Value json;
  device.GetToJson(json);
  EXPECT_EQ(json.GetString(), LR"({"DriverType":"Emulation","Name":"default","Type":"Playback"})");
}

TEST(CommonRecords, AudioDeviceRefReportsUnreadableTexts) {
  // Created before the read so that it sees the messages. A lower-case type and a missing driver
  // type are each logged once, yet the read succeeds with defaults.
  intercomtest::LogCapture log;
  media::AudioDeviceRef ref;
  ref.Name = L"x";
  ASSERT_TRUE(ref.SetFromJson(Json(LR"({"Name":5,"Type":"capture"})")));
  EXPECT_EQ(ref, media::AudioDeviceRef{});
  EXPECT_EQ(log.CountWith(L"ERROR: Can't read JSON audio device type. Set def value Undefined"), 1u);
  EXPECT_EQ(log.CountWith(L"ERROR: Can't read JSON audio driver type. Set def value Platform"), 1u);
  // The second argument is a fallback and must not override a text that is recognised.
  EXPECT_EQ(media::StrToAudioDriverType(L"Router", media::AudioDriverType::Emulation), media::AudioDriverType::Router);
  EXPECT_EQ(media::AudioDriverTypeToStr(static_cast<media::AudioDriverType>(7)), L"");
  media::AudioDeviceRef upper{L"Default", media::AudioDeviceType::Playback, media::AudioDriverType::Platform};
  media::AudioDeviceRef lowerName{L"default", media::AudioDeviceType::Playback, media::AudioDriverType::Platform};
  EXPECT_NE(upper, lowerName);
}

}  // namespace
