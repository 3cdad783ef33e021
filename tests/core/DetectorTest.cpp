#include "core/stats/MinuteDetector.h"
#include "core/stats/TimeIntervalDetector.h"

#include "StatTestSupport.h"

#include <gtest/gtest.h>

namespace {

using stattest::ManualClock;

// A whole multiple of 5 minutes since the epoch.
constexpr std::int64_t kAligned = 1714570800;

TEST(MinuteDetectorTest, TrueOnceAfterEachBoundaryAndNeverOnTheFirstQuestion) {
  ManualClock clock;
  clock.SetSeconds(kAligned + 30);
  MinuteDetector detector(0, clock.Source());
  EXPECT_EQ(detector.GetMinuteNum(), 1u);
  EXPECT_FALSE(detector.CheckMinue());
  EXPECT_FALSE(detector.CheckMinue());
  clock.AdvanceSeconds(29);
  EXPECT_FALSE(detector.CheckMinue());
  clock.AdvanceSeconds(1);
  EXPECT_TRUE(detector.CheckMinue());
  EXPECT_FALSE(detector.CheckMinue());
  // Several minutes skipped still answer once.
  clock.AdvanceSeconds(600);
  EXPECT_TRUE(detector.CheckMinue());
  EXPECT_FALSE(detector.CheckMinue());
}

TEST(MinuteDetectorTest, PeriodsAlignToMultiplesOfN) {
  ManualClock clock;
  clock.SetSeconds(kAligned + 60);
  MinuteDetector detector(5, clock.Source());
  EXPECT_FALSE(detector.CheckMinue());
  clock.AdvanceSeconds(3 * 60 + 59);
  EXPECT_FALSE(detector.CheckMinue());
  clock.AdvanceSeconds(1);
  EXPECT_TRUE(detector.CheckMinue());

  // ResetMinue stores the period without answering; SetMinuteNum keeps the stored period.
  MinuteDetector reset(1, clock.Source());
  reset.ResetMinue();
  EXPECT_FALSE(reset.CheckMinue());
  clock.AdvanceSeconds(60);
  reset.SetMinuteNum(0);
  EXPECT_EQ(reset.GetMinuteNum(), 1u);
  EXPECT_TRUE(reset.CheckMinue());
}

TEST(TimeIntervalDetectorTest, CountsFromTheLastTrueAnswer) {
  ManualClock clock;
  clock.SetSeconds(kAligned);
  TimeIntervalDetector<std::chrono::seconds> idle(clock.Source());
  clock.AdvanceSeconds(1000);
  EXPECT_FALSE(idle.CheckTimeInterval());
  idle.Reset(10ul);
  EXPECT_FALSE(idle.CheckTimeInterval());
  clock.AdvanceSeconds(10);
  EXPECT_TRUE(idle.CheckTimeInterval());
  EXPECT_FALSE(idle.CheckTimeInterval());

  TimeIntervalDetector<std::chrono::milliseconds> ms(std::chrono::milliseconds(1500), clock.Source());
  EXPECT_EQ(ms.Now(), (kAligned + 1010) * 1000);
  clock.AdvanceSeconds(1);
  EXPECT_FALSE(ms.CheckTimeInterval());
  clock.AdvanceSeconds(1);
  EXPECT_TRUE(ms.CheckTimeInterval());
  clock.AdvanceSeconds(1);
  EXPECT_FALSE(ms.CheckTimeInterval());
}

}  // namespace
