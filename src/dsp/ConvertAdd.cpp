/*
 * Mixes an interleaved block into a double or float destination, weighting both sides with their
 * own gain. The two typed forms do the arithmetic: one handles whole blocks, the other spreads a
 * packed source over the channels a mask selects. The dispatchers only resolve run-time formats
 * and then call a more strongly typed form of the same name, so an untyped call settles the
 * destination first and the source second.
 */
#include "dsp/ConvertAdd.h"

#include "dsp/ChannelMask.h"
#include "dsp/detail/ForEachType.h"
#include "dsp/detail/MixKernels.h"

#include <bit>

namespace dsp {

// Both gains apply equally to every channel, so channel boundaries do not matter and the block is
// mixed as one run of frames * channels samples.
template <FloatSampleType D, SampleType S>
void ConvertAddInterleavedChannels(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels, double dstGain,
                                   double srcGain) {
  if (frames == 0 || channels == 0 || dst == nullptr || src == nullptr) return;
  detail::AddRun(dst, src, frames * channels, dstGain, srcGain);
}

// The source holds only the selected channels, so its frames are shorter than the destination's.
// Channels outside the mask are left entirely alone: they are not scaled by dstGain either.
template <FloatSampleType D, SampleType S>
void ConvertAddInterleavedChannelsByMask(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels,
                                         std::uint32_t mask, double dstGain, double srcGain) {
  // Bits at or above the channel count are dropped here, which keeps the indexing below inside one
  // destination frame.
  const std::uint32_t effective = EffectiveChannelMask(channels, mask);
  if (effective == 0 || frames == 0 || dst == nullptr || src == nullptr) return;
  // When every channel is chosen, packed and wide frames have the same layout and a single run
  // suffices. With 2 channels, mask 0xFF reduces to 0b11, whose two bits match the count.
  if (static_cast<std::uint32_t>(std::popcount(effective)) == channels) {
    detail::AddRun(dst, src, frames * channels, dstGain, srcGain);
    return;
  }
  // dst moves by a whole wide frame, src by one sample per chosen channel. With 4 channels and
  // mask 0b1010, each frame consumes two source samples, for dst[1] and dst[3].
  for (std::uint64_t f = 0; f < frames; ++f, dst += channels) {
    for (std::uint32_t m = effective; m != 0; m &= m - 1) {
      D& d = dst[std::countr_zero(m)];
      // The sum is formed in double and narrowed once on storing, so a float destination is
      // rounded only after both terms are added.
      d = static_cast<D>(static_cast<double>(d) * dstGain + detail::Weighted<D>(*src++, srcGain));
    }
  }
}

// ---- dispatchers ----------------------------------------------------------------------------

template <FloatSampleType T>
bool ConvertAddInterleavedChannels(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                   std::uint64_t frames, std::uint32_t channels, double dstGain, double srcGain) {
  // Inside the callback s has a concrete sample type, so the call resolves to the typed form. That
  // form returns nothing, so the callback supplies the true.
  return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) {
    ConvertAddInterleavedChannels(dst, s, frames, channels, dstGain, srcGain);
    return true;
  });
}

template <SampleType T>
bool ConvertAddInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                   std::uint64_t frames, std::uint32_t channels, double dstGain, double srcGain) {
  // Only double and float are accepted as destination; another format yields the false passed here
  // and the callback does not run.
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    ConvertAddInterleavedChannels(d, src, frames, channels, dstGain, srcGain);
    return true;
  });
}

bool ConvertAddInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                   std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels,
                                   double dstGain, double srcGain) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    // The result of this inner dispatcher is dropped. A refused source format therefore writes
    // nothing, yet the entry still returns true.
    ConvertAddInterleavedChannels(d, src, srcBits, srcIsFloat, frames, channels, dstGain, srcGain);
    return true;  // the destination format was accepted
  });
}

template <FloatSampleType T>
bool ConvertAddInterleavedChannelsByMask(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat,
                                         std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                         double dstGain, double srcGain) {
  return WithTypedSource(src, srcBits, srcIsFloat, false, [&](auto* s) {
    ConvertAddInterleavedChannelsByMask(dst, s, frames, channels, mask, dstGain, srcGain);
    return true;
  });
}

template <SampleType T>
bool ConvertAddInterleavedChannelsByMask(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src,
                                         std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                         double dstGain, double srcGain) {
  // The mask passes through unchanged; the typed form reduces it to the valid channels.
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    ConvertAddInterleavedChannelsByMask(d, src, frames, channels, mask, dstGain, srcGain);
    return true;
  });
}

bool ConvertAddInterleavedChannelsByMask(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                         std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames,
                                         std::uint32_t channels, std::uint32_t mask, double dstGain, double srcGain) {
  return detail::WithFloatDest(dst, dstBits, dstIsFloat, false, [&](auto* d) {
    // As in the unmasked entry, the answer about the source format is not passed on.
    ConvertAddInterleavedChannelsByMask(d, src, srcBits, srcIsFloat, frames, channels, mask, dstGain, srcGain);
    return true;  // the destination format was accepted
  });
}

#define DSP_INSTANTIATE_PAIR(D, S) \
  template void ConvertAddInterleavedChannels<D, S>(D*, const S*, std::uint64_t, std::uint32_t, double, double); \
  template void ConvertAddInterleavedChannelsByMask<D, S>(D*, const S*, std::uint64_t, std::uint32_t, std::uint32_t, \
                                                          double, double);
// Pairs each floating-point destination with the sample types as sources, and adds the
// destination-typed dispatchers, which need instantiating once per destination only.
#define DSP_INSTANTIATE_DEST(D) \
  DSP_FOR_EACH_SOURCE_OF(DSP_INSTANTIATE_PAIR, D) \
  template bool ConvertAddInterleavedChannels<D>(D*, const void*, std::uint32_t, bool, std::uint64_t, std::uint32_t, \
                                                 double, double); \
  template bool ConvertAddInterleavedChannelsByMask<D>(D*, const void*, std::uint32_t, bool, std::uint64_t, \
                                                       std::uint32_t, std::uint32_t, double, double);
// Source-typed dispatchers exist for every sample type, integer ones included, since the
// floating-point limit applies to the destination alone.
#define DSP_INSTANTIATE_SOURCE(T) \
  template bool ConvertAddInterleavedChannels<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t, \
                                                 double, double); \
  template bool ConvertAddInterleavedChannelsByMask<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, \
                                                       std::uint32_t, std::uint32_t, double, double);
DSP_INSTANTIATE_DEST(double)
DSP_INSTANTIATE_DEST(float)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_SOURCE)
#undef DSP_INSTANTIATE_PAIR
#undef DSP_INSTANTIATE_DEST
#undef DSP_INSTANTIATE_SOURCE

}  // namespace dsp
