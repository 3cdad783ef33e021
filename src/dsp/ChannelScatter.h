// Splitting one block into one buffer per channel, converting the sample type on the way.
// A null entry of the pointer array leaves its channel unread and unwritten; a null block or
// array, zero frames or channels write nothing. Capacities are the caller's; nothing is clipped.
//
// Forms: typed pair (no result); destination-typed dispatcher; source-typed dispatcher;
// untyped entry. The run-time forms return false, writing nothing, only for a format that
// names no sample type. Entries of a run-time-format array are read as void pointers.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Every channel of an interleaved block: element (srcOffset + f) * numChannels + i goes to
// sample dstOffset + f of buffer i.
template <SampleType D, SampleType S>
void ConvertScatterInterleavedChannels(D* const* dstChannels, std::uint64_t dstOffset, const S* src,
                                       std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertScatterInterleavedChannels(T* const* dstChannels, std::uint64_t dstOffset, const void* src,
                                       std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                       std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertScatterInterleavedChannels(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                       std::uint64_t dstOffset, const T* src, std::uint64_t srcOffset,
                                       std::uint64_t numFrames, std::uint32_t numChannels);
bool ConvertScatterInterleavedChannels(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                       std::uint64_t dstOffset, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                       std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);

// The channels channelMask chooses, into one buffer per chosen channel in ascending order
// (buffer k receives the k-th chosen channel), no offsets. Nothing for more than 32 channels.
// The destination-typed dispatcher takes the source format between numChannels and channelMask.
template <SampleType D, SampleType S>
void ConvertScatterInterleavedChannelsSel(D* const* dstChannels, const S* src, std::uint64_t numFrames,
                                          std::uint32_t numChannels, std::uint32_t channelMask);
template <SampleType T>
bool ConvertScatterInterleavedChannelsSel(T* const* dstChannels, const void* src, std::uint64_t numFrames,
                                          std::uint32_t numChannels, std::uint32_t srcBits, bool srcIsFloat,
                                          std::uint32_t channelMask);
template <SampleType T>
bool ConvertScatterInterleavedChannelsSel(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                          const T* src, std::uint64_t numFrames, std::uint32_t numChannels,
                                          std::uint32_t channelMask);
bool ConvertScatterInterleavedChannelsSel(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                          const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                          std::uint64_t numFrames, std::uint32_t numChannels,
                                          std::uint32_t channelMask);

// Every run of a planar block: run c occupies elements srcOffset + c * numFrames onward, so the
// offset shifts the whole block, not each run within longer runs (a frame range inside longer
// runs is one call per run). Writing starts at dstOffset in every buffer.
template <SampleType D, SampleType S>
void ConvertScatterPlanarChannels(D* const* dstChannels, std::uint64_t dstOffset, const S* src, std::uint64_t srcOffset,
                                  std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertScatterPlanarChannels(T* const* dstChannels, std::uint64_t dstOffset, const void* src,
                                  std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                  std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
bool ConvertScatterPlanarChannels(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                  std::uint64_t dstOffset, const T* src, std::uint64_t srcOffset,
                                  std::uint64_t numFrames, std::uint32_t numChannels);
bool ConvertScatterPlanarChannels(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat,
                                  std::uint64_t dstOffset, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                  std::uint64_t srcOffset, std::uint64_t numFrames, std::uint32_t numChannels);

// The chosen runs of a planar block (run c at element c * numFrames) into packed buffers.
template <SampleType D, SampleType S>
void ConvertScatterPlanarChannelsSel(D* const* dstChannels, const S* src, std::uint64_t numFrames,
                                     std::uint32_t numChannels, std::uint32_t channelMask);
template <SampleType T>
bool ConvertScatterPlanarChannelsSel(T* const* dstChannels, const void* src, std::uint64_t numFrames,
                                     std::uint32_t numChannels, std::uint32_t srcBits, bool srcIsFloat,
                                     std::uint32_t channelMask);
template <SampleType T>
bool ConvertScatterPlanarChannelsSel(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                     std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask);
bool ConvertScatterPlanarChannelsSel(void* const* dstChannels, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                     std::uint32_t srcBits, bool srcIsFloat, std::uint64_t numFrames,
                                     std::uint32_t numChannels, std::uint32_t channelMask);

}  // namespace dsp
