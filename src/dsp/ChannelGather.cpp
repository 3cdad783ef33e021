/*
 * Builds one multichannel block from separate channel buffers, with the sample types fixed at
 * compile time or picked at run time. The public functions are stamped out by two macros, one for
 * all channels with offsets and one for channels chosen by a mask. Their run-time forms first turn
 * bit depth and float flag into a type, then meet the typed form in GatherAll or GatherChosen.
 * Those two walk the channels and hand each buffer to a strided conversion, with the layout
 * expressed purely as a frame stride and a channel stride.
 */
#include "dsp/ChannelGather.h"

#include <bit>

#include "dsp/ChannelMask.h"
#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// SrcPtr is const S* for typed arrays and const void* for run-time-format ones; each entry is
// read as what it is and only then cast.
template <bool kPlanar, SampleType D, SampleType S, class SrcPtr>
void GatherAll(D* dst, u64 dstOffset, const SrcPtr* srcChannels, u64 srcOffset, u64 numFrames, u32 numChannels) {
  // Nothing is touched until both pointers and both counts are known to be usable; the individual
  // buffers are checked one by one in the loop.
  if (dst == nullptr || srcChannels == nullptr || numChannels == 0 || numFrames == 0) return;
  const detail::Geometry g = detail::LayoutOf(kPlanar, numFrames, numChannels);
  // The offset is in frames, so it is scaled by the frame stride. With two interleaved channels,
  // dstOffset 3 starts at element 6 and channel 1 begins at element 7. In a planar block of 4
  // frames the same offset starts at element 3, and channel 1 begins at 3 + 4 = 7.
  D* const base = dst + dstOffset * g.frameStride;
  for (u32 c = 0; c < numChannels; ++c) {
    // For a run-time format this cast gives the untyped entry its sample type, so srcOffset below
    // counts samples and not bytes. The offset is added only after the null test, so a missing
    // buffer never becomes a non-null pointer.
    const S* channel = static_cast<const S*>(srcChannels[c]);
    if (channel != nullptr)
      detail::ConvertStrided(base + c * g.channelStride, g.frameStride, channel + srcOffset, 1, numFrames);
  }
}

// Scatters packed buffers over the chosen channels, using two indices: k counts buffers and c is
// the channel position in the block. With 4 channels and mask 0b1010, buffer 0 goes to channel 1
// and buffer 1 to channel 3. A channel count of 0 or above 32 needs no test of its own, because
// the effective mask is then 0 and the loop does not run.
template <bool kPlanar, SampleType D, SampleType S, class SrcPtr>
void GatherChosen(D* dst, const SrcPtr* srcChannels, u64 numFrames, u32 numChannels, u32 channelMask) {
  if (dst == nullptr || srcChannels == nullptr || numFrames == 0) return;
  const detail::Geometry g = detail::LayoutOf(kPlanar, numFrames, numChannels);
  u64 k = 0;
  // m &= m - 1 clears the lowest set bit, so channels come in ascending order. k advances in the
  // loop header even when a buffer is null; otherwise each later buffer would land in the wrong
  // channel.
  for (u32 m = EffectiveChannelMask(numChannels, channelMask); m != 0; m &= m - 1, ++k) {
    const auto c = static_cast<u64>(std::countr_zero(m));
    const S* channel = static_cast<const S*>(srcChannels[k]);
    if (channel != nullptr) detail::ConvertStrided(dst + c * g.channelStride, g.frameStride, channel, 1, numFrames);
  }
}

}  // namespace

// Defines the four overloads of one all-channel function. The source-typed form returns true
// itself because the typed form has no result, so true means that the format was recognised, not
// that samples were written. The untyped form resolves the destination first and then calls the
// destination-typed form, which resolves the source; a source format that names no type therefore
// stops the call before anything is written. Offsets pass through unscaled, as they count samples
// in the source and frames or elements in the destination.
#define DSP_DEFINE_GATHER(Name, kPlanar) \
  template <SampleType D, SampleType S> \
  void Name(D* dst, u64 dstOffset, const S* const* srcChannels, u64 srcOffset, u64 numFrames, u32 numChannels) { \
    GatherAll<kPlanar, D, S>(dst, dstOffset, srcChannels, srcOffset, numFrames, numChannels); \
  } \
  template <SampleType T> \
  bool Name(T* dst, u64 dstOffset, const void* const* srcChannels, u32 srcBits, bool srcIsFloat, u64 srcOffset, \
            u64 numFrames, u32 numChannels) { \
    return ForSampleFormat(srcBits, srcIsFloat, [&](auto tag) { \
      using S = typename decltype(tag)::type; \
      GatherAll<kPlanar, T, S>(dst, dstOffset, srcChannels, srcOffset, numFrames, numChannels); \
    }); \
  } \
  template <SampleType T> \
  bool Name(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, const T* const* srcChannels, u64 srcOffset, \
            u64 numFrames, u32 numChannels) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { \
      Name(d, dstOffset, srcChannels, srcOffset, numFrames, numChannels); \
      return true; \
    }); \
  } \
  bool Name(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, const void* const* srcChannels, u32 srcBits, \
            bool srcIsFloat, u64 srcOffset, u64 numFrames, u32 numChannels) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { \
      return Name(d, dstOffset, srcChannels, srcBits, srcIsFloat, srcOffset, numFrames, numChannels); \
    }); \
  }

// Same four overloads for the masked functions, without offsets. Mind the argument order: the
// untyped form takes the source format before numFrames, while the destination-typed form it calls
// takes it after numChannels. These are all integers or bools that convert to each other
// implicitly, so a swapped call could still compile.
#define DSP_DEFINE_GATHER_INS(Name, kPlanar) \
  template <SampleType D, SampleType S> \
  void Name(D* dst, const S* const* srcChannels, u64 numFrames, u32 numChannels, u32 channelMask) { \
    GatherChosen<kPlanar, D, S>(dst, srcChannels, numFrames, numChannels, channelMask); \
  } \
  template <SampleType T> \
  bool Name(T* dst, const void* const* srcChannels, u64 numFrames, u32 numChannels, u32 srcBits, bool srcIsFloat, \
            u32 channelMask) { \
    return ForSampleFormat(srcBits, srcIsFloat, [&](auto tag) { \
      using S = typename decltype(tag)::type; \
      GatherChosen<kPlanar, T, S>(dst, srcChannels, numFrames, numChannels, channelMask); \
    }); \
  } \
  template <SampleType T> \
  bool Name(void* dst, u32 dstBits, bool dstIsFloat, const T* const* srcChannels, u64 numFrames, u32 numChannels, \
            u32 channelMask) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { \
      Name(d, srcChannels, numFrames, numChannels, channelMask); \
      return true; \
    }); \
  } \
  bool Name(void* dst, u32 dstBits, bool dstIsFloat, const void* const* srcChannels, u32 srcBits, bool srcIsFloat, \
            u64 numFrames, u32 numChannels, u32 channelMask) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { \
      return Name(d, srcChannels, numFrames, numChannels, srcBits, srcIsFloat, channelMask); \
    }); \
  }

// The flag selects the planar layout at compile time. The template overloads are defined only in
// this source, so a further function also needs its lines in the instantiation macros below, for
// each type pair and for each single type. The untyped overload is an ordinary function and needs
// none.
DSP_DEFINE_GATHER(ConvertGatherChannelsToInterleave, false)
DSP_DEFINE_GATHER(ConvertGatherChannelsToPlanar, true)
DSP_DEFINE_GATHER_INS(ConvertGatherChannelsToInterleaveIns, false)
DSP_DEFINE_GATHER_INS(ConvertGatherChannelsToPlanarIns, true)

#define DSP_INSTANTIATE_PAIR(D, S) \
  template void ConvertGatherChannelsToInterleave<D, S>(D*, u64, const S* const*, u64, u64, u32); \
  template void ConvertGatherChannelsToPlanar<D, S>(D*, u64, const S* const*, u64, u64, u32); \
  template void ConvertGatherChannelsToInterleaveIns<D, S>(D*, const S* const*, u64, u32, u32); \
  template void ConvertGatherChannelsToPlanarIns<D, S>(D*, const S* const*, u64, u32, u32);
#define DSP_INSTANTIATE_TYPE(T) \
  template bool ConvertGatherChannelsToInterleave<T>(T*, u64, const void* const*, u32, bool, u64, u64, u32); \
  template bool ConvertGatherChannelsToInterleave<T>(void*, u32, bool, u64, const T* const*, u64, u64, u32); \
  template bool ConvertGatherChannelsToPlanar<T>(T*, u64, const void* const*, u32, bool, u64, u64, u32); \
  template bool ConvertGatherChannelsToPlanar<T>(void*, u32, bool, u64, const T* const*, u64, u64, u32); \
  template bool ConvertGatherChannelsToInterleaveIns<T>(T*, const void* const*, u64, u32, u32, bool, u32); \
  template bool ConvertGatherChannelsToInterleaveIns<T>(void*, u32, bool, const T* const*, u64, u32, u32); \
  template bool ConvertGatherChannelsToPlanarIns<T>(T*, const void* const*, u64, u32, u32, bool, u32); \
  template bool ConvertGatherChannelsToPlanarIns<T>(void*, u32, bool, const T* const*, u64, u32, u32);
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
