// Device metrics and server statistics answers reach the metrics sources on the GUI thread, the
// statistics of each server by the kind of its request.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/DeviceMetrics.h"
#include "rest/RestClientEvents.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Feeds REST answers straight into the started brain as events, so no server is needed and each
// test chooses the request kind that an answer claims to belong to.
class MetricsHandOver : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.brain.Start()); }
  // Only fires the event; the sources change later, so a test must pump the event loop before it
  // checks them.
  void Deliver(K kind, Ev::RestClientDataReceivedResult result) {
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(kind, std::move(result), 1));
  }

  // Declared before the harness, so the application is constructed first and destroyed last.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
};

TEST_F(MetricsHandOver, AnswersReachTheirSourcesOnTheGuiThread) {
  Ui::DeviceMetricsSource& device = h.Gui().DeviceMetrics();
  Ui::ServerMetricsSource& server = h.Gui().ServerMetrics();
  QSignalSpy deviceReceived(&device, &Ui::IMetricsSource::metricsReceived);
  QSignalSpy textA(&server, &Ui::ServerMetricsSource::serverACoreStatisticsChanged);
  QSignalSpy textB(&server, &Ui::ServerMetricsSource::serverBCoreStatisticsChanged);

  auto metrics = std::make_shared<RestApi::DeviceMetrics>();
  metrics->DeviceId = L"kp412-01";
  // Comes back below as "7", the value in row 0 of the server side's period counters.
  metrics->ServerSideState.Receiver.StreamErrors = 7;
  Deliver(K::DeviceMetricsRequest, Ev::RestClientDataReceivedResult(metrics));
  const std::wstring answer = LR"({"Core": {"Memory": {"total": {"val": 5}}}, "RtpMixer": {}})";
  // A text of another kind is no server's statistics.
  Deliver(K::DeviceMetricsRequest, Ev::RestClientDataReceivedResult(answer));
  // B is answered before A and with a different text, so swapped servers would fail the checks
  // below.
  Deliver(K::ServerBGetStatisticsRequest, Ev::RestClientDataReceivedResult(answer));
  Deliver(K::ServerAGetStatisticsRequest,
          Ev::RestClientDataReceivedResult(std::wstring(LR"({"Core": {}, "RtpMixer": {}})")));
  ASSERT_TRUE(test::PumpUntil([&] { return deviceReceived.count() == 1 && textA.count() == 1 && textB.count() == 1; }));
  EXPECT_EQ(
      device.GetData(Ui::MetricsModelRole::Value, 0, Ui::MetricsTableType::CountersPeriod, Ui::MetricsSide::Server),
      "7");
  EXPECT_TRUE(textB[0][0].toString().endsWith("Total (KB): 5\n"));
  // An empty "Core" gives an empty text, but the change signal is still emitted, as the wait above
  // requires.
  EXPECT_EQ(textA[0][0].toString(), QString());
}

}  // namespace
