// The servers state object and the bridge's results around it: the configurations of A and B,
// the queue sets by device type, the texts QML reads, the session list and the password policy.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/RestClientEvents.h"
#include "rest/ServerConfig.h"
#include "rest/SessionInfo.h"

namespace {

using namespace TolVoder;
using TolvaneCommon::Ui::DeviceType;
using TolvaneCommon::Ui::ServerRedundancyRole;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Holds the application alone. Each test makes its own harness in its body, so the harness is gone
// before the application is, and a test that calls the state object directly can leave the brain
// unstarted.
class ServersStateTest : public ::testing::Test {
 protected:
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
};

// Each queue set gets delays of its own so that the chosen set can be told apart.
std::shared_ptr<RestApi::ServerConfig> Config() {
  // A new record is built on every call, so a test may change its copy without touching another's.
  auto c = std::make_shared<RestApi::ServerConfig>();
  // Given out of order: the text that QML reads lists the addresses sorted.
  c->IpAddrs = {L"10.0.0.2", L"10.0.0.1", L"192.168.1.5"};
  c->Version.BuildVersion = L"4.2.1";
  c->Version.BuildDate = L"2026-12-01";
  c->RtpPortMin = 20000;
  c->RtpPortMax = 20100;
  // The sets get 10, 20 and so on up to 70 in the order of the list, with the maximum 100 higher.
  // A delay of 40 and a maximum of 140 therefore point to the key panel set. Reordering the list
  // changes the numbers the tests expect.
  std::uint32_t delay = 10;
  for (auto* set :
       {&c->DeviceRtpQueueParams, &c->SessionRtpQueueParams, &c->DesktopRtpQueueParams, &c->Kp4xxRtpQueueParams,
        &c->SipProxyRtpQueueParams, &c->IngestRtpQueueParams, &c->TrunkRtpQueueParams}) {
    set->RecvDelay = delay;
    set->RecvDelayMax = delay + 100;
    delay += 10;
  }
  // The other sets keep their initial stretch buffer, so reading Soxr proves that the key panel
  // set was chosen.
  c->Kp4xxRtpQueueParams.StretchBufferParams = {Tolvane::Core::StretchBufferType::Soxr, L"q=3"};
  // This is the role the server reports about itself. Where the record is stored is decided by the
  // role passed along with it, not by this field.
  c->RedundancyRole = Redundancy::RedundancyRoleB;
  c->OperationMode = Redundancy::ServerRunningModeRedundancy;
  c->RedundancyIpAddrA0 = L"10.1.0.1";
  c->RedundancyPort = 7000;
  // The second value contains markup, to show that it passes through without being changed or
  // stripped.
  c->Properties = {{L"Zone", L"North"}, {L"Rack", L"<b>2</b>"}};
  return c;
}

TEST_F(ServersStateTest, InitialValuesBeforeAnyReception) {
  // The brain is not started: the initial values are there as soon as the bridge exists.
  test::GuiHarness h;
  Ui::UiServersState& state = *h.Bridge().serversState();
  const QVariantMap config = state.getServerConfig(ServerRedundancyRole::A);
  EXPECT_EQ(config["ipAddrs"].toString(), "");
  EXPECT_EQ(config["rtpPorts"].toString(), "11000 - 12000");
  // After a reception these four types read from four different sets, the device, key panel,
  // desktop and trunk ones, so the common starting values are checked in each of them.
  for (DeviceType type : {DeviceType::None, DeviceType::KP432, DeviceType::Desktop, DeviceType::Trunk}) {
    const QVariantMap queue = state.getRtpQueueParams(ServerRedundancyRole::A, type);
    EXPECT_EQ(queue["recvDelay"].toUInt(), 5u);
    EXPECT_EQ(queue["recvDelayMax"].toUInt(), 9u);
    EXPECT_EQ(queue["stretchBufferType"].toString(), "Default");
    EXPECT_EQ(queue["stretchBufferArgs"].toString(), "");
  }
  const QVariantMap redundancy = state.getRedundancyConfig(ServerRedundancyRole::A);
  EXPECT_EQ(redundancy["redundancyRole"].toString(), "A");
  EXPECT_EQ(redundancy["operationMode"].toString(), "Offline");
  EXPECT_EQ(redundancy["redundancyPort"].toUInt(), 0u);
  // The size fixes the number of keys in the map, so adding or dropping one shows up here even
  // when no other check names it.
  EXPECT_EQ(redundancy.size(), 7);
  EXPECT_TRUE(state.getServerProperties(ServerRedundancyRole::A).isEmpty());
  // Starts as true, unlike the flag in a received record that leaves it alone. The dispatch test
  // below counts its change signal on that ground.
  EXPECT_TRUE(state.getServerConfigB().DisableAutoGainControl);
  EXPECT_EQ(state.getServerConfigB().SessionTimeout, 180u);
}

TEST_F(ServersStateTest, ReceivedConfigurationAnswersQml) {
  test::GuiHarness h;
  Ui::UiServersState& state = *h.Bridge().serversState();
  // Both signals are watched, since a record stored under the wrong server would show on the other
  // one.
  QSignalSpy a(&state, &Ui::UiServersState::configAUpdated);
  QSignalSpy b(&state, &Ui::UiServersState::configBUpdated);
  // Handed to the state object directly rather than as an event, so the signals can be counted
  // straight after the calls.
  const auto config = Config();
  // Role 1 and any other value but 0 address B; the same configuration twice still signals.
  state.OnServerConfigurationReceived(config, Redundancy::RedundancyRoleB);
  state.OnServerConfigurationReceived(config, static_cast<Redundancy::RedundancyRole>(7));
  EXPECT_EQ(b.count(), 2);
  EXPECT_EQ(a.count(), 0);
  // Server A still shows its initial ports, so the two receptions for B have not leaked into it.
  EXPECT_EQ(state.getServerConfig(ServerRedundancyRole::A)["rtpPorts"].toString(), "11000 - 12000");

  const auto B = ServerRedundancyRole::B;
  EXPECT_EQ(state.getServerConfig(B)["ipAddrs"].toString(), "10.0.0.1, 10.0.0.2, 192.168.1.5");
  EXPECT_EQ(state.getServerConfig(B)["rtpPorts"].toString(), "20000 - 20100");
  EXPECT_EQ(state.getVersion(B)["buildVersion"].toString(), "4.2.1");
  EXPECT_EQ(state.getVersion(B)["buildDate"].toString(), "2026-12-01");
  const QVariantMap redundancy = state.getRedundancyConfig(B);
  EXPECT_EQ(redundancy["redundancyRole"].toString(), "B");
  EXPECT_EQ(redundancy["operationMode"].toString(), "Redundancy");
  EXPECT_EQ(redundancy["redundancyIpAddrA0"].toString(), "10.1.0.1");
  EXPECT_EQ(redundancy["redundancyPort"].toUInt(), 7000u);
  const QVariantList properties = state.getServerProperties(B);
  ASSERT_EQ(properties.size(), 2);
  EXPECT_EQ(properties[0].toMap()["title"].toString(), "Zone");
  EXPECT_EQ(properties[1].toMap()["value"].toString(), "<b>2</b>");  // as received, shown as plain text

  // Device set 10, session 20, desktop 30, key panels 40, SIP 50, ingest 60, trunk 70.
  struct Case {
    DeviceType type;
    std::uint32_t delay;
  };
  // Types without a set of their own, such as KP404, DECT and Pandor, use the device set, and so
  // does a number outside the enumeration. KP432, KP401 and KP440T share the key panel set. The
  // session set with its 20 appears for no type here and is read through its own method below.
  const Case cases[] = {{DeviceType::KP404, 10},  {DeviceType::None, 10},    {DeviceType::DECT, 10},
                        {DeviceType::Pandor, 10}, {DeviceType::Desktop, 30}, {DeviceType::KP432, 40},
                        {DeviceType::KP401, 40},  {DeviceType::KP440T, 40},  {DeviceType::SipProxy, 50},
                        {DeviceType::Ingest, 60}, {DeviceType::Trunk, 70},   {static_cast<DeviceType>(99), 10}};
  for (const Case& c : cases) {
    const QVariantMap queue = state.getRtpQueueParams(B, c.type);
    EXPECT_EQ(queue["recvDelay"].toUInt(), c.delay) << static_cast<int>(c.type);
    EXPECT_EQ(queue["recvDelayMax"].toUInt(), c.delay + 100) << static_cast<int>(c.type);
    // The pair is a second way to the same numbers and has to choose the set by the same rule as
    // the map: for a trunk both give 70 and 170.
    EXPECT_EQ(state.GetRtpQueueParamsInPair(B, c.type), std::make_pair(c.delay, c.delay + 100));
  }
  EXPECT_EQ(state.getRtpQueueParams(B, DeviceType::KP416)["stretchBufferType"].toString(), "Soxr");
  EXPECT_EQ(state.getRtpQueueParams(B, DeviceType::KP416)["stretchBufferArgs"].toString(), "q=3");
  // No device type is passed. The map holds the two delays and no stretch buffer entries, hence
  // the size of 2.
  const QVariantMap session = state.getSessionRtpQueueParams(B);
  EXPECT_EQ(session["recvDelay"].toUInt(), 20u);
  EXPECT_EQ(session.size(), 2);

  // Values outside the enumerations read as the maps' defaults, as every interface record reads
  // them.
  auto odd = Config();
  // Both numbers lie outside their enumerations. They read as A and Offline, the same texts an
  // untouched state gives, so such a record cannot be told from the initial one by these two
  // fields.
  odd->RedundancyRole = static_cast<Redundancy::RedundancyRole>(5);
  odd->OperationMode = static_cast<Redundancy::ServerRunningMode>(3);
  state.OnServerConfigurationReceived(odd, Redundancy::RedundancyRoleA);
  // The first signal for A in this test, as the earlier receptions went to B.
  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(state.getRedundancyConfig(ServerRedundancyRole::A)["redundancyRole"].toString(), "A");
  EXPECT_EQ(state.getRedundancyConfig(ServerRedundancyRole::A)["operationMode"].toString(), "Offline");
}

// QML reads the texts through `translated`: each language switch announces it, after which the
// operation mode reads in the new language, both ways.
TEST_F(ServersStateTest, LanguageSwitchAnnouncesTheTextsAnew) {
  test::GuiHarness h;
  Ui::UiServersState& state = *h.Bridge().serversState();
  // The object returns itself. A QML binding that goes through this property is evaluated again
  // when the language signal comes, although the object is the same.
  EXPECT_EQ(state.translated(), &state);
  state.OnServerConfigurationReceived(Config(), Redundancy::RedundancyRoleB);
  QSignalSpy announced(&state, &Ui::UiServersState::languageChanged);
  // No configuration is received after this point, so the new text has to come from the stored
  // mode being translated at the time of reading.
  h.Bridge().setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  EXPECT_GE(announced.count(), 1);
  EXPECT_EQ(state.getRedundancyConfig(ServerRedundancyRole::B)["operationMode"].toString(),
            QString::fromUtf8("Резервирование"));
  // Cleared so that the switch back has to bring a signal of its own. Without it the count from
  // the first switch would satisfy the check.
  announced.clear();
  h.Bridge().setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::en_US));
  EXPECT_GE(announced.count(), 1);
  EXPECT_EQ(state.getRedundancyConfig(ServerRedundancyRole::B)["operationMode"].toString(), "Redundancy");
}

TEST_F(ServersStateTest, DispatchedConfigurationSignalsChangesOnly) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  Ui::UiServersState& state = *bridge.serversState();
  QSignalSpy changed(&bridge, &Ui::QmlBridge::serversStateChanged);
  QSignalSpy diagnostic(&bridge, &Ui::QmlBridge::devicesDiagnosticModeChanged);
  QSignalSpy gain(&bridge, &Ui::QmlBridge::disableAutoGainControlChanged);
  QSignalSpy b(&state, &Ui::UiServersState::configBUpdated);
  // The same kind of record is sent under different request kinds, so the kind alone decides
  // whether it is taken and for which server.
  auto deliver = [&](K kind, std::shared_ptr<RestApi::ServerConfig> config) {
    h.brain.brain->FireAsyncEvent(
        std::make_shared<Ev::RestClientDataReceived>(kind, Ev::RestClientDataReceivedResult(config), 3));
  };
  auto config = Config();
  config->DevicesDiagnosticMode = true;
  deliver(K::DeviceListRequest, config);  // not a server configuration request: nothing
  deliver(K::ServerBConfigurationRequest, config);
  // The device list answer went out first, so a count of one at this point means that it was not
  // taken as a configuration.
  ASSERT_TRUE(test::PumpUntil([&] { return b.count() == 1; }));
  EXPECT_EQ(changed.count(), 1);
  // The signal follows the change in B's stored record, even though the value the bridge reports,
  // taken from A, stays false.
  EXPECT_EQ(diagnostic.count(), 1);
  EXPECT_EQ(gain.count(), 1);  // received false, held the initial true
  EXPECT_EQ(state.getServerConfigB().RtpPortMin, 20000u);
  EXPECT_FALSE(bridge.devicesDiagnosticMode());  // A is current and holds the initial values
  deliver(K::ServerBConfigurationRequest, config);
  // The state object signals every reception and reaches 2, while the bridge compares with what it
  // held and stays at 1 for an equal record.
  ASSERT_TRUE(test::PumpUntil([&] { return b.count() == 2; }));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(diagnostic.count(), 1);
}

TEST_F(ServersStateTest, SessionListLeavesOutTheOwnSessionOldestFirst) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  // Set before the list arrives, because the own entry is recognised by this id when the list is
  // handled.
  bridge.setSessionId("own");
  QSignalSpy sessions(&bridge, &Ui::QmlBridge::sessionsInfoChanged);
  auto session = [](const wchar_t* id, const wchar_t* name, std::uint64_t last) {
    RestApi::SessionInfo s;
    s.Id = id;
    s.UserInfo.Name = name;
    s.UserInfo.Role = TolvaneCommon::UserRole::Coordinator;
    s.LastChangeDataRequestTime = last;
    return s;
  };
  // The own session has the lowest time and would come first if it were kept. Without it the order
  // is 2000 and then 3000, the reverse of the order in which the two were sent.
  auto list = std::make_shared<std::vector<RestApi::SessionInfo>>(std::vector<RestApi::SessionInfo>{
      session(L"s2", L"late", 3000), session(L"own", L"me", 1000), session(L"s1", L"early", 2000)});
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientDataReceived>(K::SessionsInfoRequest, Ev::RestClientDataReceivedResult(list), 4));
  ASSERT_TRUE(test::PumpUntil([&] { return sessions.count() == 1; }));
  // The list travels as the signal's argument, so it is taken from the spy and not read from the
  // bridge.
  const QVariantList got = sessions.at(0).at(0).toList();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].toMap()["name"].toString(), "early");
  EXPECT_EQ(got[1].toMap()["id"].toString(), "s2");
  // The role reaches QML as the text of the native role, not as a number.
  EXPECT_EQ(got[0].toMap()["role"].toString().toStdWString(),
            TolvaneCommon::UserRoleToStr(TolvaneCommon::UserRole::Coordinator));
  // Only the own session: an empty list, still signalled.
  bridge.onServerSessionsInfoReceived(std::make_shared<std::vector<RestApi::SessionInfo>>(
      std::vector<RestApi::SessionInfo>{session(L"own", L"me", 1)}));
  // The direct call needs no pumping. An emptied list has to be signalled too, or QML would go on
  // showing the sessions of the previous one.
  ASSERT_EQ(sessions.count(), 2);
  EXPECT_TRUE(sessions.at(1).at(0).toList().isEmpty());
}

TEST_F(ServersStateTest, PasswordPolicyReachesTheBridgeOnlyWhenInUse) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  QSignalSpy changed(&bridge, &Ui::QmlBridge::passwordPolicyConfigChanged);
  struct Case {
    std::optional<bool> use, hide, showLast;
    bool arrives;
  };
  // The policy arrives when its use is switched on and both other fields are present. A missing
  // field blocks it, a field that is present but false does not: true, true, false is the one case
  // that gets through.
  const Case cases[] = {{false, true, true, false},
                        {std::nullopt, true, true, false},
                        {true, std::nullopt, true, false},
                        {true, true, std::nullopt, false},
                        {true, true, false, true}};
  int expected = 0;
  for (const Case& c : cases) {
    auto policy = std::make_shared<RestApi::PasswordPolicyConfig>();
    policy->UsePasswordPolicy = c.use;
    policy->HideLiterals = c.hide;
    policy->ShowLastLiteral = c.showLast;
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
        K::GetPasswordPolicyConfigRequest, Ev::RestClientDataReceivedResult(policy), 5));
    // A marker event behind it: once the marker's effect shows, the policy has been handled.
    bridge.setSessionId({});
    // Events are handled in order, which makes the marker meaningful. The id was emptied just
    // before because the previous round left it at the marker, and the wait would otherwise end
    // before the policy was handled.
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientLoggedIn>(L"admin", L"marker"));
    ASSERT_TRUE(test::PumpUntil([&] { return bridge.sessionId() == "marker"; }));
    // The count runs on over the rounds: it stays at 0 through the first four cases and becomes 1
    // with the fifth.
    expected += c.arrives ? 1 : 0;
    EXPECT_EQ(changed.count(), expected);
  }
  // The map holds the two display fields. The switch itself is not part of it, since a policy that
  // is not in use does not get this far.
  const QVariantMap policy = bridge.passwordPolicyConfig();
  EXPECT_EQ(policy.size(), 2);
  EXPECT_TRUE(policy["HideLiterals"].toBool());
  EXPECT_FALSE(policy["ShowLastLiteral"].toBool());
  bridge.setPasswordPolicyConfig(policy);  // equal map: no signal
  EXPECT_EQ(changed.count(), expected);
}

}  // namespace
