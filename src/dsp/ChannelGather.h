// Filling one block from one buffer per channel, converting the sample type on the way.
// A null entry of the pointer array leaves its channel unwritten; a null block or array, zero
// frames or channels write nothing. Capacities are the caller's; nothing is clipped.
//
// Forms: typed pair (no result); destination-typed dispatcher; source-typed dispatcher;
// untyped entry. The run-time forms return false, writing nothing, only for a format that
// names no sample type. Entries of a run-time-format array are read as void pointers.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Every channel of an interleaved block from its own buffer: sample srcOffset + f of buffer i
// goes to element (dstOffset + f) * numChannels + i.
template <SampleType D, SampleType S>
void ConvertGatherChannelsToInterleave(D* dst, std::uint64_t dstOffset, const S* const* srcChannels,
                                       std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertGatherChannelsToInterleave(T* dst, std::uint64_t dstOffset, const void* const* srcChannels,
                                       std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                       std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertGatherChannelsToInterleave(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                       const T* const* srcChannels, std::uint64_t srcOffset, std::uint64_t numFrames,
                                       std::uint32_t numChannels);
bool ConvertGatherChannelsToInterleave(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                       const void* const* srcChannels, std::uint32_t srcBits, bool srcIsFloat,
                                       std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);

// The channels channelMask chooses, from one buffer per chosen channel in ascending order
// (buffer k feeds the k-th chosen channel), no offsets; the other channels keep their samples.
// Nothing for more than 32 channels. The destination-typed dispatcher takes the source format
// between numChannels and channelMask.
template <SampleType D, SampleType S>
void ConvertGatherChannelsToInterleaveIns(D* dst, const S* const* srcChannels, std::uint64_t numFrames,
                                          std::uint32_t numChannels, std::uint32_t channelMask);
template <SampleType T>
bool ConvertGatherChannelsToInterleaveIns(T* dst, const void* const* srcChannels, std::uint64_t numFrames,
                                          std::uint32_t numChannels, std::uint32_t srcBits, bool srcIsFloat,
                                          std::uint32_t channelMask);
template <SampleType T>
bool ConvertGatherChannelsToInterleaveIns(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                          const T* const* srcChannels, std::uint64_t numFrames,
                                          std::uint32_t numChannels, std::uint32_t channelMask);
bool ConvertGatherChannelsToInterleaveIns(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                          const void* const* srcChannels, std::uint32_t srcBits, bool srcIsFloat,
                                          std::uint64_t numFrames, std::uint32_t numChannels,
                                          std::uint32_t channelMask);

// Every run of a planar block: run c occupies elements dstOffset + c * numFrames onward, so the
// offset shifts the whole block, not each run within longer runs (a frame range inside longer
// runs is one call per run). Reading starts at srcOffset in every buffer.
template <SampleType D, SampleType S>
void ConvertGatherChannelsToPlanar(D* dst, std::uint64_t dstOffset, const S* const* srcChannels,
                                   std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertGatherChannelsToPlanar(T* dst, std::uint64_t dstOffset, const void* const* srcChannels,
                                   std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                   std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertGatherChannelsToPlanar(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                   const T* const* srcChannels, std::uint64_t srcOffset, std::uint64_t numFrames,
                                   std::uint32_t numChannels);
bool ConvertGatherChannelsToPlanar(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                   const void* const* srcChannels, std::uint32_t srcBits, bool srcIsFloat,
                                   std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);

// The chosen runs of a planar block (run c at element c * numFrames) from packed buffers.
template <SampleType D, SampleType S>
void ConvertGatherChannelsToPlanarIns(D* dst, const S* const* srcChannels, std::uint64_t numFrames,
                                      std::uint32_t numChannels, std::uint32_t channelMask);
template <SampleType T>
bool ConvertGatherChannelsToPlanarIns(T* dst, const void* const* srcChannels, std::uint64_t numFrames,
                                      std::uint32_t numChannels, std::uint32_t srcBits, bool srcIsFloat,
                                      std::uint32_t channelMask);
template <SampleType T>
bool ConvertGatherChannelsToPlanarIns(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* const* srcChannels,
                                      std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask);
bool ConvertGatherChannelsToPlanarIns(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* const* srcChannels,
                                      std::uint32_t srcBits, bool srcIsFloat, std::uint64_t numFrames,
                                      std::uint32_t numChannels, std::uint32_t channelMask);

}  // namespace dsp
