#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/IntercomSlot.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
using K = IntercomSlot::EIntercomSlotType;
using Numbers = std::vector<std::uint32_t>;

TEST(IntercomSlot, TextFormRoundTrips) {
  EXPECT_EQ(IntercomSlot().Serialize(), L"Permanent");
  EXPECT_EQ(IntercomSlot(Numbers{}).Serialize(), L"");
  EXPECT_EQ(IntercomSlot::Deserialize(L""), IntercomSlot(Numbers{}));
  const IntercomSlot three = IntercomSlot::Deserialize(L"3 1 3");
  EXPECT_EQ(three.Slots(), (Numbers{3, 1, 3}));
  EXPECT_EQ(three.Serialize(), L"3 1 3");
  EXPECT_EQ(IntercomSlot::Deserialize(L"7 ").Slots(), Numbers{7});
  EXPECT_EQ(IntercomSlot::Deserialize(L"12ab").Slots(), Numbers{12});
  EXPECT_EQ(IntercomSlot::Deserialize(L"\t+4").Slots(), Numbers{4});
  EXPECT_EQ(IntercomSlot::Deserialize(L"4294967295").Slots(), Numbers{4294967295u});
  for (EFreeChannelSlotType free :
       {EFreeChannelSlotType::Temporary, EFreeChannelSlotType::Permanent, EFreeChannelSlotType::Invisible}) {
    const IntercomSlot slot(free);
    EXPECT_EQ(IntercomSlot::Deserialize(slot.Serialize()), slot);
    EXPECT_EQ(slot.FreeChannelSlotType(), free);
  }
  EXPECT_FALSE(IntercomSlot(5u).FreeChannelSlotType().has_value());
}

// Every message of the text reader.
TEST(IntercomSlot, TextErrors) {
  struct Case {
    std::wstring text;
    std::wstring message;
  };
  const std::wstring invalid = L"IntercomSlot: slot number deserialization: invalid argument: string '";
  const std::wstring range = L"IntercomSlot: slot number deserialization: out of range: string '";
  const Case cases[] = {
      {L"Slot", L"IntercomSlot: cannot deserialize string: Slot"},
      {L"1  2", invalid + L"'"},
      {L" 1", invalid + L"'"},
      {L" ", invalid + L"'"},
      {L"permanent", invalid + L"permanent'"},
      {L"x", invalid + L"x'"},
      {L"-", invalid + L"-'"},
      {L"99999999999999999999", range + L"99999999999999999999'"},
      {L"4294967296", range + L"4294967296'"},
      {L"-1", range + L"-1'"},
      {L"5 -7", range + L"-7'"},
  };
  for (const Case& c : cases) {
    try {
      IntercomSlot::Deserialize(c.text);
      ADD_FAILURE() << "no error for '" << text::UTF16_UTF8(c.text) << "'";
    } catch (const IntercomSlotDeserializationException& e) {
      EXPECT_EQ(e.What(), c.message);
      EXPECT_EQ(std::string(e.what()), text::UTF16_UTF8(c.message));
    }
  }
}

TEST(IntercomSlot, JsonForm) {
  JSON::Value out;
  IntercomSlot().GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"SlotType":"Permanent","Slots":[]})");

  IntercomSlot slot(Numbers{9});
  ASSERT_TRUE(slot.SetFromJson(Json(L"{}")));
  EXPECT_EQ(slot, IntercomSlot());
  EXPECT_FALSE(slot.SetFromJson(Json(LR"({"SlotType":"Slot"})")));
  EXPECT_EQ(slot.Type(), K::Slot);
  ASSERT_TRUE(slot.SetFromJson(Json(LR"({"SlotType":"Slot","Slots":[1,"x",3]})")));
  EXPECT_EQ(slot.Slots(), Numbers{1});
  slot.SetFromJson(Json(LR"({"SlotType":"Slot","Slots":[4294967296]})"));
  EXPECT_TRUE(slot.Slots().empty());

  // A kind the reader does not know leaves the slot as it was.
  IntercomSlot kept(Numbers{2, 4});
  EXPECT_FALSE(kept.SetFromJson(Json(LR"({"SlotType":"Hidden","Slots":[7]})")));
  EXPECT_EQ(kept, IntercomSlot(Numbers{2, 4}));

  IntercomSlot temporary(EFreeChannelSlotType::Temporary);
  temporary.AddSlot(5);
  EXPECT_EQ(temporary, IntercomSlot(EFreeChannelSlotType::Temporary));
  temporary.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"SlotType":"Temporary","Slots":[5]})");

  IntercomSlot list(Numbers{1, 2});
  EXPECT_FALSE(list.AddSlot(2));
  EXPECT_TRUE(list.AddSlot(3));
  EXPECT_FALSE(list.RemoveSlot(9));
  EXPECT_TRUE(list.RemoveSlot(1));
  EXPECT_EQ(list.Slots(), (Numbers{2, 3}));
  list.Clear();
  EXPECT_EQ(list, IntercomSlot());
}

}  // namespace
