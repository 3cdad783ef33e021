// Every request operation against the simulated server: method, path, body, session header and
// log line in one table; refusals; queueing and refusal while busy; ids and SIP addresses that
// cannot leave their path segment or query value; passwords kept out of the log.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "RestTestSupport.h"
#include "base/utfconv.h"
#include "brain/CoreEvents.h"
#include "core/TestLog.h"
#include "intercom/CommonRecords.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceRequests.h"
#include "rest/GPIO.h"
#include "rest/Group.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/Layout.h"
#include "rest/LoginParams.h"
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "rest/MixerConfig.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/PasswordChange.h"
#include "rest/PflParams.h"
#include "rest/ReduParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientInternal.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/TolIntercomConnection.h"
#include "rest/TrunkData.h"
#include "rest/User.h"
#include "rest/UserFilters.h"

namespace {

using RestApi::RestClient;
using K = RestApi::RestClientRequestType;
using State = RestClient::InternalData::State;
namespace Ev = TolvaneCommon::Event;
using std::make_shared;

// A file that cannot be opened raises no error here: the stream inserts nothing and the function
// returns an empty string, which the simulated server would then serve as an empty body.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(IC_REST_FIXTURES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own simulated server pair and a client that is already logged in. The server
// keeps a record of the requests it got, m_sender keeps the client's events and m_log its log
// lines, and the tests compare the three by request id, path and text.
class RestOperations : public ::testing::Test {
 protected:
  // Brings the client to an established session step by step. A failed ASSERT here makes gtest
  // skip the test body but still run TearDown, so the client and the server may not exist when
  // TearDown is entered.
  void SetUp() override {
    ASSERT_TRUE(test::TestCertificates().ok());
    // The log is switched on before the client exists, so it also covers the login. The search for
    // passwords at the end of EachWriteSendsItsRequestAndLogsItsLine relies on that for
    // "admin-pass".
    m_log.SetLogLevel(5);
    m_log.SetLogEnabled(L"RestClient", true);
    sim::Config config = test::PairConfig(test::TestCertificates().good);
    // Lets the server answer writes that have no route of their own. The password change is the
    // one write listed below, because it is sent without a session.
    config.acceptWrites = true;
    config.routes.push_back({"GET", "/api/users", 200, "[]", "application/json", 0, true});
    // Of the three entries only "lay-1" has an id that can be used in a path.
    // ReadsDeliverTheirRecords counts on exactly this mix: one layout delivered, two left out.
    config.routes.push_back(
        {"GET", "/api/layouts", 200, R"([{"Id":""},{"Id":"lay-1"},{"Id":".."}])", "application/json", 0, true});
    config.routes.push_back(
        {"GET", "/api/layout/lay-1", 200, R"({"Id":"lay-1","Title":"One"})", "application/json", 0, true});
    // The additional last flag makes this route match by prefix: GetGPI asks for "/api/gpi/dev 1",
    // and the path given here stops at the slash.
    config.routes.push_back(
        {"GET", "/api/gpi/", 200, R"([{"Index":1,"Value":true}])", "application/json", 0, true, true});
    // This route and the password change below carry false where the other routes carry true: both
    // are requested without a session header.
    config.routes.push_back(
        {"GET", "/api/server/shared_config/password_policy", 200, "{}", "application/json", 0, false});
    config.routes.push_back({"PUT", "/api/change_password", 200, "", "application/json", 0, false});
    // Paths are given in decoded form, so "dev 1" has a plain space here although the client sends
    // it as "dev%201". These bodies come from fixture files because the reads must turn them into
    // records.
    for (const auto& [path, file] : std::vector<std::pair<std::string, std::string>>{
             {"/api/server/config", "server_config.json"},
             {"/api/device/dev 1/metrics", "device_metrics.json"},
             {"/api/sessions", "sessions.json"},
             {"/api/diagnostic_ui/tests_config", "diagnostic_tests_config.json"},
             {"/api/diagnostic_ui/tests_state", "diagnostic_tests_state.json"},
             {"/api/sinus_detector/common_config", "sinus_detector_common_config.json"},
             {"/api/sinus_detector/abonent_states", "sinus_detector_abonent_states.json"}})
      config.routes.push_back({"GET", path, 200, Fixture(file), "application/json", 0, true});
    config.routes.push_back({"GET", "/api/server_statistics", 200, R"({"Cpu":3})", "application/json", 0, true});
    m_server = std::make_unique<sim::Server>(config);
    std::string error;
    ASSERT_TRUE(m_server->Start(&error)) << error;
    m_client = std::make_unique<RestClient>(m_sender);
    // Keeps the client from adding reads of its own after the login. Tests that compare request
    // counts, such as the single read of "/api/layout/lay-1", depend on it.
    m_client->SetAutoLoadInitialData(false);
    ASSERT_TRUE(m_client->Init(test::PairClientInfo(*m_server)).IsOk());
    ASSERT_TRUE(m_client->Start().IsOk());
    // LogIn is called only after the client has reached the state in which it waits for
    // credentials; Start returning OK does not mean that it is there yet.
    ASSERT_TRUE(test::WaitUntil([&] { return m_client->Internal().GetState() == State::WaitingUserCredentials; }));
    auto params = make_shared<RestApi::LoginParams>();
    params->WorkstationId = L"ws-1";
    params->Login = L"admin";
    params->Password = L"admin-pass";
    m_client->LogIn(params);
    ASSERT_TRUE(test::WaitUntil([&] { return m_client->Internal().GetState() == State::SessionEstablished; }));
    // The state changes before the login event is fired.
    ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientLoggedIn>());
  }
  // The client is stopped and destroyed before the server, so it never runs against a server that
  // is already gone. The null check covers a SetUp that failed before the client was created.
  void TearDown() override {
    if (m_client) m_client->Stop();
    m_client.reset();
    m_server.reset();
  }
  // Waits until request `id` has been answered (event 12 or 10).
  bool Answered(int id) {
    // Either outcome ends the wait, so a failed request does not have to run into the timeout.
    // True therefore does not mean success: callers that care check for the event they expect
    // afterwards.
    return test::WaitUntil([&] {
      return !m_sender.Of<Ev::RestClientRequestSuccess>([id](const auto& e) { return e.requestId == id; }).empty() ||
             !m_sender.Of<Ev::RestClientRequestError>([id](const auto& e) { return e.requestId == id; }).empty();
    });
  }
  // A list request is refused (-1) while the previous one of its kind is still finishing, which
  // goes on briefly after its error is told: asks again until it is taken.
  int WhenFree(const std::function<int()>& ask) {
    // The wait stops at the first id other than -1, so no more than one request is taken. If every
    // attempt is refused until the timeout, -1 is returned, and callers must assert on it before
    // using the id.
    int id = -1;
    test::WaitUntil([&] { return (id = ask()) != -1; });
    return id;
  }
  // `inSession`: only requests carrying the session (the server poller asks for the redundancy state
  // too, without one).
  sim::RequestRecord Last(const std::string& method, const std::string& path, bool inSession = false) {
    // Works on a local copy, because the server goes on recording while the client polls. The
    // search runs from the newest record back, so an earlier request with the same method and path
    // is not picked. Here `path` is the decoded path; the encoded form is in the record's rawPath.
    const auto requests = m_server->Requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->method == method && it->path == path && (!inSession || it->headers.count(sim::kSessionHeader) == 1))
        return *it;
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with an
    // empty record and its own checks still run.
    ADD_FAILURE() << "no " << method << " " << path;
    return {};
  }

  // The log and the event recorder are declared before the client, so they are destroyed after it
  // and can still take what it reports on its way out.
  test::TestLog m_log;
  test::RecordingSender m_sender;
  std::unique_ptr<sim::Server> m_server;
  std::unique_ptr<RestClient> m_client;
};

// Runs the rows one after another and waits for each answer before the next call, so the newest
// request with a row's method and raw path is the one that row caused. Afterwards the whole log is
// searched for the passwords used on the way.
TEST_F(RestOperations, EachWriteSendsItsRequestAndLogsItsLine) {
  auto user = make_shared<RestApi::User>();
  user->Id = L"u-7";
  // This password, the two in the password change below and the login password from SetUp are
  // distinctive texts, so that the search at the end of the test cannot hit them by chance.
  user->Password = L"user-secret";
  auto change = make_shared<RestApi::PasswordChange>();
  change->Login = L"admin";
  change->OldPassword = L"old-secret";
  change->NewPassword = L"new-secret";
  auto mail = make_shared<RestApi::MailServerData>();
  mail->Id = L"m-1";
  auto mixer = make_shared<RestApi::MixerConfig>();
  // Sine2Freq is left alone, which is why the expected log line reads "Sine1Freq: 1000
  // Sine2Freq:0".
  mixer->Sine1Freq = 1000;
  auto machine = make_shared<RestApi::AutomationStateMachine>();
  auto pfl = make_shared<RestApi::PflParams>();
  pfl->AbonentId = L"ab-1";
  pfl->PflType = TolvaneCommon::PflType::Listen;
  auto trunk = make_shared<RestApi::TrunkData>();
  trunk->UniqueId = L"t-1";
  auto group = make_shared<RestApi::Group>();
  group->Id = L"g-1";
  auto redu = make_shared<RestApi::ReduParams>();
  // Sent as the word "Active": the SetReduParams row expects the body {"ServerState":"Active"} and
  // the same word at the end of its log line.
  redu->ServerState = Redundancy::ServicesControlActive;
  // Only Index is set in the two elements, and only Index is expected in the body:
  // [{"Index":1},{"Index":2}]. Fields left unset must not show up in the JSON.
  auto outputs = make_shared<std::vector<RestApi::GPOData>>(2);
  (*outputs)[0].Index = 1;
  (*outputs)[1].Index = 2;
  // The log line for these ids gives their number, "Connections deleted: 3", while the body lists
  // them one by one.
  auto ids = make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"c1", L"c2", L"c3"});
  auto abonentDelete = make_shared<RestApi::AbonentDeleteRequest>();
  abonentDelete->Id = L"ab-2";
  abonentDelete->DeviceId = L"dev-2";
  auto monitor = make_shared<RestApi::MonitorDeviceInfo>();
  auto identify = make_shared<RestApi::PanelIdentificationRequest>(L"dev 3");

  // One write and what must be seen of it on the server and in the log. To add an operation, add a
  // row; the loop below needs no change.
  struct Row {
    const char* name;
    std::function<int()> call;
    const char* method;
    // The path as it went over the wire, still percent-encoded: the id "u 7" has to appear as
    // "u%207".
    std::string rawPath;
    // Any other text must match the body exactly. An empty string means that the request has no
    // body, and the Content-Type check is then skipped; with "*" that header is still checked.
    std::string body;  // "*": any
    // Whether the request must carry the session header. ChangePassword is the one row with false,
    // so it must be sent without the header even though a session exists.
    bool session;
    std::wstring logLine;
    std::string address = "127.0.0.1";  // server A (either network)
  };
  // The lambdas capture the objects above by reference and run in the loop below, within the same
  // scope. Two rows show that empty input is not always refused: ChangeGPI with an empty list
  // sends "[]", and ReplaceDevice with two empty ids sends both as empty strings.
  // RefusedCallsSendNothing holds the counterpart, a null GPI list, which is refused.
  const std::vector<Row> rows = {
      {"ChangeUser", [&] { return m_client->ChangeUser(user); }, "PUT", "/api/user", "*", true, L"User changed: u-7"},
      {"CreateUser", [&] { return m_client->CreateUser(user); }, "POST", "/api/user", "*", true, L"User created: u-7"},
      {"RemoveUser", [&] { return m_client->RemoveUser(L"u 7"); }, "DELETE", "/api/user/u%207", "", true,
       L"User removed: u 7"},
      {"ChangePassword", [&] { return m_client->ChangePassword(change); }, "PUT", "/api/change_password",
       R"({"Login":"admin","NewPassword":"new-secret","OldPassword":"old-secret","WorkstationId":""})", false,
       L"Password changed: admin"},
      {"SendTestMail", [&] { return m_client->SendTestMailToServer(mail); }, "POST", "/api/mail_server/test", "*", true,
       L"Test mail has been sent to the server: m-1."},
      {"RemoveMailServer", [&] { return m_client->RemoveMailServer(L"m-1"); }, "DELETE", "/api/mail_server/m-1", "",
       true, L"Mail server removed: m-1"},
      {"SetReduParams B", [&] { return m_client->SetReduParams(Redundancy::RedundancyRoleB, redu); }, "PUT",
       "/api/server/redundancy/state", R"({"ServerState":"Active"})", true, L"Server BRedundancy State changed Active",
       "127.0.0.3"},
      {"ChangeGPO", [&] { return m_client->ChangeGPO(L"dev-1", outputs); }, "PUT", "/api/gpo/dev-1",
       R"([{"Index":1},{"Index":2}])", true, L"GPO changed: dev-1"},
      {"ChangeGPI empty", [&] { return m_client->ChangeGPI(L"dev-1", make_shared<std::vector<RestApi::GPIData>>()); },
       "PUT", "/api/gpi/dev-1", "[]", true, L"GPI changed: dev-1"},
      {"CreateMatrixGroup", [&] { return m_client->CreateMatrixGroup(group); }, "POST", "/api/group", "*", true,
       L"Matrix group created: "},
      {"RemoveMatrixLayout", [&] { return m_client->RemoveMatrixLayout(L"lay-1"); }, "DELETE", "/api/layout/lay-1", "",
       true, L"Layout removed: lay-1"},
      {"SetPflParams", [&] { return m_client->SetPflParams(pfl); }, "PUT", "/api/pfl", "*", true,
       L"Pfl changed: ab-1 Listen"},
      {"CreateTrunk", [&] { return m_client->CreateTrunk(trunk); }, "POST", "/api/trunk", "*", true,
       L"Trunk created: "},
      {"RemoveTrunk", [&] { return m_client->RemoveTrunk(L"t-1"); }, "DELETE", "/api/trunk/t-1", "", true,
       L"Trunk removed: t-1"},
      {"RestartKp4xx",
       [&] {
         // The device ids travel in the body as a JSON array, ["a","b"], and not in the path, so
         // they need no percent-encoding. An empty list is refused, as RefusedCallsSendNothing
         // checks.
         return m_client->RestartKp4xxDevices({L"a", L"b"});
       },
       "PUT", "/api/restart_devices", R"(["a","b"])", true, L"Restart Kp4xx request"},
      {"ReplaceDevice", [&] { return m_client->ReplaceDevice(L"", L""); }, "POST", "/api/replace_device",
       R"({"DeviceIdToReplace":"","SubstituteDeviceId":""})", true, L"Replace  with "},
      {"FlashKp4xx", [&] { return m_client->FlashKp4xxDevice(L"dev-1"); }, "PUT", "/api/device/dev-1/update_firmware",
       "", true, L"Device firmware updated: dev-1"},
      {"PanelIdentification", [&] { return m_client->PanelIdentification(identify); }, "PUT",
       "/api/device/dev%203/identify", "*", true, L"Identify: dev 3"},
      {"StartMonitor", [&] { return m_client->StartMonitorDeviceId(L"dev-1", monitor); }, "PUT",
       "/api/device_monitored/dev-1/start", "*", true, L"Starting of managed device: dev-1"},
      {"RemoveAbonent", [&] { return m_client->RemoveAbonent(abonentDelete); }, "DELETE", "/api/abonent", "*", true,
       L"Abonent removed: ab-2"},
      {"SipHangup", [&] { return m_client->SipAbonentHangup(L"ab"); }, "PUT", "/api/abonent/ab/sip/hangup", "", true,
       L"Sip hangup: ab"},
      {"DeleteConnections", [&] { return m_client->DeleteTolIntercomConnections(ids); }, "DELETE",
       "/api/tol_intercom/connections", R"(["c1","c2","c3"])", true, L"Connections deleted: 3"},
      {"RequestToDeleteSession", [&] { return m_client->RequestToDeleteSession(L"s-1"); }, "PUT",
       "/api/session/s-1/mark_for_deletion", "", true, L"Mark session for deletion: s-1"},
      {"SetMixerConfig", [&] { return m_client->SetMixerConfig(mixer); }, "PUT", "/api/mixer_config", "*", true,
       L"MixerConfig changed: Sine1Freq: 1000 Sine2Freq:0"},
      {"CreateStateMachine", [&] { return m_client->CreateAutomationStateMachine(machine); }, "POST",
       "/api/automation/state_machine", "*", true, L"Automation state machine created: "},
      {"RemoveStateMachine", [&] { return m_client->RemoveAutomationStateMachine(L"sm-1"); }, "DELETE",
       "/api/automation/state_machine/sm-1", "", true, L"Automation state machine removed: sm-1"},
      {"ChangeUserFilters", [&] { return m_client->ChangeUserFilters(make_shared<RestApi::UserFilters>()); }, "PUT",
       "/api/ui_filters", "*", true, L"User filters changed"},
  };
  // The event holds the id as a wide string and the recorded header is narrow, so it is converted
  // once here for the comparison in each row.
  const std::string session = text::UTF16_UTF8(m_sender.Of<Ev::RestClientLoggedIn>().back()->sessionId);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int id = row.call();
    ASSERT_NE(id, -1);
    ASSERT_TRUE(Answered(id));
    // Answered is also satisfied by an error, so the success event is asked for separately.
    ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientRequestSuccess>([id](const auto& e) { return e.requestId == id; }));
    const auto requests = m_server->Requests();
    // The client's poller sends requests in between, so the last record is not necessarily this
    // row's. Method and path are both needed: ChangeUser and CreateUser share "/api/user" and
    // differ only in PUT and POST.
    const auto sent = std::find_if(requests.rbegin(), requests.rend(),
                                   [&](const auto& r) { return r.method == row.method && r.rawPath == row.rawPath; });
    ASSERT_NE(sent, requests.rend());
    if (row.body != "*") {
      EXPECT_EQ(sent->body, row.body);
    }
    if (!row.body.empty()) {
      EXPECT_EQ(sent->headers.at("Content-Type"), "application/json");
    }
    // Compares two bools, so a header that is present when it should be absent fails just like a
    // missing one.
    EXPECT_EQ(sent->headers.count(sim::kSessionHeader) == 1, row.session);
    if (row.session) {
      EXPECT_EQ(sent->headers.at(sim::kSessionHeader), session);
    }
    // Server B answers on two addresses, and the client may use either of them.
    if (row.address == "127.0.0.3") {
      EXPECT_TRUE(sent->address == "127.0.0.3" || sent->address == "127.0.0.4") << sent->address;
    }
    // Waits for the line instead of looking once, so the check does not depend on the line being
    // written before the success event.
    EXPECT_TRUE(m_log.WaitFor(L"RestClient: " + row.logLine)) << text::UTF16_UTF8(row.logLine);
    // A write ends with its success event; no record may be delivered under its id.
    EXPECT_TRUE(m_sender.Of<Ev::RestClientDataReceived>([id](const auto& e) { return e.requestId == id; }).empty());
  }
  // Goes through all lines captured since SetUp, not just the ones the rows expect, so a password
  // in some unrelated line is found as well.
  for (const std::wstring& record : m_log.Texts())
    for (const wchar_t* secret : {L"user-secret", L"old-secret", L"new-secret", L"admin-pass"})
      EXPECT_EQ(record.find(secret), std::wstring::npos) << text::UTF16_UTF8(record);
}

// A refused call returns -1 at once and must not reach the server. The ids "." and ".." are
// refused because encoding cannot protect them: dots are not escaped, and by the URL rules
// "/api/trunk/.." resolves to "/api/".
TEST_F(RestOperations, RefusedCallsSendNothing) {
  // Leaves out the redundancy state path, which the poller keeps asking for in the background;
  // counting it would change the number without any call from this test.
  const auto sentSoFar = [&] {
    const auto requests = m_server->Requests();
    return std::count_if(requests.begin(), requests.end(),
                         [](const auto& r) { return r.path != sim::kRedundancyPath; });
  };
  const auto before = sentSoFar();
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"no user", [&] { return m_client->ChangeUser(nullptr); }},
      {"no device request", [&] { return m_client->ChangeDevice(nullptr); }},
      {"empty id", [&] { return m_client->RemoveDevice(L""); }},
      {"dot id", [&] { return m_client->RemoveUser(L"."); }},
      {"dot-dot id", [&] { return m_client->RemoveTrunk(L".."); }},
      {"empty state machine id", [&] { return m_client->RemoveAutomationStateMachine(L""); }},
      {"no restart ids", [&] { return m_client->RestartKp4xxDevices({}); }},
      {"no SIP address", [&] { return m_client->MakeSipCall(L"ab", L""); }},
      {"no GPI list", [&] { return m_client->ChangeGPI(L"dev-1", nullptr); }},
      {"empty connection list",
       [&] {
         // A list that exists but is empty is refused here, unlike the empty list for ChangeGPI,
         // which is sent as "[]".
         return m_client->CreateTolIntercomConnections(make_shared<std::vector<RestApi::TolIntercomConnection>>());
       }},
      {"no connection ids", [&] { return m_client->DeleteTolIntercomConnections(nullptr); }},
      {"no monitor info", [&] { return m_client->StopMonitorDeviceId(L"dev-1", nullptr); }},
      {"no layout id", [&] { return m_client->GetMatrixLayoutPair(L"").first; }},
  };
  // Uses EXPECT, so one accepted call does not hide the results of the calls after it.
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), -1) << name;
  EXPECT_EQ(sentSoFar(), before);
}

TEST_F(RestOperations, ReadsAreRefusedWhileBusyWritesQueue) {
  // The server takes this request and holds back the answer, which keeps the read busy for as long
  // as the test needs.
  m_server->AddScript({sim::Script::Silence, "", "GET", "/api/users", 0, "", 1, 0, "", 1});
  const int first = m_client->GetUsers();
  ASSERT_NE(first, -1);
  // The second GetUsers below proves something only while the first is known to be at the server
  // and unanswered.
  ASSERT_TRUE(m_server->WaitForHeld(1));
  EXPECT_EQ(m_client->GetUsers(), -1);
  EXPECT_TRUE(m_log.Contains(L"previous request is not done yet, returning"));
  // CreateCustomAttribute is a write that follows the rule for reads: while one is under way, the
  // next is refused with -1 and not queued.
  m_server->AddScript({sim::Script::Silence, "", "POST", "/api/custom_attribute", 0, "", 1, 0, "", 1});
  auto attribute = make_shared<TolvaneCommon::CustomAttribute>();
  attribute->Id = L"a-1";
  ASSERT_NE(m_client->CreateCustomAttribute(attribute), -1);
  // The count covers both held requests, the user list and the attribute.
  ASSERT_TRUE(m_server->WaitForHeld(2));
  EXPECT_EQ(m_client->CreateCustomAttribute(attribute), -1);
  // Writes queue behind each other, in call order.
  auto user = make_shared<RestApi::User>();
  user->Id = L"u-1";
  // The same user is created twice on purpose. Both calls are accepted and get different ids, and
  // both requests reach the server, so equal writes are not merged.
  const int a = m_client->CreateUser(user);
  const int b = m_client->CreateUser(user);
  ASSERT_TRUE(a != -1 && b != -1 && a != b);
  // Writes go out in call order, so once b is answered, a has been sent too and the count below
  // can be exact. The two held requests are still open at this point, which shows that they do not
  // block the queue.
  ASSERT_TRUE(Answered(b));
  EXPECT_EQ(m_server->Count("POST", "/api/user"), 2u);
  // Answers both held requests with status 200, which lets the first read finish.
  m_server->ReleaseHeld(200);
  ASSERT_TRUE(Answered(first));
  // The read's slot frees when its task ends, just after the answer's event went out.
  EXPECT_TRUE(test::WaitUntil([&] { return m_client->GetUsers() != -1; }));
}

// Sends ids full of URL syntax and checks them twice: in the raw path, where each must be escaped,
// and in the server's decoded segments, where each must come back whole.
TEST_F(RestOperations, IdsStayInTheirPathSegmentAndAddressesInTheirQueryValue) {
  struct Case {
    std::wstring id;
    std::string encoded;
  };
  // Letters, digits and ". ~ _ -" stay as they are, and everything else is escaped byte by byte in
  // UTF-8, so each Cyrillic letter becomes two escapes. In "a/../b" the dots remain but the
  // slashes become %2F, which leaves no ".." segment to resolve. The percent sign in "50%" is
  // escaped itself, so that it is not taken for the start of an escape.
  for (const Case& c : {Case{L"a b", "a%20b"}, Case{L"50%", "50%25"}, Case{L"a+b", "a%2Bb"},
                        Case{L"a/../b", "a%2F..%2Fb"}, Case{L"x?y=1", "x%3Fy%3D1"}, Case{L"x#y", "x%23y"},
                        Case{L"Пульт", "%D0%9F%D1%83%D0%BB%D1%8C%D1%82"}, Case{L"a.b~c_d-e", "a.b~c_d-e"}}) {
    SCOPED_TRACE(text::UTF16_UTF8(c.id));
    const int id = m_client->RemoveDevice(c.id);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(Answered(id));
    const auto requests = m_server->Requests();
    // RemoveDevice is the only DELETE this test sends, so the newest DELETE belongs to the current
    // case.
    const auto sent =
        std::find_if(requests.rbegin(), requests.rend(), [](const auto& r) { return r.method == "DELETE"; });
    ASSERT_NE(sent, requests.rend());
    EXPECT_EQ(sent->rawPath, "/api/device/" + c.encoded);
    // For "x?y=1" an unescaped question mark would end the path and leave "y=1" here.
    EXPECT_EQ(sent->query, "");
    // Exactly three segments, with the id as the last: an unescaped slash in "a/../b" would change
    // their number.
    EXPECT_EQ(sent->segments, (std::vector<std::string>{"api", "device", text::UTF16_UTF8(c.id)}));
  }
  // Holds the characters that could end or split a query value: "&" would start a second
  // parameter, "#" would cut off the rest as a fragment.
  const std::wstring address = L"sip:a b&x=1#f?g+h@host";
  const int call = m_client->MakeSipCall(L"a/b", address);
  ASSERT_NE(call, -1);
  ASSERT_TRUE(Answered(call));
  const auto requests = m_server->Requests();
  const auto sent = std::find_if(requests.rbegin(), requests.rend(), [](const auto& r) { return r.method == "PUT"; });
  ASSERT_NE(sent, requests.rend());
  EXPECT_EQ(sent->segments, (std::vector<std::string>{"api", "abonent", "a/b", "sip", "make_call"}));
  const auto query = web::uri::split_query(sent->query);
  // One pair means that the "&x=1" inside the address did not become a parameter of its own.
  ASSERT_EQ(query.size(), 1u);
  EXPECT_EQ(web::uri::decode(query.at("sip_address")), text::UTF16_UTF8(address));
  EXPECT_TRUE(m_log.WaitFor(L"Made sip call: a/b"));
}

TEST_F(RestOperations, ReadsDeliverTheirRecords) {
  // The inputs carry the id they were asked for; the layout list leaves out entries without a
  // usable id; the password policy is read without a session header.
  const int gpi = m_client->GetGPI(L"dev 1");
  const auto inputs = m_sender.WaitFor<Ev::RestClientDataReceived>([gpi](const auto& e) { return e.requestId == gpi; });
  ASSERT_TRUE(inputs);
  // get_if gives null if the event carries another record type, so both the pointer and the shared
  // pointer behind it are checked before use.
  const auto* data = std::get_if<std::shared_ptr<RestApi::DeviceGPIData>>(&inputs->result);
  ASSERT_TRUE(data && *data);
  EXPECT_EQ((*data)->DeviceId, L"dev 1");
  ASSERT_EQ((*data)->Data.size(), 1u);
  EXPECT_EQ(Last("GET", "/api/gpi/dev 1").rawPath, "/api/gpi/dev%201");

  // One call leads to several requests: first the list, then a read for each entry with a usable
  // id. The result is told under the id of the call, once the layouts have been fetched.
  const int layouts = m_client->GetMatrixLayouts();
  const auto list =
      m_sender.WaitFor<Ev::RestClientDataReceived>([layouts](const auto& e) { return e.requestId == layouts; });
  ASSERT_TRUE(list);
  const auto* got = std::get_if<Ev::SharedList<RestApi::Layout>>(&list->result);
  ASSERT_TRUE(got && *got);
  ASSERT_EQ((*got)->size(), 1u);
  const auto requests = m_server->Requests();
  // rfind with position 0 tests for a prefix. The list's own path, "/api/layouts", does not match
  // because the prefix ends in a slash, so only reads of single layouts are counted.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const auto& r) { return r.path.rfind("/api/layout/", 0) == 0; }),
            1);
  EXPECT_EQ(m_server->Count("GET", "/api/layout/lay-1"), 1u);
  // One line for the entry with the empty id and one for "..".
  EXPECT_EQ(m_log.Count(L"a layout without a usable id left out"), 2u);
  EXPECT_TRUE(m_log.WaitFor(L"Matrix layouts received"));

  const int policy = m_client->GetPasswordPolicyConfig();
  ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientDataReceived>([policy](const auto& e) { return e.requestId == policy; }));
  EXPECT_EQ(Last("GET", "/api/server/shared_config/password_policy").headers.count(sim::kSessionHeader), 0u);

  // A list read whose answer is no array fails instead of delivering an empty list.
  m_server->AddScript({sim::Script::Raw, "", "GET", "/api/users", 200, "{}", 1, 0, "", 1});
  const int users = WhenFree([&] { return m_client->GetUsers(); });
  ASSERT_NE(users, -1);
  ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientRequestError>([users](const auto& e) { return e.requestId == users; }));
  EXPECT_TRUE(m_sender.Of<Ev::RestClientDataReceived>([users](const auto& e) { return e.requestId == users; }).empty());
}

TEST_F(RestOperations, EachReadDeliversItsRecordAndLogsItsLine) {
  struct Row {
    const char* name;
    std::function<int()> call;
    std::string path;
    std::wstring logLine;
    // The addresses of server A. A row for server B must name its own pair, because the address is
    // checked in each row.
    std::vector<std::string> addresses = {"127.0.0.1", "127.0.0.2"};
  };
  using Redundancy::RedundancyRoleA;
  using Redundancy::RedundancyRoleB;
  const std::vector<Row> rows = {
      {"server B configuration",
       [&] { return m_client->GetServerConfiguration(RedundancyRoleB); },
       "/api/server/config",
       L"Server B Configuration Received",
       {"127.0.0.3", "127.0.0.4"}},
      {"server A redundancy", [&] { return m_client->GetReduParams(RedundancyRoleA); }, "/api/server/redundancy/state",
       L"Server ARedundancy Params Received Active"},
      {"server A statistics", [&] { return m_client->GetServerStatistics(RedundancyRoleA); }, "/api/server_statistics",
       L"Server AStatistics Received"},
      {"device metrics", [&] { return m_client->GetDeviceMetrics(L"dev 1"); }, "/api/device/dev 1/metrics",
       L"Device dev 1 metrics Received"},
      {"sessions", [&] { return m_client->GetSessionsInfo(); }, "/api/sessions", L"Sessions Info Received"},
      {"tests config", [&] { return m_client->GetDeviceDiagnosticTestsConfig(); }, "/api/diagnostic_ui/tests_config",
       L"Device diagnostic tests config received"},
      {"tests state", [&] { return m_client->GetDeviceDiagnosticTestsState(); }, "/api/diagnostic_ui/tests_state",
       L"Device diagnostic tests state received"},
      {"sine detector", [&] { return m_client->GetSinusDetectorCommonConfig(); }, "/api/sinus_detector/common_config",
       L"Sinus detector common config received"},
      {"sine detector states", [&] { return m_client->GetSinusDetectorAbonentStates(); },
       "/api/sinus_detector/abonent_states", L"Sinus detector abonent states received"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int id = row.call();
    ASSERT_NE(id, -1);
    const auto data = m_sender.WaitFor<Ev::RestClientDataReceived>([id](const auto& e) { return e.requestId == id; });
    ASSERT_TRUE(data);
    // The result is a variant, and its first alternative does not count as a delivered record.
    EXPECT_NE(data->result.index(), 0u);
    // The poller reads the redundancy state over the same path but without a session. Without the
    // last argument its request could be taken for the one made by the GetReduParams row.
    const sim::RequestRecord sent = Last("GET", row.path, true);
    EXPECT_NE(std::find(row.addresses.begin(), row.addresses.end(), sent.address), row.addresses.end()) << sent.address;
    EXPECT_TRUE(m_log.WaitFor(L"RestClient: " + row.logLine)) << text::UTF16_UTF8(row.logLine);
  }
  // A record answer that is no JSON: event 12, then event 10, no data, no log line.
  m_server->AddScript({sim::Script::Raw, "", "GET", "/api/device/dev 1/metrics", 200, "oops", 1, 0, "", 1});
  // The table has already asked for metrics once, and that request may still hold its slot.
  const int bad = WhenFree([&] { return m_client->GetDeviceMetrics(L"dev 1"); });
  ASSERT_NE(bad, -1);
  ASSERT_TRUE(m_sender.WaitFor<Ev::RestClientRequestError>([bad](const auto& e) { return e.requestId == bad; }));
  // No wait is needed: the success event comes before the error that has just been seen.
  EXPECT_FALSE(m_sender.Of<Ev::RestClientRequestSuccess>([bad](const auto& e) { return e.requestId == bad; }).empty());
  EXPECT_TRUE(m_sender.Of<Ev::RestClientDataReceived>([bad](const auto& e) { return e.requestId == bad; }).empty());
}

// The login window asks for the password policy the moment it hears that the server is Active;
// that request must outlive the client's own reaction to the same state (its work reset).
TEST(RestPollState, ARequestMadeOnHearingTheServerActiveIsAnswered) {
  ASSERT_TRUE(test::TestCertificates().ok());
  sim::Config config = test::PairConfig(test::TestCertificates().good);
  config.routes.push_back(
      {"GET", "/api/server/shared_config/password_policy", 200, "{}", "application/json", 0, false});
  // Built by hand and not with the fixture, because the handler has to be in place before the
  // client starts, and the request is made without a login.
  sim::Server server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  test::RecordingSender sender;
  RestClient client(sender);
  client.SetAutoLoadInitialData(false);
  // Written by the handler, which may run on a thread of the client, and read by the test, hence
  // atomic. The value -1 means that no request has been taken yet.
  std::atomic<int> policy{-1};
  // Set before Init and Start, so the first report of an active server cannot be missed. The
  // handler calls back into the client while that client is still telling the event, which is the
  // situation under test.
  sender.OnFire([&](const std::shared_ptr<Sync::Event>& event) {
    const auto poll = std::dynamic_pointer_cast<Ev::RestClientPollStateEvent>(event);
    // Events of other types give a null pointer and are passed over. If the call is refused,
    // policy stays at -1 and the next poll event tries again; once it is taken, later events ask
    // nothing.
    if (poll && poll->data.GetCurrentServerState() == Redundancy::ServicesControlActive && policy.load() == -1)
      policy = client.GetPasswordPolicyConfig();
  });
  ASSERT_TRUE(client.Init(test::PairClientInfo(server)).IsOk());
  ASSERT_TRUE(client.Start().IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return policy.load() != -1; }));
  const int id = policy.load();
  // The record comes after the success event: wait for it or for the error.
  ASSERT_TRUE(test::WaitUntil([&] {
    return !sender.Of<Ev::RestClientDataReceived>([id](const auto& e) { return e.requestId == id; }).empty() ||
           !sender.Of<Ev::RestClientRequestError>([id](const auto& e) { return e.requestId == id; }).empty();
  }));
  EXPECT_FALSE(sender.Of<Ev::RestClientDataReceived>([id](const auto& e) { return e.requestId == id; }).empty());
  EXPECT_TRUE(sender.Of<Ev::RestClientRequestError>([id](const auto& e) { return e.requestId == id; }).empty());
  // Removes the handler, so events told while the client stops do not call back into it.
  sender.OnFire({});
  client.Stop();
}

// A list above the answer limit fails its request: no success is told for it (success comes only
// once the whole body is read), its request error is, and a note names the request and the limit.
TEST_F(RestOperations, AnAnswerAboveTheLimitFailsItsRequestAndNamesTheLimit) {
  // Small enough to be exceeded by a modest list, while the "[]" from SetUp still fits.
  Web::SetMaxAnswerBytes(4096);
  // Builds a valid array of 1000 entries, 17891 bytes in all and so more than four times the
  // limit. As the JSON is well formed, its size is the only reason to fail.
  std::string big = "[";
  for (int i = 0; i < 1000; ++i)
    big += std::string(i == 0 ? "" : ",") + R"({"Id":"user-)" + std::to_string(i) + R"("})";
  big += "]";
  // The same body is sent in two ways, since a limit that is checked only against an announced
  // size would miss an answer that arrives bit by bit.
  for (const sim::Script::Kind kind : {sim::Script::Raw, sim::Script::Trickle}) {
    SCOPED_TRACE(kind == sim::Script::Raw ? "announced" : "streamed");
    m_server->AddScript({kind, "", "GET", "/api/users", 200, big, 4, 0, "", 1});
    const int id = WhenFree([&] { return m_client->GetUsers(); });
    ASSERT_NE(id, -1);
    ASSERT_TRUE(Answered(id));
    EXPECT_TRUE(m_sender.Of<Ev::RestClientRequestSuccess>([id](const auto& e) { return e.requestId == id; }).empty());
    EXPECT_TRUE(m_sender.Of<Ev::RestClientDataReceived>([id](const auto& e) { return e.requestId == id; }).empty());
    // The note is an event separate from the request's error and may come after it, so it gets its
    // own wait.
    ASSERT_TRUE(test::WaitUntil([&] { return !m_sender.Of<Sync::ErrorNotifyEvent>().empty(); }));
    const auto notes = m_sender.Of<Sync::ErrorNotifyEvent>();
    EXPECT_EQ(notes.back()->code, RestApi::kErrorAnswerTooLarge);
    EXPECT_NE(notes.back()->text.find(L" failed: the answer is larger than the limit of 4096 bytes"),
              std::wstring::npos)
        << text::UTF16_UTF8(notes.back()->text);
    // The expected name comes from the converter for request types, so the test does not repeat
    // its wording.
    EXPECT_NE(notes.back()->text.find(RestApi::RestClientRequestTypeConv().ToStr(K::UsersListRequest)),
              std::wstring::npos);
    // Without this the second round would find the note of the first and pass without one of its
    // own.
    m_sender.Clear();
  }
  // The limit is not a setting of this client but is set through a free function, so tests that
  // run later in the same process would otherwise inherit the 4096 bytes.
  Web::SetMaxAnswerBytes(Web::kDefaultMaxAnswerBytes);
  // The route's short answer now succeeds, which shows that the two failures left the client
  // usable.
  const int id = WhenFree([&] { return m_client->GetUsers(); });
  ASSERT_NE(id, -1);
  ASSERT_TRUE(Answered(id));
  EXPECT_FALSE(m_sender.Of<Ev::RestClientRequestSuccess>([id](const auto& e) { return e.requestId == id; }).empty());
}

}  // namespace
