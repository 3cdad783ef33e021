/*
 * Tests a summary under a clock moved by hand: Observe feeds values in, and Collect returns count,
 * sum, average, extremes and quantile estimates. Count and sum cover the whole life of the
 * summary, whereas the estimates come from a sliding window of rotating buckets and forget old
 * values. The estimator and the window underneath are also tested directly at the end. Each clock
 * is declared before the object that reads it, because the time source refers to it.
 */
#include "core/metrics/CKMSQuantiles.h"
#include "core/metrics/Summary.h"
#include "core/metrics/TimeWindowQuantiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

using metrics::ClientMetric;
using metrics::Summary;
using metrics::detail::CKMSQuantiles;

namespace {

constexpr std::int64_t kSecond = 1000000000;

// A clock the test moves by hand.
struct FakeClock {
  // In nanoseconds; the collected time stamps are in microseconds, hence the divisions by 1000
  // below.
  std::int64_t now = 1700000000 * kSecond;
  metrics::TimeSource Source() {
    // Captures the clock by address, so moving now is seen at once, and the clock must outlive
    // whatever holds the source.
    return [this] { return now; };
  }
};

ClientMetric::Summary Collected(const Summary& s) { return std::get<ClientMetric::Summary>(s.Collect().value); }

}  // namespace

TEST(Summary, Empty) {
  FakeClock clock;
  Summary s({{0.5, 0.05}, {0.9, 0.01}}, std::chrono::seconds(60), 5, clock.Source());
  const auto c = Collected(s);
  EXPECT_EQ(c.count, 0u);
  EXPECT_EQ(c.sum, 0);
  EXPECT_EQ(c.avg, 0);
  EXPECT_EQ(c.min, 0);
  EXPECT_EQ(c.max, 0);
  ASSERT_EQ(c.quantiles.size(), 2u);
  EXPECT_EQ(c.quantiles[1].quantile, 0.9);
  // With no values an estimate is NaN, not 0, so it cannot be mistaken for a measured zero.
  EXPECT_TRUE(std::isnan(c.quantiles[0].value));
  EXPECT_TRUE(std::isnan(c.quantiles[1].value));
}

TEST(Summary, OneToThousand) {
  FakeClock clock;
  Summary s(Summary::Quantiles{{0.5, 0.05}}, std::chrono::seconds(60), 5, clock.Source());
  for (int i = 1; i <= 1000; ++i) {
    // The clock moves just before the largest value, so maxTimePoint must belong to that value and
    // not to the first one. One second is less than a rotation, so no bucket changes.
    if (i == 1000) clock.now += kSecond;
    s.Observe(i);
  }
  const ClientMetric m = s.Collect();
  EXPECT_EQ(m.timestamp, clock.now / 1000);
  const auto c = std::get<ClientMetric::Summary>(m.value);
  EXPECT_EQ(c.count, 1000u);
  // 1000 * 1001 / 2 = 500500, and divided by 1000 values that gives the average of 500.5.
  EXPECT_EQ(c.sum, 500500);
  EXPECT_EQ(c.avg, 500.5);
  EXPECT_EQ(c.max, 1000);
  EXPECT_EQ(c.min, 1);  // the extremes start from the first value
  EXPECT_EQ(c.maxTimePoint, clock.now / 1000);
  // The period is the rotation interval in microseconds: 60 s over 5 buckets is 12 s.
  EXPECT_EQ(c.period, 12000000u);
  EXPECT_EQ(c.quantiles[0].value, 458);  // within the target's 50 ranks of 500
}

TEST(Summary, ExtremesStartFromTheFirstValue) {
  FakeClock clock;
  Summary negative(Summary::Quantiles{{0.5, 0.05}}, std::chrono::seconds(60), 5, clock.Source());
  // A maximum that started from 0 would stay at 0 here; likewise a minimum that started from 0
  // would hide the 4 in the positive case.
  negative.Observe(-3);
  auto c = Collected(negative);
  EXPECT_EQ(c.min, -3);
  EXPECT_EQ(c.max, -3);
  EXPECT_EQ(c.maxTimePoint, clock.now / 1000);

  Summary positive(Summary::Quantiles{{0.5, 0.05}}, std::chrono::seconds(60), 5, clock.Source());
  positive.Observe(7);
  positive.Observe(4);
  positive.Observe(4);
  c = Collected(positive);
  EXPECT_EQ(c.min, 4);
  EXPECT_EQ(c.max, 7);
}

// Shuffled ranks 1..N: each estimate must lie within its target's rank error.
TEST(Summary, EstimatesWithinTheirRankError) {
  FakeClock clock;
  const Summary::Quantiles targets = {{0.5, 0.05}, {0.9, 0.01}, {0.99, 0.001}};
  Summary s(targets, std::chrono::seconds(60), 5, clock.Source());
  constexpr int kCount = 20000;
  std::vector<int> values(kCount);
  std::iota(values.begin(), values.end(), 1);
  // The fixed seed keeps the order the same from run to run.
  std::shuffle(values.begin(), values.end(), std::mt19937(12345));
  for (int v : values) s.Observe(v);
  const auto c = Collected(s);
  ASSERT_EQ(c.quantiles.size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    // The values are their own ranks, so the rank error can be checked on the value. For 0.99 the
    // estimate must lie within 0.001 * 20000 + 1 = 21 of 19800.
    EXPECT_NEAR(c.quantiles[i].value, targets[i].quantile * kCount, targets[i].error * kCount + 1)
        << targets[i].quantile;
  }
}

TEST(Summary, OldValuesLeaveTheWindow) {
  FakeClock clock;
  Summary s(Summary::Quantiles{{0.5, 0.05}}, std::chrono::seconds(60), 5, clock.Source());
  for (int i = 0; i < 1000; ++i) s.Observe(1);
  // Rotations come every 60 / 5 = 12 s, so 49 s cover four of them (48 s), and the further 12 s
  // below complete the fifth at 60 s.
  clock.now += 49 * kSecond;  // four rotations: the bucket read still holds the old values
  for (int i = 0; i < 1000; ++i) s.Observe(5);
  clock.now += 12 * kSecond;  // its turn came: the next one read saw only the new values
  auto c = Collected(s);
  EXPECT_EQ(c.quantiles[0].value, 5);
  EXPECT_EQ(c.count, 2000u);

  clock.now += 61 * kSecond;  // idle for longer than the maximum age
  c = Collected(s);
  EXPECT_TRUE(std::isnan(c.quantiles[0].value));
  EXPECT_EQ(c.count, 2000u);
  // 1000 * 1 + 1000 * 5: the sum keeps what the window has dropped.
  EXPECT_EQ(c.sum, 6000);

  // Idle for a very long time: caught up at once.
  clock.now += 1000000 * kSecond;
  // A million seconds are more than 83000 rotations of 12 s. The estimate afterwards must come
  // from this value alone.
  s.Observe(3);
  EXPECT_EQ(Collected(s).quantiles[0].value, 3);
}

TEST(Summary, EstimatorBuffer) {
  const std::vector<CKMSQuantiles::Quantile> targets = {{0.5, 0.05}};
  CKMSQuantiles estimator(targets);
  EXPECT_TRUE(std::isnan(estimator.get(0.5)));
  estimator.insert(42);
  for (double q : {0.01, 0.5, 0.99}) EXPECT_EQ(estimator.get(q), 42);
  estimator.reset();
  // The buffer holds 500 values. After 499 they all still wait there and count() is 0; the next
  // one fills the buffer and moves the whole batch into the estimator.
  for (int i = 0; i < 499; ++i) estimator.insert(i);
  EXPECT_EQ(estimator.bufferCount(), 499u);
  EXPECT_EQ(estimator.count(), 0u);
  estimator.insert(499);
  EXPECT_EQ(estimator.bufferCount(), 0u);
  EXPECT_EQ(estimator.count(), 500u);
  // The buffer has just been emptied, so there is no batch to insert.
  EXPECT_FALSE(estimator.insertBatch());
}

TEST(Summary, DegenerateWindow) {
  FakeClock clock;
  // A maximum age of 0 and 0 buckets still make a working window, with the shortest interval of 1
  // ns.
  metrics::detail::TimeWindowQuantiles window({{0.5, 0.05}}, 0, 0, clock.Source());
  EXPECT_EQ(window.rotationInterval(), 1);
  window.insert(2);
  EXPECT_EQ(window.get(0.5), 2);
  // Two nanoseconds are past that interval, so the value inserted above has expired.
  clock.now += 2;
  EXPECT_TRUE(std::isnan(window.get(0.5)));
}
