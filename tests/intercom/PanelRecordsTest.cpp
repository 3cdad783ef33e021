#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "IntercomTestSupport.h"
#include "intercom/PanelRecords.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;

TEST(PanelRecords, GainRangeJsonAndChecks) {
  GainRange r;
  r.Min = 3;
  ASSERT_TRUE(r.SetFromJson(Json(L"{}")));
  EXPECT_EQ(r, GainRange{});
  JSON::Value out;
  r.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"Max":12.0,"Min":-12.0,"StepForMic":1.0,"StepForSpeaker":1.0})");
  r.SetFromJson(Json(LR"({"Min":"x","Max":6,"StepForMic":0.25})"));
  EXPECT_EQ(r.Min, -12.0f);
  EXPECT_EQ(r.Max, 6.0f);
  EXPECT_EQ(r.StepForMic, 0.25f);

  GainRange speaker;
  speaker.InitForSpeaker();
  EXPECT_TRUE(GainRange::GainRangeValueValidForSpeaker(speaker));
  EXPECT_FALSE(GainRange::GainRangeValueValidForMic(speaker));
  speaker.Min = 0;
  EXPECT_FALSE(GainRange::GainRangeValueValidForSpeaker(speaker));
  speaker.Min = -1;
  speaker.Max = 12.5f;
  EXPECT_FALSE(GainRange::GainRangeValueValidForSpeaker(speaker));
  speaker.Max = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(GainRange::GainRangeValueValidForSpeaker(speaker));

  GainRange steps;
  steps.StepForMic = 2;
  steps.InitStep(Tolvane::Core::DeviceType::KP412, 2);
  EXPECT_EQ(steps.StepForMic, 0.5f);
  steps.InitStep(Tolvane::Core::DeviceType::KP412, 3);
  EXPECT_EQ(steps.StepForMic, 0.75f);
  steps.StepForMic = 2;
  steps.StepForSpeaker = 3;
  steps.InitStep(Tolvane::Core::DeviceType::KP405, 0);
  EXPECT_EQ(steps.StepForMic, 2.0f);
  EXPECT_EQ(steps.StepForSpeaker, 1.0f);
}

// Fitting ends for every input and never runs away from the range.
TEST(PanelRecords, GainValueFitting) {
  const GainRange r;  // -12 to 12
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value, step, expected;
  };
  const Case cases[] = {
      {13.0f, 0.75f, 11.5f},  {-13.0f, 0.5f, -12.0f}, {5.0f, 0.0f, 0.0f},     {5.0f, 1.0f, 5.0f},
      {12.0f, 5.0f, 12.0f},   {13.0f, -0.75f, 11.5f}, {-13.0f, -0.5f, -12.0f}, {1e30f, 1e-30f, 12.0f},
      {12.1f, 0.1f, 12.0f},   {inf, 1.0f, 12.0f},     {-inf, 1.0f, -12.0f},   {20.0f, inf, 12.0f},
      {20.0f, nan, 12.0f},    {-20.0f, 3.0f, -11.0f},
  };
  for (const Case& c : cases) {
    const float got = r.GainValueValidation(c.value, c.step);
    EXPECT_NEAR(got, c.expected, 1e-5f) << c.value << " step " << c.step;
    EXPECT_TRUE(got >= r.Min && got <= r.Max) << c.value << " step " << c.step;
  }
  EXPECT_TRUE(std::isnan(r.GainValueValidation(nan, 1.0f)));
  GainRange narrow;
  narrow.Min = -1;
  narrow.Max = 0;
  EXPECT_EQ(narrow.GainValueValidation(5.0f, 10.0f), -5.0f);  // whole steps only

  const GainProperties p(-20, 10, 0, -30, 6, 0);
  EXPECT_EQ(p.ValidateLowerBoundForInGain(-25), -20.0f);
  EXPECT_EQ(p.ValidateUpperBoundForInGain(nan), 10.0f);
  EXPECT_EQ(p.ValidateUpperBoundForOutGain(7), 6.0f);
  EXPECT_EQ(GainProperties::ValidateLowerBoundForAbonentInGain(-40.0f), -40.0f);
  EXPECT_EQ(GainProperties::ValidateLowerBoundForAbonentInGain(-39.9f), -39.9f);
  EXPECT_EQ(GainProperties::ValidateUpperBoundForAbonentOutGain(13.0f), 12.0f);
  EXPECT_EQ(GainProperties::ValidateLowerBoundForAbonentOutGain(nan), -40.0f);
}

TEST(PanelRecords, PagesAndCommutatorRows) {
  CommutatorAbonentsRowState row;
  ASSERT_TRUE(row.SetFromJson(Json(LR"({"SlotType":"Destination"})")));
  EXPECT_EQ(row.SlotType, CommutatorSlotType::Destination);
  EXPECT_FALSE(row.SelectedPageNumber.has_value());
  EXPECT_FALSE(row.Pages.has_value());
  JSON::Value out;
  row.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"SlotType":"Destination"})");

  row.SetFromJson(Json(LR"({"Pages":5})"));
  ASSERT_TRUE(row.Pages.has_value());
  EXPECT_TRUE(row.Pages->empty());
  JSON::Value empty;
  row.GetToJson(empty);
  EXPECT_EQ(empty.GetString(), LR"({"Pages":[],"SlotType":"Source"})");
  CommutatorAbonentsRowState unset;
  EXPECT_NE(row, unset);

  row.SetFromJson(Json(LR"({"SelectedPageNumber":2,"Pages":[{"Number":1,"Name":"A"},7,{"Number":-1}]})"));
  ASSERT_EQ(row.Pages->size(), 3u);
  EXPECT_EQ((*row.Pages)[0], (Kp4xxPageInfo{1, L"A"}));
  EXPECT_EQ((*row.Pages)[1], Kp4xxPageInfo{});
  EXPECT_EQ((*row.Pages)[2].Number, 0u);
  JSON::Value json;
  row.GetToJson(json);
  CommutatorAbonentsRowState back;
  back.SetFromJson(json);
  EXPECT_EQ(back, row);
  (*back.Pages)[0].Name = L"B";
  EXPECT_NE(back, row);
  EXPECT_THROW(back.SetFromJson(Json(L"[]")), JSON::Exception);

  CommutatorAbonentsRowState def;
  def.CreateDefault(CommutatorSlotType::Destination);
  EXPECT_EQ(def.SelectedPageNumber, 0u);
  ASSERT_EQ(def.Pages->size(), 5u);
  EXPECT_EQ((*def.Pages)[3], (Kp4xxPageInfo{3, L"\u0421\u0442\u0440\u0430\u043d\u0438\u0446\u0430 3"}));

  EXPECT_EQ(StrToKp404MicBoardGainAdjustingMode(L"ZeroCrossingGainUpdate"), Kp404MicBoardGainAdjustingMode::ZeroCrossingGainUpdate);
  EXPECT_EQ(StrToKp404MicBoardGainAdjustingMode(L"x"), Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate);
  EXPECT_EQ(ToWstring(static_cast<Kp404MicBoardGainAdjustingMode>(2)), L"");
}

TEST(PanelRecords, MailKeyHolderHasNoBuiltInKey) {
  EXPECT_TRUE(EncKey().GetKey().empty());
  EXPECT_TRUE(EncKey().GetPrefix().empty());
  SetEncKey(EncryptKey("key bytes", "prefix-10c"));
  EXPECT_EQ(EncKey().GetKey(), "key bytes");
  EXPECT_EQ(EncKey().GetPrefix(), "prefix-10c");
  SetEncKey(EncryptKey());
}

}  // namespace
