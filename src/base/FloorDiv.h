// Integer division rounding towards negative infinity, so that times before 1970 fall into the
// second, hour or day that contains them.
#pragma once

#include <cstdint>

namespace cmn {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The remainder that goes with FloorDiv: for a positive b always in [0, b).
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace cmn
