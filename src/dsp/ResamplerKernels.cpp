// AVX2 form of the Bez6 interpolation: control points of four windows at a time, then four
// output frames at a time by De Casteljau, lane by lane the scalar rule's operations in its
// order (no fused multiply-add), so the samples are the same bit for bit.
#include "dsp/detail/ResamplerKernels.h"

#include "dsp/AudioResamplerEngines.h"
#include "dsp/detail/Kernels.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp::detail {

#if defined(__x86_64__)

namespace {

#define DSP_AVX2 __attribute__((target("avx2"), always_inline)) inline

// Single-precision difference of two windows' samples, widened.
DSP_AVX2 __m256d Diff4(const float* a, const float* b) {
  return _mm256_cvtps_pd(_mm_sub_ps(_mm_loadu_ps(a), _mm_loadu_ps(b)));
}

DSP_AVX2 __m256d Lerp4(__m256d a, __m256d b, __m256d t) {
  return _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(b, a), t), a);
}

constexpr unsigned kMaxWindows = 512;

__attribute__((target("avx2"))) void Bez6Avx2(const float* ext, unsigned pushes, const unsigned* pushesBefore,
                                              const double* positions, const bool* passes, unsigned outputs, float* out,
                                              std::size_t stride) {
  // Control points of windows q = 0 .. pushes; the tail of the array is padded by the scalar rule.
  alignas(32) double p1[kMaxWindows + 4];
  alignas(32) double p2[kMaxWindows + 4];
  const __m256d k045 = _mm256_set1_pd(0.45);
  const __m256d kK = _mm256_set1_pd(engine_math::K);
  unsigned q = 0;
  for (; q + 4 <= pushes + 1; q += 4) {
    const float* x = ext + q;
    const __m256d d1 = Diff4(x + 2, x + 0);
    const __m256d d2 = Diff4(x + 3, x + 1);
    const __m256d d3 = Diff4(x + 4, x + 2);
    const __m256d d4 = Diff4(x + 5, x + 3);
    const __m256d t2 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_sub_pd(d2, d1), _mm256_sub_pd(d2, d3)), k045), d2);
    const __m256d t3 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_sub_pd(d3, d4), _mm256_sub_pd(d3, d2)), k045), d3);
    const __m256d x2 = _mm256_cvtps_pd(_mm_loadu_ps(x + 2));
    const __m256d x3 = _mm256_cvtps_pd(_mm_loadu_ps(x + 3));
    _mm256_store_pd(p1 + q, _mm256_add_pd(_mm256_mul_pd(t2, kK), x2));
    _mm256_store_pd(p2 + q, _mm256_sub_pd(x3, _mm256_mul_pd(t3, kK)));
  }
  for (; q <= pushes; ++q) {
    const Bez6Rule::Coeffs c = Bez6Rule::Prepare(ext + q);
    p1[q] = c.p1;
    p2[q] = c.p2;
  }

  unsigned k = 0;
  for (; k + 4 <= outputs; k += 4) {
    std::uint32_t anyPass;
    std::memcpy(&anyPass, passes + k, sizeof anyPass);
    if (anyPass != 0) {
      for (unsigned j = k; j < k + 4; ++j) {
        const float* x = ext + pushesBefore[j];
        out[j * stride] =
            passes[j] ? x[Bez6Rule::kD] : Bez6Rule::Eval(x, {p1[pushesBefore[j]], p2[pushesBefore[j]]}, positions[j]);
      }
      continue;
    }
    // Plain loads beat the gather instructions for four lanes.
    const unsigned* w = pushesBefore + k;
    const __m256d a = _mm256_cvtps_pd(_mm_setr_ps(ext[w[0] + 2], ext[w[1] + 2], ext[w[2] + 2], ext[w[3] + 2]));
    const __m256d e = _mm256_cvtps_pd(_mm_setr_ps(ext[w[0] + 3], ext[w[1] + 3], ext[w[2] + 3], ext[w[3] + 3]));
    const __m256d b = _mm256_setr_pd(p1[w[0]], p1[w[1]], p1[w[2]], p1[w[3]]);
    const __m256d c = _mm256_setr_pd(p2[w[0]], p2[w[1]], p2[w[2]], p2[w[3]]);
    const __m256d t = _mm256_loadu_pd(positions + k);
    const __m256d ab = Lerp4(a, b, t);
    const __m256d bc = Lerp4(b, c, t);
    const __m256d ce = Lerp4(c, e, t);
    const __m128 v = _mm256_cvtpd_ps(Lerp4(Lerp4(ab, bc, t), Lerp4(bc, ce, t), t));
    if (stride == 1) {
      _mm_storeu_ps(out + k, v);
    } else {
      alignas(16) float four[4];
      _mm_store_ps(four, v);
      for (unsigned j = 0; j < 4; ++j) out[(k + j) * stride] = four[j];
    }
  }
  for (; k < outputs; ++k) {
    const float* x = ext + pushesBefore[k];
    out[k * stride] =
        passes[k] ? x[Bez6Rule::kD] : Bez6Rule::Eval(x, {p1[pushesBefore[k]], p2[pushesBefore[k]]}, positions[k]);
  }
}

#undef DSP_AVX2

}  // namespace

bool Bez6BlockAvx2(const float* ext, unsigned pushes, const unsigned* pushesBefore, const double* positions,
                   const bool* passes, unsigned outputs, float* out, std::size_t stride) {
  if (!UseAvx2() || pushes >= kMaxWindows) return false;
  Bez6Avx2(ext, pushes, pushesBefore, positions, passes, outputs, out, stride);
  return true;
}

#else

bool Bez6BlockAvx2(const float*, unsigned, const unsigned*, const double*, const bool*, unsigned, float*, std::size_t) {
  return false;
}

#endif

}  // namespace dsp::detail
