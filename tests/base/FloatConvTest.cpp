/*
 * Checks the conversion of doubles to text: plain digits for middle magnitudes, an exponent
 * outside them, and a text that parses back to the same bits. A table fixes exact results for the
 * narrow and wide variants, then random and hand-picked values check the limit of 25 characters,
 * which with the terminator fills a 26-element buffer.
 */
#include "base/FloatConv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct FloatCase {
  double value;
  const char* text;
};

TEST(FloatConv, FixedFormByMagnitude) {
  // Magnitude alone does not choose the form at the upper end: 1e16 takes an exponent, yet the
  // larger 12345678901234568 is written out.
  const FloatCase cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {0.5, "0.5"},
      {100, "100.0"},
      {-2.5, "-2.5"},
      {3, "3.0"},
      {12.34, "12.34"},
      {1234.5678, "1234.5678"},
      {0.001234, "0.001234"},
      {1e-5, "0.00001"},
      {1e-6, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {1.2345e-10, "1.2345e-10"},
      {9007199254740992.0, "9007199254740992.0"},
      {12345678901234568.0, "12345678901234568.0"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {1.23e17, "1.23e17"},
      {1e21, "1e21"},
      {1e100, "1e100"},
      {-1e-100, "-1e-100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) {
    char buf[26];
    EXPECT_STREQ(cmn::float2ch(c.value, buf), c.text) << c.text;
    EXPECT_EQ(cmn::float2str(c.value), c.text);
    const std::string narrow(c.text);
    // Widening character by character is enough because the expected texts are plain ASCII.
    EXPECT_EQ(cmn::float2wstr(c.value), std::wstring(narrow.begin(), narrow.end()));
    wchar_t wbuf[26];
    EXPECT_EQ(std::wstring(cmn::float2ch(c.value, wbuf)), std::wstring(narrow.begin(), narrow.end()));
  }
}

// Every finite double reads back exactly and fits in 25 characters: random bit patterns
// (mostly exponent form) and random magnitudes around the fixed-form range.
TEST(FloatConv, TextReadsBackToTheSameDouble) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 19);
  for (int i = 0; i < 400000; ++i) {
    double value;
    if (i % 2 == 0) {
      // Raw bits also reach subnormals and extreme exponents. NaN and infinity are skipped, as
      // their texts are not digits to read back.
      const uint64_t bits = rng();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      value = mantissa(rng) * std::pow(10.0, exponent(rng));
    }
    // The spare room lets a text slightly over the limit fail the length check instead of running
    // past the array.
    char buf[32];
    cmn::float2ch(value, buf);
    const size_t len = std::strlen(buf);
    ASSERT_LE(len, 25u) << buf;
    double back = 0;
    const auto res = std::from_chars(buf, buf + len, back);
    ASSERT_EQ(res.ec, std::errc()) << buf;
    ASSERT_EQ(res.ptr, buf + len) << buf;
    // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << buf;
  }
}

// The longest texts: tiny values in fixed form and 17-digit values in exponent form.
TEST(FloatConv, LongestTextsStayWithinTheBuffer) {
  // Sign, "0.", four zeros and 17 digits make 24 characters; so do sign, 17 digits with their
  // point, and "e-300".
  const double values[] = {-0.000012345678901234567, -1.2345678901234567e-300, -1.2345678901234567e300};
  for (double v : values) {
    char buf[26];
    cmn::float2ch(v, buf);
    EXPECT_LE(std::strlen(buf), 25u) << buf;
    EXPECT_EQ(std::strtod(buf, nullptr), v) << buf;
  }
}

}  // namespace
