// Rotation rules and zones: the day-restriction text form, JSON written only where it differs
// from the defaults and read over what is held, the database form and values map, zone lists.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeDbLoader.h"
#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/PhonoRotatorInfo.h"

namespace {

using media::MediaZoneInfo;
using media::PhonoRotatorInfo;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

TEST(PhonoRotatorInfo, DayRestrictionTexts) {
  struct Case {
    std::wstring text;
    std::array<int, 3> first;  // bytes 0-2
    std::wstring back;
  };
  const Case cases[] = {
      {L"0x01ff00", {0x01, 0xff, 0}, L"01ff"},
      {L"01FF", {0x01, 0xff, 0}, L"01ff"},
      {L"0x", {0, 0, 0}, L""},
      {L"", {0, 0, 0}, L""},
      {L"0X01", {0, 0x01, 0}, L"0001"},  // "0X" is a piece of its own
      {L"0x1", {0x01, 0, 0}, L"01"},
      {L"0xzz02", {0, 0x02, 0}, L"0002"},
  };
  for (const Case& c : cases) {
    PhonoRotatorInfo info;
    info.dayRestrictions.fill(7);
    info.UpdateDayRestrictions(c.text);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(info.dayRestrictions[k], c.first[k]) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(info.GetDayRestrictions(), c.back);
  }
  PhonoRotatorInfo all;
  all.UpdateDayRestrictions(std::wstring(336, L'a') + std::wstring(64, L'1'));
  for (std::uint8_t byte : all.dayRestrictions) ASSERT_EQ(byte, 0xaa);
  EXPECT_EQ(all.GetDayRestrictions(), std::wstring(336, L'a'));
}

TEST(PhonoRotatorInfo, JsonWritesDifferencesAndReadsOverWhatIsHeld) {
  PhonoRotatorInfo defaults;
  EXPECT_EQ(Written(defaults), L"{}");

  PhonoRotatorInfo info;
  info.mood = 5;
  info.textureEnd = 0;
  info.rotationDateAllow = 1700000000;
  info.rotationDateUseYear = true;
  info.UpdateDayRestrictions(L"01ff");
  const std::wstring text = Written(info);
  EXPECT_EQ(text,
            LR"({"DayRestrictions":"0x01ff","Mood":5,"RotationDateAllow":1700000000,"RotationDateUseYear":1,)"
            LR"("TextureEnd":0})");
  PhonoRotatorInfo read;
  ASSERT_TRUE(read.SetFromJson(Parsed(text)));
  EXPECT_EQ(Written(read), text);
  EXPECT_EQ(read.dayRestrictions, info.dayRestrictions);

  // Missing and mistyped members keep the fields; the day restrictions are cleared.
  ASSERT_TRUE(read.SetFromJson(Parsed(LR"({"Energy":"5","Mood":-1,"RotationDateAllow":"x"})")));
  EXPECT_EQ(read.mood, 4294967295u);  // the signed rendering
  EXPECT_EQ(read.energy, 3u);
  EXPECT_EQ(read.textureEnd, 0u);
  EXPECT_EQ(read.rotationDateAllow, 0u);  // a 64-bit member of another kind
  EXPECT_TRUE(read.rotationDateUseYear);
  EXPECT_EQ(read.GetDayRestrictions(), L"");
  EXPECT_TRUE(read.SetFromJson(Parsed(L"[1]")));
  EXPECT_EQ(read.textureEnd, 0u);
}

TEST(PhonoRotatorInfo, DatabaseFormAndValuesMap) {
  auto loader = std::make_shared<test::FakeDbLoader>(std::map<std::string, test::FakeDbLoader::Field>{
      {"Mood", std::int32_t{1}}, {"Tempo_End", std::int32_t{5}}, {"DayRestrictions", std::string("0x0a")}});
  PhonoRotatorInfo info;
  info.rotationDateAllow = 9;
  info.SetFromDb(loader);
  EXPECT_EQ(loader->asked, (std::vector<std::string>{"Mood", "Energy", "Tempo", "Tempo_End", "Texture", "Texture_End",
                                                     "DayRestrictions"}));
  EXPECT_EQ(info.energy, 0u);  // missing fields read 0, not the default
  EXPECT_EQ(info.rotationDateAllow, 9u);
  EXPECT_EQ(info.GetValuesMap(), (std::map<std::string, std::wstring>{{"Mood", L"1"},
                                                                      {"Energy", L"0"},
                                                                      {"Tempo", L"0"},
                                                                      {"Tempo_End", L"5"},
                                                                      {"Texture", L"0"},
                                                                      {"Texture_End", L"0"},
                                                                      {"DayRestrictions", L"0x0a"}}));
  EXPECT_EQ(PhonoRotatorInfo().GetValuesMap().at("DayRestrictions"), L"NULL");
}

TEST(MediaZoneInfo, ZoneListsReadAndWritten) {
  MediaZoneInfo none;
  EXPECT_EQ(Written(none), L"{}");
  MediaZoneInfo zones;
  ASSERT_TRUE(
      zones.SetFromJson(Parsed(LR"({"ZoneValue":[{"ZoneIndex":-2,"ZoneBegin":1.5,"ZoneEnd":3},{"ZoneIndex":4},7]})")));
  ASSERT_EQ(zones.zones.size(), 3u);
  EXPECT_EQ(zones.zones[0].zoneIndex, -2);
  EXPECT_EQ(zones.zones[1].zoneBegin, -1.0);
  EXPECT_EQ(zones.zones[1].zoneEnd, -1.0);
  EXPECT_EQ(zones.zones[2].zoneIndex, 0);
  const std::wstring text = Written(zones);
  MediaZoneInfo read;
  ASSERT_TRUE(read.SetFromJson(Parsed(text)));
  EXPECT_EQ(Written(read), text);
  for (const wchar_t* bad : {L"[]", LR"({"ZoneValue":{}})"}) {
    EXPECT_FALSE(read.SetFromJson(Parsed(bad)));
    EXPECT_TRUE(read.zones.empty());
  }
}

}  // namespace
