// Helpers of the mixing and gain tests: samples made from and read back as plain numbers.
#pragma once

#include "DspTestSupport.h"

#include <cstdint>
#include <type_traits>

namespace dsptest {

// A sample of T from its value: floating types take it as is, fixed types as the signed value
// (unsigned char without its offset).
template <SampleType T>
T Make(double v) {
  if constexpr (kIsFloat<T>) {
    return static_cast<T>(v);
  } else {
    return dsp::FromFixedValue<T>(static_cast<std::int32_t>(v));
  }
}

// The value a sample reads back as: floating types as is, fixed types as the signed value
// plus 128 for unsigned char (its stored byte).
template <SampleType T>
double Read(T x) {
  if constexpr (kIsFloat<T>) {
    return static_cast<double>(x);
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    return x;
  } else {
    return dsp::FixedValue(x);
  }
}

}  // namespace dsptest
