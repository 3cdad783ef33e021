/*
 * Checks a collector that keeps statistics as a JSON tree addressed by slash-separated paths.
 * AddNode creates the levels of a path and may set a display name, DelNode removes a subtree, and
 * the owner writes values directly into the public root. Successful edits raise the changed flag,
 * which the tests lower by hand beforehand to see whether a call sets it.
 */
#include "core/metrics/StatisticCollector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives null when some level of the path is missing, which the tests use to check for absence.
const JSON::Value* Node(const JSON::Value& root, const wchar_t* path) { return root.FindMultiKey(path, L'/'); }

}  // namespace

TEST(StatisticCollector, AddNodeMakesEveryLevelAnObject) {
  auto collector = CreateStatisticCollector();
  ASSERT_NE(collector, nullptr);
  EXPECT_TRUE(collector->changed);
  EXPECT_EQ(collector->GetValue().Type(), JSON::Type_Undefined);

  collector->changed = false;
  // An empty path is refused even with a name, and neither the flag nor the tree changes.
  EXPECT_FALSE(collector->AddNode(L"", L"nothing"));
  EXPECT_FALSE(collector->changed);
  EXPECT_EQ(collector->root.Type(), JSON::Type_Undefined);

  EXPECT_TRUE(collector->AddNode(L"Core/CPU", std::nullopt));
  EXPECT_TRUE(collector->changed);
  const JSON::Value tree = collector->GetValue();
  ASSERT_NE(Node(tree, L"Core"), nullptr);
  EXPECT_EQ(Node(tree, L"Core")->Type(), JSON::Type_Object);
  ASSERT_NE(Node(tree, L"Core/CPU"), nullptr);
  EXPECT_EQ(Node(tree, L"Core/CPU")->Type(), JSON::Type_Object);
  // Without a display name the new node stays empty; no "name" key is added.
  EXPECT_EQ(Node(tree, L"Core/CPU")->ObjectSize(), 0u);
}

TEST(StatisticCollector, DisplayNames) {
  StatisticCollector collector;
  collector.AddNode(L"Core", L"Общая статистика");
  // A missing name leaves the earlier one in place, while a given one replaces it, as the next
  // call shows.
  collector.AddNode(L"Core", std::nullopt);
  EXPECT_EQ(static_cast<const std::wstring&>(collector.root[L"Core"][L"name"]), L"Общая статистика");
  collector.AddNode(L"Core", L"Core");
  EXPECT_EQ(static_cast<const std::wstring&>(collector.root[L"Core"][L"name"]), L"Core");

  // The owner's values live beside the names.
  collector.AddNode(L"Core/CPU/min", L"Минимум");
  collector.root.At(L"Core/CPU/min", L'/')[L"val"] = 12.5;
  const JSON::Value* min = Node(collector.root, L"Core/CPU/min");
  EXPECT_EQ(static_cast<double>((*min)[L"val"]), 12.5);
  EXPECT_EQ(static_cast<const std::wstring&>((*min)[L"name"]), L"Минимум");
}

TEST(StatisticCollector, DelNode) {
  StatisticCollector collector;
  collector.AddNode(L"Core/CPU/min", std::nullopt);
  collector.AddNode(L"Core/Memory/total", std::nullopt);
  const JSON::Value before = collector.GetValue();

  // The path breaks off at its second level. The call must fail without creating that level or
  // touching its neighbours.
  EXPECT_FALSE(collector.DelNode(L"Core/Missing/min"));
  EXPECT_EQ(collector.root.GetMap().size(), before.GetMap().size());
  EXPECT_NE(Node(collector.root, L"Core/CPU/min"), nullptr);

  collector.changed = false;
  // Deleting an inner node takes its children along, here min, while the sibling Memory branch
  // stays.
  EXPECT_TRUE(collector.DelNode(L"Core/CPU"));
  EXPECT_TRUE(collector.changed);
  EXPECT_EQ(Node(collector.root, L"Core/CPU"), nullptr);
  EXPECT_NE(Node(collector.root, L"Core/Memory/total"), nullptr);
}
