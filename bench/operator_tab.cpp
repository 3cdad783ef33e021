// The operator's button grid over a 1,000-button layout (20 columns by 50 rows) of the large
// fixture's first abonents, held by the real data manager and drawn by Qt Quick's software backend:
// one keystroke in the search field, timed to the next frame, which shows the cells dimmed that the
// search does not find (and the count of those it finds). Peer in the same run: a TableView of plain
// rectangles over the same grid model, its dimming worked out by a hand loop over the titles on
// each keystroke. Rounds alternate ours and the peer's.
// Then 100 selected buttons flash (a group may be begun from them) and the mean time of a frame is
// printed as `operator.flashing_frame_ms`.
// Ends with `ratio operator.search_keystroke_vs_plain_grid` (ours over the peer's).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "LargeDevices.h"
#include "LargeMatrixLayout.h"
#include "QuickBenchMain.h"
#include "QuietManagerBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/MatrixButtonsTableModel.h"

namespace {

using namespace TolVoder::Ui;

constexpr int kButtons = 1000;
constexpr int kColumns = 20;
constexpr int kKeystrokes = 40;
constexpr int kWarmUp = 4;
constexpr int kRounds = 5;

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  // What the keystrokes type, one text a keystroke: growing and shrinking parts of the titles.
  QStringList texts;
  QString middleTitle;
};

void Prepare(Large& large) {
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  large.manager->ResetDevices(large.devices);
  for (int guard = 0; guard < 1000000 && (large.manager->ResetInProgress() || large.manager->DroppingFormerDevices());
       ++guard)
    QCoreApplication::processEvents();
  auto layouts = bench::LargeMatrixLayout(*large.devices, kButtons, kColumns);
  const RestApi::Layout& big = layouts->front();
  const std::wstring middle = big.Buttons[kButtons / 2].AbonentId;
  for (const RestApi::Device& device : *large.devices)
    for (const RestApi::Abonent& abonent : device.Abonents)
      if (abonent.Id == middle)
        large.middleTitle =
            QString::fromStdWString(abonent.Title && !abonent.Title->empty() ? *abonent.Title : abonent.Id);
  large.manager->ResetMatrixLayouts(layouts);
  // Typing a title's tail and taking it back: each keystroke changes what is found.
  const QString title = large.middleTitle;
  const QString tail = title.right(4);
  for (int i = 1; i <= tail.size(); ++i) large.texts << tail.left(i);
  for (int i = static_cast<int>(tail.size()) - 1; i >= 1; --i) large.texts << tail.left(i);
}

// Both windows: the general settings the grid reads, the text search of the main window.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import voder.gui
Window {
    id: appWindow
    width: 1600; height: 900; visible: true
    property string toolBarHelpTextOperator: ""
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorLayoutButtonsUserWidthEnabled: false
        property int operatorLayoutButtonsUserWidth: 80
        property bool operatorLayoutButtonsUserHeightEnabled: false
        property int operatorLayoutButtonsUserHeight: 80
    }
    function textFound(searched_in, searched_for, contains, ignore_case) {
        if (searched_for === undefined || searched_for === null || String(searched_for) === "")
            return false
        const text = ignore_case ? String(searched_in).toLowerCase() : String(searched_in)
        const wanted = ignore_case ? String(searched_for).toLowerCase() : String(searched_for)
        return contains ? text.indexOf(wanted) >= 0 : text === wanted
    }
    %1
}
)";

const char* const kOurs = R"(
    property var field: null
    function type(text) { field.text = text }
    function found() { return area.searchControl.foundCount }
    MatrixLayoutButtonsArea {
        id: area
        anchors.fill: parent
        isCurrent: true
        currentLayoutId: "bench"
        Component.onCompleted: {
            findChild(area, "searchButton").checked = true
            appWindow.field = findChild(area, "searchField")
        }
        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
    }
)";

const char* const kPeer = R"(
    property var titles: []
    property var dimmed: []
    property int foundCount: 0
    function type(text) {
        const wanted = text.toLowerCase(), dim = new Array(titles.length)
        let count = 0
        for (let i = 0; i < titles.length; ++i) {
            const hit = titles[i].toLowerCase().indexOf(wanted) >= 0
            dim[i] = !hit
            if (hit)
                ++count
        }
        dimmed = dim
        foundCount = count
    }
    function found() { return foundCount }
    MatrixButtonsTableModel {
        id: grid
        intercomDataManager: _icom_data_manager
        layoutId: "bench"
        Component.onCompleted: {
            const out = []
            for (let r = 0; r < rowCount(); ++r)
                for (let c = 0; c < columnCount(); ++c)
                    out.push(data(index(r, c), MatrixButtonsTableModel.Role.AbonentTitleOrId) || "")
            appWindow.titles = out
        }
    }
    TableView {
        anchors.fill: parent
        anchors.topMargin: 80
        model: grid
        columnSpacing: 2
        rowSpacing: 2
        clip: true
        columnWidthProvider: () => Math.floor((width - 2) / 20) - 2
        rowHeightProvider: () => 80
        delegate: Rectangle {
            required property int row
            required property int column
            required property var model
            readonly property int at: row * 20 + column
            implicitWidth: 80
            implicitHeight: 80
            color: "lightgrey"
            border.color: "grey"
            opacity: appWindow.dimmed[at] === true ? 0.3 : 1
            Text { anchors.centerIn: parent; text: parent.model.abonentTitleOrId || "" }
        }
    }
)";

// One of the windows above over the large layout, drawn once; null when it did not load.
std::unique_ptr<QObject> ShowWindow(QQmlEngine& engine, Large& large, const char* view) {
  PrepareQmlEngine(engine);
  engine.rootContext()->setContextProperty(QStringLiteral("_icom_data_manager"), large.manager.get());
  engine.rootContext()->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"),
                                           &large.manager->DevAboSlotTree());
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kWindow).arg(QString::fromUtf8(view)).toUtf8(),
                    QUrl(QStringLiteral("file:///bench/operator_tab.qml")));
  std::unique_ptr<QObject> root(component.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    bench::Fail("the grid's QML did not load");
    return nullptr;
  }
  if (!bench::NextFrame(*window)) bench::Fail("no first frame");
  return root;
}

bench::Sample Round(Large& large, const char* view) {
  QQmlEngine engine;
  std::unique_ptr<QObject> root = ShowWindow(engine, large, view);
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) return {};
  double seconds = 0;
  QElapsedTimer timer;
  for (int k = 0; k < kWarmUp + kKeystrokes; ++k) {
    const QString& text = large.texts[k % large.texts.size()];
    timer.start();
    QMetaObject::invokeMethod(root.get(), "type", Q_ARG(QVariant, text));
    if (!bench::NextFrame(*window)) {
      bench::Fail("no frame after a keystroke");
      return {};
    }
    if (k >= kWarmUp) seconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    QVariant found;
    QMetaObject::invokeMethod(root.get(), "found", Q_RETURN_ARG(QVariant, found));
    if (found.toInt() <= 0) bench::Fail("the search found nothing for " + text.toStdString());
  }
  bench::Sample s;
  s.wall = seconds / kKeystrokes;
  s.cpu = s.wall;
  return s;
}

// Our grid with 100 buttons selected, flashing: the mean wall time of a frame, in milliseconds.
const char* const kFlashing = R"(
    function selectSome(count) {
        const m = area.buttonsModel
        for (let i = 0; i < count; ++i)
            area.selectionModel.select(m.index(Math.floor(i / 20), i % 20), ItemSelectionModel.Select)
        return area.canBeginCreateGroup
    }
    MatrixLayoutButtonsArea {
        id: area
        anchors.fill: parent
        isCurrent: true
        currentLayoutId: "bench"
    }
)";

double FlashingFrameMs(Large& large) {
  constexpr int kFrames = 120;
  QQmlEngine engine;
  std::unique_ptr<QObject> root = ShowWindow(engine, large, kFlashing);
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) return 0;
  QVariant flashing;
  QMetaObject::invokeMethod(root.get(), "selectSome", Q_RETURN_ARG(QVariant, flashing), Q_ARG(QVariant, 100));
  if (!flashing.toBool()) bench::Fail("the selected buttons do not flash");
  for (int k = 0; k < 10; ++k) bench::NextFrame(*window);
  QElapsedTimer timer;
  timer.start();
  for (int k = 0; k < kFrames; ++k)
    if (!bench::NextFrame(*window)) {
      bench::Fail("no frame while flashing");
      return 0;
    }
  return static_cast<double>(timer.nsecsElapsed()) * 1e-6 / kFrames;
}

Large* g_large = nullptr;
double g_flashingMs = 0;

void BM_OperatorSearch(benchmark::State& state) {
  if (!g_large->manager) Prepare(*g_large);
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state)
    rounds = bench::PairUp(
        kRounds, [] { return Round(*g_large, kOurs); }, [] { return Round(*g_large, kPeer); });
  if (rounds) bench::Keep("operator.search_keystroke", "plain grid", std::move(*rounds));
}

}  // namespace

void BM_OperatorFlashing(benchmark::State& state) {
  if (!g_large->manager) Prepare(*g_large);
  for (auto _ : state) g_flashingMs = FlashingFrameMs(*g_large);
}

BENCHMARK(BM_OperatorSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperatorFlashing)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Large large;
  g_large = &large;
  if (!bench::LoadLargeDevices(*large.devices, "bench_operator_tab")) return 1;
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    std::printf("operator.flashing_frame_ms %.2f (100 buttons flashing; target 16.7)\n", g_flashingMs);
    PrintRatio("operator.search_keystroke_vs_plain_grid", r.Paired("operator.search_keystroke"));
  });
}
