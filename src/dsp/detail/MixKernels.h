// The contiguous loops of the mixing and gain families: a baseline loop and, when the processor
// has AVX2, a vector loop that performs the same IEEE operations in the same order per sample,
// so both give the same bits. Internal to the library.
#pragma once

#include "dsp/detail/MixRule.h"

#include <cstddef>

namespace dsp::detail {

// dst[i] = dst[i] * dstGain + Weighted(src[i], srcGain), stored as D.
template <FloatSampleType D, SampleType S>
void AddRun(D* dst, const S* src, std::size_t n, double dstGain, double srcGain);

// x[i] = GainProduct(x[i], gain) with the constant gain's product rule.
template <SampleType T>
void GainRun(T* x, std::size_t n, double gain);

// dst[f] = (sum of the n channels' raw values of frame f, in W, channel by channel) * (scale / n
// in W), for n >= 2.
template <FloatSampleType W, SampleType S>
void MixMeanRun(W* dst, const S* src, std::size_t frames, std::size_t n);

}  // namespace dsp::detail
