// Channel masks: bit i selects channel i of a block of at most 32 channels. Only the bits
// below the channel count count (the effective mask); a packed block holds the selected
// channels in ascending order.
#pragma once

#include <cstdint>

namespace dsp {

// The bits 0 .. numChannels-1 of channelMask; the whole mask for 32 channels, 0 above 32.
constexpr std::uint32_t EffectiveChannelMask(std::uint32_t numChannels, std::uint32_t channelMask) {
  if (numChannels == 0 || numChannels > 32) return 0;
  if (numChannels == 32) return channelMask;
  return channelMask & ((std::uint32_t(1) << numChannels) - 1);
}

// Number of set bits of the effective mask: the packed block's channel count; 0 for 0 or
// more than 32 channels. A non-null highestBit receives the highest selected bit as a one-bit
// value (8 for channel 3), or 0 when none is selected.
std::uint32_t MaskToNumChannels(std::uint32_t numChannels, std::uint32_t channelMask, std::uint32_t* highestBit);

// True when numChannels lies in 1..32 and every bit below it is set; higher bits do not matter.
bool isChannelMaskFull(std::uint32_t numChannels, std::uint32_t channelMask);

}  // namespace dsp
