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

// For the level row of the judgement table. Adding and subtracting 12 dB leaves it NaN, and
// comparisons of order with NaN are false, so such a level must not count as inside the window.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

// What one REST call must carry: its name and a piece of its body.
struct Sent {
  std::string name;
  // Searched as a plain substring of the call's JSON. A part that spans several members therefore
  // also fixes their order and spacing, while a short one such as "PlayAudioFile" leaves the rest
  // of the body open.
  std::string part;
};
// The pair around a run: claiming the device is the first call of a start, and releasing it ends
// the clean-up. A second Claim inside a list belongs to a test started on another device.
const Sent Claim{"ChangeDevice", "\"InDiagnostics\":true"};
const Sent Release{"ChangeDevice", "\"InDiagnostics\":false"};

// Drives a test object from both ends. Make gets it from the manager, its REST calls pile up in
// rest, and ExpectSent compares and clears them. Answers go in through the manager's notification
// methods, wrapped by Meter for measurements, and through the data manager for inputs in
// SetInputs. Fire replaces the waiting. Saved reads the state the manager keeps, which can differ
// from the object's own.
class TestObjects : public ::testing::Test {
 protected:
  // The order matters: devices first, then the brain with its seeded store, then the manager built
  // on both, and last the two notifications that put it into diagnostic mode and give it the
  // tolerances.
  void SetUp() override {
    test::App();
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    // The reset finishes through the event loop, so events are processed until it is done. If it
    // does not finish, the fatal failure here keeps the test body from running on half-loaded
    // devices.
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
    auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
    profile->InitDefault();
    // The same id appears as the profile's own Id, as the configuration's ServerConnectionId and
    // as the storage key in the seed below, so that the chosen connection resolves to this
    // profile.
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
    // Drops whatever the set-up itself sent, so that the first ExpectSent of a test sees the
    // test's own calls and nothing else.
    rest.calls.clear();
  }
  // Runs the jobs still queued and delivers what they post to this thread while the manager and
  // the data manager are still alive.
  void TearDown() override { brain->Settle(); }

  // Every THD+N record: level -20.7, THD+N under 1 %, level window (-30, -10); the frequency
  // response window [-3, 3] dB at 100 and 10000 Hz.
  void Configure(std::uint32_t restarts) {
    // Goes through the same notification as the server's answer, so a test may call it again to
    // change the restart amount. Objects made before such a call are not rebuilt; the tests here
    // configure first and make the object afterwards.
    auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
    config->TestRestartAmount = restarts;
    config->SinusGeneratorFreq = 997;
    for (RestApi::TruePeakAndThdNTest* record :
         {&config->Kp4xxMicrophoneInputTestXLR, &config->Kp4xxHeadsetMicrophoneInputTest,
          &config->Kp4xxHeadsetHeadphoneOutputTest, &config->Kp4xxLineOutputTest, &config->Kp404LineThdNTest,
          &config->Kp401ThdNTest}) {
      // Deliberately not a whole number: the expected tone calls contain -20.7, so a level cut to
      // whole dB on its way to the device would be noticed.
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
    // The manager hands over a raw pointer that the caller owns. When the class is not the
    // expected one, the object is deleted here and an empty pointer is returned. The failure is
    // not fatal, so a caller that goes on must expect null.
    CommonTestObject* made = manager->getTestObject(device, type);
    auto* object = dynamic_cast<Object*>(made);
    EXPECT_NE(object, nullptr);
    if (object == nullptr) delete made;
    return std::unique_ptr<Object>(object);
  }

  // One quality-meter result as the server notifies it; the input level comes from the level
  // table (the manager reports it 12 dB down).
  void Meter(const char* device, const char* abonent, double thdn, float inDbfs, bool networkError = false) {
    // Stores the level 12 dB higher to cancel the manager's deduction: for -20 the entry holds -8,
    // and the test object sees -20 again. The level must be in the table before the notification,
    // since the result itself carries none. An unknown abonent skips this step but its result is
    // still sent.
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
    // ASSERT leaves only this helper, not the calling test, so loops around Fire need a bound of
    // their own.
    ASSERT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), interval);
    // Stopped before the slot is called, because the slot may start the same timer again for the
    // next pause; stopping afterwards would cancel that one.
    timer.stop();
    timeout();
  }
  // The calls since the last look, in order, checked against `expected`, then forgotten.
  void ExpectSent(const std::vector<Sent>& expected, const char* where) {
    SCOPED_TRACE(where);
    std::string all;
    for (const auto& call : rest.calls) all += call.name + " " + call.json + "\n";
    // A wrong number of calls returns before the clear at the end, so the calls stay recorded and
    // the next ExpectSent will most likely fail as well. The first failure is the one to read.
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
    // The first inputs of a device are announced as created, later ones as changed. The position
    // in the vector becomes the pin's index, counted from 0.
    if (manager->GetGPIDataForDevice(device).empty()) data.OnGpiCreated(device, pins);
    else data.OnGpiChanged(device, pins);
  }
  S Saved(const char* device, T type) const { return manager->GetTestState(device, type); }

  // Members are destroyed in reverse order, and the order here relies on it: the manager goes
  // first, while the brain, data, bridge and rest it refers to still exist, and the folder goes
  // last, after the brain that stores into it.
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
  // A start elsewhere sends the other device's Claim and nothing for this object, as the manual
  // check has nothing running that would have to be undone.
  manager->startNewTest("KP401-1", T::Kp401Gpio);
  ExpectSent({Claim}, "another test starts");
  dect->setTestState(S::Error);
  EXPECT_EQ(Saved("KP404-2", T::Kp404Dect), S::Error);
  // A stop acts on a run. After a verdict there is none, so the state stays Error and no call goes
  // out.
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
  // Playing the name that already plays is a toggle: it claims, switches off and releases. A test
  // started elsewhere ends this one only when its type differs; a speaker test on another device
  // leaves it playing. A verdict clears the device even outside a run, whereas a plain stop
  // outside a run does nothing.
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
    // A new object starts from the state saved by the row before, for example Passed, so it is set
    // back first. The second argument keeps this reset out of the storage.
    object->setTestState(S::NotStarted, false);
    if (row.running) object->playFile("a.wav");
    // Needed after the reset above too, because setting a verdict sends its own clean-up calls.
    rest.calls.clear();
    QSignalSpy cleared(object.get(), &FilePlayTestObject::fileCleared);
    row.act(*object);
    EXPECT_EQ(object->state(), row.state);
    ExpectSent(row.sent, row.name);
    // The file is expected to be cleared exactly when the row ends in a full clean-up, that is,
    // when its list closes with Release. The size is tested first because back() on the empty list
    // of the last row would be undefined.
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
  // The stored setting is what first picks up as its output abonent. The second test has the same
  // type and would get the same id, so it is given its own one without writing it to the storage.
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
  // The request has been sent, but the connection exists only once the server reports it. The test
  // waits at step 2 until then, and adopting the connection takes it to step 6 and InProgress.
  EXPECT_EQ(first->PreparationStep(), 2);
  EXPECT_EQ(second->state(), S::Preparation);

  // Plays the server's connection notification with two abonents in the given order, so that
  // matching can be tried with the pair in either direction.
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
  // The type is right and one abonent is the test's own, but the other is not the one it asked
  // for, so sharing a single abonent must not be enough.
  report("OTHER", L"KP404-2.01", L"VIRT-1.01", Type::PartnerConnection);
  EXPECT_EQ(second->state(), S::Preparation);
  // The pair arrives in the reverse order of the request and is adopted all the same. The first
  // test sees the same notification and must stay in Preparation, since neither abonent is its
  // own.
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

  // The verdict ends the run: the connection is deleted by the id that was adopted, and the device
  // is released after that. Because the id is gone then, destroying the object later sends nothing
  // more.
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
  // No creation call stands between the two, so the request was turned down before it reached the
  // server, and the claimed device is still given back.
  ExpectSent({Claim, Release}, "refused");
  // Another test type stops a waiting test; no connection reported later is adopted.
  test->setOutAbonentId("KP401-1.01", false);
  test->startTest();
  manager->startNewTest("KP401-1", T::Kp401Gpio);
  EXPECT_EQ(test->state(), S::NotStarted);
  // The stop also withdraws the request. The report below names exactly the pair that was asked
  // for, and it still must not bring the test back to life.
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

namespace {

// These parts name the change but not the abonent, so they check the kind and order of the calls
// and not their target. Where the target matters, as in the retry tests, the part includes the id.
const Sent MeterOn{"ChangeAbonent", "\"EnableQualityMeter\":true"};
const Sent MeterOff{"ChangeAbonent", "\"EnableQualityMeter\":false"};
const Sent RtpOn{"ChangeAbonent", "\"InputRtpStreamTest\":true"};
const Sent RtpOff{"ChangeAbonent", "\"InputRtpStreamTest\":false"};
const Sent GainsZero{"ChangeDevice", "\"OutGain\":0"};  // the panel's abonent at -3.5 dB
const Sent HeadsetOn{"ChangeDevice", "\"UseHeadset\":true"};
const Sent HeadsetOff{"ChangeDevice", "\"UseHeadset\":false"};

// Follows one run: gains, the RTP stream test, a pause of 1000 ms, then the meters. The first
// result after that gives the verdict. The clean-up goes backwards, meters before the stream test,
// and releases the device last.
TEST_F(TestObjects, ExternalGeneratorTestPreparesMeasuresAndCleansUp) {
  auto test = Make<ExternalGenThdNTestObject>("KP408-7", T::Kp4xxMicrophoneInputXLR);
  // Placeholders for "no result yet". The level of -100 also lies below the tolerance window, so
  // it cannot pass by accident.
  EXPECT_EQ(test->thdn(), "-1");
  EXPECT_EQ(test->dbfs(), "-100");
  test->startTest();
  EXPECT_EQ(test->state(), S::Preparation);
  ExpectSent({Claim, GainsZero, RtpOn}, "start");
  EXPECT_EQ(test->PreparationStep(), 5);
  Meter("KP408-7", "KP408-7.01", 0.5, -20);  // before the meters run: ignored
  EXPECT_EQ(test->thdn(), "-1");
  Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
  EXPECT_EQ(test->state(), S::InProgress);
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxMicrophoneInputXLR), S::InProgress);
  ExpectSent({MeterOn}, "meters on");
  Meter("KP401-1", "KP401-1.01", 0.5, -20);  // another device
  EXPECT_EQ(test->state(), S::InProgress);
  // A result from the device's other abonent counts as well: here the device is matched, not the
  // abonent. The figures are shortened for display, 0.123456 to 0.12 and -20.1234567 to -20.1235.
  Meter("KP408-7", "KP408-7.02", 0.123456, -20.1234567f);
  EXPECT_EQ(test->state(), S::Passed);
  EXPECT_EQ(test->thdn(), "0.12");
  EXPECT_EQ(test->dbfs(), "-20.1235");
  EXPECT_EQ(test->thdnPassed(), S::NotStarted);  // verdicts show only while measuring
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxMicrophoneInputXLR), S::Passed);
  ExpectSent({MeterOff, RtpOff, Release}, "cleaned up");
  test->stopTest();
  ExpectSent({}, "a stop after the verdict");

  // With the headset the pause after switching it comes first.
  auto headset = Make<ExternalGenThdNTestObject>("KP408-7", T::Kp4xxHeadsetMicrophoneInput);
  headset->startTest();
  ExpectSent({Claim, GainsZero, HeadsetOn}, "headset start");
  // One timer serves both pauses, and the interval tells which is running: 1500 ms after switching
  // the headset, then 1000 ms after the stream test is on. The meters start after the second one.
  Fire(headset->SetupTimer(), 1500, [&] { headset->waitSetupTimeout(); });
  ExpectSent({RtpOn}, "after the headset pause");
  Fire(headset->SetupTimer(), 1000, [&] { headset->waitSetupTimeout(); });
  EXPECT_EQ(headset->state(), S::InProgress);
  ExpectSent({MeterOn}, "headset meters on");
  manager->startNewTest("KP401-1", T::Kp401Gpio);
  EXPECT_EQ(headset->state(), S::NotStarted);
  // The Claim is the new test's, for KP401-1. The rest undoes this run in reverse order of its
  // preparation, with the headset switched back after the meters and the stream test.
  ExpectSent({Claim, MeterOff, RtpOff, HeadsetOff, Release}, "another test type");

  // Destroyed while running: the device is undone, the saved state stays.
  headset->startTest();
  rest.calls.clear();
  headset.reset();
  ExpectSent({MeterOff, RtpOff, HeadsetOff, Release}, "destroyed");
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxHeadsetMicrophoneInput), S::Preparation);
  // Its next object shows that state without running; a stop cleans up and saves NotStarted.
  auto again = Make<ExternalGenThdNTestObject>("KP408-7", T::Kp4xxHeadsetMicrophoneInput);
  EXPECT_EQ(again->state(), S::Preparation);
  again->stopTest();
  // This object has switched nothing itself, but the saved Preparation says that a run was left
  // open, so the stop sends the whole undo list and not just the parts that were reached.
  ExpectSent({MeterOff, RtpOff, HeadsetOff, Release}, "stop of a left-over run");
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxHeadsetMicrophoneInput), S::NotStarted);
}

// Tolerances: THD+N under 1 %, level strictly inside (-30, -10); no restarts.
TEST_F(TestObjects, ThdnAndLevelJudgement) {
  struct Row {
    double thdn;
    float level;
    bool networkError;
    S verdict;
  };
  // A THD+N of exactly 1.0 fails, since the limit is exclusive, while 0.0 and -1.0 pass because
  // this test has no lower limit. The level bounds are exclusive too: -30 is stored as -18 and
  // read back exactly, so that row really lies on the bound. A network error fails even good
  // figures, and NaN fails in either place.
  const std::vector<Row> rows{
      {0.99, -20, false, S::Passed},        {1.0, -20, false, S::Error},     {1.01, -20, false, S::Error},
      {0.0, -20, false, S::Passed},         {-1.0, -20, false, S::Passed},   {0.5, -30, false, S::Error},
      {0.5, -29.99f, false, S::Passed},     {0.5, -30.01f, false, S::Error}, {0.5, -10, false, S::Error},
      {0.5, -10.01f, false, S::Passed},     {0.5, -9.99f, false, S::Error},  {0.5, -20, true, S::Error},
      {std::nan(""), -20, false, S::Error}, {0.5, Nan, false, S::Error},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.thdn << " % at " << row.level << " dBFS, error " << row.networkError);
    // Each row gets a new object, which begins with the verdict saved by the row before; startTest
    // replaces that with Preparation.
    auto test = Make<ExternalGenThdNTestObject>("KP408-7", T::Kp4xxMicrophoneInputXLR);
    test->startTest();
    Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
    QSignalSpy errors(test.get(), &ExternalGenThdNTestObject::networkErrorChanged);
    Meter("KP408-7", "KP408-7.01", row.thdn, row.level, row.networkError);
    EXPECT_EQ(test->state(), row.verdict);
    EXPECT_EQ(test->networkError(), row.verdict == S::Passed ? row.networkError : false);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(Saved("KP408-7", T::Kp4xxMicrophoneInputXLR), row.verdict);
  }
}

TEST_F(TestObjects, FailedMeasurementsRestartUpToTheRestartAmount) {
  for (const std::uint32_t restarts : {0u, 2u}) {
    SCOPED_TRACE(restarts);
    Configure(restarts);
    auto test = Make<ExternalGenThdNTestObject>("KP408-7", T::Kp4xxMicrophoneInputXLR);
    QSignalSpy states(test.get(), &CommonTestObject::stateChanged);
    test->startTest();
    int preparations = 0;
    // A failed result with restarts left puts the test back into Preparation before Meter returns,
    // so the loop goes round once per attempt. It ends when the last failure leaves Error; the
    // bound inside stops it if restarting does not end.
    while (test->state() == S::Preparation) {
      ++preparations;
      Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
      ASSERT_EQ(test->state(), S::InProgress);
      // The level is inside its window, so the 5 % THD+N alone, against a limit of 1 %, causes the
      // failure.
      Meter("KP408-7", "KP408-7.01", 5.0, -20);
      ASSERT_LE(preparations, 5);
    }
    EXPECT_EQ(test->state(), S::Error);
    EXPECT_EQ(preparations, static_cast<int>(restarts) + 1);
    EXPECT_EQ(test->RestartCount(), restarts);
    // Each restart passes through NotStarted back to Preparation.
    EXPECT_EQ(states.count(), 2 + 3 * static_cast<int>(restarts) + 1);
    // A new start counts again from 0.
    test->startTest();
    EXPECT_EQ(test->RestartCount(), 0u);
    test->stopTest();
  }
}

TEST_F(TestObjects, SelfGeneratingTestStartsMeasuringAtOnce) {
  auto test = Make<SelfGenThdNTestObject>("KP401-1", T::Kp401ThdN);
  test->startTest();
  // The device makes its own tone, so there is no pause to wait for: the meter is switched on
  // first, the tone follows, and the test measures straight after startTest returns.
  EXPECT_EQ(test->state(), S::InProgress);
  EXPECT_FALSE(test->SetupTimer().isActive());
  // The level -20.7 goes as configured, not cut to whole dB; frequency 0 is the generator's.
  ExpectSent({Claim, MeterOn, {"ChangeAbonent", "\"SineFreq\":997,\"SinedBFS\":-20.7"}}, "start");
  // The THD+N is fine, but -40 is below the lower bound of -30, and without restarts one failure
  // is final.
  Meter("KP401-1", "KP401-1.01", 0.2, -40);
  EXPECT_EQ(test->state(), S::Error);
  ExpectSent({{"ChangeAbonent", "\"DiagnosticsTestMode\":\"Off\""}, MeterOff, Release}, "cleaned up");
  // Destroyed while running: its own clean-up, then the external generator's.
  test->startTest();
  rest.calls.clear();
  test.reset();
  // (A KP401 keeps its codec: nothing to restore.)
  ExpectSent({{"ChangeAbonent", "\"DiagnosticsTestMode\":\"Off\""}, MeterOff, Release, MeterOff, RtpOff, Release},
             "destroyed");
}

TEST_F(TestObjects, LeftAndRightArePairedAndJudgedTogether) {
  const Sent leftOn{"ChangeAbonent", "KP408-7.01\",\"QualityMeterInfo"};
  const Sent rightOn{"ChangeAbonent", "KP408-7.02\",\"QualityMeterInfo"};
  const Sent toneOff{"ChangeAbonent", "\"DiagnosticsTestMode\":\"Off\""};
  auto test = Make<TruePeakAndThdNLeftRightTestObject>("KP408-7", T::Kp4xxLineOutput);
  test->setLeftAbonentId("KP408-7.01");
  test->setRightAbonentId("KP408-7.02");
  EXPECT_EQ(manager->GetStrForLocalTestSettings(L"Kp4xxLineOutputRightAbonentId"), "KP408-7.02");
  // Brings the pair to measuring through both pauses, first the headset's 1500 ms, then the 1000
  // ms before the meters. The ASSERT inside returns from the lambda only, not from the test.
  const auto run = [&] {
    test->startTest();
    Fire(test->SetupTimer(), 1500, [&] { test->waitSetupTimeout(); });
    Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
    ASSERT_EQ(test->state(), S::InProgress);
  };
  run();
  // The right side reports first. Results are assigned by abonent id, not by order of arrival, and
  // a side keeps its first result until the run ends.
  Meter("KP408-7", "KP408-7.02", 0.3, -20);
  Meter("KP408-7", "KP408-7.02", 9.0, -20);  // a side already received: ignored
  Meter("KP408-7", "SIP-1.01", 9.0, -20);    // neither side
  EXPECT_EQ(test->thdnRight(), "0.3");
  EXPECT_EQ(test->thdnPassedRight(), S::Passed);
  EXPECT_EQ(test->dbfsPassedLeft(), S::Error);  // nothing yet: -100 dBFS is out of the window
  EXPECT_EQ(test->state(), S::InProgress);
  rest.calls.clear();
  Meter("KP408-7", "KP408-7.01", 0.4, -21);
  // Passed, but with the headset the clean-up ends only after its pause.
  EXPECT_EQ(test->state(), S::InProgress);
  // The state is InProgress both while measuring and while the clean-up waits for the headset, so
  // the step number is what tells the two apart here.
  EXPECT_EQ(test->PreparationStep(), 4);
  ExpectSent({toneOff, MeterOff, MeterOff}, "clean-up up to the headset pause");
  Fire(test->SetupTimer(), 1500, [&] { test->waitSetupTimeout(); });
  EXPECT_EQ(test->state(), S::Passed);
  ExpectSent({HeadsetOff, Release}, "after the pause");

  // One failing side fails the pair; without restarts that is Error.
  run();
  Meter("KP408-7", "KP408-7.01", 0.4, -21);
  // -5 lies above the upper bound of -10, so the right side fails while the left has passed. The
  // result of the pair again shows only after the headset pause.
  Meter("KP408-7", "KP408-7.02", 0.4, -5);
  Fire(test->SetupTimer(), 1500, [&] { test->waitSetupTimeout(); });
  EXPECT_EQ(test->state(), S::Error);
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxLineOutput), S::Error);

  // A run whose object goes away mid-run saves NotStarted, not the verdict of the run before.
  run();
  rest.calls.clear();
  test.reset();
  // The run before saved Error, so NotStarted was written for this run. The external generator's
  // test behaves differently: when it is destroyed mid-run, its last saved state stays.
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxLineOutput), S::NotStarted);
  ExpectSent({toneOff, MeterOff, MeterOff, HeadsetOff, Release}, "destroyed: headset off at once");
}

TEST_F(TestObjects, LeftRightRestartTakesOverTheHeadsetPause) {
  Configure(1);
  auto test = Make<TruePeakAndThdNLeftRightTestObject>("KP408-7", T::Kp4xxLineOutput);
  test->setLeftAbonentId("KP408-7.01", false);
  test->setRightAbonentId("KP408-7.01", false);  // equal ids: first result left, second right
  test->startTest();
  Fire(test->SetupTimer(), 1500, [&] { test->waitSetupTimeout(); });
  Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
  QSignalSpy states(test.get(), &CommonTestObject::stateChanged);
  // With equal ids the abonent cannot tell the sides apart, so the order does: this result fills
  // the left side, and the next one, failed by its network error, fills the right.
  Meter("KP408-7", "KP408-7.01", 0.4, -21);
  Meter("KP408-7", "KP408-7.01", 0.4, -21, true);
  // Restarted at once: Preparation with the headset switched on again, NotStarted never shown.
  EXPECT_EQ(test->state(), S::Preparation);
  EXPECT_EQ(test->PreparationStep(), 3);
  EXPECT_EQ(test->RestartCount(), 1u);
  // One change, straight from InProgress to Preparation. The clean-up's headset pause is not
  // waited out, because the restart needs the headset on again and goes directly to that step;
  // this differs from the external generator's restart, which passes through NotStarted.
  EXPECT_EQ(states.count(), 1);
}

}  // namespace

namespace {

// The KP404's line abonents KP404-2.01 (MIC) and KP404-2.02 (Analog), measured in parallel.
class AllAbonents : public TestObjects {
 protected:
  // Returns a test that is already measuring, with the calls of its start forgotten. The restart
  // amount is set before the object is made.
  std::unique_ptr<TruePeakAndThdNForAbonentsTestObject> Running(std::uint32_t restarts) {
    Configure(restarts);
    auto test = Make<TruePeakAndThdNForAbonentsTestObject>("KP404-2", T::Kp404LineThdN);
    test->startTest();
    Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
    EXPECT_EQ(test->state(), S::InProgress);
    rest.calls.clear();
    return test;
  }
  // Rows keep the order of the device's abonents: index 0 is KP404-2.01 and index 1 is KP404-2.02.
  static QVariantMap Row(const TruePeakAndThdNForAbonentsTestObject& test, int i) {
    return test.abonentsCheck().at(i).toMap();
  }
};

// The id is part of the match, because a retry must switch the meter of the failing abonent and
// not that of its neighbour.
const Sent Meter1Off{"ChangeAbonent", "\"EnableQualityMeter\":false},\"Id\":\"KP404-2.01\""};
const Sent Meter1On{"ChangeAbonent", "\"EnableQualityMeter\":true},\"Id\":\"KP404-2.01\""};

TEST_F(AllAbonents, PreparesEveryAbonentAndPassesOnlyWhenAllPassed) {
  auto test = Make<TruePeakAndThdNForAbonentsTestObject>("KP404-2", T::Kp404LineThdN);
  EXPECT_TRUE(test->visibleStubsRelaySwitch());
  test->setUseStubs(false);
  test->startTest();
  // Here the device is changed as a whole instead of abonent by abonent: first its codec, to
  // PCM32Float, then loop and tone in one call. The meters follow after the pause. The clean-up
  // reverses this, ending with the codec back at PCM16Fixed and the release.
  ExpectSent({Claim,
              {"ChangeDevice", "PCM32Float"},
              {"ChangeDevice", "\"DiagnosticsTestMode\":\"LoopAndTone\",\"SineFreq\":997,\"SinedBFS\":-20.7"}},
             "start");
  Fire(test->SetupTimer(), 1000, [&] { test->waitSetupTimeout(); });
  ExpectSent({{"ChangeDevice", "\"EnableQualityMeter\":true"}}, "all meters in one change");
  Meter("KP404-2", "KP404-2.02", 0.5, -20);
  Meter("KP404-2", "SIP-1.01", 9.0, -20);  // not one of its abonents
  EXPECT_EQ(test->state(), S::InProgress);
  EXPECT_EQ(Row(*test, 1)["thdnPassed"].toInt(), static_cast<int>(S::Passed));
  EXPECT_EQ(Row(*test, 1)["startCount"].toUInt(), 1u);
  EXPECT_EQ(Row(*test, 0)["thdnPassed"].toInt(), static_cast<int>(S::NotStarted));
  // The second abonent's result completes the set, and only now is the verdict given. The
  // stranger's 9 % above neither failed the test nor counted as a result.
  Meter("KP404-2", "KP404-2.01", 0.25, -19.5f);
  EXPECT_EQ(test->state(), S::Passed);
  EXPECT_EQ(Row(*test, 0)["thdn"].toString(), "0.25");
  EXPECT_EQ(Row(*test, 0)["dBFS"].toString(), "-19.5");
  ExpectSent({{"ChangeDevice", "\"EnableQualityMeter\":false"},
              {"ChangeDevice", "\"DiagnosticsTestMode\":\"Off\""},
              {"ChangeDevice", "PCM16Fixed"},
              Release},
             "cleaned up");
  EXPECT_EQ(Saved("KP404-2", T::Kp404LineThdN), S::Passed);

  // Methods: only StubsOrRelay may switch; a relay test loops back on the device.
  auto relay = Make<TruePeakAndThdNForAbonentsTestObject>("KP404-2", T::Kp404LineRelay);
  QSignalSpy stubs(relay.get(), &TruePeakAndThdNForAbonentsTestObject::useStubsChanged);
  // The request is dropped without a signal, since a switch that shows no change has nothing to
  // announce.
  relay->setUseStubs(true);
  EXPECT_FALSE(relay->useStubs());
  EXPECT_FALSE(relay->visibleStubsRelaySwitch());
  EXPECT_EQ(stubs.count(), 0);
  // A device with no abonents for the test: the tone is refused, PreparationError.
  auto none = Make<TruePeakAndThdNForAbonentsTestObject>("KP408-7", T::Kp404LineThdN);
  none->startTest();
  EXPECT_EQ(none->state(), S::PreparationError);
}

TEST_F(AllAbonents, Judgement) {
  struct Case {
    double thdn;
    float level;
    bool networkError;
    S verdict;
  };
  // THD+N must be above 0 here; the level window is strict.
  for (const Case& c : std::vector<Case>{{0.5, -20, false, S::Passed},
                                         {0.0, -20, false, S::Error},
                                         {-0.1, -20, false, S::Error},
                                         {1.0, -20, false, S::Error},
                                         {0.5, -30, false, S::Error},
                                         {0.5, -10, false, S::Error},
                                         {0.5, -20, true, S::Error}}) {
    SCOPED_TRACE(testing::Message() << c.thdn << " " << c.level << " " << c.networkError);
    auto test = Running(0);
    // The other abonent passes first, so the verdict depends on the row's figures for KP404-2.01
    // alone.
    Meter("KP404-2", "KP404-2.02", 0.5, -20);
    Meter("KP404-2", "KP404-2.01", c.thdn, c.level, c.networkError);
    EXPECT_EQ(test->state(), c.verdict);
  }
}

// The retry goes to the first failing abonent, counted by its own measurements: a further
// result of an abonent that already passed (after a retry of its own) must not end the test.
TEST_F(AllAbonents, RetriesTheFailingAbonentByItsOwnCount) {
  auto test = Running(1);
  // -40 is below the window. With a retry left, this one meter is switched off and on again, which
  // starts a new measurement without disturbing the other abonent.
  Meter("KP404-2", "KP404-2.02", 0.5, -40);  // .02 fails: its meter again
  ExpectSent({{"ChangeAbonent", "\"EnableQualityMeter\":false},\"Id\":\"KP404-2.02\""},
              {"ChangeAbonent", "\"EnableQualityMeter\":true},\"Id\":\"KP404-2.02\""}},
             "retry of .02");
  Meter("KP404-2", "KP404-2.02", 0.5, -20);  // .02 passes at its second measurement
  Meter("KP404-2", "KP404-2.01", 0.5, -40);  // .01 fails once
  ExpectSent({Meter1Off, Meter1On}, "retry of .01");
  // Each result leads to a new look at all abonents. By now .02 has been measured three times,
  // more than one retry allows, but the first failing abonent is .01 with a single measurement. So
  // the meter of .01 is restarted once more and the test goes on.
  Meter("KP404-2", "KP404-2.02", 0.5, -20);  // .02 again: .01 still has its retry
  EXPECT_EQ(test->state(), S::InProgress);
  ExpectSent({Meter1Off, Meter1On}, "still .01's retry");
  Meter("KP404-2", "KP404-2.01", 0.5, -20);
  EXPECT_EQ(test->state(), S::Passed);
  // The failed and the passed measurement of .01. The extra result of .02 in between restarted its
  // meter but did not raise its count.
  EXPECT_EQ(Row(*test, 0)["startCount"].toUInt(), 2u);

  // Without retries the first failure ends it; the entries stay for the screen.
  test = Running(0);
  Meter("KP404-2", "KP404-2.01", 0.5, -40);
  EXPECT_EQ(test->state(), S::Error);
  EXPECT_EQ(Row(*test, 0)["dBFSPassed"].toInt(), static_cast<int>(S::Error));
  // A stop by the user clears them.
  test = Running(0);
  Meter("KP404-2", "KP404-2.01", 0.5, -20);
  test->stopTest();
  EXPECT_EQ(test->state(), S::NotStarted);
  EXPECT_EQ(Row(*test, 0)["startCount"].toUInt(), 0u);
}

}  // namespace

namespace {

// Checks the last of the four outputs, index 3, to show that the call goes through to the end of
// the list.
const Sent AllOn{"ChangeGPO", "\"Index\":3,\"Name\":\"\",\"UserValue\":\"True\",\"Value\":true"};
const Sent AllOff{"ChangeGPO", "\"Index\":3,\"Name\":\"\",\"UserValue\":\"False\",\"Value\":false"};
// The brackets are part of the match, so the call must switch exactly this one output. A call that
// listed further outputs would not contain the text.
Sent Output(int index, bool on) {
  return {"ChangeGPO", "[{\"Index\":" + std::to_string(index) + ",\"Name\":\"\",\"UserValue\":\"" +
                           (on ? "True" : "False") + "\",\"Value\":" + (on ? "true" : "false") + "}]"};
}

class Gpio : public TestObjects {
 protected:
  // One check after the inputs were set (none: the device lists no inputs).
  void Check(GPIOTestObject& test, std::optional<std::vector<bool>> inputs) {
    // Without inputs the last readings stay as they are, which also serves a device that has none.
    // The inputs must be set before the timer fires, because the check reads them at that moment.
    if (inputs) SetInputs("KP408-7", *inputs);
    Fire(test.CheckTimer(), 1000, [&] { test.waitCheckGPOTimeout(); });
  }
  // The map holds each verdict as a number, hence the int constants below for comparing.
  static std::vector<int> Verdicts(const GPIOTestObject& test) {
    std::vector<int> out;
    for (const QVariant& v : test.gpioCheck()) out.push_back(v.toMap()["gpioCheck"].toInt());
    return out;
  }
  static constexpr int P = static_cast<int>(S::Passed);
  static constexpr int E = static_cast<int>(S::Error);
  static constexpr int N = static_cast<int>(S::NotStarted);
};

TEST_F(Gpio, InputsFollowingTheOutputsPass) {
  auto test = Make<GPIOTestObject>("KP408-7", T::Kp4xxGpio);
  test->startTest();
  EXPECT_EQ(test->state(), S::Preparation);
  // The order of a run: all outputs on, all off, then one output at a time. The first two checks
  // find inputs that are stuck, and the state turns to InProgress once both have passed.
  ExpectSent({Claim, AllOn}, "all on");
  Check(*test, std::vector<bool>{true, true, true, true});
  ExpectSent({AllOff}, "all off");
  Check(*test, std::vector<bool>{false, false, false, false});
  EXPECT_EQ(test->state(), S::InProgress);
  ExpectSent({Output(0, true)}, "output 0");
  for (int n = 0; n < 4; ++n) {
    // Just the input belonging to the output under test is on. After a good check that output goes
    // off before the next goes on; after the fourth there is no next one, and the clean-up
    // switches everything off.
    std::vector<bool> inputs(4, false);
    inputs[static_cast<std::size_t>(n)] = true;
    SetInputs("KP408-7", inputs);
    if (n < 3) {
      Check(*test, std::nullopt);
      ExpectSent({Output(n, false), Output(n + 1, true)}, "next output");
    } else {
      Check(*test, std::nullopt);
    }
  }
  EXPECT_EQ(test->state(), S::Passed);
  EXPECT_EQ(Verdicts(*test), (std::vector<int>{P, P, P, P}));
  ExpectSent({AllOff, Release}, "passed");
  // The inputs are read once more after the stop; no judgement then.
  SetInputs("KP408-7", {true, false, true, false});
  Check(*test, std::nullopt);
  EXPECT_EQ(test->gpiValue().at(2).toMap()["gpiValue"].toBool(), true);
  EXPECT_EQ(test->state(), S::Passed);
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxGpio), S::Passed);

  // A device that lists no inputs passes every check: six of them.
  auto none = Make<GPIOTestObject>("KP401-1", T::Kp401Gpio);
  none->startTest();
  int checks = 0;
  // Six checks are all on, all off and one for each of the four outputs. The bound inside the loop
  // turns an endless run into a failure.
  while (none->state() == S::Preparation || none->state() == S::InProgress) {
    Fire(none->CheckTimer(), 1000, [&] { none->waitCheckGPOTimeout(); });
    ASSERT_LE(++checks, 6);
  }
  EXPECT_EQ(checks, 6);
  EXPECT_EQ(none->state(), S::Passed);
  EXPECT_TRUE(none->gpiValue().isEmpty());
}

TEST_F(Gpio, WrongPatternsRestartThenFail) {
  struct Row {
    const char* name;
    std::uint32_t restarts;
    std::vector<std::vector<bool>> checks;  // inputs at each check
    S state;
    std::vector<int> verdicts;
  };
  const std::vector<bool> on(4, true), off(4, false);
  // Failures in the first two checks leave all verdicts at NotStarted, because no single output
  // has been judged yet. In the third row, output 1 is on but input 0 stayed on too, so the error
  // is noted at output 1, the one being tested. A restart clears the verdicts already given. With
  // two inputs, outputs 2 and 3 have nothing to compare with and pass.
  const std::vector<Row> rows{
      {"an input stuck off", 0, {{true, true, false, true}}, S::Error, {N, N, N, N}},
      {"an input stuck on", 0, {on, {false, false, true, false}}, S::Error, {N, N, N, N}},
      {"an input still on after its output went off",
       0,
       {on, off, {true, false, false, false}, {true, true, false, false}},
       S::Error,
       {P, E, N, N}},
      {"a restart left", 1, {on, off, {false, true, false, false}}, S::Preparation, {N, N, N, N}},
      {"two inputs only",
       0,
       {{true, true}, {false, false}, {true, false}, {false, true}, {false, false}, {false, false}},
       S::Passed,
       {P, P, P, P}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Configure(row.restarts);
    // Loads the devices anew for each row, as the rows differ in the number of inputs and should
    // not build on the entries left by the row before.
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
    auto test = Make<GPIOTestObject>("KP408-7", T::Kp4xxGpio);
    test->startTest();
    for (const auto& inputs : row.checks) Check(*test, inputs);
    EXPECT_EQ(test->state(), row.state);
    EXPECT_EQ(Verdicts(*test), row.verdicts);
    // Ends the row that is still in Preparation after its restart; for the finished rows the stop
    // has nothing to do.
    test->stopTest();
  }
}

// A start by the user gets the full restart amount again; a restart keeps the count.
TEST_F(Gpio, EveryRunByTheUserHasItsRestarts) {
  Configure(2);
  auto test = Make<GPIOTestObject>("KP408-7", T::Kp4xxGpio);
  // Input 1 stays off in the all-on check, so each attempt fails at its first check. With two
  // restarts the first and second failures start again and the third is final. The second run
  // repeats this in full, which it could not do if the count were carried over.
  const std::vector<bool> wrong{true, false, true, true};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    test->startTest();
    Check(*test, wrong);
    EXPECT_EQ(test->state(), S::Preparation);  // restarted
    Check(*test, wrong);
    EXPECT_EQ(test->state(), S::Preparation);
    EXPECT_EQ(test->RestartCount(), 2u);
    Check(*test, wrong);
    EXPECT_EQ(test->state(), S::Error);
  }
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxGpio), S::Error);
}

TEST_F(Gpio, StopAndDestructionSwitchTheOutputsOff) {
  auto test = Make<GPIOTestObject>("KP408-7", T::Kp4xxGpio);
  test->startTest();
  Check(*test, std::vector<bool>{true, true, true, true});
  Check(*test, std::vector<bool>{false, false, false, false});
  // Takes the run past output 0, so that there is a passed verdict and a lit input which the stop
  // can be seen to clear.
  SetInputs("KP408-7", {true, false, false, false});
  Check(*test, std::nullopt);
  rest.calls.clear();
  manager->startNewTest("KP401-1", T::Kp401ThdN);
  EXPECT_EQ(test->state(), S::NotStarted);
  EXPECT_EQ(Verdicts(*test), (std::vector<int>{N, N, N, N}));
  // The displayed inputs are cleared by the stop although input 0 is in fact still on. The check
  // timer keeps running for one more reading, which brings the real value back.
  EXPECT_FALSE(test->gpiValue().at(0).toMap()["gpiValue"].toBool());
  ExpectSent({Claim, AllOff, Release}, "another test type");
  Check(*test, std::nullopt);  // one more reading shows the inputs again
  EXPECT_TRUE(test->gpiValue().at(0).toMap()["gpiValue"].toBool());

  test->startTest();
  rest.calls.clear();
  test.reset();
  ExpectSent({AllOff, Release}, "destroyed while running");
  // No check ran after this start, so Preparation is the last state saved. Destruction switches
  // the outputs off and releases the device but leaves the saved state alone.
  EXPECT_EQ(Saved("KP408-7", T::Kp4xxGpio), S::Preparation);
}

}  // namespace

namespace {

// The KP404's two line abonents; their VU input levels are the entries' levels less 12 dB.
class FrequencyResponse : public TestObjects {
 protected:
  // There is no preparation pause here: the first tone goes out with the start, so the test is
  // InProgress as soon as startTest returns.
  std::unique_ptr<FrequencyResponseTestObject> Running(std::uint32_t restarts) {
    Configure(restarts);
    auto test = Make<FrequencyResponseTestObject>("KP404-2", T::Kp404LineFrequencyResponse);
    test->startTest();
    EXPECT_EQ(test->state(), S::InProgress);
    rest.calls.clear();
    return test;
  }
  void Levels(float first, float second) {
    // The same 12 dB correction as in Meter. No result is notified, because this test reads the
    // levels itself when its stage timer fires.
    data.GetAbonentEntryById("KP404-2.01")->abonent.inLevel = first + 12.0f;
    data.GetAbonentEntryById("KP404-2.02")->abonent.inLevel = second + 12.0f;
  }
  void Stage(FrequencyResponseTestObject& test, float first, float second) {
    // Levels first: the timeout reads them, judges the stage and, if it passed, sends the tone of
    // the next one.
    Levels(first, second);
    Fire(test.StageTimer(), 2000, [&] { test.waitSetupTimeout(); });
  }
  static QString Level(const FrequencyResponseTestObject& test, int stage, int i) {
    return test.getAbonentsCheckFor(stage).at(i).toMap()["dBFS"].toString();
  }
  static S Verdict(const FrequencyResponseTestObject& test, int stage, int i) {
    return static_cast<S>(test.getAbonentsCheckFor(stage).at(i).toMap()["dBFSPassed"].toInt());
  }
};

TEST_F(FrequencyResponse, ThreeStagesWithinTheWindowPass) {
  Configure(0);
  auto test = Make<FrequencyResponseTestObject>("KP404-2", T::Kp404LineFrequencyResponse);
  EXPECT_EQ(test->refSinGenFreq(), 1000u);
  test->startTest();
  EXPECT_EQ(test->state(), S::InProgress);
  // Sync is switched off before the first tone and back on in the clean-up. Stage 0 plays the
  // reference frequency of 1000 Hz; the stages after it play the configured low and high ones.
  ExpectSent({Claim, {"ChangeDevice", "\"SyncEnabled\":false"}, {"ChangeDevice", "\"SineFreq\":1000"}}, "stage 0");
  // These levels become the references, kept per abonent. Stage 0 shows them as measured, while
  // later stages show the difference from them.
  Stage(*test, -20, -25);
  EXPECT_EQ(Level(*test, 0, 1), "-25");
  EXPECT_EQ(Verdict(*test, 0, 0), S::Passed);
  ExpectSent({{"ChangeDevice", "\"DiagnosticsTestMode\":\"Loop\""}, {"ChangeDevice", "\"SineFreq\":100"}}, "stage 1");
  // -23 against the reference -20 is -3, and -22 against -25 is +3. Both bounds belong to the
  // window here, unlike the THD+N tests, where a level on the bound fails.
  Stage(*test, -23, -22);  // exactly at both bounds: inside
  EXPECT_EQ(Level(*test, 1, 0), "-3");
  EXPECT_EQ(Verdict(*test, 1, 1), S::Passed);
  ExpectSent({{"ChangeDevice", "Loop"}, {"ChangeDevice", "\"SineFreq\":10000"}}, "stage 2");
  Stage(*test, -21, -24);
  EXPECT_EQ(test->state(), S::Passed);
  ExpectSent({{"ChangeDevice", "Loop"},
              {"ChangeDevice", "\"SyncEnabled\":true"},
              {"ChangeDevice", "\"DiagnosticsTestMode\":\"Off\""},
              Release},
             "passed");
  EXPECT_EQ(Saved("KP404-2", T::Kp404LineFrequencyResponse), S::Passed);
}

TEST_F(FrequencyResponse, WindowAndRetriesPerStage) {
  struct Row {
    const char* name;
    std::uint32_t restarts;
    float first, second;  // stage-1 levels over the reference -20, -20
    S state;
    int stage;
  };
  // With both references at -20 the differences are -1 and +1 in the first row, +3.01 in the
  // second and -3.01 in the third, just outside the window of 3 dB either way. In the last row +10
  // fails as well, but the restart left keeps the test at stage 1.
  const std::vector<Row> rows{
      {"both inside", 0, -21, -19, S::InProgress, 2},
      {"just above the window", 0, -16.99f, -20, S::Error, 1},
      {"just below it", 0, -20, -23.01f, S::Error, 1},
      {"a retry left", 1, -10, -20, S::InProgress, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto test = Running(row.restarts);
    Stage(*test, -20, -20);
    Stage(*test, row.first, row.second);
    EXPECT_EQ(test->state(), row.state);
    EXPECT_EQ(test->StageIndex(), row.stage);
  }

  // A retry reads the whole stage again; the abonents after the failing one wait for it.
  auto test = Running(1);
  Stage(*test, -20, -20);
  // The first abonent is 10 dB above its reference. Since a retry is left, the judging stops
  // there: the second abonent keeps NotStarted and the placeholder -100, and both are read again
  // when the timer fires next.
  Stage(*test, -10, -20);
  EXPECT_EQ(Verdict(*test, 1, 0), S::Error);
  EXPECT_EQ(Verdict(*test, 1, 1), S::NotStarted);
  EXPECT_EQ(test->getAbonentsCheckFor(1).at(1).toMap()["dBFS"].toString(), "-100");
  Stage(*test, -20, -20);
  EXPECT_EQ(test->StageIndex(), 2);
  EXPECT_EQ(Verdict(*test, 1, 0), S::Passed);
  // Without retries every abonent is still judged before the Error.
  test = Running(0);
  Stage(*test, -20, -20);
  // Both abonents are 10 dB off, one above and one below. As no retry follows, the second is
  // judged too, so the screen shows the whole picture of the failed stage.
  Stage(*test, -10, -30);
  EXPECT_EQ(test->state(), S::Error);
  EXPECT_EQ(Verdict(*test, 1, 1), S::Error);
  // A stop mid-run clears every stage; the next start begins at stage 0.
  test = Running(0);
  // Passes stage 0 first, so that a measured level exists for the stop to clear and the stage
  // index has moved on from 0.
  Stage(*test, -20, -20);
  test->stopTest();
  EXPECT_EQ(Level(*test, 0, 0), "-100");
  test->startTest();
  EXPECT_EQ(test->StageIndex(), 0);
}

TEST_F(FrequencyResponse, DeviceWithoutLineAbonentsFailsItsPreparation) {
  auto test = Make<FrequencyResponseTestObject>("KP408-7", T::Kp404LineFrequencyResponse);
  test->startTest();
  EXPECT_EQ(test->state(), S::PreparationError);
  EXPECT_TRUE(test->getAbonentsCheckFor(0).isEmpty());
  // What was changed before the failure is undone: sync goes back on and the device is released,
  // although no tone was sent.
  ExpectSent({Claim, {"ChangeDevice", "\"SyncEnabled\":false"}, {"ChangeDevice", "\"SyncEnabled\":true"}, Release},
             "no tone for no abonents");
}

}  // namespace

namespace {

// What the rows of the diagnostics page reach through the meta-object: the class made for each
// test type, its properties, and the calls QML makes with their default arguments.
TEST_F(TestObjects, EachTestTypeGetsItsClassWithTheRowsProperties) {
  struct Row {
    T type;
    const char* device;
    const char* className;
    std::vector<const char*> properties;
  };
  // The four tolerance members shared by the THD+N classes. The lambda below appends them to the
  // properties of the class itself, so they are written down once.
  const std::vector<const char*> thd{"sinGendBFS", "thdNPercentTolerance", "truePeakUpperTolerance",
                                     "truePeakLowerTolerance"};
  const auto with = [&thd](std::vector<const char*> more) {
    more.insert(more.end(), thd.begin(), thd.end());
    return more;
  };
  const std::vector<Row> rows{
      {T::Kp4xxSpeaker, "KP408-7", "FilePlayTestObject", {}},
      {T::Kp404Speaker, "KP404-2", "FilePlayTestObject", {}},
      {T::Kp4xxIncludedMicrophone, "KP408-7", "CommutationInOutTestObject", {"outAbonentId"}},
      {T::Kp4xxMicrophoneInputJack, "KP408-7", "ExternalGenThdNTestObject",
       with({"thdn", "dbfs", "thdnPassed", "dbfsPassed", "networkError"})},
      {T::Kp401ThdN, "KP401-1", "SelfGenThdNTestObject", with({"thdn", "dbfs", "networkError"})},
      {T::Kp404HeadsetHeadphoneOutput, "KP404-2", "TruePeakAndThdNLeftRightTestObject",
       with({"leftAbonentId", "rightAbonentId", "thdnLeft", "thdnRight", "dbfsLeft", "dbfsRight", "thdnPassedLeft",
             "thdnPassedRight", "dbfsPassedLeft", "dbfsPassedRight", "networkErrorLeft", "networkErrorRight"})},
      {T::Kp404DanteThdN, "KP404-2", "TruePeakAndThdNForAbonentsTestObject",
       with({"abonentsCheck", "useStubs", "visibleStubsRelaySwitch"})},
      {T::Kp404Gpio, "KP404-2", "GPIOTestObject", {"gpioCheck", "gpiValue"}},
      {T::Kp404LineFrequencyResponse,
       "KP404-2",
       "FrequencyResponseTestObject",
       {"refSinGenFreq", "sinGenFreqLow", "sinGenFreqHigh", "sinGendBFS", "freqUpperTolerance", "freqLowerTolerance",
        "abonentsCheck1", "abonentsCheck2", "abonentsCheck3", "useStubs"}},
      {T::Kp404Dect, "KP404-2", "CommonTestObject", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CommonTestObject> object(manager->getTestObject(row.device, row.type));
    ASSERT_TRUE(object);
    const QMetaObject* meta = object->metaObject();
    // The meta-object reports the class name with its namespace. It names the class that was
    // really made, so a base class returned by mistake would not match.
    EXPECT_EQ(QString(meta->className()), QString("TolVoder::Ui::Diagnostic::") + row.className);
    std::vector<const char*> names{"type", "state", "description"};
    names.insert(names.end(), row.properties.begin(), row.properties.end());
    // QML binds by name at run time, so a renamed property would not break the build.
    // indexOfProperty gives -1 for a missing one.
    for (const char* name : names) EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(object->property("type").value<T>(), row.type);
    // QML's short forms: a verdict with storage writing, a stop with NotStarted.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(object.get(), "setTestState", Q_ARG(TolVoder::Ui::Diagnostic::ETestState, S::Error)));
    // The call above passes one argument. It is found because moc registers a shorter form of an
    // invokable method for each defaulted parameter. That Error is saved shows that the default
    // writes to the storage.
    EXPECT_EQ(Saved(row.device, row.type), S::Error);
    ASSERT_TRUE(QMetaObject::invokeMethod(object.get(), "stopTest"));
    // Lets work posted for this object arrive while it still exists, before the next row makes
    // another one.
    brain->Settle();
  }
}

}  // namespace
