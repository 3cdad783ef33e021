// Plain signed 64-bit counts: samples per channel (frames of audio) and video frames. Distinct
// types, so that a count of samples is never taken for a byte size.
#pragma once

#include <compare>
#include <cstdint>

namespace media {

template <class Tag>
struct Count64 {
  std::int64_t count = 0;

  constexpr Count64() = default;
  constexpr Count64(std::int64_t n) : count(n) {}  // NOLINT: a count is its number

  constexpr std::int64_t Get() const { return count; }
  friend constexpr auto operator<=>(const Count64&, const Count64&) = default;
  friend constexpr Count64 operator+(Count64 a, Count64 b) { return Count64(a.count + b.count); }
  friend constexpr Count64 operator-(Count64 a, Count64 b) { return Count64(a.count - b.count); }
  constexpr Count64& operator+=(Count64 b) {
    count += b.count;
    return *this;
  }
  constexpr Count64& operator-=(Count64 b) {
    count -= b.count;
    return *this;
  }
};

using SampleCounter = Count64<struct SampleCounterTag>;
using FrameCounter = Count64<struct FrameCounterTag>;

}  // namespace media
