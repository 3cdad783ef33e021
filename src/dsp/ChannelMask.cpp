/*
 * Counts the channels a mask selects and tests whether it selects all of them, ignoring bits at or
 * above numChannels.
 */
#include "dsp/ChannelMask.h"

namespace dsp {

std::uint32_t MaskToNumChannels(std::uint32_t numChannels, std::uint32_t channelMask, std::uint32_t* highestBit) {
  if (highestBit != nullptr) *highestBit = 0;
  std::uint32_t mask = EffectiveChannelMask(numChannels, channelMask);
  std::uint32_t count = 0;
  std::uint32_t last = 0;
  // Each turn drops the lowest bit, so last ends as the highest one: 0b1010, then 0b1000, gives 8
  // and a count of 2.
  while (mask != 0) {
    last = mask;
    mask &= mask - 1;
    ++count;
  }
  if (highestBit != nullptr && count != 0) *highestBit = last;
  return count;
}

bool isChannelMaskFull(std::uint32_t numChannels, std::uint32_t channelMask) {
  if (numChannels == 0 || numChannels > 32) return false;
  // Handled apart because shifting a 32-bit value by 32 is undefined.
  if (numChannels == 32) return channelMask == 0xFFFFFFFFu;
  const std::uint32_t all = (std::uint32_t(1) << numChannels) - 1;
  return (channelMask & all) == all;
}

}  // namespace dsp
