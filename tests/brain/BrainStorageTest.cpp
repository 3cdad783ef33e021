/*
 * Exercises the brain's key storage: which thread its calls and callbacks run on, when a wrong
 * thread is reported, which folders appear and whether values survive the brain. It also covers
 * the rules for controller ids. Tests set `info` first if they need to, then call MakeBrain, and
 * start the queue thread only where threads matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "BrainFixture.h"

namespace {

using namespace braintest;

class BrainStorageTest : public BrainFixture {};

TEST_F(BrainStorageTest, ProxyCallsRunOnTheQueueThreadAndCallbacksThereToo) {
  MakeBrain();
  brain->Start();
  std::thread::id queueThread;
  // OnQueue returns after the function has run, so the id is known before it is compared.
  OnQueue([&] { queueThread = std::this_thread::get_id(); });

  // Subscribed from this thread; the callback runs where the value is written: the queue thread.
  Signal& seen = NewSignal();
  std::thread::id callbackThread;
  std::shared_ptr<const Storage::ValueBase> readInside;
  const auto& proxy = brain->GetKeyStorageProxy();
  proxy->SubscribeValueChangedByKey(L"NetworkState", [&](const std::vector<Storage::NotifyStruct>&) {
    callbackThread = std::this_thread::get_id();
    readInside = proxy->GetAnyTypeValue(L"NetworkState");  // on the queue thread: runs at once
    seen.Set();
  });
  auto state = Core::NetworkStateValue::CreateNewValue();
  state->interfaces[L"eth0"].SetMtu(1500);
  brain->SetValueProxyT(state, nullptr);
  // The callback sets the signal last, so both captured values are ready once the wait returns.
  ASSERT_TRUE(seen.Wait());
  EXPECT_EQ(callbackThread, queueThread);
  EXPECT_EQ(readInside, state);
  const auto back = brain->GetValueProxyT<Core::NetworkStateValue>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->interfaces.at(L"eth0").mtu, 1500u);
  EXPECT_FALSE(brain->GetValueProxyT<Redundancy::ServerOperationStateValue>());
}

TEST_F(BrainStorageTest, NetworkControllerNeedsItsMakerAndAFreeNonZeroId) {
  MakeBrain();
  // Refused although the id is valid and free, because no maker has been set yet.
  EXPECT_EQ(brain->CreateNetworkController(4), nullptr);

  struct FakeNet : Core::BaseController {
    using Core::BaseController::BaseController;
  };
  Core::SetNetControllerFactory([](Core::BaseBrain&, unsigned id) {
    auto controller = std::make_unique<FakeNet>(id);
    Core::NetControllerMade made;
    // The raw pointer is taken before the move below, which leaves `controller` empty.
    made.netController = reinterpret_cast<Core::NetController*>(controller.get());
    made.controller = std::move(controller);
    return made;
  });
  // A maker is now present, so only the zero id can cause the refusal.
  EXPECT_EQ(brain->CreateNetworkController(0), nullptr);
  EXPECT_NE(brain->CreateNetworkController(4), nullptr);
  EXPECT_EQ(brain->CreateNetworkController(4), nullptr);
  EXPECT_TRUE(brain->AddController(std::make_unique<FakeNet>(5)));
  EXPECT_FALSE(brain->AddController(std::make_unique<FakeNet>(5)));
  // The maker is not tied to one brain, so it is removed before other tests run.
  Core::SetNetControllerFactory({});
}

}  // namespace

namespace {

using namespace braintest;

class BrainStorageWiringTest : public BrainFixture {};

TEST_F(BrainStorageWiringTest, TheStorageChecksItsThreadOnlyWhileTheQueueRuns) {
  MakeBrain();
  // Drops earlier records, so the count at the end covers this test alone.
  ClearLog();
  brain->GetKeyStorage()->GetSize();  // no queue thread: not checked
  brain->Start();
  OnQueue([&] { brain->GetKeyStorage()->GetSize(); });  // the queue thread runs: it is the allowed one
  brain->GetKeyStorage()->GetSize();                    // the wrong thread: reported, carried out
  brain->Stop();
  brain->GetKeyStorage()->GetSize();
  // Of the four GetSize calls only the one made off the queue thread while it ran is reported.
  EXPECT_EQ(LogTextsWith(L"ASSERT(_storageQueueThreadId == cur_thread_id)").size(), 1u);
}

TEST_F(BrainStorageWiringTest, TheOperationLogGetsItsFolderWhenEnabled) {
  // Must come before MakeBrain, which builds the brain from `info`.
  info.defaults.OperationLogEnabled = true;
  MakeBrain();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "operation_log"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "storage/backup"));
}

}  // namespace

namespace {

using namespace braintest;

class BrainStorageLifetimeTest : public BrainFixture {};

TEST_F(BrainStorageLifetimeTest, ABrainDestroyedWithoutDeinitStillWritesWhatItStored) {
  MakeBrain();
  auto state = Redundancy::ServerOperationStateValue::CreateNewValue();
  state->InitConfig();
  brain->GetKeyStorage()->SetAnyTypeValue(Redundancy::ServerOperationStateTypeId, state, nullptr);
  // Skips Stop and Deinit, leaving the destructor alone to get the value to disk; the next brain
  // opens the same folder.
  brain.reset();

  MakeBrain();
  const auto back =
      brain->GetKeyStorage()->GetValue<Redundancy::ServerOperationStateValue>(Redundancy::ServerOperationStateTypeId);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->configGuid, state->configGuid);
}

}  // namespace
