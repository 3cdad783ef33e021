// The panel emulator's screen canvas: one full-screen region (128x64, 1024 bytes) from the
// bridge's signal to the frame that shows it, 300 times, drawn by Qt Quick's software backend.
// Peer in the same run: a QQuickPaintedItem that turns the same bytes into a mono QImage and
// draws it. Measured on the GUI thread, which also renders: its CPU time per region (the elapsed
// time to the frame is mostly the render loop's pacing, shown beside it). Then the faces: every
// screen of the KP424 (the most screens) given a full region at once, and the KP440T (the most
// controls) created and shown. Ends with `ratio emulator.region_vs_qimage` (our CPU time per
// region over the peer's), `ratio emulator.face_refresh_vs_frame` (CPU time per refresh over
// 16.7 ms) and `ratio emulator.face_create_vs_100ms` (CPU time per face over 100 ms).
#include <benchmark/benchmark.h>
#include <time.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>

#include "KeepingReporter.h"
#include "QuickBenchMain.h"
#include "uicommon/UiQmlModule.h"

namespace {

constexpr int kRegions = 300;
constexpr int kWarmUp = 10;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The peer: the region's pages of eight rows unpacked into a mono image, drawn scaled to the item.
class MonoScreen : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit MonoScreen(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent), m_image(128, 64, QImage::Format_Mono) {
    m_image.setColor(0, qRgb(0, 0, 0));
    m_image.setColor(1, qRgb(211, 211, 211));
    m_image.fill(0);
  }
  Q_INVOKABLE void setRegion(const QVariantList& data) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        const int byte = data.value((y / 8) * 128 + x).toInt();
        m_image.setPixel(x, y, static_cast<uint>((byte >> (y % 8)) & 1));
      }
    update();
  }
  void paint(QPainter* painter) override { painter->drawImage(boundingRect(), m_image); }

 private:
  QImage m_image;
};

const char* const kWindow = R"(
import QtQuick
import tolvane_common.gui as TolCommonUi
import Bench
Window {
    width: 300; height: 100; visible: true
    property bool ready: %1
    QtObject {
        id: bridge
        signal screenRegionUpdated(string device_id, int screen_id, int x, int y, int w, int h, var data)
        signal screenCleared(string device_id, int screen_id)
    }
    %2
}
)";

const char* const kOurs = R"(
    function send(data) { bridge.screenRegionUpdated("kp", 0, 0, 0, 128, 64, data) }
    TolCommonUi.ScreenCanvas {
        id: screen
        bridgeObj: bridge
        deviceObj: ({ id: "kp", getAbonentObject: function() { return null } })
    }
)";
const char* const kPeer = R"(
    function send(data) { screen.setRegion(data) }
    MonoScreen { id: screen; width: 128; height: 64 }
)";

QVariantList Region(int step) {
  QVariantList bytes;
  bytes.reserve(1024);
  for (int i = 0; i < 1024; ++i) bytes.append(static_cast<std::int8_t>((i * 37 + step * 11) & 0xFF));
  return bytes;
}

struct Figures {
  double cpuMs = 0;    // GUI thread CPU per region
  double frameMs = 0;  // from the signal to the frame that shows it
};

std::optional<Figures> Run(bool ours) {
  QQmlEngine engine;
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  QQmlComponent component(&engine);
  const QString text = QString::fromUtf8(kWindow)
                           .arg(ours ? QStringLiteral("screen.pixelsData !== null") : QStringLiteral("true"))
                           .arg(QString::fromUtf8(ours ? kOurs : kPeer));
  component.setData(text.toUtf8(), QUrl(QStringLiteral("file:///bench/emulator.qml")));
  std::unique_ptr<QObject> root(component.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    return std::nullopt;
  }
  std::vector<QVariantList> regions;
  for (int i = 0; i < 8; ++i) regions.push_back(Region(i));
  int step = 0;
  bool waiting = false;
  double totalMs = 0;
  double cpuStart = 0;
  QElapsedTimer sinceSend;
  QEventLoop loop;
  const auto send = [&] {
    if (!root->property("ready").toBool()) return;  // the canvas's buffer is made on its first paint
    sinceSend.start();
    waiting = true;
    QMetaObject::invokeMethod(window, "send",
                              Q_ARG(QVariant, QVariant(regions[static_cast<std::size_t>(step) % regions.size()])));
  };
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
    if (waiting) {
      waiting = false;
      if (step >= kWarmUp) totalMs += static_cast<double>(sinceSend.nsecsElapsed()) / 1e6;
      if (step + 1 == kWarmUp) cpuStart = ThreadCpuSeconds();
      if (++step == kRegions + kWarmUp) {
        loop.quit();
        return;
      }
    }
    QTimer::singleShot(0, window, send);
  });
  QTimer guard;  // a hang guard
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(120000);
  QTimer::singleShot(0, window, send);
  loop.exec();
  if (step < kRegions + kWarmUp) return std::nullopt;
  return Figures{(ThreadCpuSeconds() - cpuStart) * 1e3 / kRegions, totalMs / kRegions};
}

void Report(benchmark::State& state, bool ours) {
  std::optional<Figures> f;
  for (auto _ : state) f = Run(ours);
  if (!f) {
    state.SkipWithError("the QML did not load or did not draw");
    return;
  }
  state.counters["cpu_per_region_ms"] = f->cpuMs;
  state.counters["region_to_frame_ms"] = f->frameMs;
}

const char* const kFaceWindow = R"(
import QtQuick
import tolvane_common.gui as TolCommonUi
Window {
    width: 1600; height: 400; visible: true
    property var face: null
    readonly property bool ready: !!face && face.managed
    QtObject {
        id: bridge
        signal screenRegionUpdated(string device_id, int screen_id, int x, int y, int w, int h, var data)
        signal screenCleared(string device_id, int screen_id)
        signal managementEnabled(string device_id, bool enabled)
        function startMonitorDevice(dev_id) { return 1 }
        function stopMonitorDevice(dev_id) { return 0 }
    }
    QtObject {
        id: device
        property string id: "kp"
        property int deviceType: 0
        function getAbonentObject() { return null }
    }
    Component { id: kp424; TolCommonUi.Kp424Area {} }
    Component { id: kp440t; TolCommonUi.Kp440TArea {} }
    function make(name) {
        if (face)
            face.destroy()
        face = (name === "KP424" ? kp424 : kp440t).createObject(contentItem, { bridgeObj: bridge, deviceObj: device })
    }
    function refresh(data) {
        for (let s = 0; s < face.screenCount; ++s)
            bridge.screenRegionUpdated("kp", s, 0, 0, 128, 64, data)
    }
}
)";

// Loads the window of faces; null (with the errors printed) when it does not load.
std::unique_ptr<QObject> FaceWindow(QQmlEngine& engine) {
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData(kFaceWindow, QUrl(QStringLiteral("file:///bench/faces.qml")));
  std::unique_ptr<QObject> root(component.create());
  if (qobject_cast<QQuickWindow*>(root.get()) == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    return nullptr;
  }
  return root;
}

constexpr int kRefreshes = 60;
constexpr int kFaces = 10;

// GUI thread CPU per refresh of every KP424 screen, to the frame that shows it.
std::optional<double> RunFaceRefresh() {
  QQmlEngine engine;
  auto root = FaceWindow(engine);
  if (!root) return std::nullopt;
  auto& window = *qobject_cast<QQuickWindow*>(root.get());
  QMetaObject::invokeMethod(&window, "make", Q_ARG(QVariant, QVariant(QStringLiteral("KP424"))));
  if (!bench::FrameWhen(window, [&] { return root->property("ready").toBool(); })) return std::nullopt;
  std::vector<QVariantList> regions;
  for (int i = 0; i < 8; ++i) regions.push_back(Region(i));
  double cpuStart = 0;
  for (int step = 0; step < kRefreshes + kWarmUp; ++step) {
    if (step == kWarmUp) cpuStart = ThreadCpuSeconds();
    QMetaObject::invokeMethod(&window, "refresh",
                              Q_ARG(QVariant, QVariant(regions[static_cast<std::size_t>(step) % regions.size()])));
    if (!bench::NextFrame(window)) return std::nullopt;
  }
  return (ThreadCpuSeconds() - cpuStart) * 1e3 / kRefreshes;
}

// GUI thread CPU per KP440T face, from its creation to the frame that shows it ready.
std::optional<double> RunFaceCreate() {
  QQmlEngine engine;
  auto root = FaceWindow(engine);
  if (!root) return std::nullopt;
  auto& window = *qobject_cast<QQuickWindow*>(root.get());
  double cpuMs = 0;
  for (int i = 0; i < kFaces + 1; ++i) {
    const double start = ThreadCpuSeconds();
    QMetaObject::invokeMethod(&window, "make", Q_ARG(QVariant, QVariant(QStringLiteral("KP440T"))));
    if (!bench::FrameWhen(window, [&] { return root->property("ready").toBool(); })) return std::nullopt;
    if (i > 0) cpuMs += (ThreadCpuSeconds() - start) * 1e3;  // the first warms the type caches
  }
  return cpuMs / kFaces;
}

void ReportFace(benchmark::State& state, std::optional<double> (*run)(), const char* counter) {
  std::optional<double> ms;
  for (auto _ : state) ms = run();
  if (!ms) {
    state.SkipWithError("the face did not load or did not draw");
    return;
  }
  state.counters[counter] = *ms;
}

void BM_FaceRefresh(benchmark::State& state) { ReportFace(state, RunFaceRefresh, "cpu_per_refresh_ms"); }
void BM_FaceCreate(benchmark::State& state) { ReportFace(state, RunFaceCreate, "cpu_per_face_ms"); }

void BM_ScreenCanvas(benchmark::State& state) { Report(state, true); }
void BM_MonoImage(benchmark::State& state) { Report(state, false); }

}  // namespace

BENCHMARK(BM_ScreenCanvas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonoImage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaceRefresh)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaceCreate)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qmlRegisterType<MonoScreen>("Bench", 1, 0, "MonoScreen");
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto ours = r.Counter("BM_ScreenCanvas", "cpu_per_region_ms");
    const auto peer = r.Counter("BM_MonoImage", "cpu_per_region_ms");
    PrintRatio("emulator.region_vs_qimage",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
    const auto refresh = r.Counter("BM_FaceRefresh", "cpu_per_refresh_ms");
    PrintRatio("emulator.face_refresh_vs_frame", refresh ? std::optional<double>(*refresh / 16.7) : std::nullopt);
    const auto create = r.Counter("BM_FaceCreate", "cpu_per_face_ms");
    PrintRatio("emulator.face_create_vs_100ms", create ? std::optional<double>(*create / 100.0) : std::nullopt);
  });
}

#include "ui_emulator.moc"
