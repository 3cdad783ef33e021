// Arithmetic of the statistic metrics in their own value type: integral sums wrap in their
// width, integral averages truncate toward zero.
#pragma once

#include <cstdint>
#include <type_traits>

namespace metrics::detail {

template <class T>
T WrapAdd(T a, T b) noexcept {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
  } else {
    return a + b;
  }
}

template <class T>
T WrapSub(T a, T b) noexcept {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
  } else {
    return a - b;
  }
}

// sum / count in T: floating division, or the integer quotient truncated toward zero. count > 0.
template <class T>
T Average(T sum, std::uint64_t count) noexcept {
  if constexpr (std::is_floating_point_v<T>) {
    return sum / static_cast<T>(count);
  } else if constexpr (std::is_signed_v<T>) {
    if (count > static_cast<std::uint64_t>(INT64_MAX)) return 0;
    return static_cast<T>(static_cast<std::int64_t>(sum) / static_cast<std::int64_t>(count));
  } else {
    return static_cast<T>(static_cast<std::uint64_t>(sum) / count);
  }
}

}  // namespace metrics::detail
