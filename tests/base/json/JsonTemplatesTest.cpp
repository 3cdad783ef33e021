#include "base/json/JsonValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonTestUtil.h"

using namespace jsontest;

namespace {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

Point PointFrom(const JSON::Value& v) { return Point{v[L"x"], v[L"y"]}; }

void PointTo(JSON::Value& v, const Point& p) {
  v[L"x"] = p.x;
  v[L"y"] = p.y;
}

TEST(JsonTemplates, TryGetFallsBackToTheDefault) {
  JSON::Value v;
  v[L"int"] = 5;
  v[L"big"] = 5000000000L;
  v[L"text"] = L"t";
  v[L"dbl"] = 2.5;
  v[L"flag"] = true;
  v[L"neg"] = -1;

  EXPECT_EQ(v.TryGet<int>(L"int", 7), 5);
  EXPECT_EQ(v.TryGet<int>(L"missing", 7), 7);
  EXPECT_EQ(v.TryGet<int>(L"text", 7), 7);
  EXPECT_EQ(v.TryGet<int>(L"big", 7), 7);
  EXPECT_EQ(v.TryGet<int>(L"dbl", 7), 7);
  EXPECT_EQ(Kind(JSON::Type_Array).TryGet<int>(L"int", 7), 7);
  EXPECT_EQ(JSON::Value().TryGet<int>(L"int", 7), 7);
  EXPECT_EQ(v.TryGet<unsigned int>(L"neg", 3u), 3u);
  EXPECT_EQ(v.TryGet<double>(L"int", 0.0), 5.0);
  EXPECT_EQ(v.TryGet<bool>(L"flag", false), true);
  EXPECT_EQ(v.TryGet<std::wstring>(L"text", L"def"), L"t");
  EXPECT_EQ(v.TryGet<std::wstring>(L"int", L"def"), L"def");
  const JSON::Value copy = v.TryGet<JSON::Value>(L"dbl", JSON::Value());
  EXPECT_EQ(static_cast<double>(copy), 2.5);

  EXPECT_EQ(v.TryGet<std::optional<float>>(L"dbl", std::nullopt), std::optional<float>(2.5f));
  EXPECT_EQ(v.TryGet<std::optional<unsigned long>>(L"neg", std::nullopt), std::optional<unsigned long>(~0ul));
  EXPECT_EQ(v.TryGet<std::optional<bool>>(L"text", std::optional<bool>(true)), std::optional<bool>(true));
  EXPECT_EQ(v.TryGetOpt<int>(L"int"), std::optional<int>(5));
  EXPECT_EQ(v.TryGetOpt<int>(L"big"), std::nullopt);
  EXPECT_EQ(v.TryGetOpt<std::wstring>(L"text"), std::optional<std::wstring>(L"t"));
  EXPECT_EQ(v.TryGetOpt<float>(L"missing"), std::nullopt);
}

TEST(JsonTemplates, TryGetArrayStopsAtTheFirstFailure) {
  JSON::Value v;
  v[0] = 1;
  v[1] = L"two";
  v[2] = 3;
  std::vector<int> out = {9, 9, 9, 9};
  EXPECT_FALSE(v.TryGetArray(out));
  EXPECT_EQ(out, std::vector<int>{1});

  std::vector<std::wstring> texts = {L"old"};
  EXPECT_FALSE(Int(1).TryGetArray(texts));
  EXPECT_TRUE(texts.empty());

  JSON::Value names;
  names[0] = L"a";
  names[1] = L"b";
  EXPECT_TRUE(names.TryGetArray(texts));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"a", L"b"}));

  JSON::Value holder;
  holder[L"list"] = names;
  holder[L"num"] = 1;
  texts = {L"old"};
  EXPECT_TRUE(holder.TryGetArray(L"list", texts));
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_FALSE(holder.TryGetArray(L"missing", texts));
  EXPECT_TRUE(texts.empty());
  texts = {L"old"};
  EXPECT_FALSE(holder.TryGetArray(L"num", texts));
  EXPECT_TRUE(texts.empty());
  texts = {L"old"};
  EXPECT_FALSE(names.TryGetArray(L"list", texts));  // not an object
  EXPECT_TRUE(texts.empty());
}

TEST(JsonTemplates, RecordArraysRoundTrip) {
  const std::vector<Point> points = {{1, 2}, {3, 4}};
  JSON::Value v;
  EXPECT_TRUE(v.SetArray<Point>(L"points", points, PointTo));
  EXPECT_EQ(v[L"points"].ArraySize(), 2u);

  std::vector<Point> back;
  EXPECT_TRUE(v.TryGetArray<Point>(L"points", back, PointFrom));
  EXPECT_EQ(back, points);
  EXPECT_TRUE(v[L"points"].TryGetArray<Point>(back, PointFrom));
  EXPECT_EQ(back, points);

  v[L"points"][1][L"y"] = L"bad";
  EXPECT_FALSE(v.TryGetArray<Point>(L"points", back, PointFrom));
  EXPECT_EQ(back, std::vector<Point>{points[0]});
}

TEST(JsonTemplates, SetArrayReplacesTheElements) {
  JSON::Value v;
  const std::vector<std::wstring> three = {L"a", L"b", L"c"};
  EXPECT_TRUE(v.SetArray(L"names", three));
  EXPECT_TRUE(v.SetArray(L"names", std::vector<std::wstring>{L"z"}));
  ASSERT_EQ(v[L"names"].ArraySize(), 1u);
  EXPECT_EQ(static_cast<const std::wstring&>(v[L"names"][0]), L"z");

  std::vector<std::wstring> empty;
  EXPECT_TRUE(v.SetArray(L"none", empty));
  EXPECT_EQ(v[L"none"].Type(), JSON::Type_Array);

  v[L"num"] = 1;
  EXPECT_EQ(Outcome([&] { return v.SetArray(L"num", three); }),
            "! invalid set type attempt; object already has another type");
  JSON::Value number = Int(1);
  EXPECT_EQ(Outcome([&] { return number.SetArray(L"x", three); }), "! access object{} item for non-object object");
}

}  // namespace
