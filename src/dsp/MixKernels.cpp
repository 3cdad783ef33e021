// Loops of the mixing and gain families. The AVX2 bodies work on four double or eight float or
// int32 lanes and finish with the scalar rule, which they reproduce bit for bit: every lane does
// the scalar's operations in the scalar's order, in the same precision.
#include "dsp/detail/MixKernels.h"

#include "dsp/detail/Avx2Kernels.h"
#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"

#include <type_traits>

namespace dsp::detail {

namespace {

// The raw value of a sample in W, as the mean of the mix-down sums it: a double into float and
// an int into float are rounded, the others are exact.
template <FloatSampleType W, SampleType S>
inline W Raw(S x) {
  if constexpr (SampleTraits<S>::kIsFloat) {
    return static_cast<W>(x);
  } else {
    return static_cast<W>(FixedValue(x));
  }
}

// Both products and their sum are formed in double and narrowed to D once, at the store. AddAvx2
// also uses this loop for its tail, so a change to the arithmetic here must be made in the vector
// body too.
template <FloatSampleType D, SampleType S>
void AddScalar(D* dst, const S* src, std::size_t n, double dstGain, double srcGain) {
  for (std::size_t i = 0; i < n; ++i) {
    dst[i] = static_cast<D>(static_cast<double>(dst[i]) * dstGain + Weighted<D>(src[i], srcGain));
  }
}

template <SampleType T>
void GainScalar(T* x, std::size_t n, double gain) {
  // The gain is narrowed once outside the loop. GainProduct takes it in both precisions, as
  // GainAvx2 uses the float one for some types and the double one for others.
  const auto gf = static_cast<float>(gain);
  for (std::size_t i = 0; i < n; ++i) x[i] = GainProduct(x[i], gain, gf);
}

// The factor that maps a raw value to full scale.
template <SampleType S>
constexpr double RawScale() {
  if constexpr (SampleTraits<S>::kIsFloat) {
    return 1.0;
  } else {
    return 1.0 / FullScale<S>();
  }
}

template <FloatSampleType W, SampleType S>
void MixMeanScalar(W* dst, const S* src, std::size_t frames, std::size_t n) {
  // Scaling and averaging share one factor, applied after the sum. For 16-bit stereo it is
  // 1/65536, so the samples 16384 and 8192 sum to 24576 and give 0.375. n must be at least 1,
  // because src[0] is read unconditionally.
  const W k = static_cast<W>(RawScale<S>()) / static_cast<W>(n);
  for (std::size_t f = 0; f < frames; ++f, src += n) {
    W acc = Raw<W>(src[0]);
    for (std::size_t j = 1; j < n; ++j) acc = acc + Raw<W>(src[j]);
    dst[f] = acc * k;
  }
}

#if defined(__x86_64__)

// The target attribute admits AVX2 instructions in these helpers without requiring them for the
// whole file. Being forced inline, they may only be called from functions that carry the same
// target.
#define DSP_AVX2 __attribute__((target("avx2"), always_inline)) inline

// Eight source samples as two times four double lanes of g times their working value.
template <FloatSampleType D, SampleType S>
DSP_AVX2 void Weighted8(const S* src, __m256d g, __m256d& lo, __m256d& hi) {
  if constexpr (std::is_same_v<S, double>) {
    lo = _mm256_loadu_pd(src);
    hi = _mm256_loadu_pd(src + 4);
    // A double source bound for a float destination is rounded to float and widened again before
    // the gain, so that its working value has the destination's precision.
    if constexpr (std::is_same_v<D, float>) {
      lo = _mm256_cvtps_pd(_mm256_cvtpd_ps(lo));
      hi = _mm256_cvtps_pd(_mm256_cvtpd_ps(hi));
    }
    lo = _mm256_mul_pd(g, lo);
    hi = _mm256_mul_pd(g, hi);
  } else if constexpr (std::is_same_v<S, float>) {
    lo = _mm256_mul_pd(g, _mm256_cvtps_pd(_mm_loadu_ps(src)));
    hi = _mm256_mul_pd(g, _mm256_cvtps_pd(_mm_loadu_ps(src + 4)));
  } else {
    // Integers widen to double exactly. The gain is multiplied in before the scale, and merging
    // the two into one factor could round differently from the scalar rule.
    const __m256i v = avx2::LoadValues8(src);
    const __m256d scale = _mm256_set1_pd(1.0 / FullScale<S>());
    lo = _mm256_mul_pd(_mm256_mul_pd(g, _mm256_cvtepi32_pd(_mm256_castsi256_si128(v))), scale);
    hi = _mm256_mul_pd(_mm256_mul_pd(g, _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1))), scale);
  }
}

template <FloatSampleType D>
DSP_AVX2 __m256d LoadWide4(const D* p) {
  if constexpr (std::is_same_v<D, double>) {
    return _mm256_loadu_pd(p);
  } else {
    return _mm256_cvtps_pd(_mm_loadu_ps(p));
  }
}

// For float this is the single rounding of the result, the counterpart of the static_cast in
// AddScalar.
template <FloatSampleType D>
DSP_AVX2 void StoreWide4(D* p, __m256d v) {
  if constexpr (std::is_same_v<D, double>) {
    _mm256_storeu_pd(p, v);
  } else {
    _mm_storeu_ps(p, _mm256_cvtpd_ps(v));
  }
}

template <FloatSampleType D, SampleType S>
__attribute__((target("avx2"))) void AddAvx2(D* dst, const S* src, std::size_t n, double dstGain, double srcGain) {
  const __m256d dg = _mm256_set1_pd(dstGain);
  const __m256d sg = _mm256_set1_pd(srcGain);
  std::size_t i = 0;
  // Whole groups of eight only: 19 samples take two passes and leave three for AddScalar.
  for (; i + 8 <= n; i += 8) {
    __m256d lo, hi;
    Weighted8<D>(src + i, sg, lo, hi);
    // Multiply and add stay separate steps, each rounded; a fused multiply-add would round once
    // and could differ from the scalar result.
    StoreWide4(dst + i, _mm256_add_pd(_mm256_mul_pd(LoadWide4(dst + i), dg), lo));
    StoreWide4(dst + i + 4, _mm256_add_pd(_mm256_mul_pd(LoadWide4(dst + i + 4), dg), hi));
  }
  AddScalar(dst + i, src + i, n - i, dstGain, srcGain);
}

// NaN made 0, clamped to T's range and truncated: T's signed values as int32 lanes.
template <SampleType T>
DSP_AVX2 __m256i SaturateTruncate8(__m256 p) {
  // A NaN compares unordered with itself, so its mask is 0 and clears the lane. This has to
  // precede the clamp, since max returns its second operand for a NaN and would yield the lower
  // limit.
  p = _mm256_and_ps(p, _mm256_cmp_ps(p, p, _CMP_ORD_Q));
  p = _mm256_max_ps(p, _mm256_set1_ps(static_cast<float>(-FullScale<T>())));
  // The limits must be exact in float, as -32768 and 32767 are for 16 bits. A limit of 2147483647
  // would round up to 2147483648, beyond int32; the double lanes of SaturateTruncate4 hold it
  // exactly.
  p = _mm256_min_ps(p, _mm256_set1_ps(static_cast<float>(FullScale<T>() - 1.0)));
  return _mm256_cvttps_epi32(p);
}

template <SampleType T>
DSP_AVX2 __m128i SaturateTruncate4(__m256d p) {
  p = _mm256_and_pd(p, _mm256_cmp_pd(p, p, _CMP_ORD_Q));
  p = _mm256_max_pd(p, _mm256_set1_pd(-FullScale<T>()));
  p = _mm256_min_pd(p, _mm256_set1_pd(FullScale<T>() - 1.0));
  // Conversion drops the fraction towards zero: 1000.9 becomes 1000 and -1000.9 becomes -1000.
  // Four doubles fill only half a register, so GainAvx2 joins two results.
  return _mm256_cvttpd_epi32(p);
}

template <SampleType T>
__attribute__((target("avx2"))) void GainAvx2(T* x, std::size_t n, double gain) {
  const auto gf = static_cast<float>(gain);
  std::size_t i = 0;
  // Works in place. Floating-point samples are only multiplied and may exceed full scale; integer
  // samples are widened, multiplied, saturated and stored back in their own format.
  if constexpr (std::is_same_v<T, double>) {
    const __m256d g = _mm256_set1_pd(gain);
    for (; i + 4 <= n; i += 4) _mm256_storeu_pd(x + i, _mm256_mul_pd(_mm256_loadu_pd(x + i), g));
  } else if constexpr (std::is_same_v<T, float>) {
    const __m256 g = _mm256_set1_ps(gf);
    for (; i + 8 <= n; i += 8) _mm256_storeu_ps(x + i, _mm256_mul_ps(_mm256_loadu_ps(x + i), g));
  } else if constexpr (kSingleProduct<T, false>) {
    const __m256 g = _mm256_set1_ps(gf);
    for (; i + 8 <= n; i += 8) {
      const __m256 p = _mm256_mul_ps(_mm256_cvtepi32_ps(avx2::LoadValues8(x + i)), g);
      avx2::StoreValues8(x + i, SaturateTruncate8<T>(p));
    }
  } else {
    const __m256d g = _mm256_set1_pd(gain);
    for (; i + 8 <= n; i += 8) {
      const __m256i v = avx2::LoadValues8(x + i);
      const __m128i lo = SaturateTruncate4<T>(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), g));
      const __m128i hi = SaturateTruncate4<T>(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), g));
      // The intrinsic takes the upper half first, so hi before lo keeps the samples in order.
      avx2::StoreValues8(x + i, _mm256_set_m128i(hi, lo));
    }
  }
  for (; i < n; ++i) x[i] = GainProduct(x[i], gain, gf);
}

// Stereo 16-bit into float: the two raw values add exactly in int32 (and so in float).
__attribute__((target("avx2"))) void MixStereoShortAvx2(float* dst, const short* src, std::size_t frames, float k) {
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256 kv = _mm256_set1_ps(k);
  std::size_t f = 0;
  for (; f + 8 <= frames; f += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 2 * f));
    // Multiplying by ones makes madd add each left and right pair: a frame of 1000 and -200
    // becomes 800. Sixteen shorts thus give eight frame sums, already in order.
    const __m256 sum = _mm256_cvtepi32_ps(_mm256_madd_epi16(v, ones));
    _mm256_storeu_ps(dst + f, _mm256_mul_ps(sum, kv));
  }
  for (; f < frames; ++f) dst[f] = (static_cast<float>(src[2 * f]) + static_cast<float>(src[2 * f + 1])) * k;
}

#undef DSP_AVX2

#endif  // __x86_64__

}  // namespace

template <FloatSampleType D, SampleType S>
void AddRun(D* dst, const S* src, std::size_t n, double dstGain, double srcGain) {
#if defined(__x86_64__)
  // The choice is made at run time on each call. Both paths give the same bits, so it affects
  // speed only.
  if (UseAvx2()) {
    AddAvx2(dst, src, n, dstGain, srcGain);
    return;
  }
#endif
  AddScalar(dst, src, n, dstGain, srcGain);
}

template <SampleType T>
void GainRun(T* x, std::size_t n, double gain) {
#if defined(__x86_64__)
  if (UseAvx2()) {
    GainAvx2(x, n, gain);
    return;
  }
#endif
  GainScalar(x, n, gain);
}

template <FloatSampleType W, SampleType S>
void MixMeanRun(W* dst, const S* src, std::size_t frames, std::size_t n) {
#if defined(__x86_64__)
  // The compile-time test keeps the call out of instantiations whose pointer types would not fit.
  // Other type pairs and channel counts take the scalar loop.
  if constexpr (std::is_same_v<W, float> && std::is_same_v<S, short>) {
    if (n == 2 && UseAvx2()) {
      // This must equal the factor MixMeanScalar derives for n = 2, or the two paths would give
      // different levels.
      MixStereoShortAvx2(dst, src, frames, static_cast<float>(RawScale<short>()) / 2.0f);
      return;
    }
  }
#endif
  MixMeanScalar(dst, src, frames, n);
}

#define DSP_INSTANTIATE_PAIR(D, S) \
  template void AddRun<D, S>(D*, const S*, std::size_t, double, double); \
  template void MixMeanRun<D, S>(D*, const S*, std::size_t, std::size_t);
#define DSP_INSTANTIATE_TYPE(T) template void GainRun<T>(T*, std::size_t, double);
// Pair kernels are emitted for both float and double destinations; GainRun works in place and
// needs one instance per sample type.
DSP_FOR_EACH_SOURCE_OF(DSP_INSTANTIATE_PAIR, double)
DSP_FOR_EACH_SOURCE_OF(DSP_INSTANTIATE_PAIR, float)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)
#undef DSP_INSTANTIATE_PAIR
#undef DSP_INSTANTIATE_TYPE

}  // namespace dsp::detail
