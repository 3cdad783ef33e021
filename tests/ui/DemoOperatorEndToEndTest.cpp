// The operator's lists and button grid as the program makes them, against the demo intercom
// in-process: after the login the group and layout lists hold the demo's, a group created from
// the list arrives with the server's notification as the row to switch to, and a layout edited
// in the grid and applied reaches the simulator, whose notification brings the grid back to the
// stored state; a refused request is listed and loses nothing; a control cell filled survives a
// restart of the console in the stored profile.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/operator/MatrixButtonsTableModel.h"

namespace {

using namespace TolVoder;
using R = Ui::MatrixButtonsTableModel::Role;

TEST(DemoOperatorEndToEnd, ListsHoldTheDemosAndTheGridAppliesThroughTheServer) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  Ui::MatrixGroupListModel& groups = console.Gui().MatrixGroups();
  Ui::MatrixLayoutsListModel& layouts = console.Gui().MatrixLayouts();
  ASSERT_TRUE(test::PumpUntil([&] { return groups.rowCount() == 3 && layouts.rowCount() == 2; }));
  EXPECT_EQ(layouts.findRowById("lay-1"), 0);
  EXPECT_NE(groups.getEntryPtrById("grp-news"), 0u);

  // Created from the list: the row comes with the notification, ready to be switched to.
  Ui::MatrixGroupObject fresh(manager, nullptr);
  fresh.setName("Aaa first");
  groups.createMatrixGroup(&fresh);
  ASSERT_TRUE(test::PumpUntil([&] { return groups.rowCount() == 4; }));
  const QPersistentModelIndex created = console.Gui().SortedMatrixGroups().getSwitchToCreatedPersistentModelIndex();
  ASSERT_TRUE(created.isValid());
  EXPECT_EQ(created.data(Ui::MatrixGroupListRoles::Name).toString(), "Aaa first");

  // Edited in the grid and applied: the server's notification resets the grid to what it stored.
  Ui::MatrixButtonsTableModel grid;
  grid.setLayoutId("lay-1");
  grid.setIntercomDataManager(&manager);
  const int buttons = grid.buttonsCount();
  ASSERT_GT(buttons, 1);
  // The first button shows the key of the demo's partner connection with KP408-02.01.
  const quint64 first = grid.index(0, 0).data(static_cast<int>(R::EntryPtr)).toULongLong();
  EXPECT_EQ(grid.getButtonDescription(first), grid.index(0, 0).data(static_cast<int>(R::AbonentTitleOrId)).toString() +
                                                  QString::fromUtf8(" \u2013 CONNECTION PARTNER: ") +
                                                  manager.GetAbonentEntryById("KP408-02.01")->GetGroupAndTitleOrId());
  grid.setLayoutTitle("Evening show");
  grid.setButtonsCount(buttons + 1);
  ASSERT_TRUE(grid.modified());
  grid.applyChanges();
  ASSERT_TRUE(test::PumpUntil([&] { return !grid.modified() && grid.layoutTitle() == "Evening show"; }));
  EXPECT_EQ(grid.buttonsCount(), buttons + 1);
  EXPECT_EQ(manager.GetLayoutEntryById("lay-1")->buttons.size(), static_cast<std::size_t>(buttons + 1));
  EXPECT_EQ(layouts.get(0).value("name").toString(), "Evening show");
  EXPECT_EQ(grid.index(0, 0).data(static_cast<int>(R::AbonentId)).toString(),
            manager.GetLayoutEntryById("lay-1")->buttons[0].record.abonentId);
}

// Refused by the server: each refusal is listed, the grid keeps its copy for another Apply and
// the lists keep the server's rows.
TEST(DemoOperatorEndToEnd, ARefusedLayoutOrGroupRequestIsListedAndLosesNothing) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  Ui::MatrixGroupListModel& groups = console.Gui().MatrixGroups();
  ASSERT_TRUE(test::PumpUntil([&] { return groups.rowCount() == 3 && manager.GetLayoutEntryById("lay-1"); }));
  QSignalSpy errors(&console.Bridge(), &Ui::QmlBridge::newErrorAdded);
  // The server's refusals among the listed errors (the audio device may list one of its own).
  const auto refusals = [&] {
    int count = 0;
    for (const QList<QVariant>& error : errors) count += error[1].toString().contains("400") ? 1 : 0;
    return count;
  };

  Ui::MatrixButtonsTableModel grid;
  grid.setLayoutId("lay-1");
  grid.setIntercomDataManager(&manager);
  const QString title = grid.layoutTitle();
  test::RefuseOnce(console.demo, "PUT", "/api/layout", "layout locked");
  grid.setLayoutTitle("Refused title");
  grid.applyChanges();
  ASSERT_TRUE(test::PumpUntil([&] { return refusals() == 1; }));
  EXPECT_TRUE(grid.modified());
  EXPECT_EQ(grid.layoutTitle(), "Refused title");
  EXPECT_EQ(manager.GetLayoutEntryById("lay-1")->info.title, title);
  EXPECT_EQ(console.Gui().MatrixLayouts().get(0).value("name").toString(), title);
  // Applied again, it goes through.
  grid.applyChanges();
  ASSERT_TRUE(test::PumpUntil([&] { return !grid.modified() && grid.layoutTitle() == "Refused title"; }));

  test::RefuseOnce(console.demo, "POST", "/api/group", "no more groups");
  Ui::MatrixGroupObject fresh(manager, nullptr);
  fresh.setName("Refused group");
  groups.createMatrixGroup(&fresh);
  ASSERT_TRUE(test::PumpUntil([&] { return refusals() == 2; }));
  EXPECT_EQ(groups.rowCount(), 3);
  EXPECT_EQ(fresh.name(), "Refused group");
}

TEST(DemoOperatorEndToEnd, AControlCellComesBackAfterARestart) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  Ui::ControlListModel& cells = console.Gui().ControlCells();
  EXPECT_EQ(cells.rowCount(), 1);  // a new profile holds one empty cell
  EXPECT_EQ(cells.getFirstAbonentRow("KP408-02.01"), -1);
  const QPersistentModelIndex abonent =
      console.Gui().DataManager().DevAboSlotTree().GetAbonentPersistentModelIndexById("KP408-02.01");
  ASSERT_TRUE(abonent.isValid());
  cells.assign(abonent, 1);
  ASSERT_EQ(cells.getFirstAbonentRow("KP408-02.01"), 1);
  std::shared_ptr<const ServerConnectionValue> stored;
  ASSERT_TRUE(test::PumpUntil([&] {
    stored = AsValue<ServerConnectionValue>(console.harness->brain.Get(L"P1"));
    return stored && stored->ControlAreaCells == std::vector<std::wstring>{L"", L"KP408-02.01"};
  }));

  // A new console over what the first one stored.
  console.harness.reset();
  console.harness = std::make_unique<test::GuiHarness>(std::vector<Storage::SetValuesArgItem>{
      {L"P1", std::make_shared<ServerConnectionValue>(*stored)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(console.harness->brain.Start());
  ASSERT_TRUE(test::PumpUntil([&] { return console.Bridge().logIn("admin", "admin-pass") != -1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return console.Bridge().dataLoaded(); }));
  Ui::ControlListModel& restored = console.Gui().ControlCells();
  EXPECT_EQ(restored.rowCount(), 2);
  EXPECT_EQ(restored.getFirstAbonentRow("KP408-02.01"), 1);
}

}  // namespace
