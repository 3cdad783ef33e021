// The conversion of one sample between any two of the six sample types, and the silence each
// type is filled with. Every copy of the library converts each sample exactly this way, on
// every path (vector body, tail, one channel, whole block).
#pragma once

#include <cstdint>
#include <type_traits>

#include "dsp/SampleTypes.h"

namespace dsp {

// Signed value of a fixed-point sample: unsigned char loses its offset of 128.
template <SampleType T>
requires(!SampleTraits<T>::kIsFloat) constexpr std::int32_t FixedValue(T x) {
  if constexpr (std::is_same_v<T, Sample24>) {
    return x.Get();
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    return std::int32_t(x) - 128;
  } else {
    return x;
  }
}

// Stores a signed value already inside T's range.
template <SampleType T>
requires(!SampleTraits<T>::kIsFloat) constexpr T FromFixedValue(std::int32_t v) {
  if constexpr (std::is_same_v<T, Sample24>) {
    return Sample24::From(v);
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    return static_cast<unsigned char>(v + 128);
  } else {
    return static_cast<T>(v);
  }
}

// v times 2^(b-1) is already formed; this clamps it to T's range and truncates toward zero.
// NaN gives silence. The clamp comes first, so no out-of-range conversion is ever executed.
template <SampleType T>
requires(!SampleTraits<T>::kIsFloat) constexpr std::int32_t SaturateTruncate(double v) {
  constexpr double kLo = -double(std::int64_t(1) << (SampleTraits<T>::kBits - 1));
  constexpr double kHi = double((std::int64_t(1) << (SampleTraits<T>::kBits - 1)) - 1);
  v = v < kLo ? kLo : v;
  v = v > kHi ? kHi : v;
  v = v == v ? v : 0.0;
  return static_cast<std::int32_t>(v);
}

template <SampleType T>
constexpr double FullScale() {
  return double(std::int64_t(1) << (SampleTraits<T>::kBits - 1));
}

template <SampleType D, SampleType S>
constexpr D ConvertSample(S x) {
  constexpr bool kDstFloat = SampleTraits<D>::kIsFloat;
  constexpr bool kSrcFloat = SampleTraits<S>::kIsFloat;
  if constexpr (std::is_same_v<D, S>) {
    return x;
  } else if constexpr (kDstFloat && kSrcFloat) {
    return static_cast<D>(x);  // float widens exactly, double rounds to nearest
  } else if constexpr (kDstFloat) {
    // Exact in double; a float destination is rounded once.
    return static_cast<D>(double(FixedValue(x)) * (1.0 / FullScale<S>()));
  } else if constexpr (kSrcFloat) {
    return FromFixedValue<D>(SaturateTruncate<D>(double(x) * FullScale<D>()));
  } else {
    // Most significant bits stay aligned: shift left to widen, arithmetically right to narrow.
    constexpr int kShift = int(SampleTraits<D>::kBits) - int(SampleTraits<S>::kBits);
    const std::int32_t v = FixedValue(x);
    if constexpr (kShift >= 0) {
      return FromFixedValue<D>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << kShift));
    } else {
      return FromFixedValue<D>(v >> -kShift);
    }
  }
}

// Silence of each type: 0, and 128 for unsigned char (its zero level). Every byte of the
// silence is the same, so a run of silence is one memory fill of this byte.
template <SampleType T>
constexpr unsigned char SilenceByte() {
  return std::is_same_v<T, unsigned char> ? 0x80 : 0x00;
}
template <SampleType T>
constexpr T Silence() {
  if constexpr (std::is_same_v<T, unsigned char>) {
    return 0x80;
  } else if constexpr (std::is_same_v<T, Sample24>) {
    return Sample24Zero;
  } else {
    return T(0);
  }
}

}  // namespace dsp
