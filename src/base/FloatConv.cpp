/*
 * Formats a double as the shortest digits that still identify it, then chooses plain or exponent
 * notation by where the decimal point falls. Format does this work for the four public functions,
 * which differ only in character type and in where the text goes. It writes no terminator, so each
 * caller uses the returned length to end or size its result.
 */
#include "base/FloatConv.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace cmn {
namespace {

// Longest text: a minus sign, "0.", five zeros and 17 digits.
constexpr int kMaxText = 25;

// The digits come out lowest first, so tmp holds them for reversal; a double's decimal exponent
// has at most three.
char* PutExponent(char* p, int exp) {
  if (exp < 0) {
    *p++ = '-';
    exp = -exp;
  }
  char tmp[4];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + exp % 10);
    exp /= 10;
  } while (exp != 0);
  while (n > 0) *p++ = tmp[--n];
  return p;
}

char* PutZeros(char* p, int count) {
  std::memset(p, '0', static_cast<size_t>(count));
  return p + count;
}

// Writes the text without a terminator; returns its length.
int Format(double value, char* out) {
  char* p = out;
  if (std::isnan(value)) {
    std::memcpy(p, "NaN", 3);
    return 3;
  }
  // Taken from the sign bit because -0.0 compares equal to zero. NaN has already returned and so
  // gets no sign.
  if (std::signbit(value)) *p++ = '-';
  if (std::isinf(value)) {
    std::memcpy(p, "Infinity", 8);
    return static_cast<int>(p - out) + 8;
  }
  if (value == 0.0) {
    std::memcpy(p, "0.0", 3);
    return static_cast<int>(p - out) + 3;
  }

  // Shortest round-trip digits in scientific form: d[.ddd]e(+|-)xx.
  char sci[32];
  const char* end = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific).ptr;
  char digits[20];
  int n = 0;
  const char* s = sci;
  for (; s < end && *s != 'e'; ++s) {
    if (*s != '.') digits[n++] = *s;
  }
  int sciExp = 0;
  // from_chars accepts a minus but not a plus, so only the plus is skipped: "e+02" is read from
  // "02", "e-07" from "-07".
  std::from_chars(s + (s[1] == '+' ? 2 : 1), end, sciExp);

  // For 123.45 the digits are 12345 and sciExp is 2, so K is -2 and kk is 3.
  const int K = sciExp - (n - 1);  // value = digits x 10^K
  const int kk = n + K;            // digits before the point
  // 0.000001 has kk -5 and stays plain; 0.0000001 has kk -6 and becomes 1e-7.
  if (kk <= 0 && kk >= -5) {
    *p++ = '0';
    *p++ = '.';
    p = PutZeros(p, -kk);
    std::memcpy(p, digits, static_cast<size_t>(n));
    p += n;
  } else if (kk > 0 && K < 0) {
    std::memcpy(p, digits, static_cast<size_t>(kk));
    p += kk;
    *p++ = '.';
    std::memcpy(p, digits + kk, static_cast<size_t>(n - kk));
    p += n - kk;
  } else if (kk > 0 && kk <= 16) {  // K >= 0
    std::memcpy(p, digits, static_cast<size_t>(n));
    p = PutZeros(p + n, K);
    *p++ = '.';
    *p++ = '0';
  } else if (K == 0) {  // a 17-digit whole number
    std::memcpy(p, digits, static_cast<size_t>(n));
    p += n;
    *p++ = '.';
    *p++ = '0';
  } else {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, static_cast<size_t>(n - 1));
      p += n - 1;
    }
    *p++ = 'e';
    p = PutExponent(p, kk - 1);
  }
  return static_cast<int>(p - out);
}

}  // namespace

char* float2ch(double value, char* buf) {
  buf[Format(value, buf)] = '\0';
  return buf;
}

wchar_t* float2ch(double value, wchar_t* buf) {
  char tmp[kMaxText + 1];
  const int len = Format(value, tmp);
  for (int i = 0; i < len; ++i) buf[i] = static_cast<wchar_t>(tmp[i]);
  buf[len] = L'\0';
  return buf;
}

std::string float2str(double value) {
  char tmp[kMaxText + 1];
  return std::string(tmp, static_cast<size_t>(Format(value, tmp)));
}

std::wstring float2wstr(double value) {
  char tmp[kMaxText + 1];
  const int len = Format(value, tmp);
  return std::wstring(tmp, tmp + len);
}

}  // namespace cmn
