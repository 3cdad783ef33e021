#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestValues.h"
#include "base/ErrLogTarget.h"
#include "storage/KeyStorage.h"

namespace Storage {

// Reaches the indexes to damage them, as only a fault could.
class KeyStorageTestAccess {
 public:
  static std::map<std::wstring, std::uint64_t>& KeyIndex(KeyStorage& s) { return s.keyIndex_; }
  static std::vector<std::pair<std::wstring, std::shared_ptr<const ValueBase>>>& Entries(KeyStorage& s) {
    return s.entries_;
  }
};

}  // namespace Storage

namespace {

using Storage::KeyStorage;
using Storage::NotifyStruct;
using Storage::SetValuesArgItem;
using test::MakeCounter;
using test::MakePoint;
using Changes = std::vector<NotifyStruct>;

// Every delivery as (who, keys of its changes) lines, for order checks.
struct Journal {
  std::vector<std::wstring> lines;

  Storage::ValueChangedCallback Record(const std::wstring& who) {
    return [this, who](const Changes& changes) {
      std::wstring line = who + L":";
      for (const auto& c : changes) line += L" " + c.key;
      lines.push_back(line);
    };
  }
};

std::vector<std::wstring> Keys(const Storage::IKeyStorage& s) {
  std::vector<std::wstring> keys;
  s.ForEach([&keys](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
    keys.push_back(key);
    return true;
  });
  return keys;
}

class KeyStorageTest : public testing::Test {
 protected:
  KeyStorage store;
  Journal journal;
};

TEST_F(KeyStorageTest, StoresReadsAndRemoves) {
  EXPECT_TRUE(store.IsEmpty());
  const auto a = MakePoint(1), b = MakeCounter(2), c = MakePoint(3);
  store.SetAnyTypeValue(L"a", a, nullptr);
  store.SetAnyTypeValue(L"b", b, nullptr);
  store.SetAnyTypeValue(L"", c, nullptr);  // the empty key is a key like any other
  EXPECT_EQ(store.GetSize(), 3u);
  EXPECT_EQ(store.GetAnyTypeValue(L"a"), a);
  EXPECT_EQ(store.GetAnyTypeValue(L""), c);
  EXPECT_EQ(store.GetAnyTypeValue(L"A"), nullptr);

  // Typed reads check the type id.
  ASSERT_TRUE(store.GetValue<test::PointValue>(L"a"));
  EXPECT_EQ(store.GetValue<test::PointValue>(L"a")->x, 1);
  EXPECT_FALSE(store.GetValue<test::PointValue>(L"b"));
  EXPECT_FALSE(store.GetValue<test::PointValue>(L"none"));

  // Removing a key in the middle moves the last one into its place.
  store.SetAnyTypeValue(L"d", MakeCounter(4), nullptr);
  EXPECT_EQ(Keys(store), (std::vector<std::wstring>{L"a", L"b", L"", L"d"}));
  store.SetAnyTypeValue(L"b", nullptr, nullptr);
  EXPECT_EQ(Keys(store), (std::vector<std::wstring>{L"a", L"d", L""}));
  EXPECT_EQ(store.GetAnyTypeValue(L"b"), nullptr);
  EXPECT_TRUE(store.GetValue<test::CounterValue>(L"d"));

  // A visitor that returns false stops the walk.
  int visited = 0;
  store.ForEach([&visited](const std::wstring&, std::shared_ptr<const Storage::ValueBase>) { return ++visited < 2; });
  EXPECT_EQ(visited, 2);
}

TEST_F(KeyStorageTest, ReadsByType) {
  store.SetAnyTypeValue(L"p1", MakePoint(1), nullptr);
  store.SetAnyTypeValue(L"c1", MakeCounter(1), nullptr);
  store.SetAnyTypeValue(L"p2", MakePoint(2), nullptr);

  std::vector<std::shared_ptr<const Storage::ValueBase>> values{MakeCounter(0)};
  EXPECT_TRUE(store.GetAnyTypeValuesByTypeId(values, L"Point"));
  ASSERT_EQ(values.size(), 3u);  // appended to what was there
  EXPECT_EQ(values[1], store.GetAnyTypeValue(L"p1"));
  EXPECT_EQ(values[2], store.GetAnyTypeValue(L"p2"));
  EXPECT_FALSE(store.GetAnyTypeValuesByTypeId(values, L"Nothing"));
  EXPECT_EQ(values.size(), 3u);

  std::vector<SetValuesArgItem> items;
  EXPECT_TRUE(store.GetValuesByTypeId(items, L"Counter"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].key, L"c1");
  EXPECT_TRUE(store.GetValuesByTypeId(items, L"Nothing"));  // still non-empty from before
  std::vector<SetValuesArgItem> none;
  EXPECT_FALSE(store.GetValuesByTypeId(none, L"Nothing"));

  // Replacing a value by one of another type moves the key between the types.
  store.SetAnyTypeValue(L"p1", MakeCounter(5), nullptr);
  std::vector<std::wstring> points;
  store.ForEachWithType(L"Point", [&points](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
    points.push_back(key);
    return true;
  });
  EXPECT_EQ(points, std::vector<std::wstring>{L"p2"});
  values.clear();
  EXPECT_TRUE(store.GetAnyTypeValuesByTypeId(values, L"Counter"));
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(KeyStorageTest, NotifiesKeyThenTypeThenAny) {
  store.SubscribeAnyValueChanged(journal.Record(L"any"));
  store.SubscribeValueChangedByType(L"Point", journal.Record(L"type"));
  store.SubscribeValueChangedByKey(L"a", journal.Record(L"key1"));
  store.SubscribeValueChangedByKey(L"a", journal.Record(L"key2"));
  store.SubscribeValueChangedByKey(L"b", journal.Record(L"keyB"));

  std::vector<Changes> seen;
  store.SubscribeAnyValueChanged([&seen](const Changes& c) { seen.push_back(c); });

  const auto first = MakePoint(1);
  store.SetAnyTypeValue(L"a", first, nullptr);
  EXPECT_EQ(journal.lines, (std::vector<std::wstring>{L"key1: a", L"key2: a", L"type: a", L"any: a"}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0].typeId, L"Point");
  EXPECT_EQ(seen[0][0].oldValue, nullptr);
  EXPECT_EQ(seen[0][0].newValue, first);
  EXPECT_EQ(seen[0][0].operationInfo, nullptr);

  // The same object again is a change like any other.
  store.SetAnyTypeValue(L"a", first, nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1][0].oldValue, first);
  EXPECT_EQ(seen[1][0].newValue, first);

  // Removing a key that holds nothing notifies nobody.
  journal.lines.clear();
  store.SetAnyTypeValue(L"zz", nullptr, nullptr);
  EXPECT_TRUE(journal.lines.empty());

  // A type change is notified to the new type's subscribers only; a removal carries the old type.
  store.SetAnyTypeValue(L"a", MakeCounter(1), nullptr);
  EXPECT_EQ(journal.lines, (std::vector<std::wstring>{L"key1: a", L"key2: a", L"any: a"}));
  journal.lines.clear();
  store.SetAnyTypeValue(L"a", MakePoint(2), nullptr);
  store.SetAnyTypeValue(L"a", nullptr, nullptr);
  EXPECT_EQ(journal.lines.size(), 8u);
  EXPECT_EQ(seen.back()[0].typeId, L"Point");
  EXPECT_EQ(seen.back()[0].newValue, nullptr);
}

TEST_F(KeyStorageTest, BatchDeliveries) {
  std::vector<Changes> points, counters, any;
  std::vector<const Changes*> deliveredAddresses;
  store.SubscribeValueChangedByType(L"Point", [&](const Changes& c) {
    points.push_back(c);
    deliveredAddresses.push_back(&c);
  });
  store.SubscribeValueChangedByType(L"Counter", [&](const Changes& c) { counters.push_back(c); });
  store.SubscribeAnyValueChanged([&](const Changes& c) {
    any.push_back(c);
    deliveredAddresses.push_back(&c);
  });
  store.SubscribeValueChangedByKey(L"x", journal.Record(L"keyX"));

  // Two type ids: each type's subscribers get their own changes; the same key twice is applied
  // and notified in order; a removal of nothing is left out.
  const auto x1 = MakePoint(1), x2 = MakePoint(2);
  const auto context = Storage::OperationInfo::Create();
  store.SetValues({{L"x", x1}, {L"c", MakeCounter(1)}, {L"gone", nullptr}, {L"x", x2}}, context);
  ASSERT_EQ(any.size(), 1u);
  ASSERT_EQ(any[0].size(), 3u);
  for (const auto& change : any[0]) EXPECT_EQ(change.operationInfo, context);
  ASSERT_EQ(points.size(), 1u);
  ASSERT_EQ(points[0].size(), 2u);
  EXPECT_EQ(points[0][1].oldValue, x1);
  EXPECT_EQ(points[0][1].newValue, x2);
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0].size(), 1u);
  EXPECT_EQ(journal.lines, (std::vector<std::wstring>{L"keyX: x", L"keyX: x"}));  // one change per call
  EXPECT_EQ(store.GetAnyTypeValue(L"x"), x2);
  EXPECT_EQ(store.GetContext(), nullptr);

  // One type id: its subscribers get the whole batch itself.
  deliveredAddresses.clear();
  store.SetValues({{L"p", MakePoint(5)}, {L"q", MakePoint(6)}}, nullptr);
  ASSERT_EQ(deliveredAddresses.size(), 2u);
  EXPECT_EQ(deliveredAddresses[0], deliveredAddresses[1]);

  // A batch that changes nothing notifies nothing.
  any.clear();
  store.SetValues({{L"none", nullptr}}, nullptr);
  store.SetValues({}, nullptr);
  EXPECT_TRUE(any.empty());
}

TEST_F(KeyStorageTest, SubscriptionIds) {
  const auto noop = [](const Changes&) {};
  EXPECT_EQ(store.SubscribeAnyValueChanged(noop), 0u);
  EXPECT_EQ(store.SubscribeValueChangedByType(L"T", noop), 1u);
  EXPECT_EQ(store.SubscribeValueChangedByKey(L"k", noop), 3u);
  EXPECT_EQ(store.SubscribeValueChangedByKey(L"k", noop), 7u);
  EXPECT_EQ(store.SubscribeAnyValueChanged(noop), 4u);

  EXPECT_TRUE(store.UnsubscribeValueChanged(3));
  EXPECT_FALSE(store.UnsubscribeValueChanged(3));                   // twice
  EXPECT_FALSE(store.UnsubscribeValueChanged(11));                  // beyond the slots
  EXPECT_FALSE(store.UnsubscribeValueChanged(5));                   // type slot 1 does not exist
  EXPECT_EQ(store.SubscribeValueChangedByKey(L"other", noop), 3u);  // lowest free slot again
  EXPECT_TRUE(store.UnsubscribeValueChanged(6));                    // kind 2 counts as a key subscription: slot 1
  EXPECT_TRUE(store.UnsubscribeValueChanged(0));
  EXPECT_FALSE(store.UnsubscribeValueChanged(0));
  EXPECT_EQ(store.SubscribeAnyValueChanged(noop), 0u);
  EXPECT_TRUE(store.UnsubscribeValueChanged(4));
  EXPECT_TRUE(store.UnsubscribeValueChanged(0));
  EXPECT_EQ(store.SubscribeAnyValueChanged(noop), 0u);  // trailing free slots were dropped

  // A free key slot whose list is that of the empty key is still not found there.
  EXPECT_EQ(store.SubscribeValueChangedByKey(L"", noop), 7u);
  EXPECT_TRUE(store.UnsubscribeValueChanged(3));
  EXPECT_FALSE(store.UnsubscribeValueChanged(3));
}

TEST_F(KeyStorageTest, Contexts) {
  const auto outer = Storage::OperationInfo::Create(), inner = Storage::OperationInfo::Create();
  EXPECT_FALSE(store.SetContext(nullptr));
  EXPECT_TRUE(store.SetContext(outer));
  EXPECT_FALSE(store.SetContext(inner));
  EXPECT_EQ(store.GetContext(), outer);

  std::vector<std::shared_ptr<Storage::OperationInfo>> reported;
  store.SubscribeAnyValueChanged([&](const Changes& c) { reported.push_back(c[0].operationInfo); });
  store.SetAnyTypeValue(L"a", MakePoint(1), inner);
  EXPECT_EQ(reported.back(), outer);
  EXPECT_EQ(store.GetContext(), outer);  // not removed by a call that did not set it
  store.RemoveContext();

  {
    auto scope = store.SetScopedContext(inner);
    EXPECT_EQ(store.GetContext(), inner);
    auto second = store.SetScopedContext(outer);  // did not set it: removes nothing
  }
  EXPECT_EQ(store.GetContext(), nullptr);

  // A nested write from a subscriber runs under the outer call's context.
  store.SubscribeValueChangedByKey(L"trigger",
                                   [this](const Changes&) { store.SetAnyTypeValue(L"nested", MakePoint(9), nullptr); });
  store.SetAnyTypeValue(L"trigger", MakePoint(1), inner);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[1], inner);  // the nested change, delivered first
  EXPECT_EQ(reported[2], inner);
  EXPECT_EQ(store.GetContext(), nullptr);

  // DeleteEverything keeps the context.
  store.SetContext(outer);
  store.DeleteEverything();
  EXPECT_EQ(store.GetContext(), outer);
}

TEST_F(KeyStorageTest, DeleteAllValuesNotifiesWhileValuesAreStillThere) {
  store.SetAnyTypeValue(L"a", MakePoint(1), nullptr);
  store.SetAnyTypeValue(L"b", MakeCounter(2), nullptr);
  const auto mine = Storage::OperationInfo::Create();
  store.SetContext(mine);

  size_t sizeDuring = 0;
  Changes all;
  store.SubscribeAnyValueChanged([&](const Changes& c) {
    if (c[0].key == L"added") return;
    sizeDuring = store.GetSize();
    all = c;
    store.SetAnyTypeValue(L"added", MakePoint(3), nullptr);  // cleared too, unannounced
  });
  store.DeleteAllValues();
  EXPECT_EQ(sizeDuring, 2u);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, L"a");
  EXPECT_EQ(all[0].newValue, nullptr);
  ASSERT_TRUE(all[0].oldValue);
  ASSERT_TRUE(all[0].operationInfo);
  EXPECT_EQ(all[0].operationInfo->userName, L"System");
  EXPECT_EQ(all[0].operationInfo->operationName, L"KeyStorage::DeleteAllValues");
  EXPECT_EQ(all[1].operationInfo, all[0].operationInfo);
  EXPECT_TRUE(store.IsEmpty());
  EXPECT_EQ(store.GetContext(), mine);

  // Nothing stored: nothing happens.
  all.clear();
  store.DeleteAllValues();
  EXPECT_TRUE(all.empty());
}

TEST_F(KeyStorageTest, SilentWritesAndDeleteEverything) {
  store.SubscribeAnyValueChanged(journal.Record(L"any"));
  store.SetAnyTypeValueWithoutNotification(L"a", MakePoint(1));
  store.SetAnyTypeValueWithoutNotification(L"a", nullptr);  // ignored
  EXPECT_TRUE(store.GetAnyTypeValue(L"a"));
  EXPECT_TRUE(journal.lines.empty());

  store.DeleteEverything();
  EXPECT_TRUE(store.IsEmpty());
  store.SetAnyTypeValue(L"b", MakePoint(1), nullptr);
  EXPECT_TRUE(journal.lines.empty());  // subscriptions are gone
  EXPECT_FALSE(store.UnsubscribeValueChanged(0));
}

// A subscriber that throws neither stops the others nor the storing.
class RecordingLog : public cmn::IErrLogTarget {
 public:
  void LogRecord(const std::wstring& text) override { records.push_back(text); }
  std::wstring LineEnd() const override { return L"\n"; }
  std::vector<std::wstring> records;
};

TEST_F(KeyStorageTest, ThrowingSubscriberDoesNotStopOthers) {
  auto log = std::make_shared<RecordingLog>();
  cmn::SetErrLogTarget(log);
  store.SubscribeValueChangedByKey(L"a", [](const Changes&) { throw std::runtime_error("key boom"); });
  store.SubscribeValueChangedByKey(L"a", journal.Record(L"key"));
  store.SubscribeValueChangedByType(L"Point", [](const Changes&) { throw 42; });
  store.SubscribeValueChangedByType(L"Point", journal.Record(L"type"));
  store.SubscribeAnyValueChanged([](const Changes&) { throw std::logic_error("any boom"); });
  store.SubscribeAnyValueChanged(journal.Record(L"any"));

  const auto v = MakePoint(1);
  store.SetAnyTypeValue(L"a", v, Storage::OperationInfo::Create());
  cmn::SetErrLogTarget(nullptr);

  EXPECT_EQ(store.GetAnyTypeValue(L"a"), v);
  EXPECT_EQ(journal.lines, (std::vector<std::wstring>{L"key: a", L"type: a", L"any: a"}));
  EXPECT_EQ(store.GetContext(), nullptr);
  ASSERT_EQ(log->records.size(), 3u);
  EXPECT_NE(log->records[0].find(L"key boom"), std::wstring::npos);
  EXPECT_NE(log->records[0].find(L"'a'"), std::wstring::npos);
  EXPECT_NE(log->records[1].find(L"'Point'"), std::wstring::npos);
  EXPECT_NE(log->records[2].find(L"any boom"), std::wstring::npos);
}

TEST_F(KeyStorageTest, SubscriptionsChangedDuringDelivery) {
  int secondCalls = 0, lateCalls = 0, selfCalls = 0;
  Storage::SubscriptionId second = 0, self = 0;
  // The first subscriber removes the second (not yet called) and adds a new one.
  store.SubscribeValueChangedByKey(L"k", [&](const Changes&) {
    store.UnsubscribeValueChanged(second);
    store.SubscribeValueChangedByKey(L"k", [&](const Changes&) { ++lateCalls; });
  });
  second = store.SubscribeValueChangedByKey(L"k", [&](const Changes&) { ++secondCalls; });
  // An any-value subscriber that removes itself while it runs, and clears everything.
  self = store.SubscribeAnyValueChanged([&](const Changes&) {
    ++selfCalls;
    store.UnsubscribeValueChanged(self);
    store.DeleteEverything();
  });
  store.SubscribeAnyValueChanged([&](const Changes&) { ++secondCalls; });

  store.SetAnyTypeValue(L"k", MakePoint(1), nullptr);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_TRUE(store.IsEmpty());
  store.SetAnyTypeValue(L"k", MakePoint(2), nullptr);
  EXPECT_EQ(selfCalls, 1);
}

TEST_F(KeyStorageTest, VisitorMayWriteDuringWalk) {
  for (int i = 0; i < 5; ++i) store.SetAnyTypeValue(L"k" + std::to_wstring(i), MakePoint(i), nullptr);
  std::vector<std::wstring> visited;
  store.ForEach([&](const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    visited.push_back(key);
    EXPECT_TRUE(value);
    store.SetAnyTypeValue(key, nullptr, nullptr);
    return true;
  });
  EXPECT_FALSE(visited.empty());
  store.ForEachWithType(L"Point", [&](const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    EXPECT_EQ(value->GetTypeId(), L"Point");
    store.DeleteEverything();
    store.SetAnyTypeValue(key + L"x", MakeCounter(1), nullptr);
    return true;
  });
  SUCCEED();
}

TEST(KeyStorageRepair, DamagedIndexIsRepairedByTheNextWrite) {
  using Access = Storage::KeyStorageTestAccess;
  KeyStorage store;
  store.SetAnyTypeValue(L"a", MakePoint(1), nullptr);
  store.SetAnyTypeValue(L"b", MakePoint(2), nullptr);
  store.SetAnyTypeValue(L"c", MakeCounter(3), nullptr);

  // A position past the end: reads give null, a write appends the key anew.
  Access::KeyIndex(store)[L"a"] = 10;
  EXPECT_EQ(store.GetAnyTypeValue(L"a"), nullptr);
  store.SetAnyTypeValue(L"a", MakePoint(4), nullptr);
  EXPECT_EQ(store.GetValue<test::PointValue>(L"a")->x, 4);

  // A position that holds another key: reads give null, the write rebuilds the indexes.
  auto& entries = Access::Entries(store);
  Access::KeyIndex(store)[L"b"] = 0;
  EXPECT_EQ(store.GetAnyTypeValue(L"b"), nullptr);
  store.SetAnyTypeValue(L"b", MakeCounter(5), nullptr);
  EXPECT_EQ(store.GetValue<test::CounterValue>(L"b")->count, 5);
  std::set<std::wstring> keys;
  for (const auto& e : entries) keys.insert(e.first);
  EXPECT_EQ(keys.size(), entries.size());  // every key held once
  std::vector<std::shared_ptr<const Storage::ValueBase>> counters;
  store.GetAnyTypeValuesByTypeId(counters, L"Counter");
  EXPECT_EQ(counters.size(), 2u);

  // Removing a key whose position lies past the end just drops it from the index.
  Access::KeyIndex(store)[L"c"] = 99;
  store.SetAnyTypeValue(L"c", nullptr, nullptr);
  EXPECT_EQ(store.GetAnyTypeValue(L"c"), nullptr);
}

}  // namespace
