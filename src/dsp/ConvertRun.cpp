// Contiguous conversion loops. The baseline body runs in blocks of a fixed count, which the
// compiler may turn into vector code, then a scalar tail; the AVX2 body converts eight samples
// per step and is taken only when the processor has AVX2. All give ConvertSample's bits.
#include "dsp/detail/Avx2Kernels.h"
#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"

namespace dsp::detail {

namespace {

constexpr std::size_t kBlock = 16;

template <SampleType D, SampleType S>
void RunBaseline(D* __restrict dst, const S* __restrict src, std::size_t n) {
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    for (std::size_t j = 0; j < kBlock; ++j) dst[i + j] = ConvertSample<D, S>(src[i + j]);
  }
  for (; i < n; ++i) dst[i] = ConvertSample<D, S>(src[i]);
}

#if defined(__x86_64__)
template <SampleType D, SampleType S>
__attribute__((target("avx2"))) void RunAvx2(D* __restrict dst, const S* __restrict src, std::size_t n) {
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) avx2::Convert32(dst + i, src + i);
  for (; i + 8 <= n; i += 8) avx2::Convert8(dst + i, src + i);
  for (; i < n; ++i) dst[i] = ConvertSample<D, S>(src[i]);
}
#endif

}  // namespace

template <SampleType D, SampleType S>
void ConvertRunConverting(D* dst, const S* src, std::size_t n) {
  if constexpr (std::is_same_v<D, S>) {
    ConvertRun(dst, src, n);
    return;
  } else {
#if defined(__x86_64__)
    if (UseAvx2()) {
      RunAvx2(dst, src, n);
      return;
    }
#endif
    RunBaseline(dst, src, n);
  }
}

#define DSP_INSTANTIATE(D, S) template void ConvertRunConverting<D, S>(D*, const S*, std::size_t);
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE)
#undef DSP_INSTANTIATE

}  // namespace dsp::detail
