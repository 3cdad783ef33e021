// The simulator seen through a bare HTTP client: fixtures, the session table, the redundancy
// state, scripted answers, the request log and HTTPS.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

// After gtest: the library's text macros would clash with gtest's internals.
#include <cpprest/http_client.h>

#include "base/TempDir.h"
#include "sim/SimCerts.h"
#include "sim/SimFixture.h"
#include "sim/SimServer.h"
#include "sim/SimSession.h"

namespace {

using web::http::methods;

struct Exchange {
  int status = 0;
  std::string body;
};

Exchange Send(const std::string& base, const std::string& method, const std::string& path,
              const std::string& session = {}, const std::string& body = {}) {
  web::http::client::http_client_config config;
  config.set_timeout(std::chrono::seconds(10));
  config.set_validate_certificates(false);
  web::http::client::http_client client(base, config);
  web::http::http_request request(method);
  request.set_request_uri(path);
  if (!session.empty()) request.headers().add(sim::kSessionHeader, session);
  if (!body.empty()) request.set_body(body, "application/json");
  web::http::http_response response = client.request(request).get();
  return {response.status_code(), response.extract_string(true).get()};
}

std::string Unquote(std::string text) {
  std::erase(text, '"');
  return text;
}

class SimFixtureServer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim::LoadFixture(std::string(IC_SIM_FIXTURES) + "/two-servers.json", m_config, &error)) << error;
    m_server = std::make_unique<sim::Server>(m_config);
    ASSERT_TRUE(m_server->Start(&error)) << error;
  }
  std::string Base(int address = 1) const { return m_server->BaseUrl("127.0.0." + std::to_string(address)); }

  sim::Config m_config;
  std::unique_ptr<sim::Server> m_server;
};

TEST_F(SimFixtureServer, OneSessionTableForAllAddresses) {
  EXPECT_EQ(Send(Base(), methods::GET, "/api/pfl").status, 401);
  EXPECT_EQ(Send(Base(), methods::POST, "/api/authorization", {}, R"({"Login":"admin","Password":"wrong"})").status,
            401);
  const Exchange login =
      Send(Base(3), methods::POST, "/api/authorization", {}, R"({"Login":"admin","Password":"admin-pass"})");
  ASSERT_EQ(login.status, 200);
  const std::string session = Unquote(login.body);
  EXPECT_EQ(m_server->LoginOfSession(session), "admin");
  const Exchange pfl = Send(Base(2), methods::GET, "/api/pfl", session);
  EXPECT_EQ(pfl.status, 200);
  EXPECT_NE(pfl.body.find("abonent-1"), std::string::npos);
  EXPECT_EQ(Send(Base(4), methods::DEL, "/api/authorization", session).status, 200);
  EXPECT_EQ(Send(Base(), methods::GET, "/api/pfl", session).status, 401);
  EXPECT_EQ(Send(Base(), methods::GET, "/api/ping").body, "pong");
}

TEST_F(SimFixtureServer, RedundancyStatePerAddressChangesLive) {
  EXPECT_NE(Send(Base(1), methods::GET, sim::kRedundancyPath).body.find("\"Active\""), std::string::npos);
  m_server->SetServerState("127.0.0.1", "Standby");
  const Exchange changed = Send(Base(1), methods::GET, sim::kRedundancyPath);
  EXPECT_NE(changed.body.find("\"ServerState\":\"Standby\""), std::string::npos) << changed.body;
  m_server->RemoveRedundancy("127.0.0.1");
  EXPECT_EQ(Send(Base(1), methods::GET, sim::kRedundancyPath).status, 404);
  EXPECT_EQ(Send(Base(3), methods::GET, sim::kRedundancyPath).status, 200);
}

TEST_F(SimFixtureServer, ScriptsAnswerInsteadOfTheRoutesAndTheLogKeepsEveryRequest) {
  m_server->AddScript({sim::Script::Status, "", "", "/api/ping", 503, sim::ErrorBody("Busy", 7, "later"), 1, 0, "", 1});
  m_server->AddScript({sim::Script::Raw, "127.0.0.2", "", "/api/ping", 0, "not json", 1, 0, "", -1});
  EXPECT_EQ(Send(Base(1), methods::GET, "/api/ping").status, 503);
  EXPECT_EQ(Send(Base(1), methods::GET, "/api/ping").body, "pong");  // the first script was used up
  EXPECT_EQ(Send(Base(2), methods::GET, "/api/ping").body, "not json");
  const Exchange put = Send(Base(1), methods::PUT, "/api/some%20thing?x=1", "s-1", "{}");
  EXPECT_EQ(put.status, 404) << put.body;
  const auto requests = m_server->Requests();
  ASSERT_EQ(requests.size(), 4u);
  const sim::RequestRecord& last = requests.back();
  EXPECT_EQ(last.address, "127.0.0.1");
  EXPECT_EQ(last.method, "PUT");
  EXPECT_EQ(last.rawPath, "/api/some%20thing");
  EXPECT_EQ(last.path, "/api/some thing");
  EXPECT_EQ(last.query, "x=1");
  EXPECT_EQ(last.headers.at(sim::kSessionHeader), "s-1");
  EXPECT_EQ(last.body, "{}");
  EXPECT_EQ(last.status, 404);
}

// A script that names a body text passes over another request to its path, which is answered as
// usual, and answers the one meant, once.
TEST_F(SimFixtureServer, AScriptForOneBodyPassesOverTheOthers) {
  sim::Script refuse{sim::Script::Status, "", "PUT", "/api/ping", 409, sim::ErrorBody("Taken", 409, ""), 1, 0, "", 1};
  refuse.bodyContains = R"("Name":"meant")";
  m_server->AddScript(refuse);
  const int usual = Send(Base(), methods::PUT, "/api/ping", {}, R"({"Name":"earlier"})").status;
  EXPECT_NE(usual, 409);
  EXPECT_EQ(Send(Base(), methods::PUT, "/api/ping", {}, R"({"Name":"meant"})").status, 409);
  EXPECT_EQ(Send(Base(), methods::PUT, "/api/ping", {}, R"({"Name":"meant"})").status, usual);
}

TEST_F(SimFixtureServer, SilenceHoldsTheAnswerUntilReleased) {
  m_server->AddScript({sim::Script::Silence, "", "", "/api/ping", 0, "", 1, 0, "", 1});
  auto pending = pplx::create_task([this] { return Send(Base(), methods::GET, "/api/ping").status; });
  ASSERT_TRUE(m_server->WaitForHeld(1));
  EXPECT_FALSE(pending.is_done());
  m_server->ReleaseHeld(504);
  EXPECT_EQ(pending.get(), 504);
}

TEST(SimServerTls, ServesHttpsAndRefusesToStartWithoutItsKeyFiles) {
  const test::TempDir temp;
  const std::string folder = temp.path();
  sim::Certificates certs(folder);
  ASSERT_TRUE(certs.ok());
  sim::Config config;
  config.tls = true;
  config.certFile = certs.good.cert;
  config.keyFile = folder + "/missing.key";
  std::string error;
  EXPECT_FALSE(sim::Server(config).Start(&error));
  EXPECT_NE(error.find("key"), std::string::npos);

  config.keyFile = certs.good.key;
  config.routes.push_back({"GET", "/api/ping", 200, "pong", "text/plain", 0, false});
  sim::Server server(config);
  ASSERT_TRUE(server.Start(&error)) << error;
  EXPECT_EQ(Send(server.BaseUrl("127.0.0.1"), methods::GET, "/api/ping").body, "pong");
  server.Stop();
  std::filesystem::remove_all(folder);
}

// A port the server chose that another program takes on one of its addresses before it listens
// there: it chooses another, and so does the session server. A port it was given stays, and the
// reason it cannot listen is told.
int g_heldPort = 0;
std::atomic<int> g_choices{0};
int HeldPortFirst() { return ++g_choices == 1 ? g_heldPort : sim::FreePort(); }

TEST(SimServerPorts, AChosenPortTakenOnAnotherAddressIsChosenAgain) {
  // This test's own listener on 127.0.0.2, at a port 127.0.0.1 has free.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(fd, 1), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  g_heldPort = ntohs(address.sin_port);
  const sim::PortChooser before = sim::SetPortChooser(&HeldPortFirst);

  sim::Config config;
  config.addresses = {"127.0.0.1", "127.0.0.2"};
  sim::Server server(config);
  std::string error;
  EXPECT_TRUE(server.Start(&error)) << error;
  EXPECT_NE(server.Port(), g_heldPort);
  EXPECT_EQ(g_choices.load(), 2);
  server.Stop();

  g_choices = 0;
  sim::SessionServer session;
  EXPECT_TRUE(session.Start({"127.0.0.1", "127.0.0.2"}, 0, &error)) << error;
  EXPECT_NE(session.Port(), g_heldPort);
  EXPECT_EQ(g_choices.load(), 2);
  session.Stop();

  config.port = g_heldPort;
  sim::Server given(config);
  EXPECT_FALSE(given.Start(&error));
  EXPECT_NE(error.find("127.0.0.2:" + std::to_string(g_heldPort)), std::string::npos) << error;
  sim::SetPortChooser(before);
  ::close(fd);
}

}  // namespace
