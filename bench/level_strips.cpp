// The control cells' default level strips (meters, sliders, scale, gain fields and buttons, each
// bound to an abonent whose levels change) fed new levels at 10 Hz, drawn by Qt Quick's software
// backend, with 50 and with 200 strips. Peer in the same run: the same 200 x 2 meters drawn as
// one Canvas each, repainted on every level change. Measured: the mean time from a new set of
// levels to the frame that shows it.
// Prints the mean frame times and ends with `ratio levelstrips.frame_vs_canvas_meter` (ours over
// the peer's mean frame time with 200 strips).
#include <benchmark/benchmark.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantList>
#include <cstdio>
#include <optional>

#include "KeepingReporter.h"
#include "LevelFeed.h"
#include "QuickBenchMain.h"
#include "ui/UiQmlModule.h"

namespace {

constexpr int kUpdates = 50;  // 5 s at 10 Hz
constexpr int kWarmUp = 5;    // first frames build the scene graph: not counted
constexpr int kIntervalMs = 100;

const char* const kWindow = R"(
import QtQuick
import voder.gui as Common
Window {
    width: 1600; height: 900; visible: true
    property var levels: []
    function setLevels(values) { levels = Array.from(values) }
    Flow {
        anchors.fill: parent
        Repeater {
            model: %1
            %2
        }
    }
}
)";

// The strip of a control cell in the default mode, over an abonent whose meters follow the feed.
const char* const kOurs = R"(
Common.VolumeLevelsControlVerticalDefault {
    id: strip
    required property int index
    width: 64; height: 225
    abonent: QtObject {
        property bool valid: true
        property string abonentId: "A-" + strip.index
        property int deviceType: 1
        property int audioIoMode: 1
        property int testMode: 0
        property int pflType: 0
        property real inGain: 0
        property real outGain: 0
        property real inVu: levels.length ? levels[strip.index * 2] : -100
        property real outVu: levels.length ? levels[strip.index * 2 + 1] : -100
        property real inVuStereoSecond: -100
        property real outVuStereoSecond: -100
        function setAndApplyInGain(gain) { return -1 }
        function setAndApplyOutGain(gain) { return -1 }
        function setAndResolveTestMode(mode) { return -1 }
    }
}
)";

// Two meters per strip, each a canvas that paints its lit cells on every level change.
const char* const kPeer = R"(
Row {
    id: cell
    required property int index
    width: 64; height: 225
    spacing: 3
    Repeater {
        model: 2
        Canvas {
            required property int index
            readonly property int level: levels.length ? levels[cell.index * 2 + index] : -100
            width: 18; height: 225
            onLevelChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                const h = height / 92
                for (let i = 0; i < 92; ++i) {
                    const l = 12 - i
                    ctx.fillStyle = l > level ? "#efefef" : l > 6 ? "red" : l > 0 ? "yellow" : "green"
                    ctx.fillRect(0, i * h, width, h - 1)
                }
            }
        }
    }
}
)";

QVariantList Levels(int step, int count) {
  QVariantList levels;
  levels.reserve(count * 2);
  for (int i = 0; i < count * 2; ++i) levels.append(-80 + (step * 7 + i * 13) % 93);
  return levels;
}

std::optional<double> MeanFrameMs(const char* delegate, int count) {
  QQmlEngine engine;
  TolVoder::Ui::PrepareQmlEngine(engine);
  engine.rootContext()->setContextProperty(QStringLiteral("_icom_data_manager"),
                                           QVariant::fromValue<QObject*>(nullptr));
  const auto f = bench::RunLevelFeed(engine, QString::fromUtf8(kWindow).arg(count).arg(QString::fromUtf8(delegate)),
                                     kUpdates, kWarmUp, kIntervalMs, [count](int step) { return Levels(step, count); });
  if (!f) return std::nullopt;
  return f->meanFrameMs;
}

void Report(benchmark::State& state, const char* delegate, int count) {
  std::optional<double> mean;
  for (auto _ : state) mean = MeanFrameMs(delegate, count);
  if (!mean) {
    state.SkipWithError("the QML did not load or drew no frame");
    return;
  }
  state.counters["mean_frame_ms"] = *mean;
}

void BM_Strips50(benchmark::State& state) { Report(state, kOurs, 50); }
void BM_Strips200(benchmark::State& state) { Report(state, kOurs, 200); }
void BM_CanvasMeters200(benchmark::State& state) { Report(state, kPeer, 200); }

}  // namespace

BENCHMARK(BM_Strips50)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strips200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasMeters200)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto fifty = r.Counter("BM_Strips50", "mean_frame_ms");
    const auto ours = r.Counter("BM_Strips200", "mean_frame_ms");
    const auto peer = r.Counter("BM_CanvasMeters200", "mean_frame_ms");
    if (fifty) std::printf("mean frame with 50 strips: %.2f ms (target 16.7 ms)\n", *fifty);
    if (ours) std::printf("mean frame with 200 strips: %.2f ms (target 16.7 ms)\n", *ours);
    PrintRatio("levelstrips.frame_vs_canvas_meter",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
  });
}
