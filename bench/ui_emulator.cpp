// The panel emulator's screen canvas: one full-screen region (128x64, 1024 bytes) from the
// bridge's signal to the frame that shows it, 300 times, drawn by Qt Quick's software backend.
// Peer in the same run: a QQuickPaintedItem that turns the same bytes into a mono QImage and
// draws it. Measured on the GUI thread, which also renders: its CPU time per region (the elapsed
// time to the frame is mostly the render loop's pacing, shown beside it). Ends with
// `ratio emulator.region_vs_qimage` (our CPU time per region over the peer's).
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

void BM_ScreenCanvas(benchmark::State& state) { Report(state, true); }
void BM_MonoImage(benchmark::State& state) { Report(state, false); }

}  // namespace

BENCHMARK(BM_ScreenCanvas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonoImage)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qmlRegisterType<MonoScreen>("Bench", 1, 0, "MonoScreen");
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto ours = r.Counter("BM_ScreenCanvas", "cpu_per_region_ms");
    const auto peer = r.Counter("BM_MonoImage", "cpu_per_region_ms");
    PrintRatio("emulator.region_vs_qimage",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
  });
}

#include "ui_emulator.moc"
