// Compiled once the JSON text writer (JSON::Value::GetString) is on this branch: rename to .cpp.
#include "core/metrics/StatisticCollector.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The compact JSON text, then the local time as YYYY/MM/DD HH:MM:SS.mmm.
bool SplitText(const std::wstring& text, std::wstring& json) {
  static const std::wregex stamp(LR"((.*)\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");
  std::wsmatch match;
  if (!std::regex_match(text, match, stamp)) return false;
  json = match[1];
  return true;
}

}  // namespace

TEST(StatisticCollectorText, TreeThenLocalTime) {
  StatisticCollector collector;
  std::wstring json;
  ASSERT_TRUE(SplitText(collector.Get(), json));
  EXPECT_EQ(json, L"");  // an empty tree has no JSON text

  collector.AddNode(L"Core/CPU", std::nullopt);
  collector.AddNode(L"Core", L"Общая статистика");
  collector.AddNode(L"Core/CPU/max", std::nullopt);
  collector.root.At(L"Core/CPU/max", L'/')[L"val"] = 7L;
  collector.changed = true;
  const std::wstring text = collector.Get();
  ASSERT_TRUE(SplitText(text, json)) << text;
  EXPECT_EQ(json, L"{\"Core\":{\"CPU\":{\"max\":{\"val\":7}},\"name\":\"Общая статистика\"}}");
  EXPECT_FALSE(collector.changed);
}

TEST(StatisticCollectorText, TextIsKeptUntilAChange) {
  StatisticCollector collector;
  collector.AddNode(L"Core", std::nullopt);
  const std::wstring first = collector.Get();
  EXPECT_EQ(collector.Get(), first);
  EXPECT_FALSE(collector.AddNode(L"", std::nullopt));
  EXPECT_EQ(collector.Get(), first);
  collector.root[L"Core"][L"val"] = 1L;  // written directly, not marked: the old text stays
  EXPECT_EQ(collector.Get(), first);
  collector.changed = true;
  std::wstring json;
  ASSERT_TRUE(SplitText(collector.Get(), json));
  EXPECT_EQ(json, L"{\"Core\":{\"val\":1}}");
}
