// The operator's matrix over the shared fakes of the data manager's faces: what a button answers
// for its abonent, slot, group and connection, the assignment news the data manager hears, and
// the cells that empty whichever of button, abonent, group or member dies first.
#include <gtest/gtest.h>

#include <memory>

#include "rest/Layout.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/fakes/FakeDataSources.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

RestApi::Layout TwoButtonLayout() {
  RestApi::Layout layout;
  layout.SetFromJson(
      test::Json(LR"({"BtnFieldColumns":2,"BtnFieldRows":1,"Info":{"Id":"lay-1","Title":"Show"},"Buttons":[)"
                 LR"({"AbonentId":"KP408-7.01","Slot":{"SlotType":"Slot","Slots":[0]}},)"
                 LR"({"AbonentId":"KP408-7.02","Slot":{"SlotType":"Permanent","Slots":[]}}]})"));
  return layout;
}

// What a button shows; compared as one value so that a table row names every answer.
struct ButtonView {
  QString abonentId, title, groupName, slotPrefix, connectionId;
  long long slotIdx;
  bool occupied;
  int role;
  bool operator==(const ButtonView&) const = default;
};

ButtonView View(const MatrixButtonEntry& button) {
  return {button.GetAbonentId(),           button.GetAbonentAliasOrTitleOrId(), button.GetMatrixGroupName(),
          button.GetChannelSlotPrefix(),   button.GetMatrixConnectionId(),      button.GetChannelSlotIdx(),
          button.GetChannelSlotOccupied(), button.GetConnectionRole()};
}

std::ostream& operator<<(std::ostream& out, const ButtonView& v) {
  return out << v.abonentId.toStdString() << '|' << v.title.toStdString() << '|' << v.groupName.toStdString() << '|'
             << v.slotPrefix.toStdString() << '|' << v.connectionId.toStdString() << '|' << v.slotIdx << '|'
             << v.occupied << '|' << v.role;
}

TEST(MatrixEntries, ButtonAnswersFollowAbonentGroupAndMember) {
  test::App();
  const auto devices = test::FixtureDevices();
  const auto connections = test::FixtureConnections();
  auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  AbonentEntry& director = device->abonents[0];
  ASSERT_FALSE(director.channelSlots.empty());
  const QString prefix = director.channelSlots.front().prefix;
  ASSERT_FALSE(prefix.isEmpty());

  test::FakeMatrixGroupSource groups;
  groups.Add(L"g-red", L"Red", 0xff0000).AddAbonent(director);
  auto connection = test::MakeConnection(connections.front());
  test::LinkMember(director, connection->members[0], U::IntercomIoMode::Io);

  test::FakeMatrixLayoutsSource layouts;
  MatrixLayoutEntry& layout = layouts.Add(TwoButtonLayout());
  EXPECT_EQ(layouts.GetLayoutEntryById("lay-1"), &layout);
  EXPECT_EQ(layouts.GetLayoutEntryById("lay-2"), nullptr);
  ASSERT_EQ(layout.buttons.size(), 2u);
  MatrixButtonEntry& button = layout.buttons[0];
  const ButtonView empty{"", "", "", "", "", 0, false, 0};
  EXPECT_EQ(View(button), empty);  // the record names an abonent, but none is assigned yet

  button.AssignAbonent(director);
  // The slot first, so that the abonent's refresh sees the slot's new state.
  EXPECT_EQ(layouts.assignments.slotsTold, QStringList{"KP408-7.01.Chan.0"});
  EXPECT_EQ(layouts.assignments.abonentsTold, QStringList{"KP408-7.01"});
  EXPECT_FALSE(director.HasFreeSlotAssignedToLayoutButton(L"lay-1"));
  const int masterRole = static_cast<int>(connection->members[0].info.config.role);

  struct Step {
    const char* what;
    std::function<void()> act;
    ButtonView view;
  };
  const Step steps[] = {
      {"assigned",
       [] {},
       {"KP408-7.01", "Director", "Red", prefix, connection->GetMatrixConnectionId(), 0, true, masterRole}},
      {"group gone",
       [&] { groups.Erase("g-red"); },
       {"KP408-7.01", "Director", "", prefix, connection->GetMatrixConnectionId(), 0, true, masterRole}},
      {"member gone", [&] { connection.reset(); }, {"KP408-7.01", "Director", "", prefix, "", 0, false, 0}},
      {"abonent gone", [&] { device.reset(); }, {"", "", "", "", "", 0, false, 0}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(View(button), step.view) << step.what;
  }
}

TEST(MatrixEntries, AssignmentCellsEmptyWhicheverSideDiesFirst) {
  test::App();
  const auto devices = test::FixtureDevices();
  {  // the layouts first: the abonent keeps no button cell for them
    auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    AbonentEntry& camera = device->abonents[1];
    {
      test::FakeMatrixLayoutsSource layouts;
      MatrixButtonEntry& free = layouts.Add(TwoButtonLayout()).buttons[1];
      free.AssignAbonent(camera);
      EXPECT_EQ(free.GetSlotType(), SlotType::Free);
      EXPECT_EQ(free.GetChannelSlotIdx(), -1);
      EXPECT_TRUE(camera.HasFreeSlotAssignedToLayoutButton(L"lay-1"));
      EXPECT_TRUE(layouts.assignments.slotsTold.isEmpty());  // a free slot button names no channel slot
      EXPECT_EQ(layouts.assignments.abonentsTold, QStringList{"KP408-7.02"});
    }
    EXPECT_TRUE(camera.layoutButtons.empty());
    EXPECT_FALSE(camera.HasFreeSlotAssignedToLayoutButton(L"lay-1"));
  }
  {  // the abonent first: the buttons' cells empty, the records stay, the layouts go cleanly
    test::FakeMatrixLayoutsSource layouts;
    MatrixLayoutEntry& layout = layouts.Add(TwoButtonLayout());
    auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    layout.buttons[0].AssignAbonent(device->abonents[0]);
    layout.buttons[1].AssignAbonent(device->abonents[0]);
    // A copy of the layout (the buttons table's editing buffer) registers its buttons too.
    MatrixLayoutEntry copy(layouts.assignments, layout, 1);
    EXPECT_TRUE(copy.Equals(layout));
    EXPECT_EQ(device->abonents[0].layoutButtons.at(L"lay-1").size(), 4u);
    device.reset();
    for (const MatrixLayoutEntry* each : {&layout, &copy})
      for (const MatrixButtonEntry& button : each->buttons) {
        EXPECT_EQ(button.GetAbonentEntry(), nullptr);
        EXPECT_EQ(button.GetChannelSlotEntry(), nullptr);
        EXPECT_EQ(button.record.abonentId.left(8), "KP408-7.");
      }
  }
}

}  // namespace
