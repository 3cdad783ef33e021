// The bottom area's screens of the real console against the demo intercom, each made in an engine
// of its own over the console's objects: an abonent dropped into a control cell is stored in the
// profile, the simulator's level-meter frames move the cell's meter and a gain typed into the
// strip reaches the server; a panel put under management starts its monitoring at the server,
// whose screen comes back to the console.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/ControlListModel.h"
#include "ui/operator/RemoteKp4xxModel.h"

namespace {

using namespace TolVoder;

const char* const kWindowParts = R"(
import QtQuick
QtObject {
    property int controlMode: 0
    property var globalDragParentItem: null
    property var kp4xx_windows: []
    property var globalDraggedObjects: []
    property bool dataLoaded: true
    property var generalSettings: QtObject {
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int operatorLayoutGroupsTextPixelSize: 14
    }
    function controlModeToStr(mode) { return "Default" }
    function navigateToConnectionsAreaRequested(obj) {}
}
)";

// The control area and the panel area side by side; `drop` plays a drop of one tree object, as
// the drag layer hands it over.
const char* const kScreens = R"(
import QtQuick
import voder.gui
Window {
    width: 1600; height: 900; visible: true
    property alias control: control
    property alias panels: panels
    function drop(id, row) {
        const ptr = _icom_data_manager.getAbonentEntryPtrById(id)
        control.dropOnCell({ source: { draggedObjects: [_icom_data_manager.getObject(ptr)] } }, row, "")
    }
    function manage(id) { panels.assignObject(_icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))) }
    ControlArea { id: control; x: 0; width: 600; height: 900 }
    RemoteKp4xxArea { id: panels; x: 600; width: 1000; height: 900 }
}
)";

struct Screens : test::ScreenEngine {
  explicit Screens(test::LoggedInDemo& h)
      : ScreenEngine(h, kWindowParts, kScreens, [&h](QQmlContext& root) {
          root.setContextProperty("_control_model", &h.Gui().ControlCells());
          root.setContextProperty("_remote_kp4xx_model", &h.Gui().RemotePanels());
          root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
        }) {}
};

std::vector<std::wstring> StoredCells(test::LoggedInDemo& h) {
  const auto stored = AsValue<ServerConnectionValue>(h.harness->brain.Get(L"P1"));
  return stored ? stored->ControlAreaCells : std::vector<std::wstring>{};
}

TEST(ControlAreaEndToEnd, ADroppedAbonentIsStoredItsMeterMovesAndATypedGainReachesTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Screens screens(h);
  ASSERT_NE(screens.Item("control"), nullptr);
  Ui::ControlListModel& cells = h.Gui().ControlCells();
  ASSERT_EQ(cells.rowCount(), 1);  // a new profile holds one empty cell

  ASSERT_TRUE(
      QMetaObject::invokeMethod(screens.window.get(), "drop", Q_ARG(QVariant, "KP408-02.01"), Q_ARG(QVariant, 0)));
  EXPECT_EQ(cells.getFirstAbonentRow("KP408-02.01"), 0);
  ASSERT_TRUE(test::PumpUntil([&] { return StoredCells(h) == std::vector<std::wstring>{L"KP408-02.01"}; }));

  // The strip of the cell follows the level stream, which swings between -50 and -10 dB.
  QObject* strip = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] {
    QObject* grid = screens.Item("control")->property("grid").value<QObject*>();
    QQuickItem* cell = nullptr;
    if (grid != nullptr) QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(int, 0));
    strip = cell ? cell->findChild<QObject*>("strip") : nullptr;
    return strip != nullptr && strip->property("abonent").value<QObject*>() != nullptr;
  }));
  ASSERT_TRUE(test::PumpUntil([&] { return strip->property("inLevel").toInt() > -100; }));
  const int first = strip->property("inLevel").toInt();
  EXPECT_TRUE(test::PumpUntil([&] { return strip->property("inLevel").toInt() != first; })) << first;

  // A gain typed into the strip goes to the server once, after the pause.
  QObject* typed = strip->findChild<QObject*>("inGainText");
  ASSERT_NE(typed, nullptr);
  const std::size_t before = test::Requests(h.demo, "PUT", "/api/abonent/operator_data", "\"InGain\":-7");
  typed->setProperty("text", "-7");
  ASSERT_TRUE(QMetaObject::invokeMethod(typed, "applyText"));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "PUT", "/api/abonent/operator_data", "\"InGain\":-7") == before + 1; }));
  const Ui::AbonentEntry* abonent = h.Gui().DataManager().GetAbonentEntryById("KP408-02.01");
  ASSERT_NE(abonent, nullptr);
  EXPECT_TRUE(test::PumpUntil([&] { return abonent->abonent.config.inGain == -7.0f; }));
}

TEST(ControlAreaEndToEnd, AManagedPanelStartsMonitoringAtTheServerAndItsScreenArrives) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  QSignalSpy screen(&h.Bridge(), &Ui::QmlBridge::screenRegionUpdated);
  Screens screens(h);
  ASSERT_NE(screens.Item("panels"), nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(screens.window.get(), "manage", Q_ARG(QVariant, "KP412-01")));
  ASSERT_TRUE(test::PumpUntil([&] { return h.Gui().RemotePanels().getDeviceRow("KP412-01") >= 0; }));
  // The face built for it asks for the monitoring once its screens are ready.
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::Requests(h.demo, "PUT", "/api/device_monitored/KP412-01/start", "KP412-01") == 1; }));
  EXPECT_TRUE(test::PumpUntil([&] {
    for (const QList<QVariant>& region : screen)
      if (region[0].toString() == "KP412-01" && region[4].toInt() > 0 && region[5].toInt() > 0) return true;
    return false;
  }));
}

}  // namespace
