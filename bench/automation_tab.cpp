// The automation tab over the simulator's large fixture (2,000 devices of 32 abonents, every
// KP404 copy with its inputs and outputs) held by the real data manager, drawn by Qt Quick's
// software backend:
// - the GPIO page scrolled a step a frame (700 px/s at 60 Hz, wrapping at the end), the mean frame
//   time; peer in the same run: a plain TableView with default text delegates over the same
//   filtered GPIO model. Rounds alternate ours and the peer's.
// - the field editor opened for an event and its "AbonentState" type chosen, whose abonent list
//   holds every connection end of the fixture (each connection given an automation id), timed to the first frame that
//   shows the list (printed against the 100 ms budget of one GUI-thread step).
// Ends with `ratio automation.gpio_scroll_frame_vs_tableview` (ours over the peer's).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "LargeDevices.h"
#include "QuickBenchMain.h"
#include "QuietManagerBridge.h"
#include "base/utfconv.h"
#include "intercom/AutomationCapabilities.h"
#include "ui/UiQmlModule.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;

constexpr int kFrames = 180;  // 3 s of scrolling
constexpr int kWarmUpFrames = 20;
constexpr int kRounds = 5;
constexpr int kOpenings = 5;
constexpr double kStepPx = 700.0 / 60.0;

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> connections =
      std::make_shared<std::vector<RestApi::TolIntercomConnection>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
};

void Pump(IntercomDataManager& manager) {
  for (int guard = 0; guard < 1000000 && (manager.ResetInProgress() || manager.ConnectionsResetInProgress() ||
                                          manager.DroppingFormerDevices());
       ++guard)
    QCoreApplication::processEvents();
}

bool Prepare(Large& large) {
  // Every connection with an automation id: the editor's abonent list then holds every end.
  for (std::size_t i = 0; i < large.connections->size(); ++i)
    (*large.connections)[i].AutomationId = L"auto-" + std::to_wstring(i);
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  large.manager->ResetDevices(large.devices);
  Pump(*large.manager);
  large.manager->ResetConnections(large.connections);
  Pump(*large.manager);
  std::ifstream in(std::string(IC_SIM_LARGE_DIR) + "/automation_capabilities.json");
  std::stringstream text;
  text << in.rdbuf();
  JSON::Value json;
  TolvaneCommon::Automation::AutomationCapabilities capabilities;
  if (!JSON::Value::Parse(text::UTF8_UTF16(text.str()), json) || !capabilities.SetFromJson(json)) {
    std::fprintf(stderr, "bench_automation_tab: the fixture's automation capabilities do not read\n");
    return false;
  }
  large.manager->SetAutomationCapabilities(capabilities);
  if (large.manager->Gpio().rowCount() == 0) {
    std::fprintf(stderr, "bench_automation_tab: the fixture has no GPIO rows\n");
    return false;
  }
  return true;
}

// The main window's parts the pages read.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import voder.gui
Window {
    id: appWindow
    width: 1600; height: 900; visible: true
    property var generalSettings: QtObject { property bool autoApplyChanges: false }
    function stringListToColumnRolesList(names) { return [] }
    function columnRolesListToStringList(roles) { return [] }
    %1
}
)";

const char* const kOurs = R"(
    function step(px) {
        const view = area.table.tableView
        const end = Math.max(0, view.contentHeight - view.height)
        view.contentY = view.contentY + px > end ? 0 : view.contentY + px
    }
    function rows() { return area.gpioModel.rowCount() }
    GpioArea { id: area; anchors.fill: parent }
)";

const char* const kPeer = R"(
    function step(px) {
        const end = Math.max(0, view.contentHeight - view.height)
        view.contentY = view.contentY + px > end ? 0 : view.contentY + px
    }
    function rows() { return filtered.rowCount() }
    GPIOSortFilterModel { id: filtered; sourceGPIOModel: _gpio_model }
    TableView {
        id: view
        anchors.fill: parent
        model: filtered
        clip: true
        delegate: Text { required property var display; text: String(display) }
    }
)";

// The editor for an event; `open()` opens it and chooses "AbonentState", `shown()` counts the abonents
// its list holds once it is drawn.
const char* const kEditor = R"(
    property var machine: _bench_machine
    function open() {
        popup.initOpen("bench")
        const area = popup.editArea
        area.changeIndex(area._fieldTypes.findIndex(type => type.id === "AbonentState"))
    }
    function shown() {
        const list = findChild(popup.editArea, "parameterList_AbonentId")
        if (!popup.opened)
            return -1
        if (!list)
            return -2
        return list.visible ? Array.from(list.model).length : -3
    }
    function close() { popup.close() }
    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = findChild(kids[i], name)
            if (found)
                return found
        }
        return null
    }
    StateMachineEditPopup {
        id: popup
        stateMachineFieldType: 0
        propertyName: "eventsOnId"
        headerText: "on event"
        stateMachineObject: appWindow.machine
    }
)";

std::unique_ptr<QObject> ShowWindow(QQmlEngine& engine, Large& large, const char* view, QObject* machine = nullptr) {
  PrepareQmlEngine(engine);
  QQmlContext* root = engine.rootContext();
  root->setContextProperty(QStringLiteral("_icom_data_manager"), large.manager.get());
  root->setContextProperty(QStringLiteral("_gpio_model"), &large.manager->Gpio());
  root->setContextProperty(QStringLiteral("_bench_machine"), machine);
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kWindow).arg(QString::fromUtf8(view)).toUtf8(),
                    QUrl(QStringLiteral("file:///bench/automation_tab.qml")));
  std::unique_ptr<QObject> made(component.create());
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    bench::Fail("the tab's QML did not load");
    return nullptr;
  }
  if (!bench::NextFrame(*window)) bench::Fail("no first frame");
  return made;
}

int Rows(QObject* root) {
  QVariant rows;
  QMetaObject::invokeMethod(root, "rows", Q_RETURN_ARG(QVariant, rows));
  return rows.toInt();
}

Large* g_large = nullptr;
int g_gpioRows = 0;
bool g_ready = false;

// Made once, with the application running.
bool Ready() {
  if (!g_large->manager) g_ready = Prepare(*g_large);
  if (!g_ready) bench::Fail("the large fixture did not load");
  return g_ready;
}

bench::Sample ScrollRound(const char* view) {
  QQmlEngine engine;
  std::unique_ptr<QObject> root = ShowWindow(engine, *g_large, view);
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) return {};
  g_gpioRows = Rows(root.get());
  if (g_gpioRows == 0) bench::Fail("the table shows no GPIO row");
  double seconds = 0;
  QElapsedTimer timer;
  for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
    timer.start();
    QMetaObject::invokeMethod(root.get(), "step", Q_ARG(QVariant, kStepPx));
    if (!bench::NextFrame(*window)) {
      bench::Fail("a scrolled frame did not come");
      return {};
    }
    if (frame >= kWarmUpFrames) seconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  }
  bench::Sample s;
  s.wall = seconds / kFrames;
  s.cpu = s.wall;
  return s;
}

void BM_GpioScroll(benchmark::State& state) {
  if (!Ready()) {
    state.SkipWithError("no fixture");
    return;
  }
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state)
    rounds = bench::PairUp(
        kRounds, [] { return ScrollRound(kOurs); }, [] { return ScrollRound(kPeer); });
  if (rounds) bench::Keep("automation.gpio_scroll_frame", "TableView", std::move(*rounds));
}

double g_openMs = 0;
double g_openWorstMs = 0;
int g_abonents = 0;

// Opening to the first frame with the abonent list; the best and the worst of a few openings.
void BM_EditorOpening(benchmark::State& state) {
  if (!Ready()) {
    state.SkipWithError("no fixture");
    return;
  }
  for (auto _ : state) {
    AutomationStateMachineObject machine(*g_large->manager, *g_large->manager, nullptr);
    QQmlEngine engine;
    std::unique_ptr<QObject> root = ShowWindow(engine, *g_large, kEditor, &machine);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
      state.SkipWithError("no window");
      break;
    }
    double best = 1e9, worst = 0;
    for (int k = 0; k < kOpenings; ++k) {
      QElapsedTimer timer;
      timer.start();
      QMetaObject::invokeMethod(root.get(), "open");
      int count = 0;
      if (!bench::FrameWhen(*window, [&] {
            QVariant shown;
            QMetaObject::invokeMethod(root.get(), "shown", Q_RETURN_ARG(QVariant, shown));
            count = shown.toInt();
            return count > 0;
          })) {
        bench::Fail("the editor did not show the abonent list (" + std::to_string(count) + ")");
        state.SkipWithError("no abonent list");
        break;
      }
      const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
      best = std::min(best, ms);
      worst = std::max(worst, ms);
      g_abonents = count;
      QMetaObject::invokeMethod(root.get(), "close");
      bench::NextFrame(*window);
    }
    g_openMs = best;
    g_openWorstMs = worst;
  }
}

}  // namespace

BENCHMARK(BM_GpioScroll)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Large large;
  g_large = &large;
  // The pages keep their table layouts in settings of their own, in a scratch folder.
  QCoreApplication::setOrganizationName(QStringLiteral("Keslo-Soft"));
  QCoreApplication::setApplicationName(QStringLiteral("bench_automation_tab"));
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings::setDefaultFormat(QSettings::IniFormat);
  if (!bench::LoadLargeDevices(*large.devices, "bench_automation_tab") ||
      !bench::LoadLargeConnections(*large.connections, "bench_automation_tab"))
    return 1;
  return bench::RunQuickKeeping(argc, argv, [&large](const KeepingReporter& r) {
    std::printf("large fixture: %zu devices, %d GPIO rows shown\n", large.devices->size(), g_gpioRows);
    std::printf("automation.editor_open_ms %.1f (worst %.1f; abonent list of %d; target 100)\n", g_openMs,
                g_openWorstMs, g_abonents);
    PrintRatio("automation.gpio_scroll_frame_vs_tableview", r.Paired("automation.gpio_scroll_frame"));
  });
}
