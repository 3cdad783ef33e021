#include "base/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/json/JsonTestUtil.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"

using namespace jsontest;

namespace {

const std::string kUndefined = "! JSON value undefined: cannot generate text representation";
const std::string kNotFinite = "! JSON value not finite (NaN or infinity): cannot generate text representation";

// The wide text; the UTF-8 writer must give exactly that text converted.
std::wstring Text(const JSON::Value& v) {
  std::wstring wide = v.GetString();
  EXPECT_EQ(v.GetUtf8String(), text::UTF16_UTF8(wide));
  return wide;
}

struct TextCase {
  JSON::Value value;
  std::wstring expected;
};

TEST(JsonWriter, WritesEveryKindCompactly) {
  JSON::Value record;
  record[L"zeta"] = 1;
  record[L"alpha"] = L"a";
  record[L"mid"][0] = true;
  record[L"mid"][1] = JSON::Literal_Null;
  record[L"mid"][2].SetTypeObject();
  record[L"mid"][3].SetTypeArray();
  record[L"Alpha"] = false;

  const std::vector<TextCase> cases = {
      // members in name order (code-unit order: upper case first), whatever the order of adding
      {record, L"{\"Alpha\":false,\"alpha\":\"a\",\"mid\":[true,null,{},[]],\"zeta\":1}"},
      {Kind(JSON::Type_Object), L"{}"},
      {Kind(JSON::Type_Array), L"[]"},
      {Int(0), L"0"},
      {Int(-42), L"-42"},
      {Int(LONG_MIN), L"-9223372036854775808"},
      {Int(LONG_MAX), L"9223372036854775807"},
      // doubles always read back as doubles
      {Dbl(100.0), L"100.0"},
      {Dbl(0.0), L"0.0"},
      {Dbl(-0.0), L"-0.0"},
      {Dbl(0.1), L"0.1"},
      {Dbl(-2.5), L"-2.5"},
      {Dbl(1e300), L"1e300"},
      {Dbl(5e-324), L"5e-324"},
      {Lit(JSON::Literal_True), L"true"},
      {Lit(JSON::Literal_False), L"false"},
      {Lit(JSON::Literal_Null), L"null"},
      {Str(L""), L"\"\""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Text(cases[i].value), cases[i].expected) << "case " << i;
  }
}

TEST(JsonWriter, EscapesOnlyWhatJsonNeeds) {
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"q\"b\\s/", L"\"q\\\"b\\\\s\\/\""},
      {L"\b\t\n\f\r", L"\"\\b\\t\\n\\f\\r\""},
      {std::wstring(1, L'\0') + L"\x0B\x1F\x01", L"\"\\u0000\\u000B\\u001F\\u0001\""},
      {L"\x7F \u00E9\u4E2D\u0416", L"\"\x7F \u00E9\u4E2D\u0416\""},  // DEL and non-ASCII pass
      {L"\xD83D\xDE00", L"\"\xD83D\xDE00\""},                        // parser-made surrogate pair
      {L"\U0001F600", L"\"\U0001F600\""},                            // program-made character
      {L"\U00010022", L"\"\U00010022\""},  // not mistaken for a quotation mark by its low bits
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(JSON::PutJsonString(text), expected);
    std::wstring out = L"x";
    EXPECT_EQ(&JSON::PutJsonString(out, text), &out);
    EXPECT_EQ(out, L"x" + expected);
  }

  JSON::Value v;
  v[L"a\"\n"] = L"/";
  EXPECT_EQ(Text(v), L"{\"a\\\"\\n\":\"\\/\"}");  // names escaped like values
}

// The UTF-8 writer against the conversion of the wide text: runs of ASCII long and short around
// every width of sequence, surrogates written alone, names, and an element beyond U+10FFFF,
// which has no UTF-8 form and empties the whole text.
TEST(JsonWriter, Utf8FormIsTheWideFormConverted) {
  const std::wstring ascii = L"0123456789abcdefghijklmnopqrstuvwxyz";
  const std::vector<std::wstring> texts = {
      ascii,
      ascii + L"\u00E9" + ascii + L"\u4E2D\u0416\n" + ascii.substr(0, 15) + L"\U0001F600" + ascii.substr(0, 17),
      L"\xD83D\xDE00 \xDC00",
      std::wstring(40, L'\u00FF') + L"\"" + std::wstring(33, L'x'),
      std::wstring(L"a") + static_cast<wchar_t>(0x110000) + L"b",
  };
  for (const std::wstring& t : texts) {
    JSON::Value v;
    v[L"\u0416" + t] = t;
    v[L"n"][0] = -1;
    v[L"n"][1] = 2.5;
    Text(v);
    Text(Str(t.c_str()));
    // Read back from both forms (strings then held as UTF-8 by the document): both writers agree.
    for (const bool utf8 : {false, true}) {
      JSON::Value parsed;
      const bool ok = utf8 ? JSON::Value::Parse(v.GetUtf8String(), parsed) : JSON::Value::Parse(v.GetString(), parsed);
      if (ok) Text(parsed);
    }
  }
  EXPECT_EQ(Str(std::wstring(1, static_cast<wchar_t>(0x110000)).c_str()).GetUtf8String(), "");
  EXPECT_EQ(Str(L"\U0010FFFF").GetUtf8String(), "\"\xF4\x8F\xBF\xBF\"");
  EXPECT_THROW(JSON::Value().GetUtf8String(), JSON::Exception);
  EXPECT_THROW(Dbl(std::nan("")).GetUtf8String(), JSON::Exception);
}

TEST(JsonWriter, UndefinedAndNonFiniteValuesThrow) {
  JSON::Value assignedLater;
  assignedLater[L"a"] = 1;
  (void)assignedLater[L"b"];  // created by access, never assigned
  EXPECT_EQ(Outcome([&] { return Text(assignedLater); }), kUndefined);
  EXPECT_EQ(Outcome([] { return Text(JSON::Value()); }), kUndefined);
  EXPECT_EQ(Outcome([] { return Text(Kind(JSON::Type_Literal)); }), kUndefined);

  for (const double bad :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    JSON::Value array;
    array[0] = 1;
    array[1] = bad;
    EXPECT_EQ(Outcome([&] { return Text(array); }), kNotFinite);
    EXPECT_EQ(Outcome([&] { return Text(Dbl(bad)); }), kNotFinite);
  }
}

TEST(JsonWriter, AppendingFormKeepsTextBeforeFailure) {
  JSON::Value v;
  v[L"a"] = 1;
  v[L"b"][0] = L"x";
  v[L"b"][1] = std::nan("");
  std::wstring out = L"prefix:";
  EXPECT_THROW(v.GetString(out), JSON::Exception);
  EXPECT_EQ(out, L"prefix:{\"a\":1,\"b\":[\"x\",");

  JSON::Value fine;
  fine[L"k"] = 2;
  out = L"<";
  EXPECT_EQ(&fine.GetString(out), &out);
  EXPECT_EQ(out, L"<{\"k\":2}");
}

TEST(JsonWriter, WritesDeepValuesWithoutRecursion) {
  constexpr int kDepth = 200000;
  JSON::Value root;
  JSON::Value* node = &root;
  for (int i = 0; i < kDepth; ++i) node = (i % 2 == 0) ? &(*node)[0] : &(*node)[L"k"];
  *node = 7;
  const std::wstring text = root.GetString();
  const size_t opening = static_cast<size_t>(kDepth / 2) * std::wstring(L"[{\"k\":").size();
  ASSERT_EQ(text.size(), opening + 1 + kDepth);
  EXPECT_EQ(text.substr(0, 7), L"[{\"k\":[");
  EXPECT_EQ(text.substr(opening - 1, 5), L":7}]}");
  EXPECT_EQ(text.substr(text.size() - 2), L"}]");
}

}  // namespace
