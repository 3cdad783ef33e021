#include "base/json/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/json/JsonTestUtil.h"

using namespace jsontest;

namespace {

enum class Read { Bool, Short, Int, Long, UShort, UInt, ULong, Double, Float, WString, View };

std::string ReadAs(const JSON::Value& v, Read read) {
  switch (read) {
    case Read::Bool: return Outcome([&] { return static_cast<bool>(v); });
    case Read::Short: return Outcome([&] { return static_cast<short>(v); });
    case Read::Int: return Outcome([&] { return static_cast<int>(v); });
    case Read::Long: return Outcome([&] { return static_cast<long>(v); });
    case Read::UShort: return Outcome([&] { return static_cast<unsigned short>(v); });
    case Read::UInt: return Outcome([&] { return static_cast<unsigned int>(v); });
    case Read::ULong: return Outcome([&] { return static_cast<unsigned long>(v); });
    case Read::Double: return Outcome([&] { return static_cast<double>(v); });
    case Read::Float: return Outcome([&] { return static_cast<float>(v); });
    case Read::WString: return Outcome([&] { return static_cast<const std::wstring&>(v); });
    case Read::View: return Outcome([&] { return std::wstring(static_cast<std::wstring_view>(v)); });
  }
  return "?";
}

struct ReadCase {
  JSON::Value value;
  Read read;
  std::string expected;
};

TEST(JsonValue, NewValueIsUndefined) {
  JSON::Value v;
  EXPECT_EQ(v.Type(), JSON::Type_Undefined);
  EXPECT_EQ(ReadAs(v, Read::Bool), "! access numeric value for object with another type");
  EXPECT_EQ(sizeof(JSON::Value), 40u);  // kept compact: documents hold millions of them
}

TEST(JsonValue, TypedReadsFollowKindAndRangeRules) {
  const std::string wrongInt = "! access 'int' value for object with another type";
  const std::string wrongUInt = "! access 'unsigned int' value for object with another type";
  const std::string wrongDouble = "! access 'double' value for object with another type";
  const std::string wrongText = "! access 'wstring' value for non-string object";
  const std::vector<ReadCase> cases = {
      // bool
      {Lit(JSON::Literal_True), Read::Bool, "true"},
      {Lit(JSON::Literal_False), Read::Bool, "false"},
      {Lit(JSON::Literal_Null), Read::Bool, "false"},
      {Lit(JSON::Literal_None), Read::Bool, "false"},
      {Int(0), Read::Bool, "false"},
      {Int(-7), Read::Bool, "true"},
      {Dbl(0.0), Read::Bool, "false"},
      {Dbl(std::nan("")), Read::Bool, "true"},
      {Str(L"true"), Read::Bool, "! access numeric value for object with another type"},
      {Kind(JSON::Type_Object), Read::Bool, "! access numeric value for object with another type"},
      // signed 16 and 32 bits
      {Int(32767), Read::Short, "32767"},
      {Int(-32768), Read::Short, "-32768"},
      {Int(32768), Read::Short, "! overflow 'int16_t' value"},
      {Int(-32769), Read::Short, "! overflow 'int16_t' value"},
      {Int(INT_MAX), Read::Int, "2147483647"},
      {Int(INT_MIN), Read::Int, "-2147483648"},
      {Int(3000000000), Read::Int, "! overflow 'int32_t' value"},
      {Int(-2147483649), Read::Int, "! overflow 'int32_t' value"},
      {Dbl(5.0), Read::Int, wrongInt},
      {Dbl(5.0), Read::Short, wrongInt},
      {Str(L"5"), Read::Int, wrongInt},
      {Lit(JSON::Literal_True), Read::Int, wrongInt},
      {JSON::Value(), Read::Int, wrongInt},
      // signed 64 bits
      {Int(LONG_MIN), Read::Long, "-9223372036854775808"},
      {Dbl(1.0), Read::Long, "! access 'int64_t' value for object with another type"},
      // unsigned
      {Int(65535), Read::UShort, "65535"},
      {Int(65536), Read::UShort, "! overflow 'uint16_t' value"},
      {Int(-1), Read::UShort, "! overflow 'uint16_t' value"},
      {Int(4294967295), Read::UInt, "4294967295"},
      {Int(4294967296), Read::UInt, "! overflow 'uint32_t' value"},
      {Int(-1), Read::UInt, "! overflow 'uint32_t' value"},
      {Dbl(1.0), Read::UInt, wrongUInt},
      {Dbl(1.0), Read::UShort, wrongUInt},
      {Int(-1), Read::ULong, "18446744073709551615"},
      {Str(L"1"), Read::ULong, "! access 'uint64_t' value for object with another type"},
      // floating point
      {Int(5), Read::Double, "5"},
      {Dbl(2.5), Read::Double, "2.5"},
      {Dbl(0.1), Read::Float, Show(0.1f)},
      {Int(3), Read::Float, "3"},
      {Dbl(1e300), Read::Float, "! overflow 'float' value"},
      {Dbl(-std::numeric_limits<double>::infinity()), Read::Float, "! overflow 'float' value"},
      {Dbl(-3.5e38), Read::Float, "! overflow 'float' value"},
      {Dbl(3.4e38), Read::Float, Show(3.4e38f)},
      {Str(L"2.5"), Read::Double, wrongDouble},
      {Lit(JSON::Literal_Null), Read::Float, wrongDouble},
      // text
      {Str(L"abc"), Read::WString, "abc"},
      {Str(L"abc"), Read::View, "abc"},
      {Int(1), Read::WString, wrongText},
      {Kind(JSON::Type_Array), Read::View, wrongText},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(ReadAs(cases[i].value, cases[i].read), cases[i].expected) << "case " << i;
  }
}

TEST(JsonValue, TextReadRefersToTheStoredString) {
  JSON::Value v;
  v = L"stored";
  const std::wstring& ref = v;
  const std::wstring_view view = v;
  EXPECT_EQ(&ref, &static_cast<const std::wstring&>(v));
  EXPECT_EQ(view.data(), ref.data());
}

TEST(JsonValue, AssignmentsSetKindAndDropOtherContent) {
  JSON::Value v;
  v[L"a"] = 1;
  v[L"b"][0] = L"x";
  v = 42;  // a number over an object discards the members
  EXPECT_EQ(v.Type(), JSON::Type_Int);
  EXPECT_EQ(static_cast<long>(v), 42);
  EXPECT_EQ(ReadAs(v, Read::WString), "! access 'wstring' value for non-string object");

  v = static_cast<unsigned long>(ULONG_MAX);  // bit for bit
  EXPECT_EQ(static_cast<long>(v), -1);
  v = static_cast<short>(-5);
  EXPECT_EQ(static_cast<long>(v), -5);
  v = static_cast<unsigned short>(65535);
  EXPECT_EQ(static_cast<long>(v), 65535);
  v = static_cast<unsigned int>(4294967295u);
  EXPECT_EQ(static_cast<long>(v), 4294967295);

  v = true;
  EXPECT_EQ(v.Type(), JSON::Type_Literal);
  EXPECT_TRUE(static_cast<bool>(v));
  v = JSON::Literal_Null;
  EXPECT_EQ(v.Type(), JSON::Type_Literal);
  EXPECT_FALSE(static_cast<bool>(v));

  v = 1.5;
  EXPECT_EQ(v.Type(), JSON::Type_Double);
  v = std::wstring_view(L"view");
  EXPECT_EQ(static_cast<const std::wstring&>(v), L"view");
  std::wstring moved(100, L'm');
  v = std::move(moved);
  EXPECT_EQ(static_cast<const std::wstring&>(v), std::wstring(100, L'm'));
  const std::wstring copied = L"copied";
  v = copied;
  EXPECT_EQ(static_cast<const std::wstring&>(v), L"copied");

  v = JSON::Value();
  EXPECT_EQ(v.Type(), JSON::Type_Undefined);
}

// The source of an assignment may live inside the value it replaces.
TEST(JsonValue, AssignmentFromOwnContent) {
  JSON::Value v;
  v[L"name"] = std::wstring(50, L'n');
  v = static_cast<const std::wstring&>(v[L"name"]);
  EXPECT_EQ(static_cast<const std::wstring&>(v), std::wstring(50, L'n'));

  JSON::Value w;
  w[L"inner"][L"x"] = 1;
  w = w[L"inner"];
  EXPECT_EQ(static_cast<int>(w[L"x"]), 1);
  EXPECT_EQ(w.ObjectSize(), 1u);

  JSON::Value m;
  m[0][0] = L"deep";
  m = std::move(m[0]);
  EXPECT_EQ(static_cast<const std::wstring&>(m[0]), L"deep");

  JSON::Value self;
  self[L"k"] = 3;
  JSON::Value& alias = self;
  self = alias;
  self = std::move(alias);
  EXPECT_EQ(static_cast<int>(self[L"k"]), 3);
}

TEST(JsonValue, ConstAccessErrors) {
  const JSON::Value array = [] {
    JSON::Value a;
    a[1] = 10;
    return a;
  }();
  const JSON::Value object = [] {
    JSON::Value o;
    o[L"b"] = 2;
    return o;
  }();
  const JSON::Value emptyObject = Kind(JSON::Type_Object);
  const JSON::Value number = Int(1);

  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[1]); }), "10");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[-1]); }), "! access array[] element with negative index");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(number[-1]); }), "! access array[] element with negative index");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(number[0]); }), "! access array[] element for non-array object");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[2u]); }),
            "! index out of array bounds in array[] element access");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[static_cast<short>(5)]); }),
            "! index out of array bounds in array[] element access");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[2ul]); }),
            "! index out of array bounds in array[] element access");

  EXPECT_EQ(Outcome([&] { return static_cast<int>(object[L"b"]); }), "2");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(array[L"b"]); }), "! access object{} item for non-object object");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(emptyObject[L"b"]); }), "! access item in empty object{}");
  EXPECT_EQ(Outcome([&] { return static_cast<int>(object[std::wstring_view(L"a")]); }),
            "! key not found in object{} for item access");

  EXPECT_EQ(object.Find(L"a"), nullptr);
  EXPECT_EQ(emptyObject.Find(L"a"), nullptr);
  EXPECT_EQ(Outcome([&] { return array.Find(L"a") == nullptr; }), "! access object{} item for non-object object");

  EXPECT_EQ(Outcome([&] { return array.ArraySize(); }), "2");
  EXPECT_EQ(Outcome([&] { return object.ArraySize(); }), "! access array[] size for non-array object");
  EXPECT_EQ(Outcome([&] { return object.ObjectSize(); }), "1");
  EXPECT_EQ(Outcome([&] { return array.ObjectSize(); }), "! access array[] size for non-array object");
  EXPECT_EQ(Outcome([&] { return array.GetMap().size(); }), "! map access for a non-map object");
  EXPECT_EQ(Outcome([&] {
              array.EnumSubObjects([](const std::wstring&, const JSON::Value&) {});
              return 0;
            }),
            "! enumerate object{} items for non-object object");
}

TEST(JsonValue, FindExGivesTheStoredName) {
  JSON::Value v;
  v[L"alpha"] = 1;
  const std::wstring query = L"alpha";
  const auto [name, value] = v.FindEx(query);
  EXPECT_EQ(name, L"alpha");
  EXPECT_NE(name.data(), query.data());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(static_cast<int>(*value), 1);
  EXPECT_EQ(v.FindEx(L"beta").second, nullptr);
  EXPECT_TRUE(v.FindEx(L"beta").first.empty());
  EXPECT_EQ(Int(1).FindEx(L"alpha").second, nullptr);
}

TEST(JsonValue, CreatingAccessByName) {
  JSON::Value v;
  JSON::Value& x = v[L"x"];
  EXPECT_EQ(v.Type(), JSON::Type_Object);
  EXPECT_EQ(v.ObjectSize(), 1u);
  EXPECT_EQ(x.Type(), JSON::Type_Undefined);
  EXPECT_EQ(&v[std::wstring(L"x")], &x);  // the same member, not a second one

  JSON::Value null = Lit(JSON::Literal_Null);
  EXPECT_EQ(Outcome([&] { return null[L"x"].Type(); }), "! access object{} item for non-object object");
  EXPECT_EQ(null.Type(), JSON::Type_Literal);
}

TEST(JsonValue, CreatingAccessByIndex) {
  JSON::Value v;
  v[3] = 7;
  EXPECT_EQ(v.ArraySize(), 4u);
  for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(v[i].Type(), JSON::Type_Undefined);
  v[static_cast<unsigned short>(5)] = 1;
  v[5ul] = 2;
  EXPECT_EQ(v.ArraySize(), 6u);
  EXPECT_EQ(static_cast<int>(v[5]), 2);

  std::vector<JSON::Value> kinds = {JSON::Value(), Kind(JSON::Type_Array), Kind(JSON::Type_Object), Int(1)};
  for (JSON::Value& k : kinds) {
    const JSON::ObjectType_t before = k.Type();
    EXPECT_EQ(Outcome([&] { return k[-1].Type(); }), "! access array[] element with negative index");
    EXPECT_EQ(Outcome([&] { return k[-1L].Type(); }), "! access array[] element with negative index");
    EXPECT_EQ(k.Type(), before);
  }
  JSON::Value object = Kind(JSON::Type_Object);
  EXPECT_EQ(Outcome([&] { return object[0].Type(); }), "! access array[] element for non-array object");

  // Filling an array element by element.
  JSON::Value big;
  for (unsigned i = 0; i < 100000; ++i) big[i] = static_cast<int>(i);
  EXPECT_EQ(big.ArraySize(), 100000u);
  EXPECT_EQ(static_cast<int>(big[99999]), 99999);
}

TEST(JsonValue, MembersAreSortedByNameWhateverTheInsertionOrder) {
  JSON::Value v;
  const wchar_t* names[] = {L"b", L"ab", L"a", L"", L"B", L"\u00e9", L"a\u0001", L"zz", L"a"};
  for (const wchar_t* n : names) v[n] = 1;
  std::vector<std::wstring> order;
  v.EnumSubObjects([&](const std::wstring& name, const JSON::Value&) { order.push_back(name); });
  const std::vector<std::wstring> expected = {L"", L"B", L"a", L"a\u0001", L"ab", L"b", L"zz", L"\u00e9"};
  EXPECT_EQ(order, expected);

  const std::map<std::wstring, JSON::Value> map = v.GetMap();
  ASSERT_EQ(map.size(), expected.size());
  EXPECT_EQ(map.begin()->first, L"");
  v[L"a"] = 2;
  EXPECT_EQ(static_cast<int>(map.at(L"a")), 1);  // a copy
}

// References to members are not disturbed when other members come and go.
TEST(JsonValue, MemberReferencesSurviveOtherMembers) {
  JSON::Value v;
  JSON::Value& m = v[L"m"];
  m = L"keep";
  for (int i = 0; i < 1000; ++i) v[L"k" + std::to_wstring(i)] = i;
  v[L"a"] = 1;
  v.Delete(L"k5");
  EXPECT_EQ(&m, v.Find(L"m"));
  EXPECT_EQ(static_cast<const std::wstring&>(m), L"keep");
}

// A parsed object holds exactly its members; adding to it, deleting from it and adding again
// must not move the members that stay, nor lose their order or content.
TEST(JsonValue, ParsedMembersSurviveLaterInsertionsAndDeletions) {
  JSON::Value v;
  ASSERT_TRUE(JSON::Value::Parse(std::string(R"({"f":6,"b":"two","d":{"x":[1]}})"), v));
  const JSON::Value* b = v.Find(L"b");
  const JSON::Value* d = v.Find(L"d");
  const JSON::Value* f = v.Find(L"f");
  for (int i = 0; i < 40; ++i) v[L"c" + std::to_wstring(i)] = i;  // beyond the parsed room
  for (int i = 0; i < 40; i += 2) EXPECT_TRUE(v.Delete(L"c" + std::to_wstring(i)));
  EXPECT_TRUE(v.Delete(L"d"));
  v[L"e"] = L"five";  // takes a freed place
  v[L"a"][L"y"] = 1;
  EXPECT_EQ(b, v.Find(L"b"));
  EXPECT_EQ(f, v.Find(L"f"));
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(v.Find(L"d"), nullptr);
  EXPECT_EQ(static_cast<const std::wstring&>(*b), L"two");
  EXPECT_EQ(static_cast<int>(*f), 6);

  std::wstring expected = LR"({"a":{"y":1},"b":"two")";
  std::vector<std::wstring> odd;
  for (int i = 1; i < 40; i += 2) odd.push_back(L"c" + std::to_wstring(i));
  std::sort(odd.begin(), odd.end());
  for (const std::wstring& name : odd) expected += L",\"" + name + L"\":" + name.substr(1);
  expected += LR"(,"e":"five","f":6})";
  EXPECT_EQ(v.GetString(), expected);
  EXPECT_EQ(v.ObjectSize(), 24u);

  // A copy is a tree of its own, although it shares the names.
  JSON::Value copy(v);
  copy.Delete(L"b");
  copy[L"b"] = 2;
  EXPECT_EQ(v.GetString(), expected);
  EXPECT_EQ(static_cast<int>(copy[L"b"]), 2);
}

TEST(JsonValue, SetTypeAndArraySize) {
  EXPECT_EQ(Outcome([] {
              JSON::Value v;
              v.SetType(JSON::Type_Literal);
              return static_cast<bool>(v);
            }),
            "false");
  const std::vector<std::pair<JSON::ObjectType_t, std::string>> fresh = {
      {JSON::Type_Int, "0"}, {JSON::Type_Double, "0"}, {JSON::Type_String, ""}};
  for (const auto& [type, shown] : fresh) {
    JSON::Value v;
    v.SetType(type);
    EXPECT_EQ(v.Type(), type);
    EXPECT_EQ(ReadAs(v, type == JSON::Type_String ? Read::WString : Read::Double), shown);
  }

  JSON::Value object = Kind(JSON::Type_Object);
  EXPECT_EQ(Outcome([&] {
              object.SetTypeArray();
              return 0;
            }),
            "! invalid set type attempt; object already has another type");
  object.SetTypeObject();  // the same kind: nothing happens
  EXPECT_EQ(object.Type(), JSON::Type_Object);
  JSON::Value array;
  array[0] = 5;
  array.SetTypeArray();
  EXPECT_EQ(array.ArraySize(), 1u);

  JSON::Value a;
  a[0] = 1;
  a.SetArraySize(3, JSON::Type_Object);
  ASSERT_EQ(a.ArraySize(), 3u);
  EXPECT_EQ(static_cast<int>(a[0]), 1);
  EXPECT_EQ(a[1].Type(), JSON::Type_Object);
  EXPECT_EQ(a[2].ObjectSize(), 0u);
  a.SetArraySize(1, JSON::Type_Undefined);
  EXPECT_EQ(a.ArraySize(), 1u);
  EXPECT_EQ(static_cast<int>(a[0]), 1);
  a.SetArraySize(2, JSON::Type_Undefined);
  EXPECT_EQ(a[1].Type(), JSON::Type_Undefined);

  JSON::Value fresh2;
  fresh2.SetArraySize(2, JSON::Type_String);
  EXPECT_EQ(static_cast<const std::wstring&>(fresh2[1]), L"");
  JSON::Value text = Str(L"t");
  EXPECT_EQ(Outcome([&] {
              text.SetArraySize(2, JSON::Type_Int);
              return 0;
            }),
            "! invalid set type attempt; object already has another type");
  EXPECT_EQ(static_cast<const std::wstring&>(text), L"t");
}

TEST(JsonValue, ClearAndDeleteAll) {
  JSON::Value v;
  v[L"a"][0] = 1;
  v.Clear();
  EXPECT_EQ(v.Type(), JSON::Type_Undefined);

  JSON::Value fresh;
  fresh.ClearArray();
  EXPECT_EQ(fresh.Type(), JSON::Type_Array);
  fresh[4] = 1;
  fresh.ClearArray();
  EXPECT_EQ(fresh.ArraySize(), 0u);
  JSON::Value object = Kind(JSON::Type_Object);
  EXPECT_EQ(Outcome([&] {
              object.ClearArray();
              return 0;
            }),
            "! invalid clear array attempt; object is not an array");

  JSON::Value array;
  array[2] = 1;
  JSON::Value members;
  members[L"x"] = 1;
  JSON::Value text = Str(L"abc");
  EXPECT_TRUE(array.DeleteAll());
  EXPECT_TRUE(members.DeleteAll());
  EXPECT_TRUE(text.DeleteAll());
  EXPECT_EQ(array.ArraySize(), 0u);
  EXPECT_EQ(members.ObjectSize(), 0u);
  EXPECT_EQ(static_cast<const std::wstring&>(text), L"");
  for (JSON::Value other : {JSON::Value(), Int(1), Dbl(1), Lit(JSON::Literal_Null)}) {
    EXPECT_EQ(Outcome([&] { return other.DeleteAll(); }),
              "! attempt to delete all content; must be object/array/string");
  }
}

TEST(JsonValue, DeleteByNameAndIndex) {
  JSON::Value fresh;
  EXPECT_FALSE(fresh.Delete(L"x"));
  EXPECT_EQ(fresh.Type(), JSON::Type_Object);

  JSON::Value v;
  v[L"a"] = 1;
  v[L"b"] = 2;
  EXPECT_TRUE(v.Delete(L"a"));
  EXPECT_FALSE(v.Delete(L"a"));
  EXPECT_EQ(v.ObjectSize(), 1u);
  JSON::Value number = Int(1);
  EXPECT_EQ(Outcome([&] { return number.Delete(L"a"); }), "! attempt to delete subobject{} for non-object");

  JSON::Value a;
  for (int i = 0; i < 4; ++i) a[i] = i;
  a.Delete(1ul);
  ASSERT_EQ(a.ArraySize(), 3u);
  EXPECT_EQ(static_cast<int>(a[1]), 2);
  EXPECT_EQ(static_cast<int>(a[2]), 3);
  EXPECT_EQ(Outcome([&] {
              a.Delete(3ul);
              return 0;
            }),
            "! index out of array bounds in array delete element");
  EXPECT_EQ(Outcome([&] {
              v.Delete(0ul);
              return 0;
            }),
            "! attempt to delete array element for non-array value");
}

TEST(JsonValue, ObjectStartsEmpty) {
  JSON::Object o;
  EXPECT_EQ(o.Type(), JSON::Type_Object);
  EXPECT_EQ(o.ObjectSize(), 0u);
  o = 5;  // still a value of any kind
  EXPECT_EQ(o.Type(), JSON::Type_Int);
}

TEST(JsonException, KeepsAtMost255Characters) {
  const std::string longText(300, 'x');
  const JSON::Exception e(longText.c_str());
  EXPECT_EQ(std::string(e.what()), longText.substr(0, 255));
  EXPECT_STREQ(JSON::Exception("short").what(), "short");
}

}  // namespace
