// The console's window, offscreen: it loads without QML warnings, shows server texts literally,
// and, driven through Exec against the simulator, logs in with password and Enter (the initial
// load gives dataLoaded and the work area), is kicked out
// back to the form and closes with 0. Screenshots go to <build>/screenshots.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "core/EnvTestSupport.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"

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

void SaveScreenshot(QQuickWindow* window, const QString& name) {
  const QString folder = QStringLiteral(IC_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grabWindow().save(folder + "/" + name + ".png"));
}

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
         auto* error = Find<QQuickItem>(gui, "errorText");
         return gui.Bridge().loggedIn() && error && error->property("text").toString().startsWith("<i>");
       }},
      {"closed",
       [&] {
         EXPECT_EQ(Window(gui)->title(), "Tolvane Administrator - <b>x</b>");
         EXPECT_EQ(Find<QQuickItem>(gui, "errorText")->property("textFormat").toInt(), 0);  // Text.PlainText
         // No keyboard state to read offscreen: the Caps Lock hint stays hidden.
         EXPECT_NE(Find<QQuickItem>(gui, "capsLockHint"), nullptr);
         EXPECT_FALSE(Find<QQuickItem>(gui, "loginForm")->property("capsLockEnabled").toBool());
         Window(gui)->close();
         return true;
       }},
  });
  result = gui.Exec(std::move(app), nullptr);
  EXPECT_EQ(result, 0) << "stuck at: " << script.Stuck();
  qInstallMessageHandler(nullptr);
  warnings << g_warnings;
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST(MainWindow, LogsInAtTheSimulatorAndIsKickedOutBackToTheForm) {
  sim::Server server(test::ConsolePairConfig());
  ASSERT_TRUE(server.Start());
  test::GuiHarness h({{L"P1", test::SimProfile(L"P1", server.Port())}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  auto app = test::MakeApp();
  std::string session;
  Script script({
      {"login enabled once A is Active",
       [&] {
         auto* button = Find(gui, "loginButton");
         return button && button->property("enabled").toBool();
       }},
      {"password and Enter",
       [&] {
         SaveScreenshot(Window(gui), "login-form");
         Find(gui, "loginField")->setProperty("text", "admin");
         auto* password = Find(gui, "passwordField");
         password->setProperty("text", "admin-pass");
         password->forceActiveFocus();
         QTest::keyClick(Window(gui), Qt::Key_Return);
         return true;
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
      {"login stored, window shown",
       [&] {
         auto profile = AsValue<ServerConnectionValue>(h.brain.Get(L"P1"));
         if (!profile || profile->Login != L"admin") return false;
         SaveScreenshot(Window(gui), "logged-in");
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
  const int result = gui.Exec(std::move(app), nullptr);
  EXPECT_EQ(result, 0) << "stuck at: " << script.Stuck();
  EXPECT_EQ(server.LoginOfSession(session), "");  // the server forgot the kicked-out session
  EXPECT_EQ(server.Count("POST", "/api/authorization"), 1u);
  EXPECT_FALSE(gui.Bridge().dataLoaded());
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
