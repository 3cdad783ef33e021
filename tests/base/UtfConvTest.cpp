/*
 * Pins down the text conversions between wide strings and UTF-8, Windows-1251 and CP866, plus case
 * mapping and the choice of locale. Tables of named cases feed parameterized tests, while loops
 * cover what depends on position. Wide strings here hold one code point per element, which needs a
 * 32-bit wchar_t as on Linux. Input that cannot be converted yields a fixed substitute rather than
 * an error: an empty result, a dropped tail or '?', depending on the direction and the fault.
 */
#include "base/utfconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints and casts them, because values above 0x7F would be a narrowing error in a list of
// signed chars. Zero bytes are kept, as the string knows its length.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct Utf8Case {
  const char* name;
  std::wstring wide;
  std::string utf8;
};
// GoogleTest finds this by the argument's type and prints the case name in failure messages
// instead of a dump of the object.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8RoundTrip : public testing::TestWithParam<Utf8Case> {};

// The same row is checked in both directions, so it may only hold text that survives the round
// trip; one-way cases go into Utf8DecodeOnly.
TEST_P(Utf8RoundTrip, EncodesAndDecodesBack) {
  const auto& c = GetParam();
  EXPECT_EQ(text::UTF16_UTF8(c.wide), c.utf8);
  EXPECT_EQ(text::UTF8_UTF16(c.utf8), c.wide);
}

// The bounds rows hold the first and last value of each encoded length: 0x80 becomes C2 80 and
// 0x7FF becomes DF BF. A surrogate is encoded like any other element in three bytes, so D83D gives
// ED A0 BD and a pair gives six bytes, not one four-byte character. Strings with a zero inside
// need an explicit length. The literal after the byte order mark is split because the hex escape
// would otherwise take in the A.
INSTANTIATE_TEST_SUITE_P(Text, Utf8RoundTrip,
                         testing::Values(Utf8Case{"Empty", L"", ""},
                                         Utf8Case{"Ascii", L"plain text 0123456789 long enough for blocks",
                                                  "plain text 0123456789 long enough for blocks"},
                                         Utf8Case{"EmbeddedZero", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
                                         Utf8Case{"TwoByteBounds", L"\x80\x7FF", Bytes({0xC2, 0x80, 0xDF, 0xBF})},
                                         Utf8Case{"ThreeByteBounds", L"\x800\xFFFF",
                                                  Bytes({0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF})},
                                         Utf8Case{"FourByteBounds", L"\x10000\x10FFFF",
                                                  Bytes({0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF})},
                                         Utf8Case{"LoneSurrogate", L"\xD83D", Bytes({0xED, 0xA0, 0xBD})},
                                         Utf8Case{"SurrogatePairStaysTwoElements", L"\xD83D\xDE00",
                                                  Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
                                         Utf8Case{"ByteOrderMarkKept",
                                                  L"\xFEFF"
                                                  L"A",
                                                  Bytes({0xEF, 0xBB, 0xBF, 0x41})},
                                         Utf8Case{"MixedAfterAsciiBlock", L"abcdefghij\x41F\x440\x4E2D\x1F600xyz",
                                                  "abcdefghij\xD0\x9F\xD1\x80\xE4\xB8\xAD\xF0\x9F\x98\x80xyz"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The conversions copy ASCII in blocks; put every kind of character at every offset around them.
TEST(Utf8RoundTrip, NonAsciiAtEveryOffsetOfLongText) {
  // One character for each encoded length of two to four bytes, with a second two-byte one and a
  // lone surrogate; encoded holds the same characters in the same order.
  const wchar_t others[] = {0xE9, 0x44F, 0x4E2D, 0xD800, 0x1F600};
  const char* encoded[] = {"\xC3\xA9", "\xD1\x8F", "\xE4\xB8\xAD", "\xED\xA0\x80", "\xF0\x9F\x98\x80"};
  for (size_t k = 0; k < std::size(others); ++k) {
    for (size_t pos = 0; pos < 40; ++pos) {
      std::wstring wide(40, L'a');
      std::string utf8(40, 'a');
      wide[pos] = others[k];
      utf8.replace(pos, 1, encoded[k]);
      // The tail adds 0 to 16 more letters, so the amount of ASCII after the character varies
      // along with its position.
      wide += std::wstring(pos % 17, L'z');
      utf8 += std::string(pos % 17, 'z');
      ASSERT_EQ(text::UTF16_UTF8(wide), utf8) << k << " at " << pos;
      ASSERT_EQ(text::UTF8_UTF16(utf8), wide) << k << " at " << pos;
      // The same text with a bad byte instead is widened byte by byte.
      std::string bad = utf8;
      // Overwrites the first byte of the encoded character; its continuation bytes stay behind,
      // and each of them must come out as '?' as well.
      bad[pos] = '\xFF';
      ASSERT_EQ(text::UTF8_UTF16(bad), text::ASCII_UTF16(bad)) << k << " at " << pos;
    }
  }
}

// Unicode ends at 0x10FFFF. One element above it discards the valid text on both sides too, so
// "abc" and "def" do not appear in the result.
TEST(Utf8Encode, ElementAboveUnicodeRangeEmptiesWholeResult) {
  EXPECT_EQ(text::UTF16_UTF8(std::wstring(1, wchar_t(0x110000))), "");
  EXPECT_EQ(text::UTF16_UTF8(L"abc" + std::wstring(1, wchar_t(0x110000)) + L"def"), "");
  EXPECT_EQ(text::UTF16_UTF8(std::wstring(1, wchar_t(-1))), "");
}

// Decoding only: the expected text holds substitutes or lacks a tail, so encoding it would not
// give the input back.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8DecodeOnly : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeOnly, GivesSubstitute) { EXPECT_EQ(text::UTF8_UTF16(GetParam().utf8), GetParam().wide); }

INSTANTIATE_TEST_SUITE_P(
    Text, Utf8DecodeOnly,
    testing::Values(
        // A sequence cut off at the end is dropped.
        DecodeCase{"TruncatedTwoByte", Bytes({0x61, 0x62, 0xC3}), L"ab"},
        DecodeCase{"TruncatedThreeByte", Bytes({0x61, 0xE2, 0x82}), L"a"},
        DecodeCase{"TruncatedFourByte", Bytes({0xF0, 0x9F, 0x98}), L""},
        // Any rejected sequence widens the whole input byte by byte.
        DecodeCase{"InvalidLeadFF", Bytes({0x61, 0x62, 0xFF, 0x63}), L"ab?c"},
        DecodeCase{"ValidBeforeInvalidWidenedToo", Bytes({0xC3, 0xA9, 0xFF}), L"???"},
        DecodeCase{"OverlongC0", Bytes({0xC0, 0x80}), L"??"}, DecodeCase{"OverlongC1", Bytes({0xC1, 0xBF}), L"??"},
        DecodeCase{"OverlongE0", Bytes({0xE0, 0x80, 0x80}), L"???"},
        DecodeCase{"OverlongF0", Bytes({0xF0, 0x8F, 0xBF, 0xBF}), L"????"},
        DecodeCase{"AboveRangeF4", Bytes({0xF4, 0x90, 0x80, 0x80}), L"????"},
        DecodeCase{"LeadF5", Bytes({0xF5, 0x80, 0x80, 0x80}), L"????"},
        DecodeCase{"StrayContinuation", Bytes({0x41, 0x80}), L"A?"},
        DecodeCase{"BadContinuationThenAscii", Bytes({0xE2, 0x41, 0x42}), L"?AB"},
        // An overlong start is rejected even when cut off.
        DecodeCase{"TruncatedOverlongRejected", Bytes({0x61, 0xE0, 0x80}), L"a??"},
        DecodeCase{"AsciiBlocksThenInvalid", "0123456789abcdef" + Bytes({0xFF}), L"0123456789abcdef?"}),
    [](const auto& p) { return std::string(p.param.name); });

// 0x41 and the zero pass through, and 0xE9 lies above 0x7F and turns into '?'. The forms with a
// target add to what is already there, hence the leading x and y in the results.
TEST(AsciiWidening, KeepsZeroAndReplacesHighBytes) {
  const std::string in = Bytes({0x41, 0x00, 0xE9});
  EXPECT_EQ(text::ASCII_UTF16(in), std::wstring(L"A\0?", 3));

  std::wstring appended = L"x";
  text::ASCII_UTF16(in, appended);
  EXPECT_EQ(appended, std::wstring(L"xA\0?", 4));

  std::wostringstream stream;
  stream << L"y";
  text::ASCII_UTF16(in, stream);
  EXPECT_EQ(stream.str(), std::wstring(L"yA\0?", 4));
}

struct CodePageCase {
  const char* name;
  std::wstring wide;
  std::string bytes;
};
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

// Two empty classes over the same case type, since each parameterized suite needs its own class to
// get its own table and tests.
class W1251 : public testing::TestWithParam<CodePageCase> {};
class CP866 : public testing::TestWithParam<CodePageCase> {};

TEST_P(W1251, Encodes) { EXPECT_EQ(text::UTF16_W1251(GetParam().wide), GetParam().bytes); }
TEST_P(CP866, Encodes) { EXPECT_EQ(text::UTF16_CP866(GetParam().wide), GetParam().bytes); }

// The letters 0x410 to 0x44F map to C0 to FF by a fixed distance of 0x350, so 0x41F becomes CF.
// The four specials lie outside that run. Control characters, the tab among them, come out as '?',
// but 0x7F is kept.
INSTANTIATE_TEST_SUITE_P(Text, W1251,
                         testing::Values(CodePageCase{"Word", L"\x41F\x440\x438\x432\x435\x442",
                                                      Bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})},
                                         CodePageCase{"LetterRangeEnds", L"\x410\x44F", Bytes({0xC0, 0xFF})},
                                         CodePageCase{"Specials", L"\xA7\x401\x451\x2116",
                                                      Bytes({0xA7, 0xA8, 0xB8, 0xB9})},
                                         CodePageCase{"AsciiAndDel", L" ~\x7F", " ~\x7F"},
                                         CodePageCase{"EuroTabAndControl", L"\x20AC\t\x1F", "???"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The letters fall into two runs here: 0x410 to 0x43F go to 80 to AF, and 0x440 to 0x44F go to E0
// to EF. The letters 0x401 and 0x451 have no mapping and give '?'.
INSTANTIATE_TEST_SUITE_P(Text, CP866,
                         testing::Values(CodePageCase{"UpperBlock", L"\x410\x43F", Bytes({0x80, 0xAF})},
                                         CodePageCase{"LowerBlock", L"\x440\x44F", Bytes({0xE0, 0xEF})},
                                         CodePageCase{"NoIo", L"\x401\x451", "??"}, CodePageCase{"Ascii", L"Az", "Az"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The reverse of the two tables above. Bytes outside the mapped subset give '?', and so do control
// characters: 09 in the one code page and 0A in the other.
TEST(CodePageDecode, MapsSubsetAndReplacesTheRest) {
  EXPECT_EQ(text::W1251_UTF16(Bytes({0xA8, 0xB8, 0xB9, 0xA7, 0xC0, 0xFF, 0x41})),
            L"\x401\x451\x2116\xA7\x410\x44F"
            L"A");
  EXPECT_EQ(text::W1251_UTF16(Bytes({0x80, 0x09, 0xBF})), L"???");
  EXPECT_EQ(text::CP866_UTF16(Bytes({0x80, 0xAF, 0xE0, 0xEF, 0x41})),
            L"\x410\x43F\x440\x44F"
            L"A");
  EXPECT_EQ(text::CP866_UTF16(Bytes({0xB0, 0xF0, 0x0A})), L"???");
}

// Each element maps to exactly one element, so the length never changes. The non-ASCII rows, such
// as E9 to C9, need a locale that knows these letters.
TEST(CaseConversion, UsesSimpleMappingsOfTheLocale) {
  EXPECT_EQ(text::ToUpper(L"abc \x43F\x440\x438\x432\x435\x442 \xE9"), L"ABC \x41F\x420\x418\x412\x415\x422 \xC9");
  EXPECT_EQ(text::ToLower(L"ABC \x41F\x401"), L"abc \x43F\x451");
  EXPECT_EQ(text::ToLower(L""), L"");
  // Surrogate elements have no mapping and stay as they are.
  EXPECT_EQ(text::ToUpper(L"a\xD83D\xDE00"), L"A\xD83D\xDE00");

  std::wstring s = L"MiXeD";
  // Works in place and returns its own argument, so the address must be the same.
  EXPECT_EQ(&text::TransformToLower(s), &s);
  EXPECT_EQ(s, L"mixed");
  text::TransformToUpper(s);
  EXPECT_EQ(s, L"MIXED");
}

TEST(CaseConversion, Utf8FormsGoThroughWideText) {
  EXPECT_EQ(text::ToUpperUtf8("\xD0\xBF\xD1\x80\xD0\xB8 x"), "\xD0\x9F\xD0\xA0\xD0\x98 X");
  EXPECT_EQ(text::ToLowerUtf8("ABC"), "abc");
  // Invalid UTF-8: ASCII letters converted, the rest widened to '?'.
  EXPECT_EQ(text::ToUpperUtf8(Bytes({0x61, 0x62, 0x63, 0xFF})), "ABC?");
}

// Holds on systems with and without C.UTF-8, since the result picks the expected message. The old
// text must be replaced and not added to, and passing no string is allowed.
TEST(UtfLocale, PrefersCUtf8AndReportsIt) {
  std::string message = "old";
  const bool utf8 = text::CheckUtf8Locale(&message);
  EXPECT_EQ(utf8, text::GetUtfLocale().IsUtf8());
  EXPECT_EQ(message, text::GetUtfLocale().Message());
  EXPECT_EQ(&text::GetStdUtf8Locale(), &text::GetUtfLocale().Locale());
  if (utf8) {
    EXPECT_EQ(message, "Init UTF-8 locale OK : Selected Locale: C.UTF-8");
  } else {
    // rfind with position 0 matches only at the start; the name of the locale that follows depends
    // on the system and is left open.
    EXPECT_EQ(message.rfind("Init UTF-8 locale FAIL : 'C.UTF-8' locale not found. Select current locale. "
                            "Selected Locale: ",
                            0),
              0u);
  }
  EXPECT_EQ(text::CheckUtf8Locale(nullptr), utf8);
}

}  // namespace
