// Converting add, crossfade and mix-down: the rules' values per sample type, the dispatch
// tables, and every vector path against the scalar rule.
#include "dsp/ConvertAdd.h"
#include "dsp/MixDown.h"
#include "dsp/XFade.h"

#include "MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace dsptest;

namespace {

using dsp::FixedValue;
using dsp::FromFixedValue;

// The working value at full scale, computed independently of the library.
template <SampleType S>
double Full(S x) {
  if constexpr (kIsFloat<S>) {
    return static_cast<double>(x);
  } else {
    // A fixed sample of b bits is divided by 2^(b-1): a short of 16384 gives 16384 / 32768 = 0.5.
    // The divisor is a power of two, so the quotient is exact in double and the tests can compare
    // for equality.
    return static_cast<double>(FixedValue(x)) / std::ldexp(1.0, static_cast<int>(kBits<S>) - 1);
  }
}

// ---- converting add -------------------------------------------------------------------------

struct WorkingValue {
  double raw;       // the sample (signed value for fixed types)
  double expected;  // its working value
};

// The fixed types list their lowest value, which maps to exactly -1.0, and at least one positive
// value; the highest stays just below 1.0, as 127 / 128 does for unsigned char. The floating types
// add 3.5 because values beyond full scale must pass unchanged.
template <SampleType S>
std::vector<WorkingValue> WorkingValues() {
  if constexpr (std::is_same_v<S, unsigned char>) return {{-128, -1.0}, {0, 0.0}, {127, 0.9921875}};
  if constexpr (std::is_same_v<S, short>) return {{-32768, -1.0}, {16384, 0.5}, {32767, 32767 / 32768.0}};
  if constexpr (std::is_same_v<S, Sample24>) return {{-8388608, -1.0}, {8388607, 8388607 / 8388608.0}};
  if constexpr (std::is_same_v<S, int>) return {{-2147483648.0, -1.0}, {1073741824, 0.5}};
  if constexpr (kIsFloat<S>) return {{-1.0, -1.0}, {0.75, 0.75}, {3.5, 3.5}};
}

TEST(ConvertAdd, WorkingValuesAndGainsPerType) {
  ForEachType([](auto s) {
    using S = typename decltype(s)::type;
    for (const WorkingValue& v : WorkingValues<S>()) {
      const S src = Make<S>(v.raw);
      // The old value 123 has to vanish under a destination gain of 0, so a path that ignores this
      // gain shows up at once.
      double d = 123.0;
      dsp::ConvertAddInterleavedChannels(&d, &src, 1, 1, 0.0, 1.0);  // gains (0, 1): the value
      EXPECT_EQ(d, v.expected) << TypeName<S>() << " " << v.raw;
      d = 0.25;
      // The destination gain comes before the source gain: 0.25 * 2.0 + v * -0.5. For a short of
      // 16384 that is 0.5 - 0.25 = 0.25.
      dsp::ConvertAddInterleavedChannels(&d, &src, 1, 1, 2.0, -0.5);
      EXPECT_EQ(d, 0.5 - 0.5 * v.expected) << TypeName<S>();
      float f = 0.75f;
      dsp::ConvertAddInterleavedChannels(&f, &src, 1, 1, 1.0, 1.0);  // no clamp
      EXPECT_EQ(f, static_cast<float>(0.75 + v.expected)) << TypeName<S>();
    }
  });
  const short half = 16384;
  double d = 0.25;
  dsp::ConvertAddInterleavedChannels(&d, &half, 1, 1, 1.0, 1.0);
  EXPECT_EQ(d, 0.75);
  const double tenth = 0.1;
  float f = 5.0f;
  dsp::ConvertAddInterleavedChannels(&f, &tenth, 1, 1, 0.0, 1.0);
  EXPECT_EQ(f, 0.1f);
  // Infinity times 0 is NaN, which tells a real multiplication from a shortcut that overwrites the
  // destination when its gain is 0; the shortcut would leave 0.1 here.
  d = std::numeric_limits<double>::infinity();  // a destination gain of 0 still multiplies
  dsp::ConvertAddInterleavedChannels(&d, &tenth, 1, 1, 0.0, 1.0);
  EXPECT_TRUE(std::isnan(d));
  std::vector<double> untouched = {1.0, 2.0};
  // Zero frames, then zero channels. With both gains at 5 a processed sample would turn 1.0 into 1
  // * 5 + 1 * 5 = 10, so even one write would be noticed.
  dsp::ConvertAddInterleavedChannels(untouched.data(), untouched.data(), 0, 2, 5.0, 5.0);
  dsp::ConvertAddInterleavedChannels(untouched.data(), untouched.data(), 1, 0, 5.0, 5.0);
  EXPECT_EQ(untouched, (std::vector<double>{1.0, 2.0}));
}

TEST(ConvertAdd, MaskSelectsChannelsOfTheWiderBlock) {
  struct Case {
    std::uint32_t channels, mask;
    std::vector<std::uint32_t> mixed;  // destination channels that change, in order
  };
  // Bit n selects destination channel n. Mask 0x6 on two channels reaches only channel 1, since
  // bit 2 has no channel, and 0x10 on four channels reaches none. The full mask on 32 channels
  // changes every channel and is handled by all32 below, hence its empty list. With 33 channels
  // nothing is mixed, even though bit 0 is set.
  const Case cases[] = {{4, 0x5, {0, 2}}, {2, 0x6, {1}}, {3, 0x7, {0, 1, 2}}, {32, 0xFFFFFFFF, {}},
                        {33, 0x1, {}},    {4, 0x10, {}}, {0, 0x1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    constexpr std::uint64_t kFrames = 3;
    std::vector<double> dst(kFrames * c.channels, 1.0);
    std::vector<float> src(kFrames * 32);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<float>(i + 1);
    dsp::ConvertAddInterleavedChannelsByMask(dst.data(), src.data(), kFrames, c.channels, c.mask, 1.0, 1.0);
    std::vector<double> expected(kFrames * c.channels, 1.0);
    const bool all32 = c.channels == 32;
    // The source is packed: it holds samples just for the channels that are mixed, so this index
    // runs on across frames. With mask 0x5, frame 0 takes src[0] and src[1] into channels 0 and 2,
    // and frame 1 goes on with src[2] and src[3].
    std::size_t next = 0;
    for (std::uint64_t fr = 0; fr < kFrames; ++fr) {
      if (all32) {
        for (std::uint32_t ch = 0; ch < 32; ++ch) expected[fr * 32 + ch] += src[next++];
      }
      for (std::uint32_t ch : c.mixed) expected[fr * c.channels + ch] += src[next++];
    }
    EXPECT_EQ(dst, expected);
  }
}

TEST(ConvertAdd, DispatchTable) {
  double dst[2] = {0.5, 0.5};
  const short src[2] = {16384, 16384};
  EXPECT_FALSE(dsp::ConvertAddInterleavedChannels(dst, 16, false, src, 1, 2, 1.0, 1.0));
  EXPECT_TRUE(dsp::ConvertAddInterleavedChannels(dst, 64, true, src, 1, 2, 1.0, 1.0));
  EXPECT_EQ(dst[1], 1.0);
  for (auto [bits, isFloat] : {std::pair{24u, true}, std::pair{12u, false}}) {
    // The frame count is 0 here and the answer is still false, so the source format is judged
    // before the amount of work. A known format with no frames returns true further down.
    EXPECT_FALSE(dsp::ConvertAddInterleavedChannels<double>(dst, src, bits, isFloat, 0, 2, 1.0, 1.0));
    EXPECT_FALSE(dsp::ConvertAddInterleavedChannelsByMask<double>(dst, src, bits, isFloat, 1, 2, 1, 1.0, 1.0));
  }
  EXPECT_TRUE(dsp::ConvertAddInterleavedChannels<double>(dst, src, 16, false, 0, 2, 1.0, 1.0));
  // The run-time entry answers for the destination: an unknown source writes nothing, true.
  float fdst[2] = {0.5f, 0.5f};
  EXPECT_TRUE(dsp::ConvertAddInterleavedChannels(fdst, 32, true, src, 20, false, 1, 2, 1.0, 1.0));
  EXPECT_EQ(fdst[0], 0.5f);
  EXPECT_FALSE(dsp::ConvertAddInterleavedChannels(fdst, 16, false, src, 16, false, 1, 2, 1.0, 1.0));
  // Mask 2 picks channel 1 alone, which receives the first source sample: 0.5 + 16384 / 32768 =
  // 1.0, while channel 0 keeps 0.5.
  EXPECT_TRUE(dsp::ConvertAddInterleavedChannelsByMask(fdst, 32, true, src, 16, false, 1, 2, 2, 1.0, 1.0));
  EXPECT_EQ(fdst[0], 0.5f);
  EXPECT_EQ(fdst[1], 1.0f);
}

// The reference rule, one sample at a time.
template <class D, SampleType S>
D AddRule(D old, S x, double dg, double sg) {
  double w;
  // A double source going into a float destination is rounded to float before the gain is applied.
  // Leaving this step out can change the last bit of the result, and the comparison with the
  // library has no tolerance.
  if constexpr (std::is_same_v<S, double> && std::is_same_v<D, float>) {
    w = sg * static_cast<double>(static_cast<float>(x));
  } else {
    w = sg * Full(x);
  }
  // Product and sum are formed in double and rounded to D once, at the end.
  return static_cast<D>(static_cast<double>(old) * dg + w);
}

TEST(ConvertAdd, VectorPathsEqualTheScalarRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachType([&](auto s) {
      using S = typename decltype(s)::type;
      auto check = [&](auto dTag) {
        using D = typename decltype(dTag)::type;
        // Lengths 0 to 67 cover the empty block, blocks shorter than a vector, and every leftover
        // count after full vectors of 4, 8 or 16 samples.
        for (std::size_t n = 0; n <= 67; ++n) {
          const std::vector<S> src = Samples<S>(n, static_cast<std::uint32_t>(n + 1));
          std::vector<D> dst = Samples<D>(n, static_cast<std::uint32_t>(n + 99));
          std::vector<D> expected = dst;
          // The expected values must be computed before the call, because the call replaces dst in
          // place.
          for (std::size_t i = 0; i < n; ++i) expected[i] = AddRule(dst[i], src[i], 0.75, -1.25);
          dsp::ConvertAddInterleavedChannels(dst.data(), src.data(), n, 1, 0.75, -1.25);
          ASSERT_TRUE(SameBytes(dst.data(), expected.data(), n))
              << PairName<D, S>() << " n=" << n << " level " << static_cast<int>(level);
        }
      };
      check(std::type_identity<double>{});
      check(std::type_identity<float>{});
    });
  });
}

// ---- crossfade ------------------------------------------------------------------------------

TEST(XFade, WeightsFallPerFrameThenTheSourceIsCopied) {
  struct Case {
    double start, step;
    std::vector<double> weights;  // per frame; -1 for a copied frame
    double result;
  };
  // The gain drops by step after each frame, and once it is at or below 0 the remaining frames are
  // plain copies and the result is 0.0. If the block ends first, the gain is returned as it
  // stands: 0.5 with step 0.3 weighs two frames by 0.5 and 0.2, then returns about -0.1 without
  // clamping.
  const Case cases[] = {
      {1.0, 0.25, {1.0, 0.75, 0.5, 0.25}, 0.0},
      {1.0, 0.5, {1.0, 0.5, -1, -1}, 0.0},
      {0.5, 0.3, {0.5, 0.2}, 0.5 - 2 * 0.3},
      {0.0, 0.1, {-1, -1}, 0.0},
      {-0.5, 0.1, {-1}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const std::size_t frames = c.weights.size();
    std::vector<double> dst(3 * frames, 0.8);
    std::vector<short> src(3 * frames);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<short>(1000 * (i + 1));
    const double g = dsp::XFadeInterleavedChannels(dst.data(), src.data(), frames, 3, c.start, c.step);
    EXPECT_EQ(g, c.result);
    for (std::size_t i = 0; i < dst.size(); ++i) {
      // The three channels of a frame share one weight, so samples 0 to 2 use weights[0], samples
      // 3 to 5 use weights[1], and so on.
      const double w = c.weights[i / 3];
      const double x = src[i] / 32768.0;
      EXPECT_EQ(dst[i], w < 0 ? x : 0.8 * w + x * (1 - w)) << i;
    }
  }
  EXPECT_EQ(0.5 - 2 * 0.3, -0.09999999999999998);

  double d[2] = {1.0, 1.0};
  const unsigned char bytes[2] = {255, 0};
  // With no frames the start gain comes back untouched, even a negative one that would become 0.0
  // if a frame were copied.
  EXPECT_EQ(dsp::XFadeInterleavedChannels(d, bytes, 0, 2, -3.0, 1.0), -3.0);
  EXPECT_EQ(d[0], 1.0);
  dsp::XFadeInterleavedChannels(d, bytes, 1, 2, 0.0, 1.0);
  EXPECT_EQ(d[0], 0.9921875);
  EXPECT_EQ(d[1], -1.0);
  float f[1] = {1.0f};
  const int intMin = std::numeric_limits<int>::min();
  dsp::XFadeInterleavedChannels(f, &intMin, 1, 1, 0.0, 1.0);
  EXPECT_EQ(f[0], -1.0f);
  // NaN does not compare as at or below 0, so the frame is mixed rather than copied, and the NaN
  // reaches both the samples and the returned gain.
  const double nanGain = std::nan("");
  EXPECT_TRUE(std::isnan(dsp::XFadeInterleavedChannels(d, bytes, 1, 2, nanGain, 0.1)));
  EXPECT_TRUE(std::isnan(d[0]));
}

TEST(XFade, RefusedFormatsThrowBeforeWriting) {
  double d[2] = {0.5, 0.5};
  const short s[2] = {1, 2};
  // Refusal is an exception here, unlike the false return of the converting add. It comes even
  // with 0 frames, and an unknown source format throws as well.
  EXPECT_THROW(dsp::XFadeInterleavedChannels<double>(d, s, 24, true, 0, 2, 1.0, 0.1), std::invalid_argument);
  EXPECT_THROW(dsp::XFadeInterleavedChannels(d, 16, false, s, 1, 2, 1.0, 0.1), std::invalid_argument);
  EXPECT_THROW(dsp::XFadeInterleavedChannels(d, 16, false, s, 16, false, 1, 2, 1.0, 0.1), std::invalid_argument);
  EXPECT_THROW(dsp::XFadeInterleavedChannels(d, 64, true, s, 13, false, 1, 2, 1.0, 0.1), std::invalid_argument);
  try {
    dsp::XFadeInterleavedChannels(d, 64, true, s, 13, false, 1, 2, 1.0, 0.1);
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("13 bits"), std::string::npos) << e.what();
  }
  EXPECT_EQ(d[0], 0.5);
  EXPECT_EQ(dsp::XFadeInterleavedChannels(d, 64, true, s, 16, false, 1, 2, 0.0, 0.1), 0.0);
  EXPECT_EQ(d[1], 2.0 / 32768);
}

// ---- mix-down -------------------------------------------------------------------------------

TEST(MixDown, MeanAndSumValues) {
  const short stereo[2] = {32767, -32768};
  double d = 0;
  // The mean is (32767 - 32768) / 2 / 32768 = -1 / 65536. Rounding or clamping the sum to whole
  // sample steps would lose it.
  dsp::MixConvertSamples(&d, stereo, 1, 2);
  EXPECT_EQ(d, -0.0000152587890625);
  const int maxes[2] = {2147483647, 2147483647};
  float f = 0;
  // In float each 2147483647 rounds to 2^31, so the mean is exactly 1.0; the double version below
  // keeps (2^31 - 1) / 2^31. The sum is formed in floating point, where two such values cannot
  // overflow an int.
  dsp::MixConvertSamples(&f, maxes, 1, 2);
  EXPECT_EQ(f, 1.0f);
  dsp::MixConvertSamples(&d, maxes, 1, 2);
  EXPECT_EQ(d, 0.9999999995343387);
  const short three[3] = {2, 1001, 1002};
  dsp::MixConvertSamples(&f, three, 1, 3);
  // The factor scale / 3 is rounded to float first and then multiplied once. Dividing the sum by 3
  // and 32768 in separate steps may round differently.
  EXPECT_EQ(f, 2005.0f * (static_cast<float>(1.0 / 32768) / 3.0f));
  EXPECT_NEAR(f, 0.02039591596, 1e-10);

  const unsigned char bytes[3] = {0, 128, 255};
  double mono[3];
  dsp::MixConvertSamples(mono, bytes, 3, 1);
  EXPECT_EQ(mono[0], -1.0);
  EXPECT_EQ(mono[1], 0.0);
  EXPECT_EQ(mono[2], 0.9921875);

  const float halves[3] = {0.5f, 0.5f, 0.5f};
  dsp::MixConvertSamples(&f, halves, 1, 3);
  EXPECT_EQ(f, 0.5f);
  const float* planes[3] = {&halves[0], &halves[1], &halves[2]};
  // Scattered channels are summed, not averaged: three times 0.5 gives 1.5, where the interleaved
  // call above gave 0.5.
  dsp::ConvertMixScatteredChannels(&f, planes, 1, 3);
  EXPECT_EQ(f, 1.5f);

  // Sum order: channel 0, then the last channel down to channel 1.
  const float big = 1e8f, one = 1.0f, minusBig = -1e8f;
  // Adding in plain channel order would give 0, because 1e8 + 1 rounds back to 1e8 in float.
  const float* order[3] = {&big, &one, &minusBig};
  dsp::ConvertMixScatteredChannels(&f, order, 1, 3);
  EXPECT_EQ(f, 1.0f);  // (1e8 + -1e8) + 1

  float untouched = 7.0f;
  dsp::MixConvertSamples(&untouched, halves, 1, 0);
  dsp::MixConvertSamples(&untouched, halves, 0, 3);
  dsp::ConvertMixScatteredChannels(&untouched, planes, 0, 3);
  EXPECT_EQ(untouched, 7.0f);
}

TEST(MixDown, DispatchTable) {
  float f = 7.0f;
  const short s[2] = {100, 100};
  const void* planes[2] = {&s[0], &s[1]};
  // For an unknown source the typed entries return false, while the run-time entries return true
  // because they judge the destination only. In both cases f must keep its 7.
  for (auto [bits, isFloat] : {std::pair{16u, true}, std::pair{12u, false}}) {
    EXPECT_FALSE(dsp::MixConvertSamples<float>(&f, s, 1, 2, bits, isFloat));
    EXPECT_FALSE(dsp::ConvertMixScatteredChannels<float>(&f, planes, 1, 2, bits, isFloat));
    EXPECT_TRUE(dsp::MixConvertSamples(&f, 32, true, s, bits, isFloat, 1, 2));
    EXPECT_TRUE(dsp::ConvertMixScatteredChannels(&f, 32, true, planes, bits, isFloat, 1, 2));
    EXPECT_EQ(f, 7.0f);
  }
  for (auto [bits, isFloat] : {std::pair{16u, false}, std::pair{16u, true}}) {
    EXPECT_FALSE(dsp::MixConvertSamples(&f, bits, isFloat, s, 1, 2));
    EXPECT_FALSE(dsp::MixConvertSamples(&f, bits, isFloat, s, 16, false, 1, 2));
    EXPECT_FALSE(dsp::ConvertMixScatteredChannels(&f, bits, isFloat, planes, 16, false, 1, 2));
  }
  EXPECT_TRUE(dsp::MixConvertSamples<float>(&f, s, 0, 2, 16, false));
  EXPECT_TRUE(dsp::MixConvertSamples(&f, 32, true, s, 16, false, 1, 2));
  EXPECT_EQ(f, 100.0f / 32768);
  double d = 0;
  EXPECT_TRUE(dsp::ConvertMixScatteredChannels(&d, 64, true, planes, 16, false, 1, 2));
  EXPECT_EQ(d, 200.0 / 32768);
}

// The reference: raw values in W summed channel by channel, times scale / n in W.
template <class W, SampleType S>
W MeanRule(const S* frame, std::size_t n) {
  auto raw = [](S x) {
    if constexpr (kIsFloat<S>) {
      return static_cast<W>(x);
    } else {
      return static_cast<W>(FixedValue(x));
    }
  };
  const double scale = kIsFloat<S> ? 1.0 : 1.0 / std::ldexp(1.0, static_cast<int>(kBits<S>) - 1);
  // The sum starts from the first channel, so n must be at least 1. Samples are converted to W
  // before they are added; a float W therefore rounds large int samples one by one, as the library
  // is expected to do.
  W acc = raw(frame[0]);
  for (std::size_t j = 1; j < n; ++j) acc = acc + raw(frame[j]);
  return acc * (static_cast<W>(scale) / static_cast<W>(n));
}

TEST(MixDown, VectorPathsEqualTheScalarRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachType([&](auto s) {
      using S = typename decltype(s)::type;
      auto check = [&](auto wTag) {
        using W = typename decltype(wTag)::type;
        // Dividing by 3 and 5 leaves a rounded factor, so a path that scales in a different order
        // can be told apart; 1 and 2 divide exactly.
        for (std::size_t channels : {1u, 2u, 3u, 5u}) {
          for (std::size_t n = 0; n <= 67; ++n) {
            const std::vector<S> src = Samples<S>(n * channels, static_cast<std::uint32_t>(n + 7));
            std::vector<W> dst(n), expected(n);
            for (std::size_t i = 0; i < n; ++i) {
              // A single channel is a plain conversion with no averaging, so it is held to
              // ConvertSample and not to MeanRule.
              if (channels == 1) {
                expected[i] = dsp::ConvertSample<W>(src[i]);
              } else {
                expected[i] = MeanRule<W>(src.data() + i * channels, channels);
              }
            }
            dsp::MixConvertSamples(dst.data(), src.data(), n, static_cast<std::uint32_t>(channels));
            ASSERT_TRUE(SameBytes(dst.data(), expected.data(), n))
                << PairName<W, S>() << " channels " << channels << " n=" << n << " level " << static_cast<int>(level);
          }
        }
      };
      check(std::type_identity<double>{});
      check(std::type_identity<float>{});
    });
  });
}

}  // namespace
