// The HTTPS client wrapper against the simulator: which server certificates it refuses, the CA
// file (read again when it changes), and the time-out that bounds a whole exchange.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

#include "RestTestSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "rest/HttpClient.h"
#include "rest/RestHelper.h"
#include "support/PortGuard.h"

namespace {

const sim::Route kPing{"GET", "/api/ping", 200, "pong", "text/plain", 0, false};

std::unique_ptr<sim::Server> StartServer(bool tls, const sim::CertFiles& cert) {
  sim::Config config;
  config.tls = tls;
  config.certFile = cert.cert;
  config.keyFile = cert.key;
  config.routes = {kPing};
  auto server = std::make_unique<sim::Server>(config);
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
  return server;
}

// The answer's body, or the error text prefixed with "error: ". These cases are about certificates,
// not time: a loaded machine (sanitizer builds in parallel) gets a minute per exchange.
std::string Ping(const std::string& base, bool verify = true) {
  try {
    auto client = Web::HttpClient::Create(web::uri(base), verify, boost::asio::ssl::context_base::tlsv13, 60000);
    Web::RequestDeadline deadline(pplx::cancellation_token::none(), client->TimeoutMs());
    web::http::http_response response = deadline.Await(client->request("GET", "/api/ping", deadline.Token()));
    return deadline.ReadBody(response);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(HttpClient, RefusesServerCertificatesThatDoNotProveTheAddress) {
  const sim::Certificates& certs = test::TestCertificates();
  ASSERT_TRUE(certs.ok());
  struct Case {
    const char* name;
    const sim::CertFiles& cert;
    bool accepted;
  };
  for (const Case& c :
       {Case{"good", certs.good, true}, Case{"untrusted CA", certs.untrusted, false},
        Case{"wrong address", certs.wrongAddress, false},
        Case{"address only in the common name", certs.commonNameOnly, false}, Case{"expired", certs.expired, false}}) {
    auto server = StartServer(true, c.cert);
    const std::string answer = Ping(server->BaseUrl("127.0.0.1"));
    EXPECT_EQ(answer == "pong", c.accepted) << c.name << ": " << answer;
  }
  auto untrusted = StartServer(true, certs.untrusted);
  EXPECT_EQ(Ping(untrusted->BaseUrl("127.0.0.1"), false), "pong");  // verification switched off
}

TEST(HttpClient, AMissingCaFileFailsHttpsRequestsWithAnErrorNamingIt) {
  const sim::Certificates& certs = test::TestCertificates();
  ASSERT_TRUE(certs.ok());
  const std::string trusted = Web::GetCaPemPath();
  Web::SetCaPemPath("no-such-folder/ca.pem");
  auto https = StartServer(true, certs.good);
  const std::string answer = Ping(https->BaseUrl("127.0.0.1"));
  auto http = StartServer(false, {});
  const std::string plain = Ping(http->BaseUrl("127.0.0.1"));
  Web::SetCaPemPath(trusted);
  EXPECT_NE(answer.find("no-such-folder/ca.pem"), std::string::npos) << answer;
  EXPECT_EQ(plain, "pong");  // plain HTTP loads no trust material
}

// The trust material is read once for many connections: a CA file that appears or changes is
// still read again by the next connection.
TEST(HttpClient, ACaFileThatChangesIsReadAgainByTheNextConnection) {
  const sim::Certificates& certs = test::TestCertificates();
  ASSERT_TRUE(certs.ok());
  test::TempDir folder;
  const std::string caFile = folder.path() + "/ca.pem";
  const std::string trusted = Web::GetCaPemPath();
  Web::SetCaPemPath(caFile);
  auto server = StartServer(true, certs.good);
  const std::string missing = Ping(server->BaseUrl("127.0.0.1"));
  std::filesystem::copy_file(certs.caFile, caFile);
  const std::string found = Ping(server->BaseUrl("127.0.0.1"));
  const std::string again = Ping(server->BaseUrl("127.0.0.1"));
  {
    // Another certificate in its place: the server's certificate is refused again.
    std::ifstream other(certs.untrusted.cert);
    std::ofstream(caFile, std::ios::trunc) << other.rdbuf();
  }
  const std::string replaced = Ping(server->BaseUrl("127.0.0.1"));
  Web::SetCaPemPath(trusted);
  EXPECT_NE(missing.find(caFile), std::string::npos) << missing;
  EXPECT_EQ(found, "pong");
  EXPECT_EQ(again, "pong");
  EXPECT_NE(replaced, "pong");
}

TEST(HttpClient, RelativeTrustPathsAreReadUnderTheWorkingFolderNotTheCurrentOne) {
  const sim::Certificates& certs = test::TestCertificates();
  ASSERT_TRUE(certs.ok());
  const std::string working = text::UTF16_UTF8(Environment()->GetWorkingPath());
  std::filesystem::create_directories(working + "/certs/rest");
  std::filesystem::copy_file(certs.caFile, working + "/certs/rest/ca.pem",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string trusted = Web::GetCaPemPath();
  Web::SetCaPemPath("certs/rest/ca.pem");
  // Started from elsewhere, as a console started from a checkout's root is.
  const std::filesystem::path before = std::filesystem::current_path();
  test::TempDir elsewhere;
  std::filesystem::current_path(elsewhere.path());
  auto server = StartServer(true, certs.good);
  const std::string answer = Ping(server->BaseUrl("127.0.0.1"));
  const auto client =
      Web::HttpClient::Create(web::uri(server->BaseUrl("127.0.0.1")), true, boost::asio::ssl::context_base::tlsv13);
  std::filesystem::current_path(before);
  Web::SetCaPemPath(trusted);
  EXPECT_EQ(answer, "pong");
  EXPECT_EQ(client->CaFile(), working + "/certs/rest/ca.pem");
  EXPECT_EQ(client->CaFolder(), working + "/");
}

TEST(HttpClient, ATrickledAnswerIsCutAtTheTimeOutForTheWholeExchange) {
  auto server = StartServer(false, {});
  // Each piece comes well within the library's per-read timer; the whole body would take 7 s.
  server->AddScript({sim::Script::Trickle, "", "", "/api/ping", 200, std::string(70, 'x'), 10, 700, "", -1});
  auto client =
      Web::HttpClient::Create(web::uri(server->BaseUrl("127.0.0.1")), true, boost::asio::ssl::context_base::tlsv13);
  Web::RequestDeadline deadline(pplx::cancellation_token::none(), client->TimeoutMs());
  try {
    web::http::http_response response = deadline.Await(client->request("GET", "/api/ping", deadline.Token()));
    ADD_FAILURE() << "the whole body arrived: " << deadline.ReadBody(response);
  } catch (const web::http::http_exception& e) {
    EXPECT_EQ(e.error_code().value(), 110) << e.what();
  }
  EXPECT_TRUE(deadline.Expired());
}

// The answer limit holds for a body its length announces and for one streamed without a length
// (chunked): above it the exchange ends with the error naming the limit; at it the body is read.
TEST(HttpClient, ABodyAboveTheAnswerLimitIsRefusedWhetherAnnouncedOrStreamed) {
  auto server = StartServer(false, {});
  auto client =
      Web::HttpClient::Create(web::uri(server->BaseUrl("127.0.0.1")), true, boost::asio::ssl::context_base::tlsv13);
  const auto read = [&](std::uint64_t limit) {
    Web::RequestDeadline deadline(pplx::cancellation_token::none(), client->TimeoutMs());
    web::http::http_response response = deadline.Await(client->request("GET", "/api/ping", deadline.Token()));
    try {
      return deadline.ReadBody(response, limit);
    } catch (const Web::AnswerTooLarge& e) {
      EXPECT_EQ(e.Limit(), limit);
      return std::string("error: ") + e.what();
    }
  };
  const std::string body(5000, 'x');
  for (const sim::Script::Kind kind : {sim::Script::Raw, sim::Script::Trickle}) {
    SCOPED_TRACE(kind == sim::Script::Raw ? "announced" : "streamed");
    server->AddScript({kind, "", "", "/api/ping", 200, body, 8, 0, "", 2});
    EXPECT_EQ(read(4999), "error: the answer is larger than the limit of 4999 bytes");
    EXPECT_EQ(read(5000), body);
  }
  EXPECT_EQ(Web::AnswerTooLarge::LimitText(std::uint64_t(256) << 20), "256 MiB");
  EXPECT_EQ(Web::AnswerTooLarge::LimitText(std::uint64_t(3) << 19), "1.5 MiB");
}

}  // namespace

// Stopping the work abandons an exchange instead of cancelling it through the library (whose
// cancellation closes the socket under its own thread): the wait ends at once, the exchange ends
// later in the background; work stopped before the exchange began sends nothing.
TEST(HttpClient, StoppedWorkAbandonsItsExchangeAndSendsNothingNew) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "https" : "http");
    const sim::Certificates& certs = test::TestCertificates();
    ASSERT_TRUE(certs.ok());
    auto server = StartServer(tls, certs.good);
    server->AddScript({sim::Script::Silence, "", "GET", "/api/held", 0, "", 1, 0, "", 1});
    auto client = Web::HttpClient::Create(web::uri(server->BaseUrl("127.0.0.1")), true,
                                          boost::asio::ssl::context_base::tlsv13, 60000);
    pplx::cancellation_token_source work;
    auto waiting = std::async(std::launch::async, [&] {
      Web::RequestDeadline deadline(work.get_token(), client->TimeoutMs());
      try {
        deadline.Await(client->request("GET", "/api/held", deadline.Token()));
        return std::string("answered");
      } catch (const pplx::task_canceled&) {
        return std::string("cancelled");
      } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
      }
    });
    ASSERT_TRUE(server->WaitForHeld(1));
    work.cancel();
    EXPECT_EQ(waiting.get(), "cancelled");  // well before the minute of the time-out

    Web::RequestDeadline stopped(work.get_token(), client->TimeoutMs());
    EXPECT_THROW(stopped.Await(client->request("GET", "/api/ping", stopped.Token())), pplx::task_canceled);
    EXPECT_EQ(Ping(server->BaseUrl("127.0.0.1")), "pong");
    EXPECT_EQ(server->Count("GET", "/api/ping"), 1u);  // only the ping sent after it
  }
}

// A redirect comes back as the answer it is: nothing is sent to where it points (the session
// header would go with it).
TEST(HttpClient, ARedirectIsTheAnswerAndIsNotFollowed) {
  const test::HeldPort port;  // the library's listener reads port 0 as the default port
  const std::string base = "http://127.0.0.1:" + std::to_string(port.Port());
  std::atomic<int> followed{0};
  web::http::experimental::listener::http_listener listener(web::uri(base + "/"));
  listener.support([&followed, base](web::http::http_request request) {
    if (request.relative_uri().path() == "/api/elsewhere") {
      ++followed;
      request.reply(web::http::status_codes::OK, "elsewhere").wait();
      return;
    }
    web::http::http_response moved(web::http::status_codes::Found);
    moved.headers().add("Location", base + "/api/elsewhere");
    request.reply(moved).wait();
  });
  listener.open().wait();
  auto client = Web::HttpClient::Create(web::uri(base), true, boost::asio::ssl::context_base::tlsv13, 60000);
  Web::RequestDeadline deadline(pplx::cancellation_token::none(), client->TimeoutMs());
  web::http::http_response response = deadline.Await(client->request("GET", "/api/ping", deadline.Token()));
  EXPECT_EQ(response.status_code(), web::http::status_codes::Found);
  deadline.ReadBody(response);
  listener.close().wait();
  EXPECT_EQ(followed.load(), 0);
}
