// The device changes the tests make, over the real data manager (the REST device fixture plus a
// KP404 of 17 abonents) and a recording REST client: the exact body each action sends, nothing
// sent for what is not found, the connections a test makes, switches and deletes.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rest/ServerConfig.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DiagnosticTestBrain.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolVoder::Ui::Diagnostic;
using Mode = TolvaneCommon::Ui::ETestMode;
using ConnectionType = TolvaneCommon::IntercomConnectionType;

// A KP404 with `count` abonents on MIC boards.
RestApi::Device Kp404(const std::wstring& id, int count) {
  // Ids run without padding: `Kp404(L"K17", 17)` gives K17.1 to K17.17, while the fixture's own
  // devices use .01 and .02. The comma goes in front of each abonent but the first, so the list
  // stays valid JSON for any count, 0 included.
  std::wstring abonents;
  for (int i = 1; i <= count; ++i)
    abonents += (i == 1 ? L"" : L",") + std::wstring(L"{\"Id\":\"") + id + L"." + std::to_wstring(i) +
                L"\",\"DeviceId\":\"" + id + L"\",\"Kp404Specific\":{\"BoardType\":\"MIC\"}}";
  return test::DeviceFromJson(L"{\"Id\":\"" + id + L"\",\"Type\":\"KP404\",\"Abonents\":[" + abonents + L"]}");
}

// Keeps the ends in the order given, which shows in the body the dialog test expects. Each end
// gets the value-initialized abonent type, written there as "Abonent".
RestApi::TolIntercomConnection Connection(const char* id, std::vector<const wchar_t*> ends,
                                          ConnectionType type = ConnectionType::PartnerConnection) {
  RestApi::TolIntercomConnection connection;
  connection.Id = text::UTF8_UTF16(id);
  connection.ConnectionType = type;
  for (const wchar_t* end : ends) connection.Abonents.emplace_back(TolvaneCommon::IntercomAbonentTypes{}, end);
  return connection;
}

// The data manager runs for real on top of a client that only records, so a test can check both
// the request and the local state.
class DiagnosticActions : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    std::vector<RestApi::Device> devices = test::FixtureDevices();
    // The pair around the limit: a KP404's test abonent is its seventeenth, so K17 has one and
    // K16, one short, has none.
    devices.push_back(Kp404(L"K16", 16));
    devices.push_back(Kp404(L"K17", 17));
    data.ResetDevices(std::make_shared<std::vector<RestApi::Device>>(std::move(devices)));
    // The reset finishes while events are processed. Look-ups made earlier could miss the devices,
    // so a wait that fails ends the set-up here.
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
    brain = std::make_unique<test::Brain>(dir, std::vector<Storage::SetValuesArgItem>{});
    manager = std::make_unique<DeviceDiagnosticManager>(*brain->brain, rest, data, bridge);
    // The fallback for a test mode asked for with frequency 0; the 997 in the expected bodies
    // comes from here.
    manager->setSinusGeneratorFreq(997);
  }
  void TearDown() override { brain->Settle(); }
  // Left out of `SetUp` so that a test can also act before the settings arrive. The three numbers
  // come back in the bodies that switch a meter on.
  void Configure() {
    auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
    config->QualityMeterInfo.Steps = 12;
    config->QualityMeterInfo.WindowSize = 4096;
    config->QualityMeterInfo.SampleFreqHz = 48000;
    manager->OnDeviceDiagnosticTestsConfigReceived(config);
  }
  // One "name body" line per call, in the order made. No calls give an empty string, which is how
  // a case states that nothing is sent.
  std::string Calls() const {
    std::string all;
    for (const auto& call : rest.calls) all += call.name + " " + call.json + "\n";
    return all;
  }

  // Declaration order matters: `data` takes `rest` and `bridge`, and the manager takes these, the
  // data and the brain. Destruction runs backwards, so the manager goes before the things it was
  // given.
  test::TempDir dir;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  IntercomDataManager data{rest, bridge};
  std::unique_ptr<test::Brain> brain;
  std::unique_ptr<DeviceDiagnosticManager> manager;
};

// Bodies are compared as whole strings, so a field sent needlessly fails as surely as one left
// out. A change record carries the ids and the fields its action sets, next to fixed parts such as
// an empty `CustomAttributeValues`.
TEST_F(DiagnosticActions, EachActionSendsItsExactBody) {
  Configure();
  // Level and frequency follow different rules. For a test mode, level 1 leaves `SinedBFS` out
  // while 0 is sent as 0.0, and frequency 0 becomes the generator's 997 while 440 goes as it is.
  // For the generator alone, frequency 0 leaves `SineFreq` out instead of falling back.
  const struct {
    const char* what;
    std::function<bool()> act;
    std::string sent;  // "name body", one line per call
  } cases[] = {
      {"claim", [&] { return manager->SetDeviceInTest("KP404-2", true); },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"KP404-2","InDiagnostics":true}
)"},
      {"release", [&] { return manager->SetDeviceInTest("KP404-2", false); },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"KP404-2","InDiagnostics":false}
)"},
      {"synchronization, no look-up", [&] { return manager->EnableSynchronization("ANY", false); },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"ANY","SyncEnabled":false}
)"},
      {"tone with a fractional level, the generator's frequency",
       [&] { return manager->SetAbonentTestMode("KP408-7.02", Mode::Tone, -6.5f, 0); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","DiagnosticsState":{"DiagnosticsTestMode":"Tone","SineFreq":997,"SinedBFS":-6.5},"Id":"KP408-7.02"}
)"},
      {"level 1 is no level", [&] { return manager->SetAbonentTestMode("KP408-7.02", Mode::Off, 1.0f, 440); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","DiagnosticsState":{"DiagnosticsTestMode":"Off","SineFreq":440},"Id":"KP408-7.02"}
)"},
      {"level 0 is sent", [&] { return manager->SetAbonentTestMode("KP408-7.02", Mode::Loop, 0.0f, 440); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","DiagnosticsState":{"DiagnosticsTestMode":"Loop","SineFreq":440,"SinedBFS":0.0},"Id":"KP408-7.02"}
)"},
      {"a KP404's test abonent is its seventeenth",
       [&] { return manager->SetAbonentTestModeForDevice("K17", Mode::Tone, -20.0f, 0); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"K17","DiagnosticsState":{"DiagnosticsTestMode":"Tone","SineFreq":997,"SinedBFS":-20.0},"Id":"K17.17"}
)"},
      {"a panel's is its first", [&] { return manager->SetAbonentTestModeForDevice("KP408-7", Mode::Off, 1, 0); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","DiagnosticsState":{"DiagnosticsTestMode":"Off","SineFreq":997},"Id":"KP408-7.01"}
)"},
      {"generator only", [&] { return manager->SetAbonentSinGenConfig("KP401-1.01", -10, 0); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP401-1","DiagnosticsState":{"SinedBFS":-10.0},"Id":"KP401-1.01"}
)"},
      {"generator with frequency", [&] { return manager->SetAbonentSinGenConfig("KP401-1.01", -10, 500); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP401-1","DiagnosticsState":{"SineFreq":500,"SinedBFS":-10.0},"Id":"KP401-1.01"}
)"},
      {"meter on carries the settings", [&] { return manager->EnableQualityMeter("KP401-1.01", true); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP401-1","DiagnosticsState":{"EnableQualityMeter":true},"Id":"KP401-1.01","QualityMeterInfo":{"AsyncMode":true,"SampleFreqHz":48000,"Steps":12,"WindowSize":4096,"WindowType":"Hanning"}}
)"},
      {"meter off", [&] { return manager->EnableQualityMeterForDevice("K17", false); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"K17","DiagnosticsState":{"EnableQualityMeter":false},"Id":"K17.17"}
)"},
      {"input stream test", [&] { return manager->EnableInputRtpStreamTest("KP404-2", true); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP404-2","DiagnosticsState":{"InputRtpStreamTest":true},"Id":"KP404-2.01"}
)"},
      {"test modes of several abonents",
       [&] {
         // Several abonents of one device travel in a single device change, in the order given:
         // .02 before .01.
         return manager->SetAbonentsTestMode("KP404-2", {"KP404-2.02", "KP404-2.01"}, Mode::Tone, 1.0f, 0);
       },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP404-2","DiagnosticsState":{"DiagnosticsTestMode":"Tone","SineFreq":997},"Id":"KP404-2.02"},{"CustomAttributeValues":{},"DeviceId":"KP404-2","DiagnosticsState":{"DiagnosticsTestMode":"Tone","SineFreq":997},"Id":"KP404-2.01"}],"CustomAttributeValues":{},"Id":"KP404-2"}
)"},
      {"meters of several abonents", [&] { return manager->EnableQualityMeters("KP404-2", {"KP404-2.01"}, true); },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP404-2","DiagnosticsState":{"EnableQualityMeter":true},"Id":"KP404-2.01","QualityMeterInfo":{"AsyncMode":true,"SampleFreqHz":48000,"Steps":12,"WindowSize":4096,"WindowType":"Hanning"}}],"CustomAttributeValues":{},"Id":"KP404-2"}
)"},
      {"one output", [&] { return manager->ChangeGPO("KP408-7", 3, true); },
       R"(ChangeGPO KP408-7[{"Index":3,"Name":"","UserValue":"True","Value":true}]
)"},
      {"all outputs", [&] { return manager->SetAllGPO("KP408-7", false, 2); },
       R"(ChangeGPO KP408-7[{"Index":0,"Name":"","UserValue":"False","Value":false},{"Index":1,"Name":"","UserValue":"False","Value":false}]
)"},
      {"panel prepared: only gains that are not 0", [&] { return manager->PreparationForThdTest("KP408-7", true); },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.01","OutGain":0.0},{"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.02"}],"CustomAttributeValues":{},"Id":"KP408-7"}
)"},
      {"panel restored: nothing", [&] { return manager->PreparationForThdTest("KP408-7", false); }, ""},
      {"other device prepared", [&] { return manager->PreparationForThdTest("KP404-2", true); },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP404-2","Id":"KP404-2.01"},{"CustomAttributeValues":{},"DeviceId":"KP404-2","Id":"KP404-2.02"}],"CustomAttributeValues":{},"Id":"KP404-2","RtpAudioCodec":"PCM32Float","SyncEnabled":false}
)"},
      {"other device restored", [&] { return manager->PreparationForThdTest("KP404-2", false); },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"KP404-2","RtpAudioCodec":"PCM16Fixed","SyncEnabled":true}
)"},
      {"panel whose gains are all 0: nothing", [&] { return manager->PreparationForThdTest("KP401-1", true); }, ""},
      {"wave file", [&] { return (manager->PlayWaveFile("KP408-7", "tone.wav"), true); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.01","TestAudioFileName":"tone.wav","TestMode":"PlayAudioFile"}
)"},
      {"no wave file", [&] { return (manager->PlayWaveFile("K17", ""), true); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"K17","Id":"K17.17","TestMode":"Off"}
)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rest.calls.clear();
    // True does not mean that something was sent: restoring a panel and preparing KP401-1, whose
    // gains are all 0, succeed without a call. When KP408-7 is prepared, .01 gets `OutGain` 0.0
    // while .02 is listed with its ids only.
    EXPECT_TRUE(c.act());
    EXPECT_EQ(Calls(), c.sent);
  }

  // The headset goes with the device's whole key-panel part, only its flag changed.
  rest.calls.clear();
  // Off and then on gives two bodies that should differ in the flag alone; the comparison below
  // turns the first into the second.
  ASSERT_TRUE(manager->SetUseHeadset("KP408-7", false));
  ASSERT_TRUE(manager->SetUseHeadset("KP408-7", true));
  ASSERT_EQ(rest.calls.size(), 2u);
  EXPECT_EQ(rest.calls[0].name, "ChangeDevice");
  std::string off = rest.calls[0].json, on = rest.calls[1].json;
  for (const char* kept : {R"("Id":"KP408-7","Kp408Specific":{)", R"("FreeChannelAbonent":"KP408-7.01")",
                           R"("HeadsetSpeakerGain":-6.5)", R"("ScreensaverText":"Studio A")"})
    EXPECT_NE(on.find(kept), std::string::npos) << kept;
  const std::string flag = R"("UseHeadset":)";
  ASSERT_NE(off.find(flag + "false"), std::string::npos);
  // The 5 is the length of "false", so flag and value are replaced together. The position is
  // asserted just before, as `replace` throws when given npos.
  off.replace(off.find(flag + "false"), flag.size() + 5, flag + "true");
  EXPECT_EQ(off, on);
}

// False and silence go together: an action that lacks something it needs must send nothing at all.
// The first table runs before the settings arrive and the second after, so the second's refusals
// come from the ids and not from missing settings.
TEST_F(DiagnosticActions, WhatIsNotFoundGivesFalseAndSendsNothing) {
  const struct {
    const char* what;
    std::function<bool()> act;
  } before[] = {
      // Without the server's tests configuration a meter has no settings to run with.
      {"meter before the configuration", [&] { return manager->EnableQualityMeter("KP401-1.01", true); }},
      {"meters before the configuration",
       [&] { return manager->EnableQualityMeters("KP404-2", {"KP404-2.01"}, true); }},
  };
  for (const auto& c : before) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.act());
  }
  Configure();
  // Two kinds of miss are covered: things that do not exist, as "nobody" or "nothing", and known
  // devices without the needed part, as K16 without a seventeenth abonent or KP404-2 without a
  // headset.
  const struct {
    const char* what;
    std::function<bool()> act;
  } cases[] = {
      {"claim", [&] { return manager->SetDeviceInTest("nobody", true); }},
      {"test mode", [&] { return manager->SetAbonentTestMode("nobody.01", Mode::Tone, -6.0f, 0); }},
      {"KP404 of 16 abonents", [&] { return manager->SetAbonentTestModeForDevice("K16", Mode::Tone, -6.0f, 0); }},
      {"device without abonents", [&] { return manager->SetAbonentTestModeForDevice("PANDOR-1", Mode::Tone, 1, 0); }},
      {"generator", [&] { return manager->SetAbonentSinGenConfig("nobody.01", -10, 0); }},
      {"meter", [&] { return manager->EnableQualityMeter("nobody.01", true); }},
      {"meter of a short KP404", [&] { return manager->EnableQualityMeterForDevice("K16", true); }},
      {"input stream test", [&] { return manager->EnableInputRtpStreamTest("DESK-1", true); }},
      {"an abonent of another device",
       [&] {
         // One foreign abonent refuses the whole request: KP404-2.01 would fit, but no part of the
         // list is sent.
         return manager->SetAbonentsTestMode("KP404-2", {"KP404-2.01", "KP408-7.01"}, Mode::Tone, 1, 0);
       }},
      {"an empty list", [&] { return manager->EnableQualityMeters("KP404-2", {}, false); }},
      {"meters of an unknown device", [&] { return manager->EnableQualityMeters("nobody", {"KP404-2.01"}, false); }},
      {"preparation", [&] { return manager->PreparationForThdTest("nobody", true); }},
      {"headset on a device that has none", [&] { return manager->SetUseHeadset("KP404-2", true); }},
      {"headset on an unknown device", [&] { return manager->SetUseHeadset("nobody", true); }},
      {"test connection", [&] { return manager->CreateConnection("PANDOR-1", "KP401-1.01"); }},
      {"dialog in an unknown connection", [&] { return manager->SetAbonentInDialog("nothing", "KP404-2"); }},
      {"wave file of a short KP404", [&] { return (manager->PlayWaveFile("K16", "tone.wav"), false); }},
      {"wave file of a device that plays none", [&] { return (manager->PlayWaveFile("DECT-1", "tone.wav"), false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rest.calls.clear();
    // The wave-file cases return a fixed false through the comma operator, so for them only the
    // empty call list below is a real check.
    EXPECT_FALSE(c.act());
    EXPECT_EQ(Calls(), "");
  }
}

TEST_F(DiagnosticActions, DeletingEveryConnectionOfADeviceIsReportedAfterTheLastDeletion) {
  // KP404-2 has an end in C1, C2, C3 and G, as first or second end, in partner and group
  // connections, and both ends in C3. OTHER does not touch it and must not be deleted.
  for (const auto& connection :
       {Connection("C1", {L"KP404-2.01", L"KP408-7.01"}), Connection("C2", {L"KP401-1.01", L"KP404-2.02"}),
        Connection("C3", {L"KP404-2.01", L"KP404-2.02"}), Connection("OTHER", {L"KP408-7.01", L"KP401-1.01"}),
        Connection("G", {L"KP404-2.02", L"SIP-1.01", L"VIRT-1.01"}, ConnectionType::GroupConnection)})
    data.OnConnectionCreated(connection, true);
  QSignalSpy deleted(manager.get(), &DeviceDiagnosticManager::allConnectionsForDeviceDeleted);

  EXPECT_FALSE(manager->RemoveAllConnectionsForDevice("nobody"));  // nothing pending
  EXPECT_FALSE(manager->RemoveAllConnectionsForDevice("DESK-1"));
  EXPECT_TRUE(rest.calls.empty());
  EXPECT_FALSE(manager->RemoveAllConnectionsForDevice("KP432-1"));  // no connection to delete
  rest.calls.clear();

  ASSERT_TRUE(manager->RemoveAllConnectionsForDevice("KP404-2"));
  // The ids are gathered over all the calls, so the test holds whether they go in one request or
  // several, and in whatever order.
  std::string asked;
  for (const auto& call : rest.calls) {
    EXPECT_EQ(call.name, "DeleteTolIntercomConnections");
    asked += call.json;
  }
  for (const char* id : {"C1", "C2", "C3", "G"}) EXPECT_NE(asked.find(id), std::string::npos) << id;
  EXPECT_EQ(asked.find("OTHER"), std::string::npos);
  // An unknown device afterwards leaves the pending removal as it is.
  EXPECT_TRUE(manager->RemoveAllConnectionsForDevice("nobody"));

  // Five reports arrive while C2 is still out: OTHER is no part of the removal and C1 comes twice.
  // With four deletions awaited, a plain count of reports would already have passed four, so the
  // signal has to follow the ids themselves.
  for (const wchar_t* id : {L"OTHER", L"C3", L"G", L"C1", L"C1"}) {
    data.OnConnectionDeleted(id);
    manager->OnTolIntercomConnectionDeleted(id);
  }
  EXPECT_EQ(deleted.count(), 0);
  data.OnConnectionDeleted(L"C2");
  manager->OnTolIntercomConnectionDeleted(L"C2");
  ASSERT_EQ(deleted.count(), 1);
  EXPECT_EQ(deleted[0][0].toString(), "KP404-2");
  manager->OnTolIntercomConnectionDeleted(L"C2");
  EXPECT_EQ(deleted.count(), 1);
  // The same call answered true while the removal was pending; false now shows that the pending
  // state ended with the signal.
  EXPECT_FALSE(manager->RemoveAllConnectionsForDevice("nobody"));
}

// Request and connection are tied together by the pair of abonents, since the id is learned only
// from the report. `CreateConnection` takes a device first and an abonent second; here the device
// stands for its first abonent, KP408-7.01.
TEST_F(DiagnosticActions, ATestConnectionIsAskedForAdoptedWhenReportedAndRemoved) {
  QSignalSpy created(manager.get(), &DeviceDiagnosticManager::connectionCreated);
  ASSERT_TRUE(manager->CreateConnection("KP408-7", "KP401-1.01"));
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "CreateTolIntercomConnections");
  for (const char* end : {R"("AbonentId":"KP408-7.01")", R"("AbonentId":"KP401-1.01")"})
    EXPECT_NE(rest.calls[0].json.find(end), std::string::npos) << end;

  // Only a partner connection between exactly the two abonents is the test's.
  for (const auto& other : {Connection("G", {L"KP408-7.01", L"KP401-1.01"}, ConnectionType::GroupConnection),
                            Connection("HALF", {L"KP408-7.01", L"KP404-2.01"})})
    manager->OnTolIntercomConnectionsReceived(other);
  // G has the right ends but is a group; HALF is a partner connection with only one right end.
  EXPECT_EQ(created.count(), 0);
  EXPECT_FALSE(manager->IsTestConnectionFor("G", "KP408-7", "KP401-1.01"));
  // The ends come in the opposite order to the request and still match.
  manager->OnTolIntercomConnectionsReceived(Connection("C9", {L"KP401-1.01", L"KP408-7.01"}));
  ASSERT_EQ(created.count(), 1);
  EXPECT_EQ(created[0][0].toString(), "C9");
  EXPECT_TRUE(manager->IsTestConnectionFor("C9", "KP408-7", "KP401-1.01"));
  EXPECT_FALSE(manager->IsTestConnectionFor("C9", "KP404-2", "KP401-1.01"));
  // Adopted once: a later report of the same pair is nobody's request.
  manager->OnTolIntercomConnectionsReceived(Connection("C10", {L"KP401-1.01", L"KP408-7.01"}));
  EXPECT_EQ(created.count(), 1);

  rest.calls.clear();
  EXPECT_NE(manager->RemoveConnection("C9"), -1);
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "DeleteTolIntercomConnections");
  EXPECT_NE(rest.calls[0].json.find("C9"), std::string::npos);
  // Forgotten as soon as the removal is asked for: no deletion has been reported to the manager at
  // this point.
  EXPECT_FALSE(manager->IsTestConnectionFor("C9", "KP408-7", "KP401-1.01"));
}

TEST_F(DiagnosticActions, LevelsOfKnownAbonentsOnly) {
  data.GetAbonentEntryById("KP404-2.01")->abonent.inLevel = -8.0f;
  data.GetAbonentEntryById("KP404-2.01")->abonent.outLevel = 2.5f;
  const auto levels = manager->GetVuIndicatorsForAbonents({"KP404-2.01", "nobody", "KP404-2.01"});
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels.at("KP404-2.01"), std::make_pair(-20.0f, -9.5f));
}

TEST_F(DiagnosticActions, TheDevicesFirstAbonentGoesIntoDialog) {
  data.OnConnectionCreated(Connection("C1", {L"KP408-7.01", L"KP404-2.01"}), true);
  EXPECT_FALSE(manager->SetAbonentInDialog("C1", "KP401-1"));  // not one of its ends
  EXPECT_FALSE(manager->SetAbonentInDialog("C1", "nobody"));
  EXPECT_TRUE(rest.calls.empty());

  // The device id is resolved to its first abonent, KP404-2.01, which has to be an end of C1.
  ASSERT_TRUE(manager->SetAbonentInDialog("C1", "KP404-2"));
  // The whole connection is sent, both ends included, but only the chosen end carries
  // `ConnectionState`; the other goes without the field.
  EXPECT_EQ(Calls(), R"(ChangeTolIntercomConnections [{"Abonents":[{"AbonentId":"KP408-7.01","Type":"Abonent"},)"
                     R"({"AbonentId":"KP404-2.01","ConnectionState":"Dialog","Type":"Abonent"}],)"
                     R"("ConnectionType":"PartnerConnection","CustomAttributeValues":{},"Id":"C1"}])"
                     "\n");
  // No server report is fed in between, so the change seen here was made in the local data by the
  // action itself.
  const IcomConnectionEntry* connection = data.GetIcomConnectionEntryById("C1");
  ASSERT_NE(connection, nullptr);
  for (const IcomAbonentEntry& end : connection->members) {
    ASSERT_TRUE(end.intercomInfo);
    // Comparing two truth values checks both directions at once: the chosen end must be in dialog
    // and the other must not.
    EXPECT_EQ(end.intercomInfo->info.connectionState == TolvaneCommon::Ui::IntercomConnectionState::Dialog,
              end.info.abonentId == "KP404-2.01")
        << end.info.abonentId.toStdString();
  }
}

}  // namespace
