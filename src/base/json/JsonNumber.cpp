/*
 * Turns the parts of a decimal number, already read as integers, into a double. Short significands
 * with small powers of ten take an exact arithmetic path; the others are written out as decimal
 * text and read back by from_chars. Both work on the magnitude, and the sign is applied at the
 * end, so a negative zero keeps its sign.
 */
#include "base/json/JsonNumber.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace JSON::detail {
namespace {

// 1e22 is the largest power of ten that a double holds exactly, so the table must not be extended.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int DigitCount(uint64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

char* PutDigits(char* p, uint64_t v) { return std::to_chars(p, p + 20, v).ptr; }

// Both parts of the significand fit a double exactly and the power of ten is exact, so one
// multiplication or division rounds correctly.
bool TryExact(uint64_t intPart, uint64_t fraction, uint32_t fractionDigits, uint64_t exponent, bool exponentNegative,
              double& out) {
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  // At most 15 fraction digits keep `scale` from overflowing.
  if (fractionDigits > 15 || exponent > 40) return false;
  uint64_t scale = 1;
  for (uint32_t i = 0; i < fractionDigits; ++i) scale *= 10;
  if (intPart > kExactLimit / scale) return false;
  // For 1.25e1 the scale is 100, the significand 1 * 100 + 25 = 125 and e = 1 - 2 = -1, giving 125
  // / 10 = 12.5.
  const uint64_t significand = intPart * scale + fraction;
  if (significand > kExactLimit) return false;
  const int64_t e = (exponentNegative ? -static_cast<int64_t>(exponent) : static_cast<int64_t>(exponent)) -
                    static_cast<int64_t>(fractionDigits);
  if (e < -22 || e > 22) return false;
  const auto d = static_cast<double>(significand);
  out = e < 0 ? d / kExactPow10[-e] : d * kExactPow10[e];
  return true;
}

}  // namespace

double ComposeDouble(bool negative, uint64_t intPart, uint64_t fraction, uint32_t fractionDigits, uint64_t exponent,
                     bool exponentNegative) {
  double magnitude;
  if (!TryExact(intPart, fraction, fractionDigits, exponent, exponentNegative, magnitude)) {
    // The decimal text of the number, read with correct rounding.
    const int fractionLength = fraction == 0 ? 0 : DigitCount(fraction);
    // The integer `fraction` has lost its leading zeros: 1.005 arrives as 5 with three digits, so
    // two zeros are put back.
    const size_t zeros = fraction == 0 ? 0 : fractionDigits - static_cast<size_t>(fractionLength);
    char small[96];
    std::string large;
    // Besides the zeros the text needs at most 20 + 1 + 20 + 1 + 1 + 20 = 63 characters.
    char* const start = zeros + 64 <= sizeof small ? small : (large.resize(zeros + 64), large.data());
    char* p = start;
    p = PutDigits(p, intPart);
    if (fraction != 0) {
      *p++ = '.';
      std::memset(p, '0', zeros);
      p = PutDigits(p + zeros, fraction);
    }
    *p++ = 'e';
    if (exponentNegative) *p++ = '-';
    p = PutDigits(p, exponent);
    const auto [end, ec] = std::from_chars(start, p, magnitude);
    if (ec != std::errc()) {
      // Out of range: the place of the leading digit tells overflow from underflow.
      const __int128 e = exponentNegative ? -static_cast<__int128>(exponent) : static_cast<__int128>(exponent);
      // For 0.005e400 this is 400 - 2 - 1 = 397, an overflow; 128 bits hold the sum for any 64-bit
      // exponent.
      const __int128 lead = intPart != 0 ? e + DigitCount(intPart) - 1 : e - static_cast<__int128>(zeros) - 1;
      magnitude = lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace JSON::detail
