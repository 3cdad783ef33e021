/*
 * Checks the JSON parser, and the builder that turns its callbacks into a value, by feeding texts
 * and comparing the written result or error code. The case tables and mutated texts go through
 * ParseAll, which runs one text through three feeding routes and demands the same outcome from
 * them. Number tests go through ParsedDouble and compare bit patterns, with strtod or the written
 * value as the reference. Other tests drive the parser or builder directly to see callback order,
 * state kept between calls, and exceptions. The random tests use fixed seeds, so a failing text
 * comes back on the next run.
 */
#include "base/json/JsonParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/json/JsonParseRoutes.h"
#include "base/json/JsonParsingBuilder.h"
#include "base/json/JsonTestUtil.h"
#include "base/utfconv.h"

using namespace jsontest;

namespace {

// The wide routes take decoded text, so whatever this conversion does with malformed bytes becomes
// the expected result for the UTF-8 route too.
std::wstring W(const std::string& utf8) { return text::UTF8_UTF16(utf8); }

// Every route gives the same outcome; returns it.
std::string ParseAll(const std::string& utf8) {
  const std::wstring wide = W(utf8);
  // The character-by-character outcome is the reference for the other two. The checks are EXPECT,
  // not ASSERT, because an ASSERT cannot be used in a function that returns a value; a mismatch is
  // recorded and the caller still gets a result to compare.
  const std::string byChar = ParseByChar(wide);
  EXPECT_EQ(ParseWide(wide), byChar) << utf8;
  EXPECT_EQ(ParseUtf8(utf8), byChar) << utf8;
  return byChar;
}

// The code in "#<code>" is the numeric value of JSON::ParseError_t, so renumbering that enum
// breaks the tables below. Describe has a third form as well, "ok, unwritable: ...", for a text
// that parses but cannot be written again, such as one holding infinity.
struct Case {
  std::string text;
  std::string expected;  // written form, or "#<code>"
};

TEST(JsonParser, ReadsValuesAndReportsErrorCodes) {
  // Expected texts are in written form, not input form: members come out sorted by name, spaces
  // vanish and doubles are normalised, so 1e+2 becomes 100.0. Small differences in the input
  // matter for the code: "[1" ends inside a number and gives 20, while "[1 " has already closed
  // the number and gives 4.
  const std::vector<Case> cases = {
      // containers
      {R"({"b":1,"a":[true,false,null]})", R"({"a":[true,false,null],"b":1})"},
      {"{}", "{}"},
      {"[]", "[]"},
      {"[[],{},[[]],{\"a\":{}}]", "[[],{},[[]],{\"a\":{}}]"},
      {" \t\r\n[ 1 , \"x\" ]\n", "[1,\"x\"]"},
      {"{\"a\":1,}", "#6"},
      {"[1,]", "#1"},
      {"[", "#1"},
      {"{", "#6"},
      {"[1 ", "#4"},
      {"[1", "#20"},
      {"{\"a\":1", "#20"},
      {"[true", "#4"},
      {"{\"a\" 1}", "#7"},
      {"{\"a\"", "#7"},
      {"{1:2}", "#6"},
      {"[1}", "#3"},
      {"{\"a\":1]", "#5"},
      {"[true}", "#4"},
      {"[\"s\"}", "#4"},
      {"{\"a\":true]", "#8"},
      {"{\"a\":\"s\"]", "#8"},
      {"[1,,2]", "#1"},
      // empty input
      {"", "#1"},
      {"  \n", "#1"},
      {"\xEF\xBB\xBF", "#1"},
      {"\xEF\xBB\xBF[1]", "[1]"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[1]", "#1"},  // only one mark is skipped
      // what follows a complete value is not read, except right after a top-level number
      {"{} xyz", "{}"},
      {"[1]]", "[1]"},
      {"\"s\"x", "\"s\""},
      {"true,", "true"},
      {"1 xyz", "1"},
      {"1x", "#15"},
      {"1,", "#16"},
      {"1]", "#18"},
      {"1}", "#18"},
      // numbers
      {"0", "0"},
      {"-0", "0"},
      {"-0.0", "-0.0"},
      {"1.0", "1.0"},
      {"1e0", "1.0"},
      {"01", "#15"},
      {"-01", "#15"},
      {"00", "#15"},
      {"-", "#11"},
      {"-a", "#11"},
      {"1.", "#11"},
      {"1.e5", "#11"},
      {"[1.]", "#11"},
      {".5", "#1"},
      {"+1", "#1"},
      {"1e", "#11"},
      {"1e+", "#11"},
      {"1e+2", "100.0"},
      {"1e2+", "100.0"},
      {"1E-2", "0.01"},
      {"1e2-", "0.01"},
      {"1e-+-2", "0.01"},
      {"0.3", "0.3"},
      {"[1.5e3,-2E+1]", "[1500.0,-20.0]"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775808", "#12"},
      {"-9223372036854775809", "#12"},
      {"9223372036854775808.5", "#12"},
      {"0.999999999999999999", "1.0"},  // correctly rounded
      {"0.000000000000000001", "1e-18"},
      {"0.9999999999999999999", "#13"},
      {"1.00000000000000000000000000001", "1.0"},  // leading zeros of a fraction do not count
      {"1e9223372036854775807",
       "ok, unwritable: JSON value not finite (NaN or infinity): cannot generate "
       "text representation"},
      {"1e9223372036854775808", "#14"},
      {"1e-9223372036854775807", "0.0"},
      // literals
      {"true", "true"},
      {"[null,false]", "[null,false]"},
      {"True", "#1"},
      {"NULL", "#1"},
      {"tru", "#17"},
      {"trUe", "#17"},
      {"nul l", "#17"},
      // strings
      {R"("\b\f\n\r\t\"\/\\")", R"("\b\f\n\r\t\"\/\\")"},
      {R"("\u0041\u00e9\u4E2D")", "\"A\xC3\xA9\xE4\xB8\xAD\""},
      {R"("\x")", "#10"},
      {R"("\u12")", "#10"},
      {R"("\u12G4")", "#10"},
      {"\"a\tb\"", "#9"},
      {"\"a\nb\"", "#9"},
      {"\"a\x01\"", "#9"},
      {"\"\x7F\xC3\xA9\"", "\"\x7F\xC3\xA9\""},
      {"\"abc", "#19"},
      {"\"abc\\", "#10"},
      {"{\"k\xC3\xA9y\":\"v\"}", "{\"k\xC3\xA9y\":\"v\"}"},
      // member names
      {R"({"temporary_key":1,"b":2,"a":3})", R"({"a":3,"b":2,"temporary_key":1})"},
      {R"({"a":1,"a":{"x":[1]},"b":2})", R"({"a":1,"b":2})"},  // the first of a repeated name stays
      {R"({"a":1,"b":{"c":1,"c":2,"d":{"e":1,"e":2}},"a":{"c":3,"c":4}})", R"({"a":1,"b":{"c":1,"d":{"e":1}}})"},
      {R"({"":0})", R"({"":0})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAll(c.text), c.expected) << c.text;
  }
}

// Objects too large to be sorted in a small scratch area: names out of order, one repeated.
TEST(JsonParser, LargeObjectsComeOutSortedWithTheFirstOfARepeatedName) {
  // Names run down from k1099 to k1000, the reverse of the sorted order. Starting at 1000 keeps
  // the digits at four, so that sorting as text and sorting by number agree.
  std::string text = "{";
  for (int i = 99; i >= 0; --i) text += "\"k" + std::to_string(1000 + i) + "\":" + std::to_string(i) + ",";
  // The repeated name carries a string while its first occurrence carries the number 50, so
  // keeping the wrong one would show in the written text.
  text += R"("k1050":"later"})";
  std::string expected = "{";
  for (int i = 0; i < 100; ++i) expected += (i ? ",\"k" : "\"k") + std::to_string(1000 + i) + "\":" + std::to_string(i);
  expected += "}";
  EXPECT_EQ(ParseAll(text), expected);
}

TEST(JsonParser, StringsKeepEscapedAndRawCharactersAlike) {
  JSON::Value v;
  ASSERT_TRUE(JSON::Value::Parse(std::string(R"({"\ud83d\ude00":"\ud83d\ude00"})"), v));
  JSON::Value raw;
  ASSERT_TRUE(JSON::Value::Parse(std::string("{\"\xF0\x9F\x98\x80\":\"\xF0\x9F\x98\x80\"}"), raw));
  JSON::Value wide;
  ASSERT_TRUE(JSON::Value::Parse(std::wstring(L"{\"\U0001F600\":\"\U0001F600\"}"), wide));
  // The expected form is two elements even where wchar_t could hold the whole character in one:
  // U+1F600 must be stored as D83D DE00, whether it came as escapes, as UTF-8 bytes or as one wide
  // element.
  const std::wstring pair = L"\xD83D\xDE00";
  for (const JSON::Value* value : {&v, &raw, &wide}) {
    ASSERT_EQ(value->ObjectSize(), 1u);
    EXPECT_EQ(static_cast<const std::wstring&>((*value)[pair]), pair);
  }

  // Lone surrogates from escapes, and a NUL from an escape, are kept as they are.
  ASSERT_TRUE(JSON::Value::Parse(std::string(R"(["\udc00x\u0000y"])"), v));
  // The NUL is appended as a single character because a wide literal with a NUL inside would be
  // cut off there when converted to a string.
  EXPECT_EQ(static_cast<const std::wstring&>(v[0]), std::wstring(L"\xDC00x") + L'\0' + L"y");

  // Runs of ASCII read 16 bytes at a time beside other characters, at every alignment: each
  // element still widens to the one unit it stood for.
  for (size_t shift = 0; shift < 16; ++shift) {
    // The leading run of 0 to 15 letters moves the rest of the text across the 16-byte blocks, and
    // the runs of 17 and 16 give one length just past a block and one exactly a block. The NUL is
    // written as an escape for the parser to decode, since a raw one would end the text.
    const std::string text = "[\"" + std::string(shift, 'a') + "\xE2\x82\xAC\xE2\x82\xAC\xC3\xA9\\udc00" +
                             std::string(17, 'b') + "\\u0000\xF0\x9F\x98\x80" + std::string(16, 'c') + "\xD0\x96\"]";
    const std::wstring expected = std::wstring(shift, L'a') + L"\x20AC\x20AC\xE9\xDC00" + std::wstring(17, L'b') +
                                  L'\0' + L"\xD83D\xDE00" + std::wstring(16, L'c') + L"\x0416";
    ASSERT_TRUE(JSON::Value::Parse(text, v)) << shift;
    EXPECT_EQ(static_cast<const std::wstring&>(v[0]), expected) << shift;
  }

  // A wide element beyond Unicode fails in the builder, in a name as in a value.
  for (const std::wstring& bad :
       {std::wstring(L"[\"a") + wchar_t(0x110000) + L"\"]", std::wstring(L"{\"") + wchar_t(0x110000) + L"\":1}"}) {
    EXPECT_FALSE(JSON::Value::Parse(bad, v));
    // The two routes report the same failure differently. Fed by character, the builder's
    // exception leaves Parse and ParseByChar records its message; the whole-text form catches it
    // and returns false with no error code, which ParseWhole describes as "!builder". That is why
    // ParseAll cannot be used here.
    EXPECT_EQ(ParseByChar(bad), "!illegal UTF-32 character");
    EXPECT_EQ(ParseWide(bad), "!builder");
  }
}

TEST(JsonParser, ReportsCallbacksInTextOrder) {
  const std::wstring text = LR"({"a":[1,"x"]})";
  // Int:1 must come before ArrayNext although a number is known to be complete only when the comma
  // after it is read. The figures after Key and Char are character codes: 97 is a, 120 is x.
  const std::vector<std::string> expected = {"ObjectBegin", "KeyBegin",  "Key:97",    "KeyEnd",
                                             "ArrayBegin",  "Int:1",     "ArrayNext", "StringBegin",
                                             "Char:120",    "StringEnd", "ArrayEnd",  "ObjectEnd"};
  Recorder byChar;
  JSON::Parser charParser(&byChar);
  for (wchar_t ch : text) ASSERT_TRUE(charParser.Parse(static_cast<unsigned>(ch)));
  EXPECT_TRUE(charParser.IsFinalState());
  EXPECT_EQ(byChar.events, expected);

  Recorder whole;
  JSON::Parser wholeParser(&whole);
  EXPECT_TRUE(wholeParser.Parse(text, true));
  EXPECT_EQ(whole.events, expected);

  // Empty containers: just the begin and the end; the error comes after its flag is set.
  Recorder empty;
  JSON::Parser emptyParser(&empty);
  EXPECT_TRUE(emptyParser.Parse(L"[{}]", true));
  EXPECT_EQ(empty.events, (std::vector<std::string>{"ArrayBegin", "ObjectBegin", "ObjectEnd", "ArrayEnd"}));
  EXPECT_TRUE(emptyParser.IsFinalState());
  // The parser keeps its state between calls: the value is already complete, so the next text is
  // judged as trailing characters, not as the start of a new value. Only Reset below makes it
  // accept one again.
  EXPECT_FALSE(emptyParser.Parse(L"}", true));
  EXPECT_EQ(empty.events.back(), "Error2");
  EXPECT_EQ(emptyParser.GetLastError(), JSON::ParseError_InvalidEndStreamChars);

  // Reset returns to the first state and resets the callback.
  emptyParser.Reset();
  EXPECT_FALSE(emptyParser.IsError());
  EXPECT_EQ(emptyParser.GetLastError(), JSON::ParseError_None);
  EXPECT_EQ(empty.events.back(), "Reset");
  EXPECT_TRUE(emptyParser.Parse(L"7 ", true));
  EXPECT_EQ(empty.events.back(), "Int:7");
}

TEST(JsonParser, WholeTextWithoutEndOfInputLeavesValueOpen) {
  JSON::Value v;
  JSON::ParsingBuilder builder(&v);
  JSON::Parser parser(&builder);
  // With false as the second argument the end of the text is not the end of the input, so an open
  // array is no error and the next call continues inside it.
  EXPECT_TRUE(parser.Parse(L"{\"a\":[1,", false));
  EXPECT_FALSE(parser.IsFinalState());
  EXPECT_TRUE(parser.Parse(L"2]}", false));
  EXPECT_TRUE(parser.IsFinalState());
  EXPECT_EQ(v.GetString(), L"{\"a\":[1,2]}");

  // Only up to the first NUL element is read.
  EXPECT_TRUE(JSON::Value::Parse(std::wstring(L"[1]") + L'\0' + L"garbage", v));
  // The closing bracket lies behind the NUL, so the parser sees just "[1" and the array stays
  // open.
  EXPECT_FALSE(JSON::Value::Parse(std::wstring(L"[1") + L'\0' + L"]", v));
  // The length is given because a string built from the bare literal would stop at the NUL and
  // never contain the bracket behind it.
  EXPECT_FALSE(JSON::Value::Parse(std::string("[1\0]", 4), v));
}

TEST(JsonParser, NestingDepthIsLimited) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // ParseAll uses the default limit, so this pair pins it: 512 open containers pass and the next
  // one fails. Changing kDefaultMaxDepth means changing these numbers.
  EXPECT_EQ(ParseAll(nested(512)), nested(512));
  EXPECT_EQ(ParseAll(nested(513)), "#21");
  EXPECT_EQ(ParseAll(std::string(1000000, '[')), "#21");
  EXPECT_EQ(ParseAll(std::string(200000, '{')), "#6");  // stops at the first missing name

  // Objects and arrays count alike: array, object, array makes three levels and fits the limit of
  // 3. The inner array added in the next lines is the fourth and is refused on each route.
  EXPECT_EQ(ParseByChar(L"[{\"a\":[1]}]", 3), "[{\"a\":[1]}]");
  EXPECT_EQ(ParseByChar(L"[{\"a\":[[1]]}]", 3), "#21");
  EXPECT_EQ(ParseWide(L"[{\"a\":[[1]]}]", 3), "#21");
  EXPECT_EQ(ParseUtf8("[{\"a\":[[1]]}]", 3), "#21");
  EXPECT_STREQ(JSON::ParseErrorText(JSON::ParseError_TooDeep), "nesting depth limit exceeded");
  // 21 is the code for too deep nesting, and 22 is expected to have no text of its own; a new
  // error code with that value would need this line moved on.
  EXPECT_STREQ(JSON::ParseErrorText(static_cast<JSON::ParseError_t>(22)), "unidentified parser error");
  EXPECT_STREQ(JSON::ParseErrorText(JSON::ParseError_UnclosedNesting), "unclosed/missing brace or bracket");
}

TEST(JsonParser, BadInputNeverThrows) {
  JSON::Value v;
  for (const char* bad : {"[1,", "{\"a\"", "\"\\u", "tru", "-", "1e", "[}", "]"}) {
    EXPECT_NO_THROW(EXPECT_FALSE(JSON::Value::Parse(std::string(bad), v))) << bad;
  }
  // The builder turns a reported syntax error into its exception.
  JSON::ParsingBuilder builder(&v);
  try {
    builder.SyntaxError(JSON::ParseError_CommaOrSquareBracket);
    FAIL();
  } catch (const JSON::Exception& e) {
    EXPECT_STREQ(e.what(), "comma or right square bracket expected");
  }
}

// Running out of memory while a value is built is no syntax error: the whole-text feeds pass it
// on instead of reporting a failed parse with no error code; the builder's own errors stay
// failures.
TEST(JsonParser, OutOfMemoryInACallbackReachesTheCaller) {
  // Inherits the other callbacks from Recorder, so the failure arises only once the parser reports
  // the character inside the string.
  struct Starved : jsontest::Recorder {
    void ValueStringChar(unsigned int) override { throw std::bad_alloc(); }
  };
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide" : "utf-8");
    Starved starved;
    JSON::Parser parser(&starved);
    const auto parse = [&] { return wide ? parser.Parse(L"[\"x\"]", true) : parser.ParseUtf8("[\"x\"]", true); };
    EXPECT_THROW(parse(), std::bad_alloc);

    // The counterpart to Starved: the same callback throws the library's own exception type, which
    // the whole-text forms must turn into a plain false.
    struct Refusing : jsontest::Recorder {
      void ValueStringChar(unsigned int) override { throw JSON::Exception("refused"); }
    } refusing;
    JSON::Parser other(&refusing);
    EXPECT_FALSE(wide ? other.Parse(L"[\"x\"]", true) : other.ParseUtf8("[\"x\"]", true));
  }
}

TEST(JsonParser, BuilderRefusesCallsOutOfOrder) {
  JSON::Value v;
  JSON::ParsingBuilder builder(&v);
  // The first four calls arrive with no container open. Each must be refused without spoiling the
  // builder, since the number that follows is still expected to be accepted as the root value.
  EXPECT_EQ(Outcome([&] {
              builder.ObjectEnd();
              return 0;
            }),
            "! stack exhausted");
  EXPECT_EQ(Outcome([&] {
              builder.ObjectNext();
              return 0;
            }),
            "! stack must not be empty within object");
  EXPECT_EQ(Outcome([&] {
              builder.ArrayNext();
              return 0;
            }),
            "! stack must not be empty within array");
  EXPECT_EQ(Outcome([&] {
              builder.KeyStringEnd();
              return 0;
            }),
            "! stack must not be empty within object");
  // Fills the root, so the literal after it has nowhere to go: outside a container only one value
  // is possible until Reset.
  builder.ValueNumberInt(1);
  EXPECT_EQ(Outcome([&] {
              builder.ValueLiteral(JSON::Literal_True);
              return 0;
            }),
            "! value already assigned");
  builder.Reset();
  EXPECT_EQ(v.Type(), JSON::Type_Undefined);
  // With an array open, a call meant for objects is refused, yet the array stays open: ArrayEnd
  // still closes it and leaves an empty array.
  builder.ArrayBegin();
  EXPECT_EQ(Outcome([&] {
              builder.ObjectNext();
              return 0;
            }),
            "! internal error");
  builder.ArrayEnd();
  EXPECT_EQ(v.GetString(), L"[]");

  // Reset(root) moves the builder to another root and empties it.
  JSON::Value other;
  other = 5;
  builder.Reset(&other);
  EXPECT_EQ(v.Type(), JSON::Type_Undefined);
  EXPECT_EQ(other.Type(), JSON::Type_Undefined);
  builder.ValueNumberDbl(2.5);
  EXPECT_EQ(static_cast<double>(other), 2.5);
}

// A failed parse is not undone: the earlier 5 is gone and the members read before the error
// remain. A caller therefore cannot rely on the old value, or on an empty one, after false.
TEST(JsonParser, FailedParseLeavesWhatWasBuilt) {
  JSON::Value v;
  v = 5;
  EXPECT_FALSE(JSON::Value::Parse(std::string(R"({"a":1,"b":[2,)"), v));
  ASSERT_EQ(v.Type(), JSON::Type_Object);
  EXPECT_EQ(static_cast<int>(v[L"a"]), 1);
  EXPECT_EQ(static_cast<int>(v[L"b"][0]), 2);
}

// ---- numbers --------------------------------------------------------------------------------

double ParsedDouble(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  // NaN marks a text that did not become a double, for example one read as an integer. It equals
  // nothing, so the comparisons with ordinary numbers then fail.
  return v.Type() == JSON::Type_Double ? static_cast<double>(v) : std::nan("");
}

// Compares the bytes because == would accept 0.0 for -0.0, and the sign of zero must survive
// parsing.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(JsonParser, DoublesAreCorrectlyRounded) {
  // Several of these sit on rounding borders. 9007199254740993 is 2^53+1, exactly between two
  // doubles, and goes to the even one, ...992. The pair 2.4703282292062327e-324 and ...328e-324
  // lies on either side of half the smallest double: the first becomes zero, the second 5e-324.
  const std::vector<std::string> texts = {
      "0.3",
      "0.1",
      "0.7",
      "1.1",
      "2.675",
      "0.30000000000000004",
      "3.141592653589793",
      "1e23",
      "9007199254740993.0",
      "9007199254740995.0",
      "123456789012345678e-5",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "1e-400",
      "1e400",
      "-1e-400",
      "0.000001",
      "123.456e-2",
      "8.589973e9",
      "0.1e-307",
      "9007199254740993e0",
      "9007199254740993e-3",
      "1.000000000000000111e0",
      "7.038531e-26",
      "4503599627370497.5",
      "4503599627370496.5",
      "0.000000000000000000001e21",
      "5e-324",
      "-2.5e-5",
  };
  for (const std::string& t : texts) {
    const double expected = std::strtod(t.c_str(), nullptr);
    EXPECT_TRUE(SameBits(ParsedDouble(t), expected)) << t << " gave " << ParsedDouble(t);
  }
  EXPECT_EQ(ParsedDouble("0.3"), 0.3);
  EXPECT_TRUE(std::signbit(ParsedDouble("-0.0")));
  EXPECT_TRUE(std::signbit(ParsedDouble("-1e-400")));
  EXPECT_EQ(ParsedDouble("-1e400"), -std::numeric_limits<double>::infinity());

  // A fraction with many leading zeros and a matching exponent.
  const std::string longFraction = "0." + std::string(5000, '0') + "15e5001";
  // The digits 15 follow 5000 zeros, so the fraction is 1.5e-5001, and the exponent 5001 brings it
  // back to 1.5. Neither part alone fits a double, so they must be combined before converting.
  EXPECT_EQ(ParsedDouble(longFraction), 1.5);
}

TEST(JsonParser, RandomDecimalTextsMatchStrtod) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    std::string t = (rng() % 2) ? "-" : "";
    // One to 18 digits, the first not zero, keeps the text valid: a leading zero is error 15, and
    // a whole part beyond the range of a 64-bit integer is error 12.
    const int intDigits = 1 + static_cast<int>(rng() % 18);
    t += static_cast<char>('1' + rng() % 9);
    for (int k = 1; k < intDigits; ++k) t += static_cast<char>('0' + rng() % 10);
    const int fracDigits = static_cast<int>(rng() % 19);
    // The fraction has at most 18 digits, as 19 nines already give error 13. When no digits were
    // drawn, half the texts still get a point and then one digit, because a point with nothing
    // behind it is a syntax error.
    if (fracDigits > 0 || rng() % 2) {
      t += '.';
      for (int k = 0; k < std::max(fracDigits, 1); ++k) t += static_cast<char>('0' + rng() % 10);
    }
    // An exponent is always added, so even a text without a fraction reads as a double. Its range
    // of -350 to 349 reaches past both ends, giving zeros and infinities too.
    t += 'e';
    t += std::to_string(static_cast<int>(rng() % 700) - 350);
    ASSERT_TRUE(SameBits(ParsedDouble(t), std::strtod(t.c_str(), nullptr))) << t;
  }
}

TEST(JsonParser, WrittenDoublesReadBackExactly) {
  std::mt19937_64 rng(7);
  std::vector<double> values = {
      0.3,  1.0 / 3, 1e-7, 123456.789, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 9007199254740993.0,
      -0.0, 100.0,   1e16, 1e17};
  for (int i = 0; i < 100000; ++i) {
    // Random bits spread the values over the whole exponent range, including the tiniest numbers,
    // which random decimal values would hardly reach. NaN and infinity are dropped because the
    // writer refuses them.
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
  }
  for (double d : values) {
    JSON::Value v;
    v = d;
    JSON::Value back;
    ASSERT_TRUE(JSON::Value::Parse(v.GetString(), back)) << jsontest::Narrow(v.GetString());
    // A whole number such as 100.0 must be written with its ".0"; otherwise it would read back as
    // an integer.
    ASSERT_EQ(back.Type(), JSON::Type_Double);
    ASSERT_TRUE(SameBits(static_cast<double>(back), d)) << jsontest::Narrow(v.GetString());
  }
}

// ---- the routes agree -----------------------------------------------------------------------

TEST(JsonParser, RoutesAgreeOnMutatedTexts) {
  const std::vector<std::string> seeds = {
      R"({"id":17,"name":"Пульт \"1\"","on":true,"v":[1.5,-2e3,null,{"x":[]}],"s":"a\/b\u0416"})",
      R"([0,-0,1e+2,0.5e-1,"\t",{"a":{"b":{"c":[false]}}}])",
      "\xEF\xBB\xBF  {\"\xF0\x9F\x98\x80\" : [ 12 , \"\\ud83d\\ude00\" ] }  ",
      "-9223372036854775808",
      "\"unterminated",
      "[1,2,3]",
      "{\"a\":1,\"a\":2}",
  };
  // Picked byte by byte, so the two-byte letter is inserted in halves and, with the bytes 80 and
  // FF, yields broken UTF-8 as well as broken JSON.
  const std::string alphabet = "{}[]\",:.-+eE0123456789tfnrul \\/\t\nxя\x80\xFF";
  std::mt19937 rng(12345);
  int checked = 0;
  for (const std::string& seed : seeds) {
    ParseAll(seed);
    for (int i = 0; i < 3000; ++i) {
      std::string t = seed;
      const int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits; ++e) {
        // Edits add up and can empty a short text, so the empty case is handled apart: a remainder
        // by zero is undefined, and erasing or replacing needs a character to act on.
        const size_t pos = t.empty() ? 0 : rng() % t.size();
        const char c = alphabet[rng() % alphabet.size()];
        switch (rng() % 3) {
          case 0:
            if (!t.empty()) t.erase(pos, 1);
            break;
          case 1: t.insert(pos, 1, c); break;
          default:
            if (!t.empty()) t[pos] = c;
            break;
        }
      }
      // The result is dropped on purpose: no outcome is expected for a mutated text, only that the
      // routes agree, which ParseAll checks itself.
      ParseAll(t);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3000 * static_cast<int>(seeds.size()));
}

TEST(JsonParser, Utf8TextReadsAsItsDecodedForm) {
  // Invalid sequences anywhere make the whole text its ASCII widening; a cut-off one is dropped.
  const std::vector<Case> cases = {
      {"[\"\xD0\x96\"]", "[\"\xD0\x96\"]"},
      {"[\"\xD0\x96\"] \xFF", "[\"??\"]"},
      {"[\"\xC0\x80\"]", "[\"??\"]"},                // overlong
      {"[\"\xED\xA0\x80\"]", "[\"\xED\xA0\x80\"]"},  // encoded surrogate, passed through
      {"[\"\xF4\x90\x80\x80\"]", "[\"????\"]"},      // above U+10FFFF
      {"[1] \xE2\x82", "[1]"},
      {"\"\xE2\x82", "#19"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAll(c.text), c.expected) << c.text;
  }

  // The same through the value, which checks the text while it reads it: an invalid sequence
  // past the value, past a NUL or deep in a long string still turns the whole text to ASCII.
  const std::string longText(40, 'x');
  // The first two texts are built with explicit lengths so that the bytes behind the inner NUL
  // belong to the input. In the ASCII form each byte of a multibyte character becomes its own
  // question mark, so the two-byte letter turns into two.
  const std::pair<std::string, std::wstring> valueCases[] = {
      {std::string("[\"\xD0\x96\"]\0\xFF", 9), L"[\"??\"]"},
      {std::string("[\"\xD0\x96\"]\0\xD0\x96", 10), L"[\"\u0416\"]"},
      {"[\"" + longText + "\xD0\x96" + longText + "\xC3(\"]",
       L"[\"" + std::wstring(40, L'x') + L"??" + std::wstring(40, L'x') + L"?(\"]"},
      {"[\"" + longText + "\xF0\x9F\x98\x80\"] \xE2\x82", L"[\"" + std::wstring(40, L'x') + L"\xD83D\xDE00\"]"},
  };
  for (const auto& [bytes, written] : valueCases) {
    JSON::Value v;
    ASSERT_TRUE(JSON::Value::Parse(bytes, v)) << bytes;
    EXPECT_EQ(v.GetString(), written) << bytes;
  }

  // Lone lead and trail bytes stand beside complete characters, so neighbouring picks may join
  // into a valid character or stay broken.
  std::mt19937 rng(99);
  const std::string pieces[] = {
      "[",    "]",    "\"",           "a", ",",       "1", "\xD0", "\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3",
      "\x80", "\xFF", "\xED\xA0\x80", " ", "\\u0416", "{", "}",    ":"};
  for (int i = 0; i < 20000; ++i) {
    std::string t = rng() % 2 ? "[\"" : "{\"k\":\"";
    const int n = static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) t += pieces[rng() % std::size(pieces)];
    // The same ending is added to texts that began as an object, where it does not match. Such
    // failures are wanted: both sides must then fail alike.
    if (rng() % 2) t += "\"]";
    JSON::Value fromBytes;
    JSON::Value fromWide;
    const bool okBytes = JSON::Value::Parse(t, fromBytes);
    // This side decodes the whole text before parsing, while the call above checks the bytes as it
    // reads them; the two must not differ in result or in written form.
    const bool okWide = JSON::Value::Parse(text::UTF8_UTF16(t), fromWide);
    ASSERT_EQ(okBytes, okWide) << t;
    if (okBytes) {
      ASSERT_EQ(fromBytes.GetString(), fromWide.GetString()) << t;
    }
  }
}

// ---- files --------------------------------------------------------------------------------

TEST(JsonParser, ParsesFilesWithOrWithoutByteOrderMark) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  auto write = [&dir](const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the returned path is opened for parsing.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return text::UTF8_UTF16(dir / name);
  };
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::ParseFile(write("plain.json", "{\"a\":\"\xD0\x96\"}"), v));
  EXPECT_EQ(v.GetString(), L"{\"a\":\"\u0416\"}");
  EXPECT_TRUE(JSON::Value::ParseFile(write("bom.json", "\xEF\xBB\xBF [1, 2]"), v));
  EXPECT_EQ(v.GetString(), L"[1,2]");
  EXPECT_FALSE(JSON::Value::ParseFile(write("bad.json", "[1,"), v));

  // Empty and missing files leave the value as it was.
  v = 5;
  // Contrast with the syntax error above and with FailedParseLeavesWhatWasBuilt: when there is no
  // text to parse, the 5 must survive.
  EXPECT_FALSE(JSON::Value::ParseFile(write("empty.json", ""), v));
  EXPECT_FALSE(JSON::Value::ParseFile(text::UTF8_UTF16(dir / "missing.json"), v));
  EXPECT_EQ(static_cast<int>(v), 5);
}

}  // namespace
