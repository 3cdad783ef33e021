// Tile transposes with SSE2, which every x86-64 processor has: 4x4 tiles of 4-byte samples,
// 2x2 tiles of 8-byte samples, 8x8 tiles and stereo pairs of 2-byte samples. Everything else,
// and the frames left over, moves one sample at a time.
#include "dsp/detail/LayoutKernels.h"

#include <cstring>
#include <type_traits>

#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp::detail {

namespace {

// Finishes what the vector code left: first is the number of frames already moved, and first equal
// to frames leaves nothing to do. runStride counts samples from the start of one run to the start
// of the next.
template <SampleType T>
void SplitScalar(T* runs, std::size_t runStride, const T* rows, std::size_t channels, std::size_t first,
                 std::size_t frames) {
  for (std::size_t c = 0; c < channels; ++c) {
    for (std::size_t f = first; f < frames; ++f) runs[c * runStride + f] = rows[f * channels + c];
  }
}

// Inverse of SplitScalar with the same meaning of first, so a row is written whole before the next
// one starts.
template <SampleType T>
void MergeScalar(T* rows, const T* runs, std::size_t runStride, std::size_t channels, std::size_t first,
                 std::size_t frames) {
  for (std::size_t f = first; f < frames; ++f) {
    for (std::size_t c = 0; c < channels; ++c) rows[f * channels + c] = runs[c * runStride + f];
  }
}

#if defined(__x86_64__)

// Tile transposes: in[i] holds element i of each output; out[j][i] = in[i][j].
inline void Transpose4x4(__m128 (&r)[4]) {
  // With rows a, b, c and d, t0 becomes a0 b0 a1 b1 and t2 becomes c0 d0 c1 d1; t1 and t3 hold
  // elements 2 and 3 in the same way.
  const __m128 t0 = _mm_unpacklo_ps(r[0], r[1]);
  const __m128 t1 = _mm_unpackhi_ps(r[0], r[1]);
  const __m128 t2 = _mm_unpacklo_ps(r[2], r[3]);
  const __m128 t3 = _mm_unpackhi_ps(r[2], r[3]);
  r[0] = _mm_movelh_ps(t0, t2);
  // movehl puts the high half of its second operand first, hence the swapped arguments: t2, t0
  // gives a1 b1 c1 d1.
  r[1] = _mm_movehl_ps(t2, t0);
  r[2] = _mm_movelh_ps(t1, t3);
  r[3] = _mm_movehl_ps(t3, t1);
}

inline void Transpose2x2(__m128d (&r)[2]) {
  // r[0] is still an input of the next line, so its new value waits in lo.
  const __m128d lo = _mm_unpacklo_pd(r[0], r[1]);
  r[1] = _mm_unpackhi_pd(r[0], r[1]);
  r[0] = lo;
}

inline void Transpose8x8(__m128i (&a)[8]) {
  // Three rounds of interleaving double the group size each time: 16-bit samples into pairs, pairs
  // into fours, fours into whole output lines. Inputs 0 to 3 and 4 to 7 stay apart until the last
  // round.
  const __m128i b0 = _mm_unpacklo_epi16(a[0], a[1]), b1 = _mm_unpackhi_epi16(a[0], a[1]);
  const __m128i b2 = _mm_unpacklo_epi16(a[2], a[3]), b3 = _mm_unpackhi_epi16(a[2], a[3]);
  const __m128i b4 = _mm_unpacklo_epi16(a[4], a[5]), b5 = _mm_unpackhi_epi16(a[4], a[5]);
  const __m128i b6 = _mm_unpacklo_epi16(a[6], a[7]), b7 = _mm_unpackhi_epi16(a[6], a[7]);
  // c0 holds element 0 of inputs 0 to 3, then their element 1; c4 holds the same for inputs 4 to
  // 7. The later pairs carry elements 2 to 7.
  const __m128i c0 = _mm_unpacklo_epi32(b0, b2), c1 = _mm_unpackhi_epi32(b0, b2);
  const __m128i c2 = _mm_unpacklo_epi32(b1, b3), c3 = _mm_unpackhi_epi32(b1, b3);
  const __m128i c4 = _mm_unpacklo_epi32(b4, b6), c5 = _mm_unpackhi_epi32(b4, b6);
  const __m128i c6 = _mm_unpacklo_epi32(b5, b7), c7 = _mm_unpackhi_epi32(b5, b7);
  // Joining the low halves of c0 and c4 gives element 0 of all eight inputs, and the high halves
  // give element 1.
  a[0] = _mm_unpacklo_epi64(c0, c4);
  a[1] = _mm_unpackhi_epi64(c0, c4);
  a[2] = _mm_unpacklo_epi64(c1, c5);
  a[3] = _mm_unpackhi_epi64(c1, c5);
  a[4] = _mm_unpacklo_epi64(c2, c6);
  a[5] = _mm_unpackhi_epi64(c2, c6);
  a[6] = _mm_unpacklo_epi64(c3, c7);
  a[7] = _mm_unpackhi_epi64(c3, c7);
}

// One tile kind per element size: N x N tiles, loaded as N vectors.
template <std::size_t kSize>
struct Tile;

// Serves every 4-byte sample type, integers too: loads, shuffles and stores do no arithmetic, so
// the bits arrive unchanged. The unaligned forms put no 16-byte alignment demand on the caller's
// blocks.
template <>
struct Tile<4> {
  static constexpr std::size_t kN = 4;
  using V = __m128;
  static V Load(const void* p) { return _mm_loadu_ps(static_cast<const float*>(p)); }
  static void Store(void* p, V v) { _mm_storeu_ps(static_cast<float*>(p), v); }
  static void Transpose(V (&r)[kN]) { Transpose4x4(r); }
};

template <>
struct Tile<8> {
  static constexpr std::size_t kN = 2;
  using V = __m128d;
  static V Load(const void* p) { return _mm_loadu_pd(static_cast<const double*>(p)); }
  static void Store(void* p, V v) { _mm_storeu_pd(static_cast<double*>(p), v); }
  static void Transpose(V (&r)[kN]) { Transpose2x2(r); }
};

template <>
struct Tile<2> {
  static constexpr std::size_t kN = 8;
  using V = __m128i;
  static V Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  static void Store(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
  static void Transpose(V (&r)[kN]) { Transpose8x8(r); }
};

// Whole tiles; returns the frames done. kToRuns: rows -> runs, else runs -> rows.
template <bool kToRuns, SampleType T, class RunsPtr, class RowsPtr>
std::size_t Tiles(RunsPtr runs, std::size_t runStride, RowsPtr rows, std::size_t channels, std::size_t frames) {
  using K = Tile<sizeof(T)>;
  constexpr std::size_t n = K::kN;
  // Channels are taken n at a time with no partial tile, so 6 channels of 4-byte samples return 0
  // here and are moved one by one.
  if (channels % n != 0) return 0;
  std::size_t f = 0;
  // Stops before a tile that would reach past the last frame: 10 frames with n = 4 return 8,
  // leaving frames 8 and 9 to the scalar loop.
  for (; f + n <= frames; f += n) {
    for (std::size_t c = 0; c < channels; c += n) {
      typename K::V v[n];
      for (std::size_t i = 0; i < n; ++i) {
        // For a split, v[i] is loaded as frame f + i over channels c to c + n - 1; after the
        // transpose it is channel c + i over frames f to f + n - 1. A merge runs the same steps
        // with the two roles exchanged.
        if constexpr (kToRuns) v[i] = K::Load(rows + (f + i) * channels + c);
        else v[i] = K::Load(runs + (c + i) * runStride + f);
      }
      K::Transpose(v);
      for (std::size_t i = 0; i < n; ++i) {
        if constexpr (kToRuns) K::Store(runs + (c + i) * runStride + f, v[i]);
        else K::Store(rows + (f + i) * channels + c, v[i]);
      }
    }
  }
  return f;
}

// Stereo, four frames per step for 4-byte samples, eight for 2-byte ones.
template <SampleType T>
std::size_t StereoSplit(T* runs, std::size_t runStride, const T* rows, std::size_t frames) {
  // Stays 0 for sizes without a branch below, which hands all frames back to the caller.
  std::size_t f = 0;
  if constexpr (sizeof(T) == 4) {
    for (; f + 4 <= frames; f += 4) {
      const __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(rows + 2 * f));
      const __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(rows + 2 * f + 4));
      // a is L0 R0 L1 R1 and b is L2 R2 L3 R3. The first mask picks elements 0 and 2 of each,
      // giving L0 L1 L2 L3; the second picks 1 and 3 for the right channel.
      _mm_storeu_ps(reinterpret_cast<float*>(runs + f), _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
      _mm_storeu_ps(reinterpret_cast<float*>(runs + runStride + f), _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
  } else if constexpr (sizeof(T) == 2) {
    // Low halves sign-extended and high halves shifted down, then packed: exact, both in range.
    for (; f + 8 <= frames; f += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 2 * f));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 2 * f + 8));
      const __m128i left =
          _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
      const __m128i right = _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(runs + f), left);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(runs + runStride + f), right);
    }
  }
  return f;
}

template <SampleType T>
std::size_t StereoMerge(T* rows, const T* runs, std::size_t runStride, std::size_t frames) {
  std::size_t f = 0;
  if constexpr (sizeof(T) == 4) {
    for (; f + 4 <= frames; f += 4) {
      const __m128 l = _mm_loadu_ps(reinterpret_cast<const float*>(runs + f));
      const __m128 r = _mm_loadu_ps(reinterpret_cast<const float*>(runs + runStride + f));
      // The low unpack gives L0 R0 L1 R1 and the high one L2 R2 L3 R3, so the two stores cover
      // four consecutive frames.
      _mm_storeu_ps(reinterpret_cast<float*>(rows + 2 * f), _mm_unpacklo_ps(l, r));
      _mm_storeu_ps(reinterpret_cast<float*>(rows + 2 * f + 4), _mm_unpackhi_ps(l, r));
    }
  } else if constexpr (sizeof(T) == 2) {
    for (; f + 8 <= frames; f += 8) {
      const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(runs + f));
      const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(runs + runStride + f));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + 2 * f), _mm_unpacklo_epi16(l, r));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + 2 * f + 8), _mm_unpackhi_epi16(l, r));
    }
  }
  return f;
}

// Guards the vector path: Tile is defined for these three sizes only, so another sample size must
// not reach Tiles.
template <SampleType T>
constexpr bool kTiled = sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8;

// AVX2 tiles, taken only when the processor has AVX2: 8x8 of 4-byte samples and 4x4 of 8-byte
// ones. Input line i starts at in + i * inStride, output line j at out + j * outStride; each
// input line's two halves go to the low and high lanes, so one in-lane transpose per lane
// finishes the job.
#define DSP_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

DSP_AVX2_INLINE void Transpose8x8Avx2(const float* in, std::size_t inStride, float* out, std::size_t outStride) {
  __m256 t[8];
  for (std::size_t i = 0; i < 4; ++i) {
    const float* lo = in + i * inStride;
    const float* hi = in + (i + 4) * inStride;
    // t[i] holds elements 0 to 3 of line i in its low lane and of line i + 4 in its high lane; t[i
    // + 4] holds elements 4 to 7 of the same two lines.
    t[i] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(lo)), _mm_loadu_ps(hi), 1);
    t[i + 4] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(lo + 4)), _mm_loadu_ps(hi + 4), 1);
  }
  for (std::size_t h = 0; h < 8; h += 4) {
    const __m256 u0 = _mm256_unpacklo_ps(t[h], t[h + 1]);
    const __m256 u1 = _mm256_unpackhi_ps(t[h], t[h + 1]);
    const __m256 u2 = _mm256_unpacklo_ps(t[h + 2], t[h + 3]);
    const __m256 u3 = _mm256_unpackhi_ps(t[h + 2], t[h + 3]);
    _mm256_storeu_ps(out + h * outStride, _mm256_shuffle_ps(u0, u2, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm256_storeu_ps(out + (h + 1) * outStride, _mm256_shuffle_ps(u0, u2, _MM_SHUFFLE(3, 2, 3, 2)));
    _mm256_storeu_ps(out + (h + 2) * outStride, _mm256_shuffle_ps(u1, u3, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm256_storeu_ps(out + (h + 3) * outStride, _mm256_shuffle_ps(u1, u3, _MM_SHUFFLE(3, 2, 3, 2)));
  }
}

DSP_AVX2_INLINE void Transpose4x4Avx2(const double* in, std::size_t inStride, double* out, std::size_t outStride) {
  __m256d t[4];
  for (std::size_t i = 0; i < 2; ++i) {
    const double* lo = in + i * inStride;
    const double* hi = in + (i + 2) * inStride;
    t[i] = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(lo)), _mm_loadu_pd(hi), 1);
    t[i + 2] = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(lo + 2)), _mm_loadu_pd(hi + 2), 1);
  }
  _mm256_storeu_pd(out, _mm256_unpacklo_pd(t[0], t[1]));
  _mm256_storeu_pd(out + outStride, _mm256_unpackhi_pd(t[0], t[1]));
  _mm256_storeu_pd(out + 2 * outStride, _mm256_unpacklo_pd(t[2], t[3]));
  _mm256_storeu_pd(out + 3 * outStride, _mm256_unpackhi_pd(t[2], t[3]));
}

// Whole AVX2 tiles of rows <-> runs; returns the frames done (0 when the channel count does
// not divide into tiles). E is float for 4-byte samples and double for 8-byte ones: the tiles
// only move bits.
template <bool kToRuns, class RunsE, class RowsE>
__attribute__((target("avx2"))) std::size_t TilesAvx2(RunsE* runs, std::size_t runStride, RowsE* rows,
                                                      std::size_t channels, std::size_t frames) {
  using E = std::remove_const_t<RunsE>;
  constexpr std::size_t n = sizeof(E) == 4 ? 8 : 4;
  // Four channels of 4-byte samples return 0 here although the smaller SSE2 tiles fit them, so the
  // caller tries those next.
  if (channels % n != 0) return 0;
  std::size_t f = 0;
  for (; f + n <= frames; f += n) {
    for (std::size_t c = 0; c < channels; c += n) {
      RowsE* row = rows + f * channels + c;
      RunsE* run = runs + c * runStride + f;
      // One transpose serves both directions, since only input and output swap: frames are lines
      // spaced channels apart, runs are lines spaced runStride apart.
      if constexpr (kToRuns && n == 8) Transpose8x8Avx2(row, channels, run, runStride);
      if constexpr (kToRuns && n == 4) Transpose4x4Avx2(row, channels, run, runStride);
      if constexpr (!kToRuns && n == 8) Transpose8x8Avx2(run, runStride, row, channels);
      if constexpr (!kToRuns && n == 4) Transpose4x4Avx2(run, runStride, row, channels);
    }
  }
  return f;
}

// Stereo with AVX2: 8 frames per step for 4-byte samples, 4 for 8-byte ones, 16 for 2-byte.
// p seen as E*, keeping its constness.
template <class E, class T>
auto Reinterpret(T* p) {
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, const E, E>*>(p);
}

// Fixed at two channels: the left run starts at runs, the right one runStride later, and frame f
// of the rows starts at sample 2 * f. Frames short of a full step are left to the caller.
template <bool kToRuns, class RunsT, class RowsT>
__attribute__((target("avx2"))) std::size_t StereoAvx2(RunsT* runs, std::size_t runStride, RowsT* rows,
                                                       std::size_t frames) {
  using T = std::remove_const_t<RunsT>;
  std::size_t f = 0;
  if constexpr (sizeof(T) == 4) {
    auto* l = Reinterpret<float>(runs);
    auto* r = Reinterpret<float>(runs + runStride);
    auto* x = Reinterpret<float>(rows);
    for (; f + 8 <= frames; f += 8) {
      if constexpr (kToRuns) {
        const __m256 a = _mm256_loadu_ps(x + 2 * f);
        const __m256 b = _mm256_loadu_ps(x + 2 * f + 8);
        // The shuffle works within each lane, so the left samples come out as L0 L1 L4 L5, L2 L3
        // L6 L7. The cast to double only relabels the bits, so that pairs of samples can be moved
        // as 64-bit units.
        const __m256d even = _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256d odd = _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        // 0xD8 selects the 64-bit units in the order 0, 2, 1, 3, which swaps the middle two and
        // restores L0 to L7.
        _mm256_storeu_ps(l + f, _mm256_castpd_ps(_mm256_permute4x64_pd(even, 0xD8)));
        _mm256_storeu_ps(r + f, _mm256_castpd_ps(_mm256_permute4x64_pd(odd, 0xD8)));
      } else {
        const __m256 a = _mm256_loadu_ps(l + f);
        const __m256 b = _mm256_loadu_ps(r + f);
        const __m256 lo = _mm256_unpacklo_ps(a, b);
        const __m256 hi = _mm256_unpackhi_ps(a, b);
        // lo holds frames 0, 1 and 4, 5, and hi holds frames 2, 3 and 6, 7. 0x20 joins the two low
        // lanes into frames 0 to 3, and 0x31 the two high lanes into frames 4 to 7.
        _mm256_storeu_ps(x + 2 * f, _mm256_permute2f128_ps(lo, hi, 0x20));
        _mm256_storeu_ps(x + 2 * f + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
      }
    }
  } else if constexpr (sizeof(T) == 8) {
    auto* l = Reinterpret<double>(runs);
    auto* r = Reinterpret<double>(runs + runStride);
    auto* x = Reinterpret<double>(rows);
    for (; f + 4 <= frames; f += 4) {
      if constexpr (kToRuns) {
        const __m256d a = _mm256_loadu_pd(x + 2 * f);
        const __m256d b = _mm256_loadu_pd(x + 2 * f + 4);
        // The unpack yields L0 L2 L1 L3, and swapping the middle units puts them in order.
        _mm256_storeu_pd(l + f, _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xD8));
        _mm256_storeu_pd(r + f, _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xD8));
      } else {
        const __m256d a = _mm256_loadu_pd(l + f);
        const __m256d b = _mm256_loadu_pd(r + f);
        const __m256d lo = _mm256_unpacklo_pd(a, b);
        const __m256d hi = _mm256_unpackhi_pd(a, b);
        // lo is frames 0 and 2 and hi is frames 1 and 3, so joining lanes of equal position
        // restores frame order.
        _mm256_storeu_pd(x + 2 * f, _mm256_permute2f128_pd(lo, hi, 0x20));
        _mm256_storeu_pd(x + 2 * f + 4, _mm256_permute2f128_pd(lo, hi, 0x31));
      }
    }
  } else if constexpr (sizeof(T) == 2) {
    // Per lane: the four left samples, then the four right ones.
    const __m256i pairs = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15, 0, 1, 4, 5, 8, 9, 12,
                                           13, 2, 3, 6, 7, 10, 11, 14, 15);
    for (; f + 16 <= frames; f += 16) {
      auto* x = Reinterpret<__m256i>(rows + 2 * f);
      auto* lf = Reinterpret<__m256i>(runs + f);
      auto* rf = Reinterpret<__m256i>(runs + runStride + f);
      if constexpr (kToRuns) {
        // After the byte shuffle the units are L0-3, R0-3, L4-7, R4-7; the permute gathers the
        // left samples in the low lane and the right ones in the high lane.
        const __m256i a = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(_mm256_loadu_si256(x), pairs), 0xD8);
        const __m256i b = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(_mm256_loadu_si256(x + 1), pairs), 0xD8);
        // The low lanes of a and b together are 16 left samples, the high lanes 16 right ones.
        _mm256_storeu_si256(lf, _mm256_permute2x128_si256(a, b, 0x20));
        _mm256_storeu_si256(rf, _mm256_permute2x128_si256(a, b, 0x31));
      } else {
        const __m256i a = _mm256_loadu_si256(lf);
        const __m256i b = _mm256_loadu_si256(rf);
        const __m256i lo = _mm256_unpacklo_epi16(a, b);
        const __m256i hi = _mm256_unpackhi_epi16(a, b);
        // lo carries frames 0 to 3 and 8 to 11, hi frames 4 to 7 and 12 to 15, so the lanes must
        // be regrouped before storing.
        _mm256_storeu_si256(x, _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(x + 1, _mm256_permute2x128_si256(lo, hi, 0x31));
      }
    }
  }
  return f;
}

#undef DSP_AVX2_INLINE

// The same samples seen as float or double, keeping the pointer's constness.
template <class T>
auto AsLanes(T* p) {
  // Any size other than 4 becomes double, so 2-byte samples have to be excluded before the call.
  return Reinterpret<std::conditional_t<sizeof(T) == 4, float, double>>(p);
}

// The vector part of a move, AVX2 first where the processor has it; returns the frames done.
template <bool kToRuns, class RunsT, class RowsT>
std::size_t MoveVectorised(RunsT* runs, std::size_t runStride, RowsT* rows, std::size_t channels, std::size_t frames) {
  using T = std::remove_const_t<RunsT>;
  if constexpr (kTiled<T>) {
    // The AVX2 functions are compiled for that instruction set whatever the build's baseline, so
    // they must stay behind this test; without it an older processor would stop on an illegal
    // instruction.
    if (UseAvx2()) {
      if (channels == 2) return StereoAvx2<kToRuns>(runs, runStride, rows, frames);
      if constexpr (sizeof(T) >= 4) {
        const std::size_t done = TilesAvx2<kToRuns>(AsLanes(runs), runStride, AsLanes(rows), channels, frames);
        // Zero means that the channel count does not fit or that there are too few frames, and the
        // SSE2 tiles still get a chance. For 8 float channels and 6 frames, they move 4 frames and
        // the scalar loop moves 2.
        if (done != 0) return done;
      }
    }
    // Stereo 8-byte samples skip the pair routines, which have no branch for them, and use the 2x2
    // tiles, where two channels fill exactly one tile.
    if (channels == 2 && sizeof(T) != 8) {
      if constexpr (kToRuns) return StereoSplit(runs, runStride, rows, frames);
      else return StereoMerge(rows, runs, runStride, frames);
    }
    return Tiles<kToRuns, T>(runs, runStride, rows, channels, frames);
  }
  return 0;
}

#endif  // __x86_64__

}  // namespace

template <SampleType T>
void SplitRows(T* runs, std::size_t runStride, const T* rows, std::size_t channels, std::size_t frames) {
  std::size_t done = 0;
#if defined(__x86_64__)
  done = MoveVectorised<true>(runs, runStride, rows, channels, frames);
#endif
  // Starting at done keeps the two parts from overlapping or leaving a gap. Where no vector code
  // is built, done is 0 and this loop does the whole block.
  SplitScalar(runs, runStride, rows, channels, done, frames);
}

template <SampleType T>
void MergeRuns(T* rows, const T* runs, std::size_t runStride, std::size_t channels, std::size_t frames) {
  std::size_t done = 0;
#if defined(__x86_64__)
  done = MoveVectorised<false>(runs, runStride, rows, channels, frames);
#endif
  MergeScalar(rows, runs, runStride, channels, done, frames);
}

// The template bodies are visible only here, so each sample type has to be instantiated for other
// sources to link against.
#define DSP_INSTANTIATE(T) \
  template void SplitRows<T>(T*, std::size_t, const T*, std::size_t, std::size_t); \
  template void MergeRuns<T>(T*, const T*, std::size_t, std::size_t, std::size_t);
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE)
#undef DSP_INSTANTIATE

}  // namespace dsp::detail
