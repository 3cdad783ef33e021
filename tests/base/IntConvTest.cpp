#include "base/intconv.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every function exists for char and wchar_t with the same behaviour: run each table for both.
template <class Ch>
class IntConv : public testing::Test {
 protected:
  using String = std::basic_string<Ch>;
  static String S(const char* ascii) { return String(ascii, ascii + std::char_traits<char>::length(ascii)); }
};

using CharTypes = testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(IntConv, CharTypes);

TYPED_TEST(IntConv, WritesDecimal) {
  using Text = typename TestFixture::String;
  TypeParam buf[32];
  const auto s = [](const char* a) { return TestFixture::S(a); };

  EXPECT_EQ(Text(cmn::uint2ch(0u, buf)), s("0"));
  EXPECT_EQ(Text(cmn::uint2ch(4294967295u, buf)), s("4294967295"));
  EXPECT_EQ(Text(cmn::uint2ch(18446744073709551615ul, buf)), s("18446744073709551615"));
  EXPECT_EQ(Text(cmn::int2ch(0, buf)), s("0"));
  EXPECT_EQ(Text(cmn::int2ch(-7, buf)), s("-7"));
  EXPECT_EQ(Text(cmn::int2ch(INT_MIN, buf)), s("-2147483648"));
  EXPECT_EQ(Text(cmn::int2ch(INT_MAX, buf)), s("2147483647"));
  EXPECT_EQ(Text(cmn::int2ch(LONG_MIN, buf)), s("-9223372036854775808"));
  EXPECT_EQ(Text(cmn::int2ch(1234567890123l, buf)), s("1234567890123"));

  // The digit recursion alone writes no terminator and returns the end.
  TypeParam raw[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
  TypeParam* end = cmn::recurse_digit(305u, raw);
  EXPECT_EQ(end, raw + 3);
  EXPECT_EQ(Text(raw), s("305xxxx"));
}

TYPED_TEST(IntConv, WritesFixedWidthHex) {
  using Text = typename TestFixture::String;
  TypeParam buf[32];
  const auto s = [](const char* a) { return TestFixture::S(a); };

  EXPECT_EQ(Text(cmn::byte2hex(10, buf)), s("0A"));
  EXPECT_EQ(Text(cmn::short2hex(0xBEEF, buf)), s("BEEF"));
  EXPECT_EQ(Text(cmn::int2hex(0xAB, buf)), s("000000AB"));
  EXPECT_EQ(Text(cmn::int2hex(0xFFFFFFFF, buf)), s("FFFFFFFF"));
}

TYPED_TEST(IntConv, WritesByteHexWithinCapacity) {
  using Text = typename TestFixture::String;
  const auto s = [](const char* a) { return TestFixture::S(a); };
  const unsigned char data[] = {0x01, 0xAB, 0xFF};
  struct Case {
    unsigned length, outSize;
    const char* expected;
  };
  const Case cases[] = {{3, 0, "01ABFF"}, {3, 7, "01ABFF"}, {3, 6, "01AB"}, {3, 5, "01AB"},
                        {3, 2, ""},       {3, 1, ""},       {0, 0, ""}};
  for (const auto& c : cases) {
    TypeParam buf[16];
    std::fill(std::begin(buf), std::end(buf), TypeParam('#'));
    EXPECT_EQ(cmn::bytes2hex(data, c.length, buf, c.outSize), buf);
    EXPECT_EQ(Text(buf), s(c.expected)) << "outSize " << c.outSize;
  }

  TypeParam untouched[4] = {'a', 'b', 'c', 0};
  EXPECT_EQ(cmn::bytes2hex(nullptr, 3, untouched, 0), untouched);
  EXPECT_EQ(Text(untouched), s("abc"));
  EXPECT_EQ(cmn::bytes2hex(data, 3, static_cast<TypeParam*>(nullptr), 0), nullptr);
}

TYPED_TEST(IntConv, ReadsUnsignedDecimal) {
  const auto s = [](const char* a) { return TestFixture::S(a); };
  struct Case {
    const char* text;
    bool ok;
    unsigned value;
  };
  const Case cases[] = {{"", true, 0},
                        {"0", true, 0},
                        {"4294967295", true, 4294967295u},
                        {"12a", false, 12},
                        {"4294967296", false, 429496729},
                        {" 1", false, 0},
                        {"+1", false, 0},
                        {"007", true, 7}};
  for (const auto& c : cases) {
    unsigned out = 99;
    EXPECT_EQ(cmn::ch2uint(out, s(c.text).c_str()), c.ok) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
}

TYPED_TEST(IntConv, ReadsSignedDecimalAndKeepsOutOnFailure) {
  const auto s = [](const char* a) { return TestFixture::S(a); };
  struct Case {
    const char* text;
    bool ok;
    int value;  // 99 where the reader must leave `out` alone
  };
  const Case cases[] = {{"-2147483648", true, INT_MIN},
                        {"2147483647", true, INT_MAX},
                        {"+15", true, 15},
                        {"-", true, 0},
                        {"", true, 0},
                        {"2147483648", false, 99},
                        {"-2147483649", false, 99},
                        {"12a", false, 99},
                        {"--1", false, 99},
                        {"99999999999999999999", false, 99}};
  for (const auto& c : cases) {
    int out = 99;
    EXPECT_EQ(cmn::ch2int(out, s(c.text).c_str()), c.ok) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
}

TYPED_TEST(IntConv, ReadsHexOntoTheEntryValue) {
  const auto s = [](const char* a) { return TestFixture::S(a); };
  struct Case {
    const char* text;
    unsigned entry;
    bool ok;
    unsigned value;
  };
  const Case cases[] = {{"ff", 0, true, 255},      {"ff", 1, true, 511},
                        {"", 5, true, 5},          {"DeadBeef", 0, true, 0xDEADBEEF},
                        {"000000001", 0, true, 1}, {"123456789", 0, false, 0x12345678},
                        {"12g4", 0, false, 0x12},  {"0x1", 0, false, 0}};
  for (const auto& c : cases) {
    unsigned u = c.entry;
    EXPECT_EQ(cmn::hex2uint(u, s(c.text).c_str()), c.ok) << c.text;
    EXPECT_EQ(u, c.value) << c.text;
    int i = static_cast<int>(c.entry);
    EXPECT_EQ(cmn::hex2int(i, s(c.text).c_str()), c.ok) << c.text;
    EXPECT_EQ(static_cast<unsigned>(i), c.value) << c.text;
  }
}

TYPED_TEST(IntConv, ReadsPrefixedHexOrDecimal) {
  const auto s = [](const char* a) { return TestFixture::S(a); };
  int i = 0;
  EXPECT_TRUE(cmn::str2int(i, s("0x1F").c_str()));
  EXPECT_EQ(i, 31);
  i = 0;
  EXPECT_TRUE(cmn::str2int(i, s("0XfFfFfFfF").c_str()));
  EXPECT_EQ(i, -1);
  i = 0;
  EXPECT_FALSE(cmn::str2int(i, s("-0x1F").c_str()));
  EXPECT_TRUE(cmn::str2int(i, s("-12").c_str()));
  EXPECT_EQ(i, -12);
  i = 7;
  EXPECT_TRUE(cmn::str2int(i, s("0x").c_str()));  // prefix alone leaves the value
  EXPECT_EQ(i, 7);

  unsigned u = 0;
  EXPECT_TRUE(cmn::str2uint(u, s("0x10").c_str()));
  EXPECT_EQ(u, 16u);
  EXPECT_TRUE(cmn::str2uint(u, s("010").c_str()));  // a leading zero alone is decimal
  EXPECT_EQ(u, 10u);
  EXPECT_FALSE(cmn::str2uint(u, s("0x1G").c_str()));
  EXPECT_FALSE(cmn::str2uint(u, s("1F").c_str()));
}

TYPED_TEST(IntConv, ReadsHexBytes) {
  const auto s = [](const char* a) { return TestFixture::S(a); };
  struct Case {
    const char* text;
    unsigned byte;
  };
  const Case cases[] = {{"7", 7}, {"7g", 7}, {"g7", 0}, {"aB", 171}, {"", 0}, {"FF0", 255}};
  for (const auto& c : cases) EXPECT_EQ(cmn::hex2byte(s(c.text).c_str()), c.byte) << c.text;
  EXPECT_EQ(cmn::hex2byte(static_cast<const TypeParam*>(nullptr)), 0);

  EXPECT_EQ(cmn::hex2byte4(s("01020304").c_str()), 0x04030201u);
  EXPECT_EQ(cmn::hex2byte4(s("0102").c_str()), 0x0201u);
  EXPECT_EQ(cmn::hex2byte4(s("01020").c_str()), 0x000201u);
  EXPECT_EQ(cmn::hex2byte4(s("xx02").c_str()), 0x0200u);
  EXPECT_EQ(cmn::hex2byte4(static_cast<const TypeParam*>(nullptr)), 0u);
}

// The one hex-digit decoder agrees with the C library's reading of one digit for every byte, and
// no wide character beyond ASCII folds onto a digit.
TEST(HexDigitValue, MatchesTheCLibraryAndIgnoresWideLookalikes) {
  for (int c = 0; c < 256; ++c) {
    const char text[2] = {static_cast<char>(c), 0};
    char* end = nullptr;
    const long expected = std::isxdigit(c) != 0 ? std::strtol(text, &end, 16) : -1;
    EXPECT_EQ(cmn::HexDigitValue(static_cast<char>(c)), expected) << c;
    EXPECT_EQ(cmn::HexDigitValue(static_cast<wchar_t>(c)), expected) << c;
  }
  for (const wchar_t c : {L'\xFF10', L'\xFF21', L'\x10030', L'\x130', L'\xFFFFFFFF'})
    EXPECT_EQ(cmn::HexDigitValue(c), -1) << static_cast<unsigned>(c);
  EXPECT_EQ(cmn::HexDigitValue(static_cast<std::uint32_t>('f')), 15);
  static_assert(cmn::HexDigitValue('B') == 11);
}

}  // namespace
