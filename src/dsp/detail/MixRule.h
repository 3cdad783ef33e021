// The per-sample rules of the mixing and gain families: the weighted working value of a source
// sample (converting add and crossfade), the gain product of each sample type with its zero
// threshold, and the float-destination dispatch. Internal to the library.
#pragma once

#include "dsp/SampleRule.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace dsp {

// The destination types of the mixing families.
template <class T>
concept FloatSampleType = std::same_as<T, double> || std::same_as<T, float>;

namespace detail {

// g times the working value of x (full scale +-1) for a destination of type D, in double. A
// double source into a float destination is first rounded to float; a fixed-point source's raw
// value is multiplied by g before the power-of-two scale, which is the same value.
template <FloatSampleType D, SampleType S>
inline double Weighted(S x, double g) {
  if constexpr (std::is_same_v<S, double>) {
    if constexpr (std::is_same_v<D, float>) {
      return g * static_cast<double>(static_cast<float>(x));
    } else {
      return g * x;
    }
  } else if constexpr (std::is_same_v<S, float>) {
    return g * static_cast<double>(x);
  } else {
    return (g * static_cast<double>(FixedValue(x))) * (1.0 / FullScale<S>());
  }
}

// Calls f with the destination pointer typed by a floating-point format (32 or 64 bits), or
// returns `refused` for any other format.
template <class R, class F>
R WithFloatDest(void* dst, std::uint32_t bits, bool isFloat, R refused, F&& f) {
  if (!isFloat) return refused;
  if (bits == 32) return f(static_cast<float*>(dst));
  if (bits == 64) return f(static_cast<double*>(dst));
  return refused;
}

// The magnitude below which a gain counts as zero and the samples are set to silence.
template <SampleType T>
constexpr double ZeroGainThreshold() {
  if constexpr (std::is_same_v<T, double>) return 1.387e-17;
  if constexpr (std::is_same_v<T, float>) return 5.96e-08;
  if constexpr (std::is_same_v<T, int>) return 4.656e-10;
  if constexpr (std::is_same_v<T, Sample24>) return 1.192e-07;
  if constexpr (std::is_same_v<T, short>) return 3.051e-05;
  if constexpr (std::is_same_v<T, unsigned char>) return 0.007812;
}

// Whether a product of T is formed in single precision: float always; short and unsigned char
// in the constant gain and the logarithmic fade, not in the linear fade.
template <SampleType T, bool kLinearFade>
constexpr bool kSingleProduct = std::is_same_v<T, float> ||
                                (!kLinearFade && (std::is_same_v<T, short> || std::is_same_v<T, unsigned char>));

// x times the gain (g in double, gf the gain rounded to float), held in T's range and truncated
// toward zero; a NaN product gives silence in fixed point.
template <SampleType T, bool kLinearFade = false>
inline T GainProduct(T x, double g, float gf) {
  if constexpr (std::is_same_v<T, double>) {
    return x * g;
  } else if constexpr (std::is_same_v<T, float>) {
    return x * gf;
  } else if constexpr (kSingleProduct<T, kLinearFade>) {
    const float p = static_cast<float>(FixedValue(x)) * gf;
    return FromFixedValue<T>(SaturateTruncate<T>(static_cast<double>(p)));
  } else {
    return FromFixedValue<T>(SaturateTruncate<T>(static_cast<double>(FixedValue(x)) * g));
  }
}

}  // namespace detail
}  // namespace dsp
