// Converting a run of consecutive samples between the six sample types, in four forms under
// one name: typed pair, typed destination with a run-time source format, typed source with a
// run-time destination format, and both formats at run time.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

namespace dsp {

// dst[i] = the conversion of src[i] for i < count; a memory copy for like types. A null block
// with samples to convert writes nothing.
template <SampleType D, SampleType S>
void CopyConvertSamples(D* dst, const S* src, std::uint64_t count);

// frames x channels samples (the product in 64 bits; layout does not matter). False, with
// nothing written, for a format that names no sample type or a null block with samples to
// convert; true otherwise, also for zero samples.
template <SampleType T>
bool CopyConvertSamples(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                        bool srcIsFloat);
template <SampleType T>
bool CopyConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                        std::uint32_t channels);
bool CopyConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint32_t srcBits,
                        bool srcIsFloat, std::uint64_t frames, std::uint32_t channels);

}  // namespace dsp
