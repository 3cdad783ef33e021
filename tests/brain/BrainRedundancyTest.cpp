/*
 * Checks how the brain changes, stores and reads its redundancy settings. SetUp subscribes to the
 * two stored value types, so the operation name of each change lands in `writes`, which tests
 * compare with the setters' results and with what Stored reads back. The first three tests never
 * start the brain and call it directly; the last two start it and use OnQueue where a call belongs
 * on the queue thread.
 */
#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "storage/OperationInfo.h"

namespace {

using namespace braintest;
using namespace Redundancy;

// The operation names of the writes of the redundancy values, in order.
class BrainRedundancyTest : public BrainFixture {
 protected:
  void SetUp() override {
    MakeBrain();
    for (const wchar_t* type : {ServerRedundancyConfigTypeId, ServerOperationStateTypeId}) {
      brain->GetKeyStorage()->SubscribeValueChangedByType(
          type, [this](const std::vector<Storage::NotifyStruct>& changes) {
            // The dash stands in for a change that carries no operation info, so such a change
            // still shows up in the list.
            for (const auto& c : changes) writes.push_back(c.operationInfo ? c.operationInfo->operationName : L"-");
          });
    }
  }
  // Reads key storage directly, because GetRedundancyConfig stores defaults when there are none
  // and would add a write of its own.
  std::shared_ptr<const ServerRedundancyConfigValue> Stored() {
    return brain->GetKeyStorage()->GetValue<ServerRedundancyConfigValue>(GetRedundancyConfigStorageKey());
  }

  std::vector<std::wstring> writes;
};

// Seven setter calls are made and four return true, which matches the four names expected at the
// end: a refused call must leave no write.
TEST_F(BrainRedundancyTest, SettersWriteOnlyWhatChangesAndSaySo) {
  EXPECT_TRUE(brain->SetServerRunningMode(ServerRunningModeRedundancy));
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->mode, ServerRunningModeRedundancy);
  EXPECT_EQ(Stored()->addrA0, L"127.0.0.1");
  EXPECT_FALSE(brain->SetServerRunningMode(ServerRunningModeRedundancy));
  EXPECT_TRUE(brain->SetServerRunningMode(ServerRunningModeOffline));
  EXPECT_TRUE(brain->SetServerRedundancyRole(RedundancyRoleB));
  EXPECT_FALSE(brain->SetServerRedundancyRole(RedundancyRoleB));

  // The unchanged copy is refused first, so the later success can only come from `secureTcp`.
  ServerRedundancyConfig whole = *Stored();
  EXPECT_FALSE(brain->SetWholeRedundancyStruct(whole));
  whole.secureTcp = false;
  EXPECT_TRUE(brain->SetWholeRedundancyStruct(whole));
  EXPECT_FALSE(Stored()->secureTcp);

  EXPECT_EQ(writes,
            (std::vector<std::wstring>{L"Set.Mode.Server.Redundancy.Config", L"Set.Mode.Server.Redundancy.Config",
                                       L"Set.Role.Server.Redundancy.Config", L"Set.Whole.Server.Redundancy.Config"}));
}

TEST_F(BrainRedundancyTest, PeerLinkChangesOnlyTheGivenAddressesAndPort) {
  EXPECT_TRUE(brain->SetRedundancyPeerLink(nullptr, nullptr, nullptr, nullptr, 0));  // stores the defaults
  // Null addresses and port 0 mean "keep what is stored", so the second such call has nothing to
  // write.
  EXPECT_FALSE(brain->SetRedundancyPeerLink(nullptr, nullptr, nullptr, nullptr, 0));
  // Both given values equal the defaults already stored, so this counts as no change.
  EXPECT_FALSE(brain->SetRedundancyPeerLink(L"127.0.0.1", nullptr, nullptr, nullptr, 15355));
  EXPECT_TRUE(brain->SetRedundancyPeerLink(nullptr, nullptr, nullptr, L"10.0.0.4", 0));
  // Comparing the whole config with defaults plus one address shows that no other field moved.
  ServerRedundancyConfig expected;
  expected.addrB1 = L"10.0.0.4";
  EXPECT_EQ(static_cast<const ServerRedundancyConfig&>(*Stored()), expected);
  EXPECT_TRUE(brain->SetRedundancyPeerLink(nullptr, nullptr, nullptr, nullptr, 2000));
  EXPECT_EQ(Stored()->port, 2000u);
  EXPECT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes.back(), L"Set.IPaddrPort.Server.Redundancy.Config");
}

TEST_F(BrainRedundancyTest, GettersStoreTheirDefaultsOnce) {
  const auto config = brain->GetRedundancyConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->mode, ServerRunningModeStandalone);
  // Compares pointers: the second call hands back the same stored object and adds no write.
  EXPECT_EQ(brain->GetRedundancyConfig(), config);
  const auto state = brain->GetServerOperationState();
  ASSERT_TRUE(state);
  EXPECT_FALSE(state->HasConfig());
  EXPECT_EQ(state->generation, 0u);
  EXPECT_EQ(brain->GetServerOperationState(), state);
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"Set.GetConfig.Server.Redundancy.Config",
                                               L"CreateDefaultServerOperationState"}));
}

TEST_F(BrainRedundancyTest, ServicesControlFollowsModeAndOperationStateFromAnyThread) {
  brain->Start();
  EXPECT_EQ(brain->GetServicesControlState(), ServicesControlInactive);  // nothing stored
  // The mode is set on the queue thread, while the state is read from the test's own thread.
  OnQueue([&] { brain->SetServerRunningMode(ServerRunningModeStandalone); });
  EXPECT_EQ(brain->GetServicesControlState(), ServicesControlActive);
  OnQueue([&] { brain->SetServerRunningMode(ServerRunningModeRedundancy); });
  EXPECT_EQ(brain->GetServicesControlState(), ServicesControlInactive);  // no operation state
  auto state = ServerOperationStateValue::CreateNewValue();
  state->InitConfig();
  state->runningState = ServerRunningStateActive;
  // The mode is still redundancy here, so the stored active state alone turns the result to
  // active.
  brain->SetValueProxyT(state, nullptr);
  EXPECT_EQ(brain->GetServicesControlState(), ServicesControlActive);
  // Offline wins even though the active operation state is still stored.
  OnQueue([&] { brain->SetServerRunningMode(ServerRunningModeOffline); });
  EXPECT_EQ(brain->GetServicesControlState(), ServicesControlInactive);
}

TEST_F(BrainRedundancyTest, ControlCommandsArePostedAndLinkStatesAreZeroWithoutALink) {
  Signal& got = NewSignal();
  // Starts at -1 so that the 3 checked below must have come from the handler.
  std::atomic<int> cmd{-1};
  brain->AddEventHandler(Core::CoreEventRedundancyControl, [&](const Sync::Event& ev) {
    cmd = dynamic_cast<const ServerControlOperationStateEvent&>(ev).cmd;
    got.Set();
  });
  brain->Start();
  brain->SendRedundancyControlCommand(static_cast<RedundancyControlCmd>(3));
  ASSERT_TRUE(got.Wait());
  EXPECT_EQ(cmd.load(), 3);
  // Starting at -1 tells a returned 0 from a getter that never ran.
  int main = -1, reserve = -1;
  OnQueue([&] {
    main = brain->GetRedundancyMainLinkState();
    reserve = brain->GetRedundancyReserveLinkState();
  });
  EXPECT_EQ(main, 0);
  EXPECT_EQ(reserve, 0);
}

}  // namespace
