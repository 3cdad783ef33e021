#include "core/stats/Histogram.h"

#include "StatTestSupport.h"
#include "base/TestTimeZone.h"

#include <gtest/gtest.h>

namespace {

using stattest::kNsPerSecond;
using stattest::ManualClock;

constexpr std::int64_t kNoonish = 1714571112;  // 2024-05-01 13:45:12 UTC
constexpr long kNs = 1000000000;

class HistogramTest : public testing::Test {
 protected:
  HistogramTest() : clock(kNoonish * kNsPerSecond + 250000000), histogram(L"RTP recv", clock.Source()) {
    log->SetLogLevel(3);
    EXPECT_TRUE(histogram.Setup(HistogramModeFull, 1, kNs, 1000, 0, 50));
  }

  // Records a gap of `ns` nanoseconds.
  void Gap(long ns) {
    histogram.BeginTime(t);
    t += ns;
    histogram.EndTime(t);
  }

  test::ScopedTimeZone utc{test::kUtc};
  stattest::ScopedMemoryLog log;
  ManualClock clock;
  Histogram histogram;
  long t = 1000;
};

TEST_F(HistogramTest, RoundsHalfUpAndWritesTheRecordVerbatim) {
  histogram.SetPrintBins(true);
  Gap(1499999);
  Gap(1500000);
  histogram.PrintReset();
  ASSERT_EQ(log->Texts().size(), 1u);
  EXPECT_EQ(log->Texts()[0],
            L"STATISTICS: RTP recv: N=2, E=1.5, J=0.5, S=0.5, Min=1, Max=2(13:45:12.250), Unit=1/1000"
            L" Histogram:  [1]:50 [2]:50");
  EXPECT_EQ(log->Entries()[0].level, -1);
  const Statistics& last = histogram.GetStat();
  EXPECT_EQ(last.N, 2u);
  EXPECT_DOUBLE_EQ(last.E, 1.5);
  // The period was cleared: nothing more to print.
  histogram.PrintReset();
  EXPECT_EQ(log->Texts().size(), 1u);
}

TEST_F(HistogramTest, UnderflowAndOverflowBins) {
  histogram.SetPrintBins(true);
  Gap(-2000000);  // -1
  Gap(0);         // [0]
  Gap(50000000);  // [50]
  Gap(51000000);  // greatest
  Gap(90000000);  // greatest
  histogram.Print();
  ASSERT_EQ(log->Texts().size(), 1u);
  const std::wstring text = log->Texts()[0];
  EXPECT_NE(text.find(L"Min=-1, Max=90("), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" Histogram:  least:20 [0]:20 [50]:20 greatest:40"), std::wstring::npos) << text;
}

TEST_F(HistogramTest, BeginTimeChainsGapsAndTheFirstRecordsNothing) {
  histogram.BeginTime(1000);
  histogram.PrintReset();
  EXPECT_TRUE(log->Texts().empty());
  histogram.BeginTime(1000);
  histogram.BeginTime(1000 + 3000000);
  histogram.BeginTime(1000 + 8000000);
  histogram.CancelTime();
  histogram.BeginTime(1000 + 9000000);
  histogram.PrintReset();
  ASSERT_EQ(log->Texts().size(), 1u);
  EXPECT_NE(log->Texts()[0].find(L"N=2, E=4, J=1, S=1, Min=3, Max=5("), std::wstring::npos) << log->Texts()[0];
}

TEST_F(HistogramTest, CountersAloneAndModeWithoutDeviations) {
  histogram.IncCounter(L"resets");
  histogram.IncCounter(L"drops");
  histogram.SetCounter(L"drops", 7);
  histogram.PrintReset();
  // Counters keep their names at zero after the clear.
  histogram.PrintReset();
  ASSERT_EQ(log->Texts().size(), 2u);
  EXPECT_EQ(log->Texts()[0], L"STATISTICS: RTP recv: drops=7 resets=1");
  EXPECT_EQ(log->Texts()[1], L"STATISTICS: RTP recv: drops=0 resets=0");

  Histogram plain(L"P", clock.Source());
  ASSERT_TRUE(plain.Setup(HistogramModeNoDeviation, 1, 1000, 1000, 0, 10));
  plain.BeginTime(10);
  plain.BeginTime(14);
  plain.BeginTime(18);
  plain.PrintReset();
  ASSERT_EQ(log->Texts().size(), 3u);
  EXPECT_EQ(log->Texts()[2], L"STATISTICS: P: N=2, E=4, Min=4, Max=4(13:45:12.250), Unit=1/1000");
  EXPECT_EQ(plain.GetStat().J, 0.0);
  EXPECT_EQ(plain.GetStat().S, 0.0);
}

TEST_F(HistogramTest, PeriodEndsOnTheWallClockWhetherOrNotTheLogPrints) {
  histogram.BeginTime(1000);
  histogram.BeginTime(1000 + 2000000);  // primes the period detector
  clock.AdvanceSeconds(60);
  histogram.BeginTime(1000 + 5000000);  // new minute: printed with this gap, then cleared
  ASSERT_EQ(log->Texts().size(), 1u);
  EXPECT_NE(log->Texts()[0].find(L"N=2, E=2.5"), std::wstring::npos) << log->Texts()[0];
  // The chain goes on across the period end.
  histogram.BeginTime(1000 + 6000000);
  histogram.CheckPrint();
  EXPECT_EQ(log->Texts().size(), 1u);
  clock.AdvanceSeconds(60);
  log->SetLogLevel(2);
  histogram.CheckPrint();
  EXPECT_EQ(log->Texts().size(), 1u);
  EXPECT_EQ(histogram.GetStat().N, 2u);  // the unprinted period was not calculated
  log->SetLogLevel(3);
  histogram.PrintReset();
  EXPECT_EQ(log->Texts().size(), 1u);  // it was cleared all the same
}

TEST_F(HistogramTest, RefusedSetupAndSaturatedValues) {
  Histogram raw(L"R", clock.Source());
  raw.BeginTime(1);
  raw.BeginTime(100);
  raw.EndTime(200);
  raw.PrintReset();
  EXPECT_TRUE(log->Texts().empty());
  EXPECT_FALSE(raw.Setup(HistogramModeFull, 1, 1000, 1000, 5, 5));
  EXPECT_FALSE(raw.Setup(HistogramModeFull, 1, 1000, 0, 0, 5));
  EXPECT_FALSE(raw.Setup(HistogramModeFull, 1, 0, 1000, 0, 5));

  // A gap beyond 32 bits of units lands in the overflow bin, not in a wrapped one.
  ASSERT_TRUE(raw.Setup(HistogramModeFull, 1, 1000, 1000, 0, 10));
  raw.SetPrintBins(true);
  raw.BeginTime(1);
  raw.EndTime(1 + (1l << 32) + 5);
  raw.PrintReset();
  ASSERT_EQ(log->Texts().size(), 1u);
  EXPECT_NE(log->Texts()[0].find(L"Max=2.14748e+09("), std::wstring::npos) << log->Texts()[0];
  EXPECT_NE(log->Texts()[0].find(L"greatest:100"), std::wstring::npos) << log->Texts()[0];
}

}  // namespace
