// 128 stereo level controls of the common module (two input and two output meters each, with
// their gain sliders and the scale) fed new levels at 10 Hz for 10 s, drawn by Qt Quick's
// software backend. Peer in the same run: a Fusion ProgressBar per level (512), fed the same
// values. Measured on the GUI thread, which also renders with the software backend: its CPU time,
// and the worst time from a new set of levels to the frame that shows it.
// Ends with `ratio kit.meters_cpu_vs_progressbar` (ours over the peer's CPU time) and
// `ratio kit.meters_worst_frame_vs_budget` (our worst frame over 16.7 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantList>
#include <optional>

#include "KeepingReporter.h"
#include "LevelFeed.h"
#include "QuickBenchMain.h"
#include "uicommon/UiQmlModule.h"

namespace {

constexpr int kControls = 128;
constexpr int kLevelsPerControl = 4;
constexpr int kUpdates = 100;  // 10 s at 10 Hz
constexpr int kWarmUp = 5;     // first frames build the scene graph: not counted
constexpr int kIntervalMs = 100;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// One window of 128 cells in a grid, each cell one delegate; both runs share it.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi
Window {
    width: 1600; height: 900; visible: true
    property var levels: []
    function setLevels(values) { levels = Array.from(values) } // one plain array, read by every binding
    Grid {
        columns: 16
        Repeater {
            model: 128
            %1
        }
    }
}
)";

const char* const kOurs = R"(
TolCommonUi.VolumeLevelsControlVerticalBase {
    id: root
    required property int index
    width: 100; height: 225
    stereo: true; enableInput: true; enableOutput: true
    inLevel: levels.length ? levels[index * 4] : -100
    inLevelSecond: levels.length ? levels[index * 4 + 1] : -100
    outLevel: levels.length ? levels[index * 4 + 2] : -100
    outLevelSecond: levels.length ? levels[index * 4 + 3] : -100
    RowLayout {
        anchors.fill: parent
        spacing: root.rowLayoutSpacing
        TolCommonUi.VolumeLevelsControlVerticalBase.LeftInputRow {}
        TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelScale { Layout.fillHeight: true }
        TolCommonUi.VolumeLevelsControlVerticalBase.RightOutputRow {}
    }
}
)";

// A progress bar per level of a control.
const char* const kPeer = R"(
Column {
    id: cell
    required property int index
    width: 100; height: 225
    Repeater {
        model: 4
        ProgressBar {
            required property int index
            width: 96
            from: -100; to: 12
            value: levels.length ? levels[cell.index * 4 + index] : -100
        }
    }
}
)";

// Levels that move every channel each step across the whole scale, the same for both runs.
QVariantList Levels(int step) {
  QVariantList levels;
  levels.reserve(kControls * kLevelsPerControl);
  for (int i = 0; i < kControls * kLevelsPerControl; ++i) levels.append(-80 + (step * 7 + i * 13) % 93);
  return levels;
}

using Figures = bench::LevelFeedFigures;

std::optional<Figures> Run(const char* delegate) {
  QQmlEngine engine;
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  return bench::RunLevelFeed(engine, QString::fromUtf8(kWindow).arg(QString::fromUtf8(delegate)), kUpdates, kWarmUp,
                             kIntervalMs, Levels);
}

void Report(benchmark::State& state, const char* delegate) {
  std::optional<Figures> f;
  for (auto _ : state) f = Run(delegate);
  if (!f) {
    state.SkipWithError("the QML did not load");
    return;
  }
  state.counters["gui_cpu_ms"] = f->cpuSeconds * 1e3;
  state.counters["worst_frame_ms"] = f->worstFrameMs;
}

void BM_KitMeters(benchmark::State& state) { Report(state, kOurs); }
void BM_ProgressBars(benchmark::State& state) { Report(state, kPeer); }

}  // namespace

BENCHMARK(BM_KitMeters)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBars)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto ours = r.Counter("BM_KitMeters", "gui_cpu_ms");
    const auto peer = r.Counter("BM_ProgressBars", "gui_cpu_ms");
    PrintRatio("kit.meters_cpu_vs_progressbar",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
    const auto worst = r.Counter("BM_KitMeters", "worst_frame_ms");
    PrintRatio("kit.meters_worst_frame_vs_budget",
               worst ? std::optional<double>(*worst / kFrameBudgetMs) : std::nullopt);
  });
}
