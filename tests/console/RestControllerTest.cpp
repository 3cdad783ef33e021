// The REST controller against the simulated pair: the client follows the current profile, every
// login is stored into it, and only REST connection changes of the current profile reconfigure.
#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

std::shared_ptr<RestApi::LoginParams> Admin() {
  auto params = std::make_shared<RestApi::LoginParams>();
  params->Login = L"admin";
  params->Password = L"admin-pass";
  return params;
}

class RestControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    port = server.Port();
  }
  // A started brain logged in on profile P1 (and a second profile P2).
  std::unique_ptr<test::BrainHarness> LoggedIn() {
    auto h = std::make_unique<test::BrainHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", test::SimProfile(L"P1", port)},
                                               {L"P2", test::SimProfile(L"P2", port)},
                                               {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    EXPECT_TRUE(h->Init());
    EXPECT_TRUE(h->Start());
    EXPECT_TRUE(h->WaitFor(Ev::RestClientPollStateEventId));
    h->brain->GetRestClient()->LogIn(Admin());
    EXPECT_TRUE(h->WaitFor(Ev::RestClientLoggedInEventId));
    return h;
  }
  std::size_t Logouts() const { return server.Count("DELETE", "/api/authorization"); }

  sim::Server server{test::ConsolePairConfig()};
  int port = 0;
};

TEST_F(RestControllerTest, LoginIsStoredIntoTheCurrentProfile) {
  auto h = LoggedIn();
  const auto profile = AsValue<ServerConnectionValue>(h->Get(L"P1"));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Login, L"admin");
  EXPECT_EQ(profile->Title, L"sim");  // every other field copied
  EXPECT_EQ(profile->ServerRestPortA, port);
  EXPECT_EQ(AsValue<ServerConnectionValue>(h->Get(L"P2"))->Login, L"voder");
}

TEST_F(RestControllerTest, OnlyRestChangesOfTheCurrentProfileReconfigure) {
  struct Case {
    const char* name;
    std::function<void(test::BrainHarness&)> change;
    bool reconfigures;
  };
  auto editProfile = [](const wchar_t* id, std::function<void(ServerConnection&)> edit) {
    return [id, edit](test::BrainHarness& h) {
      auto copy = AsValue<ServerConnectionValue>(h.Get(id))->Clone();
      edit(*copy);
      h.Set(id, copy);
    };
  };
  auto editConfig = [](std::function<void(VoderConfig&)> edit) {
    return [edit](test::BrainHarness& h) {
      auto copy = AsValue<VoderConfigValue>(h.Get(VoderConfigKey))->Clone();
      edit(*copy);
      h.Set(VoderConfigKey, copy);
    };
  };
  const Case cases[] = {
      {"title", editProfile(L"P1", [](ServerConnection& p) { p.Title = L"renamed"; }), false},
      {"session port and delays",
       editProfile(L"P1",
                   [](ServerConnection& p) {
                     p.ServerJsonTcpPortA = 1;
                     p.OverrideServerRecvDelay = true;
                   }),
       false},
      {"another profile's REST port", editProfile(L"P2", [](ServerConnection& p) { p.ServerRestPortA = 1; }), false},
      {"language with the same profile", editConfig([](VoderConfig& c) { c.Language = TolvaneCommon::Language::ru; }),
       false},
      {"REST port of the current profile", editProfile(L"P1", [](ServerConnection& p) { p.ServerRestPortB = 2; }),
       true},
      {"another profile chosen", editConfig([](VoderConfig& c) { c.ServerConnectionId = L"P2"; }), true},
      {"a chosen id without a profile", editConfig([](VoderConfig& c) { c.ServerConnectionId = L"NONE"; }), true},
      {"current profile removed", [](test::BrainHarness& h) { h.Set(L"P1", nullptr); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = LoggedIn();
    const std::size_t before = Logouts();
    // The change and the controller's answer both run on the brain thread before Set returns;
    // a reconfiguration stops the client, which logs the held session out first.
    c.change(*h);
    EXPECT_EQ(Logouts() > before, c.reconfigures);
  }
}

TEST_F(RestControllerTest, NoProfileAtStartThenOneCreatedStartsTheClient) {
  test::BrainHarness h({{L"X", test::SimProfile(L"X", 0)}, {VoderConfigKey, test::ConfigChoosing(L"LATER")}});
  ASSERT_TRUE(h.Init());
  ASSERT_TRUE(h.Start());
  // Init dropped the dangling id; choose it again while it still has no profile.
  auto config = AsValue<VoderConfigValue>(h.Get(VoderConfigKey))->Clone();
  config->ServerConnectionId = L"LATER";
  h.Set(VoderConfigKey, config);
  EXPECT_EQ(server.Requests().size(), 0u);  // nothing configured, nothing polled
  h.Set(L"LATER", test::SimProfile(L"LATER", port));
  ASSERT_TRUE(h.WaitFor(Ev::RestClientPollStateEventId));
  h.brain->GetRestClient()->LogIn(Admin());
  EXPECT_TRUE(h.WaitFor(Ev::RestClientLoggedInEventId));
}

}  // namespace
