// Matrix groups and layouts; trunks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "base/json/JsonException.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "rest/TrunkData.h"
#include "rest/TrunkState.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;
using Tolvane::Core::ClientConnectionState;

TEST(GroupRecord, BothWritersAgreeAndNonObjectsAreEmpty) {
  Group group;
  // The colour is given as a text, which is not taken: Color stays 0 while the other two members
  // are read.
  group.SetFromJson(Json(LR"({"Id":"g","Name":"News","Color":"red"})"));
  JSON::Value viaGet, viaTo;
  group.GetToJson(viaGet);
  group.ToJson(viaTo);
  EXPECT_EQ(viaGet.GetString(), LR"({"Color":0,"Id":"g","Name":"News"})");
  EXPECT_EQ(viaTo.GetString(), viaGet.GetString());
  // Reading a number does not raise. It empties the record, so the id and name read before are
  // gone.
  group.FromJson(Json(L"7"));
  EXPECT_EQ(Written(group), LR"({"Color":0,"Id":"","Name":""})");
}

TEST(LayoutRecord, IdentityFlagsAndControlField) {
  Layout layout;
  EXPECT_TRUE(layout.IsEmpty());  // although its three flags are true
  // Both control members get values that differ from a new layout's, so that keeping them can be
  // told from resetting them.
  layout.ControlFieldMode = Layout::EControlFieldMode::Extended;
  layout.ControlFieldName = L"keep";
  // Only one key is present and it is null, which reads as false. The two flags without a key stay
  // true.
  layout.SetFromJson(Json(LR"({"EnableButtonField":null})"));
  EXPECT_EQ(layout.Id, L"");
  EXPECT_FALSE(layout.EnableButtonField);
  EXPECT_TRUE(layout.EnableControlField);
  EXPECT_TRUE(layout.CanControlEdit);
  EXPECT_EQ(layout.ControlFieldMode, Layout::EControlFieldMode::Extended);  // kept when absent
  EXPECT_EQ(layout.ControlFieldName, L"keep");
  // A key that is present but holds an unknown text sets Simple, unlike the absent key above,
  // which kept Extended. The case of the letters matters.
  layout.SetFromJson(Json(LR"({"ControlFieldMode":"extended"})"));
  EXPECT_EQ(layout.ControlFieldMode, Layout::EControlFieldMode::Simple);

  Layout empty;
  // A new layout writes its zero sizes, empty texts and empty lists instead of leaving their keys
  // out.
  EXPECT_EQ(Written(empty),
            LR"({"BtnFieldColumns":0,"BtnFieldRows":0,"Buttons":[],"CanControlEdit":true,)"
            LR"("ControlFieldMode":"Simple","ControlFieldName":"","EnableButtonField":true,)"
            LR"("EnableControlField":true,"Info":{"Id":"","Title":""},"VuAbonentIds":[],)"
            LR"("VuFieldColumns":0,"VuFieldRows":0,"VuFieldTotal":0})");
  EXPECT_THROW(empty.SetFromJson(Json(L"[]")), JSON::Exception);
}

// Sizes travel back as the server sent them; users get 0 for a size they cannot be shown.
TEST(LayoutRecord, FieldSizesKeepTheWireValueButUsersGetCheckedOnes) {
  Layout layout;
  layout.SetFromJson(
      Json(LR"({"BtnFieldColumns":-1,"BtnFieldRows":4294967296,"VuFieldColumns":256,)"
           LR"("VuFieldRows":257,"VuFieldTotal":65536})"));
  // The size is held as an unsigned 64-bit number, so -1 becomes 2^64-1, and the writer below
  // turns it back into -1.
  EXPECT_EQ(layout.BtnFieldColumns, std::numeric_limits<std::uint64_t>::max());
  // 4294967296 is 2^32, one more than 32 bits can hold, and reads as 0.
  EXPECT_EQ(layout.BtnFieldRows, 0u);
  JSON::Value out;
  layout.GetToJson(out);
  EXPECT_EQ(out[L"BtnFieldColumns"].GetString(), L"-1");
  EXPECT_EQ(out[L"VuFieldRows"].GetString(), L"257");
  // The check returns separate values and the record keeps its own. 256 columns pass and 257 rows
  // become 0; the total has a higher bound, as 65536 (256 times 256) passes.
  const Layout::FieldSizes checked = layout.CheckedFieldSizes();
  EXPECT_EQ(checked.BtnFieldColumns, 0u);
  EXPECT_EQ(checked.VuFieldColumns, 256u);
  EXPECT_EQ(checked.VuFieldRows, 0u);
  EXPECT_EQ(checked.VuFieldTotal, 65536u);
}

// A button keeps its place when it cannot be read or its slot is refused, and the buttons after
// it are read.
TEST(LayoutRecord, ButtonsKeepTheirPlaces) {
  Layout layout;
  layout.SetFromJson(
      Json(LR"({"Buttons":[{"AbonentId":"a","Slot":{"SlotType":"Slot","Slots":[2]}},)"
           LR"({"AbonentId":"b","Slot":{"SlotType":"Nowhere"}},7,)"
           LR"({"AbonentId":"d","Slot":{"SlotType":"Slot"}},{"AbonentId":"e"}]})"));
  // All five elements must be there before they are looked up by index; a reader that skipped bad
  // ones would shift the later buttons.
  ASSERT_EQ(layout.Buttons.size(), 5u);
  EXPECT_EQ(Written(layout.Buttons[0]), LR"({"AbonentId":"a","Slot":{"SlotType":"Slot","Slots":[2]}})");
  // The unknown slot type costs the button only its slot; the id stays.
  EXPECT_EQ(Written(layout.Buttons[1]), LR"({"AbonentId":"b"})");
  // The element 7 is no object, so a default button with an empty id holds its place.
  EXPECT_EQ(Written(layout.Buttons[2]), LR"({"AbonentId":""})");
  // The type "Slot" without a list of slots is refused as well, and no Slot key is written.
  EXPECT_EQ(Written(layout.Buttons[3]), LR"({"AbonentId":"d"})");
  EXPECT_EQ(Written(layout.Buttons[4]), LR"({"AbonentId":"e"})");

  LayoutButton button;
  button.Slot = TolvaneCommon::IntercomSlot(3u);
  EXPECT_TRUE(button.SetFromJson(Json(LR"({"AbonentId":"x"})")));
  EXPECT_TRUE(button.Slot.has_value());  // kept when absent
  // A refused slot is reported by the return value and the earlier slot stays in the button. The
  // layout reader above still keeps a button with such a slot.
  EXPECT_FALSE(button.SetFromJson(Json(LR"({"Slot":{"SlotType":"Slot"}})")));
  EXPECT_EQ(button.Slot, TolvaneCommon::IntercomSlot(3u));

  // An object in place of the array empties the list; the five buttons read before do not remain.
  layout.SetFromJson(Json(LR"({"Buttons":{}})"));
  EXPECT_TRUE(layout.Buttons.empty());
}

TEST(TrunkRecords, DefaultConfigurationBody) {
  // A constructed trunk carries Enabled and NumOfChannels. Reading a body without these keys, as
  // below, unsets both, so they are no longer written.
  EXPECT_EQ(Written(TrunkData{}), LR"({"Enabled":false,"NumOfChannels":8,"UniqueId":"","X":{},"Y":{}})");
  TrunkData trunk;
  trunk.FromJson(Json(LR"({"UniqueId":"t"})"));
  EXPECT_EQ(Written(trunk), LR"({"UniqueId":"t","X":{},"Y":{}})");  // an empty partner side too
  JSON::Value stale = Json(LR"({"Other":1,"X":{"Old":2}})");
  trunk.ToJson(stale);  // the writers empty their target first
  EXPECT_EQ(stale.GetString(), LR"({"UniqueId":"t","X":{},"Y":{}})");
}

TEST(TrunkRecords, BadMembers) {
  struct Case {
    std::wstring in;
    std::wstring written;
  };
  // A bad member is left unset and does not affect its neighbours: 65536 is one above the highest
  // port, -1 is below the range, and "8" is a text, not a number. Null is different, since it sets
  // ServerSecureTCP to false. In the last row TrunkIpAddrA0 is kept although the address beside it
  // is a number.
  const std::vector<Case> cases = {
      {LR"({"UniqueId":"t","X":{"AServerTcpPort":65536,"BServerTcpPort":-1}})", LR"({"UniqueId":"t","X":{},"Y":{}})"},
      {LR"({"UniqueId":"t","Y":{"AServerTcpPort":5060,"ServerSecureTCP":null}})",
       LR"({"UniqueId":"t","X":{},"Y":{"AServerTcpPort":5060,"ServerSecureTCP":false}})"},
      {LR"({"UniqueId":"t","OperationMode":"proxy","NumOfChannels":"8","Enabled":"yes"})",
       LR"({"UniqueId":"t","X":{},"Y":{}})"},
      {LR"({"UniqueId":"t","Title":5,"X":{"TrunkIpAddrA0":"10.0.0.1","AServerIpAddr0":1}})",
       LR"({"UniqueId":"t","X":{"TrunkIpAddrA0":"10.0.0.1"},"Y":{}})"},
  };
  for (const Case& c : cases) {
    TrunkData trunk;
    EXPECT_TRUE(trunk.FromJson(Json(c.in)));
    EXPECT_EQ(Written(trunk), c.written) << text::UTF16_UTF8(c.in);
  }
  TrunkData trunk;
  EXPECT_THROW(trunk.FromJson(Json(L"[]")), JSON::Exception);
}

TEST(TrunkRecords, StatusAndState) {
  TrunkState state;
  state.FromJson(
      Json(LR"({"Config":{"UniqueId":"t","X":{}},"Status":{"X":{"OverallLinkState":"NotConfigured",)"
           LR"("LinkStateA1":"Connected"}}})"));
  // "NotConfigured" reads as Disconnected here, the same value that the links of the absent Y side
  // have.
  EXPECT_EQ(state.Status.X.OverallLinkState, ClientConnectionState::Disconnected);
  EXPECT_EQ(state.Status.X.LinkStateA1, ClientConnectionState::Connected);
  EXPECT_EQ(state.Status.Y.LinkStateB2, ClientConnectionState::Disconnected);

  TrunkState fresh;
  fresh.FromJson(Json(LR"({"Status":{}})"));  // no configuration: the construction defaults stay
  // The eight channels come from construction. A "Config" object without NumOfChannels would be a
  // different case from no "Config" at all.
  EXPECT_EQ(fresh.NumOfChannels, 8u);
  EXPECT_EQ(fresh.Enabled, false);
  EXPECT_THROW(fresh.FromJson(Json(LR"("x")")), JSON::Exception);
}

TEST(TrunkRecords, CopyToCopiesEverySide) {
  TrunkData source;
  source.FromJson(
      Json(LR"({"UniqueId":"t","X":{"AServerIpAddr0":"10.0.0.1","TrunkIpAddrB1":"10.0.0.9"},)"
           LR"("Y":{"BServerTcpPort":7}})"));
  TrunkData target;
  // The source has no title, so the equal texts below show that CopyTo also clears what the target
  // had set and the source does not.
  target.Title = L"old";
  source.CopyTo(target);
  EXPECT_EQ(Written(target), Written(source));
  EXPECT_EQ(source.X.TrunkIpAddrB1, L"10.0.0.9");
  TrunkSideDataX side;
  // One side can be copied on its own into a separate record, and only the two addresses that were
  // set are written.
  source.X.CopyTo(side);
  EXPECT_EQ(Written(side), LR"({"AServerIpAddr0":"10.0.0.1","TrunkIpAddrB1":"10.0.0.9"})");
}

}  // namespace
