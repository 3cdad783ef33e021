// The connections tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: both halves open on their Abonents page with the demo's devices in
// the tree, and an abonent selected in each half can be connected, which sends the connection
// request to the server.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QVariant>
#include <string>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/UiEnums.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

// What the tab asks of the main window: the halves' settings, the column names (roles as
// numbers), the drag layer and the connect call the Connect button makes.
const char* const kWindowParts = R"(
import QtQuick
QtObject {
    id: window
    property var generalSettings: QtObject {
        property bool showConnectionsToolbar: true
        property bool autoApplyChanges: false
        property bool confirmConnect: false
    }
    property var contentItem: null
    property Item globalDragParentItem: null
    property var globalDraggedObjects: []
    readonly property var nonDisabledColumns: [277]
    component SideSettings: QtObject {
        property bool initialized: false
        property int currentTabIndex: 0
        property bool showAbonentsTab: true
        property bool showGroupsTab: true
        property bool showAutogroupsTab: false
        property bool showSelectorTab: false
        property bool showSelectorDevicesTab: false
        property bool showDynamicPartnersTab: false
        property bool showPropertiesTab: true
        property bool expandedAllAbonents: true
        property int channelSlotsFilter: 1
        property string abonentsFilter: ""
        property var typeFilterSelectedValues: []
        property string stateFilterSelectedValues: ""
        property var storedAbonentsColumnRoles: []
        property var storedAbonentsColumnsOrder: []
        property var storedAbonentsManualColumnWidths: ({})
        function resetDefaults() {}
    }
    property var connectionsLeftAreaSettings: SideSettings {}
    property var connectionsRightAreaSettings: SideSettings {}
    function stringListToColumnRolesList(names) { return Array.from(names || []).map(name => Number(name)) }
    function columnRolesListToStringList(roles) { return Array.from(roles || []).map(role => String(role)) }
    function stringMapToColumnRolesMap(map) { return map || {} }
    function columnRolesMapToStringMap(map) { return map || {} }
    function isMultiAbo(obj) { return false }
    function canDisconnectObject(obj) { return false }
    function connectObjects(sources, destination, rearrange, copy_slot) {
        _icom_data_manager.checkConnect(Array.from(sources).map(obj => obj.entryPtr), destination.entryPtr,
                                        rearrange, false, copy_slot)
    }
}
)";

struct Tab : test::TabScreen {
  explicit Tab(test::LoggedInDemo& h)
      : TabScreen(h, kWindowParts, "ConnectionsTabArea", [&h](QQmlContext& root) {
          root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
        }) {}
};

QObject* Obj(const QVariant& value) { return value.value<QObject*>(); }

// The first abonent row (a child of a device row) of a half's Abonents model, as its object.
QObject* FirstAbonent(QObject* half, Ui::IntercomDataManager& manager, int skip) {
  auto* model = qobject_cast<QAbstractItemModel*>(Obj(half->property("abonentsModel")));
  if (model == nullptr) return nullptr;
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex device = model->index(row, 0);
    for (int child = 0; child < model->rowCount(device); ++child) {
      const QModelIndex index = model->index(child, 0, device);
      if (index.data(static_cast<int>(Ui::Role::Type)).toInt() != static_cast<int>(Ui::EntryType::Abonent)) continue;
      if (skip-- > 0) continue;
      QObject* object = manager.getObject(index.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong());
      if (object != nullptr) return object;
    }
  }
  return nullptr;
}

TEST(ConnectionsTabEndToEnd, BothHalvesShowTheDemoAbonentsAndTwoSelectedAbonentsConnect) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  QObject* left = Obj(area->property("leftArea"));
  QObject* right = Obj(area->property("rightArea"));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  for (QObject* half : {left, right}) {
    ASSERT_TRUE(test::PumpUntil([&] { return half->property("abonentsTabSelected").toBool(); }));
    QObject* view = Obj(half->property("abonentsView"));
    ASSERT_NE(view, nullptr);
    QObject* treeView = Obj(view->property("treeView"));
    ASSERT_NE(treeView, nullptr);
    // Stored fully expanded: devices and their abonents are rows.
    auto* model = qobject_cast<QAbstractItemModel*>(Obj(half->property("abonentsModel")));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return model->rowCount() > 1; }));
    ASSERT_TRUE(test::PumpUntil([&] { return treeView->property("rows").toInt() > model->rowCount(); }));
  }

  // One abonent in each half: Connect is possible and sends the request.
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  QObject* first = FirstAbonent(left, manager, 0);
  QObject* second = FirstAbonent(right, manager, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(Obj(left->property("abonentsView")),
                                        "clearSelectionAndSetCurrentSelectedObject",
                                        Q_ARG(QVariant, QVariant::fromValue(first))));
  ASSERT_TRUE(QMetaObject::invokeMethod(Obj(right->property("abonentsView")),
                                        "clearSelectionAndSetCurrentSelectedObject",
                                        Q_ARG(QVariant, QVariant::fromValue(second))));
  ASSERT_TRUE(test::PumpUntil([&] { return area->property("canCreateIcomConnection").toBool(); }));
  EXPECT_FALSE(left->property("canCreateIcomConnectionWithAboName").toString().isEmpty());
  const std::size_t before = h.demo.Rest().Requests().size();
  ASSERT_TRUE(QMetaObject::invokeMethod(area, "connectSelections"));
  ASSERT_TRUE(test::PumpUntil([&] {
    const auto& requests = h.demo.Rest().Requests();
    for (std::size_t i = before; i < requests.size(); ++i)
      if (requests[i].method != "GET") return true;
    return false;
  }));

  // The right half's Properties tab edits what the left half has selected.
  ASSERT_TRUE(QMetaObject::invokeMethod(right, "selectPropertiesTab"));
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(right->property("propertiesPage")) != nullptr; }));
  QObject* selection = Obj(Obj(right->property("propertiesPage"))->property("objectSelection"));
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(selection->property("singleObject")) == first; }));
}

// Two groups edited at once in a half's Properties tab: Apply sends one change per group, the
// server's notifications bring the value back, and the page shows it as shared.
TEST(ConnectionsTabEndToEnd, ASharedFieldOfTwoGroupsIsAppliedToBothAndComesBack) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* right = Obj(tab.Area()->property("rightArea"));
  ASSERT_NE(right, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(right, "selectPropertiesTab"));
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(right->property("propertiesPage")) != nullptr; }));
  QObject* page = Obj(right->property("propertiesPage"));
  QObject* selection = Obj(page->property("objectSelection"));
  ASSERT_NE(selection, nullptr);

  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  QObject* groups[] = {manager.getIcomConnectionObjectById("conn-03"), manager.getIcomConnectionObjectById("conn-07")};
  ASSERT_NE(groups[0], nullptr);
  ASSERT_NE(groups[1], nullptr);
  selection->setProperty("selectedObjects",
                         QVariantList{QVariant::fromValue(groups[0]), QVariant::fromValue(groups[1])});
  ASSERT_TRUE(test::PumpUntil([&] { return page->property("currentPage").toString() == "connections"; }));
  QObject* shared = Obj(selection->property("multiIntercomConnectionObject"));
  ASSERT_NE(shared, nullptr);

  const QString text = QStringLiteral("Shared by both groups");
  const std::size_t before = h.demo.Rest().Requests().size();
  shared->setProperty("description", text);
  ASSERT_TRUE(test::PumpUntil([&] { return page->property("modifiedByUser").toBool(); }));
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "applyChanges"));
  ASSERT_TRUE(test::PumpUntil([&] {
    return groups[0]->property("description").toString() == text &&
           groups[1]->property("description").toString() == text && !page->property("modifiedByUser").toBool();
  }));
  std::size_t changes = 0;
  const auto& requests = h.demo.Rest().Requests();
  for (std::size_t i = before; i < requests.size(); ++i)
    if (requests[i].method != "GET") {
      ++changes;
      EXPECT_NE(requests[i].body.find("Shared by both groups"), std::string::npos) << requests[i].path;
    }
  EXPECT_EQ(changes, 2u);
  EXPECT_EQ(shared->property("description").toString(), text);
}

}  // namespace
