// Selecting and inserting the channels a 32-bit mask names, converting the sample type on the
// way. Select copies the chosen channels of a wide block of numChannels channels, in ascending
// order, into a packed block; insert copies a packed block into the chosen channels of a wide
// block and leaves the others as they were. numChannels is always the wide block's count; the
// packed count is MaskToNumChannels(numChannels, channelMask). Planar blocks are runs of
// numFrames samples one after another. Nothing is written for 0 or more than 32 channels, an
// empty effective mask or zero frames.
//
// Each family has four forms: the typed form (D destination, S source; no result), the
// destination-typed dispatcher (source format last), the source-typed dispatcher (destination
// format behind its pointer) and the untyped entry (destination format behind its pointer,
// source format last). The dispatchers and entries return false, writing nothing, for a format
// that names no sample type or a null block with samples to move, true otherwise.
#pragma once

#include <cstdint>

#include "dsp/SampleTypes.h"

#define DSP_MASK_FAMILY_DISPATCHERS(Name) \
  template <SampleType T> \
  bool Name(T* dst, const void* src, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask, \
            std::uint32_t srcBits, bool srcIsFloat); \
  template <SampleType T> \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t numFrames, \
            std::uint32_t numChannels, std::uint32_t channelMask); \
  bool Name(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src, std::uint64_t numFrames, \
            std::uint32_t numChannels, std::uint32_t channelMask, std::uint32_t srcBits, bool srcIsFloat);

#define DSP_MASK_FAMILY(Name) \
  template <SampleType D, SampleType S> \
  void Name(D* dst, const S* src, std::uint64_t numFrames, std::uint32_t numChannels, std::uint32_t channelMask); \
  DSP_MASK_FAMILY_DISPATCHERS(Name)

namespace dsp {

// Interleaved wide block to interleaved packed block, and back.
DSP_MASK_FAMILY(CopyConvertInterleavedChannelsSelByMask)
DSP_MASK_FAMILY(CopyConvertInterleavedChannelsInsByMask)
// Interleaved to planar: select from an interleaved wide block into packed runs; insert
// interleaved packed frames into the chosen runs of a planar wide block.
DSP_MASK_FAMILY(CopyConvertInterleavedChannelsToPlanarSelByMask)
DSP_MASK_FAMILY(CopyConvertInterleavedChannelsToPlanarInsByMask)
// Planar to interleaved: select runs of a planar wide block into interleaved packed frames;
// insert packed runs into the chosen channels of an interleaved wide block.
DSP_MASK_FAMILY(CopyConvertPlanarChannelsToInterleavedSelByMask)
DSP_MASK_FAMILY(CopyConvertPlanarChannelsToInterleavedInsByMask)
// Planar to planar: no typed forms. These answer true without looking at the run-time format
// when there is nothing to move (zero frames, mask or channels, more than 32 channels, or no
// chosen channel below numChannels); a full mask is one whole-block conversion.
DSP_MASK_FAMILY_DISPATCHERS(CopyConvertPlanarChannelsSelByMask)
DSP_MASK_FAMILY_DISPATCHERS(CopyConvertPlanarChannelsInsByMask)

}  // namespace dsp

#undef DSP_MASK_FAMILY
#undef DSP_MASK_FAMILY_DISPATCHERS
