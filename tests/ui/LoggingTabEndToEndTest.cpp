// The console's window, offscreen, against the demo intercom in-process with its event-log
// service over HTTPS: logged in, the Logging tab opened by its shortcut's signal, a title typed
// into the statistics filter and "Request" clicked; the rows appear in the page's table and the
// service saw one GET of "/statistics" carrying that filter as its only header of ours.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <set>
#include <string>

#include "UiTestSupport.h"

namespace {

using namespace TolVoder;
using test::Script;
using test::Window;

template <class T = QQuickItem>
T* Find(GuiController& gui, const char* name) {
  QQuickWindow* window = Window(gui);
  return window == nullptr ? nullptr : window->findChild<T*>(name);
}

QObject* Obj(QObject* owner, const char* property) {
  return owner ? owner->property(property).value<QObject*>() : nullptr;
}

// The item a QML function of `owner` returns for `index`, or null.
QObject* Call(QObject* owner, const char* function, int index) {
  QVariant result;
  if (!owner || !QMetaObject::invokeMethod(owner, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, index)))
    return nullptr;
  return result.value<QObject*>();
}

TEST(LoggingTabEndToEnd, RequestedStatisticsAppearAndTheServiceSawTheFilterHeader) {
  sim::Intercom demo(test::DemoOptions());
  std::string error;
  ASSERT_TRUE(demo.Start(&error)) << error;
  ASSERT_EQ(demo.EventLog().BaseUrl().rfind("https://", 0), 0u);
  test::GuiHarness h({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  auto app = test::MakeApp();
  QObject* page = nullptr;
  QAbstractItemModel* table = nullptr;
  Script script({
      {"login enabled",
       [&] {
         auto* button = Find(gui, "loginButton");
         return button && button->property("enabled").toBool();
       }},
      {"login sent",
       [&] {
         Find(gui, "loginField")->setProperty("text", "admin");
         Find(gui, "passwordField")->setProperty("text", "admin-pass");
         return QMetaObject::invokeMethod(Find<QObject>(gui, "loginForm"), "logIn");
       }},
      {"data loaded with the demo's event-log service",
       [&] {
         return gui.Bridge().dataLoaded() && Find(gui, "workArea") && Find(gui, "workArea")->isVisible() &&
                gui.ConnectionStatistics().evtLogStatisticsConfig()->services().size() == 1;
       }},
      {"Logging opened", [&] { return QMetaObject::invokeMethod(Window(gui), "openStatisticsTab"); }},
      {"the statistics page made",
       [&] {
         // Screens made by the tabs' loaders are reached through the areas, not as children.
         QObject* area = Call(Find<QObject>(gui, "workArea"), "screenAt", 4);
         if (!area || !area->property("isCurrent").toBool()) return false;
         EXPECT_EQ(area->property("serviceUrl").toString().toStdString(), demo.EventLog().BaseUrl());
         page = Call(area, "pageAt", 0);
         table = qobject_cast<QAbstractItemModel*>(Obj(page, "sortModel"));
         return page != nullptr && table != nullptr;
       }},
      {"a title typed and Request clicked",
       [&] {
         QObject* field = page->findChild<QObject*>("connectionTitleFilter");
         auto* button = qobject_cast<QQuickItem*>(Obj(Obj(page, "requestButtons"), "requestButton"));
         if (!field || !button || !button->isVisible() || !button->isEnabled()) return false;
         field->setProperty("text", "hotline");
         const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
         QTest::mouseClick(Window(gui), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
         return true;
       }},
      {"the rows shown",
       [&] {
         return page->property("resultMsg").toString().startsWith("Last loaded on ") && table->rowCount() == 1 &&
                gui.ConnectionStatistics().rowCount() == 1;
       }},
      {"closed",
       [&] {
         Window(gui)->close();
         return true;
       }},
  });
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << script.Stuck();

  // One GET, with the typed filter and nothing else of the console's: no credentials, no body.
  const std::vector<sim::EventLogRequest> requests = demo.EventLog().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/statistics");
  EXPECT_EQ(requests[0].status, 200);
  const std::set<std::string> transport = {"Host", "Connection", "User-Agent", "Content-Length"};
  std::map<std::string, std::string> ours;
  for (const auto& [name, value] : requests[0].headers)
    if (!transport.count(name)) ours[name] = value;
  EXPECT_EQ(ours, (std::map<std::string, std::string>{{"ConnectionTitlePattern", "hotline"}}));
}

}  // namespace
