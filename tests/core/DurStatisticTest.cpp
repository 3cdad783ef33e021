#include "core/stats/DurStatistic.h"

#include "StatTestSupport.h"
#include "base/TestTimeZone.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using stattest::kNsPerSecond;
using stattest::ManualClock;

// 2024-05-01 13:45:12 UTC.
constexpr std::int64_t kNoonish = 1714571112;

TEST(DurStatisticTest, EmptyPeriodGivesOnlyTheNameAndStillStartsAnewFromLog) {
  stattest::ScopedMemoryLog log;
  DurStatistic stat(L"STATISTICS: BrainEvents (ms)");
  const DurStatData empty = stat.ReadStatData();
  ASSERT_TRUE(empty.name);
  EXPECT_EQ(empty.steps, 0);
  EXPECT_EQ(empty.min, -1);
  EXPECT_EQ(empty.max, 0);
  stat.Log();
  stat.AddStep(10, 15);
  stat.Log();
  stat.Log();
  const auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, L"STATISTICS: BrainEvents (ms): steps=0");
  EXPECT_EQ(entries[0].level, -1);
  EXPECT_NE(entries[1].text.find(L": steps=1 max=5"), std::wstring::npos);
  EXPECT_EQ(entries[2].text, L"STATISTICS: BrainEvents (ms): steps=0");
  EXPECT_TRUE(DurStatData().ToString().empty());
}

TEST(DurStatisticTest, FiguresOfTwoStepsAverageInIntegers) {
  DurStatistic stat(L"S");
  stat.AddStep(100, 105);
  stat.AddStep(110, 116);
  const DurStatData d = stat.ReadStatData();
  EXPECT_EQ(d.steps, 2);
  EXPECT_EQ(d.avg, 5);
  EXPECT_EQ(d.sum, 11);
  EXPECT_EQ(d.min, 5);
  EXPECT_EQ(d.max, 6);
  EXPECT_EQ(d.period, 16);
  EXPECT_DOUBLE_EQ(d.ratio, 11.0 / 16.0);
  // Reading twice changes nothing; a resetting read leaves an empty period.
  const DurStatData again = stat.ReadStatData();
  EXPECT_EQ(again.steps, d.steps);
  EXPECT_EQ(again.sum, d.sum);
  EXPECT_EQ(again.timeOfMax, d.timeOfMax);
  EXPECT_EQ(stat.GetStatData(true).steps, 2);
  EXPECT_EQ(stat.ReadStatData().steps, 0);
  EXPECT_EQ(stat.ReadStatData().min, -1);
}

TEST(DurStatisticTest, ScaleTruncatesThenDivisorDividesAndRatioStaysUnscaled) {
  struct Case {
    int divisor;
    double scale;
    std::int64_t duration;
    std::int64_t expected;
  } cases[] = {
      {1, 1.0, 1999, 1999}, {1, 0.001, 1999, 1}, {0, 1.0, 1999, 1999}, {1000, 1.0, 1999999, 1999},
      {1000, 1.0, 999, 0},  {10, 0.5, 1999, 99}, {-5, 1.0, 77, 77},
  };
  for (const Case& c : cases) {
    DurStatistic stat(L"S");
    stat.Init(c.divisor, c.scale);
    stat.AddStep(1000, 1000 + c.duration);
    stat.AddStep(5000000, 5000000 + c.duration);
    const DurStatData d = stat.ReadStatData();
    SCOPED_TRACE(testing::Message() << c.divisor << " " << c.scale << " " << c.duration);
    EXPECT_EQ(d.max, c.expected);
    EXPECT_EQ(d.min, c.expected);
    EXPECT_EQ(d.avg, c.expected);
    const double duration = static_cast<double>(c.duration);
    EXPECT_DOUBLE_EQ(d.ratio, 2.0 * duration / (5000000.0 + duration - 1000.0));
  }
}

TEST(DurStatisticTest, AbsurdScaleSaturatesInsteadOfOverflowing) {
  DurStatistic stat(L"S");
  stat.Init(1, 1e300);
  stat.AddStep(1, 11);
  EXPECT_EQ(stat.ReadStatData().max, INT64_MAX);
  stat.Init(1, std::numeric_limits<double>::quiet_NaN());
  stat.AddStep(1, 11);
  EXPECT_EQ(stat.ReadStatData().max, 0);
}

TEST(DurStatisticTest, BeginEndAndAddStepMarks) {
  DurStatistic stat(L"S");
  // Ends without Begin measure the gaps between them.
  stat.End(100);
  stat.End(130);
  stat.End(140);
  DurStatData d = stat.GetStatData(true);
  EXPECT_EQ(d.steps, 2);
  EXPECT_EQ(d.max, 30);
  EXPECT_EQ(d.min, 10);
  EXPECT_EQ(d.period, 40);

  // A step begun before the clear is counted in the new period and opens its span.
  stat.Begin(200);
  stat.Clear();
  stat.End(260);
  d = stat.ReadStatData();
  EXPECT_EQ(d.steps, 1);
  EXPECT_EQ(d.max, 60);
  EXPECT_EQ(d.period, 60);
  EXPECT_DOUBLE_EQ(d.ratio, 1.0);

  // A start of 0 only marks the end.
  DurStatistic marks(L"S");
  marks.AddStep(0, 500);
  EXPECT_EQ(marks.GetSteps(), 0);
  marks.AddStep(600, 650);
  marks.AddStep(0, 900);
  d = marks.ReadStatData();
  EXPECT_EQ(d.steps, 1);
  EXPECT_EQ(d.period, 400);
  // Init drops the marks: End measures nothing until a mark exists again.
  marks.Init(1, 1.0);
  marks.End(1000);
  EXPECT_EQ(marks.GetSteps(), 0);
}

TEST(DurStatisticTest, SinglePointPeriodHasRatioZeroAndNegativeStepCanOnlyBeMinimum) {
  DurStatistic stat(L"S");
  stat.AddStep(100, 90);
  const DurStatData d = stat.ReadStatData();
  EXPECT_EQ(d.min, -10);
  EXPECT_EQ(d.max, 0);
  DurStatistic flat(L"S");
  flat.AddStep(100, 100);
  EXPECT_EQ(flat.ReadStatData().ratio, 0.0);
}

TEST(DurStatisticTest, MaximumKeepsItsFirstTime) {
  ManualClock clock(kNoonish * kNsPerSecond);
  DurStatistic stat(L"S", clock.Source());
  stat.AddStep(10, 16);
  clock.AdvanceSeconds(5);
  stat.AddStep(20, 26);
  EXPECT_EQ(stat.ReadStatData().timeOfMax.time_since_epoch().count(), kNoonish * kNsPerSecond);
  stat.AddStep(30, 37);
  EXPECT_EQ(stat.ReadStatData().timeOfMax.time_since_epoch().count(), (kNoonish + 5) * kNsPerSecond);
}

TEST(DurStatisticTest, RecordTextVerbatim) {
  test::ScopedTimeZone utc(test::kUtc);
  ManualClock clock(kNoonish * kNsPerSecond + 250000000);
  DurStatistic stat(L"STATISTICS: BrainEvents (ms)", clock.Source());
  stat.Init(1, 0.001);
  stat.AddStep(1000, 6000);
  stat.AddStep(10000, 16999);
  std::wostringstream os;
  os << stat << L" " << 2.5;
  EXPECT_EQ(os.str(), L"STATISTICS: BrainEvents (ms): steps=2 max=6 at 13:45:12 avg=5 min=5 ratio=0.749984 2.500000");
  EXPECT_EQ(stat.StatDataToString(), L"STATISTICS: BrainEvents (ms): steps=0");

  // Steps of length 0 in a fresh statistic leave the time of max at the epoch: no " at " part.
  DurStatistic zero(L"Z");
  zero.AddStep(5, 5);
  EXPECT_EQ(zero.StatDataToString(), L"Z: steps=1 max=0 avg=0 min=0 ratio=0.000000");
}

TEST(DurStatisticTest, CountsBeyond32BitsAreWrittenWhole) {
  DurStatData d;
  d.name = std::make_shared<const std::wstring>(L"S");
  d.steps = 5000000000;
  d.max = 3000000000;
  d.avg = 1;
  d.min = 0;
  EXPECT_EQ(d.ToString(), L"S: steps=5000000000 max=3000000000 avg=1 min=0 ratio=0.000000");
}

}  // namespace
