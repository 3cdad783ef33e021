// The packed 24-bit signed audio sample: three bytes, least significant first, no padding, so
// an array of n samples takes exactly 3n bytes and may start at any address.
#pragma once

#include <cstdint>

struct Sample24 {
  unsigned char b0;  // bits 0-7
  unsigned char b1;  // bits 8-15
  unsigned char b2;  // bits 16-23, the sign in its top bit

  // The 24-bit value sign-extended.
  constexpr std::int32_t Get() const {
    const std::uint32_t u = std::uint32_t(b0) | std::uint32_t(b1) << 8 | std::uint32_t(b2) << 16;
    return static_cast<std::int32_t>(u << 8) >> 8;
  }
  // Stores the low 24 bits of v.
  static constexpr Sample24 From(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return Sample24{static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                    static_cast<unsigned char>(u >> 16)};
  }
  friend constexpr bool operator==(const Sample24&, const Sample24&) = default;
};

static_assert(sizeof(Sample24) == 3 && alignof(Sample24) == 1, "Sample24 must stay packed");

inline constexpr Sample24 Sample24Zero{0, 0, 0};
