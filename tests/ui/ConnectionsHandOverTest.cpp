// The connection list and the server's connection notifications, as JSON the server sends, reach
// the data manager through the controller's dispatch on its queue, after the device list.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "base/json/JsonValue.h"
#include "rest/Device.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "rest/Notify.h"
#include "rest/RestClientEvents.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Builds a device with a single abonent whose id is the device id plus ".1", so Panel(L"A")
// supplies the "A.1" that the JSON in both tests refers to. Changing this suffix means changing
// those texts as well.
RestApi::Device Panel(const std::wstring& id) {
  RestApi::Device device;
  device.Id = id;
  device.Title = id + L" title";
  device.Type = Tolvane::Core::DeviceType::KP401;
  device.Abonents.emplace_back();
  device.Abonents.back().Id = id + L".1";
  device.Abonents.back().DeviceId = id;
  return device;
}

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
// Malformed text therefore marks the test failed but still hands a value back to the caller.
JSON::Value Json(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value));
  return value;
}

// Only the first end names a slot, index 0, so A.1 sits on a key, while B.1 has no Slot and takes
// a free slot. The checks after the deletion rely on this difference.
const std::wstring kPartner =
    LR"({"Id":"c1","ConnectionType":"PartnerConnection","CommutationType":"Voder","Name":"Talk",
        "Abonents":[{"AbonentId":"A.1","Type":"Abonent","IoMode":"Io","Slot":{"SlotType":"Slot","Slots":[0]}},
                    {"AbonentId":"B.1","Type":"Abonent","IoMode":"Io"}]})";

TEST(ConnectionsHandOver, ListAndNotificationsApplyInOrderAfterTheDevices) {
  auto app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  auto fire = [&](std::shared_ptr<Sync::Event> event) { h.brain.brain->FireAsyncEvent(std::move(event)); };
  Ui::IntercomDataManager& manager = h.Gui().DataManager();

  // The devices go first because connections name their ends by abonent id, and those ids must be
  // known by the time the connection list is applied.
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::DeviceListRequest,
      Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::Device>>(
          std::vector<RestApi::Device>{Panel(L"A"), Panel(L"B"), Panel(L"C")})),
      1));
  RestApi::TolIntercomConnection partner;
  ASSERT_TRUE(partner.FromJson(Json(kPartner)));
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::TolIntercomConnectionsListRequest,
      Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::TolIntercomConnection>>(
          std::vector<RestApi::TolIntercomConnection>{partner})),
      2));
  // An empty list leaves the connections as they are.
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::TolIntercomConnectionsListRequest,
      Ev::RestClientDataReceivedResult(std::shared_ptr<std::vector<RestApi::TolIntercomConnection>>()), 3));

  // The order inside the batch matters: g1 must exist before its change renames it from "Crew" to
  // "Stage crew". The connection "bad" names Z.1, which belongs to none of the three panels, and
  // must not stop the entries after it.
  auto batch =
      std::make_shared<Ev::NotifyList>(RestApi::Notify::GetArrayFromJson(Json(LR"([
      {"Type":"TolIntercomConnectionCreateNotify","Connection":{"Id":"g1","ConnectionType":"GroupConnection",
       "CommutationType":"Voder","Name":"Crew","Abonents":[{"AbonentId":"C.1","Type":"Abonent","IoMode":"Io"},
       {"AbonentId":"A.1","Type":"Abonent","IoMode":"Io"}]}},
      {"Type":"TolIntercomConnectionCreateNotify","Connection":{"Id":"bad","ConnectionType":"PartnerConnection",
       "CommutationType":"Voder","Abonents":[{"AbonentId":"Z.1","Type":"Abonent","IoMode":"Io"}]}},
      {"Type":"TolIntercomConnectionChangeNotify","Connection":{"Id":"g1","ConnectionType":"GroupConnection",
       "CommutationType":"Voder","Name":"Stage crew","Abonents":[{"AbonentId":"C.1","Type":"Abonent","IoMode":"Io"},
       {"AbonentId":"A.1","Type":"Abonent","IoMode":"Io"}]}},
      {"Type":"TolIntercomConnectionDeleteNotify","ConnectionId":"c1"}
  ])")));
  // All four entries survive parsing, so the absence of "bad" later on is not due to a shorter
  // batch.
  ASSERT_EQ(batch->size(), 4u);
  fire(std::make_shared<Ev::RestClientNotificationsReceived>(batch));

  // A missing c1 alone would also hold before the connection list arrives, so the wait asks for g1
  // too. The deletion is the last entry of the batch, after the rename of g1.
  ASSERT_TRUE(test::PumpUntil([&] {
    return manager.GetIcomConnectionEntryById("c1") == nullptr && manager.GetIcomConnectionEntryById("g1") != nullptr;
  }));
  const Ui::IcomConnectionEntry& group = *manager.GetIcomConnectionEntryById("g1");
  EXPECT_EQ(group.record.config.name, "Stage crew");
  // For a member of a group the opposite side is the group itself, so C.1 shows the group's new
  // name and not A.1.
  EXPECT_EQ(group.members[0].GetOppositeTitle(), "Stage crew");
  EXPECT_EQ(manager.GetIcomConnectionEntryById("bad"), nullptr);
  // One row is left, for g1: c1 was deleted and "bad" never got in.
  EXPECT_EQ(manager.IcomConnectionsTree().rowCount(), 1);
  // The deleted partner connection left A's key and B's free slot.
  const Ui::AbonentEntry& a = *manager.GetAbonentEntryById("A.1");
  // Index 0 is the slot that the partner connection named in its "Slots":[0].
  EXPECT_FALSE(a.channelSlots[0].HasAnyConnections());
  EXPECT_TRUE(manager.GetAbonentEntryById("B.1")->freeSlots.empty());
  EXPECT_EQ(a.freeSlots.size(), 1u);  // its place in the group
}

TEST(ConnectionsHandOver, MatrixGroupsLayoutsAndTheirNotificationsApplyInOrderAfterTheDevices) {
  auto app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  auto fire = [&](std::shared_ptr<Sync::Event> event) { h.brain.brain->FireAsyncEvent(std::move(event)); };
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  RestApi::Device a = Panel(L"A");
  // The abonent refers to group g1 before the group list has arrived; its name can be looked up
  // only once that list is applied.
  a.Abonents[0].GroupId = L"g1";
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::DeviceListRequest,
      Ev::RestClientDataReceivedResult(
          std::make_shared<std::vector<RestApi::Device>>(std::vector<RestApi::Device>{a, Panel(L"B")})),
      1));
  RestApi::Group group;
  group.FromJson(Json(LR"({"Id":"g1","Name":"Crew","Color":255})"));
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::GetMatrixGroupListRequest,
      Ev::RestClientDataReceivedResult(
          std::make_shared<std::vector<RestApi::Group>>(std::vector<RestApi::Group>{group})),
      2));
  RestApi::Layout layout;
  layout.FromJson(Json(LR"({"Info":{"Id":"l1","Title":"Show"},"Buttons":[{"AbonentId":"A.1"}]})"));
  fire(std::make_shared<Ev::RestClientDataReceived>(
      K::MatrixLayoutsListRequest,
      Ev::RestClientDataReceivedResult(
          std::make_shared<std::vector<RestApi::Layout>>(std::vector<RestApi::Layout>{layout})),
      3));
  // g2 and l2 are both created and deleted within the batch, so neither may remain. g1 gets a new
  // name, and the only button of l1 moves from A.1 to B.1.
  auto batch =
      std::make_shared<Ev::NotifyList>(RestApi::Notify::GetArrayFromJson(Json(LR"([
      {"Type":"GroupCreateNotify","Info":{"Id":"g2","Name":"Cams","Color":65280}},
      {"Type":"GroupChangeNotify","Info":{"Id":"g1","Name":"Stage crew","Color":255}},
      {"Type":"GroupDeleteNotify","GroupId":"g2"},
      {"Type":"LayoutCreateNotify","Info":{"Info":{"Id":"l2","Title":"Sports"},"Buttons":[]}},
      {"Type":"LayoutChangeNotify","Info":{"Info":{"Id":"l1","Title":"Show"},"Buttons":[{"AbonentId":"B.1"}]}},
      {"Type":"LayoutDeleteNotify","LayoutId":"l2"}
  ])")));
  ASSERT_EQ(batch->size(), 6u);
  fire(std::make_shared<Ev::RestClientNotificationsReceived>(batch));

  // l2 is also missing before the batch is applied, so its absence proves nothing alone. The
  // button of l1 turns to B.1 only after l2 was created, so both conditions together mean that the
  // final deletion has been applied.
  ASSERT_TRUE(test::PumpUntil([&] {
    const Ui::MatrixLayoutEntry* shown = manager.GetLayoutEntryById("l1");
    return shown != nullptr && !shown->buttons.empty() && shown->buttons[0].GetAbonentId() == "B.1" &&
           manager.GetLayoutEntryById("l2") == nullptr;
  }));
  // The abonent still holds only the id g1, yet it shows the name from the change notification.
  EXPECT_EQ(manager.GetAbonentEntryById("A.1")->GetMatrixGroupName(), "Stage crew");
  ASSERT_EQ(manager.GetMatrixGroupList().size(), 1u);
  EXPECT_EQ(manager.GetMatrixLayoutsList().size(), 1u);
  // Moving the button to B.1 must also clear the link kept on A.1, or the abonent would still
  // point at a button that no longer shows it.
  EXPECT_TRUE(manager.GetAbonentEntryById("A.1")->layoutButtons.empty());
}

}  // namespace
