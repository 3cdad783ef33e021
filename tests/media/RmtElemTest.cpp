// Remote elements: hex conversions, the JSON form and list shapes, the counted text form (round
// trips, preroll digits, names without braces, over-long parts, truncated and malformed texts).
#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "JsonTestSupport.h"
#include "MediaTestEnv.h"
#include "base/json/JsonValue.h"
#include "media/elements/RmtElem.h"

namespace {

using media::RmtElem;
using media::RmtElemList;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;
using Bytes = RmtElem::Bytes;

// Goes through the public setters, so the tests build elements the way a caller would. The extra
// string has no parameter here and keeps its default, which the JSON test then expects as an empty
// "ExtStr".
RmtElem Element(std::wstring name, std::vector<std::wstring> dst, std::wstring shortName, Bytes cmd, bool atStart,
                std::uint32_t preroll) {
  RmtElem e;
  e.SetName(name);
  e.SetDst(dst);
  e.SetShName(shortName);
  e.SetCmd(cmd);
  e.SetAtStart(atStart);
  e.SetPreroll(preroll);
  return e;
}

TEST(RmtElem, HexConversions) {
  const RmtElem e;
  // No bytes give an empty text even when the prefix is asked for, not a bare "0x".
  EXPECT_EQ(e.BytesToHex({}, true), L"");
  EXPECT_EQ(e.BytesToHex({0x0A, 0xFF}, false), L"0aff");
  EXPECT_EQ(e.BytesToHex({0x0A, 0xFF}, true), L"0x0aff");
  struct Case {
    const wchar_t* text;
    Bytes bytes;
  };
  // Digits pair up from the left, so "abc" is AB and then a lone c read as 0C. Only a lower-case
  // "0x" counts as a prefix: in "0X0a" the pair "0X" is taken as data and gives 00, then "0a"
  // gives 0A. A pair that is not hexadecimal still yields a zero byte, as "zz" shows.
  const Case cases[] = {
      {L"0aff", {0x0A, 0xFF}},
      {L"0x0aff", {0x0A, 0xFF}},
      {L"0AFF", {0x0A, 0xFF}},
      {L"abc", {0xAB, 0x0C}},
      {L"0X0a", {0x00, 0x0A}},
      {L"zz", {0x00}},
      {L"0x", {}},
      {L"0x0", {0x00}},
      {L"0xA", {0x0A}},
      {L"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(e.HexToBytes(c.text), c.bytes) << std::string(c.text, c.text + std::wcslen(c.text));
}

TEST(RmtElem, JsonFormAndLists) {
  const RmtElem e = Element(L"A", {L"x"}, L"s", {0x0A, 0xFF}, true, 5);
  JSON::Value value;
  e.GetToJson(value);
  EXPECT_EQ(value.GetString(), LR"({"AtStart":1,"Cmd":"0x0aff","ExtStr":"","Name":"A","Preroll":5,"ShName":"s"})");
  RmtElem read;
  // A destination is set beforehand so that the read has something to clear; an empty list
  // afterwards proves the reset, not just a missing member.
  read.SetDst({L"kept?"});
  ASSERT_TRUE(read.SetFromJson(value));
  EXPECT_TRUE(read.GetDst().empty());  // destinations live in the text form only
  EXPECT_EQ(read.GetCmd(), (Bytes{0x0A, 0xFF}));
  // Reads into the same object again. The flag was on and the command held two bytes, so the
  // expectations show that mistyped members fall back to defaults while the read as a whole still
  // succeeds.
  ASSERT_TRUE(read.SetFromJson(Parsed(LR"({"AtStart":"1","Preroll":-1,"Cmd":7,"Name":null})")));
  EXPECT_FALSE(read.GetAtStart());
  EXPECT_EQ(read.GetPreroll(), 4294967295u);  // the signed rendering
  EXPECT_TRUE(read.GetCmd().empty());

  // One element writes an object, two an array; the reader appends.
  RmtElemList one{std::make_shared<RmtElem>(e)};
  JSON::Value owner;
  media::RmtListToJson(owner, one);
  EXPECT_EQ(owner[L"RMT"][L"ELEM"].Type(), JSON::Type_Object);
  RmtElemList two{std::make_shared<RmtElem>(e), std::make_shared<RmtElem>()};
  // Writes into the same owner, so the single object from the first call has to be replaced by the
  // array.
  media::RmtListToJson(owner, two);
  EXPECT_EQ(owner[L"RMT"][L"ELEM"].ArraySize(), 2u);
  RmtElemList list;
  ASSERT_TRUE(media::RmtListFromJson(owner, list));
  // The second read of the same two elements brings the list to four, since the reader does not
  // clear what it is given.
  ASSERT_TRUE(media::RmtListFromJson(owner, list));
  EXPECT_EQ(list.size(), 4u);

  struct Case {
    const wchar_t* json;
    bool result;
    std::size_t count;
  };
  // The result tells whether RMT.ELEM was found, not whether it held elements: a string there
  // gives true with an empty list. Inside an array, entries that are not objects are skipped, so
  // [{},3,{}] gives two.
  const Case cases[] = {
      {LR"({"RMT":{"ELEM":{"Name":"a"}}})", true, 1},
      {LR"({"RMT":{"ELEM":[{},3,{}]}})", true, 2},
      {LR"({"RMT":{"ELEM":"x"}})", true, 0},
      {LR"({"RMT":{}})", false, 0},
      {L"{}", false, 0},
      {LR"({"RMT":[1]})", false, 0},
      {L"[]", false, 0},
  };
  for (const Case& c : cases) {
    RmtElemList got;
    // Starts as the opposite of the expected result, so a call that throws before assigning fails
    // the next check too.
    bool result = !c.result;
    EXPECT_NO_THROW(result = media::RmtListFromJson(Parsed(c.json), got));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(got.size(), c.count);
  }
}

TEST(RmtElem, TextFormRoundTrips) {
  // Three empty parts with three-digit counts make nine zeros, the start flag one more and the
  // preroll eight: 18 in all.
  EXPECT_EQ(RmtElem().GetToString(), std::string(18, '0'));
  const RmtElem a = Element(L"A", {L"x", L"y"}, L"s", {0x0A, 0xFF}, true, 5);
  // The name part "A{DST=x,y}" has 10 characters, hence 010; then 001 and "s"; then 002 for two
  // command bytes, although they take four hex digits; then 1 for the flag and 00000101, which is
  // 5 in binary.
  EXPECT_EQ(a.GetToString(), "010A{DST=x,y}001s0020aff100000101");

  struct Case {
    RmtElem element;
    std::wstring name;  // as read back
    std::vector<std::wstring> dst;
  };
  // A list with one empty destination has to stay different from no destinations at all. Accented
  // letters must survive the narrow text. 0x1FF keeps its low byte and comes back as 255.
  const Case cases[] = {
      {Element(L"A", {L"x", L"y"}, L"s", {0x0A, 0xFF}, true, 5), L"A", {L"x", L"y"}},
      {Element(L"Name only", {}, L"", {}, false, 0), L"Name only", {}},  // a name part without "{"
      {Element(L"\u00C9t\u00E9", {L""}, L"\u00E9", {1, 2, 3}, false, 1), L"\u00C9t\u00E9", {L""}},
      {Element(L"p", {}, L"q", {}, false, 2), L"p", {}},
      {Element(L"p", {}, L"q", {}, true, 0x1FF), L"p", {}},  // the text holds the low 8 bits
  };
  RmtElemList list;
  for (const Case& c : cases) list.push_back(std::make_shared<RmtElem>(c.element));
  // Text already in the string must stay in front, because the writer appends; the five characters
  // of "kept:" are cut off again before reading.
  std::string text = "kept:";
  media::RmtListToString(list, text);
  RmtElemList read;
  media::RmtListFromString(text.substr(5), read);
  ASSERT_EQ(read.size(), std::size(cases));
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i]->GetName(), cases[i].name) << i;
    EXPECT_EQ(read[i]->GetDst(), cases[i].dst) << i;
    EXPECT_EQ(read[i]->GetShName(), cases[i].element.GetShName()) << i;
    EXPECT_EQ(read[i]->GetCmd(), cases[i].element.GetCmd()) << i;
    EXPECT_EQ(read[i]->GetAtStart(), cases[i].element.GetAtStart()) << i;
    EXPECT_EQ(read[i]->GetPreroll(), cases[i].element.GetPreroll() & 0xFFu) << i;  // binary digits read as such
  }
  // Writing the read elements again gives the same text even for the 0x1FF element, because its
  // high bit was already gone from the first text.
  std::string again;
  media::RmtListToString(read, again);
  EXPECT_EQ(again, text.substr(5));
}

TEST(RmtElem, MalformedTextsEndTheList) {
  // A sound element goes before most of the bad texts, so a count of 1 shows that what was read
  // before the fault is kept.
  const std::string good = Element(L"A", {}, L"s", {0x0A}, false, 3).GetToString();
  struct Case {
    std::string text;
    std::size_t read;
  };
  // The counts are what lets the reader find the next part, so it cannot resume after a bad one.
  // "999A" announces 999 characters and holds one; the shortened copy lacks its last preroll
  // digit; "00" is too short for even one count.
  const Case cases[] = {
      {good + good, 2},
      {good + "abc", 1},                            // a count that is not a number
      {good + "-01", 1},                            // a negative count
      {good + good.substr(0, good.size() - 1), 1},  // shorter than its counts
      {good + "999A", 1},
      {good + "001A001s0010a0zzzzzzzz", 1},  // a preroll that does not read
      {good + "001A001s0010a00000000f", 2},  // not binary: read as hexadecimal
      {std::string("00"), 0},
  };
  for (const Case& c : cases) {
    RmtElemList list;
    media::RmtListFromString(c.text, list);
    EXPECT_EQ(list.size(), c.read) << c.text;
  }
  RmtElemList hex;
  // The eight digits are tried as binary first; the f rules that out, so 0000000f is read as
  // hexadecimal 15. Digits such as 00000011 stay binary and mean 3, not 17.
  media::RmtListFromString("001A001s0010a00000000f", hex);
  EXPECT_EQ(hex[0]->GetPreroll(), 15u);
}

TEST(RmtElem, OverLongPartsAreLeftOutWithALogLine) {
  // Earlier tests may have logged the same message, and the last check counts lines.
  mediatest::ClearLog();
  const std::wstring longText(1000, L'n');
  // Three-digit counts end at 999. The first three elements exceed that by one in the name, the
  // short name and the command; the fourth sits exactly on the limit. Its command is counted in
  // bytes, so 999 passes although it takes 1998 hex digits.
  RmtElemList list{std::make_shared<RmtElem>(Element(longText, {}, L"s", {}, false, 0)),
                   std::make_shared<RmtElem>(Element(L"ok", {}, longText, {}, false, 0)),
                   std::make_shared<RmtElem>(Element(L"ok", {}, L"s", Bytes(1000, 1), false, 0)),
                   std::make_shared<RmtElem>(Element(std::wstring(999, L'n'), {}, L"s", Bytes(999, 1), true, 0))};
  std::string text;
  media::RmtListToString(list, text);
  RmtElemList read;
  media::RmtListFromString(text, read);
  // An element that is left out must add nothing to the text. A half-written one would shift the
  // counts and the last element could not be read.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->GetName().size(), 999u);
  EXPECT_EQ(read[0]->GetCmd().size(), 999u);
  EXPECT_EQ(mediatest::LogTextsWith(L"longer than 999 bytes").size(), 3u);
}

}  // namespace
