// Two consoles, started as the program starts them, against the demo intercom in-process: each
// logs in and finishes its initial load; an intercom-settings change made through the first
// console's bridge reaches the simulator and comes back, as the server's notification signalled
// on the session link, into both bridges.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "rest/IRestClient.h"
#include "ui/UiSettingsObjects.h"
#include "ui/manager/IntercomDataManager.h"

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

// A long device list is built over several steps: the console says it has loaded only once the
// listed devices are all in its tree, since what looks abonents up then (the stored control
// cells) takes one it cannot find for one that is gone.
TEST(DemoEndToEnd, LoadedIsSaidOnceEveryListedDeviceIsInTheTree) {
  test::LoggedInDemo h;
  std::string error;
  ASSERT_TRUE(h.demo.Start(&error)) << error;
  h.harness = std::make_unique<test::GuiHarness>(std::vector<Storage::SetValuesArgItem>{
      {L"P1", test::DemoProfile(L"P1", h.demo)}, {TolVoder::VoderConfigKey, test::ConfigChoosing(L"P1")}});
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  manager.SetResetStepSize(1);  // a step per abonent
  std::vector<std::size_t> devicesWhenLoaded;
  QObject::connect(&h.Bridge(), &Ui::QmlBridge::dataLoadedChanged, [&](bool loaded) {
    if (loaded) devicesWhenLoaded.push_back(manager.GetDevicesList().size());
  });
  ASSERT_TRUE(h.harness->brain.Start());
  ASSERT_TRUE(test::PumpUntil([&] { return h.Bridge().logIn("admin", "admin-pass") != -1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return h.Bridge().dataLoaded(); }));
  EXPECT_EQ(devicesWhenLoaded, (std::vector<std::size_t>{16}));
  EXPECT_NE(manager.GetAbonentEntryById("KP403BP-17.01"), nullptr);
  EXPECT_NE(manager.GetAbonentEntryById("SIP-11.01"), nullptr);
}

}  // namespace
