// Looking up a device's RTP figures in collected families: every getter's label set (written
// out as the texts a snapshot carries), the conversions, kind and exact-label matching, and
// another device's figures left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/metrics/ClientMetricsParser.h"

namespace {

using metrics::ClientMetric;
using metrics::ClientMetricsParser;
using metrics::MetricFamily;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Puts the device label in front of the given pairs. The order is of no importance, because Family
// sorts the labels when it builds its tables.
ClientMetric Make(const std::string& device, const Pairs& pairs, ClientMetric::Variant value) {
  ClientMetric m;
  m.labels.emplace_back("device_id", device);
  for (const auto& [name, text] : pairs) m.labels.emplace_back(name, text);
  m.value = std::move(value);
  return m;
}

// The tables must be built after the metrics are in place, since lookups by label go through them.
// A family returned without this step would not have its metrics indexed.
MetricFamily Family(std::vector<ClientMetric> metrics) {
  MetricFamily f;
  f.metrics = std::move(metrics);
  f.UpdateLookupTables();
  return f;
}

// The maximum follows from the average, so records made with different averages differ in two
// fields and a getter that returns the wrong one fails the comparison.
ClientMetric::DurationStat Duration(long avg) {
  ClientMetric::DurationStat d;
  d.steps = 4;
  d.min = 1;
  d.max = 2 * avg;
  d.avg = avg;
  d.ratio = 0.25;
  return d;
}

// Label pairs shared by many figures. A lookup compares complete label sets, so changing one of
// these texts makes the getters that use it find nothing.
const std::pair<std::string, std::string> kRecv{"comp_id", "receiver"}, kSend{"comp_id", "rtp_sender"},
    kPeriod{"observation_period", "lifecycle"};
std::pair<std::string, std::string> Param(const char* id) { return {"param_id", id}; }
std::pair<std::string, std::string> Net(const char* n) { return {"net", n}; }

// Every figure of device "dev", each with a value of its own.
std::vector<MetricFamily> Snapshot(const std::string& device = "dev") {
  using C = ClientMetric::Counter;
  using G = ClientMetric::Gauge;
  ClientMetric::ValueStat size;
  size.steps = 3;
  size.avg = 40.5;
  size.precision = 3;
  // Counters, buffer and error figures, and durations sit in separate families, so a lookup has to
  // go on past a family without a match. The period label belongs only to the totals of data and
  // audio; adding or dropping a pair would break the exact match. Some entries put the net label
  // before the parameter, which shows that order does not count.
  return {
      Family({Make(device, {kRecv, Param("packets_count"), Net("0")}, C(10)),
              Make(device, {kRecv, Param("packets_count"), Net("1")}, C(11)),
              Make(device, {kRecv, Param("dropped_packets")}, C(3)),
              Make(device, {kRecv, Param("total_stream_errors")}, C(4)),
              Make(device, {kRecv, Net("0"), Param("total_data_processed"), kPeriod}, C(1600)),
              Make(device, {kRecv, Net("1"), Param("total_data_processed"), kPeriod}, C(1700)),
              Make(device, {kRecv, Param("total_audio_processed_mks"), kPeriod}, C(1999999)),
              Make(device, {kSend, Param("packets_count")}, C(20)),
              Make(device, {kSend, Param("total_data_processed"), kPeriod}, C(2100)),
              Make(device, {kSend, Param("total_audio_processed_mks"), kPeriod}, C(-1999))}),
      Family({Make(device, {Param("buffer_size")}, size), Make(device, {Param("last_pull_err_time")}, G(1234.9)),
              Make(device, {Param("last_push_err_time")}, G(-7.8)),
              Make(device, {Param("last_drop_packet_time")}, G(5e15))}),
      Family({Make(device, {kRecv, Param("processing_total_time"), Net("0")}, Duration(60)),
              Make(device, {kRecv, Param("processing_total_time"), Net("1")}, Duration(61)),
              Make(device, {kRecv, Param("processing_idle_time"), Net("0")}, Duration(80)),
              Make(device, {kRecv, Param("processing_idle_time"), Net("1")}, Duration(81)),
              Make(device, {kRecv, Param("decoding_time")}, Duration(90)),
              Make(device, {kSend, Param("encoding_time_statistics")}, Duration(100)),
              Make(device, {kSend, Param("send_packets_time_statistics")}, Duration(110)),
              Make(device, {kSend, Param("processing_total_time")}, Duration(120)),
              Make(device, {kSend, Param("processing_idle_time")}, Duration(130))}),
  };
}

TEST(ClientMetricsParser, EveryGetterFindsItsFigure) {
  // Kept in a named variable because the parser reads the list again on each call, so the list has
  // to outlive the parser.
  const auto families = Snapshot();
  const ClientMetricsParser p(L"dev", families);
  // The getters return optionals. Comparing with a plain number therefore fails both for a wrong
  // figure and for an absent one.
  EXPECT_EQ(p.GetRecvPacketsCount(0), 10);
  EXPECT_EQ(p.GetRecvPacketsCount(1), 11);
  EXPECT_EQ(p.GetRecvDroppedPacketsCount(), 3);
  EXPECT_EQ(p.GetRecvStreamErrorsCount(), 4);
  EXPECT_EQ(p.GetRecvTotalDataAmountProcessed(0), 1600);
  EXPECT_EQ(p.GetRecvTotalDataAmountProcessed(1), 1700);
  EXPECT_EQ(p.GetRecvTotalDataLengthProcessed(), 1999);  // microseconds to milliseconds, truncated
  EXPECT_EQ(p.GetSentPacketsCount(), 20);
  EXPECT_EQ(p.GetSentTotalDataAmountProcessed(), 2100);
  // -1999 / 1000 is -1 in integer division; rounding down would give -2.
  EXPECT_EQ(p.GetSentTotalDataLengthProcessed(), -1);  // toward zero
  // Stops the test before the next line dereferences an empty optional, which would be undefined
  // behaviour.
  ASSERT_TRUE(p.GetRecvBufferSizeLength());
  EXPECT_EQ(*p.GetRecvBufferSizeLength(), std::get<ClientMetric::ValueStat>(families[1].metrics[0].value));
  // Gauges hold doubles and are cut toward zero: 1234.9 gives 1234 and -7.8 gives -7.
  EXPECT_EQ(p.GetLastPullErrorTime(), 1234);
  EXPECT_EQ(p.GetLastPushErrorTime(), -7);
  // 5e15 needs more than 32 bits but lies below 2^53, so a double holds it exactly and the
  // conversion loses nothing.
  EXPECT_EQ(p.GetLastDropPacketTime(), 5000000000000000);
  EXPECT_EQ(p.GetRecvProcessingTime(0), Duration(60));
  EXPECT_EQ(p.GetRecvProcessingTime(1), Duration(61));
  EXPECT_EQ(p.GetRecvProcessingIdleTime(0), Duration(80));
  EXPECT_EQ(p.GetRecvProcessingIdleTime(1), Duration(81));
  // Here just the average of the record comes back, 90 from Duration(90), while getters such as
  // GetRecvProcessingTime return the whole record.
  EXPECT_EQ(p.GetRecvDecodingTimeAvg(), 90);
  EXPECT_EQ(p.GetSentEncodingTime(), Duration(100));
  EXPECT_EQ(p.GetSentPacketsProcessingTimeAvg(), 110);
  EXPECT_EQ(p.GetSentProcessingTime(), Duration(120));
  EXPECT_EQ(p.GetSentProcessingIdleTime(), Duration(130));
  // Only two networks exist.
  EXPECT_FALSE(p.GetRecvPacketsCount(2));
  EXPECT_FALSE(p.GetRecvProcessingTime(2));
  EXPECT_FALSE(p.GetRecvProcessingIdleTime(7));
  EXPECT_FALSE(p.GetRecvTotalDataAmountProcessed(2));
}

TEST(ClientMetricsParser, NothingOfAnotherDeviceOrAnEmptyList) {
  const std::vector<MetricFamily> none;
  // Holds the same figures with the same remaining labels, so the device label alone decides that
  // nothing is found.
  const auto others = Snapshot("other");
  // The loop runs over pointers, so neither list is copied and the parser refers to objects that
  // live through the whole test.
  for (const auto* families : {&none, &others}) {
    const ClientMetricsParser p(L"dev", *families);
    EXPECT_FALSE(p.GetRecvPacketsCount(0));
    EXPECT_FALSE(p.GetSentPacketsCount());
    EXPECT_FALSE(p.GetRecvBufferSizeLength());
    EXPECT_FALSE(p.GetRecvProcessingTime(1));
    EXPECT_FALSE(p.GetRecvDecodingTimeAvg());
    EXPECT_FALSE(p.GetSentTotalDataLengthProcessed());
    EXPECT_FALSE(p.GetLastDropPacketTime());
  }
  // Counterpart to the loop: the same list does answer for its own device, so the empty results
  // above come from the device id and not from a broken snapshot.
  const ClientMetricsParser other(L"other", others);
  EXPECT_EQ(other.GetSentPacketsCount(), 20);
  // The bytes c3 a4 are U+00E4 in UTF-8. The parser gets the id as wide text and has to convert it
  // before comparing it with the narrow label. The letter t is no hex digit, so it ends the
  // escape.
  const auto wide = Snapshot("Ger\xc3\xa4t");  // the device id's UTF-8 form
  EXPECT_EQ(ClientMetricsParser(L"Ger\u00e4t", wide).GetSentPacketsCount(), 20);
}

TEST(ClientMetricsParser, LabelsMustMatchExactlyAndTheKindMustFit) {
  const Pairs dropped{kRecv, Param("dropped_packets")};
  // Families are tried in order. The first has one label too many, and the second matches by
  // labels but holds a Gauge, which must not end the search; the third supplies 6.
  std::vector<MetricFamily> families{
      Family({Make("dev", {kRecv, Param("dropped_packets"), Net("0")}, ClientMetric::Counter(99))}),  // extra label
      Family({Make("dev", dropped, ClientMetric::Gauge(5))}),                                         // wrong kind
      Family({Make("dev", dropped, ClientMetric::Counter(6))}),
      Family({Make("dev", dropped, ClientMetric::Counter(7))}),  // a later family loses
  };
  const ClientMetricsParser p(L"dev", families);
  EXPECT_EQ(p.GetRecvDroppedPacketsCount(), 6);
  // Removes both fitting counters and leaves the two families that do not match. The parser was
  // made before this change and must still notice it.
  families.erase(families.begin() + 2, families.end());
  EXPECT_FALSE(p.GetRecvDroppedPacketsCount());  // the list is read on every call
}

TEST(ClientMetricsParser, GaugesThatAreNoIntegerGiveNothing) {
  // A 64-bit signed integer ends near 9.22e18, so 9.3e18 lies just outside on either side.
  // Converting such a double, an infinity or NaN to an integer is undefined in C++, so the range
  // has to be checked before the cast.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 9.3e18, -9.3e18}) {
    const std::vector<MetricFamily> families{
        Family({Make("dev", {Param("last_pull_err_time")}, ClientMetric::Gauge(bad))})};
    EXPECT_FALSE(ClientMetricsParser(L"dev", families).GetLastPullErrorTime()) << bad;
  }
}

}  // namespace
