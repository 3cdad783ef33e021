// The double buffer between the pushing and the pulling thread of the pull-clocked buffer.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "audioproc/SwapAudioBuffer.h"

namespace {

using Media::SwapAudioBuffer;

std::vector<float> Ramp(std::size_t n, float start) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), start);
  return v;
}

TEST(SwapAudioBuffer, HalvesFillSwitchAndTruncate) {
  SwapAudioBuffer swap;
  swap.Init(2, 160);  // 320 floats a half
  const auto a = Ramp(200, 0.0f);
  EXPECT_TRUE(swap.Push(a.data(), 100));
  EXPECT_EQ(swap.CurrentSmplSize(), 100u);
  const auto b = Ramp(200, 1000.0f);
  EXPECT_FALSE(swap.Push(b.data(), 100));  // only 60 frames fit
  EXPECT_EQ(swap.CurrentSmplSize(), 160u);
  EXPECT_FALSE(swap.Push(b.data(), 1));  // nothing fits
  EXPECT_EQ(swap.CurrentSmplSize(), 160u);

  unsigned long frames = 0;
  const float* half = swap.Pull(&frames);
  ASSERT_EQ(frames, 160u);
  EXPECT_EQ(half[0], 0.0f);
  EXPECT_EQ(half[199], 199.0f);
  EXPECT_EQ(half[200], 1000.0f);
  EXPECT_EQ(half[319], 1119.0f);

  // The next pushes go to the other half; the one handed out stays as it was.
  const auto c = Ramp(4, -1.0f);
  EXPECT_TRUE(swap.Push(c.data(), 2));
  EXPECT_EQ(half[0], 0.0f);
  const float* other = swap.Pull(&frames);
  EXPECT_EQ(frames, 2u);
  EXPECT_NE(other, half);
  EXPECT_EQ(other[3], 2.0f);
  EXPECT_EQ(swap.Pull(&frames), half);
  EXPECT_EQ(frames, 0u);  // no pushes in between
}

TEST(SwapAudioBuffer, WriterFillsReservedRoom) {
  SwapAudioBuffer swap;
  swap.Init(3, 4);
  int calls = 0;
  const Media::StretchBufferWriter writer =
      [&](float* destination, const media::SampleCounter& frames, const media::SampleCounter& offset,
          dsp::AudioChannelPlacement placement, std::optional<unsigned long> channel) {
        ++calls;
        EXPECT_EQ(offset.count, 0);
        EXPECT_EQ(placement, dsp::AudioChannelPlacement::Interleaved);
        EXPECT_FALSE(channel.has_value());
        for (std::int64_t i = 0; i < frames.count * 3; ++i) destination[i] = 7.0f;
      };
  EXPECT_TRUE(swap.Push(writer, 3));
  EXPECT_FALSE(swap.Push(writer, 3));  // one frame of room left
  EXPECT_EQ(calls, 2);
  unsigned long frames = 0;
  const float* half = swap.Pull(&frames);
  EXPECT_EQ(frames, 4u);
  EXPECT_EQ(half[11], 7.0f);
}

TEST(SwapAudioBuffer, UnlimitedUninitialisedAndClear) {
  SwapAudioBuffer never;
  const auto a = Ramp(8, 0.0f);
  EXPECT_FALSE(never.Push(a.data(), 1));
  unsigned long frames = 9;
  EXPECT_EQ(never.Pull(&frames), nullptr);
  EXPECT_EQ(frames, 0u);
  bool complete = true;
  frames = 2;
  EXPECT_EQ(never._Allocate(&frames, &complete), nullptr);
  EXPECT_FALSE(complete);

  SwapAudioBuffer unlimited;
  unlimited.Init(1, 0);
  const auto big = Ramp(100000, 0.0f);
  EXPECT_TRUE(unlimited.Push(big.data(), 100000));
  EXPECT_TRUE(unlimited.Push(big.data(), 100000));
  EXPECT_EQ(unlimited.CurrentSmplSize(), 200000u);
  unlimited.Clear();
  EXPECT_EQ(unlimited.CurrentSmplSize(), 0u);
  // Cleared, the same half takes the next push from its start.
  const float marker[] = {42.0f};
  EXPECT_TRUE(unlimited.Push(marker, 1));
  const float* half = unlimited.Pull(&frames);
  EXPECT_EQ(frames, 1u);
  EXPECT_EQ(half[0], 42.0f);
  EXPECT_EQ(half[1], 1.0f);  // the rest of the first push is still there
}

}  // namespace
