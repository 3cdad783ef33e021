/*
 * Moves the channels a mask selects between a wide block, which has a place for every channel, and
 * a packed block, which holds only the selected ones, converting samples on the way. Each function
 * family is a constant that fixes direction and layouts at compile time, so a single body,
 * MoveMaskedChannels, serves them all. Run-time formats are turned into typed pointers before that
 * body is entered. Planar-to-planar dispatchers pass through an extra step first, which can settle
 * empty calls and full masks without reaching it.
 */
#include "dsp/ChannelMaskCopy.h"

#include <bit>

#include "dsp/ChannelMask.h"
#include "dsp/SampleConvert.h"
#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

namespace {

// Used as a template argument, so it has to remain a plain aggregate with public members. The
// select flag also decides which side is sized by the number of selected channels.
struct MaskFamily {
  bool select;  // wide source to packed destination; otherwise packed source to wide
  bool srcPlanar;
  bool dstPlanar;
};

// Sel families read from the wide block and Ins families write into it. The two flags that follow
// are source layout, then destination layout.
constexpr MaskFamily kInterleavedSel{true, false, false};
constexpr MaskFamily kInterleavedIns{false, false, false};
constexpr MaskFamily kInterleavedToPlanarSel{true, false, true};
constexpr MaskFamily kInterleavedToPlanarIns{false, false, true};
constexpr MaskFamily kPlanarToInterleavedSel{true, true, false};
constexpr MaskFamily kPlanarToInterleavedIns{false, true, false};
constexpr MaskFamily kPlanarSel{true, true, true};
constexpr MaskFamily kPlanarIns{false, true, true};

// The typed body of every family. False only for a null block with samples to move.
template <MaskFamily F, SampleType D, SampleType S>
bool MoveMaskedChannels(D* dst, const S* src, std::uint64_t numFrames, std::uint32_t numChannels,
                        std::uint32_t channelMask) {
  // The order of these exits matters: a call with nothing to move succeeds even with null blocks,
  // and only then does a null pointer count as failure. More than 32 channels also counts as
  // nothing to move.
  if (numFrames == 0 || numChannels == 0 || numChannels > 32) return true;
  const std::uint32_t mask = EffectiveChannelMask(numChannels, channelMask);
  if (mask == 0) return true;
  if (dst == nullptr || src == nullptr) return false;
  const auto packed = static_cast<std::uint32_t>(std::popcount(mask));
  // Only valid when both layouts match. Between interleaved and planar even a full mask must
  // reorder the samples, so that case goes on to the loop.
  if (F.srcPlanar == F.dstPlanar && packed == numChannels) {
    // A full mask over one layout: the packed block is the wide block.
    detail::ConvertRun(dst, src, numFrames * numChannels);
    return true;
  }
  // The packed side is laid out with the selected count, not numChannels. Selecting mask 0b1010
  // from 4 interleaved channels steps the source by 4 samples per frame and the destination by 2.
  const detail::Geometry dl = detail::LayoutOf(F.dstPlanar, numFrames, F.select ? packed : numChannels);
  const detail::Geometry sl = detail::LayoutOf(F.srcPlanar, numFrames, F.select ? numChannels : packed);
  std::uint64_t k = 0;
  // c is the channel's place in the wide block and k its place in the packed one. For mask 0b1010
  // the pairs are k = 0 with c = 1, then k = 1 with c = 3. Inserting swaps the roles, and wide
  // channels outside the mask are not written.
  for (std::uint32_t m = mask; m != 0; m &= m - 1, ++k) {
    const auto c = static_cast<std::uint64_t>(std::countr_zero(m));
    const std::uint64_t dc = F.select ? k : c;
    const std::uint64_t sc = F.select ? c : k;
    detail::ConvertStrided(dst + dc * dl.channelStride, dl.frameStride, src + sc * sl.channelStride, sl.frameStride,
                           numFrames);
  }
  return true;
}

// Planar to planar, in the order its callers rely on: nothing to move answers true before the
// format is looked at; a full mask is the whole-block conversion with its own format check.
// Returns true with `answer` set when one of these settles the call.
template <MaskFamily F, class WholeBlock>
bool SettledBeforeFormat(std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask,
                         WholeBlock&& wholeBlock, bool& answer) {
  // For a family with an interleaved side this is compiled away: the function returns false,
  // answer stays untouched and wholeBlock is not called.
  if constexpr (F.srcPlanar && F.dstPlanar) {
    // Has to precede the full-mask test, so that zero frames with a full mask are answered here
    // and do not reach the whole-block conversion.
    if (numFrames == 0 || numChannels == 0 || numChannels > 32 || EffectiveChannelMask(numChannels, channelMask) == 0) {
      answer = true;
      return true;
    }
    // Bits above the channel count are ignored, so mask 0xFF over 4 channels is full. The result
    // of the whole-block conversion becomes the result of the call.
    if (isChannelMaskFull(numChannels, channelMask)) {
      answer = wholeBlock();
      return true;
    }
  }
  return false;
}

// Destination type known, source type found at run time. The whole-block conversion is wrapped in
// a lambda so that it runs only if the settling step asks for it; otherwise the typed source
// pointer supplies S for the common body.
template <MaskFamily F, SampleType T>
bool FromRuntimeSource(T* dst, const void* src, std::uint64_t numFrames, std::uint32_t numChannels,
                       std::uint32_t channelMask, std::uint32_t srcBits, bool srcIsFloat) {
  bool answer = false;
  auto whole = [&] { return CopyConvertSamples(dst, src, numFrames, numChannels, srcBits, srcIsFloat); };
  if (SettledBeforeFormat<F>(numFrames, numChannels, channelMask, whole, answer)) return answer;
  // The result of MoveMaskedChannels is passed on, so false can also mean a null block with
  // samples to move, not just an unknown format.
  return WithTypedSource(src, srcBits, srcIsFloat, false,
                         [&](auto* s) { return MoveMaskedChannels<F>(dst, s, numFrames, numChannels, channelMask); });
}

// Counterpart for a known source type: here the destination format is resolved, and D is deduced
// from the typed pointer.
template <MaskFamily F, SampleType T>
bool ToRuntimeDest(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t numFrames,
                   std::uint32_t numChannels, std::uint32_t channelMask) {
  bool answer = false;
  auto whole = [&] { return CopyConvertSamples(dst, dstBits, dstIsFloat, src, numFrames, numChannels); };
  if (SettledBeforeFormat<F>(numFrames, numChannels, channelMask, whole, answer)) return answer;
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return MoveMaskedChannels<F>(d, src, numFrames, numChannels, channelMask); });
}

}  // namespace

// Defines the three run-time forms of a family. The untyped one resolves the destination type and
// then calls the destination-typed overload, so the early answers for planar-to-planar calls come
// before the source format is examined but after the destination format.
#define DSP_DEFINE_DISPATCHERS(Name, Family) \
  template <SampleType T> \
  bool Name(T* dst, const void* src, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask, \
            std::uint32_t srcBits, bool srcIsFloat) { \
    return FromRuntimeSource<Family>(dst, src, numFrames, numChannels, channelMask, srcBits, srcIsFloat); \
  } \
  template <SampleType T> \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t numFrames, \
            std::uint32_t numChannels, std::uint32_t channelMask) { \
    return ToRuntimeDest<Family>(dst, dstBits, dstIsFloat, src, numFrames, numChannels, channelMask); \
  } \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint64_t numFrames, \
            std::uint32_t numChannels, std::uint32_t channelMask, std::uint32_t srcBits, bool srcIsFloat) { \
    return WithTypedDest(dst, dstBits, dstIsFloat, false, [&](auto* d) { \
      return Name(d, src, numFrames, numChannels, channelMask, srcBits, srcIsFloat); \
    }); \
  }

// Adds the form with both types known. It drops the result of the common body, so a null block is
// silently a call that writes nothing.
#define DSP_DEFINE_FAMILY(Name, Family) \
  template <SampleType D, SampleType S> \
  void Name(D* dst, const S* src, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask) { \
    MoveMaskedChannels<Family>(dst, src, numFrames, numChannels, channelMask); \
  } \
  DSP_DEFINE_DISPATCHERS(Name, Family)

// Six families get the typed form as well as the dispatchers; the two planar-to-planar ones get
// dispatchers only. That is why the per-pair instantiation list names six functions and the
// per-type list eight. A new family has to be entered in the matching lists, since its template
// bodies are visible only here.
DSP_DEFINE_FAMILY(CopyConvertInterleavedChannelsSelByMask, kInterleavedSel)
DSP_DEFINE_FAMILY(CopyConvertInterleavedChannelsInsByMask, kInterleavedIns)
DSP_DEFINE_FAMILY(CopyConvertInterleavedChannelsToPlanarSelByMask, kInterleavedToPlanarSel)
DSP_DEFINE_FAMILY(CopyConvertInterleavedChannelsToPlanarInsByMask, kInterleavedToPlanarIns)
DSP_DEFINE_FAMILY(CopyConvertPlanarChannelsToInterleavedSelByMask, kPlanarToInterleavedSel)
DSP_DEFINE_FAMILY(CopyConvertPlanarChannelsToInterleavedInsByMask, kPlanarToInterleavedIns)

DSP_DEFINE_DISPATCHERS(CopyConvertPlanarChannelsSelByMask, kPlanarSel)
DSP_DEFINE_DISPATCHERS(CopyConvertPlanarChannelsInsByMask, kPlanarIns)

#define DSP_INSTANTIATE_DISPATCHERS(Name, T) \
  template bool Name<T>(T*, const void*, std::uint64_t, std::uint32_t, std::uint32_t, std::uint32_t, bool); \
  template bool Name<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t, std::uint32_t);
#define DSP_INSTANTIATE_TYPED(Name, D, S) \
  template void Name<D, S>(D*, const S*, std::uint64_t, std::uint32_t, std::uint32_t);

#define DSP_INSTANTIATE_PAIR(D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertInterleavedChannelsSelByMask, D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertInterleavedChannelsInsByMask, D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertInterleavedChannelsToPlanarSelByMask, D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertInterleavedChannelsToPlanarInsByMask, D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertPlanarChannelsToInterleavedSelByMask, D, S) \
  DSP_INSTANTIATE_TYPED(CopyConvertPlanarChannelsToInterleavedInsByMask, D, S)
#define DSP_INSTANTIATE_TYPE(T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertInterleavedChannelsSelByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertInterleavedChannelsInsByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertInterleavedChannelsToPlanarSelByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertInterleavedChannelsToPlanarInsByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertPlanarChannelsToInterleavedSelByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertPlanarChannelsToInterleavedInsByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertPlanarChannelsSelByMask, T) \
  DSP_INSTANTIATE_DISPATCHERS(CopyConvertPlanarChannelsInsByMask, T)
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
