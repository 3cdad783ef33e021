// The copy of one planar float frame between channel layouts that engines and frame buffers
// use when a frame is passed through unprocessed.
#pragma once

#include <cstddef>

namespace Media::AudioProcessing {

// How far the channel counts may differ.
enum class ChannelFan {
  Pair,  // one channel to two, two to one: the engine frame's rule
  Any,   // one to many, many to one: the frame buffers' rule
};

// n samples per channel: equal counts copy each channel; one source channel goes to every
// destination channel; one destination channel gets the mean of the source channels. Any other
// combination, a count of 0 and a destination whose first channel is the source's first write
// nothing.
void CopyFrameChannels(float* const* destination, unsigned destinationChannels, const float* const* source,
                       unsigned sourceChannels, std::size_t n, ChannelFan fan);

}  // namespace Media::AudioProcessing
