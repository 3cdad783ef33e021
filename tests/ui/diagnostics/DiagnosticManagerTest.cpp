// The diagnostic manager over a real brain whose key storage lives in a temporary folder, the
// data manager holding the REST device fixture, a recording REST client and a fake bridge: the
// diagnostic mode and what switching it does, the stored values per profile, the tests
// configuration with its working values, and the quality-meter results handed to the tests.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/ServerConfig.h"
#include "storage/KeyStorageFiles.h"
#include "storage/OperationInfo.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DiagnosticTestBrain.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolVoder::Ui::Diagnostic;
using test::Brain;
using TolVoder::AsValue;
using TolVoder::VoderConfigKey;
using TolVoder::VoderConfigValue;

// The returned value goes under VoderConfigKey. The chosen profile decides which stored results
// the manager reads: P1 leads to the key DiagnosticResultsP1, P2 to DiagnosticResultsP2.
std::shared_ptr<VoderConfigValue> Choosing(const std::wstring& profile) {
  auto config = VoderConfigValue::CreateNewValue();
  config->ServerConnectionId = profile;
  return config;
}

// An entry is the device id, a test type, its verdict and the number of tests the device has. That
// number matters for the folded state: KP401-1 with one Passed out of 2 shows InProgress.
std::shared_ptr<DiagnosticResultsValue> Verdicts(std::vector<DeviceTestsInfo> entries) {
  auto value = DiagnosticResultsValue::CreateNewValue();
  value->results = std::move(entries);
  return value;
}

// Stands for the server's answer that carries the mode. The manager compares it with the mode it
// has, so the same value sent twice acts once.
std::shared_ptr<RestApi::ServerConfig> Mode(bool on) {
  auto config = std::make_shared<RestApi::ServerConfig>();
  config->DevicesDiagnosticMode = on;
  return config;
}

// The numbers differ from one another, so a value copied into the wrong field would show. The
// restart amount is the caller's, which lets a test tell the held configuration from an edited
// working value.
std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig> TestsConfig(std::uint32_t restarts) {
  auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
  config->ParallelQualityMetersAmount = 4;
  config->CheckNetErrorsAmount = 6;
  config->SinusGeneratorFreq = 997;
  config->TestRestartAmount = restarts;
  config->QualityMeterInfo.Steps = 12;
  return config;
}

// The tests share one set of collaborators and call Start for the console itself, more than once
// where a restart over the same folder is the point.
class DiagnosticManager : public ::testing::Test {
 protected:
  // The devices have to be in place before a test begins, because the clean-up drops verdicts of
  // devices the data manager does not know, and Device() dereferences what it finds.
  void SetUp() override {
    test::App();
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    // The reset finishes later, on the event loop, so the loop is run until it is done. A failed
    // ASSERT here keeps the test body from running on a half-filled data manager.
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
  }
  // The profiles P1 and P2 are always stored: the brain's start repairs a choice of a profile
  // that does not exist.
  void Start(std::vector<Storage::SetValuesArgItem> seed) {
    // The manager holds a reference into the brain, so it goes first. The old brain must be gone
    // too before a new one opens the same folder.
    manager.reset();
    brain.reset();
    for (const wchar_t* id : {L"P1", L"P2"}) {
      auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
      profile->InitDefault();
      profile->Id = id;
      profile->Title = id;
      // Inserting at the front puts the profiles before the caller's items, so the configuration
      // that names a profile comes after the profile itself. The id serves as storage key, Id and
      // Title alike.
      seed.insert(seed.begin(), {id, profile});
    }
    // The folder outlives the brain. Values an earlier Start left there are still found, and the
    // seed adds to them or replaces those under the same key.
    brain = std::make_unique<Brain>(dir, std::move(seed));
    // The new manager starts with the mode off and without results, so whatever it shows after a
    // second Start was read from the store.
    manager = std::make_unique<DeviceDiagnosticManager>(*brain->brain, rest, data, bridge);
  }
  // Gives the names in the order of sending, without the bodies, which stay in call.json. A test
  // that wants just the later requests clears rest.calls first.
  std::vector<std::string> Calls() const {
    std::vector<std::string> names;
    for (const auto& call : rest.calls) names.push_back(call.name);
    return names;
  }
  // The id must be one the data manager holds, since the pointer is not checked. For an id that
  // may be missing, use GetDeviceEntryById and compare with nullptr.
  DeviceEntry& Device(const char* id) { return *data.GetDeviceEntryById(id); }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // manager goes before the brain, data, bridge and client it refers to, and the folder goes last.
  // The data manager also needs rest and bridge built before it.
  test::TempDir dir;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  IntercomDataManager data{rest, bridge};
  std::unique_ptr<Brain> brain;
  std::unique_ptr<DeviceDiagnosticManager> manager;
};

TEST_F(DiagnosticManager, SwitchOnCleansThenReadsTheStoreAndAsksForConfigurationAndState) {
  auto settings = LocalTestSettingsValue::CreateNewValue();
  // The left abonent exists in the fixture and the right one does not, so the clean-up has one id
  // to keep and one to empty. The pause of 700 shows that the rest of the value passes through
  // unchanged.
  settings->kp4xxLineOutputLeftAbonentId = L"KP404-2.01";
  settings->kp4xxLineOutputRightAbonentId = L"GONE.01";
  settings->pauseAfterHeadsetSwitchingMs = 700;
  Start({{VoderConfigKey, Choosing(L"P1")},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2},
                                            {L"GONE", ETestType::Kp4xxSpeaker, ETestState::Passed, 1},
                                            {L"KP408-7", ETestType::Kp4xxSpeaker, ETestState::Error, 8}})},
         {LocalTestSettingsKey, settings}});
  // The spy is made after Start, because Start replaces the manager and a spy stays bound to the
  // object it was given.
  QSignalSpy mode(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);

  manager->OnServerConfigurationReceived(Mode(false));  // the mode it has: nothing
  // A missing configuration is not read as mode off or on: no signal, no request.
  manager->OnServerConfigurationReceived(nullptr);
  EXPECT_EQ(mode.count(), 0);
  EXPECT_TRUE(rest.calls.empty());

  // The mode, its signal and the two requests come within this call, while the stored values
  // arrive later from the brain.
  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_TRUE(manager->inDiagnosticMode());
  EXPECT_EQ(mode.count(), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}));
  // Nothing of the store has reached the GUI thread yet: the jobs run on the brain.
  EXPECT_TRUE(manager->Results().empty());
  // Lets the brain's jobs finish and their results come back to the manager. Before this, neither
  // the store nor Results() may be checked for the outcome of the switch.
  brain->Settle();

  // The clean-up ran first: the entry of an unknown device is gone from the store and from what
  // was read, the others keep their order; an unknown abonent's setting is emptied.
  const auto stored = AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"));
  ASSERT_TRUE(stored);
  // Three entries were seeded and GONE is dropped, which leaves two. The ASSERT guards the two
  // index accesses below.
  ASSERT_EQ(stored->results.size(), 2u);
  EXPECT_EQ(stored->results[0].deviceId, L"KP401-1");
  EXPECT_EQ(stored->results[1].deviceId, L"KP408-7");
  EXPECT_EQ(manager->Results(), stored->results);
  const auto storedSettings = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(storedSettings);
  EXPECT_EQ(storedSettings->kp4xxLineOutputLeftAbonentId, L"KP404-2.01");
  EXPECT_EQ(storedSettings->kp4xxLineOutputRightAbonentId, L"");
  // The stored value derives from the plain settings, and the cast compares just that part with
  // the manager's copy.
  EXPECT_EQ(manager->GetLocalTestSettings(), static_cast<const LocalTestSettings&>(*storedSettings));
  EXPECT_EQ(manager->GetLocalTestSettings().pauseAfterHeadsetSwitchingMs, 700u);

  // Each device shows the folded state of its verdicts.
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::InProgress);
  // One verdict out of 8 is stored, yet the device shows Error and not InProgress: a failed test
  // outweighs the tests still to be run.
  EXPECT_EQ(Device("KP408-7").diagTestState, ETestState::Error);
  EXPECT_EQ(Device("KP404-2").diagTestState, ETestState::NotStarted);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401ThdN), ETestState::NotStarted);
  // A device without an entry and a test without a verdict give the same answer, NotStarted, so
  // the caller needs no check of its own.
  EXPECT_EQ(manager->GetTestState("nobody", ETestType::Kp401Gpio), ETestState::NotStarted);

  // The mode is on already, so this repeats neither the signal nor the two requests; the count of
  // calls stays at 2.
  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_EQ(mode.count(), 1);
  EXPECT_EQ(rest.calls.size(), 2u);
}

TEST_F(DiagnosticManager, StoredValuesBelongToTheirProfileOnly) {
  // Without stored console settings nothing is read, and nothing is created in the store.
  Start({{L"DiagnosticResults", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})}});
  // Removing the value after the start leaves the manager without a profile to build a key from.
  // Neither the seeded key without a suffix nor that of P1 may then serve as a substitute.
  brain->Set(VoderConfigKey, nullptr);  // the brain's start stores one
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_TRUE(manager->Results().empty());
  // Reading a setting that is not there leaves the store as it was; the value is created by the
  // first write instead.
  EXPECT_FALSE(brain->Get(LocalTestSettingsKey));

  // Another profile's verdicts, and a value of the wrong type under the key, read as absent.
  Start({{VoderConfigKey, Choosing(L"P2")},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})},
         {L"DiagnosticResultsP2", LocalTestSettingsValue::CreateNewValue()}});
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_TRUE(manager->Results().empty());
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::NotStarted);
  // P1's value must come through a switch-on under P2 untouched, since the clean-up works on the
  // chosen profile's results.
  ASSERT_TRUE(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1")));
  EXPECT_EQ(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"))->results.size(), 1u);

  // A new console over the same folder, back on P1, still has P1's verdict.
  Start({{VoderConfigKey, Choosing(L"P1")}});
  // This Start seeded no verdicts, so the one found below comes from the folder, where the Start
  // before it put P1's value.
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  ASSERT_EQ(manager->Results().size(), 1u);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
}

// Stored files written by hand, as a damaged or older store may hold them: every member that
// cannot be read takes its default, and the rest of the value is still used.
TEST_F(DiagnosticManager, BrokenStoredFilesReadAsTheDefaults) {
  // The files must exist before the brain starts, and no brain has run on this folder yet to
  // create the directory.
  std::filesystem::create_directories(dir / "storage");
  // Writes a file as the key storage would: the name comes from the type and key, and the body
  // repeats both beside the value. The value goes in as raw JSON, so it can hold members of the
  // wrong kind.
  const auto write = [&](const std::wstring& type, const std::wstring& key, const std::string& value) {
    // The stream is local to the lambda, so the file is flushed and closed before Start reads it.
    std::ofstream file(dir / "storage" + "/" + text::UTF16_UTF8(Storage::MakeValueFileName(type, key)),
                       std::ios::binary);
    file << R"({"key":")" << text::UTF16_UTF8(key) << R"(","type":")" << text::UTF16_UTF8(type) << R"(","value":)"
         << value << "}";
  };
  // Three kinds of damage in one value: a text where a number belongs, a number where a test
  // type's name belongs, and a string in place of a whole entry. Only the Kp401Gpio verdict is
  // fully readable.
  write(L"DiagnosticResults", L"DiagnosticResultsP1",
        R"({"Results":[{"DeviceId":"KP401-1","TestsAmount":"two","TestResults":[)"
        R"({"TestType":"Kp401Gpio","TestState":"Passed"},{"TestType":7,"TestState":"Error"}]},"junk"]})");
  // A negative pause, a pause given as text and an id given as an array cannot be used. The right
  // abonent id is readable and belongs to a known abonent, so neither the reading nor the clean-up
  // empties it.
  write(L"LocalTestSettings", L"LocalTestSettings",
        R"({"PauseBeforeStartingQualityMetersMs":-5,"PauseAfterHeadsetSwitchingMs":"slow",)"
        R"("Kp4xxLineOutputLeftAbonentId":["KP404-2.01"],"Kp4xxLineOutputRightAbonentId":"KP404-2.02"})");
  Start({{VoderConfigKey, Choosing(L"P1")}});
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();

  // The entry without a device id went with the clean-up; the unreadable test type counts as none.
  ASSERT_EQ(manager->Results().size(), 1u);
  // The amount "two" is not a number and falls back to 0.
  EXPECT_EQ(manager->Results()[0].testsAmount, 0u);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  // The fold uses the stored amount: one Passed against 0 is enough for Passed, where against 2 it
  // would be InProgress. The Error under the unreadable type does not count either.
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::Passed);
  // Starts from the defaults and changes one member, so the comparison also proves that the three
  // damaged members took their defaults.
  LocalTestSettings expected;
  expected.kp4xxLineOutputRightAbonentId = L"KP404-2.02";
  EXPECT_EQ(manager->GetLocalTestSettings(), expected);
  // What was read is saved on: a new verdict lands in the repaired value.
  manager->SaveTestResult("KP401-1", ETestType::Kp401ThdN, ETestState::Error);
  brain->Settle();
  const auto stored = AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"));
  ASSERT_TRUE(stored);
  // Comparing the whole list shows that the store holds the new verdict together with what was
  // kept of the damaged file.
  EXPECT_EQ(stored->results, manager->Results());
}

TEST_F(DiagnosticManager, SwitchOnAfterALogoutReadsTheNewProfileAndAsksAgain) {
  Start({{VoderConfigKey, Choosing(L"P1")},
         {L"DiagnosticResultsP1", Verdicts({{L"KP401-1", ETestType::Kp401Gpio, ETestState::Passed, 2}})}});
  manager->OnServerConfigurationReceived(Mode(true));
  // The configuration arrives while the mode is on, so there is something held that the next login
  // must not inherit.
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  brain->Settle();
  ASSERT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  ASSERT_TRUE(manager->HeldTestsConfig());

  // Made after the first switch-on, so the counts below belong to the logouts alone.
  QSignalSpy mode(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);
  emit bridge.loggedOut();
  EXPECT_FALSE(manager->inDiagnosticMode());
  EXPECT_EQ(mode.count(), 1);
  emit bridge.loggedOut();  // already off: signalled all the same
  EXPECT_EQ(mode.count(), 2);
  // The user logs in with another profile of the same server pair.
  brain->Set(VoderConfigKey, Choosing(L"P2"));
  rest.calls.clear();

  // The logout left the mode off, so this is a real change and sends both requests again, as the
  // first switch-on did.
  manager->OnServerConfigurationReceived(Mode(true));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}));
  // Until the server answers, no test works on the former session's configuration.
  EXPECT_FALSE(manager->HeldTestsConfig());
  // Without a held configuration the amount reads as 0, not as the 3 of the former session.
  EXPECT_EQ(manager->GetTestRestartAmount(), 0u);
  brain->Settle();
  // The new profile has no results, so P1's Passed must go both from the manager's list and from
  // the state shown at the device.
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::NotStarted);
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::NotStarted);
}

// Two sets of values are compared here: the held configuration, read by GetTestRestartAmount(),
// and the working values, read by testRestartAmount() and its neighbours. A reset copies the held
// ones into the working ones, and applying goes the other way and sends them.
TEST_F(DiagnosticManager, ResetAndApplyWorkOnlyInTheModeWithAConfiguration) {
  Start({{VoderConfigKey, Choosing(L"P1")}});
  QSignalSpy restarts(manager.get(), &DeviceDiagnosticManager::testRestartAmountChanged);
  std::vector<std::string> order;
  // The seven signals write their labels into one list, so the test checks their order across
  // signals, which separate spies would not show.
  for (const auto& [signal, name] : std::vector<std::pair<void (DeviceDiagnosticManager::*)(), std::string>>{
           {&DeviceDiagnosticManager::qualityMeterConfigChanged, "meter"},
           {&DeviceDiagnosticManager::parallelQualityMetersAmountChanged, "parallel"},
           {&DeviceDiagnosticManager::checkNetErrorsAmountChanged, "net"},
           {&DeviceDiagnosticManager::sinusGeneratorFreqChanged, "freq"},
           {&DeviceDiagnosticManager::testRestartAmountChanged, "restart"},
           {&DeviceDiagnosticManager::resetTestConfigsInObjects, "objects"},
           {&DeviceDiagnosticManager::applyTestConfigsInObjects, "apply"}}) {
    // The lambda needs its own copy of the label: the pairs live in a temporary that is gone after
    // the loop, while the connections stay.
    const std::string label = name;
    QObject::connect(manager.get(), signal, [&order, label] { order.push_back(label); });
  }

  // Off: a configuration is held, but nothing changes and nothing is sent.
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  ASSERT_TRUE(manager->HeldTestsConfig());
  // The held configuration already says 3, while the working value checked below is still 0, since
  // no reset has taken place.
  EXPECT_EQ(manager->GetTestRestartAmount(), 3u);
  manager->resetTestsConfig();
  manager->applyTestsConfig();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(manager->testRestartAmount(), 0u);
  EXPECT_EQ(manager->parallelQualityMetersAmount(), 1u);
  // The meter object does not exist before the first reset, so a reader has to expect null until
  // then.
  EXPECT_EQ(manager->qualityMeterConfig(), nullptr);

  // On: the configuration arrives again and is reset into the working values.
  manager->OnServerConfigurationReceived(Mode(true));
  // In the mode, receiving a configuration resets by itself; resetTestsConfig() is not called
  // here.
  manager->OnDeviceDiagnosticTestsConfigReceived(TestsConfig(3));
  // The signal for the objects comes last, after the five for the working values have been sent.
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
  // A reset signals without comparing, unlike the setters below, which stay silent for an equal
  // value.
  EXPECT_EQ(order, reset);
  EXPECT_EQ(manager->qualityMeterConfig(), meter);  // QML keeps the same object

  // Working values: an equal value signals nothing; edits stay local until applied.
  restarts.clear();
  // The first call changes 3 to 5 and signals; the second finds 5 and does not.
  manager->setTestRestartAmount(5);
  manager->setTestRestartAmount(5);
  EXPECT_EQ(restarts.count(), 1);
  manager->setParallelQualityMetersAmount(0);  // no range check
  meter->setSteps(2);
  // The edit to 5 has reached the working value but not the held configuration, which still says
  // 3.
  EXPECT_EQ(manager->GetTestRestartAmount(), 3u);
  rest.calls.clear();
  order.clear();
  manager->applyTestsConfig();
  EXPECT_EQ(order, std::vector<std::string>{"apply"});
  ASSERT_EQ(Calls(), std::vector<std::string>{"ChangeDeviceDiagnosticTestsConfig"});
  // The body must carry the edited working values 5, 0 and 2, among them the steps changed
  // directly on the meter object.
  JSON::Value sent = test::Json(text::UTF8_UTF16(rest.calls.back().json));
  EXPECT_EQ(static_cast<unsigned>(sent[L"TestRestartAmount"]), 5u);
  EXPECT_EQ(static_cast<unsigned>(sent[L"ParallelQualityMetersAmount"]), 0u);
  EXPECT_EQ(static_cast<unsigned>(sent[L"QualityMeterInfo"][L"Steps"]), 2u);
  // The held configuration takes over the 5 on applying, without waiting for an answer from the
  // server.
  EXPECT_EQ(manager->GetTestRestartAmount(), 5u);

  // Off again: the configuration goes, the working values stay, nothing acts.
  manager->OnServerConfigurationReceived(Mode(false));
  // Switching off drops the held configuration, so its amount reads 0 again, while the working
  // value further down keeps its 5.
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
  // The levels are set on the entry that the first result below refers to; the second result names
  // an abonent nobody knows, to show what stands in for the levels.
  data.GetAbonentEntryById("KP408-7.01")->abonent.inLevel = -20.0f;
  data.GetAbonentEntryById("KP408-7.01")->abonent.outLevel = -30.5f;
  QSignalSpy received(manager.get(), &DeviceDiagnosticManager::qualityMetersReceived);

  RestApi::DeviceDiagnosticTestsState state;
  state.OpenedWaveFiles = std::vector<std::wstring>{L"tone.wav"};
  // Passed by value, the state is a notification and can bring meter results. The overload taking
  // a shared pointer, used further down, is for the answer to a request and sets the wave files.
  manager->OnDeviceDiagnosticTestsStateReceived(state);  // no results: nothing
  EXPECT_EQ(received.count(), 0);
  EXPECT_TRUE(manager->openedWaveFiles().isEmpty());  // a notification never sets the files

  // Fills the optional with a list of two default results, whose members are then set one by one.
  state.QualityMeterResults.emplace(2);
  (*state.QualityMeterResults)[0].TolDeviceId = L"KP408-7";
  (*state.QualityMeterResults)[0].AbonentId = L"KP408-7.01";
  (*state.QualityMeterResults)[0].Thdn.ValueAvg = 0.125;
  (*state.QualityMeterResults)[1].TolDeviceId = L"X";
  (*state.QualityMeterResults)[1].AbonentId = L"X.01";
  (*state.QualityMeterResults)[1].NetWorkError = true;
  manager->OnDeviceDiagnosticTestsStateReceived(state);
  ASSERT_EQ(received.count(), 2);
  // The levels are reported 12 lower than the abonent has them: -20 becomes -32 and -30.5 becomes
  // -42.5.
  EXPECT_EQ(received[0], (QVariantList{"KP408-7", "KP408-7.01", 0.125, -32.0f, -42.5f, false}));
  // An unknown abonent's result is passed on all the same, with -100 for both levels and the
  // untouched average of 0.
  EXPECT_EQ(received[1], (QVariantList{"X", "X.01", 0.0, -100.0f, -100.0f, true}));

  // A requested state sets the wave files, and only those.
  manager->OnDeviceDiagnosticTestsStateReceived(std::make_shared<RestApi::DeviceDiagnosticTestsState>(state));
  EXPECT_EQ(manager->openedWaveFiles(), QStringList{"tone.wav"});
  EXPECT_EQ(received.count(), 2);
  // An answer without a list of files leaves the known list as it is and does not empty it.
  manager->OnDeviceDiagnosticTestsStateReceived(std::make_shared<RestApi::DeviceDiagnosticTestsState>());
  EXPECT_EQ(manager->openedWaveFiles(), QStringList{"tone.wav"});
}

TEST_F(DiagnosticManager, StartingAndForcedStopClaimAndReleaseKnownDevicesOnly) {
  Start({});
  QSignalSpy starting(manager.get(), &DeviceDiagnosticManager::testStarting);
  // The start is announced even for an unknown device, but there is nothing to claim, so no
  // request goes out. The mode is off throughout this test, which does not hinder starting.
  manager->startNewTest("nobody", ETestType::Kp404Dect);
  EXPECT_TRUE(rest.calls.empty());
  ASSERT_EQ(starting.count(), 1);
  EXPECT_EQ(starting[0][0].value<ETestType>(), ETestType::Kp404Dect);

  manager->startNewTest("KP404-2", ETestType::Kp404Gpio);
  manager->forceStopTestOnAnotherVoder("KP404-2");
  manager->forceStopTestOnAnotherVoder("nobody");
  // Three calls led to two requests: one to claim KP404-2 and one to release it. The ASSERT guards
  // the index accesses below.
  ASSERT_EQ(Calls(), (std::vector<std::string>{"ChangeDevice", "ChangeDevice"}));
  EXPECT_EQ(test::Json(text::UTF8_UTF16(rest.calls[0].json))[L"InDiagnostics"].GetUtf8String(), "true");
  EXPECT_EQ(test::Json(text::UTF8_UTF16(rest.calls[1].json))[L"InDiagnostics"].GetUtf8String(), "false");
  EXPECT_EQ(static_cast<const std::wstring&>(test::Json(text::UTF8_UTF16(rest.calls[1].json))[L"Id"]), L"KP404-2");
}

TEST_F(DiagnosticManager, LocalSettingChangesAtOnceAndReachesTheStore) {
  Start({{VoderConfigKey, Choosing(L"P1")}});
  manager->SetStrForLocalTestSetting(L"Kp4xxLineOutputLeftAbonentId", L"KP404-2.02");
  // Read before the brain has settled: the manager's own copy changes within the call and the
  // store follows.
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Kp4xxLineOutputLeftAbonentId"), "KP404-2.02");
  manager->SetStrForLocalTestSetting(L"Unknown", L"x");
  // An unknown name is no error: writing it changes nothing, and reading it gives an empty string.
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Unknown"), "");
  brain->Settle();
  auto stored = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(stored);
  LocalTestSettings expected;
  expected.kp4xxLineOutputLeftAbonentId = L"KP404-2.02";
  // The whole settings are compared, so the write under the unknown name must have left no trace
  // in the store either.
  EXPECT_EQ(static_cast<const LocalTestSettings&>(*stored), expected);

  // An unknown key on a console without the value stores the defaults.
  brain->Set(LocalTestSettingsKey, nullptr);
  // The value is missing, so the write creates it even though the name matches no member. The left
  // id set earlier does not come back: the new value holds plain defaults.
  manager->SetStrForLocalTestSetting(L"Unknown", L"x");
  brain->Settle();
  stored = AsValue<LocalTestSettingsValue>(brain->Get(LocalTestSettingsKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(static_cast<const LocalTestSettings&>(*stored), LocalTestSettings());
}

// A device of `type` with the given model part and KP404 boards, one abonent per board.
RestApi::Device Panel(const std::wstring& id, const std::wstring& type, const std::wstring& part,
                      std::vector<std::wstring> boards) {
  // The abonents are put together as JSON text, so the device goes through the same parsing as any
  // other. Ids count from 1: the third board of P404all becomes the abonent P404all.3.
  std::wstring abonents;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    // An empty board name leaves Kp404Specific out altogether, which gives an abonent without a
    // board type; an empty list of boards gives a device without abonents.
    abonents += (i == 0 ? L"" : L",") + std::wstring(L"{\"Id\":\"") + id + L"." + std::to_wstring(i + 1) +
                L"\",\"DeviceId\":\"" + id + L"\"" +
                (boards[i].empty() ? L"" : L",\"Kp404Specific\":{\"BoardType\":\"" + boards[i] + L"\"}") + L"}";
  }
  // The model part is inserted as it is between two members, so a part that is not empty must
  // begin with a comma.
  return test::DeviceFromJson(L"{\"Id\":\"" + id + L"\",\"Type\":\"" + type + L"\"" + part + L",\"Abonents\":[" +
                              abonents + L"]}");
}

TEST_F(DiagnosticManager, TestListsByDeviceKindRevisionAndBoards) {
  Start({});
  using T = ETestType;
  const std::vector<T> kp4xx = DeviceDiagnosticTestsConfig::AllKp4xxTestTypes;
  // Takes the list by value and appends to the copy, so the base list stays usable for the next
  // case. The additions go to the end, and the comparison of the vectors checks that order too.
  const auto with = [](std::vector<T> list, std::initializer_list<T> more) {
    list.insert(list.end(), more);
    return list;
  };
  const std::vector<T> kp404 = DeviceDiagnosticTestsConfig::AllKp404TestTypes;
  // The pairs show what decides the list: KP408 has no GPIO test at revision 2 and has one at
  // revision 3, while KP416S has it without a revision being given. KP440 adds two microphone
  // inputs to it.
  const struct {
    RestApi::Device device;
    std::vector<T> tests;
  } cases[] = {
      {Panel(L"P440", L"KP440", L"", {}),
       with(kp4xx, {T::Kp4xxMicrophoneInputAddXLR, T::Kp4xxMicrophoneInputAddJack, T::Kp4xxGpio})},
      {Panel(L"P408r2", L"KP408", L",\"Kp408Specific\":{\"BoardRevision\":2}", {}), kp4xx},
      {Panel(L"P408r3", L"KP408", L",\"Kp408Specific\":{\"BoardRevision\":3}", {}), with(kp4xx, {T::Kp4xxGpio})},
      {Panel(L"P412r1", L"KP412", L",\"Kp412Specific\":{\"BoardRevision\":1}", {}), kp4xx},
      {Panel(L"P416", L"KP416S", L"", {}), with(kp4xx, {T::Kp4xxGpio})},
      {Panel(L"P401", L"KP401", L"", {L""}), DeviceDiagnosticTestsConfig::AllKp401TestTypes},
      {Panel(L"P404none", L"KP404", L"", {L""}), kp404},
      // Groups in ascending board order, whatever the abonents' order; Dante and Dante_Ex once.
      {Panel(L"P404all", L"KP404", L"", {L"DECT", L"Dante_Ex", L"MIC", L"Dante", L"AES", L"Analog"}),
       with(kp404, {T::Kp404AesRelay, T::Kp404AesThdN, T::Kp404LineRelay, T::Kp404LineThdN,
                    T::Kp404LineFrequencyResponse, T::Kp404DanteThdN, T::Kp404Dect})},
      {Panel(L"SIP", L"SipProxy", L"", {}), {}},
  };
  for (const auto& c : cases) data.OnDeviceCreated(c.device, false);
  for (const auto& c : cases) {
    const QString id = QString::fromStdWString(c.device.Id);
    // An unknown device also yields an empty list. Without this check, the SipProxy case would
    // pass even if the device had not been created.
    ASSERT_NE(data.GetDeviceEntryById(id), nullptr) << id.toStdString();
    EXPECT_EQ(manager->GetTestTypes(id), c.tests) << id.toStdString();
  }
  EXPECT_TRUE(manager->getTestTypesForDevice("nobody").isEmpty());
  // The list for QML holds maps with the test type as a number, so renumbering the enumeration
  // would show here.
  EXPECT_EQ(manager->getTestTypesForDevice("P401"),
            (QVariantList{QVariantMap{{"type", 21}}, QVariantMap{{"type", 22}}}));

  // The abonents a board test runs on, in their order; none for other tests and devices.
  EXPECT_EQ(manager->GetAbonentsForBoardType("P404all", T::Kp404LineThdN),
            (std::vector<QString>{"P404all.3", "P404all.6"}));
  EXPECT_EQ(manager->GetAbonentsForBoardType("P404all", T::Kp404DanteThdN),
            (std::vector<QString>{"P404all.2", "P404all.4"}));
  EXPECT_EQ(manager->getAbonentsAmountForTest("P404all", T::Kp404Dect), 1);
  // The GPIO test belongs to no board, so its count is 0 although the device has six abonents.
  EXPECT_EQ(manager->getAbonentsAmountForTest("P404all", T::Kp404Gpio), 0);
  EXPECT_EQ(manager->getAbonentsAmountForTest("P440", T::Kp404Dect), 0);
  EXPECT_EQ(manager->getAbonentsAmountForTest("nobody", T::Kp404Dect), 0);
}

TEST_F(DiagnosticManager, SavedVerdictSetsTheDeviceStateAndSurvivesARestartOfItsProfileOnly) {
  Start({{VoderConfigKey, Choosing(L"P1")}});
  QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::testStateChanged);
  // Outside the mode a verdict is dropped, neither kept in the list nor stored, and no signal is
  // sent.
  manager->SaveTestResult("KP401-1", ETestType::Kp401Gpio, ETestState::Passed);  // mode off: nothing
  EXPECT_EQ(changed.count(), 0);
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();

  manager->SaveTestResult("KP401-1", ETestType::Kp401Gpio, ETestState::Passed);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401Gpio), ETestState::Passed);
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::InProgress);  // one of its two tests
  manager->SaveTestResult("KP401-1", ETestType::Kp401ThdN, ETestState::Error);
  manager->SaveTestResult("KP401-1", ETestType::Kp401ThdN, ETestState::Passed);  // overwritten
  // The later verdict replaces the earlier one for the same test, so the Error is forgotten and
  // both of the device's tests count as passed.
  EXPECT_EQ(Device("KP401-1").diagTestState, ETestState::Passed);
  manager->SaveTestResult("unknown", ETestType::Kp4xxGpio, ETestState::Error);  // kept, no device
  brain->Settle();
  const auto stored = AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->results, manager->Results());
  // The verdicts for KP401-1 share one entry, and the unknown device has the second.
  ASSERT_EQ(stored->results.size(), 2u);
  EXPECT_EQ(stored->results[0].testsAmount, 2u);
  // With no device there is no list of tests to count, so the amount is 0.
  EXPECT_EQ(stored->results[1].testsAmount, 0u);

  // The console again over the same folder: P1 finds its verdicts, P2 none.
  Start({{VoderConfigKey, Choosing(L"P1")}});
  // The new manager knows nothing yet; this switch-on reads P1's results from the folder and, on
  // the way, removes the entry of the unknown device.
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401ThdN), ETestState::Passed);
  Start({{VoderConfigKey, Choosing(L"P2")}});
  manager->OnServerConfigurationReceived(Mode(true));
  brain->Settle();
  EXPECT_EQ(manager->GetTestState("KP401-1", ETestType::Kp401ThdN), ETestState::NotStarted);
  // Saved while P2 is chosen, so it must land under P2's key and leave P1's list alone, as the two
  // sizes below confirm.
  manager->SaveTestResult("KP404-2", ETestType::Kp404Gpio, ETestState::Error);
  brain->Settle();
  // P1's entry of the unknown device went at P1's next switch-on (the clean-up); P2 never saw it.
  EXPECT_EQ(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP1"))->results.size(), 1u);
  EXPECT_EQ(AsValue<DiagnosticResultsValue>(brain->Get(L"DiagnosticResultsP2"))->results.size(), 1u);
}

TEST_F(DiagnosticManager, ConfigurationRecordsByTestType) {
  Start({});
  EXPECT_EQ(manager->GetCommonTestConfigByType(ETestType::Kp404Dect), nullptr);  // none held
  // There is no held configuration to write to, so this must pass without effect.
  manager->SetCommonTestConfigByType(CommonTest(RestApi::CommonTest{}), ETestType::Kp404Dect);
  auto answer = TestsConfig(1);
  // The text marks this one record, so the check below can tell that the type leads to the right
  // record and not just to some record.
  answer->Kp404DectTest.Description = L"call the handset";
  manager->OnDeviceDiagnosticTestsConfigReceived(answer);
  // A test type belongs to one of three families of records, and None to none of them. The getter
  // of another family answers with a null pointer, which a caller has to check.
  const struct {
    ETestType type;
    bool common, truePeak, frequency;
  } cases[] = {
      {ETestType::Kp4xxSpeaker, true, false, false},    {ETestType::Kp4xxGpio, true, false, false},
      {ETestType::Kp404Dect, true, false, false},       {ETestType::Kp401Gpio, true, false, false},
      {ETestType::Kp4xxLineOutput, false, true, false}, {ETestType::Kp4xxMicrophoneInputAddJack, false, true, false},
      {ETestType::Kp401ThdN, false, true, false},       {ETestType::Kp404LineFrequencyResponse, false, false, true},
      {ETestType::None, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager->GetCommonTestConfigByType(c.type) != nullptr, c.common) << static_cast<int>(c.type);
    EXPECT_EQ(manager->GetTruePeakAndThdNTestConfigByType(c.type) != nullptr, c.truePeak) << static_cast<int>(c.type);
    EXPECT_EQ(manager->GetFrequencyResponseTestConfigByType(c.type) != nullptr, c.frequency)
        << static_cast<int>(c.type);
  }
  EXPECT_EQ(manager->GetCommonTestConfigByType(ETestType::Kp404Dect)->description, "call the handset");
  TruePeakAndThdNTest edited(RestApi::TruePeakAndThdNTest{});
  // 0.75 has an exact float representation, so it can be compared with EXPECT_EQ further down.
  edited.thdNPercentTolerance = 0.75f;
  manager->SetTruePeakAndThdNTestConfigByType(edited, ETestType::Kp404AesThdN);
  manager->SetTruePeakAndThdNTestConfigByType(edited, ETestType::Kp404Dect);  // another family: nothing
  EXPECT_EQ(manager->HeldTestsConfig()->kp404AesThdNTest.thdNPercentTolerance, 0.75f);
  // Had the write for the wrong family reached this record, the description set at the start would
  // be lost.
  EXPECT_EQ(manager->HeldTestsConfig()->kp404DectTest.description, "call the handset");
}

TEST_F(DiagnosticManager, EachDeviceShowsWhoseSessionTestsIt) {
  using D = EDeviceDiagnosticState;
  // The fixture's KP401-1 is in diagnostics since the session "sess-4711".
  bridge.sessionId = "sess-4711";
  // The devices were loaded in SetUp, before the session id was set. They are loaded again so that
  // their states are worked out against it.
  data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
  ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
  EXPECT_EQ(Device("KP401-1").device.diagnosticState, D::InProcessCurrent);
  EXPECT_EQ(Device("KP408-7").device.diagnosticState, D::NotStarted);
  DeviceObject* object = Device("KP401-1").GetObject(data);
  ASSERT_NE(object, nullptr);
  QSignalSpy shown(object, &DeviceObject::diagnosticStateChanged);

  // The rows build on one another: each change meets the state that the row before it left, so
  // their order must be kept.
  const struct {
    const wchar_t* members;
    D state;
  } changes[] = {
      {LR"("InDiagnostics":true,"StartDiagnosticsSessionId":"SESS-4711")", D::InProcessAnother},  // exact ids
      {LR"("InDiagnostics":true)", D::InProcessAnother},  // without who claimed it: kept
      {LR"("InDiagnostics":true,"StartDiagnosticsSessionId":"sess-4711")", D::InProcessCurrent},
      {LR"("InDiagnostics":false,"StartDiagnosticsSessionId":"sess-4711")", D::NotStarted},
  };
  int expected = 0;
  for (const auto& c : changes) {
    RestApi::Device changed =
        test::DeviceFromJson(std::wstring(LR"({"Id":"KP401-1","Type":"KP401",)") + c.members + L"}");
    const D before = object->diagnosticState();
    // The cast hands over just the information part of the device, which picks the overload for a
    // changed device.
    data.OnDeviceChanged(static_cast<const RestApi::DeviceInfo&>(changed));
    EXPECT_EQ(object->diagnosticState(), c.state) << QString::fromWCharArray(c.members).toStdString();
    // A signal is due only when the state differs from the one before. From InProcessCurrent the
    // rows give 1, still 1, then 2 and 3 signals.
    if (before != c.state) ++expected;
    EXPECT_EQ(shown.count(), expected) << QString::fromWCharArray(c.members).toStdString();
  }
}

}  // namespace
