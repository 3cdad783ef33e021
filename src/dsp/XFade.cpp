/*
 * The typed pair form does the fade; the others resolve their run-time formats and pass the call
 * on to it. No state is kept here: the returned weight is the only link between blocks, so the
 * caller must hand it back as the next startGain. The destination is both input and output, each
 * sample being read, weighted and overwritten in place, and the result is not clamped.
 */
#include "dsp/XFade.h"

#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"

#include <stdexcept>
#include <string>

namespace dsp {

namespace {

// A 12-bit fixed source, for example, gives "crossfade: unsupported source format 12 bits fixed
// point".
[[noreturn]] void Refuse(const char* side, std::uint32_t bits, bool isFloat) {
  throw std::invalid_argument(std::string("crossfade: unsupported ") + side + " format " + std::to_string(bits) +
                              (isFloat ? " bits floating point" : " bits fixed point"));
}

}  // namespace

template <FloatSampleType D, SampleType S>
double XFadeInterleavedChannels(D* dst, const S* src, std::uint64_t frames, std::uint32_t channels, double startGain,
                                double step) {
  // With nothing to do the weight comes back unchanged, so an empty block does not advance the
  // fade.
  if (frames == 0 || channels == 0 || dst == nullptr || src == nullptr) return startGain;
  double g = startGain;
  // With startGain 1 and step 0.25 the old content is weighted 1, 0.75, 0.5 and 0.25, and from
  // frame 4 on the source is copied. A block of two frames returns 0.5 instead.
  for (std::uint64_t f = 0; f < frames; ++f) {
    const std::uint64_t at = f * channels;
    // Tested at the start of each frame, so a startGain of 0 or less copies the whole block. The
    // weight returned after the last frame can be negative; the next call then lands here and
    // returns 0.
    if (g <= 0.0) {
      detail::ConvertRun(dst + at, src + at, (frames - f) * channels);
      return 0.0;
    }
    const double w = 1.0 - g;
    for (std::uint32_t c = 0; c < channels; ++c) {
      D& d = dst[at + c];
      d = static_cast<D>(static_cast<double>(d) * g + detail::Weighted<D>(src[at + c], w));
    }
    // Recomputed from the start for every frame, not accumulated.
    g = startGain - step * static_cast<double>(f + 1);
  }
  return g;
}

template <FloatSampleType T>
double XFadeInterleavedChannels(T* dst, const void* src, std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames,
                                std::uint32_t channels, double startGain, double step) {
  // Checked up front because WithTypedSource would answer an unknown format with startGain, which
  // looks like a valid result.
  if (ResolveSampleFormat(srcBits, srcIsFloat) == SampleKind::Unknown) Refuse("source", srcBits, srcIsFloat);
  return WithTypedSource(src, srcBits, srcIsFloat, startGain,
                         [&](auto* s) { return XFadeInterleavedChannels(dst, s, frames, channels, startGain, step); });
}

template <SampleType T>
double XFadeInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const T* src, std::uint64_t frames,
                                std::uint32_t channels, double startGain, double step) {
  // The flag records that the callback ran. The returned weight cannot show this, since a step of
  // 0 or an empty block also gives startGain.
  bool accepted = false;
  const double g = detail::WithFloatDest(dst, dstBits, dstIsFloat, startGain, [&](auto* d) {
    accepted = true;
    return XFadeInterleavedChannels(d, src, frames, channels, startGain, step);
  });
  if (!accepted) Refuse("destination", dstBits, dstIsFloat);
  return g;
}

// The source format is examined only inside the callback, so when both formats are unsupported the
// exception names the destination.
double XFadeInterleavedChannels(void* dst, std::uint32_t dstBits, bool dstIsFloat, const void* src,
                                std::uint32_t srcBits, bool srcIsFloat, std::uint64_t frames, std::uint32_t channels,
                                double startGain, double step) {
  bool accepted = false;
  const double g = detail::WithFloatDest(dst, dstBits, dstIsFloat, startGain, [&](auto* d) {
    accepted = true;
    return XFadeInterleavedChannels(d, src, srcBits, srcIsFloat, frames, channels, startGain, step);
  });
  if (!accepted) Refuse("destination", dstBits, dstIsFloat);
  return g;
}

#define DSP_INSTANTIATE_PAIR(D, S) \
  template double XFadeInterleavedChannels<D, S>(D*, const S*, std::uint64_t, std::uint32_t, double, double);
// Destinations are instantiated for double and float only, while the form with a typed source is
// instantiated for every sample type.
#define DSP_INSTANTIATE_DEST(D) \
  DSP_FOR_EACH_SOURCE_OF(DSP_INSTANTIATE_PAIR, D) \
  template double XFadeInterleavedChannels<D>(D*, const void*, std::uint32_t, bool, std::uint64_t, std::uint32_t, \
                                              double, double);
#define DSP_INSTANTIATE_SOURCE(T) \
  template double XFadeInterleavedChannels<T>(void*, std::uint32_t, bool, const T*, std::uint64_t, std::uint32_t, \
                                              double, double);
DSP_INSTANTIATE_DEST(double)
DSP_INSTANTIATE_DEST(float)
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE_SOURCE)
#undef DSP_INSTANTIATE_PAIR
#undef DSP_INSTANTIATE_DEST
#undef DSP_INSTANTIATE_SOURCE

}  // namespace dsp
