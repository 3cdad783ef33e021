// The automation tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: the demo's GPIO device is shown and offered by the device filter; a
// machine made on the list page with one event composed in the field editor reaches the server
// and its row comes back selected when the server's notification arrives; a refused change keeps
// the edits and lists the server's error.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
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

// By object name among the object children and the visual children (what loaders, repeaters and
// popups make is found only through the latter).
QObject* Child(QObject* root, const QString& name) {
  if (root == nullptr) return nullptr;
  if (root->objectName() == name) return root;
  QList<QObject*> next = root->children();
  if (auto* item = qobject_cast<QQuickItem*>(root))
    for (QQuickItem* child : item->childItems())
      if (child->parent() != root) next.append(child);  // each once, or deep trees take for ever
  for (QObject* child : next)
    if (QObject* found = Child(child, name)) return found;
  return nullptr;
}

// The property area's editor for `popup`, opened by its list's Add button; the event composed
// is "ServerActive" with its on/off box turned to "On", added with the dialog's Add button.
QString ComposeServerActiveOn(QObject* properties, const char* list, const char* popupName) {
  QObject* add = Child(Child(properties, list), "addButton");
  QObject* popup = Child(properties, popupName);
  if (add == nullptr || popup == nullptr) return "<no editor>";
  QMetaObject::invokeMethod(add, "clicked");
  if (!test::PumpUntil([&] { return popup->property("opened").toBool(); })) return "<not opened>";
  QObject* area = Obj(popup->property("editArea"));
  int index = -1;
  const QVariantList types = area->property("_fieldTypes").toList();
  for (int i = 0; i < types.size(); ++i)
    if (types[i].toMap().value("id").toString() == "ServerActive") index = i;
  QMetaObject::invokeMethod(area, "changeIndex", Q_ARG(QVariant, index));
  QObject* box = nullptr;
  if (!test::PumpUntil([&] { return (box = Child(area, "box_OnOff")) != nullptr; })) return "<no box>";
  int on = -1;
  QMetaObject::invokeMethod(box, "find", Q_RETURN_ARG(int, on), Q_ARG(QString, "On"));
  box->setProperty("currentIndex", on);
  QMetaObject::invokeMethod(box, "activated", Q_ARG(int, on));
  const QString composed = Child(area, "resultField")->property("text").toString();
  QObject* confirm = Child(Obj(popup->property("contentItem")), "addButton");
  if (confirm == nullptr || !confirm->property("enabled").toBool()) return "<add off: " + composed + ">";
  QMetaObject::invokeMethod(confirm, "clicked");
  return composed;
}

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

  // A machine made in creation mode, its one event composed in the field editor, reaches the
  // server; its row comes back selected with the event.
  QObject* page = tab.Page("stateMachinesPage");
  ASSERT_NE(page, nullptr);
  Ui::AutomationStateMachineModel& machines = h.Gui().StateMachines();
  ASSERT_TRUE(test::PumpUntil([&] { return machines.rowCount() >= 4; }));
  const int before = machines.rowCount();
  QObject* bar = Obj(area->property("tabBar"));
  ASSERT_NE(bar, nullptr);
  bar->setProperty("currentIndex", 1);
  ASSERT_TRUE(test::PumpUntil([&] { return page->property("visible").toBool(); }));
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "setInSMCreationMode", Q_ARG(QVariant, true)));
  QObject* fresh = Obj(page->property("currentStateMachineObject"));
  ASSERT_NE(fresh, nullptr);
  fresh->setProperty("userName", "Made on the page");
  QObject* properties = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] {
    properties = Obj(Obj(page->property("propertiesLoader"))->property("item"));
    return properties != nullptr && properties->property("visible").toBool();
  }));
  EXPECT_EQ(ComposeServerActiveOn(properties, "eventsOn", "eventOnPopup"), "ServerActive:A:On");
  EXPECT_EQ(fresh->property("eventsOnId").toStringList(), QStringList{"ServerActive:A:On"});
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "createStateMachine"));
  EXPECT_FALSE(page->property("inSMCreationMode").toBool());
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "POST", "/api/automation/state_machine", "Made on the page") == 1; }));
  EXPECT_EQ(test::Requests(h.demo, "POST", "/api/automation/state_machine", "ServerActive:A:On"), 1u);
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* shown = Obj(page->property("currentStateMachineObject"));
    return machines.rowCount() == before + 1 && shown != nullptr && shown->property("valid").toBool() &&
           shown->property("userName").toString() == "Made on the page" && !shown->property("id").toString().isEmpty();
  }));
  EXPECT_EQ(Obj(page->property("currentStateMachineObject"))->property("eventsOnId").toStringList(),
            QStringList{"ServerActive:A:On"});
}

// A change the server refuses: the edits stay in the shown machine, the error is listed, and the
// row keeps the server's values.
TEST(AutomationTabEndToEnd, ARefusedChangeKeepsTheEditsAndListsTheError) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::AutomationStateMachineModel& machines = h.Gui().StateMachines();
  ASSERT_TRUE(test::PumpUntil([&] { return machines.rowCount() >= 4; }));
  Tab tab(h);
  QObject* page = tab.Page("stateMachinesPage");
  ASSERT_NE(page, nullptr);
  QObject* table = Obj(page->property("table"));
  ASSERT_TRUE(QMetaObject::invokeMethod(table, "selectRow", Q_ARG(QVariant, 0)));
  QObject* shown = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] {
    shown = Obj(page->property("currentStateMachineObject"));
    return shown != nullptr && shown->property("valid").toBool();
  }));
  const QString id = shown->property("id").toString();
  const QString comment = shown->property("comment").toString();
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
  test::RefuseOnce(h.demo, "PUT", "/api/automation/state_machine", "name taken");
  shown->setProperty("comment", "Changed on the page");
  ASSERT_TRUE(page->property("modified").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "applyChanges"));
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "400") >= 1; })) << test::ErrorTexts(errors);
  EXPECT_EQ(test::Requests(h.demo, "PUT", "/api/automation/state_machine", "Changed on the page"), 1u);
  EXPECT_EQ(Obj(page->property("currentStateMachineObject")), shown);
  EXPECT_EQ(shown->property("id").toString(), id);
  EXPECT_EQ(shown->property("comment").toString(), "Changed on the page");
  EXPECT_TRUE(page->property("modified").toBool());
  const int row = machines.getStateMachinePersistentModelIndex(id).row();
  ASSERT_NE(row, -1);
  EXPECT_EQ(machines.data(machines.index(row, 3)).toString(), comment);
}

}  // namespace
