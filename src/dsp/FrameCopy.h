// Whole-frame copies between blocks that may differ in sample type, layout and channel count,
// each side with its own capacity in frames (for a planar block also its channel stride).
// Channels both blocks have are converted; further destination channels receive silence
// (128 for unsigned char, 0 otherwise); further source channels are not read. Every form
// returns the frames copied, clipped to both capacities; 0, writing nothing, for a zero
// channel count or capacity, an offset at or beyond its capacity, a format that names no
// sample type, a placement other than 0 or 1, or a null block with frames to copy.
//
// Forms: typed pair; destination-typed dispatcher (source format right behind src);
// source-typed dispatcher (destination format right behind dst); untyped entry.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Interleaved to interleaved; interleaved sides start at their pointer.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertInterleavedAudio(D* dst, std::uint64_t dstFrames, std::uint32_t dstNumChannels, const S* src,
                                          std::uint64_t srcFrames, std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedAudio(T* dst, std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                                          const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                          std::uint64_t srcFrames, std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstFrames,
                                          std::uint32_t dstNumChannels, const T* src, std::uint64_t srcFrames,
                                          std::uint32_t srcNumChannels);
std::uint64_t CopyConvertInterleavedAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstFrames,
                                          std::uint32_t dstNumChannels, const void* src, std::uint32_t srcBits,
                                          bool srcIsFloat, std::uint64_t srcFrames, std::uint32_t srcNumChannels);

// Planar source read from srcOffset, interleaved destination.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarToInterleavedAudio(D* dst, std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                                                  const S* src, std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedAudio(T* dst, std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                                                  const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                  std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                  std::uint64_t dstFrames, std::uint32_t dstNumChannels, const T* src,
                                                  std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
std::uint64_t CopyConvertPlanarToInterleavedAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                  std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                                                  const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                  std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);

// Planar to planar, each side from its offset, at most numFrames frames.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarAudio(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                     std::uint32_t dstNumChannels, const S* src, std::uint64_t srcOffset,
                                     std::uint64_t srcFrames, std::uint32_t srcNumChannels, std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertPlanarAudio(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                     std::uint32_t dstNumChannels, const void* src, std::uint32_t srcBits,
                                     bool srcIsFloat, std::uint64_t srcOffset, std::uint64_t srcFrames,
                                     std::uint32_t srcNumChannels, std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertPlanarAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                     std::uint64_t dstFrames, std::uint32_t dstNumChannels, const T* src,
                                     std::uint64_t srcOffset, std::uint64_t srcFrames, std::uint32_t srcNumChannels,
                                     std::uint64_t numFrames);
std::uint64_t CopyConvertPlanarAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                     std::uint64_t dstFrames, std::uint32_t dstNumChannels, const void* src,
                                     std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                     std::uint64_t srcFrames, std::uint32_t srcNumChannels, std::uint64_t numFrames);

// Interleaved source, planar destination written from dstOffset.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertInterleavedToPlanarAudio(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                  std::uint32_t dstNumChannels, const S* src, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarAudio(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                  std::uint32_t dstNumChannels, const void* src, std::uint32_t srcBits,
                                                  bool srcIsFloat, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                  std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                  std::uint32_t dstNumChannels, const T* src, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);
std::uint64_t CopyConvertInterleavedToPlanarAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                  std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                  std::uint32_t dstNumChannels, const void* src, std::uint32_t srcBits,
                                                  bool srcIsFloat, std::uint64_t srcFrames,
                                                  std::uint32_t srcNumChannels);

// Either layout on either side, chosen by the placements: source frames srcOffset ..
// srcOffset + n - 1 go to destination frames dstOffset .. dstOffset + n - 1, n the smallest of
// numFrames and what both sides hold from their offsets.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertAudio(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                               AudioChannelPlacement dstPlacement, const S* src, std::uint64_t srcOffset,
                               std::uint64_t srcFrames, std::uint32_t srcNumChannels,
                               AudioChannelPlacement srcPlacement, std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertAudio(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                               AudioChannelPlacement dstPlacement, const void* src, std::uint32_t srcBits,
                               bool srcIsFloat, std::uint64_t srcOffset, std::uint64_t srcFrames,
                               std::uint32_t srcNumChannels, AudioChannelPlacement srcPlacement,
                               std::uint64_t numFrames);
template <SampleType T>
std::uint64_t CopyConvertAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                               std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                               AudioChannelPlacement dstPlacement, const T* src, std::uint64_t srcOffset,
                               std::uint64_t srcFrames, std::uint32_t srcNumChannels,
                               AudioChannelPlacement srcPlacement, std::uint64_t numFrames);
std::uint64_t CopyConvertAudio(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                               std::uint64_t dstFrames, std::uint32_t dstNumChannels,
                               AudioChannelPlacement dstPlacement, const void* src, std::uint32_t srcBits,
                               bool srcIsFloat, std::uint64_t srcOffset, std::uint64_t srcFrames,
                               std::uint32_t srcNumChannels, AudioChannelPlacement srcPlacement,
                               std::uint64_t numFrames);

}  // namespace dsp
