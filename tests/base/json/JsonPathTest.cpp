#include "base/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonTestUtil.h"

using namespace jsontest;

namespace {

// {"a": {"b": 1, "": 2}, "n": 5, "u": <undefined>}
JSON::Value Sample() {
  JSON::Value v;
  v[L"a"][L"b"] = 1;
  v[L"a"][L""] = 2;
  v[L"n"] = 5;
  v[L"u"];
  return v;
}

std::string Lookup(const JSON::Value& v, const wchar_t* path) {
  return Outcome([&]() -> std::string {
    const JSON::Value* found = v.FindMultiKey(path, L'/');
    return found == nullptr ? "null" : Show(static_cast<int>(*found));
  });
}

TEST(JsonPath, FindMultiKey) {
  const JSON::Value v = Sample();
  const struct {
    const wchar_t* path;
    std::string expected;
  } cases[] = {
      {L"n", "5"},
      {L"a/b", "1"},
      {L"a//", "! invalid key"},  // the part after the second separator is empty
      {L"a/", "! invalid key"},
      {L"x/", "null"},  // absent before the trailing separator is found out
      {L"", "! invalid key"},
      {L"x/b", "null"},
      {L"a/x", "null"},
      {L"n/b", "! access object{} item for non-object object"},
      {L"u/b", "! access object{} item for non-object object"},
      {L"n/b/c", "! access object{} item for non-object object"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(v, c.path), c.expected) << Narrow(c.path);

  JSON::Value withEmpty;
  withEmpty[L""][L"b"] = 3;
  EXPECT_EQ(Lookup(withEmpty, L"/b"), "3");  // a name of length zero
  EXPECT_EQ(Lookup(Int(1), L"b"), "! access object{} item for non-object object");
}

TEST(JsonPath, AtCreatesEveryPart) {
  JSON::Value v;
  JSON::Value& b = v.At(L"a/b", L'/');
  EXPECT_EQ(v.Type(), JSON::Type_Object);
  EXPECT_EQ(v[L"a"].Type(), JSON::Type_Object);
  EXPECT_EQ(v[L"a"].ObjectSize(), 1u);
  EXPECT_EQ(&v[L"a"][L"b"], &b);
  EXPECT_EQ(b.Type(), JSON::Type_Undefined);

  b = 9;
  EXPECT_EQ(&v.At(L"a/b", L'/'), &b);  // present members are reused
  EXPECT_EQ(static_cast<int>(v.At(L"a.b", L'.')), 9);

  JSON::Value e;
  e.At(L"", L'/') = 1;
  e.At(L"x/", L'/') = 2;
  EXPECT_EQ(static_cast<int>(e[L""]), 1);
  EXPECT_EQ(static_cast<int>(e[L"x"][L""]), 2);

  JSON::Value s = Sample();
  EXPECT_EQ(Outcome([&] { return s.At(L"n/b", L'/').Type(); }), "! access object{} item for non-object object");
  EXPECT_EQ(s[L"n"].Type(), JSON::Type_Int);
}

TEST(JsonPath, DeleteMultiKey) {
  const struct {
    const wchar_t* path;
    std::string expected;
  } cases[] = {
      {L"a/b", "true"},    {L"a/x", "false"}, {L"x/b", "false"}, {L"n/b", "false"},
      {L"a/b/c", "false"}, {L"a/", "true"},   {L"n", "true"},
  };
  for (const auto& c : cases) {
    JSON::Value v = Sample();
    EXPECT_EQ(Outcome([&] { return v.DeleteMultiKey(c.path, L'/'); }), c.expected) << Narrow(c.path);
  }

  JSON::Value v = Sample();
  EXPECT_TRUE(v.DeleteMultiKey(L"a/b", L'/'));
  EXPECT_EQ(v[L"a"].Find(L"b"), nullptr);
  EXPECT_NE(v[L"a"].Find(L""), nullptr);

  // An undefined member reached by the path becomes an empty object, as Delete(name) does.
  EXPECT_FALSE(v.DeleteMultiKey(L"u/x", L'/'));
  EXPECT_EQ(v[L"u"].Type(), JSON::Type_Object);

  // Without a separator the rules of Delete(name) apply to the value itself.
  JSON::Value number = Int(3);
  EXPECT_EQ(Outcome([&] { return number.DeleteMultiKey(L"b", L'/'); }),
            "! attempt to delete subobject{} for non-object");
  JSON::Value fresh;
  EXPECT_FALSE(fresh.DeleteMultiKey(L"", L'/'));
  EXPECT_EQ(fresh.Type(), JSON::Type_Object);
  JSON::Value withEmpty;
  withEmpty[L""] = 1;
  EXPECT_TRUE(withEmpty.DeleteMultiKey(L"", L'/'));
}

}  // namespace
