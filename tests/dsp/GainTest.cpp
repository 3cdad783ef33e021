// Constant gains and gain fades over the six sample types: saturation, truncation, silence 128,
// zero thresholds, masks, and the vector paths against the scalar rule.
#include "dsp/Gains.h"

#include "MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace dsptest;

namespace {

using dsp::FixedValue;
using dsp::FromFixedValue;

struct GainRow {
  const char* type;
  double gain, in, out;  // in as the signed value (unsigned char: stored byte); out as read back
};

const GainRow kGainRows[] = {
    {"short", 2.0, 20000, 32767},
    {"short", 2.0, -20000, -32768},
    {"int", 2.0, 1073741824, 2147483647},
    {"Sample24", 2.0, 5000000, 8388607},
    {"short", -1.0, -32768, 32767},
    {"int", -1.0, -2147483648.0, 2147483647},
    {"Sample24", -1.0, -8388608, 8388607},
    {"unsigned char", -1.0, 0, 255},
    {"short", 0.5, 3, 1},
    {"short", 0.5, -3, -1},
    {"unsigned char", 0.5, 200, 164},
    {"short", 0.7, 90, 63},
    {"unsigned char", 0.7, 218, 191},
    {"short", 3.0e-05, 32767, 0},
    {"short", 3.052e-05, 32767, 1},
    {"unsigned char", 0.0078, 255, 128},
    {"float", 5.0e-08, 0.5, 0.0},
    {"float", 1.0e-07, 0.5, 0.5f * 1.0e-07f},
    {"double", 1.0e-17, 0.5, 0.0},
    {"double", 1.0e-16, 0.5, 0.5e-16},
    {"int", 4.0e-10, 2147483647, 0},
    {"Sample24", 1.0e-7, 8388607, 0},
    {"double", 3.0, 0.5, 1.5},
    {"float", -2.0, 0.75, -1.5},
    {"int", std::nan(""), 1000, 0},
    {"short", std::nan(""), 1000, 0},
};

TEST(Gains, ProductRulePerType) {
  ForEachType([](auto t) {
    using T = typename decltype(t)::type;
    for (const GainRow& r : kGainRows) {
      if (TypeName<T>() != r.type) continue;
      SCOPED_TRACE(testing::Message() << r.type << " gain " << r.gain << " in " << r.in);
      T x = std::is_same_v<T, unsigned char> ? static_cast<T>(Make<T>(r.in - 128)) : Make<T>(r.in);
      dsp::ApplyGain(&x, 1, 1, r.gain);
      EXPECT_EQ(Read(x), r.out);
      // The same through the run-time entry, the masked form and a long block (vector path).
      std::vector<T> block(37, std::is_same_v<T, unsigned char> ? Make<T>(r.in - 128) : Make<T>(r.in));
      ASSERT_TRUE(dsp::ApplyGain(block.data(), kBits<T>, kIsFloat<T>, 37, 1, r.gain));
      for (const T& y : block) ASSERT_EQ(Read(y), r.out);
    }
    // Gain 1 keeps every sample; gain 0 is silence (128 for unsigned char).
    std::vector<T> block = Samples<T>(50, 5), same = block;
    if constexpr (kIsFloat<T>) {
      for (T& v : block) {
        if (std::isnan(static_cast<double>(v))) v = 0;
      }
      same = block;
    }
    dsp::ApplyGain(block.data(), 25, 2, 1.0);
    EXPECT_TRUE(SameBytes(block.data(), same.data(), 50)) << TypeName<T>();
    dsp::ApplyGain(block.data(), 25, 2, 0.0);
    for (const T& v : block) ASSERT_TRUE(SameBytes(&v, std::vector<T>{dsp::Silence<T>()}.data(), 1)) << TypeName<T>();
  });
}

TEST(Gains, MaskedChannelsAndTheRunTimeEntry) {
  struct Case {
    std::uint32_t channels, mask;
    std::vector<std::uint32_t> scaled;
  };
  for (const Case& c : {Case{2, 2, {1}}, Case{2, 7, {0, 1}}, Case{40, 1, {0}}, Case{40, 0xFFFFFFFF, {}}}) {
    for (double gain : {0.5, 0.0}) {
      SCOPED_TRACE(testing::Message() << c.channels << " mask " << c.mask << " gain " << gain);
      std::vector<short> block(3 * c.channels, 1000);
      dsp::ApplyGainInterleavedByMask(block.data(), 3, c.channels, c.mask, gain);
      for (std::size_t i = 0; i < block.size(); ++i) {
        const std::uint32_t ch = static_cast<std::uint32_t>(i % c.channels);
        bool selected = ch < 32 && (c.mask >> ch & 1u) != 0;
        EXPECT_EQ(block[i], selected ? static_cast<short>(1000 * gain) : 1000) << i;
      }
    }
  }
  short s[2] = {100, 100};
  EXPECT_FALSE(dsp::ApplyGain(s, 12, false, 1, 2, 0.5));
  EXPECT_FALSE(dsp::ApplyGain(s, 16, true, 1, 2, 0.5));
  EXPECT_FALSE(dsp::ApplyGainInterleavedByMask(s, 16, true, 1, 2, 1, 0.5));
  EXPECT_EQ(s[0], 100);
  EXPECT_TRUE(dsp::ApplyGain(s, 24, false, 0, 2, 0.5));
  EXPECT_TRUE(dsp::ApplyGainInterleavedByMask(s, 16, false, 1, 2, 0, 0.5));
  EXPECT_TRUE(dsp::ApplyGainInterleavedByMask(s, 16, false, 1, 2, 2, 0.5));
  EXPECT_EQ(s[0], 100);
  EXPECT_EQ(s[1], 50);
}

// The constant gain's product rule, written out.
template <SampleType T>
T GainRule(T x, double g) {
  const auto gf = static_cast<float>(g);
  auto clamp = [](double v) {
    const double lo = -std::ldexp(1.0, static_cast<int>(kBits<T>) - 1), hi = -lo - 1;
    if (std::isnan(v)) return 0.0;
    return v > hi ? hi : v < lo ? lo : std::trunc(v);
  };
  if constexpr (std::is_same_v<T, double>) return x * g;
  if constexpr (std::is_same_v<T, float>) return x * gf;
  if constexpr (std::is_same_v<T, short> || std::is_same_v<T, unsigned char>) {
    return FromFixedValue<T>(
        static_cast<std::int32_t>(clamp(static_cast<double>(static_cast<float>(FixedValue(x)) * gf))));
  }
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, Sample24>) {
    return FromFixedValue<T>(static_cast<std::int32_t>(clamp(static_cast<double>(FixedValue(x)) * g)));
  }
}

TEST(Gains, VectorPathsEqualTheScalarRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachType([&](auto t) {
      using T = typename decltype(t)::type;
      for (double gain : {0.3, -1.7, 3.9, 1e5}) {
        for (std::size_t n = 0; n <= 67; ++n) {
          std::vector<T> block = Samples<T>(n, static_cast<std::uint32_t>(n * 3 + 1));
          std::vector<T> expected(n);
          for (std::size_t i = 0; i < n; ++i) expected[i] = GainRule(block[i], gain);
          dsp::ApplyGain(block.data(), n, 1, gain);
          ASSERT_TRUE(SameBytes(block.data(), expected.data(), n))
              << TypeName<T>() << " gain " << gain << " n=" << n << " level " << static_cast<int>(level);
        }
      }
    });
  });
}

// ---- fades ----------------------------------------------------------------------------------

// The gain each frame of a one-channel double block of ones received.
std::vector<double> Applied(bool linear, std::size_t frames, double start, double end) {
  std::vector<double> ones(frames, 1.0);
  if (linear) {
    dsp::ApplyLinGainFade(ones.data(), frames, 1, start, end);
  } else {
    dsp::ApplyLogGainFade(ones.data(), frames, 1, start, end);
  }
  return ones;
}

TEST(GainFades, RampsAndTheirEdges) {
  EXPECT_EQ(Applied(true, 4, 0.0, 1.0), (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
  EXPECT_EQ(Applied(true, 3, 0.1, 0.4), (std::vector<double>{0.1, 0.2, 0.30000000000000004}));
  EXPECT_EQ(Applied(false, 2, 1.0, 0.5), (std::vector<double>{1.0, 0.7071067811865476}));
  EXPECT_EQ(Applied(false, 2, 0.25, 1.0), (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(Applied(true, 3, 1.0, 1.0), (std::vector<double>(3, 1.0)));
  EXPECT_EQ(Applied(true, 3, 0.0, 0.0), (std::vector<double>(3, 0.0)));
  for (auto [start, end] : {std::pair{0.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 0.0}, std::pair{-0.5, 1.0}}) {
    EXPECT_EQ(Applied(false, 3, start, end), (std::vector<double>(3, 1.0))) << start << " " << end;
  }

  std::vector<unsigned char> bytes(4, 255);
  dsp::ApplyLinGainFade(bytes.data(), 4, 1, 0.0, 1.0);
  EXPECT_EQ(bytes, (std::vector<unsigned char>{128, 159, 191, 223}));

  // 90 at gain 0.7: the linear fade multiplies in double, the others in single precision.
  short s = 90;
  dsp::ApplyLinGainFade(&s, 1, 1, 0.7, 0.8);
  EXPECT_EQ(s, 62);
  for (auto fade : {&dsp::ApplyLogGainFade<short>, &dsp::ApplyLinGainFade<short>}) {
    s = 90;
    fade(&s, 1, 1, 0.7, fade == &dsp::ApplyLogGainFade<short> ? 0.8 : 0.7);
    EXPECT_EQ(s, 63);
  }

  // Saturation and truncation on the way, per type.
  std::vector<int> ints = {2000000000, -2000000000};
  dsp::ApplyLinGainFade(ints.data(), 1, 2, 1.5, 1.0);
  EXPECT_EQ(ints, (std::vector<int>{2147483647, -2147483648}));
  float f[2] = {1.0f, 1.0f};
  dsp::ApplyLinGainFade(f, 2, 1, 0.1, 0.3);
  EXPECT_EQ(f[1], static_cast<float>(0.1 + 0.1));
}

TEST(GainFades, MasksAndTheRunTimeEntries) {
  std::vector<double> block = {1.0, 1.0, 1.0, 1.0};
  dsp::ApplyLinGainFadeInterleavedByMask(block.data(), 2, 2, 1, 0.0, 1.0);
  EXPECT_EQ(block, (std::vector<double>{0.0, 1.0, 0.5, 1.0}));
  block.assign(4, 1.0);
  dsp::ApplyLogGainFadeInterleavedByMask(block.data(), 2, 2, 2, 1.0, 0.25);
  EXPECT_EQ(block, (std::vector<double>{1.0, 1.0, 1.0, 0.5}));
  block.assign(4, 1.0);
  dsp::ApplyLinGainFadeInterleavedByMask(block.data(), 2, 2, 2, 0.0, 0.0);
  EXPECT_EQ(block, (std::vector<double>{1.0, 0.0, 1.0, 0.0}));

  std::vector<unsigned char> wide(2 * 40, 200);
  dsp::ApplyLinGainFadeInterleavedByMask(wide.data(), 2, 40, 0xFFFFFFFF, 0.0, 1.0);
  dsp::ApplyLogGainFadeInterleavedByMask(wide.data(), 2, 40, 0xFFFFFFFF, 0.5, 1.0);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (i % 40 >= 32) {
      EXPECT_EQ(wide[i], 200) << i;
    }
  }
  EXPECT_EQ(wide[0], 128);

  short s[2] = {100, 100};
  EXPECT_FALSE(dsp::ApplyLinGainFade(s, 8, true, 1, 2, 0.0, 1.0));
  EXPECT_FALSE(dsp::ApplyLogGainFade(s, 12, false, 1, 2, 0.5, 1.0));
  EXPECT_FALSE(dsp::ApplyLinGainFadeInterleavedByMask(s, 0, false, 1, 2, 3, 0.0, 1.0));
  EXPECT_FALSE(dsp::ApplyLogGainFadeInterleavedByMask(s, 64, false, 1, 2, 3, 0.5, 1.0));
  EXPECT_EQ(s[0], 100);
  EXPECT_TRUE(dsp::ApplyLinGainFade(s, 16, false, 1, 2, 0.5, 1.0));
  EXPECT_EQ(s[0], 50);
  EXPECT_TRUE(dsp::ApplyLogGainFadeInterleavedByMask(s, 16, false, 1, 2, 2, 0.5, 1.0));
  EXPECT_EQ(s[1], 25);
  EXPECT_TRUE(dsp::ApplyLinGainFade(s, 16, false, 0, 2, 0.5, 1.0));
}

}  // namespace
