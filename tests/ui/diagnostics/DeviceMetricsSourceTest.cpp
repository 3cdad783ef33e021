// The device metrics source: the loading cycle driven by hand over a recording REST client, the
// answers of fixtures/ (one per case) and every row of every table and side from its field.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <memory>

#include "base/json/JsonValue.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceMetricsSource.h"

namespace {

using namespace TolVoder::Ui;
using Type = MetricsTableType;
using Role = MetricsModelRole;
using Side = MetricsSide;

// The program's one application, shared with the other tests of the folder.
QCoreApplication& App() { return test::App(); }

// Each call parses the fixture afresh, so a test may alter the record it gets without touching
// another's. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value; a missing or malformed file therefore fails the test but still yields a non-null record.
std::shared_ptr<RestApi::DeviceMetrics> Answer(const char* fixture) {
  QFile file(QStringLiteral(IC_METRICS_FIXTURES "/") + fixture);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fixture;
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(file.readAll().toStdString(), value)) << fixture;
  auto metrics = std::make_shared<RestApi::DeviceMetrics>();
  metrics->SetFromJson(value);
  return metrics;
}

// The source is built over `rest` and declared after it, so it is destroyed first. No test here
// runs the event loop: ticks and answers are handed in by hand.
class DeviceMetricsSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  int Requests() const {
    int count = 0;
    for (const auto& call : rest.calls) count += call.name == "GetDeviceMetrics";
    return count;
  }
  QVariant Cell(Role role, int row, Type type, Side side = Side::Server) const {
    return source->GetData(role, row, type, side);
  }
  test::FakeRestClient rest;
  std::unique_ptr<DeviceMetricsSource> source = std::make_unique<DeviceMetricsSource>(rest);
};

// The request count runs 0, 1, 2, 3 through the whole test, so each step depends on the ones
// before it. A tick is played by invoking the slot by name, which works only while
// `LoadMetricsSlot` stays known to Qt's meta-object system; caller and source share a thread, so
// the call is direct and its effect can be checked on the next line.
TEST_F(DeviceMetricsSourceTest, LoadingCycleAsksForTheChosenDeviceOnlyWhileOn) {
  const QTimer& timer = source->LoadTimer();
  EXPECT_TRUE(timer.isSingleShot());
  EXPECT_EQ(timer.interval(), 1000);

  // Without a device nothing is asked, but the cycle runs.
  source->setAutoLoadDeviceMetrics(true);
  EXPECT_EQ(Requests(), 0);
  EXPECT_TRUE(timer.isActive());
  QMetaObject::invokeMethod(source.get(), "LoadMetricsSlot");
  EXPECT_EQ(Requests(), 0);

  // Choosing a device while the cycle is on asks at once, without waiting for the 1000 ms tick.
  source->setLoadDeviceId("kp412-01");
  ASSERT_EQ(Requests(), 1);
  EXPECT_EQ(rest.Last("GetDeviceMetrics")->json, "kp412-01");
  source->setLoadDeviceId("kp412-01");  // the same device: nothing
  EXPECT_EQ(Requests(), 1);
  QMetaObject::invokeMethod(source.get(), "LoadMetricsSlot");
  EXPECT_EQ(Requests(), 2);
  EXPECT_TRUE(timer.isActive());

  // Off: no request, the cycle stops, and a late tick does nothing; on again asks at once.
  source->setAutoLoadDeviceMetrics(false);
  EXPECT_FALSE(timer.isActive());
  // Stopping the timer is not enough for a tick already on its way, so the slot has to respect the
  // switch itself.
  QMetaObject::invokeMethod(source.get(), "LoadMetricsSlot");
  // Remembered though nothing is asked while off: the count stays 2, and the request made after
  // switching on names kp408-02.
  source->setLoadDeviceId("kp408-02");
  EXPECT_EQ(Requests(), 2);
  source->setAutoLoadDeviceMetrics(true);
  // Repeating the same value is no change: the two calls make one request, so the count goes from
  // 2 to 3, not 4.
  source->setAutoLoadDeviceMetrics(true);
  ASSERT_EQ(Requests(), 3);
  EXPECT_EQ(rest.Last("GetDeviceMetrics")->json, "kp408-02");

  // Clearing the device keeps the cycle without asking.
  source->setLoadDeviceId("");
  QMetaObject::invokeMethod(source.get(), "LoadMetricsSlot");
  EXPECT_EQ(Requests(), 3);
  EXPECT_TRUE(timer.isActive());
}

TEST_F(DeviceMetricsSourceTest, EqualAnswersEmitOnceAndTheFlagsFollow) {
  QSignalSpy received(source.get(), &IMetricsSource::metricsReceived);
  QSignalSpy onlyServer(source.get(), &DeviceMetricsSource::onlyServerSideChanged);
  QSignalSpy desync(source.get(), &DeviceMetricsSource::timeDesynchronizationChanged);
  // Before the first answer the source counts as server-only and not desynchronized, so the first
  // two-sided answer flips both flags.
  EXPECT_TRUE(source->onlyServerSide());
  EXPECT_FALSE(source->timeDesynchronization());

  source->OnDeviceMetricsReceived(nullptr);
  EXPECT_EQ(received.count(), 0);

  auto both = Answer("device_both_sides.json");
  source->OnDeviceMetricsReceived(both);
  EXPECT_EQ(received.count(), 1);
  EXPECT_FALSE(source->onlyServerSide());
  EXPECT_TRUE(source->timeDesynchronization());
  EXPECT_EQ(onlyServer.count(), 1);
  EXPECT_EQ(desync.count(), 1);

  // Only the time stamp differs: nothing.
  auto later = Answer("device_both_sides.json");
  // This separately parsed record differs from the first only in address and time stamp, so
  // silence here shows that the figures are compared by content and the stamp is left out.
  later->Timestamp += 1000;
  source->OnDeviceMetricsReceived(later);
  EXPECT_EQ(received.count(), 1);

  source->OnDeviceMetricsReceived(Answer("device_server_only.json"));
  EXPECT_EQ(received.count(), 2);
  EXPECT_TRUE(source->onlyServerSide());
  EXPECT_FALSE(source->timeDesynchronization());
  EXPECT_EQ(onlyServer.count(), 2);
  EXPECT_EQ(desync.count(), 2);
  EXPECT_FALSE(Cell(Role::Name, 0, Type::CountersPeriod, Side::Client).isValid());
  EXPECT_EQ(Cell(Role::Value, 0, Type::CountersPeriod, Side::Server), "1004");
}

TEST_F(DeviceMetricsSourceTest, NoFiguresYetOrAfterSwitchingOffGiveInvalidCellsWithTheRowCountsKept) {
  // Used twice, before the first answer and after switching off, because both states must look
  // alike. StatisticsLifecycle is not probed for cells, as it has no rows.
  const auto expectEmpty = [&] {
    for (Type type : {Type::StatisticsPeriod, Type::CountersPeriod, Type::CountersLifecycle})
      for (Role role : {Role::ValidationField, Role::Name, Role::Avg, Role::Value})
        EXPECT_FALSE(Cell(role, 0, type).isValid());
    // Row counts belong to the table type, not to the answer: 8, 0, 5 and 5 hold without figures
    // too.
    EXPECT_EQ(source->GetRowCount(Type::StatisticsPeriod), 8);
    EXPECT_EQ(source->GetRowCount(Type::StatisticsLifecycle), 0);
    EXPECT_EQ(source->GetRowCount(Type::CountersPeriod), 5);
    EXPECT_EQ(source->GetRowCount(Type::CountersLifecycle), 5);
  };
  expectEmpty();
  source->setAutoLoadDeviceMetrics(true);
  source->OnDeviceMetricsReceived(Answer("device_both_sides.json"));
  EXPECT_TRUE(Cell(Role::Name, 0, Type::StatisticsPeriod).isValid());
  // Created after the answer, so it counts only what switching off emits. That is nothing: this
  // signal does not tell a listener that the cells went empty.
  QSignalSpy received(source.get(), &IMetricsSource::metricsReceived);
  source->setAutoLoadDeviceMetrics(false);
  expectEmpty();
  EXPECT_EQ(received.count(), 0);
  EXPECT_FALSE(source->onlyServerSide());  // kept until the next answer
}

TEST_F(DeviceMetricsSourceTest, EveryRowFromItsField) {
  source->OnDeviceMetricsReceived(Answer("device_both_sides.json"));
  struct Case {
    Type type;
    int row;
    QString name;
    QStringList values;  // Avg, Min, Max, Steps for statistics; Value for counters
  };
  // Figures above 2^31 and 2^32 show whole.
  const Case cases[] = {
      {Type::StatisticsPeriod, 0, "Total receiver processing time (µs), network 1", {"11", "12", "13", "14"}},
      {Type::StatisticsPeriod, 1, "Total receiver processing time (µs), network 2", {"21", "22", "23", "24"}},
      {Type::StatisticsPeriod, 2, "Receiver packet waiting time (µs), network 1", {"31", "32", "33", "34"}},
      {Type::StatisticsPeriod, 3, "Receiver packet waiting time (µs), network 2", {"41", "42", "4294967301", "44"}},
      {Type::StatisticsPeriod, 4, "Buffer size occupied (ms), max: 200", {"12", "2", "30", "1005"}},
      {Type::StatisticsPeriod, 5, "Decoding time at sender", {"51", "52", "53", "54"}},
      {Type::StatisticsPeriod, 6, "Total processing time at sender", {"61", "62", "63", "64"}},
      {Type::StatisticsPeriod, 7, "Waiting time in sender", {"71", "72", "73", "74"}},
      {Type::StatisticsPeriod, 8, "Name err", {}},
      {Type::CountersPeriod, 0, "Number of errors in RTP stream (synchronization failures)", {"1004"}},
      {Type::CountersPeriod, 1, "Number of dropped packets in RTP stream", {"1003"}},
      {Type::CountersPeriod, 2, "Number of received packets, network 1", {"1001"}},
      {Type::CountersPeriod, 3, "Number of received packets, network 2", {"1002"}},
      {Type::CountersPeriod, 4, "Number of packets sent", {"3000000000"}},
      {Type::CountersPeriod, 5, "Name err", {}},
      {Type::CountersLifecycle, 0, "Received data size in bytes, network 1", {"5000000000 (64.00 kb/s)"}},
      {Type::CountersLifecycle, 1, "Received data size in bytes, network 2", {"1006 (1535.50 kb/s)"}},
      {Type::CountersLifecycle, 2, "Receiver uptime (µs)", {"480000000"}},
      {Type::CountersLifecycle, 3, "Size of sent data in bytes", {"1007 (8.25 kb/s)"}},
      {Type::CountersLifecycle, 4, "Sender uptime (µs)", {"1008"}},
      {Type::CountersLifecycle, -1, "Name err", {}},
  };
  // Kept in the order of `Case::values`, since the loop pairs them by index. In row 3 the third
  // role, Max, meets 4294967301, which is 2^32 + 5 and would read 5 if cut to 32 bits.
  const Role statistics[] = {Role::Avg, Role::Min, Role::Max, Role::Steps};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " row " << c.row);
    EXPECT_EQ(Cell(Role::Name, c.row, c.type).toString(), c.name);
    // On the server side only the buffer row carries a mark; the other rows, those outside the
    // table included, answer None instead of an invalid cell.
    const int mark = c.type == Type::StatisticsPeriod && c.row == 4 ? int(MetricsValidationType::Warning)
                                                                    : int(MetricsValidationType::None);
    EXPECT_EQ(Cell(Role::ValidationField, c.row, c.type), mark);
    // Rows one past the end (8 and 5) and row -1 still give a name and a mark, but no figures, so
    // a wrong index never shows another row's numbers.
    if (c.values.isEmpty()) {
      EXPECT_FALSE(Cell(Role::Avg, c.row, c.type).isValid());
      EXPECT_FALSE(Cell(Role::Value, c.row, c.type).isValid());
    } else if (c.type == Type::StatisticsPeriod) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(Cell(statistics[k], c.row, c.type).toString(), c.values[k]) << k;
      EXPECT_EQ(Cell(Role::Value, c.row, c.type), QString());
    } else {
      EXPECT_EQ(Cell(Role::Value, c.row, c.type).toString(), c.values[0]);
    }
  }
  // The client end has figures of its own and its own buffer mark.
  EXPECT_EQ(Cell(Role::Value, 0, Type::CountersPeriod, Side::Client), "2004");
  EXPECT_EQ(Cell(Role::Name, 4, Type::StatisticsPeriod, Side::Client), "Buffer size occupied (ms), max: 64");
  // Name and mark come from the side asked for: the same row has a maximum of 64 and an Error
  // here, against 200 and a Warning on the server side.
  EXPECT_EQ(Cell(Role::ValidationField, 4, Type::StatisticsPeriod, Side::Client), int(MetricsValidationType::Error));
  // Server sides and the lifecycle statistics belong to no device table.
  EXPECT_FALSE(Cell(Role::Name, 0, Type::StatisticsPeriod, Side::ServerA).isValid());
  EXPECT_FALSE(Cell(Role::Name, 0, Type::StatisticsLifecycle).isValid());
}

// Per-network lists are indexed by network, element 0 for network 1, and an answer may hold fewer
// than two elements. Each cut below must empty the cells of the missing networks only.
TEST_F(DeviceMetricsSourceTest, ShortPerNetworkListsLeaveThatNetworksCellsEmpty) {
  auto metrics = Answer("device_server_only.json");
  auto& receiver = metrics->ServerSideState.Receiver;
  receiver.PacketsProcessed.resize(1);
  receiver.ProcessingTime.resize(1);
  receiver.ProcessingIdleTime.clear();
  // Only the bitrate is cut. The amount for network 2 is still there, yet row 1 needs both parts
  // of "amount (rate)" and so goes empty.
  receiver.TotalDataAmountProcessedBitrate.resize(1);
  source->OnDeviceMetricsReceived(metrics);
  EXPECT_EQ(Cell(Role::Avg, 0, Type::StatisticsPeriod), "11");
  EXPECT_FALSE(Cell(Role::Avg, 1, Type::StatisticsPeriod).isValid());
  EXPECT_FALSE(Cell(Role::Steps, 2, Type::StatisticsPeriod).isValid());
  EXPECT_FALSE(Cell(Role::Max, 3, Type::StatisticsPeriod).isValid());
  EXPECT_EQ(Cell(Role::Value, 2, Type::CountersPeriod), "1001");
  EXPECT_FALSE(Cell(Role::Value, 3, Type::CountersPeriod).isValid());
  EXPECT_EQ(Cell(Role::Value, 0, Type::CountersLifecycle), "5000000000 (64.00 kb/s)");
  EXPECT_FALSE(Cell(Role::Value, 1, Type::CountersLifecycle).isValid());
  EXPECT_EQ(Cell(Role::Name, 1, Type::CountersLifecycle), "Received data size in bytes, network 2");
}

// The field holds milliseconds and the cell shows microseconds, so 480000 ms reads 480000000.
// INT64_MAX times 1000 does not fit into 64 bits; the expected text is the largest value followed
// by three zeros.
TEST_F(DeviceMetricsSourceTest, UptimeInMicrosecondsNeverOverflows) {
  auto metrics = Answer("device_server_only.json");
  metrics->ServerSideState.Receiver.TotalAudioLengthProcessedMs = INT64_MAX;
  source->OnDeviceMetricsReceived(metrics);
  EXPECT_EQ(Cell(Role::Value, 2, Type::CountersLifecycle), "9223372036854775807000");
  metrics = Answer("device_server_only.json");
  // Zero is the case where appending three zeros as text would give "0000"; the cell must read a
  // plain "0".
  metrics->ServerSideState.Receiver.TotalAudioLengthProcessedMs = 0;
  source->OnDeviceMetricsReceived(metrics);
  EXPECT_EQ(Cell(Role::Value, 2, Type::CountersLifecycle), "0");
}

}  // namespace
