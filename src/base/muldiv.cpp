#include "base/muldiv.h"

std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
  return static_cast<std::int64_t>(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c));
}

std::int64_t MulShr64(std::int64_t a, std::int64_t b, unsigned char s) {
  double v = static_cast<double>(a) * static_cast<double>(b);
  for (unsigned i = 0; i < s; ++i) v *= 0.5;
  return static_cast<std::int64_t>(v);
}

std::uint64_t MulDiv6432(std::uint64_t a, std::uint32_t b, std::uint32_t c) {
  // The 96-bit product is formed in 128 bits, so the result is exact whenever it fits 64 bits.
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b / c);
}

std::int64_t MulDiv6432(std::int64_t a, std::uint32_t b, std::uint32_t c) {
  if (a == 0) return 0;
  if (a > 0) return static_cast<std::int64_t>(MulDiv6432(static_cast<std::uint64_t>(a), b, c));
  // 0 - a in unsigned arithmetic also gives the magnitude of the most negative value.
  const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(a);
  return static_cast<std::int64_t>(0 - MulDiv6432(magnitude, b, c));
}
