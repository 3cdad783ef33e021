/*
 * Drives the debounced boolean with a clock moved by hand, so that waits of hundreds of
 * milliseconds are checked to the millisecond without sleeping. Each fixture test feeds wanted
 * values through SetValue, moves the clock with At and reads the outcome from return values,
 * GetValue or CheckTimeout. The clock is static state shared by the flags under test, so SetUp
 * puts it back to the base time before each test.
 */
#include "core/DebouncedBool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A wall clock the test moves by hand, in ms.
struct FakeClock {
  static std::uint64_t Now() { return now; }
  static inline std::uint64_t now = 0;
};
using Flag = BasicDebouncedBool<FakeClock>;

class DebouncedFlagTest : public testing::Test {
 protected:
  static constexpr std::uint64_t kT0 = 1700000000000;
  void SetUp() override { FakeClock::now = kT0; }
  static void At(std::uint64_t t) { FakeClock::now = kT0 + t; }
};

TEST_F(DebouncedFlagTest, RiseWaitsItsTimeAndZeroFallIsImmediate) {
  Flag f(false);
  f.SetTrueTimeoutMs(500);
  At(0);
  EXPECT_FALSE(f.SetValue(true));
  At(300);
  EXPECT_FALSE(f.SetValue(true));
  EXPECT_FALSE(f.GetValue());
  At(500);
  EXPECT_TRUE(f.SetValue(true));
  EXPECT_TRUE(f.GetValue());
  EXPECT_FALSE(f.SetValue(true));  // already the value
  EXPECT_TRUE(f.SetValue(false));
  EXPECT_FALSE(f.GetValue());
}

TEST_F(DebouncedFlagTest, FlickerBackCancelsAndANewWaitStarts) {
  Flag f(false);
  f.SetTrueTimeoutMs(500);
  At(0);
  EXPECT_FALSE(f.SetValue(true));
  At(100);
  EXPECT_FALSE(f.SetValue(false));
  At(200);
  EXPECT_FALSE(f.SetValue(true));
  // The wait counts from the second rise at 200, so it ends at 700. At 699 only 499 ms of it are
  // over, although 699 ms have passed since the first rise.
  At(699);
  EXPECT_FALSE(f.SetValue(true));
  EXPECT_FALSE(f.CheckTimeout());
  At(700);
  EXPECT_TRUE(f.SetValue(true));
}

TEST_F(DebouncedFlagTest, PendingChangeAppliesWithoutFurtherInput) {
  struct Case {
    bool initial;
    unsigned rise, fall;
    bool viaCheck;  // CheckTimeout, else GetValue
  };
  for (const Case& c :
       {Case{false, 500, 0, false}, Case{false, 500, 0, true}, Case{true, 0, 300, false}, Case{true, 0, 300, true}}) {
    SCOPED_TRACE(testing::Message() << c.initial << " " << c.viaCheck);
    Flag f(c.initial);
    f.SetTrueTimeoutMs(c.rise);
    f.SetFalseTimeoutMs(c.fall);
    // Only the change away from the initial value has a nonzero time. Initial true with a fall of
    // 300 gives 300: at 299 the old value holds, at 400 the new one shows.
    const unsigned wait = c.initial ? c.fall : c.rise;
    At(0);
    EXPECT_FALSE(f.SetValue(!c.initial));
    At(wait - 1);
    EXPECT_FALSE(f.CheckTimeout());
    EXPECT_EQ(f.GetValue(), c.initial);
    At(wait + 100);
    if (c.viaCheck) {
      EXPECT_TRUE(f.CheckTimeout());
      // True reports that this call applied the change, not the value itself, so a second call
      // returns false.
      EXPECT_FALSE(f.CheckTimeout());
    }
    EXPECT_EQ(f.GetValue(), !c.initial);
  }
}

TEST_F(DebouncedFlagTest, ResetDropsPendingChange) {
  Flag f(false);
  f.SetTrueTimeoutMs(500);
  At(0);
  EXPECT_FALSE(f.SetValue(true));
  f.Reset(true);
  EXPECT_TRUE(f.GetValue());
  At(1000);
  EXPECT_FALSE(f.CheckTimeout());
  EXPECT_TRUE(f.GetValue());

  // The real clock form works the same way with zero times.
  DebouncedBool real(false);
  EXPECT_TRUE(real.SetValue(true));
  EXPECT_TRUE(real.GetValue());
}

}  // namespace
