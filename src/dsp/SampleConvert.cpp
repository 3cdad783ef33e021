/*
 * Each form ends in ConvertChecked, which guards the run and hands it to detail::ConvertRun. The
 * forms with a run-time format first turn it into a typed pointer, once per call and outside the
 * sample loop, and return false when the format names no type. No state is kept between calls.
 */
#include "dsp/SampleConvert.h"

#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"

namespace dsp {

namespace {

template <SampleType D, SampleType S>
bool ConvertChecked(D* dst, const S* src, std::uint64_t count) {
  // The count is tested before the pointers, so a null block with nothing to convert still
  // succeeds.
  if (count == 0) return true;
  if (dst == nullptr || src == nullptr) return false;
  detail::ConvertRun(dst, src, count);
  return true;
}

}  // namespace

template <SampleType D, SampleType S>
void CopyConvertSamples(D* dst, const S* src, std::uint64_t count) {
  ConvertChecked(dst, src, count);
}

template <SampleType T>
bool CopyConvertSamples(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                        bool srcIsFloat) {
  return WithTypedSource(src, srcBits, srcIsFloat, false,
                         [&](auto* s) { return ConvertChecked(dst, s, frames * channels); });
}

template <SampleType T>
bool CopyConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                        std::uint32_t channels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return ConvertChecked(d, src, frames * channels); });
}

// The destination is resolved first, then the typed-destination form resolves the source: 16-bit
// fixed from 32-bit float gives short*, then const float*.
bool CopyConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint32_t srcBits,
                        bool srcIsFloat, std::uint64_t frames, std::uint32_t channels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return CopyConvertSamples(d, src, frames, channels, srcBits, srcIsFloat); });
}

// The template bodies live here, not in the header, so other code can link only against what is
// instantiated below.
#define DSP_INSTANTIATE_PAIR(D, S) template void CopyConvertSamples<D, S>(D*, const S*, std::uint64_t);
#define DSP_INSTANTIATE_TYPE(T) \
  template bool CopyConvertSamples<T>(T*, const void*, std::uint64_t, std::uint32_t, std::uint32_t, bool); \
  template bool CopyConvertSamples<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t);
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)
#undef DSP_INSTANTIATE_PAIR
#undef DSP_INSTANTIATE_TYPE

}  // namespace dsp
