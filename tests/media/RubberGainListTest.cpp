// Rubber gain lists: fade type names, the compact form's point strings (fixed bytes, accepted and
// skipped strings, saturation), round trips at several rates, failing reads, point editing and
// the verbose form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/RubberGainList.h"

namespace {

using media::FadeType;
using media::RubberGainList;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// Overload of the imported helper for the compact form. The rate picks that form and turns
// positions in seconds into sample numbers.
std::wstring Written(const RubberGainList& list, std::uint32_t rate) {
  JSON::Value value;
  list.GetToJson(value, rate);
  return value.GetString();
}

TEST(FadeType, NamesBeforeAndAfterTheHooks) {
  EXPECT_EQ(media::FadeTypeToName(FadeType::DBLinear), L"DBLinear");
  // A value outside the enumeration gives an empty name, while an unknown name maps to None. Names
  // are matched with their case.
  EXPECT_EQ(media::FadeTypeToName(static_cast<FadeType>(7)), L"");
  EXPECT_EQ(media::FadeTypeNameToEnum(L"Linear"), FadeType::Linear);
  EXPECT_EQ(media::FadeTypeNameToEnum(L"linear"), FadeType::None);
  // The name tables are shared by the whole process, not owned by a list. After this call even a
  // valid type is named "None".
  media::impl::term_module_gain_type();
  EXPECT_EQ(media::FadeTypeToName(FadeType::Linear), L"None");
  EXPECT_EQ(media::FadeTypeNameToEnum(L"Linear"), FadeType::None);
  // Has to come last, so that tests running later in this process find the names again.
  media::impl::init_module_gain_type();
  EXPECT_EQ(media::FadeTypeToName(FadeType::Linear), L"Linear");
}

TEST(RubberGainList, CompactFormBytes) {
  RubberGainList list;
  // The defaults of a fresh list: GainType 1 is DBLinear, the limits are -18 and 6 dB, and the
  // point array is written even when empty.
  EXPECT_EQ(Written(list, 48000), LR"({"DbMax":6,"DbMin":-18,"GainType":1,"ge":[]})");
  list.AddPoint(2.0, 1.25, FadeType::None);
  list.AddPoint(1.5, 0.5, FadeType::Linear);
  list.SetFadeType(FadeType::Linear);
  // Limits are written as whole numbers cut toward zero: -20.7 becomes -20 and 3.9 becomes 3.
  list.SetMinGainLimit(-20.7);
  list.SetMaxGainLimit(3.9);
  // A point is four little-endian 32-bit numbers: position in samples, the gain twice, and the
  // fade type. 1.5 s * 48000 = 72000 = 0x00011940, written 40190100; gain 0.5 * 16384 = 0x2000,
  // written 00200000; Linear is 0 and None is -1. The point at 1.5 comes first although it was
  // added second.
  EXPECT_EQ(Written(list, 48000),
            LR"({"DbMax":3,"DbMin":-20,"GainType":0,"ge":["0x40190100002000000020000000000000",)"
            LR"("0x007701000050000000500000ffffffff"]})");

  // Values beyond 32 bits saturate instead of wrapping.
  RubberGainList extreme;
  extreme.AddPoint(1e12, -1e10, FadeType::DBLinear);
  // Not-a-number has no nearest integer and is written as 0, while the huge gain stops at
  // 0x7fffffff.
  extreme.AddPoint(std::numeric_limits<double>::quiet_NaN(), 1e300, FadeType::DBLinear);
  extreme.SetMinGainLimit(-1e20);
  const std::wstring text = Written(extreme, 48000);
  // Looking for the strings one by one leaves their order open; a NaN position compares false with
  // everything.
  EXPECT_NE(text.find(L"\"0xffffff7f000000800000008001000000\""), std::wstring::npos) << Narrow(text);
  EXPECT_NE(text.find(L"\"0x00000000ffffff7fffffff7f01000000\""), std::wstring::npos) << Narrow(text);
  EXPECT_NE(text.find(L"\"DbMin\":-2147483648"), std::wstring::npos) << Narrow(text);
}

TEST(RubberGainList, RoundTripsKeepWholeSamplesAndGainSteps) {
  RubberGainList list;
  list.SetFadeType(FadeType::None);  // reads back as DBLinear
  list.SetMinGainLimit(-12.5);
  list.AddPoint(0.1234567, 0.70710678, FadeType::Linear);
  list.AddPoint(3.0, 1.0, FadeType::DBLinear);
  // A negative position is valid and sorts first, which is why the point added first is checked at
  // index 1 below.
  list.AddPoint(-0.5, 2.5, FadeType::None);
  for (std::uint32_t rate : {8000u, 44100u, 48000u}) {
    const std::wstring text = Written(list, rate);
    RubberGainList read;
    ASSERT_TRUE(read.SetFromJson(Parsed(text), rate));
    EXPECT_EQ(read.GetFadeType(), FadeType::DBLinear);
    // The half decibel is lost in the compact form, which cuts -12.5 to -12.
    EXPECT_EQ(read.GetMinGainLimit(), -12.0);
    ASSERT_EQ(read.GetNumPoints(), 3u);
    EXPECT_EQ(read.GetPoint(0).fadeType, FadeType::None);
    // One sample is the finest position step and 1/16384 the finest gain step, so the tolerances
    // follow from the format.
    EXPECT_NEAR(read.GetPoint(1).position, 0.1234567, 1.0 / rate);
    EXPECT_NEAR(read.GetPoint(1).gain, 0.70710678, 1.0 / 16384);
    // Precision may be lost in the first write but not in the second. Equal texts also mean that
    // the list type None was already written as DBLinear.
    EXPECT_EQ(Written(read, rate), text) << rate;
  }
  // Every sample position read back writes the same string (samples ÷ rate × rate may fall a
  // hair short of the whole number).
  for (std::uint32_t rate : {44100u, 48000u, 22050u}) {
    // 997 is prime and divides none of the rates, so the positions fall on many different
    // fractions of a second. Plain truncation of a product just under n would write n - 1.
    for (std::int64_t samples = -100000; samples < 3000000; samples += 997) {
      RubberGainList one;
      one.AddPoint(static_cast<double>(samples) / rate, 1.0, FadeType::Linear);
      RubberGainList read;
      ASSERT_TRUE(read.SetFromJson(Parsed(Written(one, rate)), rate));
      ASSERT_EQ(Written(read, rate), Written(one, rate)) << samples << " at " << rate;
    }
  }
}

TEST(RubberGainList, PointStringsAcceptedAndSkipped) {
  struct Case {
    const wchar_t* text;
    bool read;
    FadeType type;
  };
  // The accepted strings share position 1.5 and gain 0.5 and differ in type or spelling. The
  // prefix may be missing, but if present it must be a lower-case "0x". Type 2, like -1, reads as
  // None.
  const Case cases[] = {
      {L"0x40190100002000000020000000000000", true, FadeType::Linear},
      {L"0x40190100002000000020000001000000", true, FadeType::DBLinear},
      {L"0x40190100002000000020000002000000", true, FadeType::None},
      {L"0x401901000020000000200000FFFFFFFF", true, FadeType::None},  // upper-case digits
      {L"40190100002000000020000000000000", true, FadeType::Linear},  // no prefix
      {L"0X40190100002000000020000000000000", false, FadeType::None},
      {L"1x40190100002000000020000000000000", false, FadeType::None},
      {L"0x4019010000200000002000000000000", false, FadeType::None},  // 33 characters
      {L"0x4019010000200000002000000000000g", false, FadeType::None},
      {L"", false, FadeType::None},
  };
  for (const Case& c : cases) {
    RubberGainList list;
    const std::wstring json = std::wstring(LR"({"ge":[")") + c.text + L"\"]}";
    // A string that cannot be parsed is skipped and does not make the read fail.
    ASSERT_TRUE(list.SetFromJson(Parsed(json), 48000)) << Narrow(json);
    ASSERT_EQ(list.GetNumPoints(), c.read ? 1u : 0u) << Narrow(json);
    if (!c.read) continue;
    EXPECT_EQ(list.GetPoint(0).position, 1.5);
    EXPECT_EQ(list.GetPoint(0).gain, 0.5);
    EXPECT_EQ(list.GetPoint(0).fadeType, c.type) << Narrow(json);
  }
}

TEST(RubberGainList, MembersAndFailingReads) {
  struct Case {
    const wchar_t* json;
    std::uint32_t rate;
    bool result;
    FadeType type;
    double min;
    std::uint64_t points;
  };
  // A missing or mistyped GainType reads as Linear, not as the DBLinear of a new list, and an
  // unknown number as None. A fractional DbMin counts as mistyped. Where "ge" is at fault, the
  // members read before it stay; a number among the points ends the read after the first one. With
  // no rate or no object, type and limits are left untouched.
  const Case cases[] = {
      {L"{}", 48000, true, FadeType::Linear, -18, 0},
      {LR"({"GainType":1,"DbMin":-30,"DbMax":"x"})", 48000, true, FadeType::DBLinear, -30, 0},
      {LR"({"GainType":5,"DbMin":1.5})", 48000, true, FadeType::None, -18, 0},
      {LR"({"GainType":"1","DbMin":-30,"ge":{}})", 48000, false, FadeType::Linear, -30, 0},
      {LR"({"ge":["0x40190100002000000020000000000000",7,"0x40190100002000000020000000000000"]})", 48000, false,
       FadeType::Linear, -18, 1},
      {LR"({"ge":[]})", 0, false, FadeType::DBLinear, -18, 0},  // no rate
      {L"[]", 48000, false, FadeType::DBLinear, -18, 0},
  };
  for (const Case& c : cases) {
    RubberGainList list;
    // Puts a point in first, to show that the old points are gone after each of these reads,
    // failed ones included.
    list.AddPoint(9, 9, FadeType::None);
    bool result = !c.result;
    EXPECT_NO_THROW(result = list.SetFromJson(Parsed(c.json), c.rate));
    EXPECT_EQ(result, c.result) << Narrow(c.json);
    EXPECT_EQ(list.GetFadeType(), c.type) << Narrow(c.json);
    EXPECT_EQ(list.GetMinGainLimit(), c.min) << Narrow(c.json);
    EXPECT_EQ(list.GetNumPoints(), c.points) << Narrow(c.json);
  }
}

TEST(RubberGainList, EditingKeepsPositionOrder) {
  RubberGainList list;
  list.AddPoint(2.0, 0.1, FadeType::Linear);
  list.AddPoint(1.0, 0.2, FadeType::Linear);
  list.AddPoint(2.0, 0.3, FadeType::Linear);  // after the existing point of that position
  list.AddPoint(0.5, 0.4, FadeType::Linear);
  std::vector<double> gains;
  for (const auto& p : list.GetPoints()) gains.push_back(p.gain);
  EXPECT_EQ(gains, (std::vector<double>{0.4, 0.2, 0.1, 0.3}));
  // Index 4 is one past the last of four points; the call is ignored.
  list.DelPoint(4);
  EXPECT_EQ(list.GetNumPoints(), 4u);
  list.DelPoint(1);
  EXPECT_EQ(list.GetPoint(1).gain, 0.1);
  // An index out of range returns a stand-alone default point instead of failing. Its gain is 0,
  // unlike the 1.0 a verbose read fills in.
  const media::GainPoint& dummy = list.GetPoint(list.GetNumPoints());
  EXPECT_EQ(dummy.position, 0.0);
  EXPECT_EQ(dummy.gain, 0.0);
  EXPECT_EQ(dummy.fadeType, FadeType::DBLinear);
  // The caller owns the clone. It keeps its three points after Clear, so it shares no storage with
  // the original.
  std::unique_ptr<RubberGainList> clone(list.Clone());
  list.Clear();
  EXPECT_EQ(list.GetNumPoints(), 0u);
  EXPECT_EQ(clone->GetNumPoints(), 3u);
}

TEST(RubberGainList, VerboseForm) {
  RubberGainList list;
  // Without a rate the verbose form is read: positions are seconds and limits keep their fraction.
  // The bare 7 still becomes a point here, where the compact form would stop.
  ASSERT_TRUE(list.SetFromJson(
      Parsed(LR"({"GainType":0,"MinGainDb":-24.5,"MaxGainDb":3,"Points":[{"Position":2,"Gain":0.5,"Type":1},)"
             LR"({"Position":"1"},7,{"Position":0.5,"Gain":2,"Type":9}]})")));
  EXPECT_EQ(list.GetFadeType(), FadeType::Linear);
  EXPECT_EQ(list.GetMinGainLimit(), -24.5);
  EXPECT_EQ(list.GetMaxGainLimit(), 3.0);
  ASSERT_EQ(list.GetNumPoints(), 4u);
  // Sorted; mistyped members and a point that is not an object take the defaults.
  EXPECT_EQ(list.GetPoint(0).position, 0.0);
  // Indexes 0 and 1 are the two points made of defaults, both at 0. The point at 0.5 with the
  // unknown type 9 follows, and the one at 2 comes last.
  EXPECT_EQ(list.GetPoint(0).gain, 1.0);
  EXPECT_EQ(list.GetPoint(0).fadeType, FadeType::Linear);
  EXPECT_EQ(list.GetPoint(2).fadeType, FadeType::None);
  EXPECT_EQ(list.GetPoint(3).fadeType, FadeType::DBLinear);
  // Points that are not an array fail the read, but the limit before them has already been taken
  // over.
  EXPECT_FALSE(list.SetFromJson(Parsed(LR"({"MinGainDb":-3,"Points":{}})")));
  EXPECT_EQ(list.GetMinGainLimit(), -3.0);
  EXPECT_FALSE(list.SetFromJson(Parsed(L"\"x\"")));
}

}  // namespace
