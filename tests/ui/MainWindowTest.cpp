// The console's window, offscreen: it loads without QML warnings, shows server texts literally,
// and, driven through Exec against the demo intercom, logs in with password and Enter (the initial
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
  sim::Intercom demo(test::DemoOptions());
  ASSERT_TRUE(demo.Start());
  sim::Server& server = demo.Rest();
  test::GuiHarness h({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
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

}  // namespace
