#include "base/muldiv.h"
#include "base/ratio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using ratio::NaturalRatio32;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

::testing::AssertionResult Terms(const NaturalRatio32& r, std::uint32_t n, std::uint32_t d) {
  if (r.numerator == n && r.denominator == d) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.numerator << "/" << r.denominator << " instead of " << n << "/" << d;
}

}  // namespace

TEST(NaturalRatio, ValuesAndRounding) {
  const NaturalRatio32 unset;
  EXPECT_TRUE(Terms(unset, 0, 0));
  EXPECT_EQ(unset.GetValue(), 0.0);
  EXPECT_EQ(unset.GetScaledValue(5.0), 0.0);
  EXPECT_EQ(unset.GetRoundedUp(), 0u);
  EXPECT_EQ(unset.GetRoundedDown(), 0u);
  EXPECT_EQ(unset.GetRoundedNearest(), 0u);
  EXPECT_EQ(NaturalRatio32(0, 5).GetInversionValue(), 0.0);

  const NaturalRatio32 r(7, 2);
  EXPECT_DOUBLE_EQ(r.GetValue(), 3.5);
  EXPECT_DOUBLE_EQ(r.GetInversionValue(), 2.0 / 7.0);
  EXPECT_DOUBLE_EQ(r.GetScaledValue(4.0), 14.0);
  EXPECT_EQ(r.GetRoundedUp(), 4u);
  EXPECT_EQ(r.GetRoundedDown(), 3u);
  EXPECT_EQ(r.GetRoundedNearest(), 4u);
  EXPECT_EQ(NaturalRatio32(10, 3).GetRoundedNearest(), 3u);
  // The rounding sum does not wrap in 32 bits.
  EXPECT_EQ(NaturalRatio32(0xFFFFFFFFu, 0xFFFFFFFFu).GetRoundedUp(), 1u);
  EXPECT_EQ(NaturalRatio32(0xFFFFFFFFu, 2).GetRoundedUp(), 0x80000000u);
}

TEST(NaturalRatio, ComparesByValue) {
  EXPECT_TRUE(NaturalRatio32(2, 4) == NaturalRatio32(1, 2));
  EXPECT_FALSE(NaturalRatio32(2, 4) != NaturalRatio32(1, 2));
  EXPECT_TRUE(NaturalRatio32(1, 25) != NaturalRatio32(1, 30));
  // Cross products are taken in 64 bits.
  EXPECT_TRUE(NaturalRatio32(0xFFFFFFFFu, 0xFFFFFFFEu) != NaturalRatio32(0xFFFFFFFEu, 0xFFFFFFFDu));

  EXPECT_TRUE(NaturalRatio32(1, 3) < NaturalRatio32(1, 2));
  EXPECT_TRUE(NaturalRatio32(1, 2) < NaturalRatio32(2, 2));
  EXPECT_TRUE(NaturalRatio32(2, 3) < NaturalRatio32(3, 4));
  EXPECT_FALSE(NaturalRatio32(3, 4) < NaturalRatio32(2, 3));
  EXPECT_FALSE(NaturalRatio32(1, 2) < NaturalRatio32(2, 4));

  const NaturalRatio32 r(5, 2);
  EXPECT_TRUE(r < 2.6);
  EXPECT_FALSE(r < 2.5f);
  EXPECT_TRUE(r < 3u);
  EXPECT_FALSE(r < 2u);
  EXPECT_TRUE(r < 3ul);
  EXPECT_TRUE(r < 3);
  EXPECT_TRUE(r < 3l);
  EXPECT_FALSE(r < -3);
  EXPECT_FALSE(r < -3l);
  EXPECT_TRUE(NaturalRatio32(7, 1) < 8);
  EXPECT_FALSE(NaturalRatio32(7, 1) < 7);
  EXPECT_TRUE(NaturalRatio32(7, 3) < 7);  // x equal to the numerator, denominator above 1
  // x * d beyond 64 bits still compares.
  EXPECT_TRUE(NaturalRatio32(0xFFFFFFFFu, 0xFFFFFFFEu) < std::numeric_limits<unsigned long>::max());
}

TEST(NaturalRatio, InvertAndReduce) {
  NaturalRatio32 r(3, 8);
  EXPECT_TRUE(Terms(r.GetInversion(), 8, 3));
  EXPECT_TRUE(Terms(r, 3, 8));
  EXPECT_TRUE(Terms(r.Invert(), 8, 3));

  struct Case {
    std::uint32_t n, d;
    bool changed;
    std::uint32_t rn, rd;
  };
  const Case cases[] = {
      {6, 4, true, 3, 2},
      {3, 2, false, 3, 2},
      {5, 5, true, 1, 1},
      {1, 1, false, 1, 1},
      {0, 4, false, 0, 4},
      {4, 0, false, 4, 0},
      {1001, 30000, false, 1001, 30000},
      {48000, 1000, true, 48, 1},
  };
  for (const Case& c : cases) {
    NaturalRatio32 x(c.n, c.d);
    EXPECT_EQ(x.Reduce(), c.changed) << c.n << "/" << c.d;
    EXPECT_TRUE(Terms(x, c.rn, c.rd)) << c.n << "/" << c.d;
  }
}

TEST(NaturalRatio, WholeNumberArithmeticCancels) {
  struct Case {
    bool multiply;
    std::uint32_t n, d, m;
    std::uint32_t rn, rd;
  };
  const Case cases[] = {
      {true, 3, 2, 4, 6, 1},                           // the 2 cancels
      {true, 3, 2, 2, 3, 1},                           // m equal to d
      {true, 3, 2, 0, 0, 2},  {true, 3, 0, 5, 3, 0},   // not set: unchanged
      {true, 1, 6, 4, 2, 3},  {false, 3, 2, 3, 1, 2},  // m equal to n
      {false, 3, 2, 0, 3, 0}, {false, 0, 2, 3, 0, 6}, {false, 6, 1, 4, 3, 2}, {false, 3, 0, 5, 3, 0},
  };
  for (const Case& c : cases) {
    NaturalRatio32 x(c.n, c.d);
    if (c.multiply) {
      x *= c.m;
    } else {
      x /= c.m;
    }
    EXPECT_TRUE(Terms(x, c.rn, c.rd)) << c.n << "/" << c.d << (c.multiply ? " * " : " / ") << c.m;
  }

  NaturalRatio32 a(2, 3);
  a *= NaturalRatio32(3, 4);
  EXPECT_TRUE(Terms(a, 6, 12));
  a /= NaturalRatio32(5, 7);
  EXPECT_TRUE(Terms(a, 42, 60));
}

TEST(NaturalRatio, MaxMinSkipUnset) {
  const NaturalRatio32 unset, half(1, 2), third(1, 3);
  EXPECT_TRUE(Terms(ratio::max(half, unset), 1, 2));
  EXPECT_TRUE(Terms(ratio::max(unset, half), 1, 2));
  EXPECT_TRUE(Terms(ratio::min(unset, half), 1, 2));
  EXPECT_TRUE(Terms(ratio::min(half, unset), 1, 2));
  EXPECT_TRUE(Terms(ratio::max(third, half), 1, 2));
  EXPECT_TRUE(Terms(ratio::min(third, half), 1, 3));
}

TEST(NaturalRatio, DivideAndRound) {
  struct Case {
    NaturalRatio32 a, b;
    std::uint32_t up, down;
  };
  const Case cases[] = {
      {{1, 3}, {1, 2}, 1, 0},
      {{7, 1}, {2, 1}, 4, 3},
      {{6, 1}, {2, 1}, 3, 3},
      {{1, 1}, {1, 25}, 25, 25},
      {{1, 1}, {1001, 30000}, 30, 29},
      {{0, 1}, {2, 1}, 0, 0},
      {{1, 0}, {2, 1}, 0, 0},
      {{1, 1}, {0, 1}, 0, 0},
      {{1, 1}, {2, 0}, 0, 0},
      {{0xFFFFFFFFu, 1}, {1, 2}, 0, 0},  // quotient above 32 bits
      {{0xFFFFFFFFu, 1}, {1, 1}, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ratio::DivideAndRoundUp(c.a, c.b), c.up) << c.a.numerator << "/" << c.a.denominator;
    EXPECT_EQ(ratio::DivideAndRoundDown(c.a, c.b), c.down) << c.a.numerator << "/" << c.a.denominator;
  }
}

TEST(ResampleCounter, RoundingTable) {
  using ratio::Rounding;
  struct Case {
    std::int64_t count;
    NaturalRatio32 from, to;
    std::int64_t toZero, up, down, nearest;
  };
  const Case cases[] = {
      {1000, {48000, 1}, {1000, 1}, 48000, 48000, 48000, 48000},
      {1001, {1, 1}, {3, 1}, 333, 334, 333, 334},
      {-1001, {1, 1}, {3, 1}, -333, -333, -334, -334},
      {1000, {1, 3}, {1, 3}, 1000, 1000, 1000, 1000},
      {1000, {1, 3}, {2, 6}, 1000, 1000, 1000, 1000},  // equal by value
      {5, {1, 2}, {1, 1}, 2, 3, 2, 3},                 // halves away from zero
      {-5, {1, 2}, {1, 1}, -2, -2, -3, -3},
      {7, {1, 4}, {1, 1}, 1, 2, 1, 2},
      {1, {1, 48000}, {1, 1000}, 0, 1, 0, 0},
      {-1, {1, 48000}, {1, 1000}, 0, 0, -1, 0},
      // 25 frames of 1001/30000 s in milliseconds: 834.1666...
      {25, {1001, 30000}, {1, 1000}, 834, 835, 834, 834},
      // r * M beyond 64 bits while the result shrinks.
      {(std::int64_t(1) << 62) - 1,
       {0xFFFFFFFBu, 3},
       {0xFFFFFFFFu, 2},
       3074457342754947070,
       3074457342754947071,
       3074457342754947070,
       3074457342754947071},
      // A large M whose result still fits is not taken for an overflow.
      {(std::int64_t(1) << 31) + 5, {0xFFFFFFFFu, 0xFFFFFFFEu}, {1, 1}, 2147483653, 2147483654, 2147483653, 2147483654},
      {kMin, {1, 1}, {2, 1}, kMin / 2, kMin / 2, kMin / 2, kMin / 2},
      {kMin, {1, 3}, {1, 1}, kMin / 3, kMin / 3, kMin / 3 - 1, kMin / 3 - 1},
  };
  const Rounding modes[] = {ratio::RoundToZero, ratio::RoundUp, ratio::RoundDown, ratio::RoundNearest};
  for (const Case& c : cases) {
    const std::int64_t expected[] = {c.toZero, c.up, c.down, c.nearest};
    for (int i = 0; i < 4; ++i) {
      std::int64_t out = 12345;
      EXPECT_TRUE(ratio::ResampleCounter(c.count, c.from, c.to, out, modes[i])) << c.count << " mode " << i;
      EXPECT_EQ(out, expected[i]) << c.count << " mode " << i;
    }
  }
}

TEST(ResampleCounter, RefusesUnsetUnitsAndOverflow) {
  std::int64_t out = 7;
  EXPECT_FALSE(ratio::ResampleCounter(100, NaturalRatio32(), NaturalRatio32(1, 1000), out, ratio::RoundUp));
  EXPECT_EQ(out, 0);
  out = 7;
  EXPECT_FALSE(ratio::ResampleCounter(100, NaturalRatio32(1, 1000), NaturalRatio32(0, 1), out, ratio::RoundUp));
  EXPECT_EQ(out, 0);
  out = 7;
  EXPECT_TRUE(ratio::ResampleCounter(0, NaturalRatio32(1, 1), NaturalRatio32(1, 1000), out, ratio::RoundUp));
  EXPECT_EQ(out, 0);

  struct Case {
    std::int64_t count;
    NaturalRatio32 from, to;
  };
  const Case overflowing[] = {
      {kMax, {2, 1}, {1, 1}},
      {kMax / 2 + 1, {2, 1}, {1, 1}},
      {kMin, {2, 1}, {1, 1}},
      {-(kMax / 1000) - 1, {1, 1}, {1, 1000}},
      {kMax / 3, {0xFFFFFFFFu, 1}, {1, 0xFFFFFFFFu}},
  };
  for (const Case& c : overflowing) {
    out = 0;
    EXPECT_FALSE(ratio::ResampleCounter(c.count, c.from, c.to, out, ratio::RoundToZero)) << c.count;
    EXPECT_EQ(out, kMax) << c.count;
  }
  // The largest results that still fit.
  EXPECT_TRUE(ratio::ResampleCounter(kMax / 2, NaturalRatio32(2, 1), NaturalRatio32(1, 1), out, ratio::RoundUp));
  EXPECT_EQ(out, kMax - 1);
  EXPECT_TRUE(ratio::ResampleCounter(kMin / 2, NaturalRatio32(2, 1), NaturalRatio32(1, 1), out, ratio::RoundDown));
  EXPECT_EQ(out, kMin);
}

TEST(Scaling, MulDiv) {
  EXPECT_EQ(MulDiv64(1000000000, 48000, 1000000000), 48000);
  EXPECT_EQ(MulDiv64(7, 3, 2), 10);
  EXPECT_EQ(MulDiv64(-7, 3, 2), -10);
  EXPECT_EQ(MulShr64(3, 5, 1), 7);
  EXPECT_EQ(MulShr64(-3, 5, 1), -7);
  EXPECT_EQ(MulShr64(1, 1 << 20, 20), 1);
  EXPECT_EQ(MulShr64(123, 1, 0), 123);

  EXPECT_EQ(MulDiv6432(std::uint64_t(7), 1u, 2u), 3u);
  EXPECT_EQ(MulDiv6432(std::int64_t(-7), 1u, 2u), -3);
  EXPECT_EQ(MulDiv6432(std::int64_t(0), 5u, 3u), 0);
  EXPECT_EQ(MulDiv6432(std::int64_t(7), 1u, 2u), 3);
  // Above the double mantissa and above 2^32 in the high half, still exact.
  const std::uint64_t big = 0x123456789ABCDEFull;
  EXPECT_EQ(MulDiv6432(big, 1000000000u, 1000000000u), big);
  EXPECT_EQ(MulDiv6432(big, 48000u, 1000000000u), 3935305402391u);
  EXPECT_EQ(MulDiv6432(std::uint64_t(0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(MulDiv6432(kMin, 1u, 1u), kMin);
  EXPECT_EQ(MulDiv6432(-static_cast<std::int64_t>(big), 48000u, 1000000000u), -3935305402391);
}

#include "base/json/JsonValue.h"

TEST(RatioJson, WritesTwoElementArrayAndReadsOnlyTwoIntegers) {
  JSON::Value v;
  v = L"junk";
  ratio::NaturalRatio32{48000, 1001}.GetToJson(v);
  ASSERT_EQ(v.Type(), JSON::Type_Array);
  ASSERT_EQ(v.ArraySize(), 2u);
  EXPECT_EQ(static_cast<long>(v[0ul]), 48000);
  EXPECT_EQ(static_cast<long>(v[1ul]), 1001);

  ratio::NaturalRatio32 r{1, 2};
  ASSERT_TRUE(r.SetFromJson(v));
  EXPECT_EQ(r.numerator, 48000u);
  EXPECT_EQ(r.denominator, 1001u);

  JSON::Value three;
  three[0ul] = 1;
  three[1ul] = 2;
  three[2ul] = 3;
  JSON::Value withText;
  withText[0ul] = 1;
  withText[1ul] = L"2";
  JSON::Value notArray;
  notArray = 5;
  for (const JSON::Value* bad : {&three, &withText, &notArray}) {
    ratio::NaturalRatio32 keep{7, 9};
    EXPECT_FALSE(keep.SetFromJson(*bad));
    EXPECT_EQ(keep.numerator, 7u);
    EXPECT_EQ(keep.denominator, 9u);
  }
}
