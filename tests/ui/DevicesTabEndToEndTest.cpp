// The devices tab of the real console against the demo intercom, made in an engine of its own
// over the console's objects: the devices list shows the demo's devices and the services list
// its media services; a device created with an id holding "#" is selected once its notification
// brings its row, and goes again when it is deleted; the KP404's I/O layout moves an abonent on
// Apply, and the device's notified abonents load as what was sent; a panel's edits reach the
// server from its properties page; the shown devices go to XLSX and CSV files, read back here;
// the same through the save dialogs, typed into as a user does; in diagnostic mode a panel's diagnostics page lists its
// tests as rows.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QJSValue>
#include <QPoint>
#include <QPointF>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QtMath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "XlsxReadBack.h"
#include "support/Screenshots.h"
#include "ui/data/UiEnums.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"
#include "ui/diagnostics/SinusDetectorModel.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"
#include "uicommon/ColorScheme.h"
#include "uicommon/UiEnums.h"

namespace {

using namespace TolVoder;

// What the tab asks of the main window.
const char* const kWindowParts = R"(
import QtQuick
import voder.gui
QtObject {
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showDevicesServicesTab: true
    }
    property var contentItem: null
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]
    property var defaultTableTextWidths: ({})
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    signal setFocusToFilterTextField()
    signal toggleSearchBar()
    function textFound(text, wanted, contains, ignoreCase) { return false }
    function columnRolesListToStringList(roles) {
        return Array.from(roles || []).map(role => _qml_bridge.roleToStr(role)).filter(name => name !== "")
    }
    function stringListToColumnRolesList(names) {
        return Array.from(names || []).map(name => _qml_bridge.strToRole(String(name))).filter(role => role !== -1)
    }
    function columnRolesMapToStringMap(map) { return ({}) }
    function stringMapToColumnRolesMap(map) { return ({}) }
    function tone1Enabled(mode) { return false }
    function loopEnabled(mode) { return false }
}
)";

// The console's objects the devices tab's pages read.
void PublishDevicesTabParts(test::LoggedInDemo& h, QQmlContext& root) {
  root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
  root.setContextProperty("_matrix_group_sort_model", &h.Gui().SortedMatrixGroups());
  root.setContextProperty("_device_metrics_source", &h.Gui().DeviceMetrics());
  root.setContextProperty("_device_diagnostic_manager", &h.Gui().DiagnosticManager());
  root.setContextProperty("_sinus_detector_model", &h.Gui().SinusDetectors());
  root.setContextProperty("_interchannel_echo_canceller_config_model", &h.Gui().EchoCancellerConfig());
}

struct Tab : test::TabScreen {
  explicit Tab(test::LoggedInDemo& h)
      : TabScreen(h, kWindowParts, "DevicesTabArea", [&h](QQmlContext& root) { PublishDevicesTabParts(h, root); }) {}
  QAbstractItemModel* Model(const char* name) const {
    return Area() ? qobject_cast<QAbstractItemModel*>(Area()->property(name).value<QObject*>()) : nullptr;
  }
};

int RowOf(QAbstractItemModel& model, const QString& id) {
  QPersistentModelIndex index;
  QMetaObject::invokeMethod(&model, "getDevicePersistentModelIndex", Q_RETURN_ARG(QPersistentModelIndex, index),
                            Q_ARG(QString, id));
  return index.isValid() ? index.row() : -1;
}

// The tab's device list once it holds `id`; null when it never does.
QAbstractItemModel* ListHolding(Tab& tab, const char* id) {
  QAbstractItemModel* devices = tab.Area() ? tab.Model("model") : nullptr;
  if (devices == nullptr || !test::PumpUntil([&] { return RowOf(*devices, id) >= 0; })) return nullptr;
  return devices;
}

// Every title cell the list's header shows, in its place from the left, as "title | title of the
// role its column shows": the header must name what the cells below it show, and show nothing
// else (a cell of an earlier column set left over would be drawn too).
QStringList HeaderAgainstColumns(QObject& table, const Ui::DevAboSlotTreeModel& tree) {
  auto* model = qobject_cast<Ui::BaseSortFilterProxyModel*>(table.property("model").value<QObject*>());
  auto* header = table.property("tableHeader").value<QObject*>();
  auto* content = header ? header->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!model || !content) return {};
  QList<QQuickItem*> cells;
  for (QQuickItem* item : content->childItems())
    if (item->isVisible() && item->property("column").isValid()) cells << item;
  std::sort(cells.begin(), cells.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
  QStringList result;
  for (QQuickItem* cell : cells) {
    const int role = model->getColumnRole(cell->property("column").toInt());
    QString wanted;
    for (const Ui::ColumnHeader& title : tree.GetColumnHeaders())
      if (title.role == role) wanted = title.shortText;
    result << cell->property("text").toString() + QStringLiteral(" | ") + wanted;
  }
  return result;
}

// The visible item of that name in the visual tree under `root`; null when none is shown.
QQuickItem* ShownItem(QQuickItem& root, const char* name) {
  for (QQuickItem* child : root.childItems()) {
    if (!child->isVisible()) continue;
    if (child->objectName() == QLatin1String(name)) return child;
    if (QQuickItem* found = ShownItem(*child, name)) return found;
  }
  return nullptr;
}

std::size_t Requests(sim::Intercom& demo, const char* method, const std::string& rawPath) {
  std::size_t count = 0;
  for (const auto& request : demo.Rest().Requests()) count += request.method == method && request.rawPath == rawPath;
  return count;
}

TEST(DevicesTabEndToEnd, ListsTheDemoDevicesAndSelectsACreatedDeviceWithHashInItsId) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  QAbstractItemModel* devices = ListHolding(tab, "KP404-08");
  ASSERT_NE(devices, nullptr);
  for (const char* id : {"KP412-01", "KP408-02", "DECT-09", "SIP-11", "DESK-16"})
    EXPECT_GE(RowOf(*devices, id), 0) << id;
  // The media services are service devices: their own list, whose tab the data reveals.
  EXPECT_EQ(RowOf(*devices, "PANDOR-14"), -1);
  QAbstractItemModel* services = tab.Model("servicesModel");
  ASSERT_NE(services, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return RowOf(*services, "PANDOR-14") >= 0; }));
  QObject* servicesTab = area->property("servicesTabButton").value<QObject*>();
  ASSERT_NE(servicesTab, nullptr);
  EXPECT_TRUE(test::PumpUntil([&] { return servicesTab->property("visible").toBool(); }));

  // A device created with "#" in its id: the row its notification brings is selected alone.
  const QString id = QStringLiteral("E2E#7");
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  area->setProperty("switchToCreatedId", id);
  ASSERT_NE(manager.createDevice(id, TolvaneCommon::Ui::DeviceType::KP408, QStringLiteral("Made here"), 2), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return area->property("switchToCreatedId").isNull(); }));
  const int row = RowOf(*devices, id);
  ASSERT_GE(row, 0);
  QObject* table = area->property("deviceTable").value<QObject*>();
  ASSERT_NE(table, nullptr);
  auto* selection =
      table->property("tableView").value<QObject*>()->property("selectionModel").value<QItemSelectionModel*>();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->selectedIndexes().size(), 1);
  EXPECT_EQ(selection->currentIndex().row(), row);

  // Deleted by its id, sent with "#" encoded in the path; the row goes with the notification.
  ASSERT_NE(manager.removeDevice(id), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return RowOf(*devices, id) == -1; }));
  EXPECT_EQ(Requests(h.demo, "DELETE", "/api/device/E2E%237"), 1u);

  // The KP404's layout: its last removable abonent moved to another free channel, applied.
  ASSERT_TRUE(QMetaObject::invokeMethod(area, "navigateToRequestedTrunk", Q_ARG(QVariant, QStringLiteral("KP404-08"))));
  ASSERT_TRUE(test::PumpUntil([&] { return area->property("singleLayoutDevice").toBool(); }));
  area->property("rightTabBar").value<QObject*>()->setProperty("currentIndex", 1);
  QObject* page = area->property("ioLayoutPage").value<QObject*>();
  ASSERT_NE(page, nullptr);
  QJSValue move = tab.engine.evaluate(QStringLiteral(R"((function(page) {
      const rows = page.ioLayoutModel.rows
      let at = -1
      for (let i = rows.length - 1; i >= 0 && at < 0; --i)
          if (!rows[i].hasConnections && rows[i].boardType !== 5)
              at = i
      if (at < 0)
          return ""
      const moved = rows[at]
      page.tableView.selectedRow = at
      page.removeSelectedAbonent()
      for (const channel of page.availableChannels) {
          if (channel !== moved.ioNum && page.tryAddAbonent(channel, moved.ioMode)) {
              page.addAbonent()
              return JSON.stringify(page.getAudioIoLayout())
          }
      }
      return ""
  }))"));
  const QString sent = move.call({tab.engine.newQObject(page)}).toString();
  ASSERT_FALSE(sent.isEmpty());
  ASSERT_TRUE(page->property("modified").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "applyAudioIoLayout"));
  ASSERT_TRUE(
      test::PumpUntil([&] { return Requests(h.demo, "PUT", "/api/device/KP404-08/abonents_audio_io_layout") == 1; }));
  // Completed: no longer modified; the device's notified abonents load as what was sent.
  ASSERT_TRUE(test::PumpUntil([&] { return !page->property("modified").toBool(); }));
  QJSValue layout =
      tab.engine.evaluate(QStringLiteral("(function(page) { page.resetModel(); "
                                         "return JSON.stringify(page.getAudioIoLayout()) })"));
  EXPECT_TRUE(test::PumpUntil([&] { return layout.call({tab.engine.newQObject(page)}).toString() == sent; }));
}

std::size_t DeviceChangesWith(sim::Intercom& demo, const std::string& text) {
  std::size_t count = 0;
  for (const auto& request : demo.Rest().Requests())
    count +=
        request.method == "PUT" && request.rawPath == "/api/device" && request.body.find(text) != std::string::npos;
  return count;
}

// What a user does in the list: "Add", the form and its Apply create a device, whose row the
// server's notification brings and the list selects; its title is edited and applied; "Remove"
// and the confirmation's OK delete it. A key panel is sent without a channel count, a virtual
// device with the one chosen; both ids hold "#".
TEST(DevicesTabEndToEnd, AddTheFormAndApplyCreateASelectedDeviceThatRemoveAndItsConfirmationDelete) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  QAbstractItemModel* devices = ListHolding(tab, "KP404-08");
  ASSERT_NE(devices, nullptr);
  QObject* list = area->property("devicesLoader").value<QObject*>()->property("item").value<QObject*>();
  ASSERT_NE(list, nullptr);
  QObject* table = area->property("deviceTable").value<QObject*>();
  auto* selection =
      table->property("tableView").value<QObject*>()->property("selectionModel").value<QItemSelectionModel*>();
  ASSERT_NE(selection, nullptr);
  QObject* shown = area->property("propsSelection").value<QObject*>();
  ASSERT_NE(shown, nullptr);
  auto shownId = [&] {
    QObject* device = shown->property("device").value<QObject*>();
    return device ? device->property("id").toString() : QString();
  };
  QObject* page = area->property("propertiesPage").value<QObject*>();
  ASSERT_NE(page, nullptr);

  // The form filled as a user would, then its Apply: answers whether the dialog closed.
  QJSValue create = tab.engine.evaluate(QStringLiteral(R"((function(list, id, type, count) {
      // What the button's press runs (its signal hides behind its property of that name).
      list.actionDialogs.openCreate()
      const dialog = list.actionDialogs.createDialog
      const form = list.actionDialogs.createForm
      if (!dialog.visible)
          return "not opened"
      form.deviceId = id
      form.title = "Made by the form"
      form.selectType(type)
      if (count !== "")
          form.countBox.currentIndex = form.countBox.find(count)
      if (!form.canApply)
          return "refused"
      form.apply()
      return dialog.visible ? "still open" : ""
  }))"));
  QJSValue remove = tab.engine.evaluate(QStringLiteral(R"((function(list) {
      if (!list.removeButton.enabled)
          return "disabled"
      list.removeSelected()
      const dialog = list.actionDialogs.deleteDeviceDialog
      if (!dialog.visible)
          return "not opened"
      const message = dialog.message
      dialog.accept()
      return message
  }))"));

  using T = TolvaneCommon::Ui::DeviceType;
  const struct {
    const char* id;
    T type;
    const char* count;
    const char* sentCount;
    const char* encoded;
  } cases[] = {{"E2E#8", T::KP408, "", R"("AudioIoCount":0)", "/api/device/E2E%238"},
               {"E2E#9", T::Virtual, "4", R"("AudioIoCount":4)", "/api/device/E2E%239"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const QString id = QString::fromLatin1(c.id);
    const QJSValue closed =
        create.call({tab.engine.newQObject(list), id, static_cast<int>(c.type), QString::fromLatin1(c.count)});
    ASSERT_EQ(closed.toString().toStdString(), "");
    EXPECT_EQ(area->property("switchToCreatedId").toString(), id);
    EXPECT_TRUE(test::PumpUntil([&] { return test::Requests(h.demo, "POST", "/api/device", c.sentCount) == 1; }));
    // The notification brings the row; it is selected alone and the right panel shows it.
    ASSERT_TRUE(
        test::PumpUntil([&] { return RowOf(*devices, id) >= 0 && area->property("switchToCreatedId").isNull(); }));
    EXPECT_EQ(selection->selectedIndexes().size(), 1);
    EXPECT_EQ(selection->currentIndex().row(), RowOf(*devices, id));
    ASSERT_TRUE(test::PumpUntil([&] { return shownId() == id; }));

    // Edited and applied from the properties page.
    const QString title = QStringLiteral("Renamed %1").arg(id);
    shown->property("device").value<QObject*>()->setProperty("title", title);
    ASSERT_TRUE(test::PumpUntil([&] { return page->property("modifiedByUser").toBool(); }));
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "applyChanges"));
    ASSERT_TRUE(test::PumpUntil([&] { return DeviceChangesWith(h.demo, title.toStdString()) == 1; }));
    ASSERT_TRUE(test::PumpUntil([&] { return !page->property("modifiedByUser").toBool(); }));

    // "Remove" asks first; OK deletes it with the id encoded in the path.
    const QString asked = remove.call({tab.engine.newQObject(list)}).toString();
    EXPECT_EQ(asked.toStdString(), "Please confirm deleting device ID: " + id.toStdString());
    ASSERT_TRUE(test::PumpUntil([&] { return RowOf(*devices, id) == -1; }));
    EXPECT_EQ(Requests(h.demo, "DELETE", c.encoded), 1u);
  }
}

// A panel's properties page: with automatic apply an edit reaches the server once, and the
// notification brings it back; without it the page's Apply sends the edit.
TEST(DevicesTabEndToEnd, APanelsEditsReachTheServerOnceByAutoApplyAndByApply) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(ListHolding(tab, "KP412-01"), nullptr);
  QObject* settings = tab.parts->property("generalSettings").value<QObject*>();
  ASSERT_NE(settings, nullptr);
  settings->setProperty("autoApplyChanges", true);

  // The list picks its first row once filled; the panel is picked after that.
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* list = area->property("objectSelection").value<QObject*>();
    return list && list->property("device").value<QObject*>();
  }));
  ASSERT_TRUE(QMetaObject::invokeMethod(area, "navigateToRequestedTrunk", Q_ARG(QVariant, QStringLiteral("KP412-01"))));
  QObject* shown = area->property("propsSelection").value<QObject*>();
  ASSERT_NE(shown, nullptr);
  auto device = [&] { return shown->property("device").value<QObject*>(); };
  ASSERT_TRUE(test::PumpUntil([&] { return device() && device()->property("id").toString() == "KP412-01"; }));
  QObject* page = area->property("propertiesPage").value<QObject*>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->property("currentItem").toInt(), page->property("singleIndex").toInt());

  device()->setProperty("title", QStringLiteral("Edited by auto apply"));
  ASSERT_TRUE(test::PumpUntil([&] { return DeviceChangesWith(h.demo, "Edited by auto apply") == 1; }));
  // The server's notification makes the page unmodified again; nothing was sent twice.
  ASSERT_TRUE(test::PumpUntil([&] { return !page->property("modifiedByUser").toBool(); }));
  EXPECT_EQ(device()->property("title").toString(), QStringLiteral("Edited by auto apply"));
  EXPECT_EQ(DeviceChangesWith(h.demo, "Edited by auto apply"), 1u);

  settings->setProperty("autoApplyChanges", false);
  device()->setProperty("comment", QStringLiteral("Applied by hand"));
  ASSERT_TRUE(page->property("modifiedByUser").toBool());
  EXPECT_EQ(DeviceChangesWith(h.demo, "Applied by hand"), 0u);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "applyChanges"));
  ASSERT_TRUE(test::PumpUntil([&] { return DeviceChangesWith(h.demo, "Applied by hand") == 1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return !page->property("modifiedByUser").toBool(); }));
}

// The tab over the demo, shot light and dark (saved where IC_SCREENSHOTS names): the lists'
// state colours with a KP412's properties, the KP404's channel map with its boards, and the
// metrics the server sends for the KP404 once a second, and the KP412's page after a colleague's
// change with an own edit not yet applied.
TEST(DevicesTabEndToEnd, ShowsTheDemoDevicesAPanelsPropertiesTheKp404MapAndItsMetrics) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(ListHolding(tab, "KP404-08"), nullptr);
  auto* window = qobject_cast<QQuickWindow*>(tab.window.get());
  ASSERT_NE(window, nullptr);
  // The program's window carries the application's palette, which the theme switch changes.
  std::unique_ptr<QObject> palette(
      tab.Make("import QtQuick\nimport voder.gui\n"
               "Binding { property: \"palette\"; value: Style.palette }",
               "palette.qml"));
  ASSERT_NE(palette, nullptr);
  palette->setProperty("target", QVariant::fromValue<QObject*>(window));
  QObject* shown = area->property("propsSelection").value<QObject*>();
  ASSERT_NE(shown, nullptr);
  auto show = [&](const char* id) {
    return QMetaObject::invokeMethod(area, "navigateToRequestedTrunk", Q_ARG(QVariant, QString::fromLatin1(id))) &&
           test::PumpUntil([&] {
             QObject* device = shown->property("device").value<QObject*>();
             return device && device->property("id").toString() == QLatin1String(id);
           });
  };
  QObject* rightBar = area->property("rightTabBar").value<QObject*>();
  ASSERT_NE(rightBar, nullptr);

  // The list picks its first row once filled; the panel is picked after that.
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* list = area->property("objectSelection").value<QObject*>();
    return list && list->property("device").value<QObject*>();
  }));
  ASSERT_TRUE(show("KP412-01"));
  // The demo's custom attributes came after the list was made and changed its column set. No
  // event loop runs here, so the header's released cells would stay drawn: deleted as the
  // program's loop would.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QObject* table = area->property("deviceTable").value<QObject*>();
  ASSERT_NE(table, nullptr);
  const QStringList titles = HeaderAgainstColumns(*table, h.Gui().DataManager().DevAboSlotTree());
  ASSERT_GT(titles.size(), 3);
  EXPECT_EQ(titles.size(), table->property("tableView").value<QObject*>()->property("columns").toInt());
  for (const QString& pair : titles) {
    const QStringList sides = pair.split(QStringLiteral(" | "));
    EXPECT_EQ(sides.value(0).toStdString(), sides.value(1).toStdString());
  }
  EXPECT_EQ(test::TakeScreenshots(*window, "devices-demo"), "");
  {
    // At the smallest size the filter row scrolls inside the list's panel: none of it is drawn over
    // the properties beside, as a filter box scrolled wholly out of sight once left its title there.
    QQuickItem* filters = ShownItem(*window->contentItem(), "customFilter");
    QQuickItem* panel = ShownItem(*window->contentItem(), "devicesLeftPanel");
    ASSERT_TRUE(filters && panel);
    // Drawn in one theme at the larger size, then narrowed and switched, as the shots are taken.
    QtCommon::ColorScheme& scheme = QtCommon::ColorScheme::Instance();
    const int theme = scheme.requested();
    const QSize size = window->size();
    ASSERT_TRUE(test::Resize(*window, QSize(1600, 900)));
    scheme.setRequested(QtCommon::ColorScheme::Dark);
    window->grabWindow();
    ASSERT_TRUE(test::Resize(*window, QSize(1280, 720)));
    scheme.setRequested(QtCommon::ColorScheme::Light);
    const QImage drawn = window->grabWindow();
    filters->setVisible(false);
    const QImage without = window->grabWindow();
    filters->setVisible(true);
    const int right = qCeil(panel->mapToScene(QPointF(panel->width(), 0)).x());
    ASSERT_LT(right, drawn.width());
    const QRect beside(right, 0, drawn.width() - right, drawn.height());
    EXPECT_TRUE(drawn.copy(beside) == without.copy(beside));
    scheme.setRequested(theme);
    ASSERT_TRUE(test::Resize(*window, size));
  }

  ASSERT_TRUE(show("KP404-08"));
  rightBar->setProperty("currentIndex", 1);
  QObject* layout = area->property("ioLayoutPage").value<QObject*>();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return layout->property("device").value<QObject*>() != nullptr; }));
  EXPECT_EQ(test::TakeScreenshots(*window, "devices-demo-iolayout"), "");

  rightBar->setProperty("currentIndex", 2);
  QObject* metrics = area->property("metricsPage").value<QObject*>();
  ASSERT_NE(metrics, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return metrics->property("polling").toBool(); }));
  // Asked again a second later: the first answer is in.
  ASSERT_TRUE(test::PumpUntil([&] { return Requests(h.demo, "GET", "/api/device/KP404-08/metrics") >= 2; }));
  EXPECT_EQ(test::TakeScreenshots(*window, "devices-demo-metrics"), "");
  // Leaving the page stops the polling.
  rightBar->setProperty("currentIndex", 0);
  EXPECT_FALSE(metrics->property("polling").toBool());

  // A colleague's change arrives while the page holds an unsaved title: the page shows the
  // colleague's comment beside the own title, still to be applied.
  ASSERT_TRUE(show("KP412-01"));
  QObject* device = shown->property("device").value<QObject*>();
  QObject* page = area->property("propertiesPage").value<QObject*>();
  ASSERT_TRUE(device && page);
  device->setProperty("title", QStringLiteral("Studio 1 desk (not applied)"));
  ASSERT_TRUE(test::PumpUntil([&] { return page->property("modifiedByUser").toBool(); }));
  const QString comment = QStringLiteral("Moved to rack 3 by a colleague");
  ASSERT_EQ(h.demo.Change("PUT", "/api/device", R"({"Id": "KP412-01", "Comment": ")" + comment.toStdString() + R"("})"),
            200);
  ASSERT_TRUE(test::PumpUntil([&] { return device->property("comment").toString() == comment; }));
  EXPECT_EQ(device->property("title").toString(), QStringLiteral("Studio 1 desk (not applied)"));
  EXPECT_TRUE(page->property("modifiedByUser").toBool());
  // The box that holds both values opened, as the administrator would have it.
  QObject* single = page->findChild<QObject*>("singleAbonentPage");
  ASSERT_NE(single, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(single, "expandDeviceProperties"));
  EXPECT_EQ(test::TakeScreenshots(*window, "devices-demo-colleague"), "");
}

// The test object the diagnostics page's row `index` made; null while the row has none.
Ui::Diagnostic::CommonTestObject* RowTest(QObject& rows, int index) {
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(&rows, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
  QObject* kind = row ? row->property("kind").value<QObject*>() : nullptr;
  return kind ? qobject_cast<Ui::Diagnostic::CommonTestObject*>(kind->property("testObj").value<QObject*>()) : nullptr;
}

const char* const kAudioProcessingWindow = R"(
import QtQuick
import voder.gui
Window {
    width: 1600; height: 900; visible: true
    palette: Style.palette
    property alias tab: tab
    AudioProcessingTabArea { id: tab; anchors.fill: parent }
}
)";

// The demo switched into diagnostic mode, shot light and dark: a KP412's diagnostics page with
// its speaker check passed by ear, its included microphone failed and its XLR input measuring
// (the demo measures nothing, so the check stays in progress), the sine-detector page with the
// demo's detectors, and the audio processing tab with the demo's echo-canceller list.
TEST(DevicesTabEndToEnd, ShowsTheDiagnosticsSineDetectorsAndAudioProcessingOverTheDemo) {
  using Ui::Diagnostic::ETestState;
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::Diagnostic::DeviceDiagnosticManager& manager = h.Gui().DiagnosticManager();
  h.demo.Records().SetQualityMeterReports(false);
  Tab tab(h);
  QObject* area = tab.Area();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(ListHolding(tab, "KP412-01"), nullptr);
  auto* window = qobject_cast<QQuickWindow*>(tab.window.get());
  ASSERT_NE(window, nullptr);
  std::unique_ptr<QObject> palette(
      tab.Make("import QtQuick\nimport voder.gui\n"
               "Binding { property: \"palette\"; value: Style.palette }",
               "palette.qml"));
  ASSERT_NE(palette, nullptr);
  palette->setProperty("target", QVariant::fromValue<QObject*>(window));
  // The diagnostics page wants more room than the default split gives it: the list narrowed, as
  // the administrator would drag the split.
  for (QObject* settings : area->findChildren<QObject*>())
    if (settings->property("category").toString() == QLatin1String("Devices")) {
      settings->setProperty("leftPanelRatio", 0.3);
      settings->setProperty("rightPanelRatio", 0.7);
    }

  h.demo.Records().SetDevicesDiagnosticMode(true);
  h.Bridge().requestServersState();
  // The diagnostic pages are there only once both the bridge and the manager have the mode.
  ASSERT_TRUE(test::PumpUntil([&] {
    return area->property("diagnosticMode").toBool() && area->property("rightTabBarShown").toBool() &&
           manager.HeldTestsConfig().has_value() && !manager.openedWaveFiles().isEmpty();
  }));
  QObject* shown = area->property("propsSelection").value<QObject*>();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* list = area->property("objectSelection").value<QObject*>();
    return list && list->property("device").value<QObject*>();
  }));
  ASSERT_TRUE(QMetaObject::invokeMethod(area, "navigateToRequestedTrunk", Q_ARG(QVariant, QStringLiteral("KP412-01"))));
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* device = shown->property("device").value<QObject*>();
    return device && device->property("id").toString() == QLatin1String("KP412-01");
  }));
  QObject* rightBar = area->property("rightTabBar").value<QObject*>();
  ASSERT_NE(rightBar, nullptr);

  rightBar->setProperty("currentIndex", area->property("diagnosticPageIndex"));
  QObject* page = area->property("diagnosticPage").value<QObject*>();
  ASSERT_NE(page, nullptr);
  QObject* testsArea = page->property("testsArea").value<QObject*>();
  ASSERT_NE(testsArea, nullptr);
  QObject* rows = testsArea->property("rows").value<QObject*>();
  ASSERT_NE(rows, nullptr);
  const std::vector<Ui::Diagnostic::ETestType> types = manager.GetTestTypes("KP412-01");
  ASSERT_GE(types.size(), 3u);
  // One row per listed test, in the list's order.
  ASSERT_TRUE(test::PumpUntil([&] {
    return rows->property("count").toInt() == static_cast<int>(types.size()) &&
           RowTest(*rows, static_cast<int>(types.size()) - 1) != nullptr;
  }));
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(RowTest(*rows, static_cast<int>(i))->type(), types[i]);
  ASSERT_EQ(types[0], Ui::Diagnostic::ETestType::Kp4xxSpeaker);
  ASSERT_EQ(types[1], Ui::Diagnostic::ETestType::Kp4xxIncludedMicrophone);
  ASSERT_EQ(types[2], Ui::Diagnostic::ETestType::Kp4xxMicrophoneInputXLR);

  auto* speaker = qobject_cast<Ui::Diagnostic::FilePlayTestObject*>(RowTest(*rows, 0));
  ASSERT_NE(speaker, nullptr);
  speaker->playFile(manager.openedWaveFiles().value(0));
  ASSERT_TRUE(h.demo.Rest().WaitForCount("PUT", "/api/abonent", 1));
  speaker->setTestState(ETestState::Passed);
  RowTest(*rows, 1)->setTestState(ETestState::Error);
  Ui::Diagnostic::CommonTestObject* xlr = RowTest(*rows, 2);
  xlr->startTest();
  const auto savedState = [&](int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(rows, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row ? row->property("savedState").toInt() : -1;
  };
  ASSERT_TRUE(test::PumpUntil([&] {
    return savedState(0) == static_cast<int>(ETestState::Passed) &&
           savedState(1) == static_cast<int>(ETestState::Error) && xlr->state() == ETestState::InProgress;
  }));
  EXPECT_EQ(manager.GetTestState("KP412-01", types[0]), ETestState::Passed);
  EXPECT_EQ(manager.GetTestState("KP412-01", types[1]), ETestState::Error);
  EXPECT_GE(testsArea->property("width").toDouble(), testsArea->property("implicitWidth").toDouble());
  // The list's header cells of its column set before the demo's custom attributes, deleted as
  // the program's event loop would.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(test::TakeScreenshots(*window, "diagnostics-demo"), "");
  xlr->stopTest(ETestState::NotStarted);

  rightBar->setProperty("currentIndex", area->property("sinusDetectorPageIndex"));
  QObject* sinus = area->property("sinusDetectorPage").value<QObject*>();
  ASSERT_NE(sinus, nullptr);
  Ui::SinusDetectorModel& detectors = h.Gui().SinusDetectors();
  QObject* sinusTable = sinus->property("table").value<QObject*>();
  ASSERT_NE(sinusTable, nullptr);
  QObject* sinusArea = sinusTable->property("table").value<QObject*>();
  ASSERT_NE(sinusArea, nullptr);
  QObject* sinusView = sinusArea->property("tableView").value<QObject*>();
  ASSERT_NE(sinusView, nullptr);
  // The demo's two detectors, shown for the selected panel's page.
  ASSERT_TRUE(test::PumpUntil([&] {
    return sinus->property("deviceValid").toBool() && detectors.rowCount() == 2 &&
           sinusView->property("rows").toInt() == 2;
  })) << detectors.rowCount();
  // The columns take their stored widths once the cells are made.
  const auto cellWidth = [&](int column) {
    QQuickItem* cell = nullptr;
    QMetaObject::invokeMethod(sinusView, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                              Q_ARG(QPoint, QPoint(column, 0)));
    return cell ? cell->width() : -1.0;
  };
  EXPECT_TRUE(test::PumpUntil([&] { return cellWidth(0) == 80 && cellWidth(7) == 74; }))
      << cellWidth(0) << " " << cellWidth(7);
  // Header cells released by earlier column sets, deleted as the program's event loop would.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(test::TakeScreenshots(*window, "sinus-detector-demo"), "");

  test::ScreenEngine audio(h, kWindowParts, kAudioProcessingWindow,
                           [&h](QQmlContext& root) { PublishDevicesTabParts(h, root); });
  auto* audioWindow = qobject_cast<QQuickWindow*>(audio.window.get());
  ASSERT_NE(audioWindow, nullptr);
  QObject* echo = audio.Item("tab") ? audio.Item("tab")->property("echoCancellerPage").value<QObject*>() : nullptr;
  ASSERT_NE(echo, nullptr);
  QObject* echoTable = echo->property("table").value<QObject*>();
  ASSERT_NE(echoTable, nullptr);
  QObject* echoView = echoTable->property("tableView").value<QObject*>();
  ASSERT_NE(echoView, nullptr);
  // The demo's three items, the first one picked into the form.
  ASSERT_TRUE(test::PumpUntil(
      [&] { return h.Gui().EchoCancellerConfig().rowCount() == 3 && echoView->property("rows").toInt() == 3; }));
  QMetaObject::invokeMethod(echoTable, "selectRow", Q_ARG(QVariant, 0));
  ASSERT_TRUE(test::PumpUntil([&] { return echoTable->property("currentTableRow").toInt() == 0; }));
  EXPECT_EQ(test::TakeScreenshots(*audioWindow, "audio-processing-demo"), "");
}

// The devices list of the demo, filtered and sorted by the user, exported from the list's own
// exporter as the menu would: the Devices workbook holds the shown devices in the list's order
// between its titles and its total, the Slots workbook lists the demo's slots in connection, and
// the CSV file has one line per shown device after its header, each starting with its first cell.
TEST(DevicesTabEndToEnd, ExportsTheShownDevicesToWorkbooksAndACsvFileInTheListsOrder) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  QAbstractItemModel* devices = ListHolding(tab, "KP404-08");
  ASSERT_NE(devices, nullptr);
  QObject* list = tab.Area()->property("devicesLoader").value<QObject*>()->property("item").value<QObject*>();
  ASSERT_NE(list, nullptr);
  QObject* exporter = list->property("tableExport").value<QObject*>();
  ASSERT_NE(exporter, nullptr);

  // "KP4" leaves out the SIP gateway and the desktop, among others; the title sort turned down.
  list->setProperty("filterText", QStringLiteral("KP4"));
  ASSERT_TRUE(test::PumpUntil([&] { return RowOf(*devices, "SIP-11") == -1 && RowOf(*devices, "DESK-16") == -1; }));
  const int titleRole = static_cast<int>(Ui::Role::TreeTitleOrId);
  ASSERT_TRUE(QMetaObject::invokeMethod(devices, "setSortParams", Q_ARG(int, titleRole),
                                        Q_ARG(Qt::SortOrder, Qt::DescendingOrder)));
  QStringList shownIds, shownTitles;
  for (int row = 0; row < devices->rowCount(); ++row) {
    const QModelIndex index = devices->index(row, 0);
    shownIds << index.data(static_cast<int>(Ui::Role::DeviceId)).toString();
    shownTitles << index.data(static_cast<int>(Ui::Role::DeviceTitle)).toString();
  }
  ASSERT_GE(shownIds.size(), 3);
  EXPECT_TRUE(shownIds.contains("KP404-08"));
  QStringList sortedDown = shownTitles;
  std::sort(sortedDown.begin(), sortedDown.end(), [](const QString& a, const QString& b) { return a > b; });
  ASSERT_EQ(shownTitles, sortedDown);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QSignalSpy finished(exporter, SIGNAL(finished(bool)));
  auto run = [&](const char* method, const QString& name, const QVariantList& extra) {
    QVariant started;
    const QString url = QUrl::fromLocalFile(folder.filePath(name)).toString();
    const bool invoked =
        extra.isEmpty()
            ? QMetaObject::invokeMethod(exporter, method, Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, url))
            : QMetaObject::invokeMethod(exporter, method, Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, url),
                                        Q_ARG(QVariant, extra.front()));
    const qsizetype before = finished.count();
    return invoked && started.toBool() && test::PumpUntil([&] { return finished.count() > before; }) &&
           finished.last().at(0).toBool();
  };
  ASSERT_TRUE(run("start", "devices.xlsx", {static_cast<int>(Ui::EntryType::Device)}));
  ASSERT_TRUE(run("start", "slots.xlsx", {static_cast<int>(Ui::EntryType::Slot)}));
  ASSERT_TRUE(run("startCsv", "devices.csv", {}));

  const auto books = TestXlsx::ReadSheets(folder.filePath("devices.xlsx"));
  ASSERT_EQ(books.size(), 1u);
  const TestXlsx::Sheet& sheet = books.front();
  EXPECT_EQ(sheet.name, "Devices");
  EXPECT_EQ(sheet.cells.value("A1"), "Devices");
  // The console's column titles, not the roles' names.
  EXPECT_EQ(sheet.cells.value("C2"), Ui::IntercomDataManager::GetColumnTitle(Ui::Role::DeviceTitle));
  EXPECT_NE(sheet.cells.value("C2"), "deviceTitle");
  QStringList exportedIds, exportedTitles;
  for (int row = 3; sheet.cells.contains(QStringLiteral("C%1").arg(row)); ++row) {
    exportedIds << sheet.cells.value(QStringLiteral("A%1").arg(row));
    exportedTitles << sheet.cells.value(QStringLiteral("C%1").arg(row));
  }
  EXPECT_EQ(exportedIds, shownIds);
  EXPECT_EQ(exportedTitles, shownTitles);
  EXPECT_EQ(sheet.cells.value(QStringLiteral("A%1").arg(3 + shownIds.size())),
            QStringLiteral("Total records: %1").arg(shownIds.size()));

  // The demo's connections: slots in connection are listed beside the I/O nodes.
  const auto slotBooks = TestXlsx::ReadSheets(folder.filePath("slots.xlsx"));
  ASSERT_EQ(slotBooks.size(), 1u);
  const TestXlsx::Sheet& slotSheet = slotBooks.front();
  EXPECT_EQ(slotSheet.name, "Slots");
  int slotRows = 0, inConnection = 0;
  for (int row = 3; slotSheet.cells.contains(QStringLiteral("A%1").arg(row)) &&
                    !slotSheet.cells.value(QStringLiteral("A%1").arg(row)).startsWith("Total records");
       ++row) {
    ++slotRows;
    inConnection += slotSheet.cells.value(QStringLiteral("A%1").arg(row)).contains(".conn-");
  }
  EXPECT_GT(inConnection, 0);
  EXPECT_GT(slotRows, inConnection);
  EXPECT_EQ(slotSheet.cells.value(QStringLiteral("A%1").arg(3 + slotRows)),
            QStringLiteral("Total records: %1").arg(slotRows));

  QFile csv(folder.filePath("devices.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  ASSERT_TRUE(bytes.endsWith('\n'));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), shownIds.size() + 1);
  for (int row = 0; row < devices->rowCount(); ++row) {
    const QString first = devices->index(row, 0).data().toString();
    EXPECT_TRUE(lines[row + 1].startsWith('"' + first + '"')) << lines[row + 1].toStdString();
  }
  // Nothing else was left in the folder: each file was renamed into place.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Through the save dialogs themselves, as the user does: a full path typed into the name field
// enables Save at once and is written as it is; the next opening starts empty and a bare name
// goes into the folder the last file went to.
TEST(DevicesTabEndToEnd, ExportsThroughTheSaveDialogsIntoATypedPathAndThenABareName) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Tab tab(h);
  ASSERT_NE(ListHolding(tab, "KP404-08"), nullptr);
  QObject* list = tab.Area()->property("devicesLoader").value<QObject*>()->property("item").value<QObject*>();
  ASSERT_NE(list, nullptr);
  QObject* exporter = list->property("tableExport").value<QObject*>();
  ASSERT_NE(exporter, nullptr);
  auto* window = qobject_cast<QQuickWindow*>(tab.window.get());
  ASSERT_NE(window, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QSignalSpy finished(exporter, SIGNAL(finished(bool)));

  // Types into the opened dialog and clicks Save; true once the export finished well.
  auto save = [&](const char* dialogName, const QString& typed) {
    auto* dialog = exporter->property(dialogName).value<QObject*>();
    if (dialog == nullptr) return ::testing::AssertionFailure() << dialogName << " missing";
    QMetaObject::invokeMethod(dialog, "open");
    auto* field = dialog->property("fileNameField").value<QQuickItem*>();
    auto* button = dialog->property("saveButton").value<QQuickItem*>();
    if (!field || !button ||
        !test::PumpUntil([&] { return dialog->property("opened").toBool() && field->hasActiveFocus(); }))
      return ::testing::AssertionFailure() << dialogName << " did not open with its name field focused";
    if (!field->property("text").toString().isEmpty() || button->isEnabled())
      return ::testing::AssertionFailure() << dialogName << " kept an earlier name";
    for (const QChar c : typed) QTest::keyClick(window, c.toLatin1());
    if (!button->isEnabled())
      return ::testing::AssertionFailure() << "Save stayed disabled after typing " << typed.toStdString();
    const qsizetype before = finished.count();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    if (!test::PumpUntil([&] { return finished.count() > before; }))
      return ::testing::AssertionFailure() << "no export finished";
    return finished.last().at(0).toBool() ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure() << "the export failed";
  };
  ASSERT_TRUE(save("csvSaveDialog", folder.filePath("shown devices")));
  ASSERT_TRUE(save("xlsxSaveDialog", folder.filePath("devices")));
  ASSERT_TRUE(save("csvSaveDialog", QStringLiteral("again")));

  QFile csv(folder.filePath("shown devices.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_TRUE(csv.readAll().startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(TestXlsx::ReadSheets(folder.filePath("devices.xlsx")).empty());
  EXPECT_TRUE(QFile::exists(folder.filePath("again.csv")));
}

}  // namespace
