// Exact fractions of two unsigned 32-bit numbers (frame periods, sample and clock rates) and
// conversion of signed 64-bit counts between units given as such fractions.
#pragma once

#include <cstdint>

namespace JSON {
class Value;
}

namespace ratio {

// How a conversion rounds a result that is not whole.
enum Rounding : std::int32_t {
  RoundToZero = 0,   // truncate the magnitude
  RoundUp = 1,       // towards positive infinity
  RoundDown = 2,     // towards negative infinity
  RoundNearest = 3,  // halves away from zero
};

// numerator / denominator; a denominator of 0 marks a ratio that is not set.
// The fraction is kept reduced only by Reduce and by the whole-number * and /.
struct NaturalRatio32 {
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 0;

  constexpr NaturalRatio32() = default;
  constexpr NaturalRatio32(std::uint32_t n, std::uint32_t d) : numerator(n), denominator(d) {}

  double GetValue() const;
  double GetInversionValue() const;
  double GetScaledValue(double x) const;
  std::uint32_t GetRoundedUp() const;
  std::uint32_t GetRoundedDown() const;
  std::uint32_t GetRoundedNearest() const;  // halves round up

  // Compared by value: 2/4 equals 1/2 (and 0/0 equals every ratio).
  bool operator==(const NaturalRatio32& o) const;
  bool operator!=(const NaturalRatio32& o) const { return !(*this == o); }
  bool operator<(const NaturalRatio32& o) const;
  bool operator<(double x) const;
  bool operator<(float x) const;
  bool operator<(unsigned long x) const;
  bool operator<(unsigned int x) const;
  bool operator<(long x) const;
  bool operator<(int x) const;

  NaturalRatio32& Invert();
  NaturalRatio32 GetInversion() const { return {denominator, numerator}; }
  // Divides both terms by their greatest common divisor; true when the ratio changed.
  bool Reduce();

  // By a whole number, cancelling common factors first.
  NaturalRatio32& operator*=(std::uint32_t m);
  NaturalRatio32& operator/=(std::uint32_t m);
  // By a ratio: the terms are multiplied (modulo 2^32) without reduction.
  NaturalRatio32& operator*=(const NaturalRatio32& o);
  NaturalRatio32& operator/=(const NaturalRatio32& o);

  // JSON form: [numerator, denominator]. SetFromJson accepts only two integers and otherwise
  // returns false with the ratio unchanged.
  void GetToJson(JSON::Value& v) const;
  bool SetFromJson(const JSON::Value& v);
};

// The larger / smaller of two ratios; a ratio that is not set loses to one that is.
NaturalRatio32 max(const NaturalRatio32& a, const NaturalRatio32& b);
NaturalRatio32 min(const NaturalRatio32& a, const NaturalRatio32& b);

// How many b make up a, rounded up (1 when a < b); 0 for a zero term or a quotient above 32 bits.
std::uint32_t DivideAndRoundUp(const NaturalRatio32& a, const NaturalRatio32& b);
// How many whole b fit in a; 0 for a zero term or a quotient above 32 bits.
std::uint32_t DivideAndRoundDown(const NaturalRatio32& a, const NaturalRatio32& b);

// Converts count units of `from` seconds into units of `to` seconds:
// out = count * from.n * to.d / (from.d * to.n), rounded by mode.
// False with out 0 when a term is 0; false with out 2^63 - 1 when the result does not fit.
bool ResampleCounter(std::int64_t count, const NaturalRatio32& from, const NaturalRatio32& to, std::int64_t& out,
                     Rounding mode);

}  // namespace ratio
