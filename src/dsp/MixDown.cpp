/*
 * Folds several channels into one floating-point channel, from interleaved frames or from one
 * block per channel. The typed templates do the work through the run kernels, and the other
 * overloads only turn run-time formats into types. The fully run-time form resolves the
 * destination first and then calls the destination-typed form, which resolves the source. No state
 * is kept between calls.
 */
#include "dsp/MixDown.h"

#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"
#include "dsp/detail/MixKernels.h"

#include <algorithm>

namespace dsp {

template <FloatSampleType D, SampleType S>
void MixConvertSamples(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels) {
  // Empty or null input leaves dst as it was, and the mean kernel never sees a channel count of 0,
  // by which it would divide.
  if (channels == 0 || frames == 0 || dst == nullptr || src == nullptr) return;
  if (channels == 1) {
    detail::ConvertRun(dst, src, frames);
  } else {
    detail::MixMeanRun(dst, src, frames, channels);
  }
}

template <FloatSampleType D, SampleType S>
void ConvertMixScatteredChannels(D* dst, const S* const* src, std::uint64_t frames, std::uint32_t channels) {
  // The check for 0 channels must come before the loop below, where channels - 1 would wrap to
  // 4294967295.
  if (channels == 0 || frames == 0 || dst == nullptr || src == nullptr) return;
  // Channel 0 is written over dst rather than added, so the caller need not clear the buffer
  // first.
  detail::ConvertRun(dst, src[0], frames);
  // Converted a stack block at a time, then added, so the conversion stays vectorised.
  constexpr std::uint64_t kChunk = 256;
  D converted[kChunk];
  // Four channels are added in the order 3, 2, 1 after channel 0. Floating-point sums depend on
  // their order, so changing it can change the last bits. With one channel c starts at 0 and the
  // loop does not run.
  for (std::uint32_t c = channels - 1; c >= 1; --c) {
    for (std::uint64_t done = 0; done < frames; done += kChunk) {
      // The last block may be short: 600 frames go as 256, 256 and 88.
      const std::uint64_t n = std::min(kChunk, frames - done);
      detail::ConvertRun(converted, src[c] + done, n);
      D* d = dst + done;
      for (std::uint64_t i = 0; i < n; ++i) d[i] = converted[i] + d[i];
    }
  }
}

// ---- dispatchers ----------------------------------------------------------------------------

template <FloatSampleType T>
bool MixConvertSamples(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits,
                       bool srcIsFloat) {
  // The generic lambda receives src as a typed pointer, so the inner call picks the typed
  // overload. True reports an accepted format, not written samples: 0 frames still give true.
  return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) {
    MixConvertSamples(dst, s, frames, channels);
    return true;
  });
}

template <SampleType T>
bool MixConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                       std::uint32_t channels) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    MixConvertSamples(d, src, frames, channels);
    return true;
  });
}

bool MixConvertSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint32_t srcBits,
                       bool srcIsFloat, std::uint64_t frames, std::uint32_t channels) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    // This reaches the destination-typed overload, whose own result is dropped: a refused source
    // format leaves dst unwritten although the answer is true.
    MixConvertSamples(d, src, frames, channels, srcBits, srcIsFloat);
    return true;  // the destination format was accepted
  });
}

template <FloatSampleType T>
bool ConvertMixScatteredChannels(T* dst, const void* const* src, std::uint64_t frames, std::uint32_t channels,
                                 std::uint32_t srcBits, bool srcIsFloat) {
  // The source is an array of pointers, so the visitor supplies a type tag instead of one typed
  // pointer, and the whole array is then viewed as pointers to S.
  return VisitSampleFormat(srcBits, srcIsFloat, false, [&](auto tag) {
    using S = typename decltype(tag)::type;
    ConvertMixScatteredChannels(dst, reinterpret_cast<const S* const*>(src), frames, channels);
    return true;
  });
}

template <SampleType T>
bool ConvertMixScatteredChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* const* src,
                                 std::uint64_t frames, std::uint32_t channels) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    ConvertMixScatteredChannels(d, src, frames, channels);
    return true;
  });
}

bool ConvertMixScatteredChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* const* src,
                                 std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    ConvertMixScatteredChannels(d, src, frames, channels, srcBits, srcIsFloat);
    return true;  // the destination format was accepted
  });
}

// The templates are defined in this source file, so other translation units can link only to the
// combinations instantiated here. A new sample type has to come in through the type lists these
// macros are applied to.
#define DSP_INSTANTIATE_PAIR(D, S) \
  template void MixConvertSamples<D, S>(D*, const S*, std::uint64_t, std::uint32_t); \
  template void ConvertMixScatteredChannels<D, S>(D*, const S* const*, std::uint64_t, std::uint32_t);
#define DSP_INSTANTIATE_DEST(D) \
  DSP_FOR_EACH_SOURCE_OF(DSP_INSTANTIATE_PAIR, D) \
  template bool MixConvertSamples<D>(D*, const void*, std::uint64_t, std::uint32_t, std::uint32_t, bool); \
  template bool ConvertMixScatteredChannels<D>(D*, const void* const*, std::uint64_t, std::uint32_t, std::uint32_t, \
                                               bool);
#define DSP_INSTANTIATE_SOURCE(T) \
  template bool MixConvertSamples<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t); \
  template bool ConvertMixScatteredChannels<T>(void*, std::uint32_t, bool, const T* const*, std::uint64_t, \
                                               std::uint32_t);
DSP_INSTANTIATE_DEST(double)
DSP_INSTANTIATE_DEST(float)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_SOURCE)
#undef DSP_INSTANTIATE_PAIR
#undef DSP_INSTANTIATE_DEST
#undef DSP_INSTANTIATE_SOURCE

}  // namespace dsp
