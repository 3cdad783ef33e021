#include "base/ratio.h"

#include "base/json/JsonValue.h"

#include <limits>
#include <numeric>
#include <utility>

namespace ratio {

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kMaxSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();

std::uint64_t Mul(std::uint32_t a, std::uint32_t b) { return static_cast<std::uint64_t>(a) * b; }

bool HasZeroTerm(const NaturalRatio32& r) { return r.numerator == 0 || r.denominator == 0; }

// Whether n/d lies below the whole number x.
bool BelowWhole(const NaturalRatio32& r, std::uint64_t x) {
  if (r.denominator == 1) return r.numerator < x;
  if (x == r.numerator) return r.denominator > 1;
  return r.numerator < static_cast<u128>(x) * r.denominator;
}

}  // namespace

double NaturalRatio32::GetValue() const {
  return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator;
}

double NaturalRatio32::GetInversionValue() const {
  return numerator == 0 ? 0.0 : static_cast<double>(denominator) / numerator;
}

double NaturalRatio32::GetScaledValue(double x) const { return denominator == 0 ? 0.0 : numerator * x / denominator; }

std::uint32_t NaturalRatio32::GetRoundedUp() const {
  if (denominator == 0) return 0;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(numerator) + denominator - 1) / denominator);
}

std::uint32_t NaturalRatio32::GetRoundedDown() const { return denominator == 0 ? 0 : numerator / denominator; }

std::uint32_t NaturalRatio32::GetRoundedNearest() const {
  if (denominator == 0) return 0;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(numerator) + denominator / 2) / denominator);
}

bool NaturalRatio32::operator==(const NaturalRatio32& o) const {
  return Mul(numerator, o.denominator) == Mul(o.numerator, denominator);
}

bool NaturalRatio32::operator<(const NaturalRatio32& o) const {
  if (denominator == o.denominator) return numerator < o.numerator;
  if (numerator == o.numerator) return denominator > o.denominator;
  return Mul(numerator, o.denominator) < Mul(o.numerator, denominator);
}

bool NaturalRatio32::operator<(double x) const { return GetValue() < x; }
bool NaturalRatio32::operator<(float x) const { return GetValue() < static_cast<double>(x); }
bool NaturalRatio32::operator<(unsigned long x) const { return BelowWhole(*this, x); }
bool NaturalRatio32::operator<(unsigned int x) const { return BelowWhole(*this, x); }
bool NaturalRatio32::operator<(long x) const { return x >= 0 && BelowWhole(*this, static_cast<std::uint64_t>(x)); }
bool NaturalRatio32::operator<(int x) const { return x >= 0 && BelowWhole(*this, static_cast<std::uint64_t>(x)); }

NaturalRatio32& NaturalRatio32::Invert() {
  std::swap(numerator, denominator);
  return *this;
}

bool NaturalRatio32::Reduce() {
  if (numerator == 0 || denominator == 0) return false;
  if (numerator == denominator) {
    const bool changed = denominator != 1;
    numerator = denominator = 1;
    return changed;
  }
  const std::uint32_t g = std::gcd(numerator, denominator);
  if (g < 2) return false;
  numerator /= g;
  denominator /= g;
  return true;
}

NaturalRatio32& NaturalRatio32::operator*=(std::uint32_t m) {
  if (denominator == 0) return *this;
  if (m == 0) {
    numerator = 0;
  } else if (m == denominator) {
    denominator = 1;
  } else {
    const std::uint32_t g = std::gcd(m, denominator);
    if (g > 1) {
      denominator /= g;
      m /= g;
    }
    numerator *= m;
  }
  return *this;
}

NaturalRatio32& NaturalRatio32::operator/=(std::uint32_t m) {
  if (denominator == 0) return *this;
  if (m == 0) {
    denominator = 0;
  } else if (numerator == 0) {
    denominator *= m;
  } else if (m == numerator) {
    numerator = 1;
  } else {
    const std::uint32_t g = std::gcd(numerator, m);
    if (g > 1) {
      numerator /= g;
      m /= g;
    }
    denominator *= m;
  }
  return *this;
}

NaturalRatio32& NaturalRatio32::operator*=(const NaturalRatio32& o) {
  numerator *= o.numerator;
  denominator *= o.denominator;
  return *this;
}

NaturalRatio32& NaturalRatio32::operator/=(const NaturalRatio32& o) {
  const std::uint32_t n = numerator * o.denominator;
  denominator *= o.numerator;
  numerator = n;
  return *this;
}

NaturalRatio32 max(const NaturalRatio32& a, const NaturalRatio32& b) {
  if (a.denominator == 0) return b;
  if (b.denominator == 0) return a;
  return a < b ? b : a;
}

NaturalRatio32 min(const NaturalRatio32& a, const NaturalRatio32& b) {
  if (a.denominator == 0) return b;
  if (b.denominator == 0) return a;
  return a < b ? a : b;
}

std::uint32_t DivideAndRoundUp(const NaturalRatio32& a, const NaturalRatio32& b) {
  if (HasZeroTerm(a) || HasZeroTerm(b)) return 0;
  if (a < b) return 1;
  const std::uint64_t n = Mul(a.numerator, b.denominator);
  const std::uint64_t d = Mul(a.denominator, b.numerator);
  if (n > std::numeric_limits<std::uint64_t>::max() - (d - 1)) return 0;
  const std::uint64_t q = (n + d - 1) / d;
  return q > kMaxU32 ? 0 : static_cast<std::uint32_t>(q);
}

std::uint32_t DivideAndRoundDown(const NaturalRatio32& a, const NaturalRatio32& b) {
  if (HasZeroTerm(a) || HasZeroTerm(b)) return 0;
  const std::uint64_t q = Mul(a.numerator, b.denominator) / Mul(a.denominator, b.numerator);
  return q > kMaxU32 ? 0 : static_cast<std::uint32_t>(q);
}

bool ResampleCounter(std::int64_t count, const NaturalRatio32& from, const NaturalRatio32& to, std::int64_t& out,
                     Rounding mode) {
  out = 0;
  if (HasZeroTerm(from) || HasZeroTerm(to)) return false;
  if (count == 0) return true;
  if (from == to) {
    out = count;
    return true;
  }
  // Not reduced by the common divisor: the quotient and every rounding come out the same, the
  // product fits 128 bits anyway, and positions are converted per buffer.
  const std::uint64_t m = Mul(from.numerator, to.denominator);
  const std::uint64_t r = Mul(from.denominator, to.numerator);

  const bool negative = count < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  std::uint64_t adjust = 0;
  if (mode == RoundNearest) {
    adjust = r / 2;
  } else if ((mode == RoundUp && !negative) || (mode == RoundDown && negative)) {
    adjust = r - 1;
  }
  // Formed in 128 bits, so only a result that does not fit the signed 64-bit out is refused;
  // the common case that fits 64 bits divides there.
  std::uint64_t product = 0;
  u128 result = 0;
  if (!__builtin_mul_overflow(magnitude, m, &product) &&
      product <= std::numeric_limits<std::uint64_t>::max() - adjust) {
    result = (product + adjust) / r;
  } else {
    result = (static_cast<u128>(magnitude) * m + adjust) / r;
  }
  if (result > kMaxSigned + (negative ? 1 : 0)) {
    out = std::numeric_limits<std::int64_t>::max();
    return false;
  }
  const auto value = static_cast<std::uint64_t>(result);
  out = static_cast<std::int64_t>(negative ? 0 - value : value);
  return true;
}

}  // namespace ratio

namespace ratio {

void NaturalRatio32::GetToJson(JSON::Value& v) const {
  v.Clear();
  v.SetTypeArray();
  v[0ul] = static_cast<unsigned long>(numerator);
  v[1ul] = static_cast<unsigned long>(denominator);
}

bool NaturalRatio32::SetFromJson(const JSON::Value& v) {
  if (v.Type() != JSON::Type_Array || v.ArraySize() != 2) return false;
  const JSON::Value& n = v[0ul];
  const JSON::Value& d = v[1ul];
  if (n.Type() != JSON::Type_Int || d.Type() != JSON::Type_Int) return false;
  numerator = static_cast<std::uint32_t>(static_cast<unsigned long>(n));
  denominator = static_cast<std::uint32_t>(static_cast<unsigned long>(d));
  return true;
}

}  // namespace ratio
