// The diagnostic manager of the real console against the demo intercom: switching the diagnostic
// mode on at the servers brings the tests configuration and state, a quality meter switched on
// reports its result, a refused configuration change reaches the error list, and a saved verdict
// is there again when the console starts anew over the same store.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DiagnosticDemo.h"
#include "UiTestSupport.h"
#include "base/TempDir.h"
#include "ui/UiQmlModule.h"
#include "ui/data/DeviceEntries.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;
using Ui::Diagnostic::DeviceDiagnosticManager;
using Ui::Diagnostic::ETestState;
using Ui::Diagnostic::ETestType;

// A small scripted model of the panels under test, played through the demo's notification
// queue: the demo keeps the test modes, meters and outputs the console sets but measures
// nothing. A tone switched on shows on the abonent's input meter (12 dB above its true peak, as
// the console reads the meters) and a quality meter measuring it reports a clean tone once the
// console shows that tone's level; a panel's inputs follow its outputs (a loop cable).
// Each tone of an abonent is held a little above its last one, within the tests' window, and
// the consoles of these tests hold their meters' peaks: the console showing this tone's level
// then proves that every level packet sent before it has arrived (an earlier tone's, the swell
// between), and no later packet or fade lowers the level before the result is judged.
class ScriptedPanels {
 public:
  explicit ScriptedPanels(sim::Intercom& demo) : m_demo(demo) {
    for (const sim::State::AbonentInfo& abonent : demo.Records().Abonents())
      m_channels[abonent.abonentId] = {abonent.deviceId, abonent.audioIoNum};
    demo.Records().SetQualityMeterReports(false);
  }

  // Reacts to the requests the console sent since the last step; `consoleLevel` is the input
  // level the console shows for an abonent.
  void Step(const std::function<float(const std::string&)>& consoleLevel) {
    // In the order they came, each once answered; what the demo refused changed nothing.
    const std::vector<sim::RequestRecord> requests = m_demo.Rest().Requests();
    for (; m_seen < requests.size() && requests[m_seen].status != 0; ++m_seen)
      if (requests[m_seen].status == 200) Take(requests[m_seen]);
    for (auto& [id, abonent] : m_abonents) {
      if (!abonent.meter || !abonent.held || abonent.reported) continue;
      if (std::abs(consoleLevel(id) - *abonent.held) > kLevelMatch) continue;
      abonent.reported = true;
      const Channel& channel = m_channels[id];
      QJsonObject result{{"AbonentId", QString::fromStdString(id)},
                         {"TolDeviceId", QString::fromStdString(channel.device)},
                         {"NetWorkError", false},
                         {"Thdn", QJsonObject{{"ValueAvg", 0.004}, {"ValueMax", 0.005}, {"ValueMin", 0.003}}}};
      QJsonObject note{{"Type", "DeviceDiagnosticTestsStateChangeNotify"},
                       {"State", QJsonObject{{"QualityMeterResults", QJsonArray{result}}}}};
      m_demo.Raise(QJsonDocument(note).toJson(QJsonDocument::Compact).toStdString());
      ++results;
    }
  }

  std::size_t results = 0;     // quality-meter results raised
  std::size_t inputsSent = 0;  // input changes the panels made

 private:
  static constexpr float kMeterOffset = 12.0f;
  // The first tone is held this far below its true level, each next one kToneStep higher; the
  // packets carry tenths of a decibel, cut towards zero.
  static constexpr float kFirstTone = -0.3f;
  static constexpr float kToneStep = 0.3f;
  static constexpr float kLevelMatch = 0.12f;
  struct Channel {
    std::string device;
    std::uint32_t number = 0;
  };
  struct Abonent {
    std::optional<float> held;  // the input level while its tone plays
    unsigned tones = 0;         // tones played so far
    bool meter = false;
    bool reported = false;  // the meter's result for this tone was raised
  };

  void Take(const sim::RequestRecord& request) {
    if (request.method != "PUT") return;
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (request.path == "/api/abonent") return TakeAbonent(body.object());
    if (request.path == "/api/device")
      for (const QJsonValue abonent : body.object()["Abonents"].toArray()) TakeAbonent(abonent.toObject());
    const std::string gpo = "/api/gpo/";
    if (request.path.rfind(gpo, 0) == 0) FollowOutputs(request.path.substr(gpo.size()), body.array());
  }

  void TakeAbonent(const QJsonObject& record) {
    const QJsonObject state = record["DiagnosticsState"].toObject();
    if (state.isEmpty()) return;
    const std::string id = record["Id"].toString().toStdString();
    Abonent& abonent = m_abonents[id];
    if (state.contains("EnableQualityMeter")) {
      abonent.meter = state["EnableQualityMeter"].toBool();
      abonent.reported = false;
    }
    if (state.contains("DiagnosticsTestMode")) {
      const bool tone = state["DiagnosticsTestMode"].toString() == "Tone";
      abonent.held = std::nullopt;
      if (tone)
        abonent.held = static_cast<float>(state["SinedBFS"].toDouble()) + kMeterOffset + kFirstTone +
                       kToneStep * static_cast<float>(abonent.tones++);
      abonent.reported = false;
      const Channel& channel = m_channels[id];
      m_demo.Sessions()->HoldInputLevel(channel.device, channel.number, abonent.held);
    }
  }

  // Each input takes the value of the output of its number; inputs without an output keep theirs.
  void FollowOutputs(const std::string& device, const QJsonArray& outputs) {
    std::map<int, bool>& held = m_outputs[device];
    for (const QJsonValue output : outputs) held[output["Index"].toInt()] = output["Value"].toBool();
    QJsonArray inputs;
    for (const auto& [index, on] : held) inputs.append(QJsonObject{{"Index", index}, {"Value", on}});
    if (m_demo.Change("PUT", "/api/gpi/" + device, QJsonDocument(inputs).toJson().toStdString()) == 200) ++inputsSent;
  }

  sim::Intercom& m_demo;
  std::size_t m_seen = 0;
  std::map<std::string, Channel> m_channels;
  std::map<std::string, Abonent> m_abonents;
  std::map<std::string, std::map<int, bool>> m_outputs;
};

TEST(DiagnosticsEndToEnd, SwitchingTheModeAtTheServersBringsTheTestsConfigurationAndState) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  DeviceDiagnosticManager& manager = console.Gui().DiagnosticManager();
  Ui::UiServersState& servers = *console.Bridge().serversState();
  // The servers' configuration read after the load: the demo's mode is off.
  ASSERT_TRUE(test::PumpUntil([&] {
    return !servers.getVersion(TolvaneCommon::Ui::ServerRedundancyRole::A)["buildVersion"].toString().isEmpty();
  }));
  EXPECT_FALSE(manager.inDiagnosticMode());
  EXPECT_FALSE(manager.HeldTestsConfig());

  // What QML binds to the manager follows it.
  QQmlEngine engine;
  Ui::PrepareQmlEngine(engine);
  engine.rootContext()->setContextProperty("_device_diagnostic_manager", &manager);
  QQmlComponent component(&engine);
  component.setData(R"(import QtQml
import voder.gui
QtObject {
    readonly property var m: _device_diagnostic_manager
    property bool mode: m.inDiagnosticMode
    property int restarts: m.testRestartAmount
    property int steps: m.qualityMeterConfig ? m.qualityMeterConfig.steps : -1
    function files() { return m.openedWaveFiles }
    function stateOf(id) { return m.getTestStateForDevice(id, DiagnosticEnums.ETestType.Kp401ThdN) }
    function restartTwice() { m.testRestartAmount = 2 }
})",
                    QUrl());
  std::unique_ptr<QObject> view(component.create());
  ASSERT_TRUE(view) << component.errorString().toStdString();
  EXPECT_EQ(view->property("mode"), QVariant(false));
  EXPECT_EQ(view->property("steps"), QVariant(-1));

  console.demo.Records().SetDevicesDiagnosticMode(true);
  console.Bridge().requestServersState();
  ASSERT_TRUE(test::PumpUntil([&] { return manager.inDiagnosticMode(); }));
  // Both the configuration and the state were asked for and arrived.
  ASSERT_TRUE(test::PumpUntil([&] { return manager.HeldTestsConfig() && !manager.openedWaveFiles().isEmpty(); }));
  EXPECT_EQ(view->property("mode"), QVariant(true));
  EXPECT_EQ(view->property("restarts"), QVariant(1));
  EXPECT_EQ(view->property("steps"), QVariant(static_cast<int>(manager.qualityMeterConfig()->steps())));
  QVariant files, state;
  QMetaObject::invokeMethod(view.get(), "files", Q_RETURN_ARG(QVariant, files));
  EXPECT_EQ(files.toStringList(), manager.openedWaveFiles());
  QMetaObject::invokeMethod(view.get(), "stateOf", Q_RETURN_ARG(QVariant, state), Q_ARG(QVariant, "KP401-06"));
  EXPECT_EQ(state.toInt(), static_cast<int>(ETestState::NotStarted));
  QMetaObject::invokeMethod(view.get(), "restartTwice");
  EXPECT_EQ(manager.testRestartAmount(), 2u);
  EXPECT_EQ(view->property("restarts"), QVariant(2));
  EXPECT_EQ(manager.openedWaveFiles(), (QStringList{"sine_1k_-20dBFS.wav", "pink_noise_-18dBFS.wav"}));
  EXPECT_EQ(manager.GetTestRestartAmount(), 1u);  // the edit stays local until applied
  EXPECT_EQ(manager.sinusGeneratorFreq(), 1000u);
  ASSERT_NE(manager.GetTruePeakAndThdNTestConfigByType(ETestType::Kp401ThdN), nullptr);
  EXPECT_FLOAT_EQ(manager.GetTruePeakAndThdNTestConfigByType(ETestType::Kp401ThdN)->truePeakLowerTolerance, -1.5f);

  // A quality meter switched on is measured: its result reaches the tests with the levels.
  QSignalSpy measured(&manager, &DeviceDiagnosticManager::qualityMetersReceived);
  ASSERT_TRUE(manager.EnableQualityMeterForDevice("KP401-06", true));
  ASSERT_TRUE(test::PumpUntil([&] { return measured.count() >= 1; }));
  EXPECT_EQ(measured[0][0].toString(), "KP401-06");
  EXPECT_EQ(measured[0][1].toString(), "KP401-06.01");
  EXPECT_DOUBLE_EQ(measured[0][2].toDouble(), 0.0125);
  EXPECT_FALSE(measured[0][5].toBool());

  // A change the server refuses is listed; the held configuration keeps the applied values.
  QSignalSpy errors(&console.Bridge(), &Ui::QmlBridge::newErrorAdded);
  test::RefuseOnce(console.demo, "PUT", "/api/diagnostic_ui/tests_config", "restarts out of range");
  manager.setTestRestartAmount(7);
  manager.applyTestsConfig();
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "restarts out of range") >= 1; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(manager.GetTestRestartAmount(), 7u);

  console.demo.Records().SetDevicesDiagnosticMode(false);
  console.Bridge().requestServersState();
  ASSERT_TRUE(test::PumpUntil([&] { return !manager.inDiagnosticMode(); }));
  EXPECT_FALSE(manager.HeldTestsConfig());
}

TEST(DiagnosticsEndToEnd, ASavedVerdictSurvivesRestartingTheConsole) {
  const std::unique_ptr<QGuiApplication> app = test::MakeApp();
  const test::TempDir dir, store;
  sim::Intercom demo(test::DiagnosticDemo(dir));
  std::string error;
  ASSERT_TRUE(demo.Start(&error)) << error;
  const auto console = [&] {
    auto h = std::make_unique<test::GuiHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", test::DemoProfile(L"P1", demo)},
                                               {TolVoder::VoderConfigKey, test::ConfigChoosing(L"P1")}},
        store.path());
    EXPECT_TRUE(h->brain.Start());
    EXPECT_TRUE(test::PumpUntil([&] { return h->Bridge().logIn("admin", "admin-pass") != -1; }));
    EXPECT_TRUE(test::PumpUntil([&] { return h->Bridge().dataLoaded(); }));
    EXPECT_TRUE(test::PumpUntil([&] { return h->Gui().DiagnosticManager().HeldTestsConfig().has_value(); }));
    return h;
  };
  const auto diagState = [](test::GuiHarness& h) {
    return h.Gui().DataManager().GetDeviceEntryById("KP401-06")->diagTestState;
  };

  auto first = console();
  DeviceDiagnosticManager& before = first->Gui().DiagnosticManager();
  ASSERT_NE(first->Gui().DataManager().GetDeviceEntryById("KP401-06"), nullptr);
  EXPECT_EQ(before.GetTestState("KP401-06", ETestType::Kp401ThdN), ETestState::NotStarted);
  before.SaveTestResult("KP401-06", ETestType::Kp401ThdN, ETestState::Passed);
  EXPECT_EQ(diagState(*first), ETestState::InProgress);  // one of its two tests
  first.reset();

  auto second = console();
  DeviceDiagnosticManager& after = second->Gui().DiagnosticManager();
  ASSERT_TRUE(
      test::PumpUntil([&] { return after.GetTestState("KP401-06", ETestType::Kp401ThdN) == ETestState::Passed; }));
  EXPECT_EQ(after.GetTestState("KP401-06", ETestType::Kp401Gpio), ETestState::NotStarted);
  EXPECT_EQ(diagState(*second), ETestState::InProgress);
}

TEST(DiagnosticsEndToEnd, PanelsRunTheirTestsToVerdictsThatOutliveTheConsole) {
  const std::unique_ptr<QGuiApplication> app = test::MakeApp();
  const test::TempDir dir, store;
  sim::Intercom demo(test::DiagnosticDemo(dir));
  std::string error;
  ASSERT_TRUE(demo.Start(&error)) << error;
  ScriptedPanels panels(demo);
  // Meters that hold their peaks: the console's meter falls between two late level packets, and
  // a result is judged on the level the meter shows when it arrives.
  TolVoder::VoderConfigValue::Ptr settings = test::ConfigChoosing(L"P1");
  settings->SignalLevelFadePerSecond = 0;
  const auto console = [&] {
    auto h = std::make_unique<test::GuiHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", test::DemoProfile(L"P1", demo)},
                                               {TolVoder::VoderConfigKey, settings}},
        store.path());
    EXPECT_TRUE(h->brain.Start());
    EXPECT_TRUE(test::PumpUntil([&] { return h->Bridge().logIn("admin", "admin-pass") != -1; }));
    EXPECT_TRUE(test::PumpUntil([&] { return h->Bridge().dataLoaded(); }));
    EXPECT_TRUE(test::PumpUntil([&] { return h->Gui().DiagnosticManager().HeldTestsConfig().has_value(); }));
    // The tests' state, with the server's wave files, comes in an answer of its own.
    EXPECT_TRUE(test::PumpUntil([&] { return !h->Gui().DiagnosticManager().openedWaveFiles().isEmpty(); }));
    // The notifications are signalled on the session links, the levels come on one of them.
    EXPECT_TRUE(test::PumpUntil([&] { return test::LinksUp(demo) == 2; }));
    return h;
  };
  auto first = console();
  DeviceDiagnosticManager& manager = first->Gui().DiagnosticManager();
  Ui::IntercomDataManager& data = first->Gui().DataManager();
  const auto level = [&](const std::string& id) {
    const Ui::AbonentEntry* abonent = data.GetAbonentEntryById(QString::fromStdString(id));
    return abonent != nullptr ? abonent->abonent.inLevel : -100.0f;
  };
  // The page's way: one object per listed test, asked of the manager, held while the row is.
  const auto object = [&](const char* device, ETestType type) {
    EXPECT_NE(std::find(manager.GetTestTypes(device).begin(), manager.GetTestTypes(device).end(), type),
              manager.GetTestTypes(device).end())
        << device;
    return std::unique_ptr<Ui::Diagnostic::CommonTestObject>(manager.getTestObject(device, type));
  };
  const auto runs = [&](Ui::Diagnostic::CommonTestObject& test, ETestState until) {
    return test::PumpUntil([&] {
      panels.Step(level);
      return test.state() == until;
    });
  };

  // The speaker by ear: a file played, the administrator's verdict.
  auto speaker = object("KP412-01", ETestType::Kp4xxSpeaker);
  ASSERT_TRUE(speaker);
  auto* player = qobject_cast<Ui::Diagnostic::FilePlayTestObject*>(speaker.get());
  ASSERT_NE(player, nullptr);
  player->playFile(manager.openedWaveFiles().value(0));
  EXPECT_EQ(speaker->state(), ETestState::InProgress);
  ASSERT_TRUE(demo.Rest().WaitForCount("PUT", "/api/abonent", 1));
  speaker->setTestState(ETestState::Passed);

  // THD+N of a panel generating its own tone, measured by the scripted meter. The first run's
  // meter is refused: the refusal is listed and the test waits until it is stopped.
  auto thdn = object("KP401-06", ETestType::Kp401ThdN);
  ASSERT_TRUE(thdn);
  QSignalSpy errors(&first->Bridge(), &Ui::QmlBridge::newErrorAdded);
  // The verdict's switch-off of the file, a change of the same path, may still be on its way: the
  // refusal names the meter's change.
  test::RefuseOnce(demo, "PUT", "/api/abonent", "meter busy", "\"EnableQualityMeter\":true");
  thdn->startTest();
  // The refusal's own entry: the audio device may list one of its own meanwhile.
  ASSERT_TRUE(test::PumpUntil([&] {
    panels.Step(level);
    return test::ErrorsHolding(errors, "meter busy") >= 1;
  })) << test::ErrorTexts(errors);
  const std::vector<sim::RequestRecord> sent = demo.Rest().Requests();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const sim::RequestRecord& request) {
    return request.status == 400 && request.body.find("\"Id\":\"KP401-06.01\"") != std::string::npos &&
           request.body.find("\"EnableQualityMeter\":true") != std::string::npos;
  }));
  EXPECT_EQ(thdn->state(), ETestState::InProgress);
  EXPECT_EQ(panels.results, 0u);
  thdn->stopTest(ETestState::NotStarted);
  EXPECT_EQ(manager.GetTestState("KP401-06", ETestType::Kp401ThdN), ETestState::NotStarted);
  thdn->startTest();
  ASSERT_TRUE(runs(*thdn, ETestState::Passed)) << "stuck in " << static_cast<int>(thdn->state());
  EXPECT_EQ(panels.results, 1u);
  auto* measured = qobject_cast<Ui::Diagnostic::ExternalGenThdNTestObject*>(thdn.get());
  ASSERT_NE(measured, nullptr);
  EXPECT_EQ(measured->thdn(), "0.004");

  // GPIO through the loop cable: all on, all off, then one output after the other. A panel's
  // inputs follow at once, these only when the test steps, which on a busy machine can take
  // longer than the second before the console's check. So each of the six checks is made here,
  // once the console holds the inputs that the pattern's outputs give.
  auto gpio = object("KP404-08", ETestType::Kp404Gpio);
  ASSERT_TRUE(gpio);
  auto* outputs = qobject_cast<Ui::Diagnostic::GPIOTestObject*>(gpio.get());
  ASSERT_NE(outputs, nullptr);
  outputs->SetCheckIntervalMs(24 * 3600 * 1000);
  const auto inputsFollow = [&](std::size_t check) {
    const std::vector<Ui::GPIData> inputs = manager.GetGPIDataForDevice("KP404-08");
    for (std::size_t i = 0; i < inputs.size(); ++i)
      if (inputs[i].value != (check == 0 || i + 2 == check)) return false;
    return !inputs.empty();
  };
  gpio->startTest();
  for (std::size_t check = 0; check < 6; ++check) {
    ASSERT_TRUE(test::PumpUntil([&] {
      panels.Step(level);
      return outputs->CheckTimer().isActive() && inputsFollow(check);
    })) << "check "
        << check << " in state " << static_cast<int>(gpio->state());
    outputs->CheckTimer().stop();
    outputs->waitCheckGPOTimeout();
  }
  EXPECT_EQ(gpio->state(), ETestState::Passed);
  EXPECT_GE(panels.inputsSent, 6u);
  for (const QVariant& verdict : outputs->gpioCheck())
    EXPECT_EQ(verdict.toMap()["gpioCheck"].toInt(), static_cast<int>(ETestState::Passed));

  EXPECT_EQ(manager.GetTestState("KP412-01", ETestType::Kp4xxSpeaker), ETestState::Passed);
  EXPECT_EQ(manager.GetTestState("KP401-06", ETestType::Kp401ThdN), ETestState::Passed);
  EXPECT_EQ(manager.GetTestState("KP404-08", ETestType::Kp404Gpio), ETestState::Passed);
  speaker.reset();
  thdn.reset();
  gpio.reset();
  first.reset();

  // A new console over the same store shows the three verdicts on the rows' objects.
  auto second = console();
  DeviceDiagnosticManager& after = second->Gui().DiagnosticManager();
  ASSERT_TRUE(
      test::PumpUntil([&] { return after.GetTestState("KP404-08", ETestType::Kp404Gpio) == ETestState::Passed; }));
  for (const auto& [device, type] :
       std::vector<std::pair<const char*, ETestType>>{{"KP412-01", ETestType::Kp4xxSpeaker},
                                                      {"KP401-06", ETestType::Kp401ThdN},
                                                      {"KP404-08", ETestType::Kp404Gpio}}) {
    const std::unique_ptr<Ui::Diagnostic::CommonTestObject> row(after.getTestObject(device, type));
    ASSERT_TRUE(row) << device;
    EXPECT_EQ(row->state(), ETestState::Passed) << device;
  }
}

}  // namespace
