// The automation objects of the real console against the demo intercom: after login the table
// holds the demo's state machines and the abonents an active one uses are marked on their
// connection ends; a machine created through an empty object reaches the simulator, its
// notification adds the row and the switch-to-created handle names it; the GPIO table holds the
// demo's GPIO device with the user's automation devices filter.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/ConnectionEntries.h"

namespace {

using namespace TolVoder;

TEST(AutomationEndToEnd, DemoMachinesLoadMarkTheirAbonentsAndACreatedOneIsSelected) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("voder", "voder-demo"));
  Ui::AutomationStateMachineModel& model = h.Gui().StateMachines();
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 4; }));
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "On air lamp");
  EXPECT_EQ(model.data(model.index(3, 6)).toUInt(), 3u);

  // The active machine that names the director's state on conn-01 marks that end.
  const auto marked = [&] {
    for (const Ui::IcomConnectionEntry& connection : manager.GetIcomConnsList())
      for (const Ui::IcomAbonentEntry& end : connection.members)
        if (end.automationUses.count("sm-director-talk") != 0) return end.info.abonentId;
    return QString();
  };
  EXPECT_TRUE(test::PumpUntil([&] { return marked() == "KP412-01.01"; }));

  // The GPIO table: the demo's GPIO device, the user's filter reduced to the devices with pins.
  Ui::GPIOModel& gpio = manager.Gpio();
  ASSERT_TRUE(test::PumpUntil([&] { return gpio.GetAutomationDevFilter() == QSet<QString>{"KP404-08"}; }));
  EXPECT_EQ(gpio.rowCount(), 1);
  EXPECT_EQ(gpio.data(gpio.index(0, 2)).toString(), "KP404-08");

  // A creation through an empty object: the request reaches the simulator, the row comes back
  // with the notification and is the one to select.
  Ui::AutomationStateMachineObject fresh(manager, manager, nullptr);
  fresh.setUserName("Made in the test");
  fresh.setAutomatonType(TolvaneCommon::Ui::AutomatonType::Full);
  quint64 selected = 0;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { selected = model.getSwitchToCreatedIdPtr(); });
  model.createStateMachine(&fresh);
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 5; }));
  EXPECT_EQ(model.data(model.index(4, 1)).toString(), "Made in the test");
  ASSERT_NE(selected, 0u);
  EXPECT_EQ(selected,
            model.data(model.index(4, 0), static_cast<int>(Ui::AutomationStateMachineRole::EntryPtr)).toULongLong());
  bool sent = false;
  for (const auto& request : h.demo.Rest().Requests())
    if (request.method == "POST" && request.path == "/api/automation/state_machine")
      sent = request.body.find("Made in the test") != std::string::npos;
  EXPECT_TRUE(sent);
}

}  // namespace
