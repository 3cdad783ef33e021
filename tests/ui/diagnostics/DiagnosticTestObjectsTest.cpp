// The test objects over the real manager and data manager (the REST device fixture), a recording
// REST client and a scripted quality-meter source: canned test-state notifications, connection
// notifications, the inputs of the GPIO rows and the abonents' level table. Timers are fired by
// hand, so nothing waits.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleSettings.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/GPIO.h"
#include "rest/ServerConfig.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"
#include "ui/diagnostics/DiagnosticTestBrain.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolVoder::Ui::Diagnostic;
using S = ETestState;
using T = ETestType;

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

// What one REST call must carry: its name and a piece of its body.
struct Sent {
  std::string name;
  std::string part;
};
const Sent Claim{"ChangeDevice", "\"InDiagnostics\":true"};
const Sent Release{"ChangeDevice", "\"InDiagnostics\":false"};

class TestObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
    auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
    profile->InitDefault();
    profile->Id = L"P1";
    auto choice = TolVoder::VoderConfigValue::CreateNewValue();
    choice->ServerConnectionId = L"P1";
    brain = std::make_unique<test::Brain>(
        dir, std::vector<Storage::SetValuesArgItem>{{L"P1", profile}, {TolVoder::VoderConfigKey, choice}});
    manager = std::make_unique<DeviceDiagnosticManager>(*brain->brain, rest, data, bridge);
    auto mode = std::make_shared<RestApi::ServerConfig>();
    mode->DevicesDiagnosticMode = true;
    manager->OnServerConfigurationReceived(mode);
    brain->Settle();
    Configure(0);
    rest.calls.clear();
  }
  void TearDown() override { brain->Settle(); }

  // Every THD+N record: level -20.7, THD+N under 1 %, level window (-30, -10); the frequency
  // response window [-3, 3] dB at 100 and 10000 Hz.
  void Configure(std::uint32_t restarts) {
    auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
    config->TestRestartAmount = restarts;
    config->SinusGeneratorFreq = 997;
    for (RestApi::TruePeakAndThdNTest* record :
         {&config->Kp4xxMicrophoneInputTestXLR, &config->Kp4xxHeadsetMicrophoneInputTest,
          &config->Kp4xxHeadsetHeadphoneOutputTest, &config->Kp4xxLineOutputTest, &config->Kp404LineThdNTest,
          &config->Kp401ThdNTest}) {
      record->SinGendBFS = -20.7f;
      record->ThdNPercentTolerance = 1.0f;
      record->TruePeakUpperTolerance = -10.0f;
      record->TruePeakLowerTolerance = -30.0f;
    }
    config->Kp404LineFrequencyResponseTest.FrequencyResponseLowerTolerance = -3.0f;
    config->Kp404LineFrequencyResponseTest.FrequencyResponseUpperTolerance = 3.0f;
    config->Kp404LineFrequencyResponseTest.SinGenFreqLow = 100;
    config->Kp404LineFrequencyResponseTest.SinGenFreqHigh = 10000;
    manager->OnDeviceDiagnosticTestsConfigReceived(config);
  }

  template <class Object>
  std::unique_ptr<Object> Make(const char* device, T type) {
    CommonTestObject* made = manager->getTestObject(device, type);
    auto* object = dynamic_cast<Object*>(made);
    EXPECT_NE(object, nullptr);
    if (object == nullptr) delete made;
    return std::unique_ptr<Object>(object);
  }

  // One quality-meter result as the server notifies it; the input level comes from the level
  // table (the manager reports it 12 dB down).
  void Meter(const char* device, const char* abonent, double thdn, float inDbfs, bool networkError = false) {
    if (AbonentEntry* entry = data.GetAbonentEntryById(abonent)) entry->abonent.inLevel = inDbfs + 12.0f;
    RestApi::QualityMeterResult result;
    result.TolDeviceId = text::UTF8_UTF16(device);
    result.AbonentId = text::UTF8_UTF16(abonent);
    result.Thdn.ValueAvg = thdn;
    result.NetWorkError = networkError;
    RestApi::DeviceDiagnosticTestsState state;
    state.QualityMeterResults = std::vector<RestApi::QualityMeterResult>{result};
    manager->OnDeviceDiagnosticTestsStateReceived(state);
  }
  // A pending single-shot timer of `interval` ms fires at once.
  static void Fire(QTimer& timer, int interval, const std::function<void()>& timeout) {
    ASSERT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), interval);
    timer.stop();
    timeout();
  }
  // The calls since the last look, in order, checked against `expected`, then forgotten.
  void ExpectSent(const std::vector<Sent>& expected, const char* where) {
    SCOPED_TRACE(where);
    std::string all;
    for (const auto& call : rest.calls) all += call.name + " " + call.json + "\n";
    ASSERT_EQ(rest.calls.size(), expected.size()) << all;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(rest.calls[i].name, expected[i].name) << i << "\n" << all;
      EXPECT_NE(rest.calls[i].json.find(expected[i].part), std::string::npos) << i << "\n" << all;
    }
    rest.calls.clear();
  }
  void SetInputs(const char* device, std::vector<bool> states) {
    std::vector<RestApi::GPIData> pins;
    for (std::size_t i = 0; i < states.size(); ++i) {
      RestApi::GPIData& pin = pins.emplace_back();
      pin.Index = static_cast<std::uint32_t>(i);
      pin.Value = states[i];
    }
    if (manager->GetGPIDataForDevice(device).empty()) data.OnGpiCreated(device, pins);
    else data.OnGpiChanged(device, pins);
  }
  S Saved(const char* device, T type) const { return manager->GetTestState(device, type); }

  test::TempDir dir;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  IntercomDataManager data{rest, bridge};
  std::unique_ptr<test::Brain> brain;
  std::unique_ptr<DeviceDiagnosticManager> manager;
};

}  // namespace

namespace {

// The manual check runs nothing itself: the operator's verdict is all it keeps.
TEST_F(TestObjects, ManualCheckTakesTheOperatorsVerdictAndIgnoresOtherTests) {
  auto dect = Make<CommonTestObject>("KP404-2", T::Kp404Dect);
  ASSERT_TRUE(dect);
  EXPECT_EQ(dect->state(), S::NotStarted);
  EXPECT_EQ(dect->PreparationStep(), 0);
  EXPECT_EQ(dect->RestartCount(), 0u);
  manager->startNewTest("KP401-1", T::Kp401Gpio);
  ExpectSent({Claim}, "another test starts");
  dect->setTestState(S::Error);
  EXPECT_EQ(Saved("KP404-2", T::Kp404Dect), S::Error);
  dect->stopTest();
  EXPECT_EQ(dect->state(), S::Error);
  ExpectSent({}, "a stop after the verdict");
  // A new object starts from the saved verdict; an unknown test type gives none.
  EXPECT_EQ(Make<CommonTestObject>("KP404-2", T::Kp404Dect)->state(), S::Error);
  EXPECT_EQ(manager->getTestObject("KP404-2", T::None), nullptr);
}

TEST_F(TestObjects, SpeakerCheckPlaysStopsAndClearsItsFile) {
  const Sent play{"ChangeAbonent", "PlayAudioFile"};
  const Sent off{"ChangeAbonent", "\"TestMode\":\"Off\""};
  struct Row {
    const char* name;
    bool running;  // started with "a.wav" first
    std::function<void(FilePlayTestObject&)> act;
    S state;
    std::vector<Sent> sent;
  };
  const std::vector<Row> rows{
      {"a name plays", false, [](auto& o) { o.playFile("a.wav"); }, S::InProgress, {Claim, play}},
      {"an empty name only switches the mode off", false, [](auto& o) { o.playFile(""); }, S::NotStarted, {Claim, off}},
      {"another name plays that one", true, [](auto& o) { o.playFile("b.wav"); }, S::InProgress, {Claim, play}},
      {"the playing name stops", true, [](auto& o) { o.playFile("a.wav"); }, S::NotStarted, {Claim, off, Release}},
      {"a stop", true, [](auto& o) { o.stopTest(S::NotStarted); }, S::NotStarted, {off, Release}},
      {"another test type",
       true,
       [this](auto&) { manager->startNewTest("KP401-1", T::Kp401Gpio); },
       S::NotStarted,
       {Claim, off, Release}},
      {"the same type elsewhere",
       true,
       [this](auto&) { manager->startNewTest("KP401-1", T::Kp4xxSpeaker); },
       S::InProgress,
       {Claim}},
      {"the operator's verdict", true, [](auto& o) { o.setTestState(S::Passed); }, S::Passed, {off, Release}},
      {"the same verdict again still clears",
       false,
       [](auto& o) { o.setTestState(S::NotStarted); },
       S::NotStarted,
       {off, Release}},
      {"a stop outside a run", false, [](auto& o) { o.stopTest(S::Error); }, S::NotStarted, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto object = Make<FilePlayTestObject>("KP408-7", T::Kp4xxSpeaker);
    object->setTestState(S::NotStarted, false);
    if (row.running) object->playFile("a.wav");
    rest.calls.clear();
    QSignalSpy cleared(object.get(), &FilePlayTestObject::fileCleared);
    row.act(*object);
    EXPECT_EQ(object->state(), row.state);
    ExpectSent(row.sent, row.name);
    EXPECT_EQ(cleared.count(), row.sent.size() > 1 && row.sent.back().part == Release.part ? 1 : 0);
    if (object->state() == S::InProgress) {
      EXPECT_EQ(Saved("KP408-7", T::Kp4xxSpeaker), S::InProgress);
    }
  }
  // Destroyed while playing: nothing is left playing and the device is released.
  auto object = Make<FilePlayTestObject>("KP408-7", T::Kp4xxSpeaker);
  object->playFile("a.wav");
  rest.calls.clear();
  object.reset();
  ExpectSent({off, Release}, "destroyed");
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxSpeaker), S::NotStarted);
}

// Two included-microphone tests ask for their connections at once: each adopts, and later
// removes, only the connection between its own two abonents.
TEST_F(TestObjects, EachCommutationTestAdoptsAndRemovesOnlyItsOwnConnection) {
  manager->SetStrForLocalTestSetting(L"Kp4xxIncludedMicrophoneOutAbonentId", L"KP401-1.01");
  auto first = Make<CommutationInOutTestObject>("KP408-7", T::Kp4xxIncludedMicrophone);
  EXPECT_EQ(first->outAbonentId(), "KP401-1.01");
  auto second = Make<CommutationInOutTestObject>("KP404-2", T::Kp4xxIncludedMicrophone);
  second->setOutAbonentId("SIP-1.01", false);
  brain->Settle();
  first->startTest();
  second->startTest();
  ExpectSent(
      {Claim, {"CreateTolIntercomConnections", "KP401-1.01"}, Claim, {"CreateTolIntercomConnections", "SIP-1.01"}},
      "both ask");
  EXPECT_EQ(first->PreparationStep(), 2);
  EXPECT_EQ(second->state(), S::Preparation);

  const auto report = [&](const char* id, const wchar_t* a, const wchar_t* b, auto type) {
    RestApi::TolIntercomConnection connection;
    connection.Id = text::UTF8_UTF16(id);
    connection.ConnectionType = type;
    connection.Abonents.emplace_back(TolvaneCommon::IntercomAbonentTypes{}, a);
    connection.Abonents.emplace_back(TolvaneCommon::IntercomAbonentTypes{}, b);
    manager->OnTolIntercomConnectionsReceived(connection);
  };
  using Type = TolvaneCommon::IntercomConnectionType;
  report("G", L"KP404-2.01", L"SIP-1.01", Type::GroupConnection);  // a group is no test connection
  report("OTHER", L"KP404-2.01", L"VIRT-1.01", Type::PartnerConnection);
  EXPECT_EQ(second->state(), S::Preparation);
  report("C2", L"SIP-1.01", L"KP404-2.01", Type::PartnerConnection);
  EXPECT_EQ(second->state(), S::InProgress);
  EXPECT_EQ(second->PreparationStep(), 6);
  EXPECT_EQ(second->Creator().GetConnectionId(), "C2");
  EXPECT_EQ(first->state(), S::Preparation);
  EXPECT_EQ(first->Creator().GetConnectionId(), "");
  report("C1", L"KP408-7.01", L"KP401-1.01", Type::PartnerConnection);
  EXPECT_EQ(first->state(), S::InProgress);
  EXPECT_EQ(first->Creator().GetConnectionId(), "C1");
  EXPECT_EQ(second->Creator().GetConnectionId(), "C2");
  ExpectSent({}, "adopting sends nothing");

  first->setTestState(S::Passed);
  ExpectSent({{"DeleteTolIntercomConnections", "C1"}, Release}, "the first removes its own");
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxIncludedMicrophone), S::Passed);
  second.reset();
  ExpectSent({{"DeleteTolIntercomConnections", "C2"}, Release}, "the second, destroyed while running");
  first.reset();
  ExpectSent({}, "nothing left to remove");
}

TEST_F(TestObjects, CommutationTestRules) {
  manager->SetStrForLocalTestSetting(L"Kp4xxIncludedMicrophoneOutAbonentId", L"KP401-1.01");
  auto test = Make<CommutationInOutTestObject>("KP408-7", T::Kp4xxIncludedMicrophone);
  // The id written from the screen is kept; from code it is not.
  test->setOutAbonentId("SIP-1.01");
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Kp4xxIncludedMicrophoneOutAbonentId"), "SIP-1.01");
  test->setOutAbonentId("KP401-1.01", false);
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Kp4xxIncludedMicrophoneOutAbonentId"), "SIP-1.01");
  // A refused request: PreparationError at once.
  test->setOutAbonentId("KP408-7.01", false);  // its own abonent: no partner connection
  test->startTest();
  EXPECT_EQ(test->state(), S::PreparationError);
  ExpectSent({Claim, Release}, "refused");
  // Another test type stops a waiting test; no connection reported later is adopted.
  test->setOutAbonentId("KP401-1.01", false);
  test->startTest();
  manager->startNewTest("KP401-1", T::Kp401Gpio);
  EXPECT_EQ(test->state(), S::NotStarted);
  EXPECT_FALSE(test->Creator().ConnectionRequested());
  RestApi::TolIntercomConnection late;
  late.Id = L"LATE";
  late.Abonents.emplace_back(TolvaneCommon::IntercomAbonentTypes{}, L"KP408-7.01");
  late.Abonents.emplace_back(TolvaneCommon::IntercomAbonentTypes{}, L"KP401-1.01");
  manager->OnTolIntercomConnectionsReceived(late);
  EXPECT_EQ(test->Creator().GetConnectionId(), "");
  EXPECT_EQ(test->state(), S::NotStarted);
}

}  // namespace
