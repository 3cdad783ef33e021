// The operator tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: the demo's layouts are listed and the first one is shown in the
// grid; a group renamed on the groups page reaches the server and the server's notice clears the
// edit; a group created there comes back selected; two buttons tapped and connected make a dialogue
// on the server, which comes back as the grid's current connection; a layout edited in the grid's
// fields and applied reaches the server, whose notice brings the stored layout back into the grid
// and the list.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QQmlContext>
#include <memory>
#include <string>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

// What the tab asks of the main window.
const char* const kWindowParts = R"(
import QtQuick
QtObject {
    property int visibility: 2
    property string toolBarHelpTextOperator: ""
    property var contentItem: null
    property var globalDragParentItem: null
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool operatorForcedFullScreenMode: false
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorLayoutButtonsUserWidthEnabled: false
        property int operatorLayoutButtonsUserWidth: 80
        property bool operatorLayoutButtonsUserHeightEnabled: false
        property int operatorLayoutButtonsUserHeight: 80
    }
    function textFound(searched_in, searched_for, contains, ignore_case) { return false }
}
)";

struct Tab : test::TabScreen {
  explicit Tab(test::LoggedInDemo& h)
      : TabScreen(h, kWindowParts, "OperatorTabArea", [&h](QQmlContext& root) {
          root.setContextProperty("_matrix_group_model", &h.Gui().MatrixGroups());
          root.setContextProperty("_matrix_group_sort_model", &h.Gui().SortedMatrixGroups());
          root.setContextProperty("_matrix_layouts_model", &h.Gui().MatrixLayouts());
          root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
        }) {}
  QObject* Page(const char* name) const { return Area() ? Obj(Area()->property(name)) : nullptr; }
  // The grid of the layouts page once it shows the demo's first layout, else null.
  QObject* Grid() const {
    QObject* layouts = Page("layoutsPage");
    if (layouts == nullptr ||
        !test::PumpUntil([&] { return layouts->property("currentLayoutId").toString() == "lay-1"; }))
      return nullptr;
    return Obj(layouts->property("buttonsArea"));
  }
  static QObject* Obj(const QVariant& value) { return value.value<QObject*>(); }
};

TEST(OperatorTabEndToEnd, TheDemosLayoutsShowAndGroupsAreEditedThroughTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* layouts = tab.Page("layoutsPage");
  ASSERT_NE(layouts, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return h.Gui().MatrixLayouts().rowCount() == 2; }));
  ASSERT_TRUE(test::PumpUntil([&] { return layouts->property("currentLayoutId").toString() == "lay-1"; }));
  EXPECT_EQ(layouts->property("currentLayoutTitle").toString(), "Evening show");
  QObject* grid = Tab::Obj(layouts->property("buttonsArea"));
  ASSERT_NE(grid, nullptr);
  QObject* buttons = Tab::Obj(grid->property("buttonsModel"));
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->property("buttonsCount").toInt(), 5);

  // A rename applied on the groups page goes to the server; its notice clears the edit.
  QObject* groups = tab.Page("groupsPage");
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Tab::Obj(groups->property("currentGroupObject")) != nullptr; }));
  QObject* shown = Tab::Obj(groups->property("currentGroupObject"));
  shown->setProperty("name", "Cameras, all");
  ASSERT_TRUE(groups->property("modified").toBool());
  int sent = -1;
  ASSERT_TRUE(QMetaObject::invokeMethod(shown, "applyChanges", Q_RETURN_ARG(int, sent), Q_ARG(bool, true)));
  EXPECT_NE(sent, -1);
  ASSERT_TRUE(test::PumpUntil([&] { return test::Requests(h.demo, "PUT", "/api/group", "Cameras, all") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return !groups->property("modified").toBool(); }));
  EXPECT_EQ(shown->property("name").toString(), "Cameras, all");

  // A group made in creation mode comes back as the selected row.
  ASSERT_TRUE(QMetaObject::invokeMethod(groups, "setInGroupCreationMode", Q_ARG(QVariant, true)));
  QObject* fresh = Tab::Obj(groups->property("currentGroupObject"));
  ASSERT_NE(fresh, nullptr);
  fresh->setProperty("name", "Made on the page");
  ASSERT_TRUE(QMetaObject::invokeMethod(groups, "createGroup"));
  ASSERT_TRUE(test::PumpUntil([&] { return test::Requests(h.demo, "POST", "/api/group", "Made on the page") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* now = Tab::Obj(groups->property("currentGroupObject"));
    return now != nullptr && now->property("name").toString() == "Made on the page" &&
           !groups->property("currentGroupId").toString().isEmpty();
  }));
}

TEST(OperatorTabEndToEnd, TwoTappedButtonsAreConnectedThroughTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* grid = tab.Grid();
  ASSERT_NE(grid, nullptr);
  auto* buttons = qobject_cast<QAbstractItemModel*>(Tab::Obj(grid->property("buttonsModel")));
  ASSERT_NE(buttons, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return buttons->property("buttonsCount").toInt() == 5; }));
  // The two cameras of the first row.
  for (int column : {2, 3})
    ASSERT_TRUE(QMetaObject::invokeMethod(grid, "tapButton", Q_ARG(QVariant, 0), Q_ARG(QVariant, column)));
  ASSERT_TRUE(grid->property("canConnect").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(grid, "doConnect"));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "POST", "/api/tol_intercom/connections", "DECT-09.02") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return !grid->property("currentConnectionId").toString().isEmpty(); }));
  const QString id = grid->property("currentConnectionId").toString();
  const int role = buttons->roleNames().key("matrixConnectionId");
  for (int column : {2, 3}) EXPECT_EQ(buttons->data(buttons->index(0, column), role).toString(), id);
}

TEST(OperatorTabEndToEnd, ALayoutEditedInTheGridIsAppliedThroughTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* grid = tab.Grid();
  ASSERT_NE(grid, nullptr);
  QObject* buttons = Tab::Obj(grid->property("buttonsModel"));
  ASSERT_NE(buttons, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return buttons->property("buttonsCount").toInt() == 5; }));
  QObject* apply = grid->findChild<QObject*>("applyButton");
  ASSERT_NE(apply, nullptr);
  EXPECT_FALSE(apply->property("visible").toBool());

  // Unlocked, the title typed and one more button asked for in the fields.
  ASSERT_TRUE(QMetaObject::invokeMethod(grid, "toggleEditLock"));
  ASSERT_TRUE(test::PumpUntil([&] { return apply->property("visible").toBool(); }));
  QObject* title = grid->findChild<QObject*>("titleField");
  QObject* count = grid->findChild<QObject*>("buttonsSpinBox");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(count, nullptr);
  title->setProperty("text", "Late show");
  ASSERT_TRUE(QMetaObject::invokeMethod(title, "applyChanges"));
  count->setProperty("value", 6);
  ASSERT_TRUE(QMetaObject::invokeMethod(count, "setValueToObject"));
  ASSERT_TRUE(buttons->property("modified").toBool());
  ASSERT_TRUE(apply->property("enabled").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));

  ASSERT_TRUE(test::PumpUntil([&] { return test::Requests(h.demo, "PUT", "/api/layout", "Late show") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return !buttons->property("modified").toBool(); }));
  EXPECT_EQ(buttons->property("layoutTitle").toString(), "Late show");
  EXPECT_EQ(buttons->property("buttonsCount").toInt(), 6);
  EXPECT_EQ(h.Gui().DataManager().GetLayoutEntryById("lay-1")->buttons.size(), 6u);
  QObject* layouts = tab.Page("layoutsPage");
  ASSERT_TRUE(test::PumpUntil([&] { return layouts->property("currentLayoutTitle").toString() == "Late show"; }));
  EXPECT_EQ(h.Gui().MatrixLayouts().get(0).value("name").toString(), "Late show");
  EXPECT_FALSE(apply->property("enabled").toBool());
}

}  // namespace
