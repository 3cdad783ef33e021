// The rules all REST records share: conversions of members, lists that keep what they can read,
// text maps, the model-specific part chosen by its key, masked log texts, the notification base.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/TestLog.h"
#include "rest/Notify.h"
#include "rest/RecordRules.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

// What each member kind reads from each kind of JSON value ("-" is nothing).
TEST(RecordRules, ConversionsOfMembers) {
  struct Case {
    const wchar_t* json;
    const char* text;
    const char* flag;
    const char* u32;
    const char* i32;
    const char* u64;
    const char* real;
  };
  const Case cases[] = {
      {L"\"x\"", "x", "-", "-", "-", "-", "-"},
      {L"5", "-", "1", "5", "5", "5", "5"},
      {L"0", "-", "0", "0", "0", "0", "0"},
      {L"5.0", "-", "1", "-", "-", "-", "5"},
      {L"2.5", "-", "1", "-", "-", "-", "2.5"},
      {L"-1", "-", "1", "-", "-1", "-", "-1"},
      {L"4294967295", "-", "1", "4294967295", "-", "4294967295", "4294967295"},
      {L"4294967296", "-", "1", "-", "-", "4294967296", "4294967296"},
      {L"-2147483649", "-", "1", "-", "-", "-", "-2147483649"},
      {L"true", "-", "1", "-", "-", "-", "-"},
      {L"false", "-", "0", "-", "-", "-", "-"},
      {L"null", "-", "0", "-", "-", "-", "-"},
      {L"[]", "-", "-", "-", "-", "-", "-"},
      {L"{}", "-", "-", "-", "-", "-", "-"},
  };
  auto show = [](const auto& value) -> std::string {
    if (!value) return "-";
    if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, std::wstring>) {
      return text::UTF16_UTF8(*value);
    } else {
      std::ostringstream out;
      out << std::setprecision(15) << *value;
      return out.str();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    const JSON::Value owner = Json(std::wstring(L"{\"K\":") + c.json + L"}");
    EXPECT_EQ(show(Rules::Get<std::wstring>(owner, L"K")), c.text);
    EXPECT_EQ(show(Rules::Get<bool>(owner, L"K")), c.flag);
    EXPECT_EQ(show(Rules::Get<std::uint32_t>(owner, L"K")), c.u32);
    EXPECT_EQ(show(Rules::Get<std::int32_t>(owner, L"K")), c.i32);
    EXPECT_EQ(show(Rules::Get<std::uint64_t>(owner, L"K")), c.u64);
    EXPECT_EQ(show(Rules::Get<double>(owner, L"K")), c.real);
    // Keys match exactly: another letter case is a missing key.
    EXPECT_FALSE(Rules::Get<bool>(owner, L"k").has_value());
  }
  // A real beyond float's range does not convert (an infinity could not be written back).
  EXPECT_FALSE(Rules::Get<float>(Json(L"{\"K\":1e300}"), L"K").has_value());
  EXPECT_EQ(Rules::Get<float>(Json(L"{\"K\":-2.5}"), L"K"), -2.5f);
  // An owner that is no object has no members and raises nothing on a defaulting read.
  EXPECT_FALSE(Rules::Get<std::wstring>(Json(L"[1]"), L"K").has_value());
  EXPECT_EQ(Rules::Get<std::uint32_t>(Json(L"7"), L"K", 9u), 9u);
  EXPECT_THROW(Rules::FindDirect(Json(L"7"), L"K"), JSON::Exception);
}

TEST(RecordRules, EnumerationTextsAreExact) {
  auto toText = [](int v) { return std::wstring(v == 1 ? L"One" : v == 2 ? L"Two" : L""); };
  auto fromText = [](const std::wstring& t) { return t == L"One" ? 1 : t == L"Two" ? 2 : 0; };
  EXPECT_EQ(Rules::Exact(std::wstring(L"Two"), toText, fromText), 2);
  EXPECT_FALSE(Rules::Exact(std::wstring(L"two"), toText, fromText).has_value());
  EXPECT_FALSE(Rules::Exact(std::nullopt, toText, fromText).has_value());
  EXPECT_EQ(Rules::Map(std::wstring(L"x"), [](const std::wstring& t) { return t.size(); }), 1u);
}

// A record whose reader looks a key up directly, and one that only uses defaulting reads.
struct Strict {
  std::wstring Id;
  bool FromJson(const JSON::Value& in) {
    Id = Rules::Get<std::wstring>(in, L"Id", {});
    Rules::FindDirect(in, L"Nested");
    return true;
  }
  void ToJson(JSON::Value& out) const { out[L"Id"] = Id; }
};
struct Lenient {
  std::uint32_t Index = 0;
  bool FromJson(const JSON::Value& in) {
    Index = Rules::Get<std::uint32_t>(in, L"Index", 0u);
    return true;
  }
  void ToJson(JSON::Value& out) const { out[L"Index"] = Index; }
};

TEST(RecordRules, ListsKeepEveryElementTheyCanRead) {
  test::TestLog log;
  const JSON::Value owner = Json(LR"({"L":[{"Id":"a"},7,{"Id":"b"},"x",{"Id":"c"}]})");
  std::vector<Strict> strict;
  EXPECT_FALSE(Rules::ReadList(owner, L"L", strict));
  ASSERT_EQ(strict.size(), 3u);
  EXPECT_EQ(strict[2].Id, L"c");
  EXPECT_EQ(log.Count(L"RestApi: element 1 of \"L\" left out: access object{} item for non-object object"), 1u);
  EXPECT_EQ(log.Count(L"RestApi: element 3 of \"L\" left out"), 1u);

  // A reader that never raises makes a default record of an element that is no object.
  std::vector<Lenient> lenient;
  EXPECT_TRUE(Rules::ReadList(Json(LR"({"L":[{"Index":1},7,{"Index":3}]})"), L"L", lenient));
  ASSERT_EQ(lenient.size(), 3u);
  EXPECT_EQ(lenient[1].Index, 0u);

  lenient.resize(2);
  EXPECT_TRUE(Rules::ReadList(Json(LR"({"L":{"Index":1}})"), L"L", lenient));
  EXPECT_TRUE(lenient.empty());

  std::optional<std::vector<Lenient>> optional;
  Rules::ReadOptList(Json(LR"({"L":"x"})"), L"L", optional);
  ASSERT_TRUE(optional.has_value());
  EXPECT_TRUE(optional->empty());
  Rules::ReadOptList(Json(LR"({})"), L"L", optional);
  EXPECT_FALSE(optional.has_value());
  EXPECT_THROW(Rules::ReadOptList(Json(L"[]"), L"L", optional), JSON::Exception);

  std::vector<std::wstring> texts;
  EXPECT_FALSE(Rules::ReadTexts(Json(LR"(["a",1,"b"])").FindEx(L"").second, texts));
  const JSON::Value array = Json(LR"(["a",1,"b"])");
  EXPECT_FALSE(Rules::ReadTexts(&array, texts));
  EXPECT_EQ(texts, std::vector<std::wstring>{L"a"});

  JSON::Value out;
  Rules::WriteList(out, L"L", std::vector<Lenient>{});
  Rules::WriteTexts(out, L"T", {L"b", L"a"});
  Rules::WriteList(out, L"A", std::vector<Lenient>{Lenient{2}});
  EXPECT_EQ(out.GetString(), LR"({"A":[{"Index":2}],"L":[],"T":["b","a"]})");
}

TEST(RecordRules, TextMaps) {
  Rules::TextMap map{{L"old", L"x"}};
  const JSON::Value owner = Json(LR"({"M":{"":"e","a":"1","b":2,"c":null,"d":"4"}})");
  Rules::ReadTextMap(owner.FindEx(L"M").second, map);
  EXPECT_EQ(map, (Rules::TextMap{{L"a", L"1"}, {L"d", L"4"}}));
  const JSON::Value wrong = Json(LR"(["a"])");
  Rules::ReadTextMap(&wrong, map);
  EXPECT_TRUE(map.empty());
  JSON::Value out;
  Rules::WriteTextMap(out, L"M", map);
  EXPECT_EQ(out.GetString(), LR"({"M":{}})");
}

struct AltA {
  static constexpr wchar_t Name[] = L"ASpecific";
  std::optional<bool> Flag;
  bool FromJson(const JSON::Value& in) {
    Flag = Rules::Get<bool>(in, L"Flag");
    return true;
  }
  void ToJson(JSON::Value& out) const { Rules::PutOpt(out, L"Flag", Flag); }
};
struct AltB {
  static constexpr wchar_t Name[] = L"BSpecific";
  bool FromJson(const JSON::Value&) { return true; }
  void ToJson(JSON::Value&) const {}
};
using Part = std::variant<std::monostate, AltA, AltB>;
constexpr std::array<Rules::AlternativeReader<Part>, 2> kOrder{Rules::ReaderOf<AltB, Part>(),
                                                               Rules::ReaderOf<AltA, Part>()};

TEST(RecordRules, ModelSpecificPartByKey) {
  Part part = AltA{};
  // The order of the readers decides, not the order of the alternatives.
  Rules::ReadVariant(Json(LR"({"ASpecific":{"Flag":true},"BSpecific":5})"), part, kOrder);
  EXPECT_EQ(part.index(), 2u);
  Rules::ReadVariant(Json(LR"({"ASpecific":{"Flag":true}})"), part, kOrder);
  ASSERT_EQ(part.index(), 1u);
  EXPECT_EQ(std::get<AltA>(part).Flag, true);
  Rules::ReadVariant(Json(LR"({"aspecific":{}})"), part, kOrder);
  EXPECT_EQ(part.index(), 0u);
  EXPECT_THROW(Rules::ReadVariant(Json(L"3"), part, kOrder), JSON::Exception);

  JSON::Value out;
  Rules::WriteVariant(out, Part{});
  EXPECT_EQ(out.Type(), JSON::Type_Undefined);
  Rules::WriteVariant(out, Part{AltA{}});
  Rules::WriteVariant(out, Part{AltB{}});
  // Nothing is unsendable: an alternative with nothing set is an empty object.
  EXPECT_EQ(out.GetString(), LR"({"ASpecific":{},"BSpecific":{}})");
}

TEST(RecordRules, LogTextsMaskSecrets) {
  EXPECT_EQ(Rules::MaskedLogText(Json(LR"({"Password":"p","Sip":{"StartDiagnosticsSessionId":"s"},"Title":"t"})")),
            LR"({"Password":"***","Sip":{"StartDiagnosticsSessionId":"***"},"Title":"t"})");
}

class TestNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"TestNotify";
  TestNotify() : Notify(Name) {}
};

TEST(NotifyBase, TypeNameIsTheClassName) {
  TestNotify notify;
  EXPECT_EQ(notify.TypeName(), L"TestNotify");
  JSON::Value empty;
  notify.ToJson(empty);
  EXPECT_EQ(empty.GetString(), LR"({"Type":"TestNotify"})");
  JSON::Value other = Json(LR"({"Type":"Old","X":1})");
  notify.ToJson(other);
  EXPECT_EQ(other.GetString(), LR"({"Type":"TestNotify","X":1})");
  // "Type" chose the class; what it holds never renames the object, whatever its kind.
  for (const wchar_t* text :
       {LR"({"Type":5})", LR"({"Type":null})", LR"({})", LR"([1])", LR"("s")", LR"({"Type":"DeviceChangeNotify"})"}) {
    EXPECT_TRUE(notify.FromJson(Json(text)));
    EXPECT_EQ(notify.TypeName(), L"TestNotify") << text::UTF16_UTF8(text);
  }
}

}  // namespace
