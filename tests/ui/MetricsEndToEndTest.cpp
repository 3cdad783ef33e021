// The metrics sources of the real console against the demo intercom: both servers' core texts and
// tables fill, and a device's tables follow the simulator's figures, which move on with every
// second answer, resetting only when they changed.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <iostream>

#include "UiTestSupport.h"
#include "ui/diagnostics/MetricsModel.h"

namespace {

using namespace TolVoder;
using Ui::MetricsModelRole;
using Ui::MetricsSide;
using Ui::MetricsTableType;

TEST(MetricsEndToEnd, ServerStatisticsFillAndDeviceTablesFollowChangingFigures) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("voder", "voder-demo"));
  sim::Intercom& demo = h.demo;

  Ui::ServerMetricsSource& servers = h.Gui().ServerMetrics();
  QSignalSpy textA(&servers, &Ui::ServerMetricsSource::serverACoreStatisticsChanged);
  QSignalSpy textB(&servers, &Ui::ServerMetricsSource::serverBCoreStatisticsChanged);
  Ui::MetricsModel serverB;
  serverB.setMetricsSource(&servers);
  serverB.setMetricsSide(MetricsSide::ServerB);
  servers.getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole::A);
  servers.getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole::B);
  ASSERT_TRUE(test::PumpUntil([&] { return textA.count() == 1 && textB.count() == 1; }));
  for (const QString& text : {textA[0][0].toString(), textB[0][0].toString()}) {
    EXPECT_TRUE(text.startsWith("CPU load\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Event queue\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Memory\n")) << text.toStdString();
  }
  ASSERT_EQ(serverB.rowCount(), 9);
  EXPECT_TRUE(serverB.data(serverB.index(5, 2)).toString().toLongLong() > 0);  // mixing time, average

  Ui::DeviceMetricsSource& device = h.Gui().DeviceMetrics();
  Ui::MetricsModel counters;
  counters.setTableType(MetricsTableType::CountersPeriod);
  counters.setMetricsSide(MetricsSide::Server);
  counters.setMetricsSource(&device);
  QSignalSpy resets(&counters, &QAbstractItemModel::modelReset);
  const auto sent = [&] { return counters.data(counters.index(4, 1)).toString(); };
  device.setLoadDeviceId("KP412-01");
  device.setAutoLoadDeviceMetrics(true);
  ASSERT_TRUE(test::PumpUntil([&] { return resets.count() == 1; }));
  const QString first = sent();
  EXPECT_FALSE(first.isEmpty());
  // The cycle asks once a second; the second answer repeats the first, the third moves on.
  ASSERT_TRUE(test::PumpUntil([&] { return sent() != first; }));
  EXPECT_EQ(sent().toLongLong(), first.toLongLong() + 50);
  device.setAutoLoadDeviceMetrics(false);
  const std::size_t answers = demo.Rest().Count("GET", "/api/device/KP412-01/metrics");
  // Every second answer differs: at most one reset per two answers, rounded up.
  EXPECT_GE(answers, 3u);
  EXPECT_LE(static_cast<std::size_t>(resets.count()), (answers + 1) / 2);
  std::cout << "device metrics answers " << answers << ", table resets " << resets.count() << "\n";
}

}  // namespace
