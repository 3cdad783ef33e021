// Two consoles, started as the program starts them, against the demo intercom in-process: each
// logs in and finishes its initial load; an intercom-settings change made through the first
// console's bridge reaches the simulator and comes back, as the server's notification signalled
// on the session link, into both bridges.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/IRestClient.h"
#include "ui/UiSettingsObjects.h"

namespace {

using namespace TolVoder;

TEST(DemoEndToEnd, AnIntercomSettingChangeReachesTheServerAndComesBackIntoBothConsoles) {
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  test::GuiHarness& first = *consoles.first;
  test::GuiHarness& second = *consoles.second;
  Ui::QmlBridge& one = first.Bridge();
  Ui::QmlBridge& two = second.Bridge();
  EXPECT_EQ(two.serverIntercomConfig()->statisticsRecordsMaxDaysAlive(), 90u);

  QSignalSpy oneChanged(&one, &Ui::QmlBridge::serverIntercomConfigChanged);
  one.serverIntercomConfig()->setStatisticsRecordsMaxDaysAlive(45);
  one.updateServerIntercomConfig();
  ASSERT_TRUE(test::PumpUntil([&] { return two.serverIntercomConfig()->statisticsRecordsMaxDaysAlive() == 45u; }));
  ASSERT_TRUE(test::PumpUntil([&] { return oneChanged.count() >= 1; }));
  EXPECT_EQ(one.serverIntercomConfig()->statisticsRecordsMaxDaysAlive(), 45u);

  std::size_t puts = 0;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == "PUT" && request.path == "/api/server_intercom_config") {
      ++puts;
      EXPECT_NE(request.body.find("\"StatisticsRecordsMaxDaysAlive\":45"), std::string::npos) << request.body;
      EXPECT_EQ(request.status, 200);
    }
  EXPECT_EQ(puts, 1u);
  // Each console fetched the notification after its signal.
  EXPECT_GE(demo.Rest().Count("GET", "/api/notify"), 2u);
}

}  // namespace
