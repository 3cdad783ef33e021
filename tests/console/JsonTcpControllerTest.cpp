// The session controller with the simulated pair: both session links log in with the REST
// session, screens, level packets and notification signals become brain events, key actions go
// out as "btn", and the parameters follow the profile rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cwchar>

#include "ConsoleTestSupport.h"
#include "console/JsonTcpController.h"
#include "console/SessionEvents.h"
#include "core/RetryDelay.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientInternal.h"
#include "session/JsonTcpBinaryClient.h"
#include "sim/SimSession.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

TEST(JsonTcpControllerParams, ProfileDelaysAndChannels) {
  struct Case {
    const char* name;
    bool override;
    std::uint32_t delay, max;
    std::uint32_t wantDelay, wantMax;
  };
  const Case cases[] = {
      {"override off", false, 7, 12, 0, 0},
      {"override on", true, 7, 12, 7, 12},
      {"override on, maximum 0", true, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerConnection profile;
    profile.InitDefault();
    profile.ServerIpAddrA2 = L"10.0.0.1";
    profile.OverrideServerRecvDelay = c.override;
    profile.OverriddenRecvDelay = c.delay;
    profile.OverriddenRecvDelayMax = c.max;
    const auto params = JsonTcpController::MakeParams(profile, 1);
    EXPECT_TRUE(params.secure);
    EXPECT_TRUE(params.selfIp1.empty() && params.selfIp2.empty());
    EXPECT_EQ(params.serverAIp2, L"10.0.0.1");
    EXPECT_EQ(params.serverBIp1, L"127.0.0.2");
    EXPECT_EQ(params.serverAPort, 15352u);
    EXPECT_EQ(params.channels, 1u);
    EXPECT_EQ(params.overriddenRecvDelay, c.wantDelay);
    EXPECT_EQ(params.overriddenRecvDelayMax, c.wantMax);
  }
  EXPECT_EQ(TolvaneCommon::JsonTcpBinaryClientParams{}.channels, 1u);  // the empty parameters
}

class JsonTcpControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartPair(rest, session));
    auto profile = test::SessionProfile(L"P1", rest, session);
    h = std::make_unique<test::BrainHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", profile}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    ASSERT_TRUE(h->Init());
    h->brain->AddEventHandler(DeviceScreenEventId, [this](const Sync::Event& ev) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (const auto* s = dynamic_cast<const DeviceScreenEvent*>(&ev)) screens.push_back(s->data);
    });
    h->brain->AddEventHandler(MixerLevelsEventId, [this](const Sync::Event& ev) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (const auto* l = dynamic_cast<const MixerLevelsEvent*>(&ev)) levels.push_back(l->data);
    });
    h->brain->AddEventHandler(NotificationsReadyEventId, [this](const Sync::Event&) { ++notificationsReady; });
    ASSERT_TRUE(h->Start());
    ASSERT_TRUE(h->WaitFor(Ev::RestClientPollStateEventId));
    auto params = std::make_shared<RestApi::LoginParams>();
    params->Login = L"admin";
    params->Password = L"admin-pass";
    h->brain->GetRestClient()->LogIn(params);
    ASSERT_TRUE(h->WaitFor(Ev::RestClientLoggedInEventId));
    const std::vector<std::string> sessions = rest.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    sessionId = std::wstring(sessions[0].begin(), sessions[0].end());
  }
  bool BothLinksLoggedIn() {
    const bool ok = LinksUp();
    if (!ok) DumpLinks();
    return ok;
  }
  // What a failed wait saw: every link the simulator took, in order.
  void DumpLinks() {
    ADD_FAILURE() << "accepted " << session.AcceptedCount() << ", REST sessions " << rest.Sessions().size();
    const auto links = session.Links();
    const auto start = links.empty() ? std::chrono::steady_clock::time_point{} : links.front().opened;
    for (const auto& link : links) {
      const std::wstring first = link.frames.empty() ? L"-" : link.frames.front().name;
      ADD_FAILURE() << "+" << std::chrono::duration_cast<std::chrono::milliseconds>(link.opened - start).count()
                    << " ms " << link.address << " " << std::string(link.kind.begin(), link.kind.end()) << " "
                    << (link.streamId == sessionId ? "first session"
                        : link.streamId.empty()    ? "no session"
                                                   : "other session")
                    << " first frame " << std::string(first.begin(), first.end()) << " open " << link.open;
    }
  }
  bool LinksUp() {
    return session.WaitFor([this](const std::vector<sim::SessionLink>& links) {
      int loggedIn = 0;
      for (const auto& link : links) loggedIn += link.open && link.streamId == sessionId ? 1 : 0;
      return loggedIn == 2;
    });
  }

  sim::Server rest{test::ConsolePairConfig()};
  sim::SessionServer session;
  std::unique_ptr<test::BrainHarness> h;
  std::wstring sessionId;
  std::mutex m_mutex;
  std::vector<DeviceScreenData> screens;
  std::vector<std::vector<TolvaneCommon::RtpMixerChanVolumeInfo>> levels;
  std::atomic<int> notificationsReady{0};
};

TEST_F(JsonTcpControllerTest, BothLinksCarryTheRestSessionAndTheirMessagesBecomeEvents) {
  ASSERT_TRUE(BothLinksLoggedIn());
  // Each link asks once when its login goes out and once when the server is first heard on it
  // (the screen, the levels): the signal is counted beyond those.
  ASSERT_TRUE(test::WaitUntil([this] { return notificationsReady >= 2; }));
  const int expected = notificationsReady + 3;
  // A screen without "device_id", its attachment as received.
  ASSERT_EQ(
      session.Send(L"audio", L"screen", L"\"screen_id\":2,\"x\":8,\"y\":16,\"width\":4,\"height\":8", {1, 2, 0xff, 4}),
      1u);
  session.Send(L"audio", L"rest-notifications-ready");
  const auto packets = TolvaneCommon::GetVuPackets({{L"ch1", {{-12.5f, -3.0f}}}}, 1400);
  ASSERT_FALSE(packets.empty());
  session.SendBinary(L"vu", std::string(packets[0]->GetDataPtr(), packets[0]->GetDataSize()));
  ASSERT_TRUE(test::WaitUntil([&] {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !screens.empty() && !levels.empty() && notificationsReady >= expected;
  }));
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    EXPECT_EQ(screens[0].deviceId, L"");
    EXPECT_EQ(screens[0].screenId, 2);
    EXPECT_EQ(screens[0].x, 8);
    EXPECT_EQ(screens[0].height, 8);
    EXPECT_EQ(screens[0].bitmap, (std::vector<std::uint8_t>{1, 2, 0xff, 4}));
    ASSERT_EQ(levels[0].size(), 1u);
    EXPECT_EQ(levels[0][0].ChanName, L"ch1");
  }
  // A key action with an empty device id still names "device_id".
  h->brain->FireAsyncEvent(std::make_shared<DeviceButtonEvent>(DeviceButtonData{L"", 5, 2, 1}));
  EXPECT_TRUE(session.WaitFor([](const std::vector<sim::SessionLink>& links) {
    for (const auto& link : links)
      for (const auto& frame : link.frames)
        if (frame.incoming && frame.name == L"btn" && frame.text.find(L"\"device_id\":\"\"") != std::wstring::npos)
          return true;
    return false;
  }));
}

// What the server signalled while no link of the session was logged in reached nobody: links
// that log in again ask for it.
TEST_F(JsonTcpControllerTest, LinksThatLogInAgainAskForTheNotifications) {
  ASSERT_TRUE(BothLinksLoggedIn());
  ASSERT_TRUE(test::WaitUntil([this] { return notificationsReady >= 2; }));
  const int before = notificationsReady;
  session.CloseLinks();
  EXPECT_TRUE(test::WaitUntil([&] { return notificationsReady >= before + 2; }));
  EXPECT_TRUE(LinksUp());
}

TEST_F(JsonTcpControllerTest, SessionResetDropsTheLinks) {
  ASSERT_TRUE(BothLinksLoggedIn());
  h->brain->GetRestClient()->LogOut();
  ASSERT_TRUE(h->WaitFor(Ev::RestClientSessionResetEventId));
  EXPECT_TRUE(session.WaitFor([](const std::vector<sim::SessionLink>& links) {
    for (const auto& link : links)
      if (link.open) return false;
    return true;
  }));
}

TEST_F(JsonTcpControllerTest, AfterAFailOverRefusedLinkLoginsBackOffUntilTheRestSessionIsRemade) {
  ASSERT_TRUE(BothLinksLoggedIn());
  const std::wstring old = sessionId;
  for (const char* address : {"127.0.0.1", "127.0.0.2"}) rest.SetServerState(address, "Inactive");
  auto* client = dynamic_cast<RestApi::RestClient*>(h->brain->GetRestClient());
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(test::WaitUntil(
      [&] { return client->Internal().GetState() == RestApi::RestClient::InternalData::Disconnected; }));
  // B does not know the session made at A, and its session check answers late: meanwhile the
  // links try B with the session they have.
  ASSERT_EQ(rest.Sessions(), std::vector<std::string>{std::string(old.begin(), old.end())});
  rest.DropSession(std::string(old.begin(), old.end()));
  rest.AddScript({sim::Script::Silence, "", "GET", "/api/pfl", 0, "", 1, 0, "", 1});
  for (const char* address : {"127.0.0.3", "127.0.0.4"}) rest.SetServerState(address, "Active");
  // Each link's refused logins at B with the old session, oldest first.
  const auto refusedAt = [&](const wchar_t* login) {
    std::vector<std::chrono::steady_clock::time_point> refused;
    for (const auto& link : session.Links()) {
      if (link.address != "127.0.0.3" || link.streamId != old || !link.kind.empty()) continue;
      if (!link.frames.empty() && link.frames.front().name == login) refused.push_back(link.opened);
    }
    std::sort(refused.begin(), refused.end());
    return refused;
  };
  // The session check stays unanswered until each link has been refused a few times.
  ASSERT_TRUE(rest.WaitForHeld(1));
  if (!test::WaitUntil([&] { return refusedAt(L"audio-login").size() >= 3u && refusedAt(L"vu-login").size() >= 3u; })) {
    DumpLinks();
    FAIL() << "the links were not refused three times each at B";
  }
  rest.ReleaseHeldAsUsual();

  // The REST login at B gives a new session, and both links log in with it there.
  if (!session.WaitFor(
          [&](const std::vector<sim::SessionLink>& links) {
            int up = 0;
            for (const auto& link : links) up += link.open && link.address == "127.0.0.3" && !link.kind.empty();
            return up == 2;
          },
          std::chrono::seconds(60))) {
    DumpLinks();
    FAIL() << "the links did not log in at B with a new session; REST client state "
           << static_cast<int>(client->Internal().GetState());
  }
  // Before that each link tried B with the old session, refused at its login, and came back
  // later each time: the waits double up to the poll interval (safe bounds: timers never fire
  // early).
  for (const wchar_t* login : {L"audio-login", L"vu-login"}) {
    SCOPED_TRACE(std::string(login, login + std::wcslen(login)));
    const auto refused = refusedAt(login);
    ASSERT_GE(refused.size(), 3u);
    std::chrono::milliseconds waited{0};
    for (unsigned k = 1; k < refused.size(); ++k) {
      waited += std::chrono::milliseconds(Core::RetryDelayMs(
          k, TolvaneCommon::JsonTcpBinaryClient::kFirstRefusedRetryMs, TolvaneCommon::JsonTcpBinaryClient::kRetryMs));
      EXPECT_GE(refused[k] - refused[0], waited * 9 / 10) << "attempt " << k;
    }
  }
}

}  // namespace
