// The single device page (the properties area's device-and-abonent page, every box open) over
// the REST fixture's devices, drawn by Qt Quick's software backend: each round hands the page a
// device of another type than the one shown (a key panel, a gateway, a trunk, a SIP gateway, a
// DECT base, an IFB commutator, a monitor panel, a desktop client, a virtual device) and its
// first abonent, as a selection change does, and waits for the frame that shows its pages.
// Ends with `ratio properties.device_page_switch_vs_frame` (the median switch over 16.7 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "LongestStep.h"
#include "QuickBenchMain.h"
#include "QuietManagerBridge.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "ui/UiQmlModule.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using TolVoder::Ui::IntercomDataManager;

constexpr double kFrameMs = 1000.0 / 60.0;
// Consecutive entries differ in type, and so in the pages they show.
const char* const kDevices[] = {"KP408-7", "KP404-2", "TRUNK-1X", "SIP-1", "DECT-1",
                                "KP432-1", "KP401-1", "DESK-1",   "VIRT-1"};

// What the page reads beside its objects: the window's settings, the bridge's gain switch and
// the sorted matrix groups.
const char* const kWindow = R"(
import QtQuick
import voder.gui
Window {
    id: appWindow
    width: 700; height: 1000; visible: true
    property alias page: page
    // As the selection does: the row's objects, held by the page.
    function show(id) {
        page.abonent = _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(id + ".01"))
        page.device = _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
        return page.device
    }
    property var generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool showAudioIndicatorTickmarks: true
    }
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    color: Style.palette.window
    Flickable {
        anchors.fill: parent
        contentHeight: page.height
        DeviceAndAbonentPropertiesArea {
            id: page
            width: 660
            settingsCategory: "BenchPropertyPages"
            Component.onCompleted: { for (const box of _boxes) box.expanded = true }
        }
    }
}
)";

const char* const kContext = R"(
import QtQuick
QtObject {
    property QtObject bridge: QtObject { property bool disableAutoGainControl: false }
    property ListModel groups: ListModel {}
}
)";

struct Pages {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  bench::QuietManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QObject> context;
  std::unique_ptr<QObject> window;
  QObject* page = nullptr;
  std::vector<double> switchesMs;
  std::size_t next = 0;
};
Pages* g_pages = nullptr;

QObject* Make(QQmlEngine& engine, const char* text, const char* name) {
  QQmlComponent component(&engine);
  component.setData(text, QUrl(QStringLiteral("file:///bench/") + QString::fromLatin1(name)));
  QObject* made = component.create();
  if (!made) std::fprintf(stderr, "bench_ui_property_pages: %s\n", qPrintable(component.errorString()));
  return made;
}

bool Prepare(Pages& pages) {
  if (pages.page) return true;
  pages.manager = std::make_unique<IntercomDataManager>(pages.rest, pages.bridge);
  pages.manager->ResetDevices(pages.devices);
  bench::PumpMeasuring(
      [&] { return !pages.manager->ResetInProgress() && pages.manager->getDeviceEntryPtrById(kDevices[0]) != 0; });
  QCoreApplication::setOrganizationName(QStringLiteral("ic-bench"));
  pages.engine = std::make_unique<QQmlEngine>();
  TolVoder::Ui::PrepareQmlEngine(*pages.engine);
  pages.context.reset(Make(*pages.engine, kContext, "context.qml"));
  if (!pages.context) return false;
  QQmlContext* root = pages.engine->rootContext();
  root->setContextProperty("_debug", false);
  root->setContextProperty("_icom_data_manager", pages.manager.get());
  root->setContextProperty("_dev_abo_slot_tree_model", &pages.manager->DevAboSlotTree());
  root->setContextProperty("_qml_bridge", pages.context->property("bridge").value<QObject*>());
  root->setContextProperty("_matrix_group_sort_model", pages.context->property("groups").value<QObject*>());
  pages.window.reset(Make(*pages.engine, kWindow, "ui_property_pages.qml"));
  if (!pages.window) return false;
  pages.page = pages.window->property("page").value<QObject*>();
  return pages.page && bench::NextFrame(*qobject_cast<QQuickWindow*>(pages.window.get()));
}

// A `var` property's object, whether QML keeps it as an object or as a script value.
QObject* ObjectOf(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toQObject();
  return value.value<QObject*>();
}

// The page and its type block bound to the device.
bool Shows(QObject* page, QObject* device) {
  QObject* specific = page->findChild<QObject*>(QStringLiteral("deviceSpecific"));
  return ObjectOf(page->property("device")) == device && specific && ObjectOf(specific->property("device")) == device;
}

void SwitchDevice(benchmark::State& state) {
  Pages& pages = *g_pages;
  if (!Prepare(pages)) {
    state.SkipWithError("the page could not be made");
    return;
  }
  auto* window = qobject_cast<QQuickWindow*>(pages.window.get());
  for (auto _ : state) {
    const QString id = QString::fromLatin1(kDevices[pages.next++ % std::size(kDevices)]);
    QElapsedTimer clock;
    clock.start();
    QVariant shown;
    QMetaObject::invokeMethod(pages.window.get(), "show", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, id));
    QObject* device = ObjectOf(shown);
    if (!device || !bench::FrameWhen(*window, [&] { return Shows(pages.page, device); })) {
      state.SkipWithError("the page did not show the device");
      return;
    }
    pages.switchesMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
}
BENCHMARK(SwitchDevice)->Unit(benchmark::kMillisecond)->Iterations(90);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Pages pages;
  g_pages = &pages;
  QFile fixture(QStringLiteral(IC_REST_FIXTURES "/devices.json"));
  if (!fixture.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bench_ui_property_pages: cannot read %s\n", qPrintable(fixture.fileName()));
    return 1;
  }
  *pages.devices = RestHelper::JsonStringToVector<RestApi::Device>(fixture.readAll().toStdString());
  return bench::RunQuickKeeping(argc, argv, [&pages](const KeepingReporter&) {
    // The first round of each type makes its pages' bindings warm; the ratio is the median.
    const std::vector<double> warm(
        pages.switchesMs.begin() + static_cast<std::ptrdiff_t>(std::min(pages.switchesMs.size(), std::size(kDevices))),
        pages.switchesMs.end());
    if (!warm.empty()) {
      std::printf("%zu switches between %zu device types: median %.1f ms, slowest %.1f ms, first round %.1f ms\n",
                  warm.size(), std::size(kDevices), Median(warm), *std::max_element(warm.begin(), warm.end()),
                  *std::max_element(pages.switchesMs.begin(), pages.switchesMs.end()));
      PrintRatio("properties.device_page_switch_vs_frame", Median(warm) / kFrameMs);
    }
    pages.window.reset();
    pages.context.reset();
    pages.engine.reset();
    pages.manager.reset();
  });
}
