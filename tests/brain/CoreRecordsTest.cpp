/*
 * Checks the records the brain keeps as JSON: its base settings, the table of network interfaces,
 * the redundancy configuration and the operation state. Most tests feed an object through
 * SetFromJson, look at it through getters or fields, and use GetToJson to see what is written.
 * Much of the checking concerns what happens to missing, unknown or wrongly typed input, because
 * the answer differs from record to record. Each test builds its own objects, so their order does
 * not matter; the storage path test also reads the process-wide Environment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BrainTestEnv.h"
#include "base/fspath.h"
#include "base/utfconv.h"
#include "brain/BrainConfig.h"
#include "brain/RedundancyTypes.h"
#include "core/Environment.h"

namespace {

using Core::BaseBrainConfig;
using namespace Redundancy;

// The check is EXPECT and not ASSERT because ASSERT needs a function that returns void. Text that
// does not parse therefore marks the test as failed, but the caller still goes on with whatever
// the value holds.
JSON::Value ParseJson(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text::UTF16_UTF8(text);
  return v;
}

TEST(CoreRecordsTest, ConfigurationTakesStoredSettingsOverDefaultsAndWritesEverySetting) {
  BaseBrainConfig config;
  Core::DefaultBaseBrainConfig defaults;
  defaults.OperationLogRetentionDays = 30;
  defaults.IgnoreStorageReadFailure = true;
  config.SetDefaultValues(defaults);
  // Only the watchdog timeout is stored, so 5 comes from the JSON while 30 and true show through
  // from the defaults set before.
  ASSERT_TRUE(config.SetFromJson(ParseJson(L"{\"WatchDogTimeoutSec\":5}")));
  EXPECT_EQ(config.GetWatchDogTimeoutSec(), 5u);
  EXPECT_EQ(config.GetOperationLogRetentionDays(), 30u);
  EXPECT_TRUE(config.GetIgnoreStorageReadFailure());
  EXPECT_TRUE(config.GetNetworkMonitorEnabled());

  JSON::Value out = ParseJson(L"{\"Other\":1}");
  config.GetToJson(out);
  EXPECT_EQ(out.ObjectSize(), 8u);
  EXPECT_EQ(static_cast<unsigned>(out[L"OperationLogRetentionDays"]), 30u);
  EXPECT_TRUE(static_cast<bool>(out[L"RedundancyOperationLogEnabled"]));

  // Read back, every setting is an override: new defaults no longer show through.
  BaseBrainConfig back;
  back.SetFromJson(out);
  // These defaults arrive after the read. If GetToJson had left out the settings that were only
  // defaults, 30 and true would be lost here.
  back.SetDefaultValues(Core::DefaultBaseBrainConfig{});
  EXPECT_EQ(back.GetOperationLogRetentionDays(), 30u);
  EXPECT_TRUE(back.GetIgnoreStorageReadFailure());
}

TEST(CoreRecordsTest, ConfigurationSettingOfTheWrongKindFallsBackToTheDefault) {
  BaseBrainConfig config;
  config.SetWatchDogTimeoutSec(20);
  // The value is 1099511627776, too large for 32 bits, and the JSON below spells out the same
  // number. The shift needs a 64-bit unsigned long, as on 64-bit Linux.
  config.SetOperationLogTotalBytesLimit(1ul << 40);
  EXPECT_EQ(config.GetOperationLogTotalBytesLimit(), 1ul << 40);
  // The timeout arrives as the text "20", which is not converted. The 20 set earlier is dropped as
  // well, so the getter answers the default of 0.
  config.SetFromJson(ParseJson(L"{\"WatchDogTimeoutSec\":\"20\",\"OperationLogTotalBytesLimit\":1099511627776}"));
  EXPECT_EQ(config.GetWatchDogTimeoutSec(), 0u);
  EXPECT_EQ(config.GetOperationLogTotalBytesLimit(), 1ul << 40);
}

TEST(CoreRecordsTest, StorageRootDefaultsToTheWorkingPathNormalised) {
  Core::BaseBrainInfo info;
  std::wstring working = Environment()->GetWorkingPath();
  // The expected value passes through the same normalising function, so the check holds for
  // whatever working path the environment gives.
  EXPECT_EQ(info.GetStorageRootPath(), fs::EnsureNormalizedFilePath(working));
  // Normalising drops the "." and lets ".." cancel "brain", which leaves /data/root. The storage
  // folder is then appended to that normalised root, not to the raw text.
  info.storageRootPath = L"/data/./brain/../root";
  info.storageFolder = L"storage";
  EXPECT_EQ(info.GetStorageRootPath(), L"/data/root");
  EXPECT_EQ(info.GetStoragePath(), L"/data/root/storage");
}

TEST(CoreRecordsTest, NetworkStateSkipsElementsThatAreNoInterfacesAndKeepsTheLaterOfTwoNames) {
  const std::wstring eth = L"{\"Name\":\"eth0\",\"MTU\":1500,\"Addresses\":[]}";
  const std::wstring eth9000 = L"{\"Name\":\"eth0\",\"MTU\":9000,\"Addresses\":[]}";
  const std::wstring lo = L"{\"Name\":\"lo\",\"Addresses\":[]}";
  Core::NetworkState state;
  // An entry from before the read shows that SetFromJson merges into the table and does not clear
  // it. The three entries at the end are old, eth0 and lo.
  state.interfaces[L"old"].SetMtu(1);
  // The element named x has no address list and 7 is no object. Both are passed over and the read
  // still returns true. lo is accepted without an MTU.
  ASSERT_TRUE(state.SetFromJson(ParseJson(L"[" + eth + L",{\"Name\":\"x\"},7," + lo + L"," + eth9000 + L"]")));
  EXPECT_EQ(state.interfaces.size(), 3u);
  EXPECT_EQ(state.interfaces.at(L"eth0").mtu, 9000u);
  EXPECT_EQ(state.interfaces.count(L"x"), 0u);
  EXPECT_EQ(state.interfaces.count(L"old"), 1u);

  JSON::Value out;
  state.GetToJson(out);
  EXPECT_EQ(out.ArraySize(), 3u);
}

TEST(CoreRecordsTest, StoredValuesAreRegisteredUnderTheirTypeIds) {
  for (const wchar_t* id : {L"BaseBrainConfig", L"NetworkState", L"ServerRedundancyConfig", L"ServerOperationState"}) {
    std::unique_ptr<Storage::ValueBase> v(Storage::ValueBase::CreateNewValue(id));
    ASSERT_TRUE(v) << text::UTF16_UTF8(id);
    EXPECT_EQ(v->GetTypeId(), id);
    EXPECT_TRUE(v->IsPermanent());
    // Each of these ids must also be in the set of items excluded from redundancy sync. Taking one
    // out of that set fails here.
    EXPECT_EQ(Core::Def_ItemsExcludedFronRedundancySync.count(id), 1u);
  }
}

TEST(CoreRecordsTest, RedundancyEnumTextsAndTheirFallbacks) {
  // The casts make values that no enumerator has, to reach the fallback of the text functions. The
  // fallbacks differ by enum: an unknown server state or services control prints as Invalid, an
  // unknown role as A.
  EXPECT_EQ(ServerOpState2Str(static_cast<ServerRunningState>(7)), L"Invalid");
  // An unknown state text reads as Failure, and so does an empty one. It is not read as Stopped.
  EXPECT_EQ(Str2ServerOpState(L"stopped"), ServerRunningStateFailure);
  EXPECT_EQ(Str2ServerOpState(L"Selection"), ServerRunningStateSelection);
  EXPECT_EQ(Str2ServerOpState(L""), ServerRunningStateFailure);
  EXPECT_EQ(RedundancyRole2Str(static_cast<RedundancyRole>(5)), L"A");
  EXPECT_EQ(RedundancyRole2Str(RedundancyRoleB), L"B");
  // The optional form can tell an unknown role from role A; the plain form below turns "C" into A.
  EXPECT_FALSE(Str2RedundancyRoleOpt(L"C").has_value());
  EXPECT_EQ(Str2RedundancyRoleOpt(L"B"), RedundancyRoleB);
  EXPECT_EQ(Str2RedundancyRole(L"C"), RedundancyRoleA);
  EXPECT_EQ(ServicesControl2Str(static_cast<ServicesControl>(3)), L"Invalid");
  EXPECT_EQ(Str2ServicesControl(L"Active"), ServicesControlActive);
  EXPECT_EQ(ServerOpMode2Str(ServerRunningModeRedundancy), L"Redundancy");
  EXPECT_EQ(Str2ServerOpMode(L"standalone"), ServerRunningModeOffline);
  EXPECT_EQ(RedundancyConnState2Str(static_cast<RedundancyConnectionState>(9)), L"UnknownConnState");
  EXPECT_EQ(Str2RedundancyConnState(L"WaitConnect"), WaitConnect);
  EXPECT_EQ(GetRedundancyConfigStorageKey(), L"ServerRedundancyConfig");
  EXPECT_EQ(GetServerOperationStateStorageKey(), L"ServerOperationState");
}

TEST(CoreRecordsTest, RedundancyConfigurationJsonAndLinkAddresses) {
  ServerRedundancyConfig config;
  config.secureTcp = false;
  // An empty object is a valid configuration: the addresses become empty, the port 15355, the role
  // A and the mode Offline.
  ASSERT_TRUE(config.SetFromJson(ParseJson(L"{}")));
  EXPECT_EQ(config.addrA0, L"");
  EXPECT_EQ(config.addrB1, L"");
  EXPECT_EQ(config.port, 15355u);
  EXPECT_FALSE(config.secureTcp);
  EXPECT_EQ(config.role, RedundancyRoleA);
  EXPECT_EQ(config.mode, ServerRunningModeOffline);

  ServerRedundancyConfig b;
  b.role = RedundancyRoleB;
  b.mode = ServerRunningModeRedundancy;
  b.port = 2000;
  JSON::Value json;
  b.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"RedundancyRole"]), L"B");
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"OperationMode"]), L"Redundancy");
  ServerRedundancyConfig back;
  back.SetFromJson(json);
  EXPECT_EQ(back, b);
  // Flipping a single field makes sure that secureTcp takes part in the comparison, which the
  // equality check above could not show.
  back.secureTcp = !back.secureTcp;
  EXPECT_FALSE(back == b);

  EXPECT_EQ(b.GetRedundancyLinkAddress(0), L"127.0.0.2");
  EXPECT_EQ(b.GetRedundancyLinkAddress(1), L"127.0.0.4");
  EXPECT_EQ(ServerRedundancyConfig().GetRedundancyLinkAddress(1), L"127.0.0.3");
  EXPECT_EQ(b.GetRedundancyLinkAddress(2), L"");
}

TEST(CoreRecordsTest, OperationStateRoundTripAndServicesControl) {
  ServerOperationState state;
  state.runningState = ServerRunningStateActive;
  // The running state alone is not enough: without an initialised configuration, even an Active
  // server has its services Inactive.
  EXPECT_EQ(state.GetServicesControlStateInRedundancyMode(), ServicesControlInactive);
  // Sets up the configuration, with generation 1, and leaves the running state alone. From here on
  // the services control follows that state.
  state.InitConfigKeepState();
  EXPECT_EQ(state.runningState, ServerRunningStateActive);
  EXPECT_EQ(state.generation, 1u);
  EXPECT_EQ(state.GetServicesControlStateInRedundancyMode(), ServicesControlActive);
  state.runningState = ServerRunningStateStandby;
  EXPECT_EQ(state.GetServicesControlStateInRedundancyMode(), ServicesControlStandby);

  JSON::Value json;
  state.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"ConfigGUID"]).size(), 35u);
  ServerOperationState back;
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back, state);

  // A missing id leaves the id as it is; a missing state reads as Failure.
  ServerOperationState partial = state;
  partial.SetFromJson(ParseJson(L"{\"Generation\":4}"));
  EXPECT_EQ(partial.configGuid, state.configGuid);
  EXPECT_EQ(partial.runningState, ServerRunningStateFailure);
  EXPECT_EQ(partial.generation, 4u);

  // The reverse of InitConfigKeepState: the state stays Standby, but the services control drops
  // back to Inactive.
  state.ClearConfigKeepState();
  EXPECT_EQ(state.runningState, ServerRunningStateStandby);
  EXPECT_EQ(state.GetServicesControlStateInRedundancyMode(), ServicesControlInactive);
  // Unlike the variant that keeps the state, this one also resets the running state to Stopped.
  state.InitConfig();
  EXPECT_EQ(state.runningState, ServerRunningStateStopped);
  ServerOperationState other;
  other.InitConfig();
  // Each InitConfig makes a fresh id, so two servers set up separately do not look like one
  // configuration.
  EXPECT_NE(other.configGuid, state.configGuid);
}

}  // namespace
