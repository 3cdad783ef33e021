/*
 * Clips a requested run of frames to what the planar side or sides hold, then hands the surviving
 * frames to the block copiers, which take the source and destination sample types as they come.
 * The typed templates hold the clipping and the range and null checks; the forms with a void
 * pointer only turn a bit count and float flag into a typed pointer and call on. A fully untyped
 * call resolves its destination first, then its source, and so ends in the same typed template as
 * a direct call. No state is kept between calls.
 */
#include "dsp/OffsetCopy.h"

#include <algorithm>

#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

using detail::Interleaved;
using detail::Planar;

// Only the source is clipped here: the interleaved destination has no offset or length of its own
// beyond numFrames, so the caller must provide room for numFrames * numChannels samples or at
// least for the clipped count.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(D* dst, std::uint64_t numFrames, const S* src,
                                                       std::uint64_t srcOffset, std::uint64_t srcFrames,
                                                       std::uint32_t numChannels) {
  // The offset test must come before the subtraction below, which is unsigned and would wrap to a
  // huge count for an offset past the run.
  if (numChannels == 0 || srcFrames == 0 || numFrames == 0 || srcOffset >= srcFrames) return 0;
  if (dst == nullptr || src == nullptr) return 0;
  // With srcFrames 10, srcOffset 7 and numFrames 5, only 3 frames remain, so n is 3.
  const std::uint64_t n = std::min(numFrames, srcFrames - srcOffset);
  // Moving the base pointer by srcOffset shifts every channel alike, while the stride stays the
  // full srcFrames: channel c starts at src[c * srcFrames + srcOffset]. Passing n as the stride
  // would read the wrong channel data.
  detail::CopyChannels(dst, Interleaved(numChannels), src + srcOffset, Planar(srcFrames), n, numChannels);
  return n;
}

// Both sides have their own offset and run length, so the two strides may differ and the count is
// clipped against both.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertPlanarWithOffset(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, const S* src,
                                          std::uint64_t srcOffset, std::uint64_t srcFrames, std::uint32_t numChannels,
                                          std::uint64_t numFrames) {
  if (numChannels == 0 || srcFrames == 0 || dstFrames == 0) return 0;
  if (dstOffset >= dstFrames || srcOffset >= srcFrames) return 0;
  // Both remainders are at least 1 after the checks above. With numFrames 100, a destination of 64
  // from 60 and a source of 10 from 3, the minimum of 100, 4 and 7 gives n = 4.
  const std::uint64_t n = std::min({numFrames, dstFrames - dstOffset, srcFrames - srcOffset});
  // Only a numFrames of 0 gets here with n at 0.
  if (n == 0) return 0;
  if (dst == nullptr || src == nullptr) return 0;
  // When both offsets are 0 and n fills both runs, each channel follows the last without a gap on
  // either side, so 2 channels of 4 frames are simply 8 consecutive samples. If either run were
  // longer than n, the channels would start at different places and a single run would mix them
  // up.
  if (dstOffset == 0 && srcOffset == 0 && n == srcFrames && n == dstFrames) {
    detail::ConvertRun(dst, src, n * numChannels);  // same shape, whole blocks: one run
  } else {
    detail::CopyChannels(dst + dstOffset, Planar(dstFrames), src + srcOffset, Planar(srcFrames), n, numChannels);
  }
  return n;
}

// Mirror of the planar to interleaved form: here the destination is clipped, and the source must
// hold at least the clipped number of interleaved frames from its start.
template <SampleType D, SampleType S>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(D* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const S* src, std::uint64_t numFrames,
                                                       std::uint32_t numChannels) {
  if (numChannels == 0 || numFrames == 0 || dstFrames == 0 || dstOffset >= dstFrames) return 0;
  if (dst == nullptr || src == nullptr) return 0;
  const std::uint64_t n = std::min(numFrames, dstFrames - dstOffset);
  // The stride stays dstFrames although the base has moved, so channel c lands at dst[c *
  // dstFrames + dstOffset] and the frames before the offset are left alone.
  detail::CopyChannels(dst + dstOffset, Planar(dstFrames), src, Interleaved(numChannels), n, numChannels);
  return n;
}

// The generic lambda is instantiated for each sample type the dispatcher can choose; s then has a
// concrete type, so the inner call picks the typed pair. The zero passed along is the result for a
// format that names no type.
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(T* dst, std::uint64_t numFrames, const void* src,
                                                       std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels) {
  return WithTypedSource(src, srcBits, srcIsFloat, std::uint64_t(0), [&](auto* s) {
    return CopyConvertPlanarToInterleavedWithOffset(dst, numFrames, s, srcOffset, srcFrames, numChannels);
  });
}

// Same scheme with the destination resolved at run time; the source type T is already fixed by the
// caller.
template <SampleType T>
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t numFrames, const T* src, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertPlanarToInterleavedWithOffset(d, numFrames, src, srcOffset, srcFrames, numChannels);
  });
}

// Resolves the destination only. The inner call still carries srcBits and srcIsFloat, so it
// selects the destination-typed overload, which resolves the source in turn.
std::uint64_t CopyConvertPlanarToInterleavedWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t numFrames, const void* src, std::uint32_t srcBits,
                                                       bool srcIsFloat, std::uint64_t srcOffset,
                                                       std::uint64_t srcFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertPlanarToInterleavedWithOffset(d, numFrames, src, srcBits, srcIsFloat, srcOffset, srcFrames,
                                                    numChannels);
  });
}

// Offsets and lengths are in frames, not bytes, so they pass through unchanged whatever sample
// type is chosen.
template <SampleType T>
std::uint64_t CopyConvertPlanarWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames, const void* src,
                                          std::uint32_t srcBits, bool srcIsFloat, std::uint64_t srcOffset,
                                          std::uint64_t srcFrames, std::uint32_t numChannels, std::uint64_t numFrames) {
  return WithTypedSource(src, srcBits, srcIsFloat, std::uint64_t(0), [&](auto* s) {
    return CopyConvertPlanarWithOffset(dst, dstOffset, dstFrames, s, srcOffset, srcFrames, numChannels, numFrames);
  });
}

template <SampleType T>
std::uint64_t CopyConvertPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                          std::uint64_t dstFrames, const T* src, std::uint64_t srcOffset,
                                          std::uint64_t srcFrames, std::uint32_t numChannels, std::uint64_t numFrames) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertPlanarWithOffset(d, dstOffset, dstFrames, src, srcOffset, srcFrames, numChannels, numFrames);
  });
}

// Two nested dispatches reach the typed pair; an unknown format on either side ends the chain with
// 0 before any sample is copied.
std::uint64_t CopyConvertPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                          std::uint64_t dstFrames, const void* src, std::uint32_t srcBits,
                                          bool srcIsFloat, std::uint64_t srcOffset, std::uint64_t srcFrames,
                                          std::uint32_t numChannels, std::uint64_t numFrames) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertPlanarWithOffset(d, dstOffset, dstFrames, src, srcBits, srcIsFloat, srcOffset, srcFrames,
                                       numChannels, numFrames);
  });
}

template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                       std::uint64_t numFrames, std::uint32_t numChannels) {
  return WithTypedSource(src, srcBits, srcIsFloat, std::uint64_t(0), [&](auto* s) {
    return CopyConvertInterleavedToPlanarWithOffset(dst, dstOffset, dstFrames, s, numFrames, numChannels);
  });
}

template <SampleType T>
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t dstOffset, std::uint64_t dstFrames, const T* src,
                                                       std::uint64_t numFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertInterleavedToPlanarWithOffset(d, dstOffset, dstFrames, src, numFrames, numChannels);
  });
}

// The destination format is settled first, then the destination-typed overload settles the source
// format and calls the typed pair.
std::uint64_t CopyConvertInterleavedToPlanarWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat,
                                                       std::uint64_t dstOffset, std::uint64_t dstFrames,
                                                       const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                                       std::uint64_t numFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, std::uint64_t(0), [&](auto* d) {
    return CopyConvertInterleavedToPlanarWithOffset(d, dstOffset, dstFrames, src, srcBits, srcIsFloat, numFrames,
                                                    numChannels);
  });
}

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// The template bodies are visible only in this translation unit, so callers elsewhere link against
// these instantiations. Each parameter list must follow its template's order exactly, or the line
// matches no template and fails to compile.
#define DSP_INSTANTIATE_PAIR(D, S) \
  template u64 CopyConvertPlanarToInterleavedWithOffset<D, S>(D*, u64, const S*, u64, u64, u32); \
  template u64 CopyConvertPlanarWithOffset<D, S>(D*, u64, u64, const S*, u64, u64, u32, u64); \
  template u64 CopyConvertInterleavedToPlanarWithOffset<D, S>(D*, u64, u64, const S*, u64, u32);
// One sample type is fixed and the other side is void, so these need one instantiation per type
// rather than per pair.
#define DSP_INSTANTIATE_TYPE(T) \
  template u64 CopyConvertPlanarToInterleavedWithOffset<T>(T*, u64, const void*, u32, bool, u64, u64, u32); \
  template u64 CopyConvertPlanarToInterleavedWithOffset<T>(void*, u32, bool, u64, const T*, u64, u64, u32); \
  template u64 CopyConvertPlanarWithOffset<T>(T*, u64, u64, const void*, u32, bool, u64, u64, u32, u64); \
  template u64 CopyConvertPlanarWithOffset<T>(void*, u32, bool, u64, u64, const T*, u64, u64, u32, u64); \
  template u64 CopyConvertInterleavedToPlanarWithOffset<T>(T*, u64, u64, const void*, u32, bool, u64, u32); \
  template u64 CopyConvertInterleavedToPlanarWithOffset<T>(void*, u32, bool, u64, u64, const T*, u64, u32);
// A type or pair absent from these lists still compiles at a call elsewhere but fails to link.
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
