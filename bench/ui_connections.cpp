// The connections tab's intercom tree over the simulator's large fixture (2,000 devices of 32
// abonents), drawn by Qt Quick's software backend:
// - flicking the Abonents tree with every device expanded, a step a frame at the tree's capped
//   speed, beside a plain TreeView with the default delegates on the same kind of proxy (rounds
//   alternate ours and the peer's);
// - a drag started on a row of one of two trees of 50 rows each, until the next frame;
// - Ctrl+A over the 2,000 device rows until the selection and its multiple-device object have
//   settled, with the GUI thread's longest step in between (seen by a zero-interval timer).
// Ends with `ratio connections.tree_frame_vs_treeview` (mean frame, ours over the peer's),
// `ratio connections.drag_start_vs_frame` (drag start to the next frame over 16.7 ms) and
// `ratio connections.select_all_step_vs_100ms` (longest step over 100 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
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

constexpr int kFrames = 120;
constexpr int kWarmUpFrames = 20;
constexpr int kRounds = 5;
constexpr int kDrags = 15;
constexpr int kSelectAlls = 5;
constexpr double kStepPx = 700.0 / 60.0;
constexpr double kFrameMs = 1000.0 / 60.0;

// The main window's parts the tree reads; `%1` is the scene.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import voder.gui as Common
Window {
    id: appWindow
    width: 1600; height: 1100; visible: true
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
    }
    property var defaultTableTextWidths: ({})
    property var globalDraggedObjects: []
    readonly property var nonDisabledColumns: [277]
    function getStatusRowWidth(icon_height) { return icon_height * 10 }
    function textFound(text, wanted, contains, ignoreCase) { return false }
    function canDisconnectObject(obj) { return false }
    function onDropped(sources, destination, with_ctrl_modifier) {}
    function proxy(parent) {
        const made = Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                        parent, "benchProxy")
        made.columnsFilter = [Common.Enums.Role.TreeTitleOrId, Common.Enums.Role.DeviceTitle, Common.Enums.Role.AbonentId] // qmllint disable
        return made
    }
    %1
}
)";

const char* const kOursTree = R"(
    function flickStep(px) { tree.treeView.contentY += px }
    function ready() { return tree.treeView.rows > 60000 }
    Common.IntercomTreeView {
        id: tree
        anchors.fill: parent
        globalDragParent: appWindow.contentItem
        globalDraggedObjects: appWindow.globalDraggedObjects
        currentAreaType: 0
        withinFocus: true
        model: appWindow.proxy(tree)
        Component.onCompleted: expandAll()
    }
)";

const char* const kPeerTree = R"(
    function flickStep(px) { view.contentY += px }
    function ready() { return view.rows > 60000 }
    TreeView {
        id: view
        anchors.fill: parent
        clip: true
        model: appWindow.proxy(view)
        delegate: TreeViewDelegate {}
        Component.onCompleted: expandRecursively()
    }
)";

// Two halves of 50 rows each over the collapsed device list, as the tab shows them.
const char* const kHalves = R"(
    property alias leftTree: leftTree
    function ready() { return leftTree.treeView.rows > 50 && rightTree.treeView.rows > 50 }
    function dragging() { return leftTree.draggedObjects.length > 0 }
    Common.IntercomTreeView {
        id: leftTree
        width: 790; height: 50 * 21 + 30
        globalDragParent: appWindow.contentItem
        globalDraggedObjects: leftTree.draggedObjects
        currentAreaType: 0
        withinFocus: true
        model: appWindow.proxy(leftTree)
    }
    Common.IntercomTreeView {
        id: rightTree
        x: 810
        width: 790; height: 50 * 21 + 30
        globalDragParent: appWindow.contentItem
        globalDraggedObjects: leftTree.draggedObjects
        currentAreaType: 0
        model: appWindow.proxy(rightTree)
    }
)";

// The simulator's devices in a data manager over the tests' REST fake, made once.
struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  double dragMs = 0;
  double longestStepMs = 0;
  bool dragged = false;
  bool selected = false;
};
Large* g_large = nullptr;

QObject* Child(QObject* object, const char* property) {
  return object ? object->property(property).value<QObject*>() : nullptr;
}
bool Call(QObject* root, const char* name) {
  QVariant result;
  QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result));
  return result.toBool();
}

// A scene in an engine of its own over the large manager, shown and settled.
struct Scene {
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;

  explicit Scene(const char* scene) {
    Large& large = *g_large;
    if (!large.manager) {
      large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
      large.manager->ResetDevices(large.devices);
      for (int guard = 0;
           guard < 1000000 && (large.manager->ResetInProgress() || large.manager->DroppingFormerDevices()); ++guard)
        QCoreApplication::processEvents();
    }
    TolVoder::Ui::PrepareQmlEngine(engine);
    QQmlContext* context = engine.rootContext();
    context->setContextProperty("_debug", false);
    context->setContextProperty("_icom_data_manager", g_large->manager.get());
    context->setContextProperty("_dev_abo_slot_tree_model", &g_large->manager->DevAboSlotTree());
    QQmlComponent component(&engine);
    component.setData(QString::fromUtf8(kWindow).arg(QString::fromUtf8(scene)).toUtf8(),
                      QUrl(QStringLiteral("file:///bench/ui_connections.qml")));
    root.reset(component.create());
    window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
      for (const QQmlError& e : component.errors()) std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
      bench::Fail("the scene's QML did not load");
      return;
    }
    PumpMeasuring([&] { return Call(root.get(), "ready"); });
    if (!Call(root.get(), "ready") || !bench::NextFrame(*window)) {
      bench::Fail("the scene did not fill");
      window = nullptr;
    }
  }
};

bench::Sample FlickRound(const char* tree) {
  Scene scene(tree);
  if (scene.window == nullptr) return {};
  double seconds = 0;
  QElapsedTimer timer;
  for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
    timer.start();
    QMetaObject::invokeMethod(scene.root.get(), "flickStep", Q_ARG(QVariant, kStepPx));
    if (!bench::NextFrame(*scene.window)) {
      bench::Fail("a flicked frame did not come");
      return {};
    }
    if (frame >= kWarmUpFrames) seconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  }
  bench::Sample s;
  s.wall = seconds / kFrames;
  s.cpu = s.wall;
  return s;
}

void BM_TreeFrame(benchmark::State& state) {
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state)
    rounds = bench::PairUp(
        kRounds, [] { return FlickRound(kOursTree); }, [] { return FlickRound(kPeerTree); });
  if (rounds) bench::Keep("connections.tree_frame", "TreeView", std::move(*rounds));
}
BENCHMARK(BM_TreeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Press on a row, move past the drag threshold, and time the move to the frame after it.
void BM_DragStart(benchmark::State& state) {
  Scene scene(kHalves);
  if (scene.window == nullptr) {
    state.SkipWithError("the halves could not be made");
    return;
  }
  QObject* tree = Child(scene.root.get(), "leftTree");
  QObject* treeView = Child(tree, "treeView");
  double longest = 0;
  for (auto _ : state) {
    for (int drag = 0; drag < kDrags; ++drag) {
      QQuickItem* cell = nullptr;
      QMetaObject::invokeMethod(treeView, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                                Q_ARG(QPoint, QPoint(0, 5 + 2 * drag)));
      if (cell == nullptr) {
        state.SkipWithError("no row to drag");
        return;
      }
      const QPoint from = cell->mapToScene(QPointF(60, 10)).toPoint();
      QTest::mousePress(scene.window, Qt::LeftButton, {}, from);
      QTest::mouseMove(scene.window, from + QPoint(4, 4));
      bench::NextFrame(*scene.window);
      QElapsedTimer timer;
      timer.start();
      QTest::mouseMove(scene.window, from + QPoint(40, 12));
      if (!bench::FrameWhen(*scene.window, [&] { return Call(scene.root.get(), "dragging"); })) {
        state.SkipWithError("the drag did not start");
        return;
      }
      longest = std::max(longest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
      QTest::mouseRelease(scene.window, Qt::LeftButton, {}, from + QPoint(40, 12));
      PumpMeasuring([&] { return !Call(scene.root.get(), "dragging"); });
    }
  }
  g_large->dragMs = longest;
  g_large->dragged = true;
  state.counters["longest_drag_start_ms"] = longest;
}
BENCHMARK(BM_DragStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ctrl+A in the focused tree of the collapsed device list, then a click on one row between rounds.
void BM_SelectAll(benchmark::State& state) {
  Scene scene(kHalves);
  if (scene.window == nullptr) {
    state.SkipWithError("the halves could not be made");
    return;
  }
  QObject* tree = Child(scene.root.get(), "leftTree");
  QObject* treeView = Child(tree, "treeView");
  QObject* selection = Child(tree, "objectSelection");
  const int rows = treeView->property("rows").toInt();
  const auto settled = [&](int count) {
    const QVariantList objects = selection->property("selectedObjects").toList();
    if (objects.size() != count) return false;
    if (count == 1) return true;
    QObject* aggregate = Child(selection, "multiDeviceObject");
    return aggregate != nullptr && aggregate->property("objects").toList().size() == count;
  };
  scene.window->requestActivate();
  QMetaObject::invokeMethod(treeView, "forceActiveFocus");
  PumpMeasuring([&] { return treeView->property("activeFocus").toBool(); });
  double longest = 0;
  for (auto _ : state) {
    for (int round = 0; round < kSelectAlls; ++round) {
      QMetaObject::invokeMethod(
          tree, "clearSelectionAndSetCurrentSelectedIndex",
          Q_ARG(QVariant, QVariant::fromValue(QPersistentModelIndex(
                              qobject_cast<QAbstractItemModel*>(Child(tree, "model"))->index(0, 0)))));
      PumpMeasuring([&] { return settled(1); });
      // Posted, so that the key's handling and the publishing it starts are steps of the measured pump.
      QTimer::singleShot(0, [&] { QTest::keyClick(scene.window, Qt::Key_A, Qt::ControlModifier); });
      longest = std::max(longest, PumpMeasuring([&] { return settled(rows); }));
      if (!settled(rows)) {
        state.SkipWithError("Ctrl+A did not select every row");
        return;
      }
    }
  }
  g_large->longestStepMs = longest;
  g_large->selected = true;
  state.counters["longest_step_ms"] = longest;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_SelectAll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Large large;
  g_large = &large;
  if (!bench::LoadLargeDevices(*large.devices, "bench_ui_connections")) return 1;
  return bench::RunQuickKeeping(argc, argv, [&large](const KeepingReporter& r) {
    if (!large.manager) return;
    std::printf("large fixture: %zu devices; drag start to frame %.1f ms, Ctrl+A longest step %.1f ms\n",
                large.devices->size(), large.dragMs, large.longestStepMs);
    PrintRatio("connections.tree_frame_vs_treeview", r.Paired("connections.tree_frame"));
    if (large.dragged) PrintRatio("connections.drag_start_vs_frame", large.dragMs / kFrameMs);
    if (large.selected) PrintRatio("connections.select_all_step_vs_100ms", large.longestStepMs / 100.0);
    large.manager.reset();
  });
}
