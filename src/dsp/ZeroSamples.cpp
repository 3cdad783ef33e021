/*
 * Sets blocks of samples to silence, either chosen channels over all frames or a frame range over
 * all channels, in interleaved or planar layout. Helpers in the unnamed namespace do the work and
 * return a bool. The typed public templates call them and drop that result, while the void* forms
 * obtain a typed pointer through WithTypedDest and return it. Each helper first rules out empty
 * requests, then checks the pointer, then passes its ranges to the fill functions.
 */
#include "dsp/ZeroSamples.h"

#include <algorithm>

#include "dsp/ChannelMask.h"
#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

namespace {

// Each returns false only for a null block that had samples to silence.

// The chosen channels (below 32) of an interleaved or planar block; a full mask is one fill.
template <SampleType T>
bool ZeroChosen(T* dst, bool planar, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask) {
  if (numFrames == 0 || numChannels == 0 || channelMask == 0) return true;
  // The cap at 32 keeps the shift in the loop below the width of the mask, since shifting a 32-bit
  // value by 32 or more is undefined.
  const std::uint32_t reachable = std::min<std::uint32_t>(numChannels, 32);
  const std::uint32_t mask = EffectiveChannelMask(reachable, channelMask);
  // Tested before the pointer, so a null block is accepted when no channel is left to silence.
  if (mask == 0) return true;
  if (dst == nullptr) return false;
  if (isChannelMaskFull(numChannels, channelMask)) {
    detail::FillSilence(dst, numFrames * numChannels);
    return true;
  }
  // The strides let one loop serve both layouts. With 4 channels, 100 frames and mask 0101,
  // interleaved writes samples 0, 4, 8... and 2, 6, 10..., while planar has frame stride 1 and
  // fills samples 0-99 and 200-299 as contiguous runs.
  const detail::Geometry g = detail::LayoutOf(planar, numFrames, numChannels);
  for (std::uint32_t c = 0; c < reachable; ++c) {
    if (mask & (std::uint32_t(1) << c)) detail::FillSilenceStrided(dst + c * g.channelStride, g.frameStride, numFrames);
  }
  return true;
}

// Neighbouring frames are contiguous across all channels here, so any frame range is a single
// fill.
template <SampleType T>
bool ZeroInterleavedRange(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                          std::uint32_t numChannels) {
  if (dstOffset >= dstFrames || numFrames == 0 || numChannels == 0) return true;
  if (dst == nullptr) return false;
  // The check above guarantees dstOffset < dstFrames, so the subtraction cannot wrap, and
  // dstOffset + numFrames, which could overflow, is never formed. With dstFrames 100, dstOffset 90
  // and numFrames 20, n is 10; in stereo that fills 20 samples from sample 180.
  const std::uint64_t n = std::min(numFrames, dstFrames - dstOffset);
  detail::FillSilence(dst + dstOffset * numChannels, n * numChannels);
  return true;
}

template <SampleType T>
bool ZeroPlanarRange(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                     std::uint32_t numChannels) {
  if (dstOffset >= dstFrames || numFrames == 0 || numChannels == 0) return true;
  if (dst == nullptr) return false;
  const std::uint64_t n = std::min(numFrames, dstFrames - dstOffset);
  // Only when every run is covered from end to end do the runs join into one contiguous range.
  if (dstOffset == 0 && n == dstFrames) {
    detail::FillSilence(dst, dstFrames * numChannels);
    return true;
  }
  // Runs are dstFrames apart, not n: frames 90-99 of two 100-frame channels are samples 90-99 and
  // 190-199.
  for (std::uint32_t c = 0; c < numChannels; ++c) detail::FillSilence(dst + c * dstFrames + dstOffset, n);
  return true;
}

}  // namespace

template <SampleType T>
void ZeroInterleavedSamples(T* dst, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask) {
  ZeroChosen(dst, false, numFrames, numChannels, channelMask);
}

template <SampleType T>
void ZeroPlanarSamples(T* dst, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask) {
  ZeroChosen(dst, true, numFrames, numChannels, channelMask);
}

template <SampleType T>
void ZeroInterleavedSamplesWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                                      std::uint32_t numChannels) {
  ZeroInterleavedRange(dst, dstOffset, numFrames, dstFrames, numChannels);
}

template <SampleType T>
void ZeroPlanarSamplesWithOffset(T* dst, std::uint64_t dstOffset, std::uint64_t numFrames, std::uint64_t dstFrames,
                                 std::uint32_t numChannels) {
  ZeroPlanarRange(dst, dstOffset, numFrames, dstFrames, numChannels);
}

// The generic lambda receives whichever typed pointer the format selects, so the run-time forms
// share the helpers, and their null handling, with the typed ones.
bool ZeroInterleavedSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t numFrames,
                            std::uint32_t numChannels, std::uint32_t channelMask) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return ZeroChosen(d, false, numFrames, numChannels, channelMask); });
}

bool ZeroPlanarSamples(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t numFrames,
                       std::uint32_t numChannels, std::uint32_t channelMask) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return ZeroChosen(d, true, numFrames, numChannels, channelMask); });
}

bool ZeroInterleavedSamplesWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                      std::uint64_t numFrames, std::uint64_t dstFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return ZeroInterleavedRange(d, dstOffset, numFrames, dstFrames, numChannels); });
}

bool ZeroPlanarSamplesWithOffset(void* dst, std::uint32_t dstBits, bool dstIsFloat, std::uint64_t dstOffset,
                                 std::uint64_t numFrames, std::uint64_t dstFrames, std::uint32_t numChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, false,
                       [&](auto* d) { return ZeroPlanarRange(d, dstOffset, numFrames, dstFrames, numChannels); });
}

// The template bodies live in this source file, so other translation units can link only to the
// types instantiated here; a new sample type has to join the list.
#define DSP_INSTANTIATE(T) \
  template void ZeroInterleavedSamples<T>(T*, std::uint64_t, std::uint32_t, std::uint32_t); \
  template void ZeroPlanarSamples<T>(T*, std::uint64_t, std::uint32_t, std::uint32_t); \
  template void ZeroInterleavedSamplesWithOffset<T>(T*, std::uint64_t, std::uint64_t, std::uint64_t, std::uint32_t); \
  template void ZeroPlanarSamplesWithOffset<T>(T*, std::uint64_t, std::uint64_t, std::uint64_t, std::uint32_t);
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE)
#undef DSP_INSTANTIATE

}  // namespace dsp
