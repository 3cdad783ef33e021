// The sample loops every family ends in: a contiguous run (vectorised, chosen at run time),
// a strided run, and silence fills. Internal to the library.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "dsp/SampleRule.h"

namespace dsp::detail {

bool UseAvx2();

// dst[i] = ConvertSample(src[i]) for i < n; a memory copy for like types. No overlap.
template <SampleType D, SampleType S>
void ConvertRunConverting(D* dst, const S* src, std::size_t n);

template <SampleType D, SampleType S>
inline void ConvertRun(D* dst, const S* src, std::size_t n) {
  if constexpr (std::is_same_v<D, S>) {
    if (n != 0) std::memcpy(dst, src, n * sizeof(D));
  } else {
    ConvertRunConverting(dst, src, n);
  }
}

// dst[i * dstStride] = ConvertSample(src[i * srcStride]) for i < n. A converting pair gathers
// strided samples into a small stack block, converts it with the vector loop and scatters the
// result, which beats converting one strided sample at a time; the bits are the same.
template <SampleType D, SampleType S>
inline void ConvertStrided(D* dst, std::size_t dstStride, const S* src, std::size_t srcStride, std::size_t n) {
  if (dstStride == 1 && srcStride == 1) {
    ConvertRun(dst, src, n);
    return;
  }
  if constexpr (std::is_same_v<D, S>) {
    for (std::size_t i = 0; i < n; ++i) dst[i * dstStride] = src[i * srcStride];
  } else {
    constexpr std::size_t kChunk = 256;
    S srcBlock[kChunk];
    D dstBlock[kChunk];
    for (std::size_t done = 0; done < n; done += kChunk) {
      const std::size_t m = n - done < kChunk ? n - done : kChunk;
      const S* s = src + done * srcStride;
      if (srcStride != 1) {
        for (std::size_t k = 0; k < m; ++k) srcBlock[k] = s[k * srcStride];
        s = srcBlock;
      }
      if (dstStride == 1) {
        ConvertRun(dst + done, s, m);
      } else {
        ConvertRun(dstBlock, s, m);
        D* d = dst + done * dstStride;
        for (std::size_t k = 0; k < m; ++k) d[k * dstStride] = dstBlock[k];
      }
    }
  }
}

template <SampleType T>
inline void FillSilence(T* dst, std::size_t n) {
  if (n != 0) std::memset(dst, SilenceByte<T>(), n * sizeof(T));
}

template <SampleType T>
inline void FillSilenceStrided(T* dst, std::size_t stride, std::size_t n) {
  if (stride == 1) {
    FillSilence(dst, n);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) dst[i * stride] = Silence<T>();
}

}  // namespace dsp::detail
