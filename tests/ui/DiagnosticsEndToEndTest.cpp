// The diagnostic manager of the real console against the demo intercom: switching the diagnostic
// mode on at the servers brings the tests configuration and state, a quality meter switched on
// reports its result, a refused configuration change reaches the error list, and a saved verdict
// is there again when the console starts anew over the same store.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "DiagnosticDemo.h"
#include "UiTestSupport.h"
#include "base/TempDir.h"
#include "ui/UiQmlModule.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"

namespace {

using namespace TolVoder;
using Ui::Diagnostic::DeviceDiagnosticManager;
using Ui::Diagnostic::ETestState;
using Ui::Diagnostic::ETestType;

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
  ASSERT_TRUE(test::PumpUntil([&] { return errors.count() >= 1; }));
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

}  // namespace
