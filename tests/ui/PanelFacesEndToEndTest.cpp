// Panel faces of the real console against the demo intercom, with the console's own bridge: a
// face made for a managed demo panel asks the server to monitor it, paints the screen the server
// draws, pixel for pixel, and its joysticks, keys and encoders reach the server as "btn" with the
// numbers of the panel's controls; the panel going offline and online clears the screen and
// brings it back on the same face. The demo's folder gets a KP410 for these tests (it has none).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "sim/SimPanel.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

const char* const kWindowParts = R"(
import QtQuick
QtObject {
    property Item globalDragParentItem: null
    property var globalDraggedObjects: []
}
)";

// Faces of the remote-panels model's devices, one below the other, and each screen's pixels as
// the canvas holds them.
const char* const kWindow = R"(
import QtQuick
import tolvane_common.gui as TolCommonUi
Window {
    width: 1600; height: 900; visible: true
    Component { id: kp412; TolCommonUi.Kp412Area {} }
    Component { id: kp403bp; TolCommonUi.Kp403BPArea {} }
    Component { id: kp410; TolCommonUi.Kp410Area {} }
    Component { id: kp404; TolCommonUi.Kp404Area {} }
    readonly property var faces: ({ "KP412": kp412, "KP403BP": kp403bp, "KP410": kp410, "KP404": kp404 })
    Column { id: column; spacing: 10 }
    function show(model, device_id) {
        return faces[model].createObject(column, { deviceObj: panels.getDeviceObject(device_id), bridgeObj: _qml_bridge })
    }
    // "1" for a lit pixel, "0" for a dark one, row by row over the 128x64 screen.
    function bits(canvas) {
        const image = canvas.pixelsData
        if (!image)
            return ""
        const on = TolCommonUi.Style.screenDrawColor
        const off = TolCommonUi.Style.screenEraseColor
        const far = (o, c) => Math.abs(image.data[o] - c.r * 255) + Math.abs(image.data[o + 1] - c.g * 255)
                              + Math.abs(image.data[o + 2] - c.b * 255)
        let out = ""
        for (let y = 0; y < 64; ++y) {
            for (let x = 0; x < 128; ++x) {
                const o = (y * image.width + x) * 4
                out += far(o, on) < far(o, off) ? "1" : "0"
            }
        }
        return out
    }
}
)";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo's belt pack again as a KP410 desk station with an abonent of its own.
void AddKp410(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "devices.json";
  web::json::value devices = web::json::value::parse(ReadAll(file));
  web::json::value kp410;
  for (const auto& device : devices.as_array())
    if (device.at("Id").as_string() == "KP403BP-17") kp410 = device;
  ASSERT_FALSE(kp410.is_null());
  kp410["Id"] = web::json::value::string("KP410-18");
  kp410["Title"] = web::json::value::string("Desk station");
  kp410["Type"] = web::json::value::string("KP410");
  kp410["OrderNum"] = web::json::value::number(18);
  kp410["IpAddr"] = web::json::value::string("10.0.10.28");
  kp410["ClientRtpAddr"] = web::json::value::string("10.0.10.28:40000");
  kp410.erase("Kp403BPSpecific");
  web::json::value& abonent = kp410["Abonents"][0];
  abonent["Id"] = web::json::value::string("KP410-18.01");
  abonent["DeviceId"] = web::json::value::string("KP410-18");
  abonent["Title"] = web::json::value::string("Desk");
  abonent.erase("Kp403BPSpecific");
  devices[devices.size()] = kp410;
  std::ofstream(file) << devices.serialize();
}

struct Key {
  std::string device;
  int id = 0;
  int direction = 0;
  int action = 0;
  bool operator==(const Key&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << key.device << " " << key.id << "/" << key.direction << "/" << key.action;
}

// The pixels of a screen the server draws, as the window's `bits` gives a canvas's.
QString Bits(const sim::Screen& screen) {
  QString out;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) out += screen.Lit(x, y) ? '1' : '0';
  return out;
}

class PanelFacesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path copy = folder.path().toStdString();
    std::filesystem::copy(std::string(IC_SIM_FIXTURES) + "/demo", copy, std::filesystem::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(AddKp410(copy));
    sim::Intercom::Options options = test::DemoOptions();
    options.folder = copy.string();
    demo = std::make_unique<sim::Intercom>(options);
    std::string error;
    ASSERT_TRUE(demo->Start(&error)) << error;
    harness = std::make_unique<test::GuiHarness>(std::vector<Storage::SetValuesArgItem>{
        {L"P1", test::DemoProfile(L"P1", *demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    ASSERT_TRUE(harness->brain.Start());
    Ui::QmlBridge& bridge = harness->Bridge();
    ASSERT_TRUE(test::PumpUntil([&] { return bridge.logIn("admin", "admin-pass") != -1; }));
    ASSERT_TRUE(test::PumpUntil([&] { return bridge.dataLoaded(); }));
    // The screens arrive on the audio link.
    ASSERT_TRUE(test::PumpUntil([&] {
      for (const auto& link : demo->Sessions()->Links())
        if (link.open && link.kind == L"audio") return true;
      return false;
    }));

    Ui::PrepareQmlEngine(engine);
    QQmlContext* root = engine.rootContext();
    root->setContextProperty("_debug", false);
    root->setContextProperty("_qml_bridge", &bridge);
    root->setContextProperty("_icom_data_manager", &harness->Gui().DataManager());
    root->setContextProperty("panels", &harness->Gui().RemotePanels());
    parts.reset(Make(kWindowParts));
    root->setContextProperty("appWindow", parts.get());
    window.reset(qobject_cast<QQuickWindow*>(Make(kWindow)));
    ASSERT_NE(window, nullptr);
  }

  QObject* Make(const char* text) {
    QQmlComponent component(&engine);
    component.setData(text, QUrl("file:///tests/panel_faces.qml"));
    QObject* made = component.create();
    EXPECT_NE(made, nullptr) << component.errorString().toStdString();
    return made;
  }

  // The panel managed from the console, and its face in the window.
  QQuickItem* Manage(const char* model, const char* deviceId) {
    Ui::RemoteKp4xxModel& panels = harness->Gui().RemotePanels();
    panels.assign(harness->Gui().DataManager().DevAboSlotTree().getDevicePersistentModelIndex(deviceId));
    QVariant face;
    QMetaObject::invokeMethod(window.get(), "show", Q_RETURN_ARG(QVariant, face), Q_ARG(QVariant, model),
                              Q_ARG(QVariant, deviceId));
    return qobject_cast<QQuickItem*>(face.value<QObject*>());
  }

  // The item at `path` ("screen0/canvas"), looked for among objects and visual children alike.
  static QQuickItem* Find(QObject* root, const QString& path) {
    QObject* at = root;
    for (const QString& name : path.split('/')) at = at ? FindNamed(at, name) : nullptr;
    EXPECT_NE(at, nullptr) << path.toStdString();
    return qobject_cast<QQuickItem*>(at);
  }
  static QObject* FindNamed(QObject* root, const QString& name) {
    std::vector<QObject*> next{root};
    while (!next.empty()) {
      QObject* object = next.back();
      next.pop_back();
      if (object != root && object->objectName() == name) return object;
      for (QObject* child : object->children()) next.push_back(child);
      if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems())
          if (child->parent() != item) next.push_back(child);
    }
    return nullptr;
  }

  QString Pixels(QQuickItem* canvas) {
    QVariant bits;
    QMetaObject::invokeMethod(window.get(), "bits", Q_RETURN_ARG(QVariant, bits),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(canvas)));
    return bits.toString();
  }
  // The screen the server draws for a demo panel, with that status line.
  static QString Drawn(const char* title, const char* type, const char* deviceId, const std::string& status) {
    return Bits(sim::PanelScreen(title, type, deviceId, status));
  }
  bool Shows(QQuickItem* canvas, const QString& expected) {
    return test::PumpUntil([&] { return Pixels(canvas) == expected; });
  }

  void Click(QQuickItem* item, QPointF at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(item, nullptr);
    if (at.x() < 0) at = QPointF(item->width() / 2, item->height() / 2);
    QTest::mouseClick(window.get(), button, {}, item->mapToScene(at).toPoint());
  }
  // One step of a gain encoder, as its "+" key gives it.
  static void Step(QQuickItem* dial) {
    ASSERT_NE(dial, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QCoreApplication::sendEvent(dial, &press);
  }

  // Every "btn" the server got, in order.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& link : demo->Sessions()->Links())
      for (const auto& frame : link.frames) {
        if (!frame.incoming || frame.name != L"btn") continue;
        const QJsonObject btn = QJsonDocument::fromJson(QString::fromStdWString(frame.text).toUtf8()).object();
        keys.push_back({btn.value("device_id").toString().toStdString(), btn.value("btn_id").toInt(),
                        btn.value("direction_id").toInt(), btn.value("action").toInt()});
      }
    return keys;
  }
  // The keys once there are at least `count`.
  std::vector<Key> KeysOnce(std::size_t count) {
    EXPECT_TRUE(test::PumpUntil([&] { return Keys().size() >= count; }));
    return Keys();
  }

  std::size_t Monitoring(const std::string& deviceId, const char* action) const {
    return demo->Rest().Count("PUT", "/api/device_monitored/" + deviceId + "/" + action);
  }

  // The server tells every session of the panel's new connection state.
  void SetConnected(const std::string& deviceId, bool connected) {
    const std::string state = connected ? "Connected" : "Disconnected";
    const std::vector<std::string> sessions = demo->Rest().Sessions();
    for (const std::string& session : sessions)
      demo->Rest().QueueNotification(session, R"({"Type":"DeviceStateNotify","Id":")" + deviceId +
                                                  R"(","State":{"DeviceId":")" + deviceId + R"(","State":")" + state +
                                                  R"("}})");
    demo->Sessions()->SignalNotifications(sessions);
  }

  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  QTemporaryDir folder;
  std::unique_ptr<sim::Intercom> demo;
  std::unique_ptr<test::GuiHarness> harness;
  QQmlEngine engine;
  std::unique_ptr<QObject> parts;
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(PanelFacesEndToEnd, AKp412FacePaintsTheServersScreenSendsItsKeysAndComesBackAfterOffline) {
  QQuickItem* face = Manage("KP412", "KP412-01");
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP412-01", "start") >= 1; }));
  QQuickItem* canvas = Find(face, "screen0/canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(Shows(canvas, Drawn("Director desk", "KP412", "KP412-01", "MONITORED")));

  // A press and release of screen 0's first joystick upwards, then one step of the menu's encoder;
  // the server redraws the screen for each.
  Click(Find(face, "screen0/joystick0/joystickControl"), {23, 5});
  Step(Find(face, "menu/encoder/dial"));
  EXPECT_EQ(KeysOnce(3), (std::vector<Key>{{"KP412-01", 0, 0, 1}, {"KP412-01", 0, 0, 2}, {"KP412-01", 14, 0, 0}}));
  EXPECT_TRUE(Shows(canvas, Drawn("Director desk", "KP412", "KP412-01", "KEY 14 CLICKED")));

  // Offline: monitoring stops and the screen goes dark; online: the same face monitors again.
  const std::size_t starts = Monitoring("KP412-01", "start");
  SetConnected("KP412-01", false);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP412-01", "stop") == 1; }));
  EXPECT_TRUE(Shows(canvas, QString(128 * 64, '0')));
  SetConnected("KP412-01", true);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP412-01", "start") == starts + 1; }));
  EXPECT_TRUE(Shows(canvas, Drawn("Director desk", "KP412", "KP412-01", "MONITORED")));
  EXPECT_EQ(Find(face, "screen0/canvas"), canvas);
}

// The belt pack's screen keys, M key and encoder, the KP410's keys and encoder, and the KP404's
// screen and five-way joystick.
TEST_F(PanelFacesEndToEnd, SmallAndGatewayFacesPaintTheServersScreensAndSendTheirKeys) {
  QQuickItem* beltpack = Manage("KP403BP", "KP403BP-17");
  ASSERT_NE(beltpack, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP403BP-17", "start") >= 1; }));
  QQuickItem* beltpackScreen = Find(beltpack, "screenKeys/canvas");
  EXPECT_TRUE(Shows(beltpackScreen, Drawn("Wired beltpack", "KP403BP", "KP403BP-17", "MONITORED")));
  Click(Find(beltpack, "screenKeys/keys/key2"));
  Click(Find(beltpack, "menuKeyM"));
  Step(Find(beltpack, "gainEncoder/dial"));
  EXPECT_EQ(KeysOnce(4),
            (std::vector<Key>{
                {"KP403BP-17", 2, 2, 1}, {"KP403BP-17", 2, 2, 2}, {"KP403BP-17", 5, 1, 0}, {"KP403BP-17", 4, 0, 0}}));
  EXPECT_TRUE(Shows(beltpackScreen, Drawn("Wired beltpack", "KP403BP", "KP403BP-17", "KEY 4 CLICKED")));

  QQuickItem* desk = Manage("KP410", "KP410-18");
  ASSERT_NE(desk, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP410-18", "start") >= 1; }));
  QQuickItem* deskScreen = Find(desk, "screenKeys/canvas");
  EXPECT_TRUE(Shows(deskScreen, Drawn("Desk station", "KP410", "KP410-18", "MONITORED")));
  const std::size_t before = Keys().size();
  Click(Find(desk, "screenKeys/keys/key1"));
  Step(Find(desk, "gainEncoder/dial"));
  const std::vector<Key> keys = KeysOnce(before + 3);
  EXPECT_EQ(std::vector<Key>(keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end()),
            (std::vector<Key>{{"KP410-18", 1, 2, 1}, {"KP410-18", 1, 2, 2}, {"KP410-18", 2, 0, 0}}));

  QQuickItem* gateway = Manage("KP404", "KP404-08");
  ASSERT_NE(gateway, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return Monitoring("KP404-08", "start") >= 1; }));
  QQuickItem* gatewayScreen = Find(gateway, "screenGroup/canvas");
  EXPECT_TRUE(Shows(gatewayScreen, Drawn("Interface rack 1", "KP404", "KP404-08", "MONITORED")));
  // The five-way joystick's right.
  const std::size_t earlier = Keys().size();
  Click(Find(gateway, "screenGroup/legacyJoystick/direction1"));
  const std::vector<Key> gatewayKeys = KeysOnce(earlier + 2);
  EXPECT_EQ(std::vector<Key>(gatewayKeys.begin() + static_cast<std::ptrdiff_t>(earlier), gatewayKeys.end()),
            (std::vector<Key>{{"KP404-08", 0, 1, 1}, {"KP404-08", 0, 1, 2}}));
  EXPECT_TRUE(Shows(gatewayScreen, Drawn("Interface rack 1", "KP404", "KP404-08", "KEY 0 RELEASED")));
}

}  // namespace
