/*
 * Splits one block into a separate buffer per channel, converting samples on the way. Each public
 * form ends in one of two loops: ScatterAll, which walks every channel and honours offsets, or
 * ScatterChosen, which walks the set bits of a mask. Both describe interleaved and planar sources
 * with the same two strides, so one strided conversion call per channel serves either layout. The
 * run-time forms first turn bit count and float flag into a type, then enter the same loops. No
 * state is kept between calls.
 */
#include "dsp/ChannelScatter.h"

#include <bit>

#include "dsp/ChannelMask.h"
#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// DstPtr is D* for typed arrays and void* for run-time-format ones; each entry is read as what
// it is and only then cast.
template <bool kPlanar, SampleType D, SampleType S, class DstPtr>
void ScatterAll(DstPtr const* dstChannels, u64 dstOffset, const S* src, u64 srcOffset, u64 numFrames, u32 numChannels) {
  // Runs after the format has been resolved, so an empty request with a valid format still counts
  // as success in the dispatchers.
  if (dstChannels == nullptr || src == nullptr || numChannels == 0 || numFrames == 0) return;
  const detail::Geometry g = detail::LayoutOf(kPlanar, numFrames, numChannels);
  // The offset is scaled by the frame stride. Interleaved stereo with srcOffset 10 starts at
  // element 20, and channel 1 reads 21, 23, 25. A planar block of 100 frames starts at element 10,
  // and channel 1 starts at 110.
  const S* const base = src + srcOffset * g.frameStride;
  for (u32 c = 0; c < numChannels; ++c) {
    D* channel = static_cast<D*>(dstChannels[c]);
    // The test must come before dstOffset is added, because a null entry plus an offset would no
    // longer compare equal to null.
    if (channel != nullptr)
      detail::ConvertStrided(channel + dstOffset, 1, base + c * g.channelStride, g.frameStride, numFrames);
  }
}

// Destination entries are packed while source channels keep their wide index, so k and c run
// separately. The array needs one entry per chosen channel, not numChannels entries.
template <bool kPlanar, SampleType D, SampleType S, class DstPtr>
void ScatterChosen(DstPtr const* dstChannels, const S* src, u64 numFrames, u32 numChannels, u32 channelMask) {
  // The channel count needs no test here: for 0 or more than 32 channels the effective mask is
  // empty and the loop below does not run.
  if (dstChannels == nullptr || src == nullptr || numFrames == 0) return;
  const detail::Geometry g = detail::LayoutOf(kPlanar, numFrames, numChannels);
  u64 k = 0;
  // m &= m - 1 clears the lowest set bit, giving ascending order. With 4 channels and mask 0b1010,
  // channel 1 goes to buffer 0 and channel 3 to buffer 1.
  for (u32 m = EffectiveChannelMask(numChannels, channelMask); m != 0; m &= m - 1, ++k) {
    const auto c = static_cast<u64>(std::countr_zero(m));
    // k also advances past a null entry, so skipping one chosen channel does not shift later
    // channels into the wrong buffers.
    D* channel = static_cast<D*>(dstChannels[k]);
    if (channel != nullptr) detail::ConvertStrided(channel, 1, src + c * g.channelStride, g.frameStride, numFrames);
  }
}

}  // namespace

// Generates the four forms of one name. The destination-typed dispatcher calls Name again, and the
// shorter argument list selects the typed form. The other two call ScatterAll directly, since an
// array of void pointers cannot be passed as an array of D pointers. In the untyped entry the
// outer visit answers false for a refused destination format; otherwise the inner answer about the
// source format is returned.
#define DSP_DEFINE_SCATTER(Name, kPlanar) \
  template <SampleType D, SampleType S> \
  void Name(D* const* dstChannels, u64 dstOffset, const S* src, u64 srcOffset, u64 numFrames, u32 numChannels) { \
    ScatterAll<kPlanar, D, S>(dstChannels, dstOffset, src, srcOffset, numFrames, numChannels); \
  } \
  template <SampleType T> \
  bool Name(T* const* dstChannels, u64 dstOffset, const void* src, u32 srcBits, bool srcIsFloat, u64 srcOffset, \
            u64 numFrames, u32 numChannels) { \
    return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) { \
      Name(dstChannels, dstOffset, s, srcOffset, numFrames, numChannels); \
      return true; \
    }); \
  } \
  template <SampleType T> \
  bool Name(void* const* dstChannels, u32 dstBits, bool dstIsFloat, u64 dstOffset, const T* src, u64 srcOffset, \
            u64 numFrames, u32 numChannels) { \
    return ForSampleFormat(dstBits, dstIsFloat, [&](auto tag) { \
      using D = typename decltype(tag)::type; \
      ScatterAll<kPlanar, D, T>(dstChannels, dstOffset, src, srcOffset, numFrames, numChannels); \
    }); \
  } \
  bool Name(void* const* dstChannels, u32 dstBits, bool dstIsFloat, u64 dstOffset, const void* src, u32 srcBits, \
            bool srcIsFloat, u64 srcOffset, u64 numFrames, u32 numChannels) { \
    return VisitSampleFormat(dstBits, dstIsFloat, false, [&](auto dtag) { \
      using D = typename decltype(dtag)::type; \
      return ForSampleFormat(srcBits, srcIsFloat, [&](auto stag) { \
        using S = typename decltype(stag)::type; \
        ScatterAll<kPlanar, D, S>(dstChannels, dstOffset, static_cast<const S*>(src), srcOffset, numFrames, \
                                  numChannels); \
      }); \
    }); \
  }

// Same scheme for the masked forms, which take no offsets. The position of the source format
// differs: the destination-typed dispatcher has it after numChannels, the untyped entry right
// after src. Callers and the instantiations below must follow that order.
#define DSP_DEFINE_SCATTER_SEL(Name, kPlanar) \
  template <SampleType D, SampleType S> \
  void Name(D* const* dstChannels, const S* src, u64 numFrames, u32 numChannels, u32 channelMask) { \
    ScatterChosen<kPlanar, D, S>(dstChannels, src, numFrames, numChannels, channelMask); \
  } \
  template <SampleType T> \
  bool Name(T* const* dstChannels, const void* src, u64 numFrames, u32 numChannels, u32 srcBits, bool srcIsFloat, \
            u32 channelMask) { \
    return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) { \
      Name(dstChannels, s, numFrames, numChannels, channelMask); \
      return true; \
    }); \
  } \
  template <SampleType T> \
  bool Name(void* const* dstChannels, u32 dstBits, bool dstIsFloat, const T* src, u64 numFrames, u32 numChannels, \
            u32 channelMask) { \
    return ForSampleFormat(dstBits, dstIsFloat, [&](auto tag) { \
      using D = typename decltype(tag)::type; \
      ScatterChosen<kPlanar, D, T>(dstChannels, src, numFrames, numChannels, channelMask); \
    }); \
  } \
  bool Name(void* const* dstChannels, u32 dstBits, bool dstIsFloat, const void* src, u32 srcBits, bool srcIsFloat, \
            u64 numFrames, u32 numChannels, u32 channelMask) { \
    return VisitSampleFormat(dstBits, dstIsFloat, false, [&](auto dtag) { \
      using D = typename decltype(dtag)::type; \
      return ForSampleFormat(srcBits, srcIsFloat, [&](auto stag) { \
        using S = typename decltype(stag)::type; \
        ScatterChosen<kPlanar, D, S>(dstChannels, static_cast<const S*>(src), numFrames, numChannels, channelMask); \
      }); \
    }); \
  }

// The flag is the only difference between the interleaved and planar families. These expansions
// also define the untyped entries, which are ordinary functions. The templates are only declared
// in the header, so other source files can link only to the type combinations instantiated below.
DSP_DEFINE_SCATTER(ConvertScatterInterleavedChannels, false)
DSP_DEFINE_SCATTER(ConvertScatterPlanarChannels, true)
DSP_DEFINE_SCATTER_SEL(ConvertScatterInterleavedChannelsSel, false)
DSP_DEFINE_SCATTER_SEL(ConvertScatterPlanarChannelsSel, true)

#define DSP_INSTANTIATE_PAIR(D, S) \
  template void ConvertScatterInterleavedChannels<D, S>(D* const*, u64, const S*, u64, u64, u32); \
  template void ConvertScatterPlanarChannels<D, S>(D* const*, u64, const S*, u64, u64, u32); \
  template void ConvertScatterInterleavedChannelsSel<D, S>(D* const*, const S*, u64, u32, u32); \
  template void ConvertScatterPlanarChannelsSel<D, S>(D* const*, const S*, u64, u32, u32);
#define DSP_INSTANTIATE_TYPE(T) \
  template bool ConvertScatterInterleavedChannels<T>(T* const*, u64, const void*, u32, bool, u64, u64, u32); \
  template bool ConvertScatterInterleavedChannels<T>(void* const*, u32, bool, u64, const T*, u64, u64, u32); \
  template bool ConvertScatterPlanarChannels<T>(T* const*, u64, const void*, u32, bool, u64, u64, u32); \
  template bool ConvertScatterPlanarChannels<T>(void* const*, u32, bool, u64, const T*, u64, u64, u32); \
  template bool ConvertScatterInterleavedChannelsSel<T>(T* const*, const void*, u64, u32, u32, bool, u32); \
  template bool ConvertScatterInterleavedChannelsSel<T>(void* const*, u32, bool, const T*, u64, u32, u32); \
  template bool ConvertScatterPlanarChannelsSel<T>(T* const*, const void*, u64, u32, u32, bool, u32); \
  template bool ConvertScatterPlanarChannelsSel<T>(void* const*, u32, bool, const T*, u64, u32, u32);
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
