// The two libsoxr adapters and the input/output rate meter.
#include "dsp/AudioResamplerSoxr.h"
#include "dsp/IoRateMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace dsp {
namespace {

TEST(AudioResamplerSoxr, ResamplesWithAVariableRatio) {
  AudioResamplerSoxr r;
  float in[2] = {};
  float out[2] = {};
  unsigned long used = 0, made = 0;
  EXPECT_FALSE(r.Process(in, 1, &used, out, 1, &made));  // never started
  ASSERT_TRUE(r.Start(1.1, 1.0, 2, true, 9));            // quality 9 runs recipe 7
  // Replaces the ratio of 1.1 given at the start. The ratio is input over output, so 2.0 halves
  // the frame count.
  r.SetIoRatio(2.0, 0);
  // Sizes are in floats, two per stereo frame. The output has room for as many frames as the
  // input, so space never limits a call.
  std::vector<float> block(2 * 4800, 0.25f), res(2 * 4800);
  unsigned long total = 0;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(r.Process(block.data(), 4800, &used, res.data(), 4800, &made));
    // The loop passes a fresh full block each time and carries no remainder over, so each call has
    // to consume all 4800 frames.
    EXPECT_EQ(used, 4800u);
    total += made;
  }
  // Half as many frames come out, less what libsoxr still holds.
  EXPECT_GT(total, 23000u);
  // Ten blocks are 48000 frames, and 48000 / 2.0 = 24000 is the ceiling. The lower bound leaves
  // just under 1000 frames for what is still held back.
  EXPECT_LE(total, 24000u);
  // This is the right sample of the last frame made. By then the filter has settled, so a constant
  // input must come out at its own level.
  EXPECT_NEAR(res[2 * made - 1], 0.25f, 1e-3);
  r.Clear();
  EXPECT_TRUE(r.Start(48000, 44100, 1, false, 4));
}

class SoxStream : public ::testing::Test {
 protected:
  // 16-bit stereo 48 kHz in, 44.1 kHz out.
  void StartStereo16() {
    // Formats have to be set before Start. A failed ASSERT in this helper leaves only the helper,
    // and the calling test goes on with the failure recorded.
    ASSERT_TRUE(m_r.SetPcmInFormat(48000, 2, 16, false, false));
    ASSERT_TRUE(m_r.SetPcmOutFormat(44100, 2, 16, false, false));
    ASSERT_TRUE(m_r.Start(0, false, 2.0));
  }
  // Drops frames until exactly n are buffered.
  void KeepExactly(unsigned long n) {
    const std::uint64_t available = m_r.GetAvailableOutputSamples();
    // Also guards the unsigned subtraction below, which would wrap to a huge count if fewer than n
    // frames were available.
    ASSERT_GE(available, n);
    ASSERT_TRUE(m_r.DropSamples(static_cast<unsigned long>(available - n)));
    ASSERT_EQ(m_r.GetAvailableOutputSamples(), n);
  }
  // Interleaved stereo with the same 1 kHz tone in both channels. At 48 kHz a period is 48 frames,
  // so the peak of 10000 is first reached at frame 12.
  std::vector<short> Sine(unsigned long frames) {
    std::vector<short> v(2 * frames);
    for (unsigned long i = 0; i < frames; ++i) {
      const auto s = static_cast<short>(10000 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 48000));
      v[2 * i] = v[2 * i + 1] = s;
    }
    return v;
  }
  AudioResamplerSoX m_r;
};

TEST_F(SoxStream, FormatsAreCheckedAndRefusedOnesKeepThe32BitDefault) {
  struct Case {
    unsigned bits;
    bool isFloat, planar, accepted;
  };
  // Accepted are interleaved 16- and 32-bit integer and 32- and 64-bit float. Any planar layout is
  // refused, even when its bits and flag would otherwise pass.
  const Case cases[] = {{32, true, false, true},  {64, true, false, true},   {16, false, false, true},
                        {32, false, false, true}, {24, false, false, false}, {64, false, false, false},
                        {16, true, false, false}, {32, true, true, false},   {16, false, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_r.SetPcmInFormat(48000, 2, c.bits, c.isFloat, c.planar), c.accepted) << c.bits;
    EXPECT_EQ(m_r.SetPcmOutFormat(48000, 2, c.bits, c.isFloat, c.planar), c.accepted) << c.bits;
  }
  // After the refused last case both sides are 32-bit integer: 8 bytes per stereo frame.
  ASSERT_TRUE(m_r.Start(0, false, 2.0));
  std::vector<std::int32_t> in(2 * 480, 1 << 20);
  ASSERT_TRUE(m_r.Put(in.data(), 480));
  // Flushing brings out the frames still held in the resampler. With equal rates, the count then
  // matches the 480 put in.
  ASSERT_TRUE(m_r.Flush());
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 480u);
}

TEST_F(SoxStream, StartChecksChannelsAndPutNeedsAStart) {
  short frame[2] = {};
  EXPECT_TRUE(m_r.Put(frame, 0));  // nothing to do, even before a start
  EXPECT_FALSE(m_r.Put(frame, 1));
  // Each setter accepts its own channel count. The mismatch of 1 against 2 is found only by Start,
  // and after that refusal Put still fails as if nothing had been started.
  ASSERT_TRUE(m_r.SetPcmInFormat(48000, 1, 16, false, false));
  ASSERT_TRUE(m_r.SetPcmOutFormat(48000, 2, 16, false, false));
  EXPECT_FALSE(m_r.Start(0, false, 2.0));
  EXPECT_FALSE(m_r.Put(frame, 1));
  m_r.Reset();  // channel counts back to 0: a stereo resampler
  ASSERT_TRUE(m_r.SetPcmInFormat(48000, 0, 16, false, false));
  ASSERT_TRUE(m_r.SetPcmOutFormat(48000, 0, 16, false, false));
  ASSERT_TRUE(m_r.Start(0, false, 2.0));
  EXPECT_TRUE(m_r.Put(frame, 1));
  EXPECT_TRUE(m_r.Flush());
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 1u);
}

TEST_F(SoxStream, FlushedStreamHasTheRatiosLength) {
  StartStereo16();
  const std::vector<short> sine = Sine(48000);
  // Sends 100 blocks of 480 frames. The pointer moves by 2 * f because each frame is two shorts.
  for (unsigned long f = 0; f < 48000; f += 480) ASSERT_TRUE(m_r.Put(sine.data() + 2 * f, 480));
  const std::uint64_t beforeFlush = m_r.GetAvailableOutputSamples();
  ASSERT_TRUE(m_r.Flush());
  const std::uint64_t total = m_r.GetAvailableOutputSamples();
  EXPECT_LT(beforeFlush, total);
  // 48000 frames at 44100 / 48000 should give 44100. The total is made signed first, so a slightly
  // short stream gives a small difference and not a wrapped one.
  EXPECT_LE(std::llabs(static_cast<long long>(total) - 44100), m_r.GetDelay() + 1);
  EXPECT_TRUE(m_r.Flush());  // nothing more to drain
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), total);
  // The output is the sine: 1 kHz at 44.1 kHz, level kept.
  std::vector<short> out(2 * total);
  ASSERT_TRUE(m_r.Get(reinterpret_cast<unsigned char*>(out.data()), static_cast<unsigned long>(total)));
  short peak = 0;
  // Skips the start and the end of the stream, where the filter meets the edges of the signal. The
  // remaining 38000 frames hold many periods of about 44 frames, so some sample falls close to the
  // crest.
  for (std::uint64_t i = 2000; i < 40000; ++i) peak = std::max<short>(peak, out[2 * i]);
  EXPECT_NEAR(peak, 10000, 150);
}

TEST_F(SoxStream, TakingFramesOut) {
  StartStereo16();
  EXPECT_EQ(m_r.GetPtrToOutSamples(0), nullptr);  // empty
  const std::vector<short> sine = Sine(4800);
  ASSERT_TRUE(m_r.Put(sine.data(), 4800));
  KeepExactly(100);
  // Filled with 7 so that a partial copy would show: a Get for more frames than are buffered must
  // fail without writing or consuming.
  std::vector<short> out(2 * 101, 7);
  EXPECT_FALSE(m_r.Get(reinterpret_cast<unsigned char*>(out.data()), 101));
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 100u);
  const auto* head = reinterpret_cast<const short*>(m_r.GetPtrToOutSamples(100));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(m_r.GetPtrToOutSamples(101), nullptr);
  // Both values are copied out before Get, because head points into the adapter's own buffer.
  // Index 20 is the left sample of frame 10, which becomes the first frame once ten are taken.
  const short first = head[0], eleventh = head[20];
  ASSERT_TRUE(m_r.Get(reinterpret_cast<unsigned char*>(out.data()), 10));
  EXPECT_EQ(out[0], first);
  EXPECT_EQ(*reinterpret_cast<const short*>(m_r.GetPtrToOutSamples(1)), eleventh);
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 90u);

  // Unlike Get, asking to drop more than is buffered reports failure but still empties the buffer.
  // Dropping exactly what is there succeeds.
  EXPECT_FALSE(m_r.DropSamples(91));
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 0u);
  ASSERT_TRUE(m_r.Put(sine.data(), 4800));
  KeepExactly(100);
  EXPECT_TRUE(m_r.DropSamples(100));
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 0u);
}

TEST_F(SoxStream, ZerosAndPrefillTakeFramesWiderThanTheZeroBlock) {
  // 600 channels of double: 4800 bytes a frame, more than one 4096-byte zero block.
  ASSERT_TRUE(m_r.SetPcmInFormat(48000, 600, 64, true, false));
  ASSERT_TRUE(m_r.SetPcmOutFormat(48000, 600, 64, true, false));
  // The first argument is the number of silent frames queued at the start. These 3 and the 5 from
  // PutZeros make 8 at equal rates.
  ASSERT_TRUE(m_r.Start(3, false, 2.0));
  m_r.PutZeros(5);
  ASSERT_TRUE(m_r.Flush());
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 8u);
}

TEST_F(SoxStream, VariableRateFollowsTheRatio) {
  ASSERT_TRUE(m_r.SetPcmInFormat(48000, 2, 32, true, false));
  ASSERT_TRUE(m_r.SetPcmOutFormat(48000, 2, 32, true, false));
  EXPECT_TRUE(m_r.SetIoRatio(0.5, 0));  // kept for the start
  ASSERT_TRUE(m_r.Start(0, true, 2.0));
  std::vector<float> in(2 * 4800, 0.5f);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m_r.Put(in.data(), 4800));
  ASSERT_TRUE(m_r.Flush());
  // The formats name equal rates, so only the ratio changes the length: 48000 frames in at 0.5
  // input per output give 96000.
  EXPECT_NEAR(static_cast<double>(m_r.GetAvailableOutputSamples()), 96000.0, 100.0);
  m_r.Clear();
  EXPECT_EQ(m_r.GetAvailableOutputSamples(), 0u);
}

// ---- rate meter -----------------------------------------------------------------------------

TEST(IoRateMeter, MeasuresCommittedIntervals) {
  IoRateMeter m;
  // The window is far larger than the output counted here, so no interval is dropped from the
  // rate.
  m.Init(48000, 48000 * 1000ul, 480);
  EXPECT_EQ(m.GetRate(), 1.0);
  EXPECT_FALSE(m.OnIn(480));   // before any output: not counted
  EXPECT_FALSE(m.OnOut(480));  // starts the measurement
  EXPECT_FALSE(m.OnIn(481));
  // The open interval has reached the 480-frame minimum and has input, so it is committed. The 480
  // input frames from before the first output are left out of the 481.
  EXPECT_TRUE(m.OnOut(480));
  EXPECT_EQ(m.GetRate(), 481.0 / 480.0);
  m.Clear();
  EXPECT_EQ(m.GetRate(), 1.0);
  EXPECT_FALSE(m.OnOut(480));
  EXPECT_FALSE(m.OnOut(480));  // no input: the open interval grows to 960
  m.OnIn(970);
  // The closing call's own frame is not part of the interval it commits: the rate is 970 over the
  // 480 + 480 given before it.
  EXPECT_TRUE(m.OnOut(1));
  EXPECT_EQ(m.GetRate(), 970.0 / 960.0);
}

TEST(IoRateMeter, WindowKeepsTheNewestIntervalsCoveringIt) {
  IoRateMeter m;
  m.Init(48000, 1000, 480);
  m.OnOut(480);
  const unsigned inputs[] = {400, 500, 600, 700};
  for (unsigned in : inputs) {
    m.OnIn(in);
    EXPECT_TRUE(m.OnOut(480));
  }
  // After the fourth commit the oldest (400) is dropped; three intervals cover 1440 >= 1000.
  EXPECT_EQ(m.GetRate(), (500.0 + 600.0 + 700.0) / 1440.0);

  IoRateMeter all;  // window 0: everything since the start
  all.Init(48000, 0, 480);
  all.OnOut(480);
  for (unsigned in : inputs) {
    all.OnIn(in);
    all.OnOut(480);
  }
  EXPECT_EQ(all.GetRate(), (400.0 + 500.0 + 600.0 + 700.0) / 1920.0);

  IoRateMeter zeroInterval;  // a minimum interval of 0 is taken as 1
  zeroInterval.Init(48000, 10, 0);
  zeroInterval.OnOut(1);
  // Runs well past the ten one-frame intervals that fill the window, so old ones are dropped many
  // times while the rate holds at 2 / 1.
  for (int i = 0; i < 100; ++i) {
    zeroInterval.OnIn(2);
    EXPECT_TRUE(zeroInterval.OnOut(1));
  }
  EXPECT_EQ(zeroInterval.GetRate(), 2.0);
}

}  // namespace
}  // namespace dsp
