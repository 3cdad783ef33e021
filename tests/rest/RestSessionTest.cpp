// The REST client's session against a simulated server pair: login, the session header, refused
// logins, relogins after 401, kick-out, standby refusals, logout, stop, and the session check
// after the servers come back.
#include <gtest/gtest.h>

#include <atomic>

#include "RestTestSupport.h"
#include "base/utfconv.h"
#include "core/TestLog.h"
#include "rest/LoginParams.h"
#include "rest/PflParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientInternal.h"

namespace {

using RestApi::RestClientRequestType;
using State = RestApi::RestClient::InternalData::State;
namespace Ev = TolvaneCommon::Event;

// Login is a POST and logout a DELETE on this one path, so the counts below tell them apart by
// method.
const std::string kAuth = "/api/authorization";

// Each call builds a new object, so parameters the client keeps from one login are not shared with
// the next.
std::shared_ptr<RestApi::LoginParams> Credentials(const wchar_t* password = L"admin-pass") {
  auto params = std::make_shared<RestApi::LoginParams>();
  params->WorkstationId = L"ws-1";
  params->Login = L"admin";
  params->Password = password;
  return params;
}

// Members are destroyed in reverse order, so the log and the sender outlive the client that
// reports to them. The tests run alongside the client's own work: they wait for a state or an
// event before they check what follows from it.
class RestSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::TestCertificates().ok());
    // The log is opened before the client exists, so the search for secrets in the first test
    // covers the start as well.
    m_log.SetLogLevel(5);
    m_log.SetLogEnabled(L"RestClient", true);
    m_server = std::make_unique<sim::Server>(test::PairConfig(test::TestCertificates().good));
    std::string error;
    ASSERT_TRUE(m_server->Start(&error)) << error;
    m_client = std::make_unique<RestApi::RestClient>(m_sender);
    // Tests count requests exactly, so the client must not load data on its own.
    m_client->SetAutoLoadInitialData(false);
    ASSERT_TRUE(m_client->Init(test::PairClientInfo(*m_server)).IsOk());
    ASSERT_TRUE(m_client->Start().IsOk());
    // In the Disconnected state a login is first answered with an error, so a test may begin only
    // once the client waits for credentials.
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
  }
  void TearDown() override {
    // The client goes first, while the server it talks to is still there.
    m_client.reset();
    m_server.reset();
  }

  bool WaitState(State state) {
    return test::WaitUntil([&] { return m_client->Internal().GetState() == state; });
  }
  // Logs in and gives the session id the server handed out.
  std::string LogIn() {
    // Counted before the login, so that an event from an earlier login in the same test cannot end
    // the wait.
    const std::size_t before = m_sender.Of<Ev::RestClientLoggedIn>().size();
    m_client->LogIn(Credentials());
    EXPECT_TRUE(test::WaitUntil([&] { return m_sender.Of<Ev::RestClientLoggedIn>().size() > before; }));
    EXPECT_TRUE(WaitState(State::SessionEstablished));
    const auto sessions = m_sender.Of<Ev::RestClientLoggedIn>();
    // The waits above only record a failure and go on, so the list may be empty here and back()
    // must not be called on it.
    return sessions.empty() ? std::string() : text::UTF16_UTF8(sessions.back()->sessionId);
  }
  // The last request the server saw for a method and path.
  sim::RequestRecord Last(const std::string& method, const std::string& path) {
    const auto requests = m_server->Requests();
    // Searched from the newest back, as a test may send the same request several times. The record
    // is returned as a copy, so callers can index its headers with [].
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->method == method && it->path == path) return *it;
    ADD_FAILURE() << "no " << method << " " << path;
    return {};
  }
  // The result must be checked before use: when no such event comes within the wait there is
  // nothing to point to.
  std::shared_ptr<Ev::RestClientRequestError> ErrorFor(int id) {
    return m_sender.WaitFor<Ev::RestClientRequestError>([id](const auto& e) { return e.requestId == id; });
  }
  std::shared_ptr<Ev::RestClientLoadingStatus> Loading(Ev::RestClientLoadingStatus::LoadingResult result) {
    return m_sender.WaitFor<Ev::RestClientLoadingStatus>([result](const auto& e) { return e.result == result; });
  }

  test::TestLog m_log;
  test::RecordingSender m_sender;
  std::unique_ptr<sim::Server> m_server;
  std::unique_ptr<RestApi::RestClient> m_client;
};

TEST_F(RestSession, LogsInWithItsBodyAndSendsTheSessionAfterwards) {
  const int id = m_client->LogIn(Credentials());
  const auto loggedIn = m_sender.WaitFor<Ev::RestClientLoggedIn>();
  ASSERT_TRUE(loggedIn);
  EXPECT_EQ(loggedIn->login, L"admin");
  const std::string session = text::UTF16_UTF8(loggedIn->sessionId);
  EXPECT_EQ(m_server->LoginOfSession(session), "admin");
  EXPECT_TRUE(m_sender.WaitFor<Ev::RestClientRequestSuccess>(
      [id](const auto& e) { return e.requestId == id && e.requestType == RestClientRequestType::Login; }));
  // The list also holds the client's redundancy polls, so the login is looked up by its path and
  // not taken as the first entry.
  const auto posts = m_server->Requests();
  const auto login = std::find_if(posts.begin(), posts.end(), [](const auto& r) { return r.path == kAuth; });
  ASSERT_NE(login, posts.end());
  EXPECT_EQ(login->method, "POST");
  EXPECT_TRUE(login->address == "127.0.0.1" || login->address == "127.0.0.2") << login->address;  // server A
  // Compared as text, so the order of the keys and the absence of blanks count too.
  EXPECT_EQ(login->body, R"({"KickOutOldSession":false,"Login":"admin","Password":"admin-pass",)"
                         R"("WorkstationId":"ws-1"})");
  EXPECT_EQ(login->headers.at("Content-Type"), "application/json");
  // There is no session yet at login; the header must first appear on the requests after it, as
  // checked for /api/pfl below.
  EXPECT_EQ(login->headers.count(sim::kSessionHeader), 0u);
  ASSERT_TRUE(WaitState(State::SessionEstablished));

  const int pfl = m_client->GetPflParams();
  const auto data = m_sender.WaitFor<Ev::RestClientDataReceived>([pfl](const auto& e) { return e.requestId == pfl; });
  ASSERT_TRUE(data);
  EXPECT_EQ(data->requestType, RestClientRequestType::GetPflParamsRequest);
  // get_if gives null when the result holds another type, so the next line checks both the type
  // and the pointer inside.
  const auto* params = std::get_if<std::shared_ptr<RestApi::PflParams>>(&data->result);
  ASSERT_TRUE(params && *params);
  EXPECT_EQ((*params)->AbonentId, L"abonent-1");
  EXPECT_EQ((*params)->PflType, TolvaneCommon::PflType::Listen);
  // 12 comes before 16 for the same request.
  const auto events = m_sender.Events();
  // Finds the first event with this number that belongs to the request. Other numbers are turned
  // away first, because the last cast is used without a check. A missing 12 gives end(), which is
  // not less than anything, so the comparison fails; 16 is known to be there from the wait above.
  const auto position = [&](std::uint32_t eventId) {
    return std::find_if(events.begin(), events.end(), [&](const auto& e) {
      if (e->GetId() != eventId) return false;
      if (auto s = std::dynamic_pointer_cast<Ev::RestClientRequestSuccess>(e)) return s->requestId == pfl;
      return std::dynamic_pointer_cast<Ev::RestClientDataReceived>(e)->requestId == pfl;
    });
  };
  EXPECT_LT(position(12), position(16));
  ASSERT_EQ(m_server->Count("GET", "/api/pfl"), 1u);
  EXPECT_EQ(Last("GET", "/api/pfl").headers[sim::kSessionHeader], session);

  for (const std::wstring& record : m_log.Texts()) {
    EXPECT_EQ(record.find(L"admin-pass"), std::wstring::npos) << "password in the log";
    EXPECT_EQ(record.find(loggedIn->sessionId), std::wstring::npos) << "session id in the log";
  }
}

TEST_F(RestSession, ARefusedLoginIsAFailedLoginNotALoop) {
  const int id = m_client->LogIn(Credentials(L"wrong"));
  const auto error = ErrorFor(id);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->error.Title(), L"Unauthorized");
  const auto failed = Loading(Ev::RestClientLoadingStatus::Failed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->failedRequestType, RestClientRequestType::Login);
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  // A refusal drops the parameters, so nothing is left to log in with again. A login without an
  // answer keeps them, as the next test shows.
  EXPECT_FALSE(m_client->Internal().GetLoginParams());
  // Several polls later still one attempt.
  const std::size_t polls = m_server->Count("GET", sim::kRedundancyPath, "127.0.0.1");
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, polls + 3, test::kWaitLimit, "127.0.0.1"));
  EXPECT_EQ(m_server->Count("POST", kAuth), 1u);
}

TEST_F(RestSession, ALoginWithoutAnswerWaitsForCredentialsWithTheParametersKept) {
  struct Case {
    const char* what;
    sim::Script script;
  };
  // The quotes belong to the body: the server hands out the session id as a JSON string.
  const std::string session = "\"sim-session-that-never-arrives\"";
  const Case cases[] = {
      {"silence until the time-out", {sim::Script::Silence, "", "POST", kAuth, 0, "", 1, 0, "", 1}},
      {"an answer cut short", {sim::Script::Cut, "", "POST", kAuth, 200, session, 1, 0, "", 1}},
      {"a body still coming at the time-out", {sim::Script::Trickle, "", "POST", kAuth, 200, session, 8, 1000, "", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_server->AddScript(c.script);
    const int id = m_client->LogIn(Credentials());
    const auto error = ErrorFor(id);
    ASSERT_TRUE(error);
    // Two of the scripts carry a 200, yet an answer that did not arrive whole must not count as
    // one.
    EXPECT_EQ(error->error.Status(), 0);  // no status the session machine heard of
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_TRUE(m_client->Internal().GetLoginParams());
    // Events pile up over the rounds, so these two checks cover the earlier cases as well. Silence
    // is not reported as a failed login, unlike a refusal.
    EXPECT_TRUE(m_sender.Of<Ev::RestClientLoadingStatus>().empty());
    EXPECT_TRUE(m_sender.Of<Ev::RestClientLoggedIn>().empty());
  }
}

// The last login's task still ends (here: it is held as it tells of its session) when a new
// login comes: the new one waits for it rather than being refused and leaving the state waiting.
TEST_F(RestSession, ALoginRightAfterTheLastOnesOutcomeIsSentAndNotRefused) {
  // hold lets only the first login's event block. secondAsked is needed besides the state, because
  // the first login passes through WaitingSessionId too.
  std::atomic<bool> hold{true};
  std::atomic<bool> secondAsked{false};
  m_sender.OnFire([&](const std::shared_ptr<Sync::Event>& event) {
    // The cast comes first so that an event of another kind does not use up the hold; exchange
    // then clears it in one step, and the second login's event passes freely.
    if (!std::dynamic_pointer_cast<Ev::RestClientLoggedIn>(event) || !hold.exchange(false)) return;
    // Until the second login has begun.
    EXPECT_TRUE(
        test::WaitUntil([&] { return secondAsked && m_client->Internal().GetState() == State::WaitingSessionId; }));
  });
  m_client->LogIn(Credentials());
  // The event is still held at this point, so the state must be reached without waiting for its
  // delivery to end.
  ASSERT_TRUE(WaitState(State::SessionEstablished));
  const int again = m_client->LogIn(Credentials());
  // Set only after LogIn has returned, so LogIn itself must not wait for the held task, or the two
  // would block each other until the time limit.
  secondAsked = true;
  EXPECT_TRUE(m_sender.WaitFor<Ev::RestClientRequestSuccess>([again](const auto& e) { return e.requestId == again; }));
  EXPECT_TRUE(m_sender.Of<Ev::RestClientRequestError>([again](const auto& e) { return e.requestId == again; }).empty());
  EXPECT_TRUE(test::WaitUntil([&] { return m_sender.Of<Ev::RestClientLoggedIn>().size() == 2u; }));
  EXPECT_TRUE(WaitState(State::SessionEstablished));
  // The callback refers to locals of this test, while the sender lives on until after TearDown.
  m_sender.OnFire({});
}

TEST_F(RestSession, ALoginAnswerThatIsNoSessionIdFailsAndLoginsInARowBackOff) {
  // Each body comes with status 200, so only the check of the text itself can turn the login down.
  // A good body is one quoted JSON string with a plain id inside.
  const std::string cases[] = {
      "",                                   // empty
      "\"\"",                               // only the quotes
      "\"two words\"",                      // a blank
      "\"abc\r\nX-Injected: 1\"",           // a line break would end the header it travels in
      std::string("\"\x01\xff\xfe\"", 5),   // not text
      R"({"SessionId":"s-1"})",             // a JSON object
      "\"" + std::string(300, 'a') + "\"",  // longer than any session id
      "null",                               // JSON null
      "12345",                              // a bare number
      "\"abc",                              // a string cut off
      "abc\"",                              // the end of one
      "\"ab\"cd\"",                         // quotes inside
      "\"abc\"x",                           // something after the string
  };
  // Also the number of failed logins reported so far: after case 0 one status event is expected,
  // after case 1 two, and so on.
  std::size_t row = 0;
  for (const std::string& body : cases) {
    SCOPED_TRACE(row);
    m_server->AddScript({sim::Script::Raw, "", "POST", kAuth, 200, body, 1, 0, "", 1});
    const int id = m_client->LogIn(Credentials());
    const auto error = ErrorFor(id);
    ASSERT_TRUE(error);
    EXPECT_NE(error->error.Title().find(L"not a session id"), std::wstring::npos);
    ASSERT_TRUE(test::WaitUntil(
        [&] { return m_sender.Of<Ev::RestClientLoadingStatus>().size() == row + 1; }));  // a failed login
    EXPECT_EQ(m_sender.Of<Ev::RestClientLoadingStatus>().back()->failedRequestType, RestClientRequestType::Login);
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    // Like a refusal, a bad answer drops the parameters, so each further login comes from the loop
    // and not from the client.
    EXPECT_FALSE(m_client->Internal().GetLoginParams());
    ++row;
  }
  EXPECT_TRUE(m_sender.Of<Ev::RestClientLoggedIn>().empty());
  EXPECT_TRUE(m_server->Sessions().empty());
  // Seen at the server: each login after a failed one came later than the one before, the
  // wait doubling up to the poll interval (a timer never fires early, so these are safe bounds).
  std::vector<std::chrono::steady_clock::time_point> logins;
  // The server's own receive times are used, as LogIn returns before a delayed request goes out.
  for (const sim::RequestRecord& r : m_server->Requests())
    if (r.method == "POST" && r.path == kAuth) logins.push_back(r.received);
  ASSERT_EQ(logins.size(), std::size(cases));
  std::chrono::milliseconds expected{0};
  // The waits are 125, 250, 500 and then 1000 ms for each further login, summed from the first
  // one. Login 4 is thus due after 125 + 250 + 500 + 1000 = 1875 ms, and the check asks for nine
  // tenths of that, 1687 ms.
  for (unsigned failed = 1; failed < logins.size(); ++failed) {
    const auto wait = std::chrono::milliseconds(std::min(125u << (failed - 1), 1000u));
    expected += wait;
    EXPECT_GE(logins[failed] - logins[0], expected * 9 / 10) << "login " << failed;
  }
  // A good login ends the series: the next failure starts again at the shortest wait.
  LogIn();
  // Both must be back at zero, or the next login would still be held up by the old series.
  EXPECT_EQ(m_client->Internal().FailedLogins(), 0u);
  EXPECT_EQ(m_client->Internal().LoginDelayMs(), 0u);
}

TEST_F(RestSession, RelogsInAfter401ButGivesUpAfterThreeInARow) {
  // Every read of this path is answered with 401 while logins still succeed, so a client without a
  // limit would go round for ever.
  m_server->AddScript(
      {sim::Script::Status, "", "GET", "/api/pfl", 401, sim::ErrorBody("Unauthorized", 401, ""), 1, 0, "", -1});
  LogIn();
  // A read is refused (-1) while the previous one of its kind is still finishing: ask until taken.
  const auto ask = [&] {
    int id = -1;
    test::WaitUntil([&] { return (id = m_client->GetPflParams()) != -1; });
    return id;
  };
  for (int relogin = 1; relogin <= 3; ++relogin) {
    const int id = ask();
    ASSERT_NE(id, -1);
    ASSERT_TRUE(ErrorFor(id));
    // The first login counts too: after relogin 2 there must be three events. Waiting for the new
    // session keeps the next read from going out in the middle of a login.
    ASSERT_TRUE(test::WaitUntil([&] { return m_sender.Of<Ev::RestClientLoggedIn>().size() == 1u + relogin; }));
    ASSERT_TRUE(WaitState(State::SessionEstablished));
  }
  EXPECT_EQ(m_sender.CountIds(14), 3u);  // each relogin reset the old session
  // The fourth 401 finds the three relogins used up: the session is dropped, which gives the
  // fourth event 14, but no fifth POST follows.
  ASSERT_NE(ask(), -1);
  const auto failed = Loading(Ev::RestClientLoadingStatus::Failed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->failedRequestType, RestClientRequestType::GetPflParamsRequest);
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  EXPECT_EQ(m_server->Count("POST", kAuth), 4u);
  EXPECT_EQ(m_sender.CountIds(14), 4u);
}

TEST_F(RestSession, AKickOutEndsTheSessionWithoutAnotherLogin) {
  const std::string session = LogIn();
  // The script is tied to this session id, so it answers only requests that carry it.
  m_server->AddScript({sim::Script::KickOut, "", "GET", "/api/pfl", 440, "", 1, 0, session, -1});
  const int id = m_client->GetPflParams();
  ASSERT_TRUE(Loading(Ev::RestClientLoadingStatus::KickedOut));
  EXPECT_TRUE(m_sender.WaitFor<Sync::EventBase<14>>());
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  EXPECT_FALSE(m_client->Internal().GetSessionId());
  // The parameters must go with the session. After a 401 they are kept and used to log in again,
  // which here would throw out whoever took over.
  EXPECT_FALSE(m_client->Internal().GetLoginParams());
  // The request gets no error of its own; the loading status above is the only report.
  EXPECT_TRUE(m_sender.Of<Ev::RestClientRequestError>([id](const auto& e) { return e.requestId == id; }).empty());
  EXPECT_EQ(m_server->Count("POST", kAuth), 1u);
}

TEST_F(RestSession, AStandbyRefusalIsReportedExceptForNotificationsAndStatistics) {
  LogIn();
  m_server->AddScript(
      {sim::Script::Status, "", "GET", "/api/standby", 421, sim::ErrorBody("Standby", 421, ""), 1, 0, "", -1});
  struct Case {
    RestClientRequestType kind;
    bool event10;
  };
  // The ids are chosen here, 1001 to 1003, so that the filter below can tell these requests from
  // the client's own.
  int id = 1000;
  for (const Case& c : {Case{RestClientRequestType::NotificationsRequest, false},
                        Case{RestClientRequestType::ServerBGetStatisticsRequest, false},
                        Case{RestClientRequestType::UsersListRequest, true}}) {
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(web::uri("/api/standby"));
    // This call returns the answer itself, so the code can be checked at once; only the event has
    // to be waited for.
    const auto answer = m_client->RequestResponse(++id, request, c.kind, RestApi::RestClient::ActiveServer, true, true);
    EXPECT_EQ(answer.GetErrInfo().GetErrorCode(), 421u);
    answer.GetErrInfo().Silent();
    if (c.event10) {
      EXPECT_TRUE(ErrorFor(id));
    }
  }
  // Only request 1003 may have raised an error. The calls ran one after the other and its event
  // has been seen, so an event from the two before it would normally be in the list by now.
  EXPECT_EQ(m_sender.Of<Ev::RestClientRequestError>([](const auto& e) { return e.requestId > 1000; }).size(), 1u);
  // A 421 speaks about the server and not the login, so the session must survive all three.
  EXPECT_EQ(m_client->Internal().GetState(), State::SessionEstablished);
}

TEST_F(RestSession, LogOutDeletesTheSessionAndStopLogsOutAHeldOne) {
  std::string session = LogIn();
  const int id = m_client->LogOut();
  EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
  ASSERT_TRUE(m_sender.WaitFor<Sync::EventBase<14>>());
  EXPECT_TRUE(m_sender.WaitFor<Ev::RestClientRequestSuccess>([id](const auto& e) { return e.requestId == id; }));
  ASSERT_EQ(m_server->Count("DELETE", kAuth), 1u);
  EXPECT_EQ(Last("DELETE", kAuth).headers[sim::kSessionHeader], session);
  EXPECT_TRUE(m_server->Sessions().empty());
  // Waited for rather than read once, as the id may be cleared a little after the events.
  EXPECT_TRUE(test::WaitUntil([&] { return !m_client->Internal().GetSessionId(); }));

  session = LogIn();
  // Unlike LogOut, Stop finishes its work before it returns, so the checks below read the results
  // without waiting.
  m_client->Stop();
  EXPECT_EQ(m_server->Count("DELETE", kAuth), 2u);
  EXPECT_TRUE(m_server->Sessions().empty());
  EXPECT_EQ(m_client->Internal().GetState(), State::Disconnected);
  const auto polls = m_sender.Of<Ev::RestClientPollStateEvent>();
  ASSERT_FALSE(polls.empty());
  // The last poll state must be the default one, so that a listener is not left with the servers
  // as they were before the stop.
  EXPECT_EQ(polls.back()->data, TolvaneCommon::RestPollState{});
  // After the stop a request is taken and fails for want of a session.
  const int late = m_client->GetPflParams();
  EXPECT_NE(late, -1);
  EXPECT_TRUE(ErrorFor(late));
}

TEST_F(RestSession, AStopBeforeTheChainTakesTheLoginsSessionClosesThatSession) {
  std::atomic<bool> arrived{false};
  // The hook runs once the server has made the session but before the client holds it. Stop must
  // therefore raise IsStopping before it waits for the login's task, or the two would wait for
  // each other.
  m_client->Internal().SetSessionArrivingHook([&] {
    arrived = true;
    // Held here until the stop has begun: the chain is never given the session.
    EXPECT_TRUE(test::WaitUntil([&] { return m_client->IsStopping(); }));
  });
  m_client->LogIn(Credentials());
  ASSERT_TRUE(test::WaitUntil([&] { return arrived.load(); }));
  // Proves that there is a session to close, so that the empty list after the stop means
  // something.
  ASSERT_EQ(m_server->Sessions().size(), 1u);
  m_client->Stop();
  // The hook refers to a local of this test, and the client lives until TearDown.
  m_client->Internal().SetSessionArrivingHook({});
  EXPECT_EQ(m_server->Count("DELETE", kAuth), 1u);
  EXPECT_TRUE(m_server->Sessions().empty());
  EXPECT_FALSE(m_client->Internal().GetSessionId());
  EXPECT_EQ(m_client->Internal().GetState(), State::Disconnected);
}

TEST_F(RestSession, WhileDisconnectedLoginWaitsForAServerAndLogoutAnswersAtOnce) {
  // With every address on Standby there is no active server to talk to, which is what takes the
  // client to Disconnected.
  for (const std::string& address : test::kPairAddresses) m_server->SetServerState(address, "Standby");
  ASSERT_TRUE(WaitState(State::Disconnected));
  const int logout = m_client->LogOut();
  const auto refusedLogout = ErrorFor(logout);
  ASSERT_TRUE(refusedLogout);
  EXPECT_EQ(refusedLogout->requestType, RestClientRequestType::Logout);
  // Event 14 comes even though the logout is answered with an error and there was no session.
  EXPECT_TRUE(m_sender.WaitFor<Sync::EventBase<14>>());

  const int login = m_client->LogIn(Credentials());
  const auto refusedLogin = ErrorFor(login);
  // The error does not end the matter: the parameters stay stored, and no POST goes out until a
  // server is active.
  ASSERT_TRUE(refusedLogin);
  EXPECT_EQ(refusedLogin->requestType, RestClientRequestType::Login);
  EXPECT_EQ(m_server->Count("POST", kAuth), 0u);
  m_server->SetServerState("127.0.0.3", "Active");  // B comes up: the stored parameters log in
  EXPECT_TRUE(m_sender.WaitFor<Ev::RestClientLoggedIn>());
  EXPECT_TRUE(WaitState(State::SessionEstablished));
  EXPECT_EQ(Last("POST", kAuth).address, "127.0.0.3");
}

TEST_F(RestSession, ASessionThatArrivesAfterALogoutIsClosedAgain) {
  // The answer is held back so that the logout falls between the login request and its session id.
  m_server->AddScript({sim::Script::Delay, "", "POST", kAuth, 0, "", 1, 700, "", 1});
  m_client->LogIn(Credentials());
  // Without this wait the logout could overtake the login, and there would be no late session to
  // test.
  ASSERT_TRUE(m_server->WaitForCount("POST", kAuth, 1));
  const int logout = m_client->LogOut();  // no session yet: answered at once
  ASSERT_TRUE(ErrorFor(logout));
  // The login is still reported although the user has left. The client then closes the session by
  // itself, or it would stay open on the server with nobody holding it.
  ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientLoggedIn>());
  EXPECT_TRUE(m_server->WaitForCount("DELETE", kAuth, 1));
  EXPECT_TRUE(test::WaitUntil([&] { return m_server->Sessions().empty(); }));
  EXPECT_EQ(m_client->Internal().GetState(), State::WaitingUserCredentials);
  EXPECT_FALSE(m_client->Internal().GetSessionId());
}

TEST_F(RestSession, DestroyingTheClientEndsARequestInFlight) {
  LogIn();
  m_server->AddScript({sim::Script::Silence, "", "GET", "/api/pfl", 0, "", 1, 0, "", -1});
  const int id = m_client->GetPflParams();
  // The request must have reached the server before the client goes, or nothing would be in
  // flight.
  ASSERT_TRUE(m_server->WaitForHeld(1));
  m_client.reset();  // cancels the exchange and waits for it; nothing is left running
  // The sender and the server outlive the client, so both can still be asked. TearDown resets the
  // empty pointer again, which does nothing.
  EXPECT_TRUE(ErrorFor(id));
  EXPECT_EQ(m_server->Count("DELETE", kAuth),
            0u);  // the owner logs out with Stop, not by destroying
}

TEST_F(RestSession, AfterTheServersComeBackTheHeldSessionIsCheckedAgain) {
  struct Case {
    const char* name;
    bool sessionSurvives;
  };
  for (const Case& c : {Case{"kept by the server", true}, Case{"forgotten by the server", false}}) {
    SCOPED_TRACE(c.name);
    const std::string session = LogIn();
    // The waits below look for logins and for events 14 and 15, and those of the login just made
    // or of the round before would satisfy them at once.
    m_sender.Clear();
    for (const std::string& address : test::kPairAddresses) m_server->SetServerState(address, "Standby");
    ASSERT_TRUE(WaitState(State::Disconnected));
    // Dropped while the client is disconnected, so it can learn of the loss only by asking when a
    // server is back.
    if (!c.sessionSurvives) m_server->DropSession(session);
    for (const char* address : {"127.0.0.1", "127.0.0.2"}) m_server->SetServerState(address, "Active");
    if (c.sessionSurvives) {
      EXPECT_TRUE(m_sender.WaitFor<Sync::EventBase<15>>());
      EXPECT_TRUE(WaitState(State::PollingNotifications));
      // The same id shows that the old session was taken up again rather than replaced by a new
      // login.
      EXPECT_EQ(*m_client->Internal().GetSessionId(), session);
    } else {
      EXPECT_TRUE(m_sender.WaitFor<Sync::EventBase<14>>());
      EXPECT_TRUE(m_sender.WaitFor<Ev::RestClientLoggedIn>());  // with the stored parameters
      EXPECT_TRUE(WaitState(State::SessionEstablished));
      EXPECT_TRUE(m_sender.Of<Sync::EventBase<15>>().empty());
    }
    // Brings the client back to its starting state, so that the next round can log in afresh.
    m_client->LogOut();
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
  }
}

}  // namespace
