// The diagnostic manager over a real brain whose key storage lives in a temporary folder, the
// data manager holding the REST device fixture, a recording REST client and a fake bridge: the
// diagnostic mode and what switching it does, the stored values per profile, the tests
// configuration with its working values, and the quality-meter results handed to the tests.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/ServerConfig.h"
#include "storage/OperationInfo.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolVoder::Ui::Diagnostic;
using TolVoder::AsValue;
using TolVoder::VoderConfigKey;
using TolVoder::VoderConfigValue;

std::shared_ptr<VoderConfigValue> Choosing(const std::wstring& profile) {
  auto config = VoderConfigValue::CreateNewValue();
  config->ServerConnectionId = profile;
  return config;
}

std::shared_ptr<DiagnosticResultsValue> Verdicts(std::vector<DeviceTestsInfo> entries) {
  auto value = DiagnosticResultsValue::CreateNewValue();
  value->results = std::move(entries);
  return value;
}

std::shared_ptr<RestApi::ServerConfig> Mode(bool on) {
  auto config = std::make_shared<RestApi::ServerConfig>();
  config->DevicesDiagnosticMode = on;
  return config;
}

std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig> TestsConfig(std::uint32_t restarts) {
  auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
  config->ParallelQualityMetersAmount = 4;
  config->CheckNetErrorsAmount = 6;
  config->SinusGeneratorFreq = 997;
  config->TestRestartAmount = restarts;
  config->QualityMeterInfo.Steps = 12;
  return config;
}

// A brain over one storage folder, which outlives it: a new brain over the same folder is the
// console started again.
class Brain {
 public:
  Brain(const test::TempDir& dir, std::vector<Storage::SetValuesArgItem> seed) {
    Core::BaseBrainInfo info;
    info.storageRootPath = text::UTF8_UTF16(dir.path());
    info.noTimeEvents = true;
    info.initialValues = std::move(seed);
    brain = std::make_unique<TolVoder::VoderBrain>(info);
    EXPECT_TRUE(brain->Init().IsOk());
    EXPECT_TRUE(brain->Start().IsOk());
  }
  ~Brain() {
    brain->Stop();
    brain->Deinit();
  }
  std::shared_ptr<const Storage::ValueBase> Get(const std::wstring& key) {
    std::shared_ptr<const Storage::ValueBase> out;
    brain->DoVoidFuncSync([&] { out = brain->GetKeyStorage()->GetAnyTypeValue(key); });
    return out;
  }
  void Set(const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    brain->DoVoidFuncSync([&] {
      brain->GetKeyStorage()->SetAnyTypeValue(key, std::move(value), Storage::OperationInfo::CreateSystem(L"test"));
    });
  }
  // Every job posted before has run, and what it handed to the GUI thread has arrived.
  void Settle() {
    brain->DoVoidFuncSync([] {});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<TolVoder::VoderBrain> brain;
};

class DiagnosticManager : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
  }
  // The profiles P1 and P2 are always stored: the brain's start repairs a choice of a profile
  // that does not exist.
  void Start(std::vector<Storage::SetValuesArgItem> seed) {
    manager.reset();
    brain.reset();
    for (const wchar_t* id : {L"P1", L"P2"}) {
      auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
      profile->InitDefault();
      profile->Id = id;
      profile->Title = id;
      seed.insert(seed.begin(), {id, profile});
    }
    brain = std::make_unique<Brain>(dir, std::move(seed));
    manager = std::make_unique<DeviceDiagnosticManager>(*brain->brain, rest, data, bridge);
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> names;
    for (const auto& call : rest.calls) names.push_back(call.name);
    return names;
  }
  DeviceEntry& Device(const char* id) { return *data.GetDeviceEntryById(id); }

  test::TempDir dir;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  IntercomDataManager data{rest, bridge};
  std::unique_ptr<Brain> brain;
  std::unique_ptr<DeviceDiagnosticManager> manager;
};

TEST_F(DiagnosticManager, SwitchOnCleansThenReadsTheStoreAndAsksForConfigurationAndState) {
  auto settings = LocalTestSettingsValue::CreateNewValue();
  settings->kp4xxLineOutputLeftAbonentId = L"KP404-2.01";
  settings->kp4xxLineOutputRightAbonentId = L"GONE.01";
  settings->pauseAfterHeadsetSwitchingMs = 700;
  Start({{VoderConfigKey, Choosing(L"P1")},
         {L"DiagnosticResultsP1",
          Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2},
                    {L"GONE", ETestType::Kp4xxSpeaker, ETestState::Passed, 1},
                    {L"KP408-7", ETestType::Kp4xxSpeaker, ETestState::Error, 8}})},
         {LocalTestSettingsKey, settings}});
  QSignalSpy mode(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);

  manager->OnServerConfigurationReceived(Mode(false));  // the mode it has: nothing
  manager->OnServerConfigurationReceived(nullptr);
  EXPECT_EQ(mode.count(), 0);
  EXPECT_TRUE(rest.calls.empty());

  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_TRUE(manager->inDiagnosticMode());
  EXPECT_EQ(mode.count(), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}));
  // Nothing of the store has reached the GUI thread yet: the jobs run on the brain.
  EXPECT_TRUE(manager->Results().empty());
  brain->Settle();

  // The clean-up ran first: the entry of an unknown device is gone from the store and from what
  // was read, the others keep their order; an unknown abonent's setting is emptied.
  const auto stored = AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->results.size(), 2u);
  EXPECT_EQ(stored->results[0].deviceId, L"KP401-1");
  EXPECT_EQ(stored->results[1].deviceId, L"KP408-7");
  EXPECT_EQ(manager->Results(), stored->results);
  const auto storedSettings = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(storedSettings);
  EXPECT_EQ(storedSettings->kp4xxLineOutputLeftAbonentId, L"KP404-2.01");
  EXPECT_EQ(storedSettings->kp4xxLineOutputRightAbonentId, L"");
  EXPECT_EQ(manager->GetLocalTestSettings(), static_cast<const LocalTestSettings&>(*storedSettings));
  EXPECT_EQ(manager->GetLocalTestSettings().pauseAfterHeadsetSwitchingMs, 700u);

  // Each device shows the folded state of its verdicts.
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::InProgress);
  EXPECT_EQ(Device("KP408-7").diagTestState, ETestState::Error);
  EXPECT_EQ(Device("KP404-2").diagTestState, ETestState::NotStarted);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401ThdN), ETestState::NotStarted);
  EXPECT_EQ(manager->GetTestState("nobody", ETestType::Kp401Gpio), ETestState::NotStarted);

  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_EQ(mode.count(), 1);
  EXPECT_EQ(rest.calls.size(), 2u);
}

TEST_F(DiagnosticManager, StoredValuesBelongToTheirProfileOnly) {
  // Without stored console settings nothing is read, and nothing is created in the store.
  Start({{L"DiagnosticResults", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})}});
  brain->Set(VoderConfigKey, nullptr);  // the brain's start stores one
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_TRUE(manager->Results().empty());
  EXPECT_FALSE(brain->Get(LocalTestSettingsKey));

  // Another profile's verdicts, and a value of the wrong type under the key, read as absent.
  Start({{VoderConfigKey, Choosing(L"P2")},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})},
         {L"DiagnosticResultsP2", LocalTestSettingsValue::CreateNewValue()}});
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_TRUE(manager->Results().empty());
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::NotStarted);
  ASSERT_TRUE(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1")));
  EXPECT_EQ(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"))->results.size(), 1u);

  // A new console over the same folder, back on P1, still has P1's verdict.
  Start({{VoderConfigKey, Choosing(L"P1")}});
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  ASSERT_EQ(manager->Results().size(), 1u);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
}

TEST_F(DiagnosticManager, SwitchOnAfterALogoutReadsTheNewProfileAndAsksAgain) {
  Start({{VoderConfigKey, Choosing(L"P1")},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})}});
  manager->OnServerConfigurationReceived(Mode(true));
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  brain->Settle();
  ASSERT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  ASSERT_TRUE(manager->HeldTestsConfig());

  QSignalSpy mode(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);
  emit bridge.loggedOut();
  EXPECT_FALSE(manager->inDiagnosticMode());
  EXPECT_EQ(mode.count(), 1);
  emit bridge.loggedOut();  // already off: signalled all the same
  EXPECT_EQ(mode.count(), 2);
  // The user logs in with another profile of the same server pair.
  brain->Set(VoderConfigKey, Choosing(L"P2"));
  rest.calls.clear();

  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}));
  // Until the server answers, no test works on the former session's configuration.
  EXPECT_FALSE(manager->HeldTestsConfig());
  EXPECT_EQ(manager->GetTestRestartAmount(), 0u);
  brain->Settle();
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::NotStarted);
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::NotStarted);
}

TEST_F(DiagnosticManager, ResetAndApplyWorkOnlyInTheModeWithAConfiguration) {
  Start({{VoderConfigKey, Choosing(L"P1")}});
  QSignalSpy restarts(manager.get(), &DeviceDiagnosticManager::testRestartAmountChanged);
  std::vector<std::string> order;
  for (const auto& [signal, name] :
       std::vector<std::pair<void (DeviceDiagnosticManager::*)(), std::string>>{
           {&DeviceDiagnosticManager::qualityMeterConfigChanged, "meter"},
           {&DeviceDiagnosticManager::parallelQualityMetersAmountChanged, "parallel"},
           {&DeviceDiagnosticManager::checkNetErrorsAmountChanged, "net"},
           {&DeviceDiagnosticManager::sinusGeneratorFreqChanged, "freq"},
           {&DeviceDiagnosticManager::testRestartAmountChanged, "restart"},
           {&DeviceDiagnosticManager::resetTestConfigsInObjects, "objects"},
           {&DeviceDiagnosticManager::applyTestConfigsInObjects, "apply"}}) {
    const std::string label = name;
    QObject::connect(manager.get(), signal, [&order, label] { order.push_back(label); });
  }

  // Off: a configuration is held, but nothing changes and nothing is sent.
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  ASSERT_TRUE(manager->HeldTestsConfig());
  EXPECT_EQ(manager->GetTestRestartAmount(), 3u);
  manager->resetTestsConfig();
  manager->applyTestsConfig();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(manager->testRestartAmount(), 0u);
  EXPECT_EQ(manager->parallelQualityMetersAmount(), 1u);
  EXPECT_EQ(manager->qualityMeterConfig(), nullptr);

  // On: the configuration arrives again and is reset into the working values.
  manager->OnServerConfigurationReceived(Mode(true));
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  const std::vector<std::string> reset{"meter", "parallel", "net", "freq", "restart", "objects"};
  EXPECT_EQ(order, reset);
  EXPECT_EQ(manager->parallelQualityMetersAmount(), 4u);
  EXPECT_EQ(manager->checkNetErrorsAmount(), 6u);
  EXPECT_EQ(manager->sinusGeneratorFreq(), 997u);
  EXPECT_EQ(manager->testRestartAmount(), 3u);
  QualityMeterConfig* meter = manager->qualityMeterConfig();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->steps(), 12u);
  order.clear();
  manager->resetTestsConfig();  // nothing changed: all six all the same
  EXPECT_EQ(order, reset);
  EXPECT_EQ(manager->qualityMeterConfig(), meter);  // QML keeps the same object

  // Working values: an equal value signals nothing; edits stay local until applied.
  restarts.clear();
  manager->setTestRestartAmount(5);
  manager->setTestRestartAmount(5);
  EXPECT_EQ(restarts.count(), 1);
  manager->setParallelQualityMetersAmount(0);  // no range check
  meter->setSteps(2);
  EXPECT_EQ(manager->GetTestRestartAmount(), 3u);
  rest.calls.clear();
  order.clear();
  manager->applyTestsConfig();
  EXPECT_EQ(order, std::vector<std::string>{"apply"});
  ASSERT_EQ(Calls(), std::vector<std::string>{"ChangeDeviceDiagnosticTestsConfig"});
  JSON::Value sent = test::Json(text::UTF8_UTF16(rest.calls.back().json));
  EXPECT_EQ(static_cast<unsigned>(sent[L"TestRestartAmount"]), 5u);
  EXPECT_EQ(static_cast<unsigned>(sent[L"ParallelQualityMetersAmount"]), 0u);
  EXPECT_EQ(static_cast<unsigned>(sent[L"QualityMeterInfo"][L"Steps"]), 2u);
  EXPECT_EQ(manager->GetTestRestartAmount(), 5u);

  // Off again: the configuration goes, the working values stay, nothing acts.
  manager->OnServerConfigurationReceived(Mode(false));
  EXPECT_FALSE(manager->HeldTestsConfig());
  EXPECT_EQ(manager->GetTestRestartAmount(), 0u);
  rest.calls.clear();
  order.clear();
  manager->resetTestsConfig();
  manager->applyTestsConfig();
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(rest.calls.empty());
  EXPECT_EQ(manager->testRestartAmount(), 5u);
  EXPECT_EQ(manager->qualityMeterConfig(), meter);
}

TEST_F(DiagnosticManager, QualityMeterResultsReachTheTestsWithLevels) {
  Start({});
  data.GetAbonentEntryById("KP408-7.01")->abonent.inLevel = -20.0f;
  data.GetAbonentEntryById("KP408-7.01")->abonent.outLevel = -30.5f;
  QSignalSpy received(manager.get(), &DeviceDiagnosticManager::qualityMetersReceived);

  RestApi::DeviceDiagnosticTestsState state;
  state.OpenedWaveFiles = std::vector<std::wstring>{L"tone.wav"};
  manager->OnDeviceDiagnosticTestsStateReceived(state);  // no results: nothing
  EXPECT_EQ(received.count(), 0);
  EXPECT_TRUE(manager->openedWaveFiles().isEmpty());  // a notification never sets the files

  state.QualityMeterResults.emplace(2);
  (*state.QualityMeterResults)[0].TolDeviceId = L"KP408-7";
  (*state.QualityMeterResults)[0].AbonentId = L"KP408-7.01";
  (*state.QualityMeterResults)[0].Thdn.ValueAvg = 0.125;
  (*state.QualityMeterResults)[1].TolDeviceId = L"X";
  (*state.QualityMeterResults)[1].AbonentId = L"X.01";
  (*state.QualityMeterResults)[1].NetWorkError = true;
  manager->OnDeviceDiagnosticTestsStateReceived(state);
  ASSERT_EQ(received.count(), 2);
  EXPECT_EQ(received[0], (QVariantList{"KP408-7", "KP408-7.01", 0.125, -32.0f, -42.5f, false}));
  EXPECT_EQ(received[1], (QVariantList{"X", "X.01", 0.0, -100.0f, -100.0f, true}));

  // A requested state sets the wave files, and only those.
  manager->OnDeviceDiagnosticTestsStateReceived(std::make_shared<RestApi::DeviceDiagnosticTestsState>(state));
  EXPECT_EQ(manager->openedWaveFiles(), QStringList{"tone.wav"});
  EXPECT_EQ(received.count(), 2);
  manager->OnDeviceDiagnosticTestsStateReceived(std::make_shared<RestApi::DeviceDiagnosticTestsState>());
  EXPECT_EQ(manager->openedWaveFiles(), QStringList{"tone.wav"});
}

TEST_F(DiagnosticManager, StartingAndForcedStopClaimAndReleaseKnownDevicesOnly) {
  Start({});
  QSignalSpy starting(manager.get(), &DeviceDiagnosticManager::testStarting);
  manager->startNewTest("nobody", ETestType::Kp404Dect);
  EXPECT_TRUE(rest.calls.empty());
  ASSERT_EQ(starting.count(), 1);
  EXPECT_EQ(starting[0][0].value<ETestType>(), ETestType::Kp404Dect);

  manager->startNewTest("KP404-2", ETestType::Kp404Gpio);
  manager->forceStopTestOnAnotherVoder("KP404-2");
  manager->forceStopTestOnAnotherVoder("nobody");
  ASSERT_EQ(Calls(), (std::vector<std::string>{"ChangeDevice", "ChangeDevice"}));
  EXPECT_EQ(test::Json(text::UTF8_UTF16(rest.calls[0].json))[L"InDiagnostics"].GetUtf8String(), "true");
  EXPECT_EQ(test::Json(text::UTF8_UTF16(rest.calls[1].json))[L"InDiagnostics"].GetUtf8String(), "false");
  EXPECT_EQ(static_cast<const std::wstring&>(test::Json(text::UTF8_UTF16(rest.calls[1].json))[L"Id"]), L"KP404-2");
}

TEST_F(DiagnosticManager, LocalSettingChangesAtOnceAndReachesTheStore) {
  Start({{VoderConfigKey, Choosing(L"P1")}});
  manager->SetStrForLocalTestSetting(L"Kp4xxLineOutputLeftAbonentId", L"KP404-2.02");
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Kp4xxLineOutputLeftAbonentId"), "KP404-2.02");
  manager->SetStrForLocalTestSetting(L"Unknown", L"x");
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Unknown"), "");
  brain->Settle();
  auto stored = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(stored);
  LocalTestSettings expected;
  expected.kp4xxLineOutputLeftAbonentId = L"KP404-2.02";
  EXPECT_EQ(static_cast<const LocalTestSettings&>(*stored), expected);

  // An unknown key on a console without the value stores the defaults.
  brain->Set(LocalTestSettingsKey, nullptr);
  manager->SetStrForLocalTestSetting(L"Unknown", L"x");
  brain->Settle();
  stored = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(static_cast<const LocalTestSettings&>(*stored), LocalTestSettings());
}

}  // namespace
