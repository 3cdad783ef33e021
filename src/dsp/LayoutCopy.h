// Whole blocks between the interleaved and planar layouts, converting every sample: F frames
// of C channels on both sides, planar runs exactly F samples long. Four forms each: typed pair
// (destination type first), typed destination with the source format last, typed source with
// the destination format behind its pointer, and both formats at run time (source format
// last). The run-time forms return false, writing nothing, for a format that names no sample
// type or a null block with samples to copy; true otherwise, also for zero frames or channels.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// Sample c of frame f: interleaved element f * channels + c, planar element c * frames + f.
template <SampleType D, SampleType S>
void CopyConvertInterleavedToPlanar(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels);
template <SampleType T>
bool CopyConvertInterleavedToPlanar(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels,
                                    std::uint32_t srcBits, bool srcIsFloat);
template <SampleType T>
bool CopyConvertInterleavedToPlanar(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                    std::uint64_t frames, std::uint32_t channels);
bool CopyConvertInterleavedToPlanar(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                    std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                                    bool srcIsFloat);

template <SampleType D, SampleType S>
void CopyConvertPlanarToInterleaved(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels);
template <SampleType T>
bool CopyConvertPlanarToInterleaved(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels,
                                    std::uint32_t srcBits, bool srcIsFloat);
template <SampleType T>
bool CopyConvertPlanarToInterleaved(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                    std::uint64_t frames, std::uint32_t channels);
bool CopyConvertPlanarToInterleaved(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                    std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                                    bool srcIsFloat);

}  // namespace dsp
