// The logging tab's tables in the GUI controller: the logging services of the initial load and of
// the change notification reach both service lists on the GUI thread, a session reset empties
// them and keeps the rows, and a table's reports reach the bridge's error list.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/RestClientEvents.h"
#include "rest/SettingsNotifications.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Fixture with a started console core. The first test fires events at the core and pumps the GUI
// loop until both tables' service lists have the expected size, because delivery is asynchronous.
// The second feeds JSON straight to two tables and reads the bridge's error signal.
class LogTablesHandOver : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.brain.Start()); }
  int Services(Ui::ServiceLogTableModel& model) {
    return static_cast<int>(model.evtLogStatisticsConfig()->services().size());
  }

  // Declared before the harness, so the application is constructed first and destroyed last.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
};

TEST_F(LogTablesHandOver, ServicesArriveChangeAndGoWithTheSession) {
  Ui::LogsModel& logs = h.Gui().ActionLog();
  Ui::StatisticsModel& statistics = h.Gui().ConnectionStatistics();
  // This one row is loaded up front so that the check after the session reset has something to
  // lose.
  ASSERT_EQ(logs.setJsonData(R"({"Logs":[{}]})"), 1);
  auto list = std::make_shared<std::vector<RestApi::EventLogQueryServiceConfig>>(
      std::vector<RestApi::EventLogQueryServiceConfig>{{L"https://log-a/", L"u", L"p"}, {L"http:", L"", L""}});
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      K::GetLoggingServicesListRequest, Ev::RestClientDataReceivedResult(list), 1));
  ASSERT_TRUE(test::PumpUntil([&] { return Services(logs) == 1 && Services(statistics) == 1; }));
  EXPECT_EQ(statistics.evtLogStatisticsConfig()->services()[0].toMap().value("text").toString(), "https://log-a");

  RestApi::EventLogQueryServiceInfo info;
  // Two services after one must give 2, not 3: the notification replaces the list instead of
  // adding to it.
  info.EventLogQueryServices = {{L"https://b", L"", L""}, {L"https://c", L"", L""}};
  Ev::NotifyList batch;
  // The list holds unique pointers, which an initializer list could not move in.
  batch.push_back(std::make_unique<RestApi::EventLogQueryServicesChangeNotify>(info));
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientNotificationsReceived>(std::make_shared<Ev::NotifyList>(std::move(batch))));
  ASSERT_TRUE(test::PumpUntil([&] { return Services(logs) == 2 && Services(statistics) == 2; }));

  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  ASSERT_TRUE(test::PumpUntil([&] { return Services(logs) == 0 && Services(statistics) == 0; }));
  EXPECT_EQ(logs.loadedCount(), 1);
}

TEST_F(LogTablesHandOver, ReportsReachTheErrorList) {
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
  // Of the two entries only the one without the unknown action type counts, hence 1.
  EXPECT_EQ(h.Gui().AuditLog().setJsonData(R"({"Logs":[{},{"ActionType":"Nope"}]})"), 1);
  EXPECT_EQ(h.Gui().SystemLog().setJsonData(
                R"({"Logs":[{}],"Messages":[{"Type":0,"LoadedFromDateTime":"2024/05/06 07:00:00.000",)"
                R"("LoadedUntilDateTime":"2024/05/06 08:00:00.000","RowsLimit":10}]})"),
            1);
  // Nothing is pumped here, so both reports must be signalled during the calls, in call order; the
  // assertion also guards the indexing below.
  ASSERT_EQ(errors.count(), 2);
  EXPECT_TRUE(errors[0][1].toString().contains("could not be read")) << errors[0][1].toString().toStdString();
  EXPECT_TRUE(errors[1][1].toString().startsWith("Too many rows")) << errors[1][1].toString().toStdString();
}

}  // namespace
