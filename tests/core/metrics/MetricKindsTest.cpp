/*
 * Checks the live metric kinds that gather values and hand them over as ClientMetric records.
 * Values go in through calls such as Increment, Set, Observe or Begin and End, and Collect returns
 * a snapshot without resetting the metric. The statistics are restarted through Get(true) instead.
 * Clear differs by kind, and for a histogram it affects just the sum. Time is either bracketed
 * between two clock readings or supplied by the test, so no case depends on how fast it runs.
 */
#include "core/metrics/Benchmark.h"
#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/metrics/Gauge.h"
#include "core/metrics/Histogram.h"
#include "core/metrics/Info.h"
#include "core/metrics/ValueStat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using metrics::ClientMetric;

namespace {

// Cuts nanoseconds to microseconds, the unit of the metric time stamps, so the two can be
// compared.
std::int64_t NowUs() { return metrics::NowNs() / 1000; }

}  // namespace

TEST(MetricKinds, CounterGaugeInfo) {
  metrics::Counter<long> counter;
  counter.Increment();
  counter.Increment(4);
  counter.Increment(0);
  // A negative step is ignored: 1 + 4 + 0 leaves 5, and a counter does not go down.
  counter.Increment(-5);
  EXPECT_EQ(counter.Value(), 5);
  const std::int64_t before = NowUs();
  ClientMetric c = counter.Collect();
  EXPECT_EQ(std::get<ClientMetric::Counter>(c.value).value, 5);
  EXPECT_GE(c.timestamp, before);
  EXPECT_EQ(counter.Value(), 5);  // collecting resets nothing
  counter.Clear();
  EXPECT_EQ(counter.Value(), 0);

  metrics::Counter<int> negative;
  negative.Increment(3);
  EXPECT_EQ(std::get<ClientMetric::Counter>(negative.Collect().value).value, 3);
  metrics::Counter<unsigned long> big;
  big.Increment(std::numeric_limits<unsigned long>::max());
  EXPECT_EQ(std::get<ClientMetric::Counter>(big.Collect().value).value, -1);  // bit for bit

  metrics::Gauge<unsigned long> gauge;
  gauge.Set(std::numeric_limits<unsigned long>::max());
  // A double cannot hold 2^64 - 1. Both the stored value and this literal round to 2^64, so they
  // compare equal.
  EXPECT_EQ(std::get<ClientMetric::Gauge>(gauge.Collect().value).value, 18446744073709551615.0);
  metrics::Gauge<int> signedGauge;
  signedGauge.Set(-7);
  EXPECT_EQ(std::get<ClientMetric::Gauge>(signedGauge.Collect().value).value, -7.0);

  metrics::Info<std::string> info;
  info.Set("версия 2");
  EXPECT_EQ(std::get<ClientMetric::Info>(info.Collect().value).value, "версия 2");
  info.Clear();
  EXPECT_EQ(std::get<ClientMetric::Info>(info.Collect().value).value, "");
}

TEST(MetricKinds, ValueStatistic) {
  metrics::ValueStat<double> stat;
  EXPECT_TRUE(stat.IsEmpty());
  EXPECT_EQ(stat.Get(false), metrics::ValueStatData<double>());
  const ClientMetric empty = stat.Collect();
  // A statistic without values collects as a default metric, so readers must not assume a
  // ValueStat alternative here; std::get would throw.
  EXPECT_EQ(empty, ClientMetric());  // a Counter 0 with time stamp 0

  const std::int64_t before = metrics::NowNs();
  stat.Observe(5);
  stat.Observe(3);
  stat.Observe(9);
  const std::int64_t after = metrics::NowNs();
  auto data = stat.Get(false);
  EXPECT_EQ(data.steps, 3u);
  EXPECT_EQ(data.min, 3);
  EXPECT_EQ(data.max, 9);
  EXPECT_DOUBLE_EQ(data.avg, 17.0 / 3);
  EXPECT_GE(data.maxTimePoint.time_since_epoch().count(), before);
  EXPECT_LE(data.maxTimePoint.time_since_epoch().count(), after);
  // The time of the maximum moves only on a strictly greater value, so it keeps marking when 9 was
  // first seen.
  stat.Observe(9);  // an equal value is no new maximum
  EXPECT_EQ(stat.Get(false).maxTimePoint, data.maxTimePoint);

  const ClientMetric collected = stat.Collect();
  const auto& record = std::get<ClientMetric::ValueStat>(collected.value);
  EXPECT_EQ(record.steps, 4u);
  EXPECT_DOUBLE_EQ(record.avg, 26.0 / 4);
  EXPECT_GT(collected.timestamp, 0);

  // Still four steps after Collect, which proves that collecting did not reset; the true argument
  // here does, once the data is read.
  EXPECT_EQ(stat.Get(true).steps, 4u);
  EXPECT_TRUE(stat.IsEmpty());
  // A negative value shows that the old maximum is really gone: compared with a leftover 9 or 0,
  // -1 would not become the maximum.
  stat.Observe(-1);  // the first value after a reset starts everything again
  data = stat.Get(false);
  EXPECT_EQ(data.steps, 1u);
  EXPECT_EQ(data.min, -1);
  EXPECT_EQ(data.max, -1);
  EXPECT_EQ(data.avg, -1);

  metrics::ValueStat<int> ints;
  ints.Observe(-3);
  ints.Observe(-4);
  // The average is divided in the value type: -7 / 2 is -3. The collected record holds -3.0 and
  // not -3.5, because it is converted after the division.
  EXPECT_EQ(ints.Get(false).avg, -3);  // truncated toward zero
  EXPECT_DOUBLE_EQ(std::get<ClientMetric::ValueStat>(ints.Collect().value).avg, -3.0);
  metrics::ValueStat<unsigned int> wrap;
  wrap.Observe(4000000000u);
  wrap.Observe(4000000000u);  // the 32-bit sum wraps
  // 8000000000 - 4294967296 = 3705032704, and half of that is 1852516352.
  EXPECT_EQ(wrap.Get(false).avg, (8000000000u % 4294967296u) / 2);
}

TEST(MetricKinds, DurationStatistic) {
  metrics::DurationStat<long> stat;
  auto data = stat.Get(false);
  EXPECT_EQ(data.steps, 0u);
  EXPECT_EQ(data.min, -1);
  EXPECT_EQ(stat.Collect(), ClientMetric());

  stat.Begin(100);
  stat.End(130);
  stat.Begin(200);
  stat.End(260);
  data = stat.Get(false);
  EXPECT_EQ(data.steps, 2u);
  EXPECT_EQ(data.min, 30);
  EXPECT_EQ(data.max, 60);
  EXPECT_EQ(data.avg, 45);
  // Busy time is 30 + 60 = 90, and the observed span runs from 100 to 260, which is 160, so the
  // ratio is 0.5625.
  EXPECT_DOUBLE_EQ(data.ratio, 90.0 / 160);
  const auto record = std::get<ClientMetric::DurationStat>(stat.Collect().value);
  EXPECT_EQ(record.avg, 45);
  EXPECT_DOUBLE_EQ(record.ratio, 90.0 / 160);

  // End alone opens the next interval.
  metrics::DurationStat<long> ends;
  // The first End has no start to measure from, so it records no step but opens an interval at 10.
  // The next one closes it: 25 - 10 = 15.
  ends.End(10);
  EXPECT_EQ(ends.Get(false).steps, 0u);
  ends.End(25);
  data = ends.Get(true);
  EXPECT_EQ(data.steps, 1u);
  EXPECT_EQ(data.min, 15);
  EXPECT_DOUBLE_EQ(data.ratio, 1.0);

  // After a reset the running interval is still measured, and the busy ratio covers only the
  // time observed since the reset.
  ends.End(45);
  ends.End(50);
  data = ends.Get(false);
  EXPECT_EQ(data.steps, 2u);
  EXPECT_EQ(data.min, 5);
  EXPECT_EQ(data.max, 20);
  EXPECT_DOUBLE_EQ(data.ratio, 1.0);

  metrics::DurationStat<double> floating;
  // Start and end are passed together. The length of 2.5 is cut to 2 in the collected record,
  // whose fields are integers.
  floating.Observe(1.0, 3.5);
  const auto truncated = std::get<ClientMetric::DurationStat>(floating.Collect().value);
  EXPECT_EQ(truncated.max, 2);
  EXPECT_EQ(truncated.avg, 2);
}

TEST(MetricKinds, Histogram) {
  // Bounds are inclusive, so 10 falls in the first bucket, 15 in the second, and 25 in the extra
  // one without limit. The cumulative counts are 1, 2 and 3.
  metrics::Histogram<long> h({10, 20});
  h.Observe(10);
  h.Observe(15);
  h.Observe(25);
  auto collected = std::get<ClientMetric::Histogram>(h.Collect().value);
  EXPECT_EQ(collected.count, 3u);
  EXPECT_EQ(collected.sum, 50);
  ASSERT_EQ(collected.buckets.size(), 3u);
  EXPECT_EQ(collected.buckets[0], ClientMetric::Bucket(1, 10));
  EXPECT_EQ(collected.buckets[1], ClientMetric::Bucket(2, 20));
  EXPECT_EQ(collected.buckets[2], ClientMetric::Bucket(3, std::numeric_limits<double>::infinity()));

  // One count is needed for each bucket, the unlimited one included, so two counts for three
  // buckets throw. The totals below show that nothing was added before the throw.
  EXPECT_THROW(h.ObserveMultiple({1, 1}, 5), std::length_error);
  // The negative count is ignored, so the total grows by 2 to 5. The second argument is added to
  // the sum once, whatever the counts are: 50 + 7 = 57.
  h.ObserveMultiple({2, 0, -4}, 7);
  collected = std::get<ClientMetric::Histogram>(h.Collect().value);
  EXPECT_EQ(collected.buckets[0].cumulativeCount, 3u);
  EXPECT_EQ(collected.count, 5u);
  EXPECT_EQ(collected.sum, 57);

  h.Clear();
  collected = std::get<ClientMetric::Histogram>(h.Collect().value);
  EXPECT_EQ(collected.sum, 0);
  // Clear sets the sum to zero but leaves the bucket counts as they were.
  EXPECT_EQ(collected.count, 5u);

  // Without bounds there are no buckets at all, so even a single count is too many, yet the sum
  // still grows: 3 + 2 = 5.
  metrics::Histogram<int> none;
  none.Observe(3);
  EXPECT_THROW(none.ObserveMultiple({1}, 1), std::length_error);
  none.ObserveMultiple({}, 2);
  collected = std::get<ClientMetric::Histogram>(none.Collect().value);
  EXPECT_TRUE(collected.buckets.empty());
  EXPECT_EQ(collected.sum, 5);
}

TEST(MetricKinds, Benchmark) {
  // The clock reads this variable by reference, so the test moves time by changing it. It is
  // declared before the watch and therefore outlives it.
  std::int64_t now = 1000000000000;
  metrics::Benchmark watch([&now] { return now; });
  watch.Stop();
  EXPECT_EQ(watch.Get(), 0);
  watch.Start();
  now += 2700000000;
  EXPECT_EQ(watch.Get(), 0);  // still running
  watch.Start();              // a second Start changes nothing
  watch.Stop();
  // 2.7 s are cut to 2 whole seconds. Had the second Start begun anew, the result would be 0.
  EXPECT_EQ(watch.Get(), 2);
  EXPECT_EQ(std::get<ClientMetric::Counter>(watch.Collect().value).value, 2);
  watch.Clear();
  EXPECT_EQ(watch.Get(), 0);
}
