// Filling channels or frame ranges of one block with silence: 0 in every type except
// unsigned char, whose silence is its zero level 128 (the byte 0 would be full-scale
// negative, a loud step). Silence is one memory fill per contiguous range.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Interleaved block of numFrames frames: silences channel i of every frame where bit i of
// channelMask is set. Only channels 0-31 can be chosen; with more than 32 channels the chosen
// ones below 32 are silenced and the rest are left alone. A full mask is one fill.
template <SampleType T>
void ZeroInterleavedSamples(T* dst, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask);
// Planar block of numChannels runs of numFrames samples: silences the chosen runs.
template <SampleType T>
void ZeroPlanarSamples(T* dst, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask);
// Frames dstOffset .. dstOffset + numFrames - 1 of every channel, clipped to dstFrames (the
// block's capacity; for planar blocks also the run length). Nothing when dstOffset is not
// below dstFrames.
template <SampleType T>
void ZeroInterleavedSamplesWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                                      std::uint32_t numChannels);
template <SampleType T>
void ZeroPlanarSamplesWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                                 std::uint32_t numChannels);

// The same with the block's format at run time. False, with nothing written, for a format
// that names no sample type or a null block with samples to silence; true otherwise, also when
// there is nothing to do.
bool ZeroInterleavedSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t numFrames,
                            std::uint32_t numChannels, std::uint32_t channelMask);
bool ZeroPlanarSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t numFrames,
                       std::uint32_t numChannels, std::uint32_t channelMask);
bool ZeroInterleavedSamplesWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                      std::uint64_t numFrames, std::uint64_t dstFrames, std::uint32_t numChannels);
bool ZeroPlanarSamplesWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                 std::uint64_t numFrames, std::uint64_t dstFrames, std::uint32_t numChannels);

}  // namespace dsp
