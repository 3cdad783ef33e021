// The server poller against a simulated pair on four addresses: the network rule, the current
// server, a lost server, a silent address and an address that forms no URL.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "RestTestSupport.h"
#include "base/utfconv.h"
#include "core/TestLog.h"
#include "net/TlsTrustPaths.h"
#include "rest/ServerPoller.h"

namespace {

using TolvaneCommon::RestPollState;

class PollerOnPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::TestCertificates().ok());
    m_server = std::make_unique<sim::Server>(test::PairConfig(test::TestCertificates().good));
    std::string error;
    ASSERT_TRUE(m_server->Start(&error)) << error;
    m_poller.SetPollStateCallback([this](RestPollState state) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_reports.push_back(state);
      m_changed.notify_all();
    });
    // Kept by the fixture, not by a test's locals: the poller's threads may still report after a
    // test body ends, until TearDown stops it.
    m_poller.SetProblemCallback([this](unsigned slot, const std::string&, const std::string& problem) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_problems[slot].push_back(problem);
    });
  }
  void TearDown() override { m_poller.Stop(true); }

  void Start(const TolvaneCommon::ServerPollerInfo& info) {
    m_poller.Init(info);
    ASSERT_TRUE(m_poller.Start().IsOk());
  }
  // The problems reported for `slot` so far.
  std::vector<std::string> Problems(unsigned slot) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_problems[slot];
  }
  // Forgets the reports so far.
  void ClearReports() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reports.clear();
  }
  // Waits (bounded) for a report that satisfies `match`.
  std::optional<RestPollState> WaitReport(const std::function<bool(const RestPollState&)>& match) {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::optional<RestPollState> found;
    m_changed.wait_for(lock, test::kWaitLimit, [&] {
      for (const auto& report : m_reports)
        if (match(report)) found = report;
      return found.has_value();
    });
    return found;
  }

  std::unique_ptr<sim::Server> m_server;
  TolvaneCommon::ServerPoller m_poller;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<RestPollState> m_reports;
  std::map<unsigned, std::vector<std::string>> m_problems;  // per slot, "" where one ended
};

constexpr auto Active = Redundancy::ServicesControlActive;
constexpr auto Standby = Redundancy::ServicesControlStandby;

TEST_F(PollerOnPair, ChoosesTheNetworkAndTheCurrentServerFromTheAnswers) {
  Start(test::PairClientInfo(*m_server));
  auto report = WaitReport([](const RestPollState& s) {
    return s.A.ServerState == Active && s.A.NetworkIdx == 0 && s.B.ServerState == Standby;
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetCurrentServer(), Redundancy::RedundancyRoleA);
  EXPECT_EQ(report->A.NetworkIdx, 0u);
  EXPECT_EQ(report->A.PartnerState, Standby);
  EXPECT_EQ(report->A.MainLinkState, Redundancy::StateConnected);
  EXPECT_TRUE(m_poller.GetActiveClient());
  EXPECT_EQ(*m_poller.GetRestServerUrl(), L"https://127.0.0.1:" + std::to_wstring(m_server->Port()));

  ClearReports();
  m_server->SetServerState("127.0.0.1", "Standby");  // A is Active only on network 2 now
  report = WaitReport([](const RestPollState& s) { return s.A.NetworkIdx == 1; });
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.ServerState, Active);
  EXPECT_EQ(m_poller.GetActiveUrlIdx(), 1u);

  ClearReports();
  for (const char* address : {"127.0.0.1", "127.0.0.2"}) m_server->SetServerState(address, "Standby");
  for (const char* address : {"127.0.0.3", "127.0.0.4"}) m_server->SetServerState(address, "Active");
  // Once both of B's networks answer Active, network 1 is chosen.
  report = WaitReport([](const RestPollState& s) {
    return s.GetCurrentServer() == Redundancy::RedundancyRoleB && s.B.NetworkIdx == 0;
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.ServerState, Standby);
  EXPECT_TRUE(test::WaitUntil([&] { return m_poller.GetActiveUrlIdx() == 2; }));
}

TEST_F(PollerOnPair, ALostServerIsReportedAfterItsGraceAndAnswersReturnAfterAStop) {
  Start(test::PairClientInfo(*m_server));
  ASSERT_TRUE(WaitReport([](const RestPollState& s) { return s.A.ServerState == Active; }));
  ClearReports();
  m_server->RemoveRedundancy("127.0.0.1");
  m_server->RemoveRedundancy("127.0.0.2");
  auto lost = WaitReport([](const RestPollState& s) { return s.GetCurrentServerState() != Active; });
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->B.ServerState, Standby);
  EXPECT_FALSE(m_poller.IsRestServerAvailableA());
  EXPECT_TRUE(m_poller.IsRestServerAvailableB());

  m_poller.Stop(false);  // keeps the answers and the reported state
  EXPECT_EQ(m_poller.GetReportedState(), *lost);
  m_poller.ResetState();
  EXPECT_EQ(m_poller.GetReportedState(), RestPollState{});
}

// While the silent address's request stands (its time-out lies beyond the test's waits), the
// other slots go on being polled and the server stays available.
TEST_F(PollerOnPair, ASilentAddressHoldsOnlyItsOwnSlot) {
  m_server->AddScript({sim::Script::Silence, "127.0.0.2", "GET", sim::kRedundancyPath, 0, "", 1, 0, "", -1});
  m_poller.SetRequestTimeoutMs(600000);
  Start(test::PairClientInfo(*m_server));
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, 4, test::kWaitLimit, "127.0.0.1"));
  EXPECT_EQ(m_server->Count("GET", sim::kRedundancyPath, "127.0.0.2"), 1u);
  EXPECT_TRUE(m_poller.IsRestServerAvailableA());
}

// After the client's time-out (the console's own) the slot is given up and polled again. A
// shorter one could end before a loaded machine has even sent the request.
TEST_F(PollerOnPair, ASilentAddressIsPolledAgainAfterItsTimeOut) {
  m_server->AddScript({sim::Script::Silence, "127.0.0.2", "GET", sim::kRedundancyPath, 0, "", 1, 0, "", -1});
  Start(test::PairClientInfo(*m_server));
  EXPECT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, 2, test::kWaitLimit, "127.0.0.2"));
}

// A refused address is told once and then only connected to, without the HTTP library (whose
// every new connection reads the system's trust store again), until it takes a connection.
TEST_F(PollerOnPair, ARefusedAddressIsAskedOfTheLibraryAgainOnlyOnceItListens) {
  constexpr const char* kSpare = "127.0.0.9";  // no listener of the pair's
  test::TestLog log;
  log.SetLogLevel(5);  // each failure of the library's request is logged at 5
  const auto seen = [this] { return Problems(3); };
  auto info = test::PairClientInfo(*m_server);
  info.ServerIpAddrB2 = text::UTF8_UTF16(kSpare);
  Start(info);
  ASSERT_TRUE(test::WaitUntil([&] { return !seen().empty(); }));
  const std::size_t polls = m_server->Count("GET", sim::kRedundancyPath, "127.0.0.3");
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, polls + 3, test::kWaitLimit, "127.0.0.3"));
  EXPECT_EQ(seen(), std::vector<std::string>{"connection refused or the address cannot be reached"});
  EXPECT_EQ(log.Count(L"GetReduState exception: (Server B, network 2)"), 1u)
      << "the library was asked again while the address refused";
  EXPECT_FALSE(m_poller.GetClient(3));
  EXPECT_TRUE(m_poller.IsRestServerAvailableB());

  // A bare listener on the address: the connect succeeds, so the library is asked again.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(m_server->Port()));
  ::inet_pton(AF_INET, kSpare, &address.sin_addr);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  EXPECT_TRUE(test::WaitUntil([&] { return m_poller.GetClient(3) != nullptr; }));
  m_poller.Stop(true);
  ::close(fd);
}

// Likewise while the CA file cannot be read: the failure is told again without the library, and
// once the file is there again the servers answer.
TEST_F(PollerOnPair, AnUnreadableCaFileIsToldOnceAndTheLibraryAskedOnlyOnceItIsThere) {
  test::TestLog log;
  log.SetLogLevel(5);
  const std::string ca = Web::GetCaPemPath();
  Web::SetCaPemPath(ca + ".missing");
  const auto seen = [this] { return Problems(0); };
  Start(test::PairClientInfo(*m_server));
  ASSERT_TRUE(test::WaitUntil([&] { return log.Count(L"GetReduState exception: (Server A, network 1)") == 1; }));
  ASSERT_TRUE(test::WaitUntil([&] { return log.Count(L"GetReduState exception:") >= 4; }));  // every slot once
  const std::size_t failures = log.Count(L"GetReduState exception:");
  // Three more rounds of polls, which must not ask the library (each round logs its start).
  const std::wstring round = L"ServerPoller: after creating poll tasks, after lock";
  const std::size_t rounds = log.Count(round);
  ASSERT_TRUE(test::WaitUntil([&] { return log.Count(round) >= rounds + 3; }));
  EXPECT_EQ(log.Count(L"GetReduState exception:"), failures);
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_NE(seen()[0].find("cannot load the CA file"), std::string::npos) << seen()[0];

  Web::SetCaPemPath(ca);
  EXPECT_TRUE(test::WaitUntil([&] { return seen().back().empty(); })) << "slot 0 never answered again";
  EXPECT_TRUE(WaitReport([](const RestPollState& s) { return s.A.ServerState == Active; }));
}

// Likewise while the server's certificate is not trusted: a handshake of the poller's own tells
// the failure again, and the library is asked once the certificate verifies.
TEST_F(PollerOnPair, AnUntrustedCertificateIsToldOnceAndTheLibraryAskedOnlyOnceItVerifies) {
  test::TestLog log;
  log.SetLogLevel(5);
  const std::string ca = Web::GetCaPemPath();
  Web::SetCaPemPath(test::TestCertificates().untrusted.cert);  // readable, signs nothing of the pair's
  const auto seen = [this] { return Problems(0); };
  Start(test::PairClientInfo(*m_server));
  ASSERT_TRUE(test::WaitUntil([&] { return log.Count(L"GetReduState exception:") >= 4; }));  // every slot once
  const std::size_t failures = log.Count(L"GetReduState exception:");
  ASSERT_TRUE(test::WaitUntil([&] { return log.Count(L"still not trusted: (Server A, network 1)") >= 3; }));
  EXPECT_EQ(log.Count(L"GetReduState exception:"), failures);
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_NE(seen()[0].find("is not trusted"), std::string::npos) << seen()[0];

  Web::SetCaPemPath(ca);
  EXPECT_TRUE(test::WaitUntil([&] { return seen().back().empty(); })) << "slot 0 never answered again";
  EXPECT_TRUE(WaitReport([](const RestPollState& s) { return s.A.ServerState == Active; }));
}

TEST_F(PollerOnPair, AnAddressThatFormsNoUrlLeavesItsSlotUnreachable) {
  test::TestLog log;
  auto info = test::PairClientInfo(*m_server);
  info.ServerIpAddrB2 = L"bad host name";
  Start(info);
  ASSERT_TRUE(WaitReport([](const RestPollState& s) { return s.B.ServerState == Standby; }));
  EXPECT_EQ(log.Count(L"(Server B, network 2) address forms no URL"), 1u);
  EXPECT_FALSE(m_poller.GetClient(3));
  EXPECT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, 2, test::kWaitLimit, "127.0.0.3"));
  EXPECT_EQ(m_server->Count("GET", sim::kRedundancyPath, "127.0.0.4"), 0u);
}

// Reconfiguring with the same address keeps its problem, so it is not reported a second time;
// an address taken away ends it.
TEST_F(PollerOnPair, AProblemIsReportedOnceWhileItsAddressIsKept) {
  m_server->AddScript(
      {sim::Script::Raw, "127.0.0.2", "GET", sim::kRedundancyPath, 200, "<html>busy</html>", 1, 0, "", -1});
  const auto seen = [this] { return Problems(1); };
  auto info = test::PairClientInfo(*m_server);
  Start(info);
  ASSERT_TRUE(test::WaitUntil([&] { return !seen().empty(); }));
  // Reconfigured as the REST client does it: stopped (no poll in flight), set up, started.
  const auto reconfigure = [&] {
    m_poller.Stop(false);
    Start(info);
  };
  reconfigure();
  const std::size_t polls = m_server->Count("GET", sim::kRedundancyPath, "127.0.0.2");
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, polls + 2, test::kWaitLimit, "127.0.0.2"));
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_FALSE(seen()[0].empty());
  info.ServerIpAddrA2.clear();
  reconfigure();
  const std::vector<std::string> ended{seen()[0], ""};
  EXPECT_EQ(seen(), ended);
  // Polls of the pair go on; the address taken away reports nothing more.
  const std::size_t later = m_server->Count("GET", sim::kRedundancyPath, "127.0.0.1");
  ASSERT_TRUE(m_server->WaitForCount("GET", sim::kRedundancyPath, later + 2, test::kWaitLimit, "127.0.0.1"));
  EXPECT_EQ(seen(), ended);
}

}  // namespace
