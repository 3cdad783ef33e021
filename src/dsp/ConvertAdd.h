// Adding one interleaved block into another: every affected destination sample becomes
// dst * dstGain + srcGain * (source sample at full scale +-1), in double precision, stored
// unclamped into a double or float destination. The mask variant adds a packed source that
// carries only the channels a 32-bit mask selects into those channels of a wider block.
//
// Four forms under each name: typed (D double or float, S any sample type), destination-typed
// (source format after the source pointer), source-typed (destination format after the
// destination pointer), and both formats at run time. The dispatchers return false, writing
// nothing, for a refused format; the run-time entry answers only for the destination format.
#pragma once

#include "dsp/detail/MixRule.h"

#include <cstdint>

namespace dsp {

template <FloatSampleType D, SampleType S>
void ConvertAddInterleavedChannels(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels, double dstGain,
                                   double srcGain);
template <FloatSampleType T>
bool ConvertAddInterleavedChannels(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                   std::uint64_t frames, std::uint32_t channels, double dstGain, double srcGain);
template <SampleType T>
bool ConvertAddInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                   std::uint64_t frames, std::uint32_t channels, double dstGain, double srcGain);
bool ConvertAddInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                   std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels,
                                   double dstGain, double srcGain);

// Only the channels below 32 (and below the count) whose mask bit is set; nothing for 0 or more
// than 32 channels.
template <FloatSampleType D, SampleType S>
void ConvertAddInterleavedChannelsByMask(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels,
                                         std::uint32_t mask, double dstGain, double srcGain);
template <FloatSampleType T>
bool ConvertAddInterleavedChannelsByMask(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                         std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                         double dstGain, double srcGain);
template <SampleType T>
bool ConvertAddInterleavedChannelsByMask(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                         std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                         double dstGain, double srcGain);
bool ConvertAddInterleavedChannelsByMask(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                         std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames,
                                         std::uint32_t channels, std::uint32_t mask, double dstGain, double srcGain);

}  // namespace dsp
