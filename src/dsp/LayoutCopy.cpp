/*
 * Moves whole blocks between interleaved and planar order by handing both layouts to
 * detail::CopyChannels. ToPlanar and ToInterleaved check the arguments and make that call, and a
 * macro wraps each of them in four public overloads. The run-time overloads first turn a bit count
 * and a float flag into a typed pointer, so each path ends in one of the same two bodies.
 */
#include "dsp/LayoutCopy.h"

#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

namespace {

using detail::Interleaved;
using detail::Planar;

template <SampleType D, SampleType S>
bool ToPlanar(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels) {
  // The zero test comes before the null test, so an empty block succeeds even with null pointers.
  if (frames == 0 || channels == 0) return true;
  if (dst == nullptr || src == nullptr) return false;
  // Planar takes the run length, here the frame count, so the runs lie back to back: with 3
  // frames, channel 1 starts at element 3.
  detail::CopyChannels(dst, Planar(frames), src, Interleaved(channels), frames, channels);
  return true;
}

template <SampleType D, SampleType S>
bool ToInterleaved(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels) {
  if (frames == 0 || channels == 0) return true;
  if (dst == nullptr || src == nullptr) return false;
  detail::CopyChannels(dst, Interleaved(channels), src, Planar(frames), frames, channels);
  return true;
}

}  // namespace

// With both formats given at run time, the destination is resolved first and the typed-destination
// overload then resolves the source. The typed pair returns void, so its caller is not told when a
// null block was skipped.
#define DSP_DEFINE_LAYOUT(Name, Body) \
  template <SampleType D, SampleType S> \
  void Name(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels) { \
    Body(dst, src, frames, channels); \
  } \
  template <SampleType T> \
  bool Name(T* dst, const void* src, std::uint64_t frames, std::uint32_t channels, std::uint32_t srcBits, \
            bool srcIsFloat) { \
    return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) { return Body(dst, s, frames, channels); }); \
  } \
  template <SampleType T> \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames, \
            std::uint32_t channels) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { return Body(d, src, frames, channels); }); \
  } \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint64_t frames, \
            std::uint32_t channels, std::uint32_t srcBits, bool srcIsFloat) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, \
                         [&](auto* d) { return Name(d, src, frames, channels, srcBits, srcIsFloat); }); \
  }

DSP_DEFINE_LAYOUT(CopyConvertInterleavedToPlanar, ToPlanar)
DSP_DEFINE_LAYOUT(CopyConvertPlanarToInterleaved, ToInterleaved)

#define DSP_INSTANTIATE_PAIR(D, S) \
  template void CopyConvertInterleavedToPlanar<D, S>(D*, const S*, std::uint64_t, std::uint32_t); \
  template void CopyConvertPlanarToInterleaved<D, S>(D*, const S*, std::uint64_t, std::uint32_t);
#define DSP_INSTANTIATE_NAME(Name, T) \
  template bool Name<T>(T*, const void*, std::uint64_t, std::uint32_t, std::uint32_t, bool); \
  template bool Name<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t);
#define DSP_INSTANTIATE_TYPE(T) \
  DSP_INSTANTIATE_NAME(CopyConvertInterleavedToPlanar, T) \
  DSP_INSTANTIATE_NAME(CopyConvertPlanarToInterleaved, T)
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
