// The server metrics source: requests per server, the core text laid out line by line, every
// statistics and counters cell from its member, members missing or of another kind, and answers
// that change nothing, each logged once.
#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>

#include "base/utfconv.h"
#include "support/TestEnvironment.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/ServerMetricsSource.h"

namespace {

using namespace TolVoder::Ui;
using Type = MetricsTableType;
using Role = MetricsModelRole;
using Side = MetricsSide;
using Redundancy::RedundancyRoleA;
using Redundancy::RedundancyRoleB;

std::wstring Fixture(const char* name) {
  QFile file(QStringLiteral(IC_METRICS_FIXTURES "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return text::UTF8_UTF16(file.readAll().toStdString());
}

const QString kTab(9, QLatin1Char(' '));

class ServerMetricsSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnvironmentLog().SetLogLevel(4);
    test::ClearLog();
  }
  QVariant Cell(Role role, int row, Type type = Type::StatisticsPeriod, Side side = Side::ServerA) const {
    return source.GetData(role, row, type, side);
  }
  std::size_t Logged() const { return test::LogTextsWith(L"ServerMetricsSource").size(); }
  test::FakeRestClient rest;
  ServerMetricsSource source{rest};
};

TEST_F(ServerMetricsSourceTest, RequestsNameTheServer) {
  source.getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole::B);
  source.getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole::A);
  ASSERT_EQ(rest.calls.size(), 2u);
  EXPECT_EQ(rest.calls[0].name, "GetServerStatistics");
  EXPECT_EQ(rest.calls[0].json, "B");
  EXPECT_EQ(rest.calls[1].json, "A");
}

TEST_F(ServerMetricsSourceTest, CoreTextAndOneSignalPerServer) {
  QSignalSpy textA(&source, &ServerMetricsSource::serverACoreStatisticsChanged);
  QSignalSpy textB(&source, &ServerMetricsSource::serverBCoreStatisticsChanged);
  QSignalSpy received(&source, &IMetricsSource::metricsReceived);
  source.UpdateServerStats(Fixture("server_full.json"), RedundancyRoleB);
  ASSERT_EQ(textB.count(), 1);
  EXPECT_EQ(textA.count(), 0);
  EXPECT_EQ(received.count(), 1);
  const QString expected =
      "CPU load\n" + kTab + "Avg (%): 3\n" + kTab + "Max (%): 10\n" + kTab + "Min (%): 1\n" + "Event queue\n" + kTab +
      "Avg event processing duration (ms): 64\n" + kTab + "Max event processing duration (ms): 850\n" + kTab +
      "Min event processing duration (ms): 12\n" + kTab + "Load (%): 2\n" + kTab + "Events count: 4294967296\n" +
      "Memory\n" + kTab + "Private (KB): 182452\n" + kTab + "Shared (KB): 24576\n" + kTab + "Total (KB): 207028\n";
  EXPECT_EQ(textB[0][0].toString(), expected);
  // Server B's figures only: A stays empty.
  EXPECT_EQ(Cell(Role::Avg, 1, Type::StatisticsPeriod, Side::ServerB), "40");
  EXPECT_FALSE(Cell(Role::Avg, 1).isValid());

  source.UpdateServerStats(Fixture("server_odd_kinds.json"), RedundancyRoleA);
  ASSERT_EQ(textA.count(), 1);
  // CPU without "min" reads 0; the event queue is no object and the memory figures are unreadable.
  EXPECT_EQ(textA[0][0].toString(), "CPU load\n" + kTab + "Avg (%): 3\n" + kTab + "Max (%): 10\n" + kTab +
                                        "Min (%): 0\n" + "Memory\n" + kTab + "Private (KB): 0\n" + kTab +
                                        "Shared (KB): 0\n" + kTab + "Total (KB): 0\n");
  EXPECT_EQ(ServerMetricsSource::GetFormattedCoreStatistics(JSON::Value()), QString());
}

TEST_F(ServerMetricsSourceTest, EveryCellFromItsMember) {
  source.UpdateServerStats(Fixture("server_full.json"), RedundancyRoleA);
  struct Case {
    int row;
    QString name;
    int mark;
    QStringList values;  // Avg, Min, Max, Steps
  };
  const int ok = int(MetricsValidationType::Ok), none = int(MetricsValidationType::None);
  // Figures above 2^31 and 2^32 show whole.
  const Case cases[] = {
      {0, "Number of streams per mixer, total streams: 8", ok, {"1", "1", "2", "10"}},
      {1, "Number of devices per 1 stream", none, {"40", "38", "42", "11"}},
      {2, "Total mixing cycle time (µs)", int(MetricsValidationType::Warning), {"900", "800", "1000", "12"}},
      {3, "    Connection table rebuild time (µs)", none, {"21", "20", "22", "13"}},
      {4, "    Round-trip time with audio processing (µs)", none, {"31", "30", "32", "14"}},
      {5, "    Mixing time (µs)", none, {"41", "40", "42", "15"}},
      {6, "    Time to clear input buffers (µs)", none, {"51", "50", "52", "16"}},
      {7, "    Time to clear output buffers (µs)", none, {"61", "60", "62", "17"}},
      {8, "Downtime (µs)", none, {"3000000000", "-5", "5000000000", "18"}},
      {9, "Name err", none, {}},
  };
  const Role figures[] = {Role::Avg, Role::Min, Role::Max, Role::Steps};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Cell(Role::Name, c.row).toString(), c.name);
    EXPECT_EQ(Cell(Role::ValidationField, c.row), c.mark);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Cell(figures[k], c.row), c.values.isEmpty() ? QVariant() : QVariant(c.values[k])) << k;
    EXPECT_FALSE(Cell(Role::Value, c.row).isValid());
  }
  EXPECT_EQ(Cell(Role::Name, 0, Type::CountersPeriod), "Number of mixer connections");
  EXPECT_EQ(Cell(Role::Value, 0, Type::CountersPeriod), 12);
  EXPECT_EQ(Cell(Role::Name, 1, Type::CountersPeriod), "Number of synchronization errors in the mixer");
  EXPECT_EQ(Cell(Role::Value, 1, Type::CountersPeriod), Q_INT64_C(4294967296));
  EXPECT_EQ(Cell(Role::ValidationField, 1, Type::CountersPeriod), none);
  EXPECT_EQ(Cell(Role::Name, 2, Type::CountersPeriod), QString());
  EXPECT_FALSE(Cell(Role::Value, 2, Type::CountersPeriod).isValid());

  // Row counts are fixed; device sides and other tables have no cells.
  EXPECT_EQ(source.GetRowCount(Type::StatisticsPeriod), 9);
  EXPECT_EQ(source.GetRowCount(Type::CountersPeriod), 2);
  EXPECT_EQ(source.GetRowCount(Type::StatisticsLifecycle), 0);
  EXPECT_EQ(source.GetRowCount(Type::CountersLifecycle), 0);
  EXPECT_FALSE(Cell(Role::Name, 0, Type::StatisticsPeriod, Side::Client).isValid());
  EXPECT_FALSE(Cell(Role::Name, 0, Type::CountersLifecycle).isValid());
}

TEST_F(ServerMetricsSourceTest, MissingNumbersReadAsZeroAndMissingStatisticsAsEmptyCells) {
  source.UpdateServerStats(Fixture("server_odd_kinds.json"), RedundancyRoleA);
  const int ok = int(MetricsValidationType::Ok), none = int(MetricsValidationType::None);
  // "ThreadsCount" without "available" nor "validation".
  EXPECT_EQ(Cell(Role::Name, 0), "Number of streams per mixer, total streams: 0");
  EXPECT_EQ(Cell(Role::ValidationField, 0), none);
  EXPECT_EQ(Cell(Role::Avg, 0), "2");
  EXPECT_EQ(Cell(Role::Min, 0), "0");
  // "ChannelsCount" is a text: missing.
  EXPECT_FALSE(Cell(Role::Avg, 1).isValid());
  // An unknown validation text is Ok.
  EXPECT_EQ(Cell(Role::ValidationField, 2), ok);
  EXPECT_EQ(Cell(Role::Avg, 2), "7");
  // A floating "val" and a "min" of another kind read as 0.
  EXPECT_EQ(Cell(Role::Avg, 5), "0");
  EXPECT_EQ(Cell(Role::Min, 5), "0");
  EXPECT_FALSE(Cell(Role::Avg, 8).isValid());
  EXPECT_EQ(Cell(Role::Value, 0, Type::CountersPeriod), 0);
  EXPECT_EQ(Cell(Role::Value, 1, Type::CountersPeriod), 0);

  // A validation that is no object reads as Ok; one without a text value too.
  source.UpdateServerStats(
      LR"({"Core": {}, "RtpMixer": {"ThreadsCount": {"validation": "Error"},
      "TotalTime": {"validation": {"val": 2}}}})",
      RedundancyRoleA);
  EXPECT_EQ(Cell(Role::ValidationField, 0), ok);
  EXPECT_EQ(Cell(Role::ValidationField, 2), ok);
  source.UpdateServerStats(LR"({"Core": {}, "RtpMixer": {"TotalTime": {"validation": {"val": "Error"}}}})",
                           RedundancyRoleA);
  EXPECT_EQ(Cell(Role::ValidationField, 2), int(MetricsValidationType::Error));

  // A count of steps below zero shows as none, in the cell and in the core text.
  QString core;
  QObject::connect(&source, &ServerMetricsSource::serverACoreStatisticsChanged,
                   [&](const QString& text) { core = text; });
  source.UpdateServerStats(
      LR"({"Core": {"EventProcessingTime": {"steps": {"val": -5}}},
      "RtpMixer": {"WaitTime": {"steps": {"val": -5}}}})",
      RedundancyRoleA);
  EXPECT_EQ(Cell(Role::Steps, 8), "0");
  EXPECT_TRUE(core.contains(QStringLiteral("Events count: 0\n"))) << core.toStdString();
}

TEST_F(ServerMetricsSourceTest, UnusableAnswersChangeNothingAndAreLoggedOnce) {
  source.UpdateServerStats(Fixture("server_full.json"), RedundancyRoleA);
  QSignalSpy textA(&source, &ServerMetricsSource::serverACoreStatisticsChanged);
  QSignalSpy received(&source, &IMetricsSource::metricsReceived);
  for (const std::wstring& answer : {Fixture("server_no_core.json"), Fixture("server_core_not_object.json"),
                                     std::wstring(L"{\"Core\": {"), std::wstring(L"[]"), std::wstring()}) {
    source.UpdateServerStats(answer, RedundancyRoleA);
    EXPECT_EQ(Cell(Role::Avg, 1), "40");
  }
  EXPECT_EQ(textA.count(), 0);
  EXPECT_EQ(received.count(), 0);
  EXPECT_EQ(Logged(), 1u);
  // Server B's first unusable answer is its own line; after a usable answer the next bad one is too.
  source.UpdateServerStats(L"not json", RedundancyRoleB);
  EXPECT_EQ(Logged(), 2u);
  source.UpdateServerStats(Fixture("server_full.json"), RedundancyRoleA);
  source.UpdateServerStats(L"not json", RedundancyRoleA);
  EXPECT_EQ(Logged(), 3u);
  // A role of neither server stores nothing and sends nothing.
  received.clear();
  source.UpdateServerStats(Fixture("server_odd_kinds.json"), static_cast<Redundancy::RedundancyRole>(5));
  EXPECT_EQ(received.count(), 0);
  EXPECT_EQ(Cell(Role::Avg, 1), "40");
}

}  // namespace
