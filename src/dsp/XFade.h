// Crossfade from the content of an interleaved double or float block to a source block of the
// same layout: frame j of the call weights the old content by startGain - j * step and the source
// by one minus that; once the weight reaches 0 at a frame boundary, the rest of the block is a
// converting copy of the source. Returns the weight reached, for the next block of the fade.
// Forms as the converting add; a refused format throws std::invalid_argument naming it, before
// anything is written.
#pragma once

#include "dsp/detail/MixRule.h"

#include <cstdint>

namespace dsp {

template <FloatSampleType D, SampleType S>
double XFadeInterleavedChannels(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels, double startGain,
                                double step);
template <FloatSampleType T>
double XFadeInterleavedChannels(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames,
                                std::uint32_t channels, double startGain, double step);
template <SampleType T>
double XFadeInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                                std::uint32_t channels, double startGain, double step);
double XFadeInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels,
                                double startGain, double step);

}  // namespace dsp
