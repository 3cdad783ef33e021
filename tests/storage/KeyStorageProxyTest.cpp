/*
 * Tests a proxy that passes storage calls through an executor to a target storage. The fixture
 * joins a real storage, a fake executor and the proxy; the tests call the proxy and look at the
 * target directly to see what arrived. They cover forwarding, operation contexts, calls the
 * executor refuses and exceptions.
 */
#include "storage/KeyStorageProxy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "TestValues.h"
#include "storage/KeyStorage.h"

namespace {

// Runs calls on the caller's thread, counting them, or gives every call up.
class FakeExecutor : public Storage::ISyncExecutor {
 public:
  // An exception from fn is not caught here; the last test relies on it passing through.
  ErrInfo RunSync(const std::function<void()>& fn) override {
    ErrInfo err = ERR_INFO();
    // Counted before the refusal, so calls given up count too.
    ++calls;
    if (giveUp) return err.StrError("gave up").Silent();
    fn();
    return err;
  }
  bool giveUp = false;
  int calls = 0;
};

struct ProxyFixture : ::testing::Test {
  std::shared_ptr<Storage::IKeyStorage> target = Storage::CreateKeyStorage();
  FakeExecutor executor;
  // Declared last because it is built from the two members above; it is also destroyed before
  // them.
  std::shared_ptr<Storage::IKeyStorage> proxy = Storage::CreateKeyStorageProxy(target, executor);
};

TEST_F(ProxyFixture, EveryOperationReachesTheTargetThroughTheExecutor) {
  std::size_t notified = 0;
  const auto sub =
      proxy->SubscribeValueChangedByType(L"Point", [&](const auto& changes) { notified += changes.size(); });
  // A refused call would return 0, while the first type subscription gets 1.
  EXPECT_NE(sub, 0u);
  proxy->SetAnyTypeValue(L"a", test::MakePoint(1), nullptr);
  proxy->SetValues({{L"b", test::MakePoint(2)}, {L"c", test::MakeCounter(3)}}, nullptr);
  proxy->SetAnyTypeValueWithoutNotification(L"d", test::MakePoint(4));
  // Only "a" and "b" count: "c" is a Counter and "d" was written silently.
  EXPECT_EQ(notified, 2u);
  EXPECT_EQ(proxy->GetSize(), 4u);
  EXPECT_FALSE(proxy->IsEmpty());
  EXPECT_EQ(proxy->GetValue<test::PointValue>(L"b")->x, 2);

  std::vector<std::shared_ptr<const Storage::ValueBase>> values;
  EXPECT_TRUE(proxy->GetAnyTypeValuesByTypeId(values, L"Point"));
  EXPECT_EQ(values.size(), 3u);
  std::vector<Storage::SetValuesArgItem> items;
  EXPECT_TRUE(proxy->GetValuesByTypeId(items, L"Counter"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].key, L"c");
  int visited = 0;
  // The second visit returns false, which must reach the target's walk to stop it at 2 of 4
  // values.
  proxy->ForEach([&](const std::wstring&, std::shared_ptr<const Storage::ValueBase>) { return ++visited < 2; });
  EXPECT_EQ(visited, 2);
  visited = 0;
  proxy->ForEachWithType(L"Point", [&](const std::wstring&, std::shared_ptr<const Storage::ValueBase>) {
    ++visited;
    return true;
  });
  EXPECT_EQ(visited, 3);

  EXPECT_TRUE(proxy->UnsubscribeValueChanged(sub));
  proxy->DeleteAllValues();
  EXPECT_TRUE(target->IsEmpty());
  // Three points were deleted, but the subscription had ended before that.
  EXPECT_EQ(notified, 2u);
  proxy->SubscribeAnyValueChanged([](const auto&) {});
  proxy->SubscribeValueChangedByKey(L"k", [](const auto&) {});
  proxy->DeleteEverything();
  // GetValue and GetValuesByTypeId cost one call each, while target->IsEmpty() bypasses the
  // executor. Another proxy call above changes this number.
  EXPECT_EQ(executor.calls, 16);  // each of the sixteen once
}

TEST_F(ProxyFixture, ContextOperationsDoNothingButWriteContextsReachTheTarget) {
  auto context = Storage::OperationInfo::CreateSystem(L"outer");
  // With a context set on the target, a forwarded GetContext would return it and a forwarded
  // RemoveContext would clear it.
  ASSERT_TRUE(target->SetContext(context));
  EXPECT_FALSE(proxy->SetContext(Storage::OperationInfo::CreateSystem(L"other")));
  EXPECT_EQ(proxy->GetContext(), nullptr);
  { auto scoped = proxy->SetScopedContext(Storage::OperationInfo::CreateSystem(L"scoped")); }
  proxy->RemoveContext();
  EXPECT_EQ(target->GetContext(), context);
  EXPECT_EQ(executor.calls, 0);

  // A context already set wins over the one given with a write, so it must go before `write` can
  // be seen.
  target->RemoveContext();
  std::shared_ptr<Storage::OperationInfo> seen;
  target->SubscribeAnyValueChanged([&](const auto& changes) { seen = changes.front().operationInfo; });
  auto write = Storage::OperationInfo::CreateSystem(L"write");
  proxy->SetAnyTypeValue(L"a", test::MakePoint(1), write);
  EXPECT_EQ(seen, write);
}

TEST_F(ProxyFixture, AGivenUpCallReturnsTheInitialResultsAndLeavesOutputsAlone) {
  target->SetAnyTypeValue(L"a", test::MakePoint(1), nullptr);
  executor.giveUp = true;
  EXPECT_EQ(proxy->GetAnyTypeValue(L"a"), nullptr);
  // The one null element would reveal an output that was cleared or appended to.
  std::vector<std::shared_ptr<const Storage::ValueBase>> values{nullptr};
  EXPECT_FALSE(proxy->GetAnyTypeValuesByTypeId(values, L"Point"));
  EXPECT_EQ(values.size(), 1u);
  std::vector<Storage::SetValuesArgItem> items;
  EXPECT_FALSE(proxy->GetValuesByTypeId(items, L"Point"));
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(proxy->GetSize(), 0u);
  // True although the target holds a value: after a refusal this is no statement about the
  // storage.
  EXPECT_TRUE(proxy->IsEmpty());
  EXPECT_EQ(proxy->SubscribeAnyValueChanged([](const auto&) {}), 0u);
  EXPECT_FALSE(proxy->UnsubscribeValueChanged(1));
  proxy->DeleteAllValues();
  EXPECT_EQ(target->GetSize(), 1u);
}

TEST_F(ProxyFixture, ExceptionsOfTheTargetReachTheCaller) {
  // Without a stored value the visitor would not run and nothing would be thrown.
  target->SetAnyTypeValue(L"x", test::MakePoint(1), nullptr);
  EXPECT_THROW(proxy->ForEach([](const std::wstring&, std::shared_ptr<const Storage::ValueBase>) -> bool {
    throw std::runtime_error("visitor");
  }),
               std::runtime_error);
}

}  // namespace
