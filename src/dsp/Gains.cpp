/*
 * Scales samples in place, by a constant gain or by one that changes from frame to frame, over all
 * channels or those picked by a bit mask. The four fades meet in FadeBlock, which hands nearly
 * constant gains to the constant-gain functions and otherwise drives Ramp with a lambda that
 * scales one frame. The run-time format versions are generated by a macro and forward to the typed
 * templates.
 */
#include "dsp/Gains.h"

#include "dsp/ChannelMask.h"
#include "dsp/ZeroSamples.h"
#include "dsp/detail/ForEachType.h"
#include "dsp/detail/Kernels.h"
#include "dsp/detail/MixKernels.h"

#include <cmath>

namespace dsp {

namespace {

// Compares the magnitude, so a negative gain such as -1, which inverts the signal, does not count
// as zero.
template <SampleType T>
bool BelowZero(double gain) {
  return std::fabs(gain) < detail::ZeroGainThreshold<T>();
}

// The channels a mask selects in each frame; channels 32 and above never are.
template <class F>
void ForMaskedChannels(std::uint32_t channels, std::uint32_t mask, F&& f) {
  // The second bound keeps the shift defined, as a 32-bit value must not be shifted by 32 or more.
  // With 4 channels and mask 5, f gets 0 and 2.
  for (std::uint32_t c = 0; c < channels && c < 32; ++c) {
    if ((mask >> c & 1u) != 0) f(c);
  }
}

enum class Fade { Linear, Logarithmic };

// The ramp shared by the plain and masked fades: frame i gets g(i), the running sum or product.
// channels counts the samples of a frame; apply(frame, g, gf) does one frame.
template <SampleType T, Fade kFade, class Apply>
void Ramp(std::uint64_t frames, double startGain, double endGain, Apply&& apply) {
  const double frameCount = static_cast<double>(frames);
  // The last frame stays one step short of endGain, so a following fade can start there without
  // repeating a value. Over 4 frames, linear 0 to 1 gives 0, 0.25, 0.5, 0.75; logarithmic 1 to 16
  // has factor 2 and gives 1, 2, 4, 8.
  const double change =
      kFade == Fade::Linear ? (endGain - startGain) / frameCount : std::exp(std::log(endGain / startGain) / frameCount);
  double g = startGain;
  for (std::uint64_t f = 0; f < frames; ++f) {
    // The running gain stays in double; the float copy is made afresh for each frame, so its
    // rounding does not build up.
    apply(f, g, static_cast<float>(g));
    g = kFade == Fade::Linear ? g + change : g * change;
  }
}

template <SampleType T, Fade kFade>
void FadeBlock(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask, bool masked,
               double startGain, double endGain) {
  // Zero frames must end here, ahead of the division in Ramp. A zero mask counts only for the
  // masked form, because the plain fades pass 0 as a filler.
  if (frames == 0 || channels == 0 || samples == nullptr || (masked && mask == 0)) return;
  constexpr double kZero = detail::ZeroGainThreshold<T>();
  // The ratio and its logarithm need two positive gains. A logarithmic fade from 1 to 0 therefore
  // returns with the samples unchanged.
  if (kFade == Fade::Logarithmic && (startGain <= kZero || endGain <= kZero)) return;
  if (std::fabs(startGain - endGain) < kZero) {
    // A constant gain; zero sets silence.
    if (masked) {
      ApplyGainInterleavedByMask(samples, frames, channels, mask, startGain);
    } else {
      ApplyGain(samples, frames, channels, startGain);
    }
    return;
  }
  // A mask that selects every channel gives the same result as none, so the plain loop can take
  // over.
  if (masked && isChannelMaskFull(channels, mask)) masked = false;
  constexpr bool kLinear = kFade == Fade::Linear;
  Ramp<T, kFade>(frames, startGain, endGain, [&](std::uint64_t f, double g, float gf) {
    // Frames are taken as interleaved, with channels samples each.
    T* frame = samples + f * channels;
    if (masked) {
      ForMaskedChannels(channels, mask,
                        [&](std::uint32_t c) { frame[c] = detail::GainProduct<T, kLinear>(frame[c], g, gf); });
    } else {
      for (std::uint32_t c = 0; c < channels; ++c) frame[c] = detail::GainProduct<T, kLinear>(frame[c], g, gf);
    }
  });
}

}  // namespace

template <SampleType T>
void ApplyGain(T* samples, std::uint64_t frames, std::uint32_t channels, double gain) {
  if (frames == 0 || channels == 0 || samples == nullptr) return;
  if (BelowZero<T>(gain)) {
    // The block is one flat run of frames * channels samples, so the layout makes no difference to
    // a constant gain.
    detail::FillSilence(samples, frames * channels);
  } else {
    detail::GainRun(samples, frames * channels, gain);
  }
}

template <SampleType T>
void ApplyGainInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                double gain) {
  if (frames == 0 || channels == 0 || mask == 0 || samples == nullptr) return;
  // Silence is tested before the full mask, so a gain near zero reaches ZeroInterleavedSamples
  // with whatever mask was given, and unselected channels are left to that mask.
  if (BelowZero<T>(gain)) {
    ZeroInterleavedSamples(samples, frames, channels, mask);
  } else if (isChannelMaskFull(channels, mask)) {
    detail::GainRun(samples, frames * channels, gain);
  } else {
    // The gain is constant, so one float copy serves the whole block.
    const auto gf = static_cast<float>(gain);
    for (std::uint64_t f = 0; f < frames; ++f) {
      T* frame = samples + f * channels;
      ForMaskedChannels(channels, mask, [&](std::uint32_t c) { frame[c] = detail::GainProduct(frame[c], gain, gf); });
    }
  }
}

template <SampleType T>
void ApplyLinGainFade(T* samples, std::uint64_t frames, std::uint32_t channels, double startGain, double endGain) {
  // The mask 0 is ignored because masked is false.
  FadeBlock<T, Fade::Linear>(samples, frames, channels, 0, false, startGain, endGain);
}

template <SampleType T>
void ApplyLinGainFadeInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                       double startGain, double endGain) {
  FadeBlock<T, Fade::Linear>(samples, frames, channels, mask, true, startGain, endGain);
}

template <SampleType T>
void ApplyLogGainFade(T* samples, std::uint64_t frames, std::uint32_t channels, double startGain, double endGain) {
  FadeBlock<T, Fade::Logarithmic>(samples, frames, channels, 0, false, startGain, endGain);
}

template <SampleType T>
void ApplyLogGainFadeInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                       double startGain, double endGain) {
  // With masked set, a mask of 0 selects nothing and the block stays as it is.
  FadeBlock<T, Fade::Logarithmic>(samples, frames, channels, mask, true, startGain, endGain);
}

// ---- run-time format ------------------------------------------------------------------------

#define DSP_DEFINE_UNTYPED(Name, Params, Args) \
  bool Name(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames, std::uint32_t channels Params) { \
    return WithTypedDest(samples, bits, isFloat, false, [&](auto* s) { \
      Name(s, frames, channels Args); \
      return true; \
    }); \
  }
// A plain comma would split a macro argument in two. This name becomes a comma only after the
// arguments have been separated, and the leading one joins the extra parameters to channels.
#define DSP_COMMA ,
// Each line defines a bool function that gives false for a format naming no sample type. True
// means the typed form was called, even if it returned early, for instance on zero frames.
DSP_DEFINE_UNTYPED(ApplyGain, DSP_COMMA double gain, DSP_COMMA gain)
DSP_DEFINE_UNTYPED(ApplyGainInterleavedByMask, DSP_COMMA std::uint32_t mask DSP_COMMA double gain,
                   DSP_COMMA mask DSP_COMMA gain)
DSP_DEFINE_UNTYPED(ApplyLinGainFade, DSP_COMMA double startGain DSP_COMMA double endGain,
                   DSP_COMMA startGain DSP_COMMA endGain)
DSP_DEFINE_UNTYPED(ApplyLogGainFade, DSP_COMMA double startGain DSP_COMMA double endGain,
                   DSP_COMMA startGain DSP_COMMA endGain)
DSP_DEFINE_UNTYPED(ApplyLinGainFadeInterleavedByMask,
                   DSP_COMMA std::uint32_t mask DSP_COMMA double startGain DSP_COMMA double endGain,
                   DSP_COMMA mask DSP_COMMA startGain DSP_COMMA endGain)
DSP_DEFINE_UNTYPED(ApplyLogGainFadeInterleavedByMask,
                   DSP_COMMA std::uint32_t mask DSP_COMMA double startGain DSP_COMMA double endGain,
                   DSP_COMMA mask DSP_COMMA startGain DSP_COMMA endGain)
#undef DSP_COMMA
#undef DSP_DEFINE_UNTYPED

#define DSP_INSTANTIATE(T) \
  template void ApplyGain<T>(T*, std::uint64_t, std::uint32_t, double); \
  template void ApplyGainInterleavedByMask<T>(T*, std::uint64_t, std::uint32_t, std::uint32_t, double); \
  template void ApplyLinGainFade<T>(T*, std::uint64_t, std::uint32_t, double, double); \
  template void ApplyLogGainFade<T>(T*, std::uint64_t, std::uint32_t, double, double); \
  template void ApplyLinGainFadeInterleavedByMask<T>(T*, std::uint64_t, std::uint32_t, std::uint32_t, double, double); \
  template void ApplyLogGainFadeInterleavedByMask<T>(T*, std::uint64_t, std::uint32_t, std::uint32_t, double, double);
DSP_FOR_EACH_SAMPLE_TYPE(DSP_INSTANTIATE)
#undef DSP_INSTANTIATE

}  // namespace dsp
