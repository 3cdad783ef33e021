// The automation tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: the demo's GPIO device is shown and offered by the device filter; a
// machine made on the list page reaches the server and its row comes back selected when the
// server's notification arrives.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>
#include <string>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

// What the tab asks of the main window.
const char* const kWindowParts = R"(
import QtQuick
QtObject {
    property var generalSettings: null
    property var contentItem: null
    function stringListToColumnRolesList(names) { return [] }
    function columnRolesListToStringList(roles) { return [] }
}
)";

struct Tab : test::TabScreen {
  explicit Tab(test::LoggedInDemo& h)
      : TabScreen(h, kWindowParts, "AutomationTabArea", [&h](QQmlContext& root) {
          root.setContextProperty("_automation_state_machine_model", &h.Gui().StateMachines());
          root.setContextProperty("_gpio_model", &h.Gui().DataManager().Gpio());
        }) {}
  QObject* Page(const char* name) const { return Area() ? Area()->property(name).value<QObject*>() : nullptr; }
};

QObject* Obj(const QVariant& value) { return value.value<QObject*>(); }

TEST(AutomationTabEndToEnd, TheDemoGpioShowsAndACreatedMachineComesBackSelected) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  auto* gpio = Obj(area->property("gpioModel"));
  ASSERT_NE(gpio, nullptr);
  auto* view = qobject_cast<QAbstractItemModel*>(gpio);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return view->rowCount() == 1; }));
  EXPECT_EQ(view->index(0, 0).data(static_cast<int>(Ui::GpioRole::Id)).toString(), "KP404-08");

  // The demo's only GPIO device is every device: the filter offers it and stores nothing new.
  QObject* filter = Obj(area->property("deviceFilter"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->property("allItems").toList().size(), 1);

  // A machine composed in creation mode reaches the server; its row comes back selected.
  QObject* page = tab.Page("stateMachinesPage");
  ASSERT_NE(page, nullptr);
  Ui::AutomationStateMachineModel& machines = h.Gui().StateMachines();
  ASSERT_TRUE(test::PumpUntil([&] { return machines.rowCount() >= 4; }));
  const int before = machines.rowCount();
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "setInSMCreationMode", Q_ARG(QVariant, true)));
  QObject* fresh = Obj(page->property("currentStateMachineObject"));
  ASSERT_NE(fresh, nullptr);
  fresh->setProperty("userName", "Made on the page");
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "createStateMachine"));
  EXPECT_FALSE(page->property("inSMCreationMode").toBool());
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "POST", "/api/automation/state_machine", "Made on the page") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* shown = Obj(page->property("currentStateMachineObject"));
    return machines.rowCount() == before + 1 && shown != nullptr && shown->property("valid").toBool() &&
           shown->property("userName").toString() == "Made on the page" && !shown->property("id").toString().isEmpty();
  }));
}

}  // namespace
