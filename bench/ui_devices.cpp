// The devices tab over the simulator's large fixture (2,000 devices): every device of the list
// selected at once, until the properties page shows the multiple-device editor over all of them
// with their values gathered and each of them watched, with the GUI thread's longest step in
// between (the gap between two turns of its event loop, seen by a zero-interval timer). Rounds
// alternate selecting all and selecting one.
// Ends with `ratio devices.select_all_step_vs_100ms` (the longest step of any round over the
// 100 ms a click may take).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "KeepingReporter.h"
#include "LargeDevices.h"
#include "LongestStep.h"
#include "QuickBenchMain.h"
#include "QuietManagerBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using bench::PumpMeasuring;
using TolVoder::Ui::IntercomDataManager;

// The main window's parts the tab reads, the bridge's helpers the lists ask, and the tab.
const char* const kWindow = R"(
import QtQuick
import voder.gui
Window {
    id: appWindow
    width: 1600; height: 900; visible: true
    property alias tab: tab
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showDevicesServicesTab: false
    }
    readonly property var nonDisabledColumns: [277]
    property var defaultTableTextWidths: ({})
    signal setFocusToFilterTextField()
    signal toggleSearchBar()
    function textFound(text, wanted, contains, ignoreCase) { return false }
    function columnRolesListToStringList(roles) { return Array.from(roles || []).map(role => String(role)) }
    function stringListToColumnRolesList(names) { return Array.from(names || []).map(name => Number(name)) }
    function columnRolesMapToStringMap(map) { return ({}) }
    function stringMapToColumnRolesMap(map) { return ({}) }
    QtObject {
        id: _qml_bridge
        property bool dataLoaded: true
        property bool devicesDiagnosticMode: false
        signal requestCompleted(int req_id)
        signal requestFailed(int req_id, string title, string detail)
        function logError(text, type) {}
        function deviceTypeToStr(type) { return String(type) }
        function strToDeviceType(name) { return Number(name) }
    }
    DevicesTabArea { id: tab; anchors.fill: parent; isCurrent: true }
}
)";

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QObject> window;
  QObject* tab = nullptr;
  QItemSelectionModel* selection = nullptr;
  QAbstractItemModel* model = nullptr;
  double longestStepMs = 0;
  int selected = 0;
};
Large* g_large = nullptr;

QObject* Child(QObject* object, const char* property) {
  return object ? object->property(property).value<QObject*>() : nullptr;
}

bool Prepare(Large& large) {
  if (large.tab) return true;
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  large.manager->ResetDevices(large.devices);
  for (int guard = 0; guard < 1000000 && (large.manager->ResetInProgress() || large.manager->DroppingFormerDevices());
       ++guard)
    QCoreApplication::processEvents();
  large.engine = std::make_unique<QQmlEngine>();
  TolVoder::Ui::PrepareQmlEngine(*large.engine);
  QQmlContext* root = large.engine->rootContext();
  root->setContextProperty("_debug", false);
  root->setContextProperty("_icom_data_manager", large.manager.get());
  root->setContextProperty("_dev_abo_slot_tree_model", &large.manager->DevAboSlotTree());
  QQmlComponent component(large.engine.get());
  component.setData(kWindow, QUrl(QStringLiteral("file:///bench/ui_devices.qml")));
  large.window.reset(component.create());
  if (!large.window) {
    std::fprintf(stderr, "bench_ui_devices: %s\n", qPrintable(component.errorString()));
    return false;
  }
  large.tab = Child(large.window.get(), "tab");
  QObject* table = Child(large.tab, "deviceTable");
  large.model = qobject_cast<QAbstractItemModel*>(Child(large.tab, "model"));
  large.selection = qobject_cast<QItemSelectionModel*>(Child(Child(table, "tableView"), "selectionModel"));
  PumpMeasuring([&] { return large.model && large.model->rowCount() > 0; });
  return large.selection != nullptr && large.model != nullptr;
}

// The properties page showing `count` devices: one device's page, or the multiple-device page
// over an aggregate of them all that has gathered their values and watches each of them.
bool Gathered(const Large& large, int count) {
  QObject* page = Child(large.tab, "propertiesPage");
  QObject* shown = Child(page, "propsObjectSelection");
  if (page == nullptr || shown == nullptr) return false;
  const bool multiPage = page->property("currentItem").toInt() == page->property("multiDeviceIndex").toInt();
  if (count == 1) return !multiPage && Child(shown, "device") != nullptr;
  QObject* aggregate = Child(shown, "multiDeviceObject");
  return multiPage && aggregate != nullptr && aggregate->property("objects").toList().size() == count &&
         aggregate->property("_tasks").toList().isEmpty();
}

void SelectAll(benchmark::State& state) {
  Large& large = *g_large;
  if (!Prepare(large)) {
    state.SkipWithError("the tab could not be made");
    return;
  }
  const int rows = large.model->rowCount();
  for (auto _ : state) {
    state.PauseTiming();
    large.selection->select(large.model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    PumpMeasuring([&] { return Gathered(large, 1); });
    state.ResumeTiming();
    // Posted, so that the selection's own step is one the pump measures.
    QTimer::singleShot(0, [&] {
      large.selection->select(QItemSelection(large.model->index(0, 0), large.model->index(rows - 1, 0)),
                              QItemSelectionModel::ClearAndSelect);
    });
    large.longestStepMs = std::max(large.longestStepMs, PumpMeasuring([&] { return Gathered(large, rows); }));
  }
  large.selected = rows;
  state.counters["longest_step_ms"] = large.longestStepMs;
}
BENCHMARK(SelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Large large;
  g_large = &large;
  if (!bench::LoadLargeDevices(*large.devices, "bench_ui_devices")) return 1;
  return bench::RunQuickKeeping(argc, argv, [&large](const KeepingReporter&) {
    std::printf("large fixture: %zu devices, %d listed and selected; longest GUI-thread step %.1f ms (budget 100 ms)\n",
                large.devices->size(), large.selected, large.longestStepMs);
    if (large.selected > 0) PrintRatio("devices.select_all_step_vs_100ms", large.longestStepMs / 100.0);
    large.window.reset();
    large.engine.reset();
    large.manager.reset();
  });
}
