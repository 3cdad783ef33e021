// Element and phono type names before and after the hooks; user attributes and their values:
// JSON in both list shapes, the "Value" text split at ";", tolerant and failing reads, the
// database form through a fake loader, removal.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "FakeDbLoader.h"
#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/MediaElemJson.h"
#include "media/elements/MediaElemType.h"
#include "media/elements/UserAttribute.h"

namespace {

using media::MediaElemType;
using media::PhonoElemType;
using media::UserAttribute;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// Flattens the values to their names in list order, so one comparison covers count, order,
// duplicates and empty names. Entries are dereferenced without a null check.
std::vector<std::wstring> Names(const UserAttribute& attribute) {
  std::vector<std::wstring> names;
  for (const auto& v : attribute.GetValues()) names.push_back(v->GetName());
  return names;
}

// The hooks work on state shared by the whole process, so the final init call has to run for later
// tests to find the names again. The checks between the two hooks are EXPECT, not ASSERT, since a
// failing ASSERT would leave the function before that call.
TEST(MediaElemTypes, NamesBeforeAndAfterTheHooks) {
  EXPECT_EQ(media::MediaElemTypeToName(MediaElemType::Phono), L"Phono");
  // 2 and 17 have no name. While the names are loaded this gives an empty string; after the term
  // hook the same 2 gives "Invalid".
  EXPECT_EQ(media::MediaElemTypeToName(static_cast<MediaElemType>(2)), L"");
  EXPECT_EQ(media::MediaElemTypeToName(static_cast<MediaElemType>(17)), L"");
  EXPECT_EQ(media::MediaElemTypeNameToEnum(L"Movie"), MediaElemType::Movie);
  for (const wchar_t* text : {L"movie", L"Movie ", L"Invalid", L""}) {
    EXPECT_EQ(media::MediaElemTypeNameToEnum(text), MediaElemType::Invalid) << text;
  }
  EXPECT_EQ(media::PhonoElemTypeToName(PhonoElemType::News), L"News");
  EXPECT_EQ(media::PhonoElemTypeToName(static_cast<PhonoElemType>(6)), L"");
  EXPECT_EQ(media::PhonoElemTypeNameToEnum(L"Jingles"), PhonoElemType::Jingles);
  EXPECT_EQ(media::PhonoElemTypeNameToEnum(L""), PhonoElemType::Undefined);

  media::impl::term_module_media_elem();
  EXPECT_EQ(media::MediaElemTypeToName(MediaElemType::Phono), L"Invalid");
  EXPECT_EQ(media::MediaElemTypeToName(static_cast<MediaElemType>(2)), L"Invalid");
  EXPECT_EQ(media::PhonoElemTypeToName(PhonoElemType::News), L"Undefined");
  EXPECT_EQ(media::MediaElemTypeNameToEnum(L"Movie"), MediaElemType::Invalid);
  EXPECT_EQ(media::PhonoElemTypeNameToEnum(L"Jingles"), PhonoElemType::Undefined);
  media::impl::init_module_media_elem();
  EXPECT_EQ(media::MediaElemTypeToName(MediaElemType::Movie), L"Movie");
}

TEST(UserAttribute, PredefinedNames) {
  EXPECT_EQ(media::StringToPredefinedAttributeString(L"Artists"), media::PredefinedAttribute::Artists);
  EXPECT_EQ(media::StringToPredefinedAttributeString(L"artists"), media::PredefinedAttribute::None);
  EXPECT_EQ(media::PredefinedAttributeToString(media::PredefinedAttribute::Authors), L"Authors");
  EXPECT_EQ(media::PredefinedAttributeToString(media::PredefinedAttribute::None), L"");
  EXPECT_EQ(media::PredefinedAttributeToString(static_cast<media::PredefinedAttribute>(4)), L"");
}

// The shape follows the number of values: none leaves "Values" out, one is written as a bare
// object, two as an array. A reader has to take both shapes.
TEST(UserAttribute, ValuesListWrittenAsOneObjectOrAnArrayAndReadBack) {
  UserAttribute none(7, L"Mood");
  EXPECT_EQ(Written(none), LR"({"ID":7,"Name":"Mood"})");

  UserAttribute one(7, L"Mood");
  one.AddValue(media::CreateUserAttributeValue(3, L"calm", PhonoElemType::Music));
  EXPECT_EQ(Written(one), LR"({"ID":7,"Name":"Mood","Values":{"ID":3,"Name":"calm"}})");

  UserAttribute two(4294967295u, L"Mood");
  two.AddValue(media::CreateUserAttributeValue(3, L"calm"));
  // Unlike "Value" text in JSON, text passed here is not split at ";", and the value gets id 0.
  two.AddValue(std::wstring(L"a;b"));  // one value holding the whole text
  const std::wstring text = Written(two);
  EXPECT_EQ(text, LR"({"ID":4294967295,"Name":"Mood","Values":[{"ID":3,"Name":"calm"},{"ID":0,"Name":"a;b"}]})");

  // Write, read, write gives the same text; the type is never carried.
  for (const UserAttribute* attribute : {&none, &one, &two}) {
    UserAttribute read;
    ASSERT_TRUE(read.SetFromJson(Parsed(Written(*attribute))));
    EXPECT_EQ(Written(read), Written(*attribute));
    for (const auto& v : read.GetValues()) EXPECT_EQ(v->GetType(), PhonoElemType::Undefined);
  }

  // Reading again appends.
  UserAttribute twice;
  // The two values in the text become four, so a caller who wants to replace the list has to read
  // into a fresh object.
  twice.SetFromJson(Parsed(text));
  twice.SetFromJson(Parsed(text));
  EXPECT_EQ(Names(twice), (std::vector<std::wstring>{L"calm", L"a;b", L"calm", L"a;b"}));
}

// "Values" wins when both members are present, and "Value" is the fallback. Neither a missing nor
// a mistyped member makes the read fail.
TEST(UserAttribute, ReadsValuesAndTheSplitValueText) {
  struct Case {
    const wchar_t* json;
    std::vector<std::wstring> names;
  };
  // Splitting keeps empty parts before and between separators but not after the last one:
  // "pop;;rock" gives three names, ";pop" two and "pop;" one. Empty text gives no value. In an
  // array, the 5 still takes a place, as a value with an empty name.
  const Case cases[] = {
      {LR"({"Values":{"ID":1,"Name":"x"}})", {L"x"}},
      {LR"({"Values":[]})", {}},
      {LR"({"Values":[{"Name":"x"},{"Name":"y"},{"Name":"z"}]})", {L"x", L"y", L"z"}},
      {LR"({"Values":[5,{"Name":"y"}]})", {L"", L"y"}},  // an entry that is not an object
      {LR"({"Values":{"Name":"x"},"Value":"p;q"})", {L"x"}},
      {LR"({"Value":"pop;rock"})", {L"pop", L"rock"}},
      {LR"({"Value":"pop;;rock"})", {L"pop", L"", L"rock"}},
      {LR"({"Value":";pop"})", {L"", L"pop"}},
      {LR"({"Value":"pop;"})", {L"pop"}},
      {LR"({"Value":""})", {}},
      {LR"({"Value":7})", {}},
      {LR"({})", {}},
  };
  for (const Case& c : cases) {
    UserAttribute attribute;
    EXPECT_TRUE(attribute.SetFromJson(Parsed(c.json)));
    EXPECT_EQ(Names(attribute), c.names) << std::string(c.json, c.json + std::wcslen(c.json));
  }
  UserAttribute ids;
  // This text holds both members, and the "p" in it is ignored. The second read supplies index 1;
  // a split part has no id of its own, so it gets 0.
  ids.SetFromJson(Parsed(LR"({"Values":{"ID":1,"Name":"x"},"Value":"p"})"));
  ids.SetFromJson(Parsed(LR"({"Value":"p"})"));
  EXPECT_EQ(ids.GetValues()[0]->GetId(), 1u);
  EXPECT_EQ(ids.GetValues()[1]->GetId(), 0u);
}

// The value starts as 9, "old" and News, so a missing or mistyped member is seen to be set to 0 or
// an empty name instead of keeping what was there.
TEST(UserAttribute, IdsReadFromEitherRenderingAndMistypedMembersAsDefaults) {
  struct Case {
    const wchar_t* json;
    std::uint32_t id;
    const wchar_t* name;
  };
  // Whole numbers from -2147483648 to 4294967295 are taken. Negative ones have 4294967296 added,
  // so -1 becomes 4294967295 and -2147483648 becomes 2147483648. One step beyond either end gives
  // 0, and the text "12" is not parsed.
  const Case cases[] = {
      {LR"({"ID":4294967295,"Name":"n"})", 4294967295u, L"n"},
      {LR"({"ID":-1,"Name":"n"})", 4294967295u, L"n"},  // the signed rendering of the same value
      {LR"({"ID":-2147483648})", 2147483648u, L""},
      {LR"({"ID":-2147483649})", 0, L""},
      {LR"({"ID":4294967296})", 0, L""},
      {LR"({"ID":1.5})", 0, L""},
      {LR"({"ID":"12","Name":5})", 0, L""},
      {LR"({"ID":true,"Name":null})", 0, L""},
  };
  for (const Case& c : cases) {
    media::UserAttributeValue value(9, L"old", PhonoElemType::News);
    EXPECT_TRUE(value.SetFromJson(Parsed(c.json)));
    EXPECT_EQ(value.GetId(), c.id) << std::string(c.json, c.json + std::wcslen(c.json));
    EXPECT_EQ(value.GetName(), c.name);
    EXPECT_EQ(value.GetType(), PhonoElemType::News);  // the type is the caller's
  }
}

// Failure is not the same as no change: id 5 and the name "kept" are cleared, while the list keeps
// "v".
TEST(UserAttribute, ReadsOfNonObjectsFailWithoutThrowing) {
  for (const wchar_t* text : {L"[1,2]", L"\"text\"", L"17", L"null"}) {
    const JSON::Value value = Parsed(text);
    UserAttribute attribute(5, L"kept");
    attribute.AddValue(std::wstring(L"v"));
    EXPECT_FALSE(attribute.SetFromJson(value));
    EXPECT_EQ(attribute.GetId(), 0u);
    EXPECT_EQ(attribute.GetName(), L"");
    EXPECT_EQ(Names(attribute), std::vector<std::wstring>{L"v"});
    // The two factories treat a non-object differently: the attribute one returns null, the value
    // one returns an object with defaults.
    EXPECT_FALSE(media::CreateUserAttribute(value));
    const auto v = media::CreateUserAttributeValue(value);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetId(), 0u);
  }
  // A writer given a value of another kind replaces it.
  JSON::Value target = Parsed(L"[1]");
  UserAttribute(1, L"a").GetToJson(target);
  EXPECT_EQ(target.GetString(), LR"({"ID":1,"Name":"a"})");
}

TEST(UserAttribute, RemoveValueTakesTheFirstOfThatName) {
  UserAttribute attribute;
  for (const wchar_t* name : {L"a", L"b", L"a", L"c"}) attribute.AddValue(std::wstring(name));
  // Plain auto makes a copy of the list, so the removal below does not shift the entries in
  // shared.
  const auto shared = attribute.GetValues();
  attribute.RemoveValue(L"a");
  EXPECT_EQ(Names(attribute), (std::vector<std::wstring>{L"b", L"a", L"c"}));
  attribute.RemoveValue(L"zz");
  attribute.RemoveValue(L"A");
  EXPECT_EQ(Names(attribute), (std::vector<std::wstring>{L"b", L"a", L"c"}));
  EXPECT_EQ(attribute.GetValues()[0], shared[1]);  // copies of the list hold the same objects
}

TEST(UserAttribute, DatabaseFormThroughTheLoader) {
  // Ids arrive as signed 32-bit fields, so -1 is read as 4294967295. Type 3 is read as Music.
  auto loader = std::make_shared<test::FakeDbLoader>(std::map<std::string, test::FakeDbLoader::Field>{
      {"attribs_id", std::int32_t{12}},
      {"attribs_name", std::string("Genre")},
      {"attrib_vals_id", std::int32_t{-1}},
      {"attrib_vals_name", std::string("Caf\xC3\xA9 \xFF\xC3(")},  // valid é, then bad bytes
      {"attrib_vals_type", std::int32_t{3}},
  });
  UserAttribute attribute;
  attribute.SetFromDb(loader);
  // The order of the requests is checked too: the attribute's own fields first, then those of the
  // one value in the same record.
  EXPECT_EQ(loader->asked, (std::vector<std::string>{"attribs_id", "attribs_name", "attrib_vals_id", "attrib_vals_name",
                                                     "attrib_vals_type"}));
  EXPECT_EQ(attribute.GetId(), 12u);
  EXPECT_EQ(attribute.GetName(), L"Genre");
  ASSERT_EQ(attribute.GetValues().size(), 1u);
  const auto& value = *attribute.GetValues()[0];
  EXPECT_EQ(value.GetId(), 4294967295u);
  // 0xFF becomes one replacement. 0xC3 starts a two-byte character, but "(" cannot continue it, so
  // 0xC3 is replaced and "(" is kept.
  EXPECT_EQ(value.GetName(), L"Caf\u00E9 \uFFFD\uFFFD(");
  EXPECT_EQ(value.GetType(), PhonoElemType::Music);

  // The next record adds one more value; missing fields give the defaults.
  loader->fields = {{"attrib_vals_name", std::string("second")}};
  attribute.AddValue(std::static_pointer_cast<media::IDbMediaElemLoader>(loader));
  EXPECT_EQ(Names(attribute), (std::vector<std::wstring>{L"Caf\u00E9 \uFFFD\uFFFD(", L"second"}));
  EXPECT_EQ(attribute.GetValues()[1]->GetId(), 0u);
  const auto category = media::CreateCategoryFromDb(std::make_shared<test::FakeDbLoader>());
  EXPECT_EQ(category->GetName(), L"");
  EXPECT_EQ(category->GetType(), PhonoElemType::Undefined);
}

TEST(MediaElemJson, Utf8WithBadBytesReadsWithReplacements) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  // Each byte of a malformed sequence gets its own U+FFFD, so the three bytes of the surrogate
  // give three. The row with a zero byte passes lengths, because a plain literal would end at the
  // zero.
  const Case cases[] = {
      {"plain", L"plain"},
      {"\xE2\x82\xAC\xF0\x9F\x8E\xB5", L"\u20AC\U0001F3B5"},
      {"\xC0\xAF", L"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"ab\xE2\x82", L"ab\uFFFD\uFFFD"},                  // cut off
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(media::Utf8ToWideReplacing(c.bytes), c.text);
}

}  // namespace
