// The connections tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: both halves open on their Abonents page with the demo's devices in
// the tree, and an abonent selected in each half can be connected, which sends the connection
// request to the server; a drop of one abonent on another connects them, the server's
// notification shows the connection in both halves, and Delete, once confirmed, removes it. A
// panel and a SIP line picked in one half are edited, applied and test-called in the other's
// Properties tab.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/UiEnums.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "uicommon/UiEnums.h"

namespace {

using namespace TolVoder;

// What the tab asks of the main window: the halves' settings, the column names (roles as
// numbers), the drag layer and the connect call the Connect button makes.
const char* const kWindowParts = R"(
import QtQuick
import voder.gui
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
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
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
        property bool expandedAllGroups: false
        property bool expandedAllAutogroups: false
        property bool expandedAllSelectorDevices: false
        property string groupsFilter: ""
        property string autoGroupsFilter: ""
        property string selectorDevicesFilter: ""
        property var storedGroupsColumnRoles: []
        property var storedGroupsColumnsOrder: []
        property var storedGroupsManualColumnWidths: ({})
        property var storedAutogroupsColumnRoles: []
        property var storedAutogroupsColumnsOrder: []
        property var storedAutogroupsManualColumnWidths: ({})
        property var storedSelectorDevicesColumnRoles: []
        property var storedSelectorDevicesColumnsOrder: []
        property var storedSelectorDevicesManualColumnWidths: ({})
        property var storedSelectorColumnsOrder: []
        property var storedSelectorManualColumnWidths: ({})
        function resetDefaults() {}
    }
    property var connectionsLeftAreaSettings: SideSettings {}
    property var connectionsRightAreaSettings: SideSettings {}
    function stringListToColumnRolesList(names) { return Array.from(names || []).map(name => Number(name)) }
    function columnRolesListToStringList(roles) { return Array.from(roles || []).map(role => String(role)) }
    function stringMapToColumnRolesMap(map) { return map || {} }
    function columnRolesMapToStringMap(map) { return map || {} }
    function isMultiAbo(obj) { return false }
    function getStatusRowWidth(icon_height) { return icon_height * 10 }
    function canDeleteGroup(obj) { return false }
    function selfMember(obj) {
        return obj && typeof obj.getSelfIcomAbonentObject === "function" ? obj.getSelfIcomAbonentObject() : null
    }
    function canDisconnectObject(obj) {
        const self = selfMember(obj)
        return !!self && self.canBeDisconnected() === true
    }
    function connectObjects(sources, destination, rearrange, copy_slot) {
        _icom_data_manager.checkConnect(Array.from(sources).map(obj => obj.entryPtr), destination.entryPtr,
                                        rearrange, false, copy_slot)
    }
    // A drop between two abonents connects them, as the window does for a plain drop.
    function onDropped(sources, destination, with_ctrl_modifier) {
        connectObjects(Array.from(sources), destination, true, with_ctrl_modifier)
    }
    // The window's disconnect confirmation: held until the test answers it.
    property var disconnectAsked: []
    function disconnectObjects(objects) { disconnectAsked = Array.from(objects) }
    function confirmDisconnect() {
        const removable = disconnectAsked.filter(obj => canDisconnectObject(obj))
        disconnectAsked = []
        _icom_data_manager.removeAbonentsFromConnections(removable.map(obj => obj.entryPtr))
    }
}
)";

struct Tab : test::TabScreen {
  explicit Tab(test::LoggedInDemo& h)
      : TabScreen(h, kWindowParts, "ConnectionsTabArea", [&h](QQmlContext& root) {
          root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
          root.setContextProperty("_icom_conns_tree_model", &h.Gui().DataManager().IcomConnectionsTree());
          root.setContextProperty("_matrix_group_sort_model", &h.Gui().SortedMatrixGroups());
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
  // Held here as well: the page follows the other half's selection, which may replace this one.
  const QJSValue held = test::JsArray(selection, {groups[0], groups[1]});
  selection->setProperty("selectedObjects", QVariant::fromValue(held));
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

// The row of an entry in a half's tree model, searched through every level; invalid when absent.
QModelIndex Find(const QAbstractItemModel& model, qulonglong handle, const QModelIndex& parent = {}) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    if (index.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong() == handle) return index;
    const QModelIndex below = Find(model, handle, index);
    if (below.isValid()) return below;
  }
  return {};
}

// The object a property page's box holds under `name`.
QObject* InBox(QObject* page, const char* box, const char* name) {
  QObject* holder = Obj(page->property(box));
  return holder ? holder->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
}

// The right half's Properties page once it shows the single object the left half selected.
QObject* SinglePageFor(QObject* area, QObject* object) {
  QObject* left = Obj(area->property("leftArea"));
  QObject* right = Obj(area->property("rightArea"));
  if (!test::PumpUntil([&] { return left->property("abonentsTabSelected").toBool(); })) return nullptr;
  QMetaObject::invokeMethod(Obj(left->property("abonentsView")), "clearSelectionAndSetCurrentSelectedObject",
                            Q_ARG(QVariant, QVariant::fromValue(object)));
  QMetaObject::invokeMethod(right, "selectPropertiesTab");
  QObject* page = nullptr;
  test::PumpUntil([&] {
    QObject* properties = Obj(right->property("propertiesPage"));
    QObject* shown = properties ? Obj(properties->property("currentPageItem")) : nullptr;
    if (shown && properties->property("currentPage").toString() == "deviceAbonent") page = shown;
    return page != nullptr;
  });
  return page;
}

// A panel picked in the left half is edited in the right half's Properties tab: its title and a
// time typed past its bound (clamped when editing ends) go out in one device change with those
// fields only; the notification brings the title into the tree; its abonent picked, the demo's
// level packets move the abonent's meters once its levels box is open.
TEST(ConnectionsTabEndToEnd, APanelsTitleAndClampedTimeGoOutAsOneChangeAndItsMetersMove) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  QObject* panel = manager.getObject(manager.getDeviceEntryPtrById("KP412-01"));
  ASSERT_NE(panel, nullptr);
  QObject* page = SinglePageFor(area, panel);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Obj(page->property("device")), panel);
  QObject* properties = Obj(Obj(area->property("rightArea"))->property("propertiesPage"));
  EXPECT_FALSE(properties->property("modifiedByUser").toBool());

  QObject* title = InBox(page, "deviceBox", "titleField");
  QObject* menuTime = InBox(page, "specificBox", "menuTimeField");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(menuTime, nullptr);
  title->setProperty("text", QStringLiteral("Director desk, left"));
  menuTime->setProperty("text", QStringLiteral("5000"));
  ASSERT_TRUE(QMetaObject::invokeMethod(menuTime, "editingFinished"));
  EXPECT_EQ(menuTime->property("text").toString(), QStringLiteral("2999"));
  ASSERT_TRUE(test::PumpUntil([&] { return properties->property("modifiedByUser").toBool(); }));

  const std::size_t before = h.demo.Rest().Requests().size();
  ASSERT_TRUE(QMetaObject::invokeMethod(properties, "applyChanges"));
  ASSERT_TRUE(test::PumpUntil([&] { return !properties->property("modifiedByUser").toBool(); }));
  std::vector<std::string> changes;
  const auto& requests = h.demo.Rest().Requests();
  for (std::size_t i = before; i < requests.size(); ++i)
    if (requests[i].method != "GET")
      changes.push_back(requests[i].method + " " + requests[i].path + " " + requests[i].body);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].rfind("PUT /api/device {", 0), 0u) << changes[0];
  EXPECT_NE(changes[0].find("\"Title\":\"Director desk, left\""), std::string::npos) << changes[0];
  EXPECT_NE(changes[0].find("\"ChannelMenuInactivityTimeMs\":2999000"), std::string::npos) << changes[0];
  EXPECT_EQ(changes[0].find("\"Comment\""), std::string::npos) << changes[0];

  // The notification: the panel's row in the left half's tree carries the new title.
  auto* model = qobject_cast<QAbstractItemModel*>(Obj(Obj(area->property("leftArea"))->property("abonentsModel")));
  ASSERT_NE(model, nullptr);
  const qulonglong handle = panel->property("entryPtr").toULongLong();
  EXPECT_TRUE(test::PumpUntil([&] {
    const QModelIndex row = Find(*model, handle);
    return row.isValid() && row.data(static_cast<int>(Ui::Role::DeviceTitle)).toString() == "Director desk, left";
  }));

  // The panel's first abonent picked: its levels box opened alone, the meters leave the idle
  // -100 dB with the demo's packets.
  const Ui::DeviceEntry* entry = manager.GetDeviceEntryById("KP412-01");
  ASSERT_TRUE(test::PumpUntil([&] { return entry->abonents.front().abonent.inLevel > -100.0f; }));
  QObject* abonent = manager.getObject(manager.getAbonentEntryPtrById("KP412-01.01"));
  ASSERT_NE(abonent, nullptr);
  ASSERT_EQ(SinglePageFor(area, abonent), page);
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(page->property("abonent")) == abonent; }));
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "expandLevels"));
  QObject* meters = Obj(page->property("volumeControl"));
  ASSERT_NE(meters, nullptr);
  EXPECT_TRUE(test::PumpUntil([&] { return meters->property("inLevel").toInt() > -100; }));
  EXPECT_TRUE(test::PumpUntil([&] { return meters->property("outLevel").toInt() > -100; }));
}

// A SIP line's test call typed on its page: the abonent's id is a path segment and the number,
// with "+" and "#", arrives encoded in the query and decodes to what was typed.
TEST(ConnectionsTabEndToEnd, ASipLinesTestCallArrivesWithItsNumberIntact) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  QObject* line = manager.getObject(manager.getAbonentEntryPtrById("SIP-11.01"));
  ASSERT_NE(line, nullptr);
  QObject* page = SinglePageFor(area, line);
  ASSERT_NE(page, nullptr);
  QObject* dialing = InBox(page, "specificBox", "dialingBox");
  QObject* number = InBox(page, "specificBox", "phoneNumberField");
  QObject* call = InBox(page, "specificBox", "callButton");
  ASSERT_NE(dialing, nullptr);
  ASSERT_NE(number, nullptr);
  ASSERT_NE(call, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "expandKp4xxSpecificProperties"));
  ASSERT_TRUE(test::PumpUntil([&] { return dialing->property("visible").toBool(); }));
  number->setProperty("text", QStringLiteral("+4930#12*7"));
  ASSERT_TRUE(test::PumpUntil([&] { return call->property("enabled").toBool(); }));
  ASSERT_TRUE(QMetaObject::invokeMethod(call, "clicked"));
  std::optional<sim::RequestRecord> sent;
  ASSERT_TRUE(test::PumpUntil([&] {
    for (const auto& request : h.demo.Rest().Requests())
      if (request.method == "PUT" && request.path.find("/sip/make_call") != std::string::npos) sent = request;
    return sent && sent->status != 0;
  }));
  EXPECT_EQ(sent->segments, (std::vector<std::string>{"api", "abonent", "SIP-11.01", "sip", "make_call"}));
  EXPECT_EQ(sent->query.find_first_of("+#"), std::string::npos) << sent->query;
  EXPECT_EQ(QUrlQuery(QString::fromStdString(sent->query)).queryItemValue("sip_address", QUrl::FullyDecoded),
            QStringLiteral("+4930#12*7"));
  EXPECT_EQ(sent->status, 200);
}

// The row showing an abonent: its own, or its device's where the device shows its only abonent.
QModelIndex AbonentRow(const QAbstractItemModel& model, const QString& id, const QModelIndex& parent = {}) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    if (index.data(static_cast<int>(Ui::Role::AbonentId)).toString() == id) return index;
    const QModelIndex below = AbonentRow(model, id, index);
    if (below.isValid()) return below;
  }
  return {};
}

// Each kind of the demo's devices picked by its row in the left half's tree: the right half's
// Properties tab shows the one page for it, with the type box titled and its type's page shown.
// One-abonent panels are picked on their device row, which stands for the panel and its abonent;
// the KP432 commutator has no row there and is shown by putting it in the area's selection.
TEST(ConnectionsTabEndToEnd, EveryDemoDeviceKindShowsItsTypePage) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  auto* model = qobject_cast<QAbstractItemModel*>(Obj(Obj(area->property("leftArea"))->property("abonentsModel")));
  ASSERT_NE(model, nullptr);
  struct Kind {
    const char* id;    // a device's row, or the row showing an abonent (".NN")
    const char* part;  // which half of the type box holds the page
    const char* pageName;
    bool inTree = true;
  };
  const Kind kinds[] = {
      {"KP412-01", "deviceSpecific", "kp412Page"},           {"KP408-02.01", "deviceSpecific", "kp412Page"},
      {"KP432-05.01", "deviceSpecific", "kp432Page", false}, {"KP401-06.01", "deviceSpecific", "kp401Page"},
      {"KP404-08", "deviceSpecific", "kp404Page"},           {"KP404-08.01", "abonentSpecific", "lineBoardPage"},
      {"SIP-11.01", "abonentSpecific", "sipPage"},           {"DECT-09.01", "abonentSpecific", "dectPage"},
      {"TRUNK-12", "deviceSpecific", "trunkPage"},           {"TRUNK-12.01", "abonentSpecific", "trunkPage"},
      {"VIRT-13.01", "abonentSpecific", "virtualPage"},      {"DESK-16.01", "deviceSpecific", "desktopPage"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.id);
    const QString id = QString::fromLatin1(kind.id);
    const QModelIndex row = id.contains('.') ? AbonentRow(*model, id) : Find(*model, manager.getDeviceEntryPtrById(id));
    QObject* page = nullptr;
    QObject* picked = nullptr;
    if (kind.inTree) {
      ASSERT_TRUE(row.isValid());
      picked = manager.getObject(row.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong());
      ASSERT_NE(picked, nullptr);
      page = SinglePageFor(area, picked);
    } else {
      // The tree leaves the commutator out; its page is the one the Devices tab puts in the area.
      EXPECT_FALSE(row.isValid());
      picked = manager.getObject(manager.getDeviceEntryPtrById(id.section('.', 0, 0)));
      ASSERT_NE(picked, nullptr);
      QObject* properties = Obj(Obj(area->property("rightArea"))->property("propertiesPage"));
      QObject* selection = Obj(properties->property("objectSelection"));
      selection->setProperty("selectedObjects", QVariant::fromValue(test::JsArray(selection, {picked})));
      test::PumpUntil([&] { return properties->property("currentPage").toString() == "deviceAbonent"; });
      page = Obj(properties->property("currentPageItem"));
    }
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Obj(page->property("device")) == picked || Obj(page->property("abonent")) == picked; }));
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "expandKp4xxSpecificProperties"));
    QObject* box = Obj(page->property("specificBox"));
    QObject* part = InBox(page, "specificBox", kind.part);
    QObject* shown = part ? part->findChild<QObject*>(QString::fromLatin1(kind.pageName)) : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(test::PumpUntil([&] {
      return box->property("visible").toBool() && shown->property("visible").toBool();
    })) << "type box shown: "
        << box->property("visible").toBool();
    EXPECT_FALSE(box->property("title").toString().isEmpty());
  }
}

// The rows under an abonent whose slot sits in a connection, as the half's tree model holds them.
std::vector<QObject*> ConnectedSlots(const QAbstractItemModel& model, const QModelIndex& parent,
                                     Ui::IntercomDataManager& manager) {
  std::vector<QObject*> found;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    QObject* object = manager.getObject(index.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong());
    Ui::IcomAbonentObject* member = nullptr;
    if (object != nullptr && object->metaObject()->indexOfMethod("getSelfIcomAbonentObject()") >= 0)
      QMetaObject::invokeMethod(object, "getSelfIcomAbonentObject",
                                Q_RETURN_ARG(TolVoder::Ui::IcomAbonentObject*, member));
    if (member != nullptr) found.push_back(object);
    for (QObject* below : ConnectedSlots(model, index, manager)) found.push_back(below);
  }
  return found;
}

// The scene point of an entry's title cell in a half's Abonents tree, selected and scrolled into view.
bool CellPoint(QObject* half, QObject* entry, QPointF* point, QQuickItem** shownCell = nullptr) {
  QObject* view = Obj(half->property("abonentsView"));
  QObject* treeView = Obj(view->property("treeView"));
  auto* model = qobject_cast<QAbstractItemModel*>(Obj(half->property("abonentsModel")));
  if (model == nullptr || entry == nullptr) return false;
  QMetaObject::invokeMethod(view, "clearSelectionAndSetCurrentSelectedObject",
                            Q_ARG(QVariant, QVariant::fromValue(entry)));
  const QModelIndex index = Find(*model, entry->property("entryPtr").toULongLong());
  if (!index.isValid()) return false;
  QQuickItem* cell = nullptr;
  const bool shown = test::PumpUntil([&] {
    QMetaObject::invokeMethod(view, "positionAtSelectedObject");
    QVariant row;
    QMetaObject::invokeMethod(view, "rowOfIndex", Q_RETURN_ARG(QVariant, row),
                              Q_ARG(QVariant, QVariant::fromValue(index)));
    if (row.toInt() < 0) return false;
    // The window may not have drawn yet: lay the rows out now.
    QMetaObject::invokeMethod(treeView, "forceLayout");
    QMetaObject::invokeMethod(treeView, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                              Q_ARG(QPoint, QPoint(0, row.toInt())));
    return cell != nullptr && cell->isVisible();
  });
  if (!shown) return false;
  *point = cell->mapToScene(QPointF(60, 10));
  if (shownCell != nullptr) *shownCell = cell;
  return true;
}

// The top-level row of a half's group model whose title is `name`; invalid when absent.
QModelIndex GroupRow(QObject* half, const char* model, const QString& name) {
  auto* groups = qobject_cast<QAbstractItemModel*>(Obj(half->property(model)));
  if (groups == nullptr) return {};
  for (int row = 0; row < groups->rowCount(); ++row) {
    const QModelIndex index = groups->index(row, 0);
    if (index.data(Qt::DisplayRole).toString() == name) return index;
  }
  return {};
}

// Creates a group through the tab's dialog, as Apply on a typed name does.
bool CreateGroup(QObject* area, const QString& name, bool selector) {
  QObject* dialog = Obj(area->property("createGroupDialog"));
  if (dialog == nullptr || !QMetaObject::invokeMethod(area, "openCreateGroupDialog", Q_ARG(QVariant, selector)))
    return false;
  if (!test::PumpUntil([&] { return dialog->property("opened").toBool(); })) return false;
  Obj(dialog->property("nameField"))->setProperty("text", name);
  return test::PumpUntil([&] { return dialog->property("canApply").toBool(); }) &&
         QMetaObject::invokeMethod(dialog, "requestApply") &&
         test::PumpUntil([&] { return !dialog->property("visible").toBool(); });
}

// A group made in the create-group dialog goes to the server without members, and the server's
// notice brings it onto the Groups page of both halves.
TEST(ConnectionsTabEndToEnd, AGroupMadeInTheDialogReachesTheGroupsPagesOfBothHalves) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  QObject* halves[] = {Obj(area->property("leftArea")), Obj(area->property("rightArea"))};
  for (QObject* half : halves) {
    ASSERT_NE(half, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(half, "selectGroupsTab"));
    ASSERT_TRUE(test::PumpUntil([&] { return half->property("groupsTabSelected").toBool(); }));
    ASSERT_TRUE(test::PumpUntil([&] { return Obj(half->property("groupsModel")) != nullptr; }));
  }
  const QString name = QStringLiteral("Night shift");
  for (QObject* half : halves) ASSERT_FALSE(GroupRow(half, "groupsModel", name).isValid());

  ASSERT_TRUE(CreateGroup(area, name, false));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "POST", "/api/tol_intercom/connections", "\"Night shift\"") == 1; }));
  for (QObject* half : halves) {
    ASSERT_TRUE(test::PumpUntil([&] { return GroupRow(half, "groupsModel", name).isValid(); }))
        << half->objectName().toStdString();
  }
  QObject* group = h.Gui().DataManager().getObject(
      GroupRow(halves[0], "groupsModel", name).data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->property("connectionType").toInt(),
            static_cast<int>(TolvaneCommon::Ui::IntercomConnectionType::GroupConnection));
  // Made in the connections tab, not by the matrix: a Groups page group, not an autogroup.
  EXPECT_EQ(group->property("commutationType").toInt(),
            static_cast<int>(TolvaneCommon::Ui::IntercomCommutationType::Intercom));
}

// The first item under `item` (itself included) with that object name.
QQuickItem* ItemNamed(QQuickItem* item, const QString& name) {
  if (item == nullptr || item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = ItemNamed(child, name)) return found;
  return nullptr;
}

// A selector group made in the dialog shows in the right half's strip; an abonent dropped on the
// page joins it, and its role chosen in the row goes to the server at once and comes back in the row.
TEST(ConnectionsTabEndToEnd, ASelectorMembersRoleChangeGoesOutAndComesBack) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  QObject* right = Obj(area->property("rightArea"));
  ASSERT_NE(right, nullptr);
  Obj(tab.parts->property("connectionsRightAreaSettings"))->setProperty("showSelectorTab", true);
  constexpr int kSelectorPage = 3;
  QObject* page = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] {
    QMetaObject::invokeMethod(right, "selectTabOfType", Q_ARG(QVariant, kSelectorPage));
    page = right->findChild<QObject*>(QStringLiteral("selectorTableArea"));
    return page != nullptr;
  }));
  const QString name = QStringLiteral("Stage desk");
  ASSERT_TRUE(CreateGroup(area, name, true));
  auto* strip = qobject_cast<QAbstractItemModel*>(Obj(page->property("stripModel")));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] {
    return strip->rowCount() == 1 && strip->index(0, 0).data(Qt::DisplayRole).toString() == name &&
           Obj(page->property("currentGroupObject")) != nullptr;
  }));

  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  const QString id = QStringLiteral("KP408-02.01");
  QObject* abonent = manager.getObject(manager.getAbonentEntryPtrById(id));
  ASSERT_NE(abonent, nullptr);
  const QVariantMap dragged{{QStringLiteral("draggedObjects"), QVariantList{QVariant::fromValue(abonent)}}};
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "dropObjects", Q_ARG(QVariant, dragged)));
  auto* rows = qobject_cast<Ui::BaseSortFilterProxyModel*>(Obj(page->property("model")));
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return rows->rowCount() == 1; }));
  EXPECT_EQ(test::Requests(h.demo, "POST", "/api/tol_intercom/connections", "\"Stage desk\""), 1u);

  // The role cell's editor, as the row shows it.
  int column = -1;
  for (int c = 0; c < rows->columnCount() && column < 0; ++c)
    if (rows->getColumnRole(c) == static_cast<int>(Ui::Role::IcomSelfRole)) column = c;
  ASSERT_GE(column, 0);
  QObject* table = Obj(Obj(page->property("tableView"))->property("tableView"));
  QQuickItem* combo = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] {
    // Laid out first: Qt 6.4's TableView crashes positioning a cell before it has loaded one.
    QMetaObject::invokeMethod(table, "forceLayout");
    if (table->property("leftColumn").toInt() < 0) return false;
    QQmlExpression(qmlContext(table), table,
                   QStringLiteral("positionViewAtCell(Qt.point(%1, 0), TableView.Contain)").arg(column))
        .evaluate();
    QQuickItem* cell = nullptr;
    QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(QPoint, QPoint(column, 0)));
    combo = ItemNamed(cell, QStringLiteral("roleCombo"));
    return combo != nullptr && combo->isEnabled();
  }));
  const auto roleInRow = [&] { return rows->index(0, 0).data(static_cast<int>(Ui::Role::IcomSelfRole)).toInt(); };
  const int master = static_cast<int>(TolvaneCommon::Ui::IntercomRole::ReplicationMaster);
  ASSERT_NE(roleInRow(), master);
  const std::size_t changes = test::Requests(h.demo, "PUT", "/api/tol_intercom/connections", "");
  int index = -1;
  QMetaObject::invokeMethod(combo, "find", Q_RETURN_ARG(int, index),
                            Q_ARG(QString, QStringLiteral("Replication Master")));
  ASSERT_GE(index, 0);
  combo->setProperty("currentIndex", index);
  ASSERT_TRUE(QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index)));
  ASSERT_TRUE(test::PumpUntil([&] { return roleInRow() == master; }));
  EXPECT_EQ(test::Requests(h.demo, "PUT", "/api/tol_intercom/connections", ""), changes + 1);
  EXPECT_EQ(test::Requests(h.demo, "PUT", "/api/tol_intercom/connections", "\"ReplicationMaster\""), 1u);
  EXPECT_EQ(combo->property("currentText").toString(), QStringLiteral("Replication Master"));
}

// The scene point of an entry's title cell in a half's tree (`view` and `model` name its
// properties), laid out but not selected; false while the row is not shown.
bool RowPoint(QObject* half, const char* view, const char* model, qulonglong entry, QPointF* point) {
  QObject* tree = Obj(half->property(view));
  auto* rows = qobject_cast<QAbstractItemModel*>(Obj(half->property(model)));
  if (tree == nullptr || rows == nullptr) return false;
  const QModelIndex index = Find(*rows, entry);
  if (!index.isValid()) return false;
  QVariant row;
  QMetaObject::invokeMethod(tree, "rowOfIndex", Q_RETURN_ARG(QVariant, row),
                            Q_ARG(QVariant, QVariant::fromValue(index)));
  if (row.toInt() < 0) return false;
  QObject* treeView = Obj(tree->property("treeView"));
  QMetaObject::invokeMethod(treeView, "forceLayout");
  QQuickItem* cell = nullptr;
  QMetaObject::invokeMethod(treeView, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                            Q_ARG(QPoint, QPoint(0, row.toInt())));
  if (cell == nullptr || !cell->isVisible()) return false;
  *point = cell->mapToScene(QPointF(60, 10));
  return true;
}

// Two groups picked with the mouse on the left half's Groups page (a click, then Ctrl+click), their
// shared description typed into the right half's Properties tab: Apply (or, with "Auto apply
// changes", the end of editing) sends one change per group carrying only the description, the
// server's notifications bring it back, and the field shows it as the shared value.
class SharedFieldOfTwoGroups : public ::testing::TestWithParam<bool> {};

TEST_P(SharedFieldOfTwoGroups, TypedInThePropertiesTabGoesToBothAndComesBack) {
  const bool autoApply = GetParam();
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  Obj(tab.parts->property("generalSettings"))->setProperty("autoApplyChanges", autoApply);
  auto* window = qobject_cast<QQuickWindow*>(tab.window.get());
  ASSERT_NE(window, nullptr);
  QObject* area = tab.Area();
  QObject* left = Obj(area->property("leftArea"));
  QObject* right = Obj(area->property("rightArea"));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(left, "selectGroupsTab"));
  ASSERT_TRUE(test::PumpUntil([&] { return left->property("groupsTabSelected").toBool(); }));
  ASSERT_TRUE(QMetaObject::invokeMethod(right, "selectPropertiesTab"));
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(right->property("propertiesPage")) != nullptr; }));
  QObject* page = Obj(right->property("propertiesPage"));
  QObject* selection = Obj(page->property("objectSelection"));
  ASSERT_NE(selection, nullptr);

  // The Groups page lists the tab's own groups: two are made in its dialog first. They are
  // known by their entries: an object asked for here, never held by QML, would be replaced.
  const QString names[] = {QStringLiteral("Night shift"), QStringLiteral("Day shift")};
  qulonglong handles[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(CreateGroup(area, names[i], false));
    ASSERT_TRUE(test::PumpUntil([&] { return GroupRow(left, "groupsModel", names[i]).isValid(); }));
    handles[i] = GroupRow(left, "groupsModel", names[i]).data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong();
  }
  QPointF first;
  QPointF second;
  ASSERT_TRUE(test::PumpUntil([&] {
    return RowPoint(left, "groupsView", "groupsModel", handles[0], &first) &&
           RowPoint(left, "groupsView", "groupsModel", handles[1], &second);
  }));
  window->requestActivate();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, first.toPoint());
  QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, second.toPoint());
  ASSERT_TRUE(test::PumpUntil([&] { return page->property("currentPage").toString() == "connections"; }));
  QObject* shared = Obj(selection->property("multiIntercomConnectionObject"));
  ASSERT_NE(shared, nullptr);
  // The groups as the selection holds them.
  const QVariantList members = shared->property("objects").toList();
  ASSERT_EQ(members.size(), 2);
  QObject* groups[] = {Obj(members[0]), Obj(members[1])};
  ASSERT_NE(groups[0], nullptr);
  ASSERT_NE(groups[1], nullptr);
  EXPECT_NE(groups[0]->property("entryPtr").toULongLong(), groups[1]->property("entryPtr").toULongLong());

  auto* field = qobject_cast<QQuickItem*>(
      ItemNamed(qobject_cast<QQuickItem*>(Obj(page->property("currentPageItem"))), QStringLiteral("description")));
  ASSERT_NE(field, nullptr);
  // The connections box may be stored collapsed.
  if (!field->isVisible()) QMetaObject::invokeMethod(Obj(page->property("currentPageItem")), "collapseExpandAll");
  ASSERT_TRUE(test::PumpUntil([&] { return field->isVisible() && field->isEnabled(); }));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
  ASSERT_TRUE(test::PumpUntil([&] { return field->hasActiveFocus(); }));
  const QString text = QStringLiteral("Shared by both");
  const std::size_t before = h.demo.Rest().Requests().size();
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
  EXPECT_EQ(field->property("text").toString(), text);
  if (autoApply) {
    QTest::keyClick(window, Qt::Key_Return);
  } else {
    ASSERT_TRUE(test::PumpUntil([&] { return page->property("modifiedByUser").toBool(); }));
    QQuickItem* apply = qobject_cast<QQuickItem*>(Obj(page->property("applyButton")));
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return apply->isEnabled(); }));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      apply->mapToScene(QPointF(apply->width() / 2, apply->height() / 2)).toPoint());
  }
  ASSERT_TRUE(test::PumpUntil([&] {
    return groups[0]->property("description").toString() == text &&
           groups[1]->property("description").toString() == text && !page->property("modifiedByUser").toBool();
  }));
  // The requests leave from the client's own thread: they reach the server a little later.
  const auto changesSent = [&] {
    const auto requests = h.demo.Rest().Requests();
    return std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                         [](const auto& request) { return request.method != "GET"; });
  };
  ASSERT_TRUE(test::PumpUntil([&] { return changesSent() >= 2; }));
  ASSERT_TRUE(test::PumpUntil([&] { return !page->property("modifiedByUser").toBool(); }));
  const auto requests = h.demo.Rest().Requests();
  std::size_t changes = 0;
  for (std::size_t i = before; i < requests.size(); ++i) {
    if (requests[i].method == "GET") continue;
    ++changes;
    EXPECT_NE(requests[i].body.find("\"Shared by both\""), std::string::npos) << requests[i].body;
    EXPECT_EQ(requests[i].body.find("\"Name\""), std::string::npos) << requests[i].body;
  }
  EXPECT_EQ(changes, 2u);
  EXPECT_EQ(shared->property("description").toString(), text);
  EXPECT_EQ(field->property("text").toString(), text);
  EXPECT_TRUE(field->property("placeholderText").toString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ConnectionsTabEndToEnd, SharedFieldOfTwoGroups, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) {
                           return mode.param ? std::string("AutoApply") : std::string("Apply");
                         });

// An abonent dragged from the left tree and dropped on one in the right tree sends the connection
// request (the mouse gesture itself is the trees' own test);
// the server's notification brings the connection into both abonents' slots in both halves'
// trees. Delete on the slot, once confirmed, removes the connection and the rows follow.
TEST(ConnectionsTabEndToEnd, ADragConnectsTwoAbonentsAndDeleteRemovesTheConnection) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  auto* window = qobject_cast<QQuickWindow*>(tab.window.get());
  ASSERT_NE(window, nullptr);
  tab.parts->setProperty("globalDragParentItem", QVariant::fromValue(window->contentItem()));
  QObject* area = tab.Area();
  QObject* halves[] = {Obj(area->property("leftArea")), Obj(area->property("rightArea"))};
  for (QObject* half : halves) {
    ASSERT_NE(half, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return Obj(half->property("abonentsView")) != nullptr; }));
    auto* model = qobject_cast<QAbstractItemModel*>(Obj(half->property("abonentsModel")));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return model->rowCount() > 1; }));
  }
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  const QString sip = QStringLiteral("SIP-11.03");
  const QString virt = QStringLiteral("VIRT-13.01");
  const auto modelOf = [](QObject* half) {
    return qobject_cast<QAbstractItemModel*>(Obj(half->property("abonentsModel")));
  };
  // The object of the row showing the abonent in a half (the device's row for a one-abonent device).
  const auto rowObject = [&](QObject* half, const QString& id) {
    const QModelIndex row = AbonentRow(*modelOf(half), id);
    return manager.getObject(row.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong());
  };
  const auto slotsIn = [&](QObject* half, const QString& id) {
    QAbstractItemModel* model = modelOf(half);
    return ConnectedSlots(*model, AbonentRow(*model, id), manager);
  };
  for (QObject* half : halves) {
    ASSERT_NE(rowObject(half, sip), nullptr);
    ASSERT_NE(rowObject(half, virt), nullptr);
  }
  for (QObject* half : halves) {
    ASSERT_TRUE(slotsIn(half, sip).empty());
    ASSERT_TRUE(slotsIn(half, virt).empty());
  }
  const std::size_t connections = manager.GetIcomConnsList().size();

  // The drag of the left row, as the trees share it through the window, dropped on the right row.
  QObject* dragged = rowObject(halves[0], sip);
  QPointF from;
  QPointF to;
  QQuickItem* target = nullptr;
  ASSERT_TRUE(CellPoint(halves[0], dragged, &from));
  ASSERT_TRUE(CellPoint(halves[1], rowObject(halves[1], virt), &to, &target));
  const QVariantList draggedObjects{QVariant::fromValue(dragged)};
  const QVariantMap source{{QStringLiteral("draggedObjects"), draggedObjects}};
  tab.parts->setProperty("globalDraggedObjects", draggedObjects);
  ASSERT_TRUE(test::PumpUntil([&] { return target->property("dropEnabled").toBool(); }));
  ASSERT_TRUE(QMetaObject::invokeMethod(Obj(halves[1]->property("abonentsView")), "dropOn",
                                        Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(target))),
                                        Q_ARG(QVariant, source)));
  tab.parts->setProperty("globalDraggedObjects", QVariantList{});
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == connections + 1; }));
  EXPECT_EQ(test::Requests(h.demo, "POST", "/api/tol_intercom/connections", "\"SIP-11.03\""), 1u);
  EXPECT_EQ(test::Requests(h.demo, "POST", "/api/tol_intercom/connections", "\"VIRT-13.01\""), 1u);
  for (QObject* half : halves) {
    ASSERT_TRUE(test::PumpUntil([&] { return !slotsIn(half, sip).empty() && !slotsIn(half, virt).empty(); }))
        << half->objectName().toStdString();
  }

  // Delete on the left half's connected slot asks first; confirmed, the connection goes.
  QObject* slot = slotsIn(halves[0], sip).front();
  QPointF at;
  ASSERT_TRUE(CellPoint(halves[0], slot, &at));
  QObject* view = Obj(halves[0]->property("abonentsView"));
  QMetaObject::invokeMethod(Obj(view->property("treeView")), "forceActiveFocus");
  window->requestActivate();
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(view->property("treeView"))->property("activeFocus").toBool(); }));
  QTest::keyClick(window, Qt::Key_Delete);
  ASSERT_TRUE(test::PumpUntil([&] { return !tab.parts->property("disconnectAsked").toList().isEmpty(); }));
  EXPECT_EQ(manager.GetIcomConnsList().size(), connections + 1) << "nothing goes before the answer";
  ASSERT_TRUE(QMetaObject::invokeMethod(tab.parts.get(), "confirmDisconnect"));
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == connections; }));
  for (QObject* half : halves) {
    ASSERT_TRUE(test::PumpUntil([&] { return slotsIn(half, sip).empty() && slotsIn(half, virt).empty(); }));
  }
}

// Assign... on an empty key of Director: the menu greys the abonent the connection check refuses
// (MCR operator) with the reason as its tip; picking it anyway sends
// nothing and says why in the error list, while Program out is connected to the key.
TEST(ConnectionsTabEndToEnd, AssignToAKeyTellsARefusedPickAndConnectsAnAcceptedOne) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* left = Obj(tab.Area()->property("leftArea"));
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Obj(left->property("abonentsView")) != nullptr; }));
  QObject* view = Obj(left->property("abonentsView"));
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  QAbstractItemModel& tree = manager.DevAboSlotTree();
  qulonglong key = 0, mcr = 0, program = 0;
  const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < tree.rowCount(parent); ++row) {
      const QModelIndex index = tree.index(row, 0, parent);
      const qulonglong handle = index.data(static_cast<int>(Ui::Role::EntryPtr)).toULongLong();
      QObject* object = manager.getObject(handle);
      const QString text = index.data().toString();
      const int type = index.data(static_cast<int>(Ui::Role::Type)).toInt();
      const bool abonent = type == static_cast<int>(Ui::EntryType::Abonent);
      // An empty key of Director's panel.
      if (object && key == 0 && object->property("slotType").isValid() &&
          object->property("abonentId").toString() == "KP412-01.01" && !object->property("occupied").toBool())
        key = handle;
      if (abonent && text.contains("MCR operator")) mcr = handle;
      if (abonent && text.contains("Program out")) program = handle;
      walk(index);
    }
  };
  walk({});
  ASSERT_TRUE(key && mcr && program);

  QObject* popups = Obj(view->property("popups"));
  ASSERT_NE(popups, nullptr);
  QObject* menu = Obj(popups->property("assignMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(view, "showAssignMenu",
                                        Q_ARG(QVariant, QVariant::fromValue(manager.getObject(key))),
                                        Q_ARG(QVariant, QPointF(40, 40))));
  ASSERT_TRUE(test::PumpUntil([&] { return menu->property("opened").toBool(); }));
  const auto refusal = [&](qulonglong handle) {
    QVariant why;
    QMetaObject::invokeMethod(popups, "assignRefusal", Q_RETURN_ARG(QVariant, why), Q_ARG(QVariant, handle),
                              Q_ARG(QVariant, key));
    return why.toString();
  };
  EXPECT_FALSE(refusal(mcr).isEmpty());
  EXPECT_EQ(refusal(program), "");

  QSignalSpy errors(&h.Bridge(), SIGNAL(newErrorAdded(QString, QString, int)));
  const auto writes = [&] {
    std::size_t n = 0;
    for (const auto& request : h.demo.Rest().Requests())
      n += request.method == "POST" && request.path == "/api/tol_intercom/connections";
    return n;
  };
  const std::size_t before = writes();
  const auto pick = [&](qulonglong handle) {
    QPersistentModelIndex index;
    QMetaObject::invokeMethod(&tree, "getPersistentModelIndex", Q_RETURN_ARG(QPersistentModelIndex, index),
                              Q_ARG(qulonglong, handle));
    return QMetaObject::invokeMethod(menu, "sourceModelIdxSelected", Q_ARG(QVariant, QVariant::fromValue(index)));
  };
  ASSERT_TRUE(pick(mcr));
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "cannot be assigned to key") > 0; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(writes(), before);
  ASSERT_TRUE(pick(program));
  EXPECT_TRUE(test::PumpUntil([&] { return writes() > before; }));
  EXPECT_EQ(test::ErrorsHolding(errors, "cannot be assigned to key"), 1);
}

}  // namespace
