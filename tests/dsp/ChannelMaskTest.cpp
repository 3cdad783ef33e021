/*
 * Checks how a channel mask is read against a channel count: how many channels it chooses, the
 * highest chosen bit, and whether it covers them all.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "dsp/ChannelMask.h"

TEST(ChannelMask, CountAndHighestBit) {
  struct Case {
    std::uint32_t channels, mask, count, highest;
  };
  const Case cases[] = {
      {32, 0xFFFFFFFFu, 32, 0x80000000u},
      {4, 0x15, 2, 4},  // bit 4 lies beyond the fourth channel
      {33, 0xFFFFFFFFu, 0, 0},
      {0, 0xFFFFFFFFu, 0, 0},
      {3, 0x18, 0, 0},  // no chosen channel below 3
      {1, 0x3, 1, 1},
      {32, 0x80000001u, 2, 0x80000000u},
      {8, 0x0A, 2, 8},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a call that left it unwritten when nothing is chosen would show
    // up.
    std::uint32_t highest = 12345;
    EXPECT_EQ(dsp::MaskToNumChannels(c.channels, c.mask, &highest), c.count) << c.channels << "/" << c.mask;
    EXPECT_EQ(highest, c.highest) << c.channels << "/" << c.mask;
    // The highest-bit output is optional; a null pointer must not change the count.
    EXPECT_EQ(dsp::MaskToNumChannels(c.channels, c.mask, nullptr), c.count);
  }
}

TEST(ChannelMask, Fullness) {
  EXPECT_TRUE(dsp::isChannelMaskFull(32, 0xFFFFFFFFu));
  EXPECT_FALSE(dsp::isChannelMaskFull(32, 0x7FFFFFFFu));
  EXPECT_TRUE(dsp::isChannelMaskFull(3, 7));
  EXPECT_TRUE(dsp::isChannelMaskFull(3, 0xF7));  // bits above the third channel do not matter
  EXPECT_FALSE(dsp::isChannelMaskFull(3, 5));
  EXPECT_TRUE(dsp::isChannelMaskFull(1, 0xFFFFFFFFu));
  EXPECT_FALSE(dsp::isChannelMaskFull(1, 2));
  // Counts outside 1 to 32 are never full, whatever the mask.
  for (std::uint32_t mask : {0u, 1u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(dsp::isChannelMaskFull(0, mask));
    EXPECT_FALSE(dsp::isChannelMaskFull(33, mask));
  }
}
