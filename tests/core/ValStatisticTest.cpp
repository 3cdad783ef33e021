/*
 * Exercises a statistic that collects scaled values and reports step count, extremes and average,
 * as numbers and as one line of text. Values go in through AddVal; ReadStatData shows the figures
 * and leaves them in place, while producing the text or logging it starts the statistic over. A
 * manual clock supplies the time printed beside the maximum, so the expected text can be compared
 * literally. Further cases cover NaN, wide sums and scaled results outside the value type.
 */
#include "core/stats/ValStatistic.h"

#include "StatTestSupport.h"
#include "base/TestTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

using stattest::kNsPerSecond;
using stattest::ManualClock;

constexpr std::int64_t kNoonish = 1714571112;  // 2024-05-01 13:45:12 UTC

TEST(ValStatisticTest, ScaledMinAndMaxTruncateButAverageDoesNot) {
  // With scale 2.5 the values 1 and 2 become 2.5 and 5. The minimum is cut to 2, while the average
  // stays a double: 1.5 * 2.5 = 3.75.
  ValStatistic<unsigned int> stat(L"Q", 2.5, 0);
  stat.AddVal(1);
  stat.AddVal(2);
  const ValStatData<unsigned int> d = stat.ReadStatData();
  EXPECT_EQ(d.steps, 2u);
  EXPECT_EQ(d.min, 2u);
  EXPECT_EQ(d.max, 5u);
  EXPECT_DOUBLE_EQ(d.avg, 3.75);
}

TEST(ValStatisticTest, RecordTextVerbatimWithPrecisionKeptOnTheStream) {
  test::ScopedTimeZone utc(test::kUtc);
  ManualClock clock(kNoonish * kNsPerSecond);
  ValStatistic<double> stat(L"STATISTICS: Meter level", 1.0, 2, clock.Source());
  stat.AddVal(1.5);
  stat.AddVal(-0.25);
  clock.AdvanceSeconds(3);
  stat.AddVal(3.126);
  std::wostringstream os;
  // The trailing 1.0 prints as 1.00, which shows that the precision of 2 stays set on the caller's
  // stream. The average is 4.376 / 3, printed as 1.46.
  stat.StatDataToStream(os) << L" " << 1.0;
  EXPECT_EQ(os.str(), L"STATISTICS: Meter level: steps=3 max=3.13 at 13:45:15 avg=1.46 min=-0.25 1.00");
  // Writing the record emptied the statistic, so the next text reports no steps.
  EXPECT_EQ(stat.GetLogStr(), L"STATISTICS: Meter level: steps=0");
  EXPECT_TRUE(ValStatData<double>().ToString().empty());

  ValStatistic<unsigned long> queue(L"STATISTICS: Queue", 1.0, 0, clock.Source());
  queue.AddVal(4);
  queue.AddVal(7);
  // The average 5.5 is printed with no decimals and becomes 6.
  EXPECT_EQ(queue.StatDataToString(), L"STATISTICS: Queue: steps=2 max=7 at 13:45:15 avg=6 min=4");
}

TEST(ValStatisticTest, ClearOnlyRestartsAndLogWritesOneRecord) {
  stattest::ScopedMemoryLog log;
  ValStatistic<int> stat(L"V", 1.0, 0);
  stat.AddVal(-5);
  stat.AddVal(9);
  stat.Clear();
  EXPECT_TRUE(stat.IsEmpty());
  EXPECT_EQ(stat.ReadStatData().steps, 0u);
  stat.AddVal(3);
  ValStatData<int> d = stat.ReadStatData();
  EXPECT_EQ(d.min, 3);
  EXPECT_EQ(d.max, 3);
  EXPECT_DOUBLE_EQ(d.avg, 3.0);
  stat.Log();
  const auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, -1);
  EXPECT_EQ(entries[0].text.rfind(L"V: steps=1 max=3", 0), 0u);
  EXPECT_TRUE(stat.IsEmpty());

  // Reset clears the figures but must keep the id.
  d.Reset();
  EXPECT_EQ(d.steps, 0u);
  EXPECT_EQ(d.max, 0);
  ASSERT_TRUE(d.id);
}

TEST(ValStatisticTest, NanEntersOnlyTheSum) {
  ValStatistic<double> stat(L"V", 1.0, 1);
  stat.AddVal(2.0);
  // Comparisons with NaN are false, so the extremes stay 2 and 4, but one NaN makes the whole sum
  // NaN.
  stat.AddVal(std::numeric_limits<double>::quiet_NaN());
  stat.AddVal(4.0);
  const auto d = stat.ReadStatData();
  EXPECT_EQ(d.min, 2.0);
  EXPECT_EQ(d.max, 4.0);
  EXPECT_TRUE(std::isnan(d.avg));
}

TEST(ValStatisticTest, WideFiguresAreKeptWhole) {
  // Sums of 32-bit values do not wrap at 32 bits.
  ValStatistic<unsigned int> big(L"V", 1.0, 0);
  big.AddVal(4000000000u);
  big.AddVal(4000000000u);
  EXPECT_DOUBLE_EQ(big.ReadStatData().avg, 4e9);

  // Scaled values at and above 2^63 convert exactly as unsigned.
  ValStatistic<unsigned long> huge(L"V", 1.5, 0);
  // 1e19 * 1.5 is 1.5e19, above 2^63 (about 9.22e18) yet below 2^64.
  huge.AddVal(10000000000000000000ul);
  EXPECT_EQ(huge.ReadStatData().max, 15000000000000000000ul);

  // Scaled values beyond the type saturate.
  ValStatistic<int> sat(L"V", 2.0, 0);
  // Doubling gives 4e9 and -4e9, both outside the range of int.
  sat.AddVal(2000000000);
  sat.AddVal(-2000000000);
  EXPECT_EQ(sat.ReadStatData().max, std::numeric_limits<int>::max());
  EXPECT_EQ(sat.ReadStatData().min, std::numeric_limits<int>::min());

  ValStatData<long> d;
  d.id = std::make_shared<const std::wstring>(L"V");
  d.steps = 3000000000;
  d.max = 1;
  EXPECT_EQ(d.ToString(), L"V: steps=3000000000 max=1 avg=0 min=0");
}

TEST(ValStatisticTest, FloatScalesRoundToFloatAndPrintAsDouble) {
  ValStatistic<float> stat(L"F", 0.5, 3);
  stat.AddVal(1.0f);
  stat.AddVal(3.0f);
  const auto d = stat.ReadStatData();
  EXPECT_EQ(d.min, 0.5f);
  EXPECT_EQ(d.max, 1.5f);
  EXPECT_DOUBLE_EQ(d.avg, 1.0);
  EXPECT_EQ(stat.GetPrecision(), 3);
  EXPECT_EQ(*stat.GetId(), L"F");
}

}  // namespace
