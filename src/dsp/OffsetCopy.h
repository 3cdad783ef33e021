// Copies of a run of frames where at least one side is a planar block addressed by a frame
// offset and clipped to its run length (its channel stride). Both sides have numChannels
// channels; a planar block may hold further runs after them, which are neither read nor
// written. Every form returns the frames copied: the smaller of numFrames and what the planar
// side(s) hold from the offset. 0, writing nothing, for a zero channel count, run length or
// frame count, an offset at or beyond its run length, a format that names no sample type, or
// a null block with frames to copy.
//
// Forms: typed pair; destination-typed dispatcher (source format right behind src);
// source-typed dispatcher (destination format right behind dst); untyped entry (each format
// right behind its pointer).
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Frames from srcOffset on of every planar source run, to the start of an interleaved
// destination (which holds numFrames frames).
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(D* dst, std::uint64_t numFrames, const S* src,
                                                       std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                       std::uint32_t numChannels);
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(T* dst, std::uint64_t numFrames, const void* src,
                                                       std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels);
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t numFrames, const T* src, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels);
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t numFrames, const void* src, std::uint32_t srcBits,
                                                       bool srcIsFloat, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels);

// Planar source from srcOffset into planar destination from dstOffset.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarWithOffset(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, const S* src,
                                          std::uint64_t srcOffset, std::uint64_t srcFrames, std::uint32_t numChannels,
                                          std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertPlanarWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, const void* src,
                                          std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                          std::uint64_t srcFrames, std::uint32_t numChannels, std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                          std::uint64_t dstFrames, const T* src, std::uint64_t srcOffset,
                                          std::uint64_t srcFrames, std::uint32_t numChannels, std::uint64_t numFrames);
std::uint64_t CopyConvertPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                          std::uint64_t dstFrames, const void* src, std::uint32_t srcBits,
                                          bool srcIsFloat, std::uint64_t srcOffset, std::uint64_t srcFrames,
                                          std::uint32_t numChannels, std::uint64_t numFrames);

// An interleaved source (numFrames frames from its start) into every planar destination run
// from dstOffset on.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const S* src, std::uint64_t numFrames,
                                                       std::uint32_t numChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                       std::uint64_t numFrames, std::uint32_t numChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t dstOffset, std::uint64_t dstFrames, const T* src,
                                                       std::uint64_t numFrames, std::uint32_t numChannels);
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                       std::uint64_t numFrames, std::uint32_t numChannels);

}  // namespace dsp
