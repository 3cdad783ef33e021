// The console's window, offscreen: it loads without QML warnings, shows server texts literally,
// and, driven through Exec against the demo intercom, logs in with password and Enter (the initial
// load gives dataLoaded and the work area), lists a refused request with its time and status, is
// kicked out back to the form and closes with 0; an
// idle form and an idle work area draw no frame while the loading page does; the log viewer holds
// the start-up and login lines in the log's order, and its dialog is shot light and dark; against
// the simulated pair a refused server is told on the form, a login without answer ends with its
// text, and losing both servers marks the work area until the session is back; the demo's operator
// gets the operator tab as the whole window. Screenshots go to <build>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "core/EnvTestSupport.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiDebugLogger.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using test::Script;
using test::Window;

template <class T = QQuickItem>
T* Find(GuiController& gui, const char* name) {
  QQuickWindow* window = Window(gui);
  return window == nullptr ? nullptr : window->findChild<T*>(name);
}

// The area's shots of `make screenshots`, light and dark.
void SaveScreenshot(QQuickWindow* window, const QString& name) {
  EXPECT_EQ(test::TakeScreenshots(*window, name), "") << name.toStdString();
}

// A shot of a window whose host switches its own theme (the log viewer's dialog): drawn in the shot
// language, and saved where `make screenshots` asks.
void SaveOwnThemeShot(QQuickWindow* window, const QString& name) {
  EXPECT_EQ(test::TakeOwnThemeShot(*window, name), QString()) << name.toStdString();
}

// The window's error list as it shows it, oldest first: "time: text".
QStringList ErrorRows(GuiController& gui) {
  QStringList rows;
  auto* model = Find<QAbstractItemModel>(gui, "errorListModel");
  if (!model) return rows;
  const QHash<int, QByteArray> roles = model->roleNames();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex at = model->index(row, 0);
    rows << at.data(roles.key("errorTime")).toString() + ": " + at.data(roles.key("errorText")).toString();
  }
  return rows;
}

// The form ready for a login: the button is enabled once server A is Active.
bool LoginEnabled(GuiController& gui) {
  auto* button = Find(gui, "loginButton");
  return button && button->property("enabled").toBool();
}

// The simulator's administrator logs in with password and Enter.
void TypeLoginAndEnter(GuiController& gui) {
  Find(gui, "loginField")->setProperty("text", "admin");
  auto* password = Find(gui, "passwordField");
  password->setProperty("text", "admin-pass");
  password->forceActiveFocus();
  QTest::keyClick(Window(gui), Qt::Key_Return);
}

// The frames a window renders, counted from a restart.
class Frames {
 public:
  using Clock = std::chrono::steady_clock;

  void Watch(QQuickWindow* window) {
    if (m_watched == window) return;
    m_watched = window;
    QObject::connect(window, &QQuickWindow::frameSwapped, [this] {
      ++m_count;
      m_last = Clock::now();
    });
  }
  void Restart() {
    m_count = 0;
    m_since = Clock::now();
  }
  // A step: true once 0.8 s passed without a frame (what was due is drawn; a blinking cursor,
  // which changes every half second, has stopped); counting restarts there. A window that never
  // stops drawing never gets quiet.
  bool Quiet() {
    const auto now = Clock::now();
    if (m_asked == Clock::time_point{}) m_asked = now;
    if (now - std::max(m_last, m_asked) < std::chrono::milliseconds(800)) return false;
    m_asked = {};
    Restart();
    return true;
  }
  bool Lasted(std::chrono::milliseconds span) const { return Clock::now() - m_since >= span; }
  int Count() const { return m_count; }

 private:
  QQuickWindow* m_watched = nullptr;
  int m_count = 0;
  Clock::time_point m_since;
  Clock::time_point m_last;
  Clock::time_point m_asked;
};

// The simulated pair, a console whose chosen profile names it (brain started), and the
// application object for its Exec.
struct WindowAtPair {
  explicit WindowAtPair(sim::Config config = test::ConsolePairConfig()) : server(std::move(config)) {
    EXPECT_TRUE(server.Start());
    harness = std::make_unique<test::GuiHarness>(std::vector<Storage::SetValuesArgItem>{
        {L"P1", test::SimProfile(L"P1", server.Port())}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    EXPECT_TRUE(harness->brain.Start());
    app = test::MakeApp();
  }
  GuiController& Gui() { return harness->Gui(); }
  bool LoginUsable() { return LoginEnabled(Gui()); }
  // The simulator's login typed into the form and sent, as the button sends it.
  void SubmitLogin() {
    Find(Gui(), "loginField")->setProperty("text", "admin");
    Find(Gui(), "passwordField")->setProperty("text", "admin-pass");
    QMetaObject::invokeMethod(Find<QObject>(Gui(), "loginForm"), "logIn");
  }
  int Exec() { return Gui().Exec(std::move(app), nullptr); }

  sim::Server server;
  std::unique_ptr<test::GuiHarness> harness;
  std::unique_ptr<QGuiApplication> app;
};

// Every Qt warning of the process, QML's own (Settings, bindings) included.
QStringList g_warnings;
void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("QStandardPaths")) g_warnings << text;
}

TEST(MainWindow, LoadsWithoutWarningsAndShowsServerTextsLiterally) {
  auto app = test::MakeApp();
  g_warnings.clear();
  qInstallMessageHandler(&KeepWarnings);
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  QStringList warnings;
  QObject::connect(&gui.Bridge(), &Ui::QmlBridge::newErrorAdded, [](const QString&, const QString&, int) {});
  int result = -1;
  QString seen;
  Script script({
      {"window loaded",
       [&] {
         if (!Window(gui)) return false;
         QObject::connect(gui.Engine(), &QQmlApplicationEngine::warnings, [&](const QList<QQmlError>& list) {
           for (const auto& w : list) warnings << w.toString();
         });
         return true;
       }},
      {"markup shown as text",
       [&] {
         h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientLoggedIn>(L"<b>x</b>", L"S"));
         gui.Bridge().logError("<i>err</i> <a href='x'>link</a>", 2);
         return true;
       }},
      {"texts arrived",
       [&] {
         const QStringList rows = ErrorRows(gui);
         seen = rows.join("\n") + (gui.Bridge().loggedIn() ? "\nlogged in" : "\nnot logged in");
         return gui.Bridge().loggedIn() && std::any_of(rows.begin(), rows.end(), [](const QString& row) {
                  return row.endsWith(": <i>err</i> <a href='x'>link</a>");
                });
       }},
      {"closed",
       [&] {
         // The title stays the product's until the profile's settings name the login.
         EXPECT_EQ(Window(gui)->title(), Window(gui)->property("defaultTitle").toString());
         EXPECT_TRUE(Window(gui)->title().startsWith("Tolvane Administrator"));
         // No keyboard state to read offscreen: the Caps Lock hint stays hidden.
         EXPECT_NE(Find<QQuickItem>(gui, "capsLockHint"), nullptr);
         EXPECT_FALSE(Find<QQuickItem>(gui, "loginForm")->property("capsLockEnabled").toBool());
         Window(gui)->close();
         return true;
       }},
  });
  result = gui.Exec(std::move(app), nullptr);
  EXPECT_EQ(result, 0) << "stuck at: " << script.Stuck() << "\n" << seen.toStdString();
  qInstallMessageHandler(nullptr);
  warnings << g_warnings;
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST(MainWindow, LogsInAtTheSimulatorAndIsKickedOutBackToTheForm) {
  sim::Intercom demo(test::DemoOptions());
  ASSERT_TRUE(demo.Start());
  sim::Server& server = demo.Rest();
  test::GuiHarness h({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  auto app = test::MakeApp();
  std::string session;
  Frames frames;
  // The device list comes late: the loading page stays up for a while.
  server.AddScript({sim::Script::Delay, "", "GET", "/api/devices", 0, "", 1, 3000, "", 1});
  Script script({
      {"login enabled once A is Active", [&] { return LoginEnabled(gui); }},
      {"screenshot",
       [&] {
         SaveScreenshot(Window(gui), "login-form");
         frames.Watch(Window(gui));
         return true;
       }},
      {"idle login form", [&] { return frames.Quiet(); }},
      {"two seconds on the idle login form", [&] { return frames.Lasted(std::chrono::seconds(2)); }},
      {"password and Enter",
       [&] {
         EXPECT_EQ(frames.Count(), 0) << "the idle login form drew";
         TypeLoginAndEnter(gui);
         return true;
       }},
      {"the loading page shows",
       [&] {
         if (!Find(gui, "loadingPage")->isVisible()) return false;
         frames.Restart();
         return true;
       }},
      {"the loading page draws its busy indicator",
       [&] {
         EXPECT_TRUE(Find(gui, "loadingPage")->isVisible());
         return frames.Count() >= 5;
       }},
      {"logged in, data loaded",
       [&] {
         const std::vector<std::string> sessions = server.Sessions();
         if (!gui.Bridge().dataLoaded() || sessions.empty()) return false;
         session = sessions.front();
         return Find(gui, "workArea")->isVisible();
       }},
      {"A's configuration and the password policy arrived",
       [&] {
         const QVariantMap config =
             gui.Bridge().serversState()->getServerConfig(TolvaneCommon::Ui::ServerRedundancyRole::A);
         const QVariantMap policy = gui.Bridge().passwordPolicyConfig();
         return config["rtpPorts"].toString() == "20000 - 29999" && policy.value("ShowLastLiteral").toBool();
       }},
      {"idle work area", [&] { return frames.Quiet(); }},
      {"two seconds on the idle work area",
       [&] {
         if (!frames.Lasted(std::chrono::seconds(2))) return false;
         EXPECT_EQ(frames.Count(), 0) << "the idle work area drew";
         return true;
       }},
      {"login stored, window shown",
       [&] {
         auto profile = AsValue<ServerConnectionValue>(h.brain.Get(L"P1"));
         if (!profile || profile->Login != L"admin") return false;
         SaveScreenshot(Window(gui), "logged-in");
         server.AddScript({sim::Script::Status, "", "GET", "/api/pfl", 403,
                           sim::ErrorBody("Forbidden", 403, "Not for this user"), 1, 0, "", 1});
         h.brain.brain->GetRestClient()->GetPflParams();
         return true;
       }},
      {"the refused request listed with its time and status",
       [&] {
         const QStringList rows = ErrorRows(gui);
         if (rows.isEmpty() || !rows.last().contains("returned status code 403: Forbidden: Not for this user"))
           return false;
         // "dd.MM.yyyy hh:mm:ss: " before the text.
         EXPECT_TRUE(
             QRegularExpression("^\\d{2}\\.\\d{2}\\.\\d{4} \\d{2}:\\d{2}:\\d{2}: ").match(rows.last()).hasMatch())
             << rows.last().toStdString();
         EXPECT_TRUE(gui.Bridge().loggedIn());  // a refused request keeps the session
         server.AddScript({sim::Script::KickOut, "", "GET", "/api/pfl", 440, "", 1, 0, session, -1});
         h.brain.brain->GetRestClient()->GetPflParams();
         return true;
       }},
      {"kicked out to the form", [&] { return !gui.Bridge().loggedIn() && Find(gui, "loginForm")->isVisible(); }},
      {"closed",
       [&] {
         Window(gui)->close();
         return true;
       }},
  });
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << script.Stuck();
  EXPECT_EQ(server.LoginOfSession(session), "");  // the server forgot the kicked-out session
  EXPECT_EQ(server.Count("POST", "/api/authorization"), 1u);
  EXPECT_FALSE(gui.Bridge().dataLoaded());
  // On its way out the window kept the data manager's column choices under their role names.
  const QStringList columns = QSettings().value("General_settings/storedAbonentsSelectedColumnRoles").toStringList();
  EXPECT_EQ(columns.size(), 6) << columns.join(",").toStdString();
  EXPECT_TRUE(columns.contains("treeTitleOrId")) << columns.join(",").toStdString();
  EXPECT_EQ(QSettings().value("General_settings/storedControlMode").toString(), "Default");
  // The password reached neither the stored values nor the log.
  test::FlushEnvironmentLog();
  for (const std::string& folder : {h.brain.dir.path(), text::UTF16_UTF8(Environment()->GetWorkingPath())}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text.find("admin-pass"), std::string::npos) << entry.path();
    }
  }
}

// The demo's operator logs in and gets the operator tab as the whole window: its layouts page
// shows the default layout without the list column, and the groups page is there too.
TEST(MainWindow, TheOperatorGetsTheOperatorTabAsTheWholeWindow) {
  sim::Intercom demo(test::DemoOptions());
  ASSERT_TRUE(demo.Start());
  test::GuiHarness h({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  auto app = test::MakeApp();
  const auto layouts = [&]() -> QObject* {
    QQuickItem* area = Find(gui, "operatorArea");
    return area ? area->property("layoutsPage").value<QObject*>() : nullptr;
  };
  Script script({
      {"login enabled once A is Active", [&] { return LoginEnabled(gui); }},
      {"the operator's password and Enter",
       [&] {
         Find(gui, "loginField")->setProperty("text", "operator");
         auto* password = Find(gui, "passwordField");
         password->setProperty("text", "operator-demo");
         password->forceActiveFocus();
         QTest::keyClick(Window(gui), Qt::Key_Return);
         return true;
       }},
      {"the operator area shows a layout",
       [&] {
         QQuickItem* area = Find(gui, "operatorArea");
         return gui.Bridge().dataLoaded() && area && area->isVisible() && layouts() &&
                !layouts()->property("currentLayoutId").toString().isEmpty();
       }},
      {"operator-only, without the layouts list",
       [&] {
         QQuickItem* area = Find(gui, "operatorArea");
         EXPECT_TRUE(area->property("onlyOperatorMode").toBool());
         EXPECT_TRUE(area->property("forcedOperatorFullscreen").toBool());
         EXPECT_NE(area->property("groupsPage").value<QObject*>(), nullptr);
         QQuickItem* workArea = Find(gui, "workArea");
         EXPECT_TRUE(workArea == nullptr || !workArea->isVisible());
         EXPECT_FALSE(layouts()->property("listShown").toBool());
         EXPECT_EQ(layouts()->property("currentLayoutTitle").toString(), "Evening show");
         Window(gui)->close();
         return true;
       }},
  });
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << script.Stuck();
}

// The form of a console whose servers are refused says so and points at the error list, whose
// entry names the server and the reason.
TEST(MainWindow, ARefusedServerIsToldOnTheForm) {
  sim::Config config = test::ConsolePairConfig();
  config.certFile = test::TestCertificates().untrusted.cert;
  config.keyFile = test::TestCertificates().untrusted.key;
  WindowAtPair w(config);
  GuiController& gui = w.Gui();
  Frames frames;
  Script script({
      {"the refusal listed",
       [&] {
         auto* waiting = Find(gui, "serverNotReady");
         return waiting && ErrorRows(gui).join("\n").contains("is not trusted") &&
                waiting->property("text").toString().contains("cannot be reached");
       }},
      {"screenshot",
       [&] {
         EXPECT_FALSE(w.LoginUsable());
         SaveScreenshot(Window(gui), "login-refused-server");
         frames.Watch(Window(gui));
         return true;
       }},
      {"idle", [&] { return frames.Quiet(); }},
      {"two seconds of refused polls",
       [&] {
         if (!frames.Lasted(std::chrono::seconds(2))) return false;
         EXPECT_EQ(frames.Count(), 0) << "polls refused for the same reason changed the screen";
         Window(gui)->close();
         return true;
       }},
  });
  EXPECT_EQ(w.Exec(), 0) << "stuck at: " << script.Stuck();
}

// A login that gets no answer ends with its text on the form, and the form can log in again.
TEST(MainWindow, ALoginWithoutAnswerEndsWithItsTextAndTheButtonUsable) {
  WindowAtPair w;
  GuiController& gui = w.Gui();
  const std::string auth = "/api/authorization";
  const sim::Script kinds[] = {
      {sim::Script::Silence, "", "POST", auth, 0, "", 1, 0, "", 1},
      {sim::Script::Cut, "", "POST", auth, 200, "\"sim-session-cut-short\"", 1, 0, "", 1},
  };
  std::size_t kind = 0;
  std::vector<std::pair<const char*, std::function<bool()>>> steps = {
      {"login enabled", [&] { return w.LoginUsable(); }}};
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    steps.push_back({"log in", [&] {
                       w.server.AddScript(kinds[kind]);
                       w.SubmitLogin();
                       EXPECT_FALSE(w.LoginUsable()) << "a login is under way";
                       return true;
                     }});
    steps.push_back({"its text on the form, the button usable", [&] {
                       auto* error = Find(gui, "loginError");
                       if (error->property("text").toString() != "No answer from the server" || !w.LoginUsable())
                         return false;
                       error->setProperty("text", "");
                       ++kind;
                       return true;
                     }});
  }
  steps.push_back({"a later login goes through", [&] {
                     w.SubmitLogin();
                     return true;
                   }});
  steps.push_back({"logged in", [&] { return gui.Bridge().dataLoaded(); }});
  steps.push_back({"closed", [&] {
                     Window(gui)->close();
                     return true;
                   }});
  Script script(std::move(steps));
  EXPECT_EQ(w.Exec(), 0) << "stuck at: " << script.Stuck();
  EXPECT_EQ(w.server.Count("POST", auth), 3u);
}

// Both servers lost after the login: one entry, and the work area stays with what it showed,
// marked as not current, until the server is back with the same session.
TEST(MainWindow, LosingBothServersMarksTheWorkAreaUntilTheSessionIsBack) {
  WindowAtPair w;
  sim::Server& server = w.server;
  GuiController& gui = w.Gui();
  QStringList lost;
  QObject::connect(&gui.Bridge(), &Ui::QmlBridge::newErrorAdded, [&](const QString& time, const QString& text, int) {
    if (text == "Connection to the servers lost") lost << time;
  });
  const auto stateText = [&] { return Find(gui, "workAreaState")->property("text").toString(); };
  Script script({
      {"login enabled", [&] { return w.LoginUsable(); }},
      {"log in",
       [&] {
         w.SubmitLogin();
         return true;
       }},
      {"work area", [&] { return gui.Bridge().dataLoaded() && stateText() == "Connected"; }},
      {"both servers go",
       [&] {
         for (const std::string& address : test::kPairAddresses) server.SetServerState(address, "Inactive");
         return true;
       }},
      {"marked as not current", [&] { return stateText().startsWith("Not current"); }},
      {"screenshot and one entry",
       [&] {
         EXPECT_TRUE(gui.Bridge().dataLoaded());
         EXPECT_TRUE(Find(gui, "workArea")->isVisible()) << "what was shown stays";
         EXPECT_EQ(lost.size(), 1);
         if (!lost.isEmpty()) {
           EXPECT_TRUE(stateText().contains(lost.front())) << stateText().toStdString();
         }
         SaveScreenshot(Window(gui), "work-area-not-current");
         for (const char* address : {"127.0.0.1", "127.0.0.2"}) server.SetServerState(address, "Active");
         return true;
       }},
      {"current again with the same session", [&] { return stateText() == "Connected"; }},
      {"closed",
       [&] {
         Window(gui)->close();
         return true;
       }},
  });
  EXPECT_EQ(w.Exec(), 0) << "stuck at: " << script.Stuck();
  EXPECT_EQ(lost.size(), 1);
  EXPECT_EQ(server.Count("POST", "/api/authorization"), 1u) << "the session came back, no new login";
}

// The host's dialog around the log viewer, as the general settings page will open it: 800 by 600,
// titled "Logs", a Close button, the area without its own; `dark` switches the palette.
constexpr const char* kLogsDialog = R"(
import QtQuick
import QtQuick.Controls
import qt_common_gui 1.0
ApplicationWindow {
    id: win
    property bool dark: false
    width: 800
    height: 600
    visible: true
    Dialog {
        id: logs_popup
        objectName: "logsPopup"
        palette.window: win.dark ? "#2b2d30" : "#efefef"
        palette.windowText: win.dark ? "#e4e4e4" : "#1f1f1f"
        palette.base: win.dark ? "#1e1f22" : "#ffffff"
        palette.alternateBase: win.dark ? "#26282b" : "#f5f5f5"
        palette.text: win.dark ? "#e4e4e4" : "#1f1f1f"
        palette.button: win.dark ? "#3c3f41" : "#e6e6e6"
        palette.buttonText: win.dark ? "#e4e4e4" : "#1f1f1f"
        palette.mid: win.dark ? "#55585c" : "#b8b8b8"
        palette.midlight: win.dark ? "#45484c" : "#d6d6d6"
        palette.light: win.dark ? "#505357" : "#ffffff"
        palette.dark: win.dark ? "#1a1b1d" : "#a0a0a0"
        palette.highlight: win.dark ? "#2f65ca" : "#308cc6"
        palette.highlightedText: "#ffffff"
        title: qsTranslate("GeneralSettingsArea", "Logs")
        standardButtons: Dialog.Close
        width: Math.min(800, parent.width)
        height: Math.min(600, parent.height)
        visible: true
        closePolicy: Popup.NoAutoClose
        DebugLogArea {
            objectName: "debugLogArea"
            anchors.fill: parent
            // The popup's palette reaches the items inside it only when handed over.
            palette: logs_popup.palette
            debugLogger: _debug_logger
            closeButtonVisible: false
        }
    }
}
)";

// As the entry point does: a sniffer keeps the records from before the brain exists, Exec hands
// it to the bridge's viewer first. After the login the viewer's list is the log's own sequence
// of records from the marker on (the test log's sniffer sees the same records), each once.
TEST(MainWindow, LogViewerHoldsTheStartUpAndLoginLinesInOrder) {
  std::shared_ptr<IDebugLog> log = Environment()->DebugLog();
  const int level = log->SetLogLevel(4);  // the REST client's state changes
  const bool restWasOn = log->SetLogEnabled(L"RestClient", true);
  auto sniffer = std::make_unique<QtCommon::UiDebugLogSniffer>();
  sniffer->keepRecords = true;
  log->LogRecord(L"log viewer marker");
  sim::Server server(test::ConsolePairConfig());
  ASSERT_TRUE(server.Start());
  test::GuiHarness h({{L"P1", test::SimProfile(L"P1", server.Port())}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  auto app = test::MakeApp();
  auto rows = [&] {
    QStringList texts;
    const QAbstractItemModel* model = gui.Bridge().debugLogger()->debugLogRecordsModel();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString line = model->index(row, 0).data().toString();
      texts << line.mid(line.indexOf(" @ ", line.indexOf(" @ ") + 3) + 3).chopped(2);
    }
    return texts;
  };
  QStringList shown;
  std::unique_ptr<QQuickWindow> dialog;
  Script script({
      {"login enabled", [&] { return LoginEnabled(gui); }},
      {"logging in",
       [&] {
         TypeLoginAndEnter(gui);
         return true;
       }},
      {"logged in and the viewer caught up",
       [&] {
         if (!gui.Bridge().dataLoaded()) return false;
         shown = rows();
         return shown.filter("to PollingNotifications").size() > 0;
       }},
      {"the viewer's dialog open",
       [&] {
         gui.Engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
         gui.Engine()->rootContext()->setContextProperty("_debug_logger", gui.Bridge().debugLogger());
         QQmlComponent component(gui.Engine());
         component.setData(kLogsDialog, QUrl(QStringLiteral("qrc:/test/LogsDialog.qml")));
         dialog.reset(qobject_cast<QQuickWindow*>(component.create()));
         EXPECT_NE(dialog, nullptr) << component.errorString().toStdString();
         return true;
       }},
      {"shots of both pages, light and dark, at the end of the list",
       [&] {
         if (!dialog) return true;
         auto* list = dialog->findChild<QQuickItem*>("recordsList");
         auto* popup = dialog->findChild<QObject*>("logsPopup");
         if (!list || !popup || !popup->property("opened").toBool() || !list->property("atYEnd").toBool()) return false;
         QObject* tabs = dialog->findChild<QObject*>("debugLogTabs");
         for (const bool dark : {false, true}) {
           dialog->setProperty("dark", dark);
           const QString theme = dark ? "dark" : "light";
           tabs->setProperty("currentIndex", 0);
           SaveOwnThemeShot(dialog.get(), "debuglog-" + theme);
           tabs->setProperty("currentIndex", 1);
           SaveOwnThemeShot(dialog.get(), "debuglog-settings-" + theme);
         }
         dialog.reset();
         return true;
       }},
      {"closed",
       [&] {
         Window(gui)->close();
         return true;
       }},
  });
  const int result = gui.Exec(std::move(app), std::move(sniffer));
  log->SetLogLevel(level);
  log->SetLogEnabled(L"RestClient", restWasOn);
  EXPECT_EQ(result, 0) << "stuck at: " << script.Stuck();
  test::FlushEnvironmentLog();
  QStringList logged;
  for (const IDebugLog::LogItem& item : test::LogRecords()) logged << QtCommon::stdWToQString(item.text);
  const qsizetype from = logged.indexOf("log viewer marker");
  ASSERT_GE(from, 0);
  ASSERT_EQ(shown.value(0), "log viewer marker");
  ASSERT_LE(shown.size(), logged.size() - from);
  EXPECT_EQ(shown, logged.mid(from, shown.size()));
  // Start-up first, then the login's state changes in their order.
  const auto at = [&](const QString& part) {
    for (qsizetype i = 0; i < shown.size(); ++i)
      if (shown[i].contains(part)) return i;
    return qsizetype{-1};
  };
  EXPECT_GE(at("VoderBrain"), 0);
  EXPECT_LT(at("VoderBrain"), at("to WaitingSessionId"));
  EXPECT_LT(at("to WaitingSessionId"), at("to LoadingInitialData"));
  EXPECT_LT(at("to LoadingInitialData"), at("to PollingNotifications"));
}

// A device list above the answer limit: its request fails with an error-list entry naming the
// request and the limit, and the window keeps answering (its form takes input, it closes with 0).
TEST(MainWindow, AListAboveTheAnswerLimitFailsAndTheWindowStaysUsable) {
  sim::Config config = test::ConsolePairConfig();
  std::string devices = "[";
  for (int i = 0; i < 5000; ++i)
    devices += std::string(i == 0 ? "" : ",") + R"({"Id":"dev-)" + std::to_string(i) + R"("})";
  devices += "]";
  for (sim::Route& route : config.routes)
    if (route.path == "/api/devices") route.body = devices;
  Web::SetMaxAnswerBytes(64 << 10);
  sim::Server server(config);
  ASSERT_TRUE(server.Start());
  test::GuiHarness h({{L"P1", test::SimProfile(L"P1", server.Port())}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  QStringList errors;
  QObject::connect(&gui.Bridge(), &Ui::QmlBridge::newErrorAdded,
                   [&](const QString&, const QString& text, int) { errors << text; });
  auto app = test::MakeApp();
  Script script({
      {"login enabled",
       [&] {
         auto* button = Find(gui, "loginButton");
         return button && button->property("enabled").toBool();
       }},
      {"logging in",
       [&] {
         Find(gui, "loginField")->setProperty("text", "admin");
         Find(gui, "passwordField")->setProperty("text", "admin-pass");
         Find(gui, "passwordField")->forceActiveFocus();
         QTest::keyClick(Window(gui), Qt::Key_Return);
         return true;
       }},
      {"the limit named on the error list",
       [&] { return errors.join("\n").contains("failed: the answer is larger than the limit of 65536 bytes"); }},
      {"the window answers",
       [&] {
         auto* field = Find(gui, "loginField");
         field->setProperty("text", "still here");
         return field->property("text").toString() == "still here" && server.Count("GET", "/api/devices") >= 1;
       }},
      {"closed",
       [&] {
         Window(gui)->close();
         return true;
       }},
  });
  const int result = gui.Exec(std::move(app), nullptr);
  Web::SetMaxAnswerBytes(Web::kDefaultMaxAnswerBytes);
  EXPECT_EQ(result, 0) << "stuck at: " << script.Stuck() << "\n" << errors.join("\n").toStdString();
  EXPECT_FALSE(gui.Bridge().dataLoaded());
}

// The window a console that cannot start shows: the reason as plain, selectable text, and a
// button that ends the program.
TEST(MainWindow, StartFailureWindowShowsTheReasonAsText) {
  auto app = test::MakeApp();
  QQmlApplicationEngine engine;
  const QString reason =
      "CANNOT READ STORAGE: The stored value /x/storage/<b>A</b>.json could not be read, and "
      "setting it aside into /x/storage-set-aside failed: Not a directory";
  engine.setInitialProperties({{"reason", reason}});
  engine.load(QUrl("qrc:/qt/qml/voder/gui/qml/StartFailure.qml"));
  ASSERT_EQ(engine.rootObjects().size(), 1);
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_NE(window, nullptr);
  auto* text = window->findChild<QQuickItem*>("startFailureReason");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->property("text").toString(), reason);
  EXPECT_EQ(text->property("textFormat").toInt(), 0);  // TextEdit.PlainText
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  SaveScreenshot(window, "start-failure");
}

}  // namespace
