/*
 * Checks the sample conversions two ways: against tables of hand-worked values, and against each
 * other. CheckRows takes a table row, builds the source with MakeSource, takes the wanted value
 * from Expected, and compares through Matches the results of the single-sample rule, the typed run
 * and the untyped entry. Once the tables pin down ConvertSample, the later path test uses it as
 * the reference for longer runs, offsets and SIMD levels. Destinations are prefilled with
 * sentinels, so that skipped or stray writes show up in the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/SampleConvert.h"

using namespace dsptest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One source sample and what it becomes in each destination type, from the conversion table:
// floating destinations as doubles (NaN where a NaN stays a NaN), fixed ones as signed values
// (unsigned char as its stored byte).
struct Row {
  const char* what;
  double source;  // floating sources: the value; fixed sources: the signed value (u8: byte)
  double toDouble;
  double toFloat;
  std::int64_t toInt;
  std::int64_t toS24;
  std::int64_t toShort;
  std::int64_t toUChar;
};

// Held as a double so that multiplying by 4 stays finite and the overflow happens only in the
// conversion to float.
const double kFloatMax = double(std::numeric_limits<float>::max());

// Floating sources; these values are exact in float, so each row holds for double and float.
const Row kFloatRows[] = {
    {"+full scale", 1.0, 1.0, 1.0, 2147483647, 8388607, 32767, 255},
    {"-full scale", -1.0, -1.0, -1.0, -2147483648LL, -8388608, -32768, 0},
    {"+0.5", 0.5, 0.5, 0.5, 1073741824, 4194304, 16384, 192},
    {"-0.5", -0.5, -0.5, -0.5, -1073741824, -4194304, -16384, 64},
    {"tiny +", 0x1p-30, 0x1p-30, 0x1p-30, 2, 0, 0, 128},
    {"tiny - truncates toward zero", -0x1p-30, -0x1p-30, -0x1p-30, -2, 0, 0, 128},
    {"beyond +", 70000.0, 70000.0, 70000.0, 2147483647, 8388607, 32767, 255},
    {"beyond -", -1.0e6, -1.0e6, -1.0e6, -2147483648LL, -8388608, -32768, 0},
    {"+infinity", kInf, kInf, kInf, 2147483647, 8388607, 32767, 255},
    {"-infinity", -kInf, -kInf, -kInf, -2147483648LL, -8388608, -32768, 0},
    {"NaN is silence", kNaN, kNaN, kNaN, 0, 0, 0, 128},
};

// double sources that float cannot hold: truncation toward zero, not rounding.
const Row kDoubleRows[] = {
    {"-0.00001", -0.00001, -0.00001, double(float(-0.00001)), -21474, -83, 0, 128},
    {"0.9999", 0.9999, 0.9999, double(float(0.9999)), 2147268899, 8387769, 32764, 255},
    {"-0.99999", -0.99999, -0.99999, double(float(-0.99999)), -2147462173, -8388524, -32767, 1},
    {"1e10", 1e10, 1e10, 1e10, 2147483647, 8388607, 32767, 255},
    {"1e40 overflows float", 1e40, 1e40, kInf, 2147483647, 8388607, 32767, 255},
};

// int sources (signed values).
const Row kIntRows[] = {
    {"max", 2147483647, 2147483647 * 0x1p-31, 1.0, 2147483647, 8388607, 32767, 255},
    {"min", -2147483648.0, -1.0, -1.0, -2147483648LL, -8388608, -32768, 0},
    {"half", 1073741824, 0.5, 0.5, 1073741824, 4194304, 16384, 192},
    {"-half", -1073741824, -0.5, -0.5, -1073741824, -4194304, -16384, 64},
    {"-1 narrows toward minus infinity", -1, -0x1p-31, -0x1p-31, -1, -1, -1, 127},
    {"0x12345678", 0x12345678, 0x12345678 * 0x1p-31, double(float(0x12345678 * 0x1p-31)), 0x12345678, 0x123456, 0x1234,
     0x92},
};

// Widening shifts left and fills with zeros, so the largest value becomes 0x7FFFFF00 in int rather
// than int max. Narrowing is an arithmetic shift: -1 stays -1 in short, and for unsigned char -1
// plus the 128 offset gives 127.
const Row kS24Rows[] = {
    {"max", 8388607, 8388607 * 0x1p-23, 8388607 * 0x1p-23, 0x7FFFFF00, 8388607, 32767, 255},
    {"min", -8388608, -1.0, -1.0, -2147483648LL, -8388608, -32768, 0},
    {"half", 4194304, 0.5, 0.5, 1073741824, 4194304, 16384, 192},
    {"tiny", 1, 0x1p-23, 0x1p-23, 256, 1, 0, 128},
    {"-1", -1, -0x1p-23, -0x1p-23, -256, -1, -1, 127},
};

// The unsigned char column is the high byte plus 128: 0x1234 gives 0x12 + 0x80 = 0x92, while 1 has
// a high byte of 0 and lands on 128, which is silence.
const Row kShortRows[] = {
    {"max", 32767, 0.999969482421875, 0.999969482421875, 0x7FFF0000, 0x7FFF00, 32767, 255},
    {"min", -32768, -1.0, -1.0, -2147483648LL, -8388608, -32768, 0},
    {"-half", -16384, -0.5, -0.5, -1073741824, -4194304, -16384, 64},
    {"tiny", 1, 0x1p-15, 0x1p-15, 65536, 256, 1, 128},
    {"0x1234", 0x1234, 0x1234 * 0x1p-15, 0x1234 * 0x1p-15, 0x12340000, 0x123400, 0x1234, 0x92},
};

// unsigned char sources: stored bytes.
const Row kUCharRows[] = {
    {"0 is -1", 0, -1.0, -1.0, -2147483648LL, -8388608, -32768, 0},
    {"128 is silence", 128, 0.0, 0.0, 0, 0, 0, 128},
    {"255", 255, 0.9921875, 0.9921875, 0x7F000000, 0x7F0000, 0x7F00, 255},
    {"129", 129, 0.0078125, 0.0078125, 16777216, 65536, 256, 129},
    {"64", 64, -0.5, -0.5, -1073741824, -4194304, -16384, 64},
};

// Builds the typed source from the table's double, which holds any 32-bit integer exactly, so no
// row loses bits on the way. Fixed values must already be in the scale of S; nothing is rescaled
// here.
template <SampleType S>
S MakeSource(double v) {
  if constexpr (kIsFloat<S>) {
    return static_cast<S>(v);
  } else if constexpr (std::is_same_v<S, Sample24>) {
    return Sample24::From(static_cast<std::int32_t>(v));
  } else {
    return static_cast<S>(static_cast<std::int64_t>(v));
  }
}

// The expected destination sample of a row.
template <SampleType D>
D Expected(const Row& row) {
  // Exactly one of these branches is kept for each destination type. The narrowing casts lose
  // nothing because the table columns already hold values that fit: toFloat, for example, is
  // written as a float result or an infinity.
  if constexpr (std::is_same_v<D, double>) return row.toDouble;
  if constexpr (std::is_same_v<D, float>) return static_cast<float>(row.toFloat);
  if constexpr (std::is_same_v<D, int>) return static_cast<int>(row.toInt);
  if constexpr (std::is_same_v<D, Sample24>) return Sample24::From(static_cast<std::int32_t>(row.toS24));
  if constexpr (std::is_same_v<D, short>) return static_cast<short>(row.toShort);
  if constexpr (std::is_same_v<D, unsigned char>) return static_cast<unsigned char>(row.toUChar);
}

template <SampleType D>
bool Matches(D got, D want) {
  // A NaN never compares equal to itself and may carry different payload bits, so it is matched by
  // kind. Other values get no tolerance, as a conversion has one right answer.
  if constexpr (kIsFloat<D>) {
    if (std::isnan(want)) return std::isnan(got);
  }
  return SameBytes(&got, &want, 1);
}

// S has to be named by the caller, because a Row stores its source as a double and does not record
// which type or scale it belongs to.
template <SampleType S, std::size_t N>
void CheckRows(const Row (&rows)[N]) {
  for (const Row& row : rows) {
    const S src = MakeSource<S>(row.source);
    ForEachType([&](auto dt) {
      using D = typename decltype(dt)::type;
      const D want = Expected<D>(row);
      // The single-sample rule, the typed run and the untyped entry.
      EXPECT_TRUE(Matches(dsp::ConvertSample<D, S>(src), want)) << PairName<D, S>() << ": " << row.what;
      // Starting from a sentinel means a run that writes nothing is judged on a known value and
      // not on an uninitialised one.
      D viaRun = SentinelSample<D>();
      dsp::CopyConvertSamples(&viaRun, &src, 1);
      EXPECT_TRUE(Matches(viaRun, want)) << PairName<D, S>() << " run: " << row.what;
      D viaEntry = SentinelSample<D>();
      // The untyped entry learns each format from a bit count and a float flag. The two trailing
      // numbers are multiplied to get the sample count, here 1 x 1.
      EXPECT_TRUE(dsp::CopyConvertSamples(&viaEntry, kBits<D>, kIsFloat<D>, &src, kBits<S>, kIsFloat<S>, 1, 1));
      EXPECT_TRUE(Matches(viaEntry, want)) << PairName<D, S>() << " entry: " << row.what;
    });
  }
}

}  // namespace

TEST(SampleConversion, TableOfAllPairs) {
  // Each table must be paired with a source type of the same scale. kFloatRows serves both
  // floating types, but kDoubleRows runs for double only, since values such as 0.9999 would change
  // when stored in a float.
  CheckRows<double>(kFloatRows);
  CheckRows<double>(kDoubleRows);
  CheckRows<float>(kFloatRows);
  CheckRows<int>(kIntRows);
  CheckRows<Sample24>(kS24Rows);
  CheckRows<short>(kShortRows);
  CheckRows<unsigned char>(kUCharRows);
}

TEST(SampleConversion, FloatingEdges) {
  // double to float rounds to nearest and overflows to infinity; int max rounds to 1.0f and
  // converts back to int max (the comparison is made in double precision).
  EXPECT_EQ(dsp::ConvertSample<float>(1e40), std::numeric_limits<float>::infinity());
  EXPECT_EQ(dsp::ConvertSample<float>(-kFloatMax * 4), -std::numeric_limits<float>::infinity());
  // 2147483647 / 2^31 is nearer to 1.0f than to the float below it. Scaled back, 1.0f gives
  // 2147483648, one past int max, so the result has to be clamped.
  EXPECT_EQ(dsp::ConvertSample<int>(dsp::ConvertSample<float>(2147483647)), 2147483647);
  EXPECT_EQ(dsp::ConvertSample<int>(1.0e10), 2147483647);
  // Sample24 bytes, least significant first.
  const Sample24 top = dsp::ConvertSample<Sample24>(1.0);
  EXPECT_EQ(top, (Sample24{0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(dsp::ConvertSample<Sample24>(-1.0), (Sample24{0x00, 0x00, 0x80}));
  EXPECT_EQ(dsp::ConvertSample<double>(Sample24{0x00, 0x00, 0x80}), -1.0);
  EXPECT_EQ(dsp::ConvertSample<Sample24>(0x12345678), (Sample24{0x56, 0x34, 0x12}));
  // The cast selects the 16-bit source. A plain 0x1234 would be an int, and its top 24 bits are
  // only 0x12.
  EXPECT_EQ(dsp::ConvertSample<Sample24>(short(0x1234)), (Sample24{0x00, 0x34, 0x12}));
  EXPECT_EQ(dsp::ConvertSample<short>((unsigned char)0xFF), 0x7F00);
}

// Fixed point to any wider fixed type and back, or to double and back, is unchanged.
TEST(SampleConversion, RoundTripsAreLossless) {
  ForEachPair([](auto dt, auto st) {
    using Wide = typename decltype(dt)::type;
    using S = typename decltype(st)::type;
    // Float is left out as the wide type because its 24-bit significand cannot hold every int,
    // while double's 53 bits can. Equal widths are let in, so a type copied to itself is covered
    // too.
    if constexpr (!kIsFloat<S> && (std::is_same_v<Wide, double> || (!kIsFloat<Wide> && kBits<Wide> >= kBits<S>))) {
      const std::vector<S> src = Samples<S>(4096, 7);
      std::vector<Wide> wide(src.size());
      std::vector<S> back(src.size());
      dsp::CopyConvertSamples(wide.data(), src.data(), src.size());
      // Narrowing may only remove what widening added: short 1 becomes 65536 in int and must come
      // back as 1.
      dsp::CopyConvertSamples(back.data(), wide.data(), wide.size());
      EXPECT_TRUE(SameBytes(src.data(), back.data(), src.size())) << PairName<Wide, S>();
    }
  });
}

// Every form, vector level, length 0-67 and unaligned start gives the per-sample rule.
TEST(SampleConversion, EveryPathEqualsThePerSampleRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachPair([&](auto dt, auto st) {
      using D = typename decltype(dt)::type;
      using S = typename decltype(st)::type;
      // 80 samples cover the furthest read, which is offset 3 plus length 67.
      const std::vector<S> pool = Samples<S>(80, 11);
      for (std::size_t start = 0; start < 4; ++start) {
        // Lengths up to 67 include runs shorter than a vector, exact multiples, and leftovers
        // after 64 samples.
        for (std::size_t n = 0; n <= 67; ++n) {
          const S* src = pool.data() + start;
          // The first start elements stay sentinels in the wanted block, and whole blocks are
          // compared, so a write ahead of dst fails the test.
          std::vector<D> want = SentinelBlock<D>(n + start);
          for (std::size_t i = 0; i < n; ++i) want[start + i] = dsp::ConvertSample<D, S>(src[i]);
          for (int form = 0; form < 4; ++form) {
            std::vector<D> got = SentinelBlock<D>(n + start);
            D* dst = got.data() + start;
            bool ok = true;
            // The forms differ in which side's type is known at compile time: both, destination
            // only, source only, or neither. Form 2 passes the count as 1 x n and the others with
            // two factors as n x 1, so both orders are used.
            switch (form) {
              case 0: dsp::CopyConvertSamples(dst, src, n); break;
              case 1: ok = dsp::CopyConvertSamples<D>(dst, src, n, 1, kBits<S>, kIsFloat<S>); break;
              case 2: ok = dsp::CopyConvertSamples<S>(dst, kBits<D>, kIsFloat<D>, src, 1, std::uint32_t(n)); break;
              default: ok = dsp::CopyConvertSamples(dst, kBits<D>, kIsFloat<D>, src, kBits<S>, kIsFloat<S>, n, 1);
            }
            // A failed ASSERT returns from the innermost lambda only, which ends this type pair
            // but lets the remaining pairs and levels run.
            ASSERT_TRUE(ok);
            ASSERT_TRUE(SameBytes(got.data(), want.data(), got.size()))
                << PairName<D, S>() << " level " << int(level) << " form " << form << " start " << start << " n " << n;
          }
        }
      }
    });
  });
}

TEST(SampleConversion, UnrecognisedFormatsWriteNothing) {
  const short src[4] = {1, 2, 3, 4};
  struct Format {
    std::uint32_t bits;
    bool isFloat;
  };
  // Bits and flag are judged together: 64 is known only as floating and 16 only as integer, so
  // swapping the flag makes either one unknown.
  for (const Format f : {Format{64, false}, Format{16, true}, Format{24, true}, Format{8, true}, Format{0, false},
                         Format{12, false}, Format{48, true}}) {
    std::vector<short> dst = SentinelBlock<short>(4);
    // The unknown format is tried on each side of the untyped entry and then in both half-typed
    // forms. Counts of 2 x 2 match the four-element arrays.
    EXPECT_FALSE(dsp::CopyConvertSamples(dst.data(), f.bits, f.isFloat, src, 16, false, 2, 2));
    EXPECT_FALSE(dsp::CopyConvertSamples(dst.data(), 16, false, src, f.bits, f.isFloat, 2, 2));
    EXPECT_FALSE(dsp::CopyConvertSamples<short>(dst.data(), src, 2, 2, f.bits, f.isFloat));
    EXPECT_FALSE(dsp::CopyConvertSamples<short>(dst.data(), f.bits, f.isFloat, src, 2, 2));
    EXPECT_EQ(dst, SentinelBlock<short>(4)) << f.bits << "/" << f.isFloat;
  }
  // Known formats with nothing to do succeed; null blocks with work fail without writing.
  std::vector<short> dst = SentinelBlock<short>(4);
  // The source is described as 32-bit float although it holds shorts. That does no harm here
  // because a zero factor means nothing is read.
  EXPECT_TRUE(dsp::CopyConvertSamples(dst.data(), 16, false, src, 32, true, 0, 2));
  EXPECT_TRUE(dsp::CopyConvertSamples(dst.data(), 16, false, src, 32, true, 2, 0));
  EXPECT_TRUE(dsp::CopyConvertSamples(nullptr, 16, false, nullptr, 32, true, 0, 0));
  EXPECT_FALSE(dsp::CopyConvertSamples(nullptr, 16, false, src, 16, false, 2, 2));
  EXPECT_FALSE(dsp::CopyConvertSamples(dst.data(), 16, false, nullptr, 16, false, 2, 2));
  EXPECT_EQ(dst, SentinelBlock<short>(4));
}
