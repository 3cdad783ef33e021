// The control cells' default level strips (meters, sliders, scale, gain fields and buttons, each
// bound to an abonent whose levels change) fed new levels at 10 Hz, drawn by Qt Quick's software
// backend, with 50 and with 200 strips. Peer in the same run: the same 200 x 2 meters drawn as
// one Canvas each, repainted on every level change. Measured: the mean time from a new set of
// levels to the frame that shows it.
// Then the managed-panel area with ten KP440 panels (the demo's and nine copies) on their real
// faces, the window tall enough for all ten to be built: one is detached into a window of its own and given back, each
// move timed until the face built in the new place asks for its monitoring and the frame that shows it. Prints the mean
// frame times and the panel moves, and ends with `ratio levelstrips.frame_vs_canvas_meter` (ours over the peer's mean
// frame time with 200 strips).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "LevelFeed.h"
#include "QuickBenchMain.h"
#include "QuietManagerBridge.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "ui/UiQmlModule.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/RemoteKp4xxModel.h"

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

// ---- detaching a panel among ten managed KP440 faces

constexpr int kPanels = 10;
constexpr int kMoves = 5;

class MemoryPanels final : public TolVoder::Ui::IKp4xxListStorage {
 public:
  void StorePanel(unsigned long index, const QString& deviceId, bool detached) override {
    if (panels.size() <= index) panels.resize(index + 1);
    panels[index] = TolVoder::Kp4xxPanelState{deviceId.toStdWString(), detached};
  }
  void DetachPanel(const QString&, bool) override {}
  void RemovePanel(unsigned long index) override {
    if (index < panels.size()) panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void RemoveAllPanels() override { panels.clear(); }
  std::vector<TolVoder::Kp4xxPanelState> ReadStoragePanels() override { return panels; }
  std::vector<TolVoder::Kp4xxPanelState> panels;
};

// The demo's devices and nine more copies of its KP440, ids and abonent ids of their own.
std::shared_ptr<std::vector<RestApi::Device>> TenKp440(QStringList& ids) {
  std::ifstream in(std::string(IC_DEMO_FIXTURES) + "/devices.json");
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  auto devices = std::make_shared<std::vector<RestApi::Device>>(RestHelper::JsonStringToVector<RestApi::Device>(text));
  ids << QStringLiteral("KP440-07");
  for (int i = 1; i < kPanels; ++i) {
    const std::string id = "KP440-5" + std::to_string(i);
    std::string copy = text;
    for (std::size_t at = copy.find("KP440-07"); at != std::string::npos; at = copy.find("KP440-07", at + id.size()))
      copy.replace(at, 8, id);
    for (RestApi::Device& device : RestHelper::JsonStringToVector<RestApi::Device>(copy))
      if (device.Id == std::wstring(id.begin(), id.end())) devices->push_back(std::move(device));
    ids << QString::fromStdString(id);
  }
  return devices;
}

// The panel area over the real model; the bridge counts the monitoring starts the faces ask for.
const char* const kPanelWindow = R"(
import QtQuick
import voder.gui
Window {
    width: 1920; height: 3600; visible: true
    property alias area: area
    function manage(ids) {
        for (const id of ids)
            area.assignObject(_icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)))
    }
    RemoteKp4xxArea { id: area; anchors.fill: parent }
}
)";
const char* const kPanelParts = R"(
import QtQuick
QtObject {
    property var kp4xx_windows: []
    function navigateToConnectionsAreaRequested(obj) {}
}
)";
const char* const kStubBridge = R"(
import QtQuick
QtObject {
    property bool dataLoaded: true
    property var starts: ({})
    function startMonitorDevice(id) { const s = Object.assign({}, starts); s[id] = (s[id] || 0) + 1; starts = s; return 1 }
    function stopMonitorDevice(id) { return 1 }
    function startsOf(id) { return starts[id] || 0 }
}
)";

bool PollUntil(const std::function<bool()>& done) {
  QElapsedTimer guard;
  guard.start();
  while (!done()) {
    if (guard.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct PanelMoves {
  double detachMs = 0;
  double giveBackMs = 0;
};

std::optional<PanelMoves> MovePanels() {
  test::FakeRestClient rest;
  bench::QuietManagerBridge quiet;
  TolVoder::Ui::IntercomDataManager manager(rest, quiet);
  QStringList ids;
  manager.ResetDevices(TenKp440(ids));
  if (!PollUntil([&] { return !manager.ResetInProgress() && !manager.DroppingFormerDevices(); })) return std::nullopt;
  MemoryPanels storage;
  TolVoder::Ui::RemoteKp4xxModel panels(manager.DevAboSlotTree(), manager, storage);

  QQmlEngine engine;
  TolVoder::Ui::PrepareQmlEngine(engine);
  QQmlContext* root = engine.rootContext();
  root->setContextProperty(QStringLiteral("_debug"), false);
  root->setContextProperty(QStringLiteral("_icom_data_manager"), &manager);
  root->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager.DevAboSlotTree());
  root->setContextProperty(QStringLiteral("_remote_kp4xx_model"), &panels);
  const auto make = [&](const char* text) {
    QQmlComponent component(&engine);
    component.setData(text, QUrl(QStringLiteral("file:///bench/panels.qml")));
    QObject* made = component.create();
    if (made == nullptr) std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return std::unique_ptr<QObject>(made);
  };
  auto bridge = make(kStubBridge);
  auto parts = make(kPanelParts);
  if (!bridge || !parts) return std::nullopt;
  root->setContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
  root->setContextProperty(QStringLiteral("appWindow"), parts.get());
  auto window = make(kPanelWindow);
  auto* main = qobject_cast<QQuickWindow*>(window.get());
  if (main == nullptr) return std::nullopt;
  const auto starts = [&](const QString& id) {
    QVariant count;
    QMetaObject::invokeMethod(bridge.get(), "startsOf", Q_RETURN_ARG(QVariant, count), Q_ARG(QVariant, id));
    return count.toInt();
  };
  QMetaObject::invokeMethod(window.get(), "manage", Q_ARG(QVariant, QVariant(ids)));
  if (!PollUntil([&] {
        for (const QString& id : ids)
          if (starts(id) == 0) return false;
        return true;
      }) ||
      !bench::NextFrame(*main)) {
    int started = 0;
    for (const QString& id : ids) started += starts(id) > 0 ? 1 : 0;
    std::fprintf(stderr, "of %d panels listed %d faces started their monitoring\n", panels.rowCount(), started);
    return std::nullopt;
  }
  QObject* area = window->property("area").value<QObject*>();
  const QString moved = ids[kPanels / 2];
  PanelMoves best{1e9, 1e9};
  for (int round = 0; round < kMoves; ++round) {
    const int before = starts(moved);
    QElapsedTimer timer;
    timer.start();
    QVariant made;
    QMetaObject::invokeMethod(area, "openOnDettachedWindow", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, moved),
                              Q_ARG(QVariant, QVariantList{}));
    auto* detached = qobject_cast<QQuickWindow*>(made.value<QObject*>());
    if (detached == nullptr || !PollUntil([&] { return starts(moved) > before; }) || !bench::NextFrame(*detached))
      return std::nullopt;
    best.detachMs = std::min(best.detachMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);

    timer.restart();
    detached->close();
    if (!PollUntil([&] { return starts(moved) > before + 1; }) || !bench::NextFrame(*main)) return std::nullopt;
    best.giveBackMs = std::min(best.giveBackMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return best;
}

void BM_DetachAmongTenKp440(benchmark::State& state) {
  std::optional<PanelMoves> moves;
  for (auto _ : state) moves = MovePanels();
  if (!moves) {
    state.SkipWithError("the panels did not load or a face never started");
    return;
  }
  state.counters["detach_ms"] = moves->detachMs;
  state.counters["give_back_ms"] = moves->giveBackMs;
}

void BM_Strips50(benchmark::State& state) { Report(state, kOurs, 50); }
void BM_Strips200(benchmark::State& state) { Report(state, kOurs, 200); }
void BM_CanvasMeters200(benchmark::State& state) { Report(state, kPeer, 200); }

}  // namespace

BENCHMARK(BM_Strips50)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strips200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasMeters200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetachAmongTenKp440)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto fifty = r.Counter("BM_Strips50", "mean_frame_ms");
    const auto ours = r.Counter("BM_Strips200", "mean_frame_ms");
    const auto peer = r.Counter("BM_CanvasMeters200", "mean_frame_ms");
    if (fifty) std::printf("mean frame with 50 strips: %.2f ms (target 16.7 ms)\n", *fifty);
    if (ours) std::printf("mean frame with 200 strips: %.2f ms (target 16.7 ms)\n", *ours);
    const auto detach = r.Counter("BM_DetachAmongTenKp440", "detach_ms");
    const auto back = r.Counter("BM_DetachAmongTenKp440", "give_back_ms");
    if (detach && back)
      std::printf("panel among ten KP440 faces: detached in %.1f ms, given back in %.1f ms (best of %d)\n", *detach,
                  *back, kMoves);
    PrintRatio("levelstrips.frame_vs_canvas_meter",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
  });
}
