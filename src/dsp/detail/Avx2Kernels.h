// AVX2 conversion of eight samples at a time, composed from loads that give int32 values or
// float/double lanes and stores that take them back. Every step is exact or is the same
// rounding, clamping and truncation that ConvertSample makes, so the results are identical.
// Only included by ConvertRun.cpp; every function carries the avx2 target and is called only
// after the processor has reported AVX2.
#pragma once

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "dsp/SampleRule.h"

#define DSP_AVX2 __attribute__((target("avx2"), always_inline)) inline

namespace dsp::detail::avx2 {

// Signed values of eight fixed-point samples as int32 lanes.
template <class S>
DSP_AVX2 __m256i LoadValues8(const S* src) {
  if constexpr (std::is_same_v<S, int>) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  } else if constexpr (std::is_same_v<S, short>) {
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
  } else if constexpr (std::is_same_v<S, unsigned char>) {
    const __m256i u = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)));
    return _mm256_sub_epi32(u, _mm256_set1_epi32(128));
  } else {
    static_assert(std::is_same_v<S, Sample24>);
    // Bytes 0-15 and 8-23: both loads stay inside the 24 bytes of the eight samples.
    const auto* bytes = reinterpret_cast<const unsigned char*>(src);
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 8));
    // Each sample's three bytes go to the top of its int32; the arithmetic shift extends the sign.
    const __m256i shuffle = _mm256_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4, 5, 6, -1, 7,
                                             8, 9, -1, 10, 11, 12, -1, 13, 14, 15);
    const __m256i v = _mm256_shuffle_epi8(_mm256_set_m128i(hi, lo), shuffle);
    return _mm256_srai_epi32(v, 8);
  }
}

// Stores eight int32 lanes that already lie inside D's range.
template <class D>
DSP_AVX2 void StoreValues8(D* dst, __m256i v) {
  if constexpr (std::is_same_v<D, int>) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
  } else if constexpr (std::is_same_v<D, short>) {
    const __m128i p = _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), p);
  } else if constexpr (std::is_same_v<D, unsigned char>) {
    v = _mm256_add_epi32(v, _mm256_set1_epi32(128));
    const __m128i p = _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(p, p));
  } else {
    static_assert(std::is_same_v<D, Sample24>);
    // The low three bytes of each int32, packed to twelve bytes at the bottom of each half.
    const __m256i shuffle = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                             8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i p = _mm256_shuffle_epi8(v, shuffle);
    const __m128i lo = _mm256_castsi256_si128(p);
    const __m128i hi = _mm256_extracti128_si256(p, 1);
    auto* bytes = reinterpret_cast<unsigned char*>(dst);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), lo);
    const std::uint32_t loTail = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(lo, 8)));
    std::memcpy(bytes + 8, &loTail, 4);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + 12), hi);
    const std::uint32_t hiTail = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(hi, 8)));
    std::memcpy(bytes + 20, &hiTail, 4);
  }
}

// x * 2^(b-1) for float lanes, NaN made 0, clamped to D's range, truncated: D's int32 values.
// int is the exception: 2^31 - 1 is no float, so its top limit is set after the conversion.
template <class D>
DSP_AVX2 __m256i FloatToValues8(__m256 x) {
  const __m256 v = _mm256_mul_ps(x, _mm256_set1_ps(static_cast<float>(FullScale<D>())));
  const __m256 ordered = _mm256_cmp_ps(v, v, _CMP_ORD_Q);
  if constexpr (std::is_same_v<D, int>) {
    // Out of range and NaN give 0x80000000, already the bottom limit; fix the top and NaN.
    __m256i r = _mm256_cvttps_epi32(v);
    const __m256 over = _mm256_cmp_ps(v, _mm256_set1_ps(2147483648.0f), _CMP_GE_OQ);
    r = _mm256_blendv_epi8(r, _mm256_set1_epi32(0x7fffffff), _mm256_castps_si256(over));
    return _mm256_and_si256(r, _mm256_castps_si256(ordered));
  } else {
    constexpr float kLo = static_cast<float>(-FullScale<D>());
    constexpr float kHi = static_cast<float>(FullScale<D>() - 1.0);
    __m256 c = _mm256_and_ps(v, ordered);
    c = _mm256_max_ps(c, _mm256_set1_ps(kLo));
    c = _mm256_min_ps(c, _mm256_set1_ps(kHi));
    return _mm256_cvttps_epi32(c);
  }
}

// The same for four double lanes; every limit is a double, int's included.
template <class D>
DSP_AVX2 __m128i DoubleToValues4(__m256d x) {
  constexpr double kLo = -FullScale<D>();
  constexpr double kHi = FullScale<D>() - 1.0;
  __m256d v = _mm256_mul_pd(x, _mm256_set1_pd(FullScale<D>()));
  v = _mm256_and_pd(v, _mm256_cmp_pd(v, v, _CMP_ORD_Q));
  v = _mm256_max_pd(v, _mm256_set1_pd(kLo));
  v = _mm256_min_pd(v, _mm256_set1_pd(kHi));
  return _mm256_cvttpd_epi32(v);
}

// D's int32 values of eight samples, D a fixed-point type.
template <class D, class S>
DSP_AVX2 __m256i Values8(const S* src) {
  if constexpr (std::is_same_v<S, float>) {
    return FloatToValues8<D>(_mm256_loadu_ps(src));
  } else if constexpr (std::is_same_v<S, double>) {
    const __m128i lo = DoubleToValues4<D>(_mm256_loadu_pd(src));
    const __m128i hi = DoubleToValues4<D>(_mm256_loadu_pd(src + 4));
    return _mm256_set_m128i(hi, lo);
  } else {
    constexpr int kShift = int(SampleTraits<D>::kBits) - int(SampleTraits<S>::kBits);
    __m256i v = LoadValues8(src);
    if constexpr (kShift > 0) v = _mm256_slli_epi32(v, kShift);
    if constexpr (kShift < 0) v = _mm256_srai_epi32(v, -kShift);
    return v;
  }
}

template <class D, class S>
DSP_AVX2 void Convert8(D* dst, const S* src) {
  if constexpr (std::is_same_v<D, double> && std::is_same_v<S, float>) {
    const __m256 x = _mm256_loadu_ps(src);
    _mm256_storeu_pd(dst, _mm256_cvtps_pd(_mm256_castps256_ps128(x)));
    _mm256_storeu_pd(dst + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)));
  } else if constexpr (std::is_same_v<D, float> && std::is_same_v<S, double>) {
    const __m128 lo = _mm256_cvtpd_ps(_mm256_loadu_pd(src));
    const __m128 hi = _mm256_cvtpd_ps(_mm256_loadu_pd(src + 4));
    _mm256_storeu_ps(dst, _mm256_set_m128(hi, lo));
  } else if constexpr (std::is_same_v<D, float>) {
    // int rounds once in the conversion; the power-of-two scale is exact.
    const __m256 f = _mm256_cvtepi32_ps(LoadValues8(src));
    _mm256_storeu_ps(dst, _mm256_mul_ps(f, _mm256_set1_ps(static_cast<float>(1.0 / FullScale<S>()))));
  } else if constexpr (std::is_same_v<D, double>) {
    const __m256i v = LoadValues8(src);
    const __m256d scale = _mm256_set1_pd(1.0 / FullScale<S>());
    _mm256_storeu_pd(dst, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), scale));
    _mm256_storeu_pd(dst + 4, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), scale));
  } else {
    StoreValues8(dst, Values8<D>(src));
  }
}

// Narrow destinations fill whole vectors: 16 shorts or 32 bytes per step, packed with
// saturation that never triggers (the values are already inside the range).
template <class D, class S>
DSP_AVX2 void Convert32(D* dst, const S* src) {
  if constexpr (std::is_same_v<D, short>) {
    for (int i = 0; i < 32; i += 16) {
      const __m256i p = _mm256_packs_epi32(Values8<D>(src + i), Values8<D>(src + i + 8));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_permute4x64_epi64(p, 0xD8));
    }
  } else if constexpr (std::is_same_v<D, unsigned char>) {
    const __m256i offset = _mm256_set1_epi32(128);
    const __m256i a = _mm256_add_epi32(Values8<D>(src), offset);
    const __m256i b = _mm256_add_epi32(Values8<D>(src + 8), offset);
    const __m256i c = _mm256_add_epi32(Values8<D>(src + 16), offset);
    const __m256i d = _mm256_add_epi32(Values8<D>(src + 24), offset);
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permutevar8x32_epi32(bytes, order));
  } else {
    for (int i = 0; i < 32; i += 8) Convert8(dst + i, src + i);
  }
}

}  // namespace dsp::detail::avx2

#undef DSP_AVX2

#endif  // __x86_64__
