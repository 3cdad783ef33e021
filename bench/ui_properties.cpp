// The properties area over the simulator's large fixture (2,000 devices): 10, 100 and 1,000
// devices selected at once, until the multiple-device page shows and its aggregate has gathered
// every value of every device, then Apply of one typed field, until every device that had another
// value has sent its change. The GUI thread's longest step is measured in both (the gap between
// two turns of its event loop, seen by a zero-interval timer). Rounds alternate two halves of the
// fixture, with nothing selected in between, so every round gathers from scratch.
// Ends with `ratio properties.multi_select_step_vs_100ms` and
// `ratio properties.multi_apply_step_vs_100ms` (the longest step with 1,000 devices over the 100 ms
// a click may take), after the times for 10, 100 and 1,000 devices.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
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

constexpr int kRounds = 4;

// The main window's parts the area reads, and the area. The devices are taken as objects in
// QML, so that they are held there from the start, as a selection in a table holds them.
const char* const kWindow = R"(
import QtQuick
import voder.gui
Window {
    id: appWindow
    width: 520; height: 900; visible: true
    property alias area: area
    property var generalSettings: QtObject { property bool autoApplyChanges: false }
    readonly property real inGainDbMinDef: -12
    readonly property real inGainDbMaxDef: 12
    readonly property real outGainDbMinDef: -40
    readonly property real outGainDbMaxDef: 12
    signal collapseExpandAllPropertiesAreas()
    signal expandDevicePropertiesArea()
    signal expandLevelsArea()
    signal expandKp4xxSpecificPropertiesArea()
    QtObject {
        id: _qml_bridge
        property bool dataLoaded: true
        property bool devicesDiagnosticMode: false
        property bool disableAutoGainControl: false
        signal requestCompleted(int req_id)
        signal requestFailed(int req_id, string title, string detail)
        function logError(text, type) {}
    }
    PropertiesArea { id: area; anchors.fill: parent }

    function select(ids) {
        area.objectSelection.selectedObjects = Array.from(ids).map(
            id => _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)))
    }
    function clear() { area.objectSelection.selectedObjects = [] }
    // The page is shown and every property of the aggregate has read and watches every device
    // (in any order: devices of an earlier round stay first). The full check runs only once the
    // cheap ones hold, as it runs between the turns measured.
    function gathered() {
        const objects = area.objectSelection.selectedObjects
        const aggregate = area.objectSelection.multiDeviceObject
        if (area.currentPage !== "devices" || !aggregate || aggregate._tasks.length > 0)
            return false
        const watchers = []
        for (let i = 0; i < aggregate.resources.length; ++i) {
            const property = aggregate.resources[i]
            if (property._isAggregateProperty !== true || property._watched === undefined)
                continue
            if (property._watched.length !== objects.length)
                return false
            watchers.push(property)
        }
        // The properties move their watches alike, so each is compared with the first by identity
        // and only the first is searched by text: searching all, 40 x 1,000 devices, took over
        // 100 ms between two turns, this check's own step.
        const index = aggregate._index(objects)
        const first = watchers.length > 0 ? watchers[0]._watched : []
        if (watchers.every(property => property._watched.every((object, i) => object === first[i])))
            return first.every(object => aggregate._has(index, object))
        return watchers.every(property => property._watched.every(object => aggregate._has(index, object)))
    }
    // Types a value into the activation level; answers how many devices it changes.
    function edit(level) {
        area.objectSelection.multiDeviceObject.signalActivationLevel = String(level)
        return Array.from(area.objectSelection.selectedObjects)
                    .filter(object => object && object.valid === true && object.signalActivationLevel !== level).length
    }
    function invalid() {
        return Array.from(area.objectSelection.selectedObjects).filter(object => !object || object.valid !== true).length
    }
    function modified() { return area.modifiedByUser }
}
)";

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QObject> window;
  std::map<int, double> selectStepMs;  // by device count
  std::map<int, double> applyStepMs;
  std::map<int, double> selectMs;      // the best round's wall time
  std::map<int, double> selectCallMs;  // the longest assignment of the selection alone
  std::map<int, double> applyMs;
  bool failed = false;
};
Large* g_large = nullptr;

QVariant Call(QObject* root, const char* name, const QVariant& argument = {}) {
  QVariant result;
  if (argument.isValid())
    QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
  else QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result));
  return result;
}

bool Prepare(Large& large) {
  if (large.window) return true;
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
  QQmlComponent component(large.engine.get());
  component.setData(kWindow, QUrl(QStringLiteral("file:///bench/ui_properties.qml")));
  large.window.reset(component.create());
  if (!large.window) {
    std::fprintf(stderr, "bench_ui_properties: %s\n", qPrintable(component.errorString()));
    return false;
  }
  return true;
}

std::size_t ChangesSent(const Large& large) {
  return static_cast<std::size_t>(std::count_if(large.rest.calls.begin(), large.rest.calls.end(),
                                                [](const auto& call) { return call.name == "ChangeDevice"; }));
}

// Runs `work` from the event loop and turns it until `done` holds or a minute has passed; the
// longest step, with the wall time in `wallMs`, or a negative figure when `done` never held.
template <class Work, class Done>
double Step(const Work& work, const Done& done, double* wallMs) {
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(0, work);
  bool held = false;
  const double longest = PumpMeasuring([&] {
    held = done();
    return held || wall.elapsed() > 60000;
  });
  *wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
  return held ? longest : -1;
}

void SelectAndApply(benchmark::State& state) {
  Large& large = *g_large;
  if (!Prepare(large)) {
    state.SkipWithError("the area could not be made");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  if (large.devices->size() < 2 * static_cast<std::size_t>(count)) {
    state.SkipWithError("the fixture has too few devices");
    return;
  }
  QObject* window = large.window.get();
  double selectStep = 0;
  double selectCall = 0;
  double applyStep = 0;
  double bestSelect = 1e300;
  double bestApply = 1e300;
  int round = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRounds; ++r, ++round) {
      QStringList ids;
      const int first = (round % 2) * count;
      for (int i = first; i < first + count; ++i) ids << QString::fromStdWString((*large.devices)[i].Id);
      Call(window, "clear");
      PumpMeasuring([&] { return !Call(window, "modified").toBool(); });

      double wall = 0;
      const double select = Step(
          [&] {
            QElapsedTimer call;
            call.start();
            Call(window, "select", ids);
            selectCall = std::max(selectCall, static_cast<double>(call.nsecsElapsed()) / 1e6);
          },
          [&] { return Call(window, "gathered").toBool(); }, &wall);
      if (select < 0) {
        state.SkipWithError("the aggregate did not gather the selection");
        large.failed = true;
        return;
      }
      selectStep = std::max(selectStep, select);
      bestSelect = std::min(bestSelect, wall);

      // The objects must outlive a collection while the selection holds them.
      large.engine->collectGarbage();
      const int invalid = Call(window, "invalid").toInt();
      const double level = -40.0 - round;
      const std::size_t before = ChangesSent(large);
      const std::size_t changed = Call(window, "edit", level).toUInt();
      QObject* area = window->property("area").value<QObject*>();
      const double apply = Step([&] { QMetaObject::invokeMethod(area, "applyChanges"); },
                                [&] { return ChangesSent(large) >= before + changed; }, &wall);
      if (apply < 0 || invalid > 0 || changed != static_cast<std::size_t>(count) ||
          ChangesSent(large) != before + changed) {
        std::fprintf(stderr, "bench_ui_properties: %d devices, %d invalid, %zu to change, %zu changes sent\n", count,
                     invalid, changed, ChangesSent(large) - before);
        state.SkipWithError("Apply did not send a change for every device");
        large.failed = true;
        return;
      }
      applyStep = std::max(applyStep, apply);
      bestApply = std::min(bestApply, wall);
    }
  }
  large.selectStepMs[count] = selectStep;
  large.applyStepMs[count] = applyStep;
  large.selectMs[count] = bestSelect;
  large.selectCallMs[count] = selectCall;
  large.applyMs[count] = bestApply;
  state.counters["select_ms"] = bestSelect;
  state.counters["select_step_ms"] = selectStep;
  state.counters["apply_ms"] = bestApply;
  state.counters["apply_step_ms"] = applyStep;
}
BENCHMARK(SelectAndApply)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The pages keep their expanded boxes in the user's settings: a folder of this run's own.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  Large large;
  g_large = &large;
  if (!bench::LoadLargeDevices(*large.devices, "bench_ui_properties")) return 1;
  return bench::RunQuickKeeping(argc, argv, [&large](const KeepingReporter&) {
    std::printf("large fixture: %zu devices (the machine was shared with other builds)\n", large.devices->size());
    for (const auto& [count, ms] : large.selectMs)
      std::printf(
          "%5d devices: select until gathered %.1f ms (longest step %.1f ms, the assignment alone %.1f ms), Apply "
          "%.1f ms (longest step %.1f ms)\n",
          count, ms, large.selectStepMs[count], large.selectCallMs[count], large.applyMs[count],
          large.applyStepMs[count]);
    if (!large.failed && large.selectStepMs.count(1000) > 0) {
      PrintRatio("properties.multi_select_step_vs_100ms", large.selectStepMs[1000] / 100.0);
      PrintRatio("properties.multi_apply_step_vs_100ms", large.applyStepMs[1000] / 100.0);
    }
    large.window.reset();
    large.engine.reset();
    large.manager.reset();
  });
}
