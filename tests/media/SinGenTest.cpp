// The sine generator: every output format against std::sin within one step of the format,
// starting phases (negative angles too), continuity when only the frequency changes, table
// rebuilds, gains with clipping, channel masks and the formats it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "media/AudioSinGen.h"

namespace {

using media::AUDIO_SIN_GEN;

// Sample i of a block of the format, as a value at full scale 1.
double ValueAt(const std::vector<unsigned char>& block, std::size_t i, std::uint32_t bits, bool isFloat) {
  // The index i counts samples across channels, so in a stereo block frame n sits at 2n and 2n +
  // 1. The bytes are copied out with memcpy because a byte pointer at this offset must not simply
  // be read as a wider type.
  const unsigned char* p = block.data() + i * (bits / 8);
  if (isFloat && bits == 32) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
  }
  if (isFloat) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
  }
  switch (bits) {
    // Unsigned 8-bit samples are centred on 128: byte 0 gives -1, 128 gives 0 and 255 gives
    // 127/128, so full scale +1 cannot be reached.
    case 8: return (double(p[0]) - 128) / 128;
    case 16: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return v / 32768.0;
    }
    case 24: {
      // The three little-endian bytes go into the top of the word so that their sign bit lands in
      // bit 31; the shift right by 8 then extends it. FF FF FF becomes 0xFFFFFF00 and then -1.
      const std::int32_t v =
          std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24) >> 8;
      return v / 8388608.0;
    }
    default: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v / 2147483648.0;
    }
  }
}

std::vector<unsigned char> Generate(AUDIO_SIN_GEN& gen, std::uint32_t frames, std::uint32_t channels,
                                    std::uint32_t bits, bool isFloat, std::uint32_t mask = 0xFFFFFFFF) {
  // The 0xEE fill makes an unwritten block recognisable, which the refusal checks rely on. bits /
  // 8 rounds down, so a 12-bit request gets one byte per sample.
  std::vector<unsigned char> block(std::size_t(frames) * channels * (bits / 8), 0xEE);
  gen.GetSinusData(block.data(), frames, channels, bits, isFloat, mask);
  return block;
}

TEST(SinGen, EveryFormatFollowsTheSineWithinOneStep) {
  struct Format {
    std::uint32_t bits;
    bool isFloat;
    double step;
  };
  // For the fixed formats the tolerance is one quantisation step; for the floats it is a small
  // bound above the rounding error of the type.
  const Format formats[] = {{8, false, 1.0 / 128},           {16, false, 1.0 / 32768}, {24, false, 1.0 / 8388608},
                            {32, false, 1.0 / 2147483648.0}, {32, true, 1e-7},         {64, true, 1e-12}};
  for (const Format& f : formats) {
    // 1000 Hz repeats every 48 frames, 440 Hz only after 1200, which is more than the 960
    // generated, and 23999 Hz moves on by almost half a period per frame.
    for (const std::uint32_t hz : {1000u, 440u, 23999u}) {
      SCOPED_TRACE(std::to_string(f.bits) + (f.isFloat ? " float " : " fixed ") + std::to_string(hz) + " Hz");
      AUDIO_SIN_GEN gen;
      gen.SetFrequency(48000, hz);
      gen.SetGain(0.7);
      const auto block = Generate(gen, 960, 2, f.bits, f.isFloat);
      for (std::size_t n = 0; n < 960; ++n) {
        // The phase is reduced in whole numbers before the sine is taken, so the expected value
        // loses no precision as n grows. At 23999 Hz and n = 959 the product 23015041 becomes
        // 23041.
        const double expected = 0.7 * std::sin(2 * std::numbers::pi * double((hz * n) % 48000) / 48000);
        ASSERT_NEAR(ValueAt(block, 2 * n, f.bits, f.isFloat), expected, f.step) << n;
        ASSERT_EQ(ValueAt(block, 2 * n + 1, f.bits, f.isFloat), ValueAt(block, 2 * n, f.bits, f.isFloat));
      }
    }
  }
}

TEST(SinGen, PhasesAndContinuity) {
  AUDIO_SIN_GEN gen;
  gen.SetFrequency(48000, 1000);
  EXPECT_EQ(gen.GetSampleRate(), 48000u);
  std::vector<double> period;
  // 96 values are two periods of 48. Value 12 is a quarter period on, 12 * 1000 = 12000 of 48000,
  // hence exactly 1.
  for (int i = 0; i < 96; ++i) period.push_back(gen.implGetNextSinValue());
  EXPECT_EQ(period[0], 0.0);
  EXPECT_EQ(period[12], 1.0);
  // Exact equality is meant: the second period must repeat the first bit for bit, without
  // accumulated drift.
  for (int i = 0; i < 48; ++i) EXPECT_EQ(period[std::size_t(i)], period[std::size_t(i) + 48]);

  gen.SetGain(0.25);
  gen.SetBegCos();
  EXPECT_EQ(gen.implGetNextSinValue(), 0.25);
  gen.SetBegSin();
  EXPECT_EQ(gen.implGetNextSinValue(), 0.0);
  struct Angle {
    double degrees;
    double first;
  };
  // Angles beyond one turn wrap in both directions: -450 is -90 after one turn, and 810 is 90.
  for (const Angle& a : {Angle{90, 0.25}, Angle{270, -0.25}, Angle{-90, -0.25}, Angle{-450, -0.25},
                         Angle{720 + 90, 0.25}, Angle{-360, 0.0}}) {
    gen.SetBegPhaseGrd(a.degrees);
    EXPECT_DOUBLE_EQ(gen.implGetNextSinValue(), a.first) << a.degrees;
    // The read above has already moved the phase on by a step, so the radian form has to set the
    // start again.
    gen.SetBegPhaseRad(a.degrees * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(gen.implGetNextSinValue(), a.first) << a.degrees << " in radians";
  }

  // Another frequency at the same rate goes on from the phase reached.
  gen.SetGain(1.0);
  gen.SetFrequency(48000, 440);
  gen.SetBegSin();
  for (int i = 0; i < 100; ++i) gen.implGetNextSinValue();
  gen.SetFrequency(48000, 1000);
  // 440 * 100 = 44000 of 48000 is 330 degrees, where the sine is -0.5. A restart at zero would
  // give 0 instead, so the check tells the two apart.
  const double phase = double((440 * 100) % 48000);
  EXPECT_NEAR(gen.implGetNextSinValue(), std::sin(2 * std::numbers::pi * phase / 48000), 1e-12);
  // Another rate rebuilds the table and starts over.
  gen.SetFrequency(44100, 1000);
  EXPECT_EQ(gen.GetSampleRate(), 44100u);
  EXPECT_EQ(gen.implGetNextSinValue(), 0.0);
  // The rate kept is a multiple of four: 44102 is reported as 44100, and 3 below as 4.
  gen.SetFrequency(44102, 1000);
  EXPECT_EQ(gen.GetSampleRate(), 44100u);
  gen.SetFrequency(3, 1);
  EXPECT_EQ(gen.GetSampleRate(), 4u);
  EXPECT_EQ(gen.GetFrequency(), 1u);
  // A braced list is evaluated from left to right, so the four calls fill the array in the order
  // of the phase.
  const double four[] = {gen.implGetNextSinValue(), gen.implGetNextSinValue(), gen.implGetNextSinValue(),
                         gen.implGetNextSinValue()};
  EXPECT_EQ(four[0], 0.0);
  EXPECT_EQ(four[1], 1.0);
  EXPECT_EQ(four[2], 0.0);
  EXPECT_EQ(four[3], -1.0);
}

TEST(SinGen, GainsClippingMasksAndRefusals) {
  AUDIO_SIN_GEN gen;
  gen.SetGainDB(0);
  EXPECT_EQ(gen.GetGain(), 1.0);
  gen.SetGainDB(-6);
  EXPECT_NEAR(gen.GetGain(), 0.501, 0.001);

  // 8-bit: 0 is 128, -1 is 0, 1 is 255; +6 dB clips every format at its limits.
  gen.SetFrequency(8000, 2000);  // four steps a period: 0, 1, 0, -1
  gen.SetGain(1.0);
  EXPECT_EQ(Generate(gen, 4, 1, 8, false), (std::vector<unsigned char>{128, 255, 128, 0}));
  // +6 dB is a gain of about 1.995. From the cosine start the four frames are 1.995, 0, -1.995, 0,
  // so samples 0 and 2 are the clipped peaks.
  gen.SetGainDB(6);
  gen.SetBegCos();
  const auto s16 = Generate(gen, 4, 1, 16, false);
  EXPECT_EQ(ValueAt(s16, 0, 16, false), 32767 / 32768.0);
  EXPECT_EQ(ValueAt(s16, 2, 16, false), -1.0);
  gen.SetBegCos();
  const auto s24 = Generate(gen, 4, 1, 24, false);
  EXPECT_EQ(ValueAt(s24, 0, 24, false), 8388607 / 8388608.0);
  EXPECT_EQ(ValueAt(s24, 2, 24, false), -1.0);
  gen.SetBegCos();
  const auto s32 = Generate(gen, 4, 1, 32, false);
  EXPECT_EQ(ValueAt(s32, 0, 32, false), 2147483647 / 2147483648.0);
  EXPECT_EQ(ValueAt(s32, 2, 32, false), -1.0);
  gen.SetBegCos();
  const auto f32 = Generate(gen, 4, 1, 32, true);
  EXPECT_EQ(ValueAt(f32, 0, 32, true), 1.0);
  EXPECT_EQ(ValueAt(f32, 2, 32, true), -1.0);
  // Clipping acts on the samples written; the stored gain stays above 1.
  EXPECT_GT(gen.GetGain(), 1.99);

  // Masks: channel i follows bit i mod 32; the others hold the format's silence.
  gen.SetGain(1.0);
  gen.SetBegCos();
  const auto two = Generate(gen, 1, 2, 8, false, 0x1);
  EXPECT_EQ(two, (std::vector<unsigned char>{255, 128}));
  gen.SetBegCos();
  // Channel 32 falls on bit 0 again, so it sounds together with channel 0 while channels 1 to 31
  // are silent.
  const auto wide = Generate(gen, 1, 33, 16, false, 0x1);
  for (std::size_t c = 0; c < 33; ++c) EXPECT_EQ(ValueAt(wide, c, 16, false), c % 32 == 0 ? 32767 / 32768.0 : 0.0) << c;

  // Refused formats and empty requests write nothing and keep the phase.
  gen.SetBegCos();
  for (const auto& [bits, isFloat] : {std::pair{12u, false}, {16u, true}, {48u, false}}) {
    EXPECT_EQ(Generate(gen, 2, 1, bits, isFloat), std::vector<unsigned char>(2 * (bits / 8), 0xEE));
  }
  std::vector<unsigned char> untouched(4, 0xEE);
  gen.GetSinusData(untouched.data(), 0, 2, 16, false, 0xFFFFFFFF);
  gen.GetSinusData(untouched.data(), 2, 0, 16, false, 0xFFFFFFFF);
  EXPECT_EQ(untouched, std::vector<unsigned char>(4, 0xEE));
  // The phase is still at the cosine start after three refused formats and two empty requests; a
  // single step taken by them would change this value.
  EXPECT_EQ(gen.implGetNextSinValue(), 1.0);

  // Without a table: silence.
  AUDIO_SIN_GEN silent;
  EXPECT_EQ(silent.implGetNextSinValue(), 0.0);
  EXPECT_EQ(Generate(silent, 2, 1, 8, false), (std::vector<unsigned char>{128, 128}));
  // Freeing the table brings back the state of a generator that never had a frequency set: a block
  // is still written, filled with silence.
  gen.implFreeMemory();
  EXPECT_EQ(Generate(gen, 1, 1, 16, false), (std::vector<unsigned char>{0, 0}));
}

}  // namespace
