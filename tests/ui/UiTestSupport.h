// What the interface tests share: a Qt application on the software renderer, event pumping with
// a hang guard, QML object look-up, and the console's brain with its GUI controller.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/ConsoleTestSupport.h"
#include "sim/SimIntercom.h"
#include "ui/GuiController.h"
#include "uicommon/UiDebugLogSniffer.h"

namespace test {

inline std::unique_ptr<QGuiApplication> MakeApp() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QCoreApplication::setOrganizationName("Keslo-Soft");
  QCoreApplication::setOrganizationDomain("keslo-soft.example");
  QCoreApplication::setApplicationName("test_ui");
  // The window's stored preferences stay in this process's own folder.
  static QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings::setDefaultFormat(QSettings::IniFormat);
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Pumps the GUI thread's events until `condition` holds (bounded: a hang guard only).
inline bool PumpUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kWaitLimit;
  // The thread sleeps between events rather than spin: twenty such programs side by side in a
  // sanitizer build would otherwise take the cores their own servers and consoles need. The
  // ticks wake it for conditions that other threads change without an event.
  QTimer tick;
  tick.start(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Without an event loop of its own the pass never deletes what was released with
    // deleteLater: as in the program, it goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// The objects in a JavaScript array of `qml`'s engine, for one of its properties: the array holds
// them, as what QML selects itself does, and so does the test while it keeps the value. In a
// QVariantList they would reach QML as handles the collector does not count.
inline QJSValue JsArray(QObject* qml, const std::vector<QObject*>& objects) {
  QJSEngine* engine = qjsEngine(qml);
  QJSValue array = engine->newArray(static_cast<quint32>(objects.size()));
  for (std::size_t i = 0; i < objects.size(); ++i)
    array.setProperty(static_cast<quint32>(i), engine->newQObject(objects[i]));
  return array;
}

// The demo intercom in-process over HTTPS with its session links, on free ports.
inline sim::Intercom::Options DemoOptions() {
  sim::Intercom::Options options;
  options.folder = std::string(IC_SIM_FIXTURES) + "/demo";
  options.tls = TestCertificates().good;
  options.port = options.sessionPort = options.eventLogPort = 0;
  return options;
}

// A profile for the demo pair: A on 127.0.0.1 and .3, B on .2 and .4, with its session port.
inline TolVoder::ServerConnectionValue::Ptr DemoProfile(const std::wstring& id, sim::Intercom& demo) {
  auto profile = SimProfile(id, demo.Rest().Port());
  profile->ServerIpAddrA1 = L"127.0.0.1";
  profile->ServerIpAddrA2 = L"127.0.0.3";
  profile->ServerIpAddrB1 = L"127.0.0.2";
  profile->ServerIpAddrB2 = L"127.0.0.4";
  profile->ServerJsonTcpPortA = profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(demo.Sessions()->Port());
  return profile;
}

// A brain with its GUI controller, Init run (not started).
struct GuiHarness {
  explicit GuiHarness(std::vector<Storage::SetValuesArgItem> seed = {}, const std::string& storageRoot = {})
      : brain(std::move(seed), &TolVoder::CreateQtGuiController, storageRoot) {
    EXPECT_TRUE(brain.Init());
  }
  TolVoder::GuiController& Gui() { return *static_cast<TolVoder::GuiController*>(brain.brain->GetGuiController()); }
  TolVoder::Ui::QmlBridge& Bridge() { return Gui().Bridge(); }

  BrainHarness brain;
};

// Entries of an error-list spy (newErrorAdded) whose text holds `part`. A refusal is looked for
// among all entries: a warning that comes on its own time (the audio device's after a login)
// may stand before or after it.
inline int ErrorsHolding(const QSignalSpy& errors, const char* part) {
  int n = 0;
  for (const QList<QVariant>& entry : errors) n += entry.value(1).toString().contains(QLatin1String(part)) ? 1 : 0;
  return n;
}
// Every entry's text, for a failure message.
inline std::string ErrorTexts(const QSignalSpy& errors) {
  std::string texts;
  for (const QList<QVariant>& entry : errors) texts += "[" + entry.value(1).toString().toStdString() + "] ";
  return texts;
}

// The demo intercom started and one console logged in to it with the data loaded: what the
// end-to-end tests of single screens start from. Members are made in order (the application
// first) and the console goes before the demo.
struct LoggedInDemo {
  // Starts the demo and the brain and logs in as `login`; the failure says which step stuck.
  ::testing::AssertionResult LogIn(const char* login, const char* password) {
    std::string error;
    if (!demo.Start(&error)) return ::testing::AssertionFailure() << "demo did not start: " << error;
    harness = std::make_unique<GuiHarness>(std::vector<Storage::SetValuesArgItem>{
        {L"P1", DemoProfile(L"P1", demo)}, {TolVoder::VoderConfigKey, ConfigChoosing(L"P1")}});
    if (!harness->brain.Start()) return ::testing::AssertionFailure() << "brain did not start";
    TolVoder::Ui::QmlBridge& bridge = harness->Bridge();
    if (!PumpUntil([&] { return bridge.logIn(login, password) != -1; }))
      return ::testing::AssertionFailure() << "login was not taken";
    if (!PumpUntil([&] { return bridge.dataLoaded(); })) return ::testing::AssertionFailure() << "data did not load";
    return ::testing::AssertionSuccess();
  }
  TolVoder::GuiController& Gui() { return harness->Gui(); }
  TolVoder::Ui::QmlBridge& Bridge() { return harness->Bridge(); }

  std::unique_ptr<QGuiApplication> app = MakeApp();
  sim::Intercom demo{DemoOptions()};
  std::unique_ptr<GuiHarness> harness;
};

// The next request of that method to that path is refused with status 400 and `detail`; with
// `bodyContains`, the next one whose body holds it. Where an earlier request to the path may still
// be on its way (a previous step's change, one the console sends by itself), name the one meant:
// the refusal would otherwise catch the earlier one.
inline void RefuseOnce(sim::Intercom& demo, const char* method, const char* path, const std::string& detail,
                       const std::string& bodyContains = {}) {
  sim::Script refuse;
  refuse.method = method;
  refuse.path = path;
  refuse.bodyContains = bodyContains;
  refuse.status = 400;
  refuse.body = R"({"Title": "Bad request", "Status": 400, "Detail": ")" + detail + R"("})";
  refuse.times = 1;
  demo.Rest().AddScript(refuse);
}

// The session links the demo holds open and logged in, one per console and kind: a link that a
// console made again while the server has not yet seen the old one close counts once, where a
// count of open records would pass the wanted number and never meet it.
inline std::size_t LinksUp(sim::Intercom& demo) {
  std::set<std::pair<std::wstring, std::wstring>> up;
  for (const auto& link : demo.Sessions()->Links())
    if (link.open && !link.kind.empty()) up.emplace(link.streamId, link.kind);
  return up.size();
}

// Two started consoles log in to the demo (as "voder" and "admin"), finish the initial load and
// have all four session links up, so that the server's notifications are signalled. The GUI
// thread runs meanwhile: the consoles hand work to it while their links log in.
inline bool TwoConsolesLoggedIn(GuiHarness& first, GuiHarness& second, sim::Intercom& demo) {
  TolVoder::Ui::QmlBridge& one = first.Bridge();
  TolVoder::Ui::QmlBridge& two = second.Bridge();
  return PumpUntil([&] { return one.logIn("voder", "voder-demo") != -1; }) &&
         PumpUntil([&] { return two.logIn("admin", "admin-pass") != -1; }) &&
         PumpUntil([&] { return one.dataLoaded() && two.dataLoaded(); }) &&
         PumpUntil([&] { return LinksUp(demo) == 4; });
}

// The demo and two consoles on it, started and logged in as TwoConsolesLoggedIn does; the
// failure says which step stuck.
struct TwoConsolesOnDemo {
  ::testing::AssertionResult Start() {
    std::string error;
    if (!demo.Start(&error)) return ::testing::AssertionFailure() << "demo did not start: " << error;
    first = std::make_unique<GuiHarness>(Profile());
    second = std::make_unique<GuiHarness>(Profile());
    if (!first->brain.Start() || !second->brain.Start()) return ::testing::AssertionFailure() << "brain did not start";
    if (!TwoConsolesLoggedIn(*first, *second, demo)) return ::testing::AssertionFailure() << "logins did not finish";
    return ::testing::AssertionSuccess();
  }
  std::vector<Storage::SetValuesArgItem> Profile() {
    return {{L"P1", DemoProfile(L"P1", demo)}, {TolVoder::VoderConfigKey, ConfigChoosing(L"P1")}};
  }

  std::unique_ptr<QGuiApplication> app = MakeApp();
  sim::Intercom demo{DemoOptions()};
  std::unique_ptr<GuiHarness> first;
  std::unique_ptr<GuiHarness> second;
};

// The loaded main window while Exec runs, or null.
inline QQuickWindow* Window(TolVoder::GuiController& gui) {
  if (gui.Engine() == nullptr || gui.Engine()->rootObjects().isEmpty()) return nullptr;
  return qobject_cast<QQuickWindow*>(gui.Engine()->rootObjects().first());
}

// Runs `steps` one after the other inside Exec's event loop: each step is polled until it
// answers true. A step that never does ends the loop (hang guard) and fails the test.
class Script : public QObject {
 public:
  explicit Script(std::vector<std::pair<const char*, std::function<bool()>>> steps) : m_steps(std::move(steps)) {
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer.start(20);
    m_started = std::chrono::steady_clock::now();
  }
  std::size_t Done() const { return m_next; }
  const char* Stuck() const { return m_next < m_steps.size() ? m_steps[m_next].first : ""; }

 private:
  void Tick() {
    if (m_next < m_steps.size() && m_steps[m_next].second()) {
      ++m_next;
      m_started = std::chrono::steady_clock::now();
    }
    if (m_next >= m_steps.size()) {
      m_timer.stop();
    } else if (std::chrono::steady_clock::now() - m_started > kWaitLimit) {
      m_timer.stop();
      QCoreApplication::exit(2);
    }
  }
  std::vector<std::pair<const char*, std::function<bool()>>> m_steps;
  std::size_t m_next = 0;
  QTimer m_timer;
  std::chrono::steady_clock::time_point m_started;
};

}  // namespace test
