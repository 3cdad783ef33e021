// Servers the console cannot use, against the simulator: each refusal becomes one entry of the
// error list naming the server and the reason, not one per poll, and no server turns Active.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "core/TestLog.h"
#include "rest/LoginParams.h"
#include "sim/SimSession.h"

namespace {

using namespace TolVoder;

struct Row {
  const char* what;
  std::function<const sim::CertFiles&()> restCert;  // null: nothing listens
  std::function<void(sim::Server&)> script;
  const wchar_t* reason;  // what every entry says
  bool sessionLinks = false;
};

class ConnectionProblemsTest : public ::testing::Test {
 protected:
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::TestLog log;
};

QStringList Entries(const QSignalSpy& spy, const QString& part) {
  QStringList out;
  for (const QList<QVariant>& entry : spy)
    if (entry.at(1).toString().contains(part)) out << entry.at(1).toString();
  return out;
}

TEST_F(ConnectionProblemsTest, EachRefusalIsListedOnceAndNoServerTurnsActive) {
  const sim::Certificates& certs = test::TestCertificates();
  ASSERT_TRUE(certs.ok());
  // The process's one session-side certificate; only the last row listens for session links.
  ASSERT_TRUE(sim::SessionServer::InstallCertificate(certs.expired));
  log.SetLogLevel(5);
  const std::wstring caFile = std::wstring(certs.caFile.begin(), certs.caFile.end());
  const auto good = [&]() -> const sim::CertFiles& { return certs.good; };
  const auto silentStates = [](sim::Server& s) {
    s.AddScript({sim::Script::Silence, "", "GET", sim::kRedundancyPath, 0, "", 1, 0, "", -1});
  };
  const auto htmlStates = [](sim::Server& s) {
    s.AddScript({sim::Script::Raw, "", "GET", sim::kRedundancyPath, 200, "<html>busy</html>", 1, 0, "", -1});
  };
  const Row rows[] = {
      {"untrusted CA", [&]() -> const sim::CertFiles& { return certs.untrusted; }, {}, L"is not trusted"},
      {"wrong address in the certificate",
       [&]() -> const sim::CertFiles& { return certs.wrongAddress; },
       {},
       L"IP address mismatch"},
      {"nothing listening", {}, {}, L"connection refused or the address cannot be reached"},
      {"a silent server", good, silentStates, L"no answer within 5 s"},
      {"an answer that is not JSON", good, htmlStates, L"the answer is not a redundancy state"},
      {"an expired session-link certificate", good, {}, L"certificate has expired", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<sim::Server> rest;
    int port = test::RefusingPort();  // refused unless a row starts its server
    if (row.restCert) {
      sim::Config config = test::ConsolePairConfig();
      config.certFile = row.restCert().cert;
      config.keyFile = row.restCert().key;
      rest = std::make_unique<sim::Server>(config);
      std::string error;
      ASSERT_TRUE(rest->Start(&error)) << error;
      if (row.script) row.script(*rest);
      port = rest->Port();
    }
    sim::SessionServer links;
    auto profile = test::SimProfile(L"P1", port);
    if (row.sessionLinks) {
      std::string error;
      ASSERT_TRUE(links.Start({"127.0.0.1", "127.0.0.3"}, 0, &error)) << error;
      profile->ServerJsonTcpPortA = profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(links.Port());
    }
    test::GuiHarness h({{L"P1", profile}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    Ui::QmlBridge& bridge = h.Bridge();
    QSignalSpy entries(&bridge, &Ui::QmlBridge::newErrorAdded);
    int highest = 0;
    QObject::connect(&bridge, &Ui::QmlBridge::serverStateAChanged, [&](int s) { highest = std::max(highest, s); });
    QObject::connect(&bridge, &Ui::QmlBridge::serverStateBChanged, [&](int s) { highest = std::max(highest, s); });
    log.ClearRecords();
    ASSERT_TRUE(h.brain.Start());

    // One more refusal: a poll of A that the server saw or that failed in transport, or a
    // refused handshake of a session link.
    const std::wstring failedPoll = L"GetReduState exception: (Server A, network 1)";
    // A refused address is probed with a bare connect until it listens, and logged so.
    const std::wstring stillRefused = L"GetReduState still refused: (Server A, network 1)";
    // A refused certificate is checked by a handshake of the poller's own until it verifies.
    const std::wstring stillUntrusted = L"GetReduState still not trusted: (Server A, network 1)";
    const std::wstring refusedLink = L"Server certificate verification failed";
    const auto attempts = [&]() -> std::size_t {
      if (row.sessionLinks) return log.Count(refusedLink);
      return std::max(log.Count(failedPoll) + log.Count(stillRefused) + log.Count(stillUntrusted),
                      rest ? rest->Count("GET", sim::kRedundancyPath, "127.0.0.1") : 0);
    };
    QStringList listed;
    if (row.sessionLinks) {
      // The REST side is fine: log in, and the links meet the expired certificate.
      ASSERT_TRUE(test::PumpUntil([&] { return bridge.currentServerState() == 2; }));
      auto params = std::make_shared<RestApi::LoginParams>();
      params->Login = L"admin";
      params->Password = L"admin-pass";
      h.brain.brain->GetRestClient()->LogIn(params);
      ASSERT_TRUE(test::PumpUntil([&] { return !Entries(entries, "Session link").isEmpty(); }));
    } else {
      ASSERT_TRUE(test::PumpUntil([&] { return Entries(entries, "Server B").size() == 1; }));
      EXPECT_TRUE(bridge.serversUnreachable());
    }
    const std::size_t seen = attempts();
    ASSERT_TRUE(test::PumpUntil([&] { return attempts() >= seen + 2; }));
    QCoreApplication::processEvents();
    if (row.sessionLinks) {
      listed = Entries(entries, "Session link");
      ASSERT_EQ(listed.size(), 1) << listed.join("\n").toStdString();
      EXPECT_TRUE(listed[0].startsWith("Session link to 127.0.0.1:")) << listed[0].toStdString();
      EXPECT_FALSE(bridge.serversUnreachable());
      // The work area says the links are refused, not "Connected".
      EXPECT_TRUE(bridge.sessionLinksRefused().contains(QString::fromWCharArray(row.reason)))
          << bridge.sessionLinksRefused().toStdString();
    } else {
      for (const char* server :
           {"Server A (network 1, https://127.0.0.1:", "Server B (network 1, https://127.0.0.3:"}) {
        listed = Entries(entries, server);
        ASSERT_EQ(listed.size(), 1) << server << "\n" << Entries(entries, "").join("\n").toStdString();
      }
      EXPECT_LT(highest, 2) << "a server turned Active";
      EXPECT_EQ(Entries(entries, "").size(), 2) << Entries(entries, "").join("\n").toStdString();
    }
    EXPECT_TRUE(listed[0].contains(QString::fromWCharArray(row.reason))) << listed[0].toStdString();
    if (std::wstring(row.reason) == L"is not trusted") {
      EXPECT_TRUE(listed[0].contains(QString::fromStdWString(caFile))) << "names the CA file looked for";
    }
    for (const QString& entry : Entries(entries, "")) {
      EXPECT_FALSE(entry.contains("admin-pass"));
      EXPECT_FALSE(entry.contains(bridge.sessionId()) && !bridge.sessionId().isEmpty());
    }
    if (rest) rest->ReleaseHeld();
  }
}

}  // namespace
