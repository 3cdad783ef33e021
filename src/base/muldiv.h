// 64-bit integer scaling by a factor b / c or b / 2^s, for clock and rate conversions.
#pragma once

#include <cstdint>

// a * b / c in double precision, truncated towards zero; exact while the product fits 53 bits.
// c must not be 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);

// a * b / 2^s in double precision, truncated towards zero.
std::int64_t MulShr64(std::int64_t a, std::int64_t b, unsigned char s);

// a * b / c exactly in integers, rounded down. c must not be 0.
std::uint64_t MulDiv6432(std::uint64_t a, std::uint32_t b, std::uint32_t c);

// a * b / c exactly in integers, truncated towards zero (the sign follows a).
std::int64_t MulDiv6432(std::int64_t a, std::uint32_t b, std::uint32_t c);
