/*
 * Copies whole frames between blocks of different sample type, layout and channel count,
 * converting samples on the way. A call with two run-time formats enters an untyped form, which
 * resolves the destination type and calls a destination-typed form; that one resolves the source
 * type and reaches the typed pair, where the arguments are checked. The pairs follow one plan:
 * clip the frame count, convert the channels both sides have, then silence the destination
 * channels left over. CopyConvertAudio sits above the four layout-specific pairs and picks one
 * from the placements. No state is kept between calls.
 */
#include "dsp/FrameCopy.h"

#include <algorithm>

#include "dsp/OffsetCopy.h"
#include "dsp/ZeroSamples.h"
#include "dsp/detail/BlockCopy.h"
#include "dsp/detail/ForEachType.h"

namespace dsp {

using detail::Interleaved;
using detail::Planar;
using u64 = std::uint64_t;
using u32 = std::uint32_t;

// A null block gives 0 like every refused argument, so the typed forms test it first.

template <SampleType D, SampleType S>
u64 CopyConvertInterleavedAudio(D* dst, u64 dstFrames, u32 dstNumChannels, const S* src, u64 srcFrames,
                                u32 srcNumChannels) {
  if (dst == nullptr || src == nullptr) return 0;
  // Past this test n and both channel counts are at least 1.
  if (dstNumChannels == 0 || srcNumChannels == 0 || dstFrames == 0 || srcFrames == 0) return 0;
  // Destination frames from n on keep their contents: with room for 100 frames and 80 in the
  // source, the last 20 are neither converted nor silenced.
  const u64 n = std::min(dstFrames, srcFrames);
  // With equal channel counts the samples of both blocks line up one to one, so the copy is a
  // single run: 80 stereo frames are 160 samples.
  if (dstNumChannels == srcNumChannels) {
    detail::ConvertRun(dst, src, n * dstNumChannels);
    return n;
  }
  const u32 common = std::min(dstNumChannels, srcNumChannels);
  detail::CopyChannels(dst, Interleaved(dstNumChannels), src, Interleaved(srcNumChannels), n, common);
  // Starts at the first channel the source lacks. From two channels to four, common is 2 and
  // channels 2 and 3 are silenced; from four to two, common equals dstNumChannels and the range is
  // empty.
  detail::SilenceChannels(dst, Interleaved(dstNumChannels), common, dstNumChannels, n);
  return n;
}

// The destination has no offset parameter here. A caller that wants one advances dst by whole
// frames and lowers dstFrames to match, as CopyConvertAudio does.
template <SampleType D, SampleType S>
u64 CopyConvertPlanarToInterleavedAudio(D* dst, u64 dstFrames, u32 dstNumChannels, const S* src, u64 srcOffset,
                                        u64 srcFrames, u32 srcNumChannels) {
  if (dst == nullptr || src == nullptr) return 0;
  if (dstNumChannels == 0 || srcNumChannels == 0 || dstFrames == 0 || srcFrames == 0) return 0;
  // Has to come before the subtraction below: the counts are unsigned, so an offset past the end
  // would wrap to a huge frame count.
  if (srcOffset >= srcFrames) return 0;
  if (srcNumChannels >= dstNumChannels) {
    // Passing dstNumChannels as the channel count leaves surplus source planes unread. Clipping to
    // both capacities is left to this call, whose result is returned as it stands.
    return CopyConvertPlanarToInterleavedWithOffset(dst, dstFrames, src, srcOffset, srcFrames, dstNumChannels);
  }
  // A source of 100 frames read from frame 90 has 10 left, so a destination with room for 64
  // receives 10.
  const u64 n = std::min(dstFrames, srcFrames - srcOffset);
  // Source channel c starts at src + srcOffset + c * srcFrames. The offset moves the pointer while
  // the stride stays the full capacity; the remaining frame count as stride would land inside the
  // wrong plane.
  detail::CopyChannels(dst, Interleaved(dstNumChannels), src + srcOffset, Planar(srcFrames), n, srcNumChannels);
  detail::SilenceChannels(dst, Interleaved(dstNumChannels), srcNumChannels, dstNumChannels, n);
  return n;
}

// Works like the planar to interleaved pair, with an offset on both sides and numFrames as a
// further limit.
template <SampleType D, SampleType S>
u64 CopyConvertPlanarAudio(D* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, const S* src, u64 srcOffset,
                           u64 srcFrames, u32 srcNumChannels, u64 numFrames) {
  if (dst == nullptr || src == nullptr) return 0;
  if (dstNumChannels == 0 || srcNumChannels == 0 || dstFrames == 0 || srcFrames == 0 || numFrames == 0) return 0;
  if (dstOffset >= dstFrames || srcOffset >= srcFrames) return 0;
  if (srcNumChannels >= dstNumChannels) {
    return CopyConvertPlanarWithOffset(dst, dstOffset, dstFrames, src, srcOffset, srcFrames, dstNumChannels, numFrames);
  }
  // The smallest of three limits wins: numFrames 50, a destination of 100 frames from 70 and a
  // source of 60 from 20 give min(50, 30, 40), so 30 frames.
  const u64 n = std::min({numFrames, dstFrames - dstOffset, srcFrames - srcOffset});
  detail::CopyChannels(dst + dstOffset, Planar(dstFrames), src + srcOffset, Planar(srcFrames), n, srcNumChannels);
  // Uses the same offset and stride as the conversion, so an extra plane is silenced just in
  // frames dstOffset to dstOffset + n - 1 and keeps what lies around them.
  detail::SilenceChannels(dst + dstOffset, Planar(dstFrames), srcNumChannels, dstNumChannels, n);
  return n;
}

// The interleaved source has no offset parameter, so src must already point at the first frame to
// read and srcFrames must count from there.
template <SampleType D, SampleType S>
u64 CopyConvertInterleavedToPlanarAudio(D* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, const S* src,
                                        u64 srcFrames, u32 srcNumChannels) {
  if (dst == nullptr || src == nullptr) return 0;
  if (dstNumChannels == 0 || srcNumChannels == 0 || dstFrames == 0 || srcFrames == 0) return 0;
  if (dstOffset >= dstFrames) return 0;
  // Clipped here because n serves the conversion, the silencing and the return value alike, which
  // keeps converted and silenced planes covering the same frames. The result of the conversion
  // call below is not used.
  const u64 n = std::min(srcFrames, dstFrames - dstOffset);
  if (srcNumChannels <= dstNumChannels) {
    CopyConvertInterleavedToPlanarWithOffset(dst, dstOffset, dstFrames, src, n, srcNumChannels);
    if (dstNumChannels > srcNumChannels) {
      // The pointer skips the planes just converted: with 100 frames per plane and 2 source
      // channels, the first extra plane starts at sample 200. dstFrames is 64 bits wide, so the
      // product is too.
      ZeroPlanarSamplesWithOffset(dst + srcNumChannels * dstFrames, dstOffset, n, dstFrames,
                                  dstNumChannels - srcNumChannels);
    }
    return n;
  }
  // Here the source has more channels than the destination. Its stride stays srcNumChannels, so
  // the surplus samples of each frame are stepped over.
  detail::CopyChannels(dst + dstOffset, Planar(dstFrames), src, Interleaved(srcNumChannels), n, dstNumChannels);
  return n;
}

// Zero channel counts and a zero numFrames are not tested here. They travel down to the chosen
// pair, as a channel count, a frame count or numFrames itself, and make it return 0.
template <SampleType D, SampleType S>
u64 CopyConvertAudio(D* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, AudioChannelPlacement dstPlacement,
                     const S* src, u64 srcOffset, u64 srcFrames, u32 srcNumChannels, AudioChannelPlacement srcPlacement,
                     u64 numFrames) {
  if (dst == nullptr || src == nullptr) return 0;
  // An offset can be below its capacity only if the capacity is at least 1, so this refuses empty
  // blocks too, and it keeps the subtractions below from wrapping.
  if (dstOffset >= dstFrames || srcOffset >= srcFrames) return 0;
  constexpr auto kPlanar = AudioChannelPlacement::Planar;
  constexpr auto kInterleaved = AudioChannelPlacement::Interleaved;
  // The branches below treat whatever is not planar as interleaved, so other enum values must be
  // turned away first.
  if ((dstPlacement != kPlanar && dstPlacement != kInterleaved) ||
      (srcPlacement != kPlanar && srcPlacement != kInterleaved)) {
    return 0;
  }
  // Interleaved sides are moved to their offset and given the frames they hold from there.
  if (dstPlacement == kPlanar) {
    if (srcPlacement == kPlanar) {
      // Planar sides keep their base pointer and full capacity, since the capacity is also the
      // channel stride; the offsets travel as arguments instead.
      return CopyConvertPlanarAudio(dst, dstOffset, dstFrames, dstNumChannels, src, srcOffset, srcFrames,
                                    srcNumChannels, numFrames);
    }
    // This pair takes no separate limit, so numFrames is folded into the source frames: 100 frames
    // from offset 40 with numFrames 25 give min(60, 25), so 25.
    return CopyConvertInterleavedToPlanarAudio(dst, dstOffset, dstFrames, dstNumChannels,
                                               src + srcOffset * srcNumChannels,
                                               std::min(srcFrames - srcOffset, numFrames), srcNumChannels);
  }
  // An interleaved frame holds dstNumChannels samples, so frame 10 of a stereo block begins at
  // sample 20.
  D* const dstAt = dst + dstOffset * dstNumChannels;
  // Folding numFrames into the destination room covers both remaining cases, which is why the
  // source side is passed on without that limit.
  const u64 dstRoom = std::min(dstFrames - dstOffset, numFrames);
  if (srcPlacement == kPlanar) {
    return CopyConvertPlanarToInterleavedAudio(dstAt, dstRoom, dstNumChannels, src, srcOffset, srcFrames,
                                               srcNumChannels);
  }
  return CopyConvertInterleavedAudio(dstAt, dstRoom, dstNumChannels, src + srcOffset * srcNumChannels,
                                     srcFrames - srcOffset, srcNumChannels);
}

// Dispatchers: the run-time format stands right behind its untyped pointer.

template <SampleType T>
u64 CopyConvertInterleavedAudio(T* dst, u64 dstFrames, u32 dstNumChannels, const void* src, u32 srcBits,
                                bool srcIsFloat, u64 srcFrames, u32 srcNumChannels) {
  // The lambda receives src as a pointer to the type its format names, and u64(0) is the result
  // when the format names none. With six arguments the inner call can match only the typed pair.
  return WithTypedSource(src, srcBits, srcIsFloat, u64(0), [&](auto* s) {
    return CopyConvertInterleavedAudio(dst, dstFrames, dstNumChannels, s, srcFrames, srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertInterleavedAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstFrames, u32 dstNumChannels,
                                const T* src, u64 srcFrames, u32 srcNumChannels) {
  // Mirror image of the form above: the source type is known and the destination is resolved,
  // again ending in the typed pair.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertInterleavedAudio(d, dstFrames, dstNumChannels, src, srcFrames, srcNumChannels);
  });
}

u64 CopyConvertInterleavedAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstFrames, u32 dstNumChannels,
                                const void* src, u32 srcBits, bool srcIsFloat, u64 srcFrames, u32 srcNumChannels) {
  // Resolves one side at a time. d is typed while src still carries its format, so the inner call
  // selects the destination-typed dispatcher, which then resolves the source.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertInterleavedAudio(d, dstFrames, dstNumChannels, src, srcBits, srcIsFloat, srcFrames,
                                       srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertPlanarToInterleavedAudio(T* dst, u64 dstFrames, u32 dstNumChannels, const void* src, u32 srcBits,
                                        bool srcIsFloat, u64 srcOffset, u64 srcFrames, u32 srcNumChannels) {
  // Offsets and capacities are counted in frames, not bytes, so they pass through unchanged
  // whatever the source format is.
  return WithTypedSource(src, srcBits, srcIsFloat, u64(0), [&](auto* s) {
    return CopyConvertPlanarToInterleavedAudio(dst, dstFrames, dstNumChannels, s, srcOffset, srcFrames, srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertPlanarToInterleavedAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstFrames, u32 dstNumChannels,
                                        const T* src, u64 srcOffset, u64 srcFrames, u32 srcNumChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertPlanarToInterleavedAudio(d, dstFrames, dstNumChannels, src, srcOffset, srcFrames, srcNumChannels);
  });
}

u64 CopyConvertPlanarToInterleavedAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstFrames, u32 dstNumChannels,
                                        const void* src, u32 srcBits, bool srcIsFloat, u64 srcOffset, u64 srcFrames,
                                        u32 srcNumChannels) {
  // The destination format is settled first; if it is refused, the source format is not looked at.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertPlanarToInterleavedAudio(d, dstFrames, dstNumChannels, src, srcBits, srcIsFloat, srcOffset,
                                               srcFrames, srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertPlanarAudio(T* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, const void* src, u32 srcBits,
                           bool srcIsFloat, u64 srcOffset, u64 srcFrames, u32 srcNumChannels, u64 numFrames) {
  // numFrames goes along untouched, since clipping belongs to the typed pair.
  return WithTypedSource(src, srcBits, srcIsFloat, u64(0), [&](auto* s) {
    return CopyConvertPlanarAudio(dst, dstOffset, dstFrames, dstNumChannels, s, srcOffset, srcFrames, srcNumChannels,
                                  numFrames);
  });
}

template <SampleType T>
u64 CopyConvertPlanarAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames, u32 dstNumChannels,
                           const T* src, u64 srcOffset, u64 srcFrames, u32 srcNumChannels, u64 numFrames) {
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertPlanarAudio(d, dstOffset, dstFrames, dstNumChannels, src, srcOffset, srcFrames, srcNumChannels,
                                  numFrames);
  });
}

u64 CopyConvertPlanarAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames, u32 dstNumChannels,
                           const void* src, u32 srcBits, bool srcIsFloat, u64 srcOffset, u64 srcFrames,
                           u32 srcNumChannels, u64 numFrames) {
  // Two steps as in the other untyped entries: destination here, source in the destination-typed
  // form.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertPlanarAudio(d, dstOffset, dstFrames, dstNumChannels, src, srcBits, srcIsFloat, srcOffset,
                                  srcFrames, srcNumChannels, numFrames);
  });
}

template <SampleType T>
u64 CopyConvertInterleavedToPlanarAudio(T* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, const void* src,
                                        u32 srcBits, bool srcIsFloat, u64 srcFrames, u32 srcNumChannels) {
  return WithTypedSource(src, srcBits, srcIsFloat, u64(0), [&](auto* s) {
    return CopyConvertInterleavedToPlanarAudio(dst, dstOffset, dstFrames, dstNumChannels, s, srcFrames, srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertInterleavedToPlanarAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames,
                                        u32 dstNumChannels, const T* src, u64 srcFrames, u32 srcNumChannels) {
  // dstOffset is handed on rather than added to dst here, because the typed pair needs the plane
  // start for its stride arithmetic.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertInterleavedToPlanarAudio(d, dstOffset, dstFrames, dstNumChannels, src, srcFrames, srcNumChannels);
  });
}

u64 CopyConvertInterleavedToPlanarAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames,
                                        u32 dstNumChannels, const void* src, u32 srcBits, bool srcIsFloat,
                                        u64 srcFrames, u32 srcNumChannels) {
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertInterleavedToPlanarAudio(d, dstOffset, dstFrames, dstNumChannels, src, srcBits, srcIsFloat,
                                               srcFrames, srcNumChannels);
  });
}

template <SampleType T>
u64 CopyConvertAudio(T* dst, u64 dstOffset, u64 dstFrames, u32 dstNumChannels, AudioChannelPlacement dstPlacement,
                     const void* src, u32 srcBits, bool srcIsFloat, u64 srcOffset, u64 srcFrames, u32 srcNumChannels,
                     AudioChannelPlacement srcPlacement, u64 numFrames) {
  // The placements are passed on unchecked; the typed pair validates them once both types are
  // known.
  return WithTypedSource(src, srcBits, srcIsFloat, u64(0), [&](auto* s) {
    return CopyConvertAudio(dst, dstOffset, dstFrames, dstNumChannels, dstPlacement, s, srcOffset, srcFrames,
                            srcNumChannels, srcPlacement, numFrames);
  });
}

template <SampleType T>
u64 CopyConvertAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames, u32 dstNumChannels,
                     AudioChannelPlacement dstPlacement, const T* src, u64 srcOffset, u64 srcFrames, u32 srcNumChannels,
                     AudioChannelPlacement srcPlacement, u64 numFrames) {
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertAudio(d, dstOffset, dstFrames, dstNumChannels, dstPlacement, src, srcOffset, srcFrames,
                            srcNumChannels, srcPlacement, numFrames);
  });
}

u64 CopyConvertAudio(void* dst, u32 dstBits, bool dstIsFloat, u64 dstOffset, u64 dstFrames, u32 dstNumChannels,
                     AudioChannelPlacement dstPlacement, const void* src, u32 srcBits, bool srcIsFloat, u64 srcOffset,
                     u64 srcFrames, u32 srcNumChannels, AudioChannelPlacement srcPlacement, u64 numFrames) {
  // The longest path in this file: destination type, source type, placements, then the
  // layout-specific pair that does the copying.
  return WithTypedDest(dst, dstBits, dstIsFloat, u64(0), [&](auto* d) {
    return CopyConvertAudio(d, dstOffset, dstFrames, dstNumChannels, dstPlacement, src, srcBits, srcIsFloat, srcOffset,
                            srcFrames, srcNumChannels, srcPlacement, numFrames);
  });
}

using Placement = AudioChannelPlacement;

// The header only declares these templates, so code in other source files links against the
// instantiations made here. The dispatchers above would manage without them, as they see the
// definitions.
#define DSP_INSTANTIATE_PAIR(D, S) \
  template u64 CopyConvertInterleavedAudio<D, S>(D*, u64, u32, const S*, u64, u32); \
  template u64 CopyConvertPlanarToInterleavedAudio<D, S>(D*, u64, u32, const S*, u64, u64, u32); \
  template u64 CopyConvertPlanarAudio<D, S>(D*, u64, u64, u32, const S*, u64, u64, u32, u64); \
  template u64 CopyConvertInterleavedToPlanarAudio<D, S>(D*, u64, u64, u32, const S*, u64, u32); \
  template u64 CopyConvertAudio<D, S>(D*, u64, u64, u32, Placement, const S*, u64, u64, u32, Placement, u64);
// Both half-typed forms of a family share one name and one template parameter; the position of the
// typed pointer in the parameter list tells which is meant. The untyped entries are ordinary
// functions and need no line here.
#define DSP_INSTANTIATE_TYPE(T) \
  template u64 CopyConvertInterleavedAudio<T>(T*, u64, u32, const void*, u32, bool, u64, u32); \
  template u64 CopyConvertInterleavedAudio<T>(void*, u32, bool, u64, u32, const T*, u64, u32); \
  template u64 CopyConvertPlanarToInterleavedAudio<T>(T*, u64, u32, const void*, u32, bool, u64, u64, u32); \
  template u64 CopyConvertPlanarToInterleavedAudio<T>(void*, u32, bool, u64, u32, const T*, u64, u64, u32); \
  template u64 CopyConvertPlanarAudio<T>(T*, u64, u64, u32, const void*, u32, bool, u64, u64, u32, u64); \
  template u64 CopyConvertPlanarAudio<T>(void*, u32, bool, u64, u64, u32, const T*, u64, u64, u32, u64); \
  template u64 CopyConvertInterleavedToPlanarAudio<T>(T*, u64, u64, u32, const void*, u32, bool, u64, u32); \
  template u64 CopyConvertInterleavedToPlanarAudio<T>(void*, u32, bool, u64, u64, u32, const T*, u64, u32); \
  template u64 CopyConvertAudio<T>(T*, u64, u64, u32, Placement, const void*, u32, bool, u64, u64, u32, Placement, \
                                   u64); \
  template u64 CopyConvertAudio<T>(void*, u32, bool, u64, u64, u32, Placement, const T*, u64, u64, u32, Placement, u64);
// A sample type or pair absent from these lists leaves outside callers of its forms with an
// unresolved symbol at link time.
DSP_FOR_EACH_SAMPLE_PAIR(DSP_INSTANTIATE_PAIR)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_TYPE)

}  // namespace dsp
