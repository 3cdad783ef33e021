// The initial load against the simulated server pair: the order by role, one request after the
// other, a failing essential step (relogins in a row until the client gives up), skipped and
// silent steps, answers of the wrong shape, and the notification fetch after the load.
#include <gtest/gtest.h>

#include "RestTestSupport.h"
#include "base/utfconv.h"
#include "brain/CoreEvents.h"
#include "core/TestLog.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"
#include "rest/Notify.h"
#include "rest/RestClient.h"
#include "rest/RestClientInternal.h"
#include "rest/User.h"
#include "sim/SimFixture.h"

namespace {

using RestApi::RestClientRequestType;
using K = RestClientRequestType;
using State = RestApi::RestClient::InternalData::State;
namespace Ev = TolvaneCommon::Event;
using Loading = Ev::RestClientLoadingStatus;

const std::string kAuth = "/api/authorization";

// The order of an administrator's load; operators read only the marked steps, coordinators all
// but the users and the mail settings.
struct Step {
  const char* path;
  K kind;
  bool operatorReads;
};
const std::vector<Step> kSteps = {
    {"/api/user_current", K::CurrentUserRequest, true},
    {"/api/custom_attributes", K::CustomAttributesListRequest, true},
    {"/api/mixer_config", K::GetMixerConfigRequest, false},
    {"/api/server_intercom_config", K::GetServerIntercomConfigRequest, false},
    {"/api/dect_config", K::GetDectConfigRequest, false},
    {"/api/devices", K::DeviceListRequest, true},
    {"/api/groups", K::GetMatrixGroupListRequest, true},
    {"/api/layouts", K::MatrixLayoutsListRequest, true},
    {"/api/tol_intercom/connections", K::TolIntercomConnectionsListRequest, true},
    {"/api/users", K::UsersListRequest, false},
    {"/api/pfl", K::GetPflParamsRequest, true},
    {"/api/mail_config", K::MailConfigRequest, false},
    {"/api/trunks", K::TrunkListRequest, false},
    {"/api/automation/capabilities", K::GetAutomationCapabilitiesRequest, false},
    {"/api/automation/state_machines", K::GetAutomationStateMachineListRequest, false},
    {"/api/echo_canceller_config", K::GetInterchannelEchoCancellerConfigRequest, false},
    {"/api/event_log_query_services", K::GetLoggingServicesListRequest, false},
    {"/api/ui_filters", K::GetUserFiltersRequest, false},
};

std::shared_ptr<RestApi::LoginParams> Credentials() {
  auto params = std::make_shared<RestApi::LoginParams>();
  params->WorkstationId = L"ws-1";
  params->Login = L"admin";
  params->Password = L"admin-pass";
  return params;
}

// The pair with the answers of the whole load.
sim::Config LoadConfig() {
  sim::Config config = test::PairConfig(test::TestCertificates().good);
  sim::Config load;
  std::string error;
  EXPECT_TRUE(sim::LoadFixture(std::string(IC_SIM_FIXTURES) + "/initial-load.json", load, &error)) << error;
  config.routes = load.routes;
  config.acceptWrites = load.acceptWrites;
  return config;
}

class RestLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::TestCertificates().ok());
    m_log.SetLogLevel(5);
    m_log.SetLogEnabled(L"RestClient", true);
  }
  void TearDown() override {
    if (m_client) m_client->Stop();
    m_client.reset();
    m_server.reset();
  }
  // Starts the server (after `prepare` has changed its configuration) and a client that waits
  // for credentials.
  void Start(const std::function<void(sim::Config&)>& prepare = {}, bool clock = false) {
    sim::Config config = LoadConfig();
    if (prepare) prepare(config);
    m_server = std::make_unique<sim::Server>(config);
    std::string error;
    ASSERT_TRUE(m_server->Start(&error)) << error;
    m_client = std::make_unique<RestApi::RestClient>(m_sender);
    RestApi::ClientInfo info = test::PairClientInfo(*m_server);
    info.UseNotificationsClock = clock;
    ASSERT_TRUE(m_client->Init(info).IsOk());
    ASSERT_TRUE(m_client->Start().IsOk());
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
  }
  bool WaitState(State state) {
    return test::WaitUntil([&] { return m_client->Internal().GetState() == state; });
  }
  std::shared_ptr<Loading> WaitLoading(Loading::LoadingResult result, std::size_t nth = 1) {
    std::shared_ptr<Loading> found;
    test::WaitUntil([&] {
      const auto all = m_sender.Of<Loading>([result](const auto& e) { return e.result == result; });
      if (all.size() >= nth) found = all[nth - 1];
      return found != nullptr;
    });
    return found;
  }
  // The GET paths the load sent, in order (polls left out).
  std::vector<std::string> LoadPaths() {
    std::vector<std::string> paths;
    for (const auto& r : m_server->Requests())
      if (r.method == "GET" && r.path != sim::kRedundancyPath) paths.push_back(r.path);
    return paths;
  }
  std::vector<K> DataKinds() {
    std::vector<K> kinds;
    for (const auto& e : m_sender.Of<Ev::RestClientDataReceived>()) kinds.push_back(e->requestType);
    return kinds;
  }

  test::TestLog m_log;
  test::RecordingSender m_sender;
  std::unique_ptr<sim::Server> m_server;
  std::unique_ptr<RestApi::RestClient> m_client;
};

TEST_F(RestLoad, LoadsByRoleOneStepAfterTheOtherThenFetchesOnce) {
  struct Case {
    const char* name;
    const char* userBody;
    int role;  // -1 no role field, else the UserRole
  };
  for (const Case& c :
       {Case{"administrator", R"({"Id":"u1","Role":"Voder"})", 3},
        Case{"coordinator", R"({"Id":"u2","Role":"Coordinator"})", 2},
        Case{"operator", R"({"Id":"u3","Role":"Operator"})", 1}, Case{"no role", R"({"Id":"u4"})", -1}}) {
    SCOPED_TRACE(c.name);
    m_sender.Clear();
    Start([&](sim::Config& config) {
      config.routes.push_back({"GET", "/api/user_current", 200, c.userBody, "application/json", 0, true});
      // A slow answer would let a step that does not wait for it overtake it.
      config.routes.push_back({"GET", "/api/devices", 200, "[]", "application/json", 200, true});
    });
    m_client->LogIn(Credentials());
    ASSERT_TRUE(WaitLoading(Loading::Loaded));
    ASSERT_TRUE(m_server->WaitForCount("GET", "/api/notify", 1));

    std::vector<std::string> expectedPaths;
    std::vector<K> expectedKinds;
    for (const Step& step : kSteps) {
      const bool reads = c.role == 3 ||
                         (c.role == 2 && step.kind != K::UsersListRequest && step.kind != K::MailConfigRequest) ||
                         ((c.role == 1 || c.role == -1) && step.operatorReads);
      if (!reads) continue;
      expectedPaths.push_back(step.path);
      expectedKinds.push_back(step.kind);
      if (step.kind == K::MatrixLayoutsListRequest) {  // one read per layout of the list
        expectedPaths.push_back("/api/layout/lay-1");
        expectedPaths.push_back("/api/layout/lay-2");
      }
    }
    expectedPaths.push_back("/api/notify");
    EXPECT_EQ(LoadPaths(), expectedPaths);
    EXPECT_EQ(DataKinds(), expectedKinds);
    // Loaded after the last step's data, with no kind.
    const auto events = m_sender.Events();
    std::size_t loaded = events.size(), lastData = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i]->GetId() == 16) lastData = i;
      if (events[i]->GetId() == 11 && loaded == events.size()) loaded = i;
    }
    ASSERT_LT(loaded, events.size());
    EXPECT_GT(loaded, lastData);
    EXPECT_FALSE(std::dynamic_pointer_cast<Loading>(events[loaded])->failedRequestType);
    EXPECT_TRUE(WaitState(State::PollingNotifications));
    const auto user = m_client->Internal().GetCurrentUser();
    ASSERT_TRUE(user);
    if (c.role >= 0) {
      ASSERT_TRUE(user->Role);
      EXPECT_EQ(static_cast<int>(*user->Role), c.role);
    }
    m_client->Stop();
    m_client.reset();
    m_server.reset();
  }
}

TEST_F(RestLoad, AFailingEssentialStepLogsInAgainUntilTenFailuresInARow) {
  Start();
  // Five failures, then the load completes: the count starts again from there.
  m_server->AddScript(
      {sim::Script::Status, "", "GET", "/api/devices", 500, sim::ErrorBody("Broken", 500, ""), 1, 0, "", 5});
  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  EXPECT_EQ(m_server->Count("POST", kAuth), 6u);
  EXPECT_EQ(m_server->Count("DELETE", kAuth), 5u);  // each failed session logged out
  EXPECT_GE(m_sender.CountIds(14), 5u);

  m_server->AddScript(
      {sim::Script::Status, "", "GET", "/api/devices", 500, sim::ErrorBody("Broken", 500, ""), 1, 0, "", -1});
  m_client->BeginLoadingInitialData();
  const auto failed = WaitLoading(Loading::Failed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->failedRequestType, K::DeviceListRequest);
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  // The second load: its first try and nine relogins, the tenth failure gives up.
  EXPECT_EQ(m_server->Count("POST", kAuth), 6u + 9u);
  EXPECT_EQ(m_sender.Of<Loading>([](const auto& e) { return e.result == Loading::Loaded; }).size(), 1u);
  EXPECT_EQ(m_server->Count("GET", "/api/devices"), 5u + 1u + 10u);
}

// A server whose device list is always over the limit: one download, one note naming the request
// and the limit, a failed load and no login by itself (polls go on, nothing else is asked); the
// administrator's next login asks once more.
TEST_F(RestLoad, AnAnswerOverTheLimitIsNotAskedForAgainByItself) {
  std::string big = "[";
  for (int i = 0; i < 400; ++i) big += std::string(i == 0 ? "" : ",") + R"({"Id":"dev-)" + std::to_string(i) + R"("})";
  big += "]";
  Start([&](sim::Config& config) {
    config.routes.push_back({"GET", "/api/devices", 200, big, "application/json", 0, true});
  });
  Web::SetMaxAnswerBytes(4096);
  m_client->LogIn(Credentials());
  const auto failed = WaitLoading(Loading::Failed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->failedRequestType, K::DeviceListRequest);
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  EXPECT_FALSE(m_client->Internal().GetLoginParams());
  ASSERT_TRUE(m_server->WaitForCount("DELETE", kAuth, 1));  // the session it gave is closed
  const std::size_t polls = m_server->Count("GET", sim::kRedundancyPath);
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, polls + 3));
  EXPECT_EQ(m_server->Count("GET", "/api/devices"), 1u);
  EXPECT_EQ(m_server->Count("POST", kAuth), 1u);
  const auto notes = m_sender.Of<Sync::ErrorNotifyEvent>();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->code, RestApi::kErrorAnswerTooLarge);
  EXPECT_NE(notes[0]->text.find(RestApi::RestClientRequestTypeConv().ToStr(K::DeviceListRequest) +
                                L" failed: the answer is larger than the limit of 4096 bytes"),
            std::wstring::npos)
      << text::UTF16_UTF8(notes[0]->text);

  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Failed, 2));
  EXPECT_EQ(m_server->Count("GET", "/api/devices"), 2u);
  Web::SetMaxAnswerBytes(Web::kDefaultMaxAnswerBytes);
}

TEST_F(RestLoad, OtherStepsThatFailAreSkipped) {
  // An error status, an answer that is no JSON and a list that is no array: each skipped with
  // event 10 and no data; nothing silent for ever.
  Start([](sim::Config& config) {
    config.routes.push_back({"GET", "/api/dect_config", 200, "oops", "text/plain", 0, true});
    config.routes.push_back({"GET", "/api/trunks", 200, "{}", "application/json", 0, true});
  });
  m_server->AddScript(
      {sim::Script::Status, "", "GET", "/api/mail_config", 500, sim::ErrorBody("Broken", 500, ""), 1, 0, "", -1});
  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  EXPECT_EQ(m_server->Count("POST", kAuth), 1u);
  for (K kind : {K::GetDectConfigRequest, K::TrunkListRequest, K::MailConfigRequest}) {
    EXPECT_EQ(m_sender.Of<Ev::RestClientRequestError>([kind](const auto& e) { return e.requestType == kind; }).size(),
              1u)
        << static_cast<int>(kind);
    const auto kinds = DataKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 0) << static_cast<int>(kind);
  }
  EXPECT_EQ(DataKinds().size(), kSteps.size() - 3);
}

TEST_F(RestLoad, AStepWithoutAnswerIsSkippedOrRestartsTheLogin) {
  Start();
  // The mixer settings never come (the client's time-out ends the wait): skipped. The current
  // user then gets no answer once: a new login.
  m_server->AddScript({sim::Script::Silence, "", "GET", "/api/mixer_config", 0, "", 1, 0, "", 1});
  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  EXPECT_EQ(m_server->Count("POST", kAuth), 1u);
  EXPECT_EQ(
      m_sender.Of<Ev::RestClientRequestError>([](const auto& e) { return e.requestType == K::GetMixerConfigRequest; })
          .size(),
      1u);

  m_server->AddScript({sim::Script::Silence, "", "GET", "/api/user_current", 0, "", 1, 0, "", 1});
  m_client->BeginLoadingInitialData();
  ASSERT_TRUE(WaitLoading(Loading::Loaded, 2));
  EXPECT_EQ(m_server->Count("POST", kAuth), 2u);
  EXPECT_EQ(m_server->Count("DELETE", kAuth), 1u);
}

TEST_F(RestLoad, NotificationsAreFetchedOnceAtATimeAndOnceMoreForSignalsMeanwhile) {
  Start();
  m_server->AddScript({sim::Script::Silence, "", "GET", "/api/notify", 0, "", 1, 0, "", 1});
  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  ASSERT_TRUE(m_server->WaitForHeld(1));
  for (int i = 0; i < 3; ++i) m_client->OnPendingNotifications();
  ASSERT_TRUE(test::WaitUntil([&] { return m_log.Count(L"CheckGetNotificationsManually: not completed yet") == 3; }));
  const auto loggedIn = m_sender.WaitFor<Ev::RestClientLoggedIn>();
  ASSERT_TRUE(loggedIn);
  const std::string session = text::UTF16_UTF8(loggedIn->sessionId);
  m_server->QueueNotification(session, R"({"Type":"GroupDeleteNotify","Id":"grp-news"})");
  m_server->ReleaseHeld(503);
  ASSERT_TRUE(test::WaitUntil([&] { return m_log.Count(L"CheckGetNotificationsManually: done and then") == 2; }));
  EXPECT_EQ(m_server->Count("GET", "/api/notify"), 2u);
  const auto received = m_sender.WaitFor<Ev::RestClientNotificationsReceived>();
  ASSERT_TRUE(received);
  ASSERT_EQ(received->notifications->size(), 1u);

  // An empty answer: no event, the count at level 5; then an answer that is no array: reported.
  m_client->OnPendingNotifications();
  ASSERT_TRUE(test::WaitUntil([&] { return m_log.Count(L"CheckGetNotificationsManually: done and then") == 3; }));
  EXPECT_TRUE(m_log.Contains(L"Got notifications count: 0"));
  EXPECT_EQ(m_sender.Of<Ev::RestClientNotificationsReceived>().size(), 1u);
  // An answer that is no array, or no JSON at all: reported, and told as unreadable (the
  // notifications it held are gone from the server's queue), once each.
  std::size_t row = 0;
  for (const char* body : {R"({"Type":"x"})", "<html>502 Bad Gateway</html>"}) {
    SCOPED_TRACE(body);
    m_server->AddScript({sim::Script::Raw, "", "GET", "/api/notify", 200, body, 1, 0, "", 1});
    m_client->OnPendingNotifications();
    ASSERT_TRUE(test::WaitUntil([&] {
      return m_sender
                 .Of<Ev::RestClientRequestError>(
                     [](const auto& e) { return e.requestType == K::NotificationsRequest && e.error.Title().empty(); })
                 .size() == row + 1;
    }));
    ++row;
    const auto unreadable =
        m_sender.Of<Ev::RestClientNotificationsReceived>([](const auto& e) { return e.unreadable; });
    ASSERT_EQ(unreadable.size(), row);
    EXPECT_FALSE(unreadable.back()->notifications);
  }
  EXPECT_EQ(m_log.Count(L"the answer is not a JSON array"), 2u);
}

TEST_F(RestLoad, SignalsBeforeTheLoadEndsAreDroppedAndTheSwitchStopsFetching) {
  Start([](sim::Config& config) {
    config.routes.push_back({"GET", "/api/devices", 200, "[]", "application/json", 300, true});
  });
  m_client->LogIn(Credentials());
  ASSERT_TRUE(m_server->WaitForCount("GET", "/api/devices", 1));
  m_client->OnPendingNotifications();
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  ASSERT_TRUE(m_server->WaitForCount("GET", "/api/notify", 1));
  m_client->SetPollingNotificationsEnabled(false);
  ASSERT_TRUE(WaitState(State::SessionEstablished));
  m_client->OnPendingNotifications();
  m_client->SetPollingNotificationsEnabled(true);
  ASSERT_TRUE(WaitState(State::PollingNotifications));
  ASSERT_TRUE(m_server->WaitForCount("GET", "/api/notify", 2));
  ASSERT_TRUE(test::WaitUntil([&] { return m_log.Count(L"CheckGetNotificationsManually: done and then") == 2; }));
  EXPECT_EQ(m_server->Count("GET", "/api/notify"), 2u);
}

TEST_F(RestLoad, WithTheClockFetchesFollowEachOtherAndSignalsAreIgnored) {
  Start({}, true);
  m_client->LogIn(Credentials());
  ASSERT_TRUE(WaitLoading(Loading::Loaded));
  ASSERT_TRUE(test::WaitUntil([&] { return m_client->Internal().PollingNotificationsStarted(); }));
  ASSERT_TRUE(m_server->WaitForCount("GET", "/api/notify", 3));
  m_client->OnPendingNotifications();
  m_client->SetPollingNotificationsEnabled(false);
  ASSERT_TRUE(WaitState(State::SessionEstablished));
  EXPECT_FALSE(m_client->Internal().PollingNotificationsStarted());
  EXPECT_EQ(m_log.Count(L"CheckGetNotificationsManually"), 0u);
}

}  // namespace
