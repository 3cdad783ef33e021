// Mixing several channels down to one float or double channel. MixConvertSamples averages the
// channels of each interleaved frame: (sum of raw values, channel by channel, in the destination
// precision) times (scale / channels); ConvertMixScatteredChannels sums per-channel blocks
// (channel 0, then the last channel down to channel 1) without dividing. Nothing is clipped.
//
// Forms as the converting add: typed, destination-typed (float or double; source format last),
// source-typed (destination format behind its pointer) and both at run time; the dispatchers
// return false, writing nothing, for a refused format, and the run-time entry answers only for
// the destination format.
#pragma once

#include "dsp/detail/MixRule.h"

#include <cstdint>

namespace dsp {

template <FloatSampleType D, SampleType S>
void MixConvertSamples(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels);
template <FloatSampleType T>
bool MixConvertSamples(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                       bool srcIsFloat);
template <SampleType T>
bool MixConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                       std::uint32_t channels);
bool MixConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint32_t srcBits,
                       bool srcIsFloat, std::uint64_t frames, std::uint32_t channels);

template <FloatSampleType D, SampleType S>
void ConvertMixScatteredChannels(D* dst, const S* const* src, std::uint64_t frames, std::uint32_t channels);
template <FloatSampleType T>
bool ConvertMixScatteredChannels(T* dst, const void* const* src, std::uint64_t frames, std::uint32_t channels,
                                 std::uint32_t srcBits, bool srcIsFloat);
template <SampleType T>
bool ConvertMixScatteredChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* const* src,
                                 std::uint64_t frames, std::uint32_t channels);
bool ConvertMixScatteredChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* const* src,
                                 std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels);

}  // namespace dsp
