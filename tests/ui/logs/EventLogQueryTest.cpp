// The query element against a simulated event-log service on 127.0.0.1: the headers it sends,
// verified TLS, every failure kind with the rows kept, cancel, time-out, the answer limit and pulls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "LogTestSupport.h"
#include "net/TlsTrustPaths.h"
#include "sim/SimCerts.h"
#include "sim/SimServer.h"
#include "support/PortGuard.h"
#include "ui/logs/EventLogQuery.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"

namespace {

using namespace TolVoder::Ui;

// The static's initialiser runs once, at the first call, and also points the TLS trust at the test
// CA. That has to happen before a query is sent, or the good certificate would be refused as well;
// SetUp sees to it by calling this first.
const sim::Certificates& Certs() {
  static const sim::Certificates certs = [] {
    sim::Certificates made = sim::Certificates::InTempFolder();
    Web::SetCaPemPath(made.caFile);
    return made;
  }();
  return certs;
}

// Runs the event loop until the spy has `count` signals; the limit only guards against a hang.
bool WaitFor(QSignalSpy& spy, int count = 1) {
  // The timer does more than limit the time: its own event wakes the sleeping loop, so a query
  // that never signals ends the wait after 60 seconds.
  QTimer guard;
  guard.setSingleShot(true);
  guard.start(60000);
  // The overload with a time ignores WaitForMoreEvents and spins; this one sleeps until an event.
  while (spy.count() < count && guard.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return spy.count() >= count;
}

// Status and body have no bearing on a Silence script. A caller passes times = 1 when only the
// first request is to meet the script and the next one is to get the normal route.
sim::Script Scripted(sim::Script::Kind kind, const char* path, int status = 500, const char* body = "",
                     int times = -1) {
  sim::Script script;
  script.kind = kind;
  script.method = "GET";
  script.path = path;
  script.status = status;
  script.body = body;
  script.times = times;
  return script;
}

QVariantMap Entry(const QString& key, const QVariant& value) { return {{"key", key}, {"value", value}}; }

// The headers a request carried, less those of the HTTP library itself.
std::map<std::string, std::string> FilterHeaders(const sim::RequestRecord& record) {
  // A sorted map makes the comparison independent of the order in which headers were sent. Any
  // header not excluded below stays in, so an unexpected one fails an exact comparison.
  std::map<std::string, std::string> out;
  for (const auto& [name, value] : record.headers)
    if (name != "Host" && name != "Connection" && name != "User-Agent" && name != "Content-Length") out[name] = value;
  return out;
}

// Member order matters: the spy is built from the query and so comes after it, and the model comes
// before the query so that it is destroyed later.
class EventLogQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTests::App();
    LogTests::FixTimeZone();
    // This call also installs the trusted CA, not just the check that the certificates could be
    // made.
    ASSERT_TRUE(Certs().ok());
    sim::Config config;
    config.tls = true;
    config.certFile = Certs().good.cert;
    config.keyFile = Certs().good.key;
    for (const auto& [path, file] : {std::pair{"/statistics", "statistics.json"}, {"/system_logs", "system_logs.json"}})
      config.routes.push_back(
          {"GET", path, 200, LogTests::Fixture(file).toStdString(), "application/json", 0, false, false});
    server = std::make_unique<sim::Server>(config);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    query.setModel(&statistics);
  }
  void TearDown() override {
    // Requests that a Silence script still holds are let go before the server is stopped.
    server->ReleaseHeld();
    server->Stop();
  }
  // The path brings its own leading slash, which lets a test ask for "//statistics" on purpose.
  QString Url(const char* path) const { return QString::fromStdString(server->BaseUrl("127.0.0.1")) + path; }

  std::unique_ptr<sim::Server> server;
  StatisticsModel statistics;
  EventLogQuery query;
  QSignalSpy completed{&query, &EventLogQuery::completed};
};

TEST(EventLogQueryHeaders, NamesValuesAndRefusedText) {
  const QStringList names = {"Text", "Flag", "Date"};
  // An empty error means the filters must be accepted and the headers are compared. Otherwise
  // error is the start of the expected text and headers is not looked at.
  struct Case {
    const char* what;
    QVariantList filters;
    EventLogQuery::Headers headers;
    QString error;
  };
  // Headers follow the order of the filters, not of the names: Date goes first although it is last
  // in names. For a repeated key the first value wins. Control characters are refused because a
  // line feed would end the header and begin another; letters beyond ASCII pass as UTF-8 bytes.
  const Case cases[] = {
      {"nothing touched", {}, {}, {}},
      {"text, flag and date in list order",
       {Entry("Date", "2024-01-02 07:00:00.000"), Entry("Text", "ab"), Entry("Flag", true)},
       {{"Date", "2024-01-02 07:00:00.000"}, {"Text", "ab"}, {"Flag", "true"}},
       {}},
      {"a key not named is left out", {Entry("Other", "x"), Entry("Text", "a")}, {{"Text", "a"}}, {}},
      {"a key goes once", {Entry("Text", "first"), Entry("Text", "second")}, {{"Text", "first"}}, {}},
      {"UTF-8", {Entry("Text", QString::fromUtf8("Zürich ✓"))}, {{"Text", "Z\xc3\xbcrich \xe2\x9c\x93"}}, {}},
      {"JSON array text", {Entry("Text", R"(["a","b"])")}, {{"Text", R"(["a","b"])"}}, {}},
      {"line feed", {Entry("Text", "a\nX-Evil: 1")}, {}, "The filter Text holds"},
      {"carriage return", {Entry("Flag", "a\rb")}, {}, "The filter Flag holds"},
      {"tab", {Entry("Text", "a\tb")}, {}, "The filter Text holds"},
      {"delete", {Entry("Text", QString("a") + QChar(0x7f))}, {}, "The filter Text holds"},
      {"unicode line separator", {Entry("Text", QString("a") + QChar(0x2028))}, {}, "The filter Text holds"},
  };
  for (const Case& c : cases) {
    EventLogQuery::Headers headers;
    QString error;
    const bool ok = EventLogQuery::BuildHeaders(c.filters, names, &headers, &error);
    EXPECT_EQ(ok, c.error.isEmpty()) << c.what;
    if (ok) {
      EXPECT_EQ(headers, c.headers) << c.what;
    } else {
      EXPECT_TRUE(error.startsWith(c.error)) << c.what << ": " << error.toStdString();
    }
  }
  EventLogQuery::Headers headers;
  QString error;
  // The value is harmless and the name is on the list, but a header name cannot contain a space,
  // so the name itself is checked too.
  EXPECT_FALSE(EventLogQuery::BuildHeaders({Entry("Bad Name", "x")}, {"Bad Name"}, &headers, &error));
}

TEST_F(EventLogQueryTest, FiltersArriveAsHeadersAndRowsAreTaken) {
  const QVariantList filters = {Entry("CreationUser", "root"), Entry("Ignored", "x"), Entry("IsBlocked", true)};
  // An empty return only says that the request was started. Its outcome arrives later through
  // completed.
  ASSERT_EQ(query.send(Url("/statistics"), filters, {"CreationUser", "IsBlocked"}), QString());
  EXPECT_TRUE(query.running());
  ASSERT_TRUE(WaitFor(completed));
  // The arguments of completed are, in order, the HTTP status, whether the rows were taken, the
  // error text and whether the query was cancelled.
  EXPECT_EQ(completed[0][0].toInt(), 200);
  EXPECT_TRUE(completed[0][1].toBool());
  EXPECT_EQ(completed[0][2].toString(), QString());
  EXPECT_FALSE(query.running());
  EXPECT_GT(statistics.rowCount(), 0);
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/statistics");
  const std::map<std::string, std::string> expected = {{"CreationUser", "root"}, {"IsBlocked", "true"}};
  // "Ignored" is absent from the names given to send and must not reach the server; the boolean
  // arrives as the text "true".
  EXPECT_EQ(FilterHeaders(requests[0]), expected);
  EXPECT_EQ(requests[0].body, "");
}

TEST_F(EventLogQueryTest, RefusedTextIsNeverSent) {
  // A refusal before sending is told by the return value alone. No completed signal follows, so a
  // caller that waits for one would wait in vain.
  const QString error = query.send(Url("/statistics"), {Entry("Title", "a\r\nb")}, {"Title"});
  EXPECT_TRUE(error.contains("Title"));
  EXPECT_FALSE(query.running());
  EXPECT_EQ(completed.count(), 0);
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(EventLogQueryTest, AddressAndModelAreChecked) {
  EXPECT_FALSE(query.send("ftp://127.0.0.1/statistics", {}, {}).isEmpty());
  EXPECT_FALSE(query.send("not an address", {}, {}).isEmpty());
  QObject other;
  // Setting an unsuitable model is not where the refusal shows; it is the next send that returns
  // the error.
  query.setModel(&other);
  EXPECT_FALSE(query.send(Url("/statistics"), {}, {}).isEmpty());
  query.setModel(&statistics);
  query.setAppend(true);  // only the system log adds rows
  EXPECT_FALSE(query.send(Url("/statistics"), {}, {}).isEmpty());
  EXPECT_TRUE(server->Requests().empty());
}

// A base address ending in "/" gives a double slash before the path; it is sent as it stands.
TEST_F(EventLogQueryTest, DoubleSlashAddressIsSent) {
  ASSERT_EQ(query.send(Url("//statistics"), {}, {}), QString());
  ASSERT_TRUE(WaitFor(completed));
  // Only the arrival of the request is checked, not the status it got.
  EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(EventLogQueryTest, FailuresKeepTheRows) {
  // Rows are loaded first, since an empty table could not show that a failure leaves them alone.
  ASSERT_GT(statistics.setJsonData(LogTests::Fixture("statistics.json")), 0);
  const int rows = statistics.rowCount();
  const QString url = Url("/statistics");
  enum Kind { Refused, ErrorStatus, NotJson, NotObject, Empty, TooLarge, TimeOut, Untrusted };
  // The status is what completed must carry, and error is only the beginning of its text, because
  // the rest can vary.
  struct Case {
    const char* what;
    Kind kind;
    int status;
    QString error;
  };
  // An answer that came but could not be read keeps its status 200, whereas an answer over the
  // limit reports 0 although the server sent 200. Refusal, time-out and an untrusted certificate
  // share one opening text.
  const Case cases[] = {
      {"refused", Refused, 0, "Error: connect ECONNREFUSED: "},
      {"status 500", ErrorStatus, 500, "Last operation to db server " + url + " failed: broken"},
      {"200 not JSON", NotJson, 200, "The answer of " + url + " could not be read"},
      {"200 JSON array", NotObject, 200, "The answer of " + url + " could not be read"},
      {"200 empty", Empty, 200, "The answer of " + url + " could not be read"},
      {"too large", TooLarge, 0, "The answer of " + url + " is larger than 100 bytes"},
      {"time-out", TimeOut, 0, "Error: connect ECONNREFUSED: " + url},
      {"untrusted certificate", Untrusted, 0, "Error: connect ECONNREFUSED: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same server and query, so the script, time-out and limit left by the
    // previous case are undone first. Without this the 200 ms of the time-out case would also
    // apply to the certificate case.
    server->ClearScripts();
    std::unique_ptr<sim::Server> other;
    QString target = url;
    query.setTimeoutMs(30000);
    query.SetAnswerLimit(0);
    switch (c.kind) {
      case Refused: target = QStringLiteral("https://127.0.0.1:%1/statistics").arg(test::RefusingPort()); break;
      case ErrorStatus: server->AddScript(Scripted(sim::Script::Status, "/statistics", 500, "broken")); break;
      case NotJson: server->AddScript(Scripted(sim::Script::Raw, "/statistics", 200, "<html>")); break;
      case NotObject: server->AddScript(Scripted(sim::Script::Raw, "/statistics", 200, "[1,2]")); break;
      case Empty: server->AddScript(Scripted(sim::Script::Raw, "/statistics", 200, "")); break;
      // No script is needed: the normal fixture answer is sent, and it has to stay longer than 100
      // bytes for this case to hold.
      case TooLarge: query.SetAnswerLimit(100); break;
      case TimeOut:
        query.setTimeoutMs(200);
        server->AddScript(Scripted(sim::Script::Silence, "/statistics"));
        break;
      // A second server with a certificate outside the trusted CA. Its answer "{}" is readable and
      // would empty the table, so if the certificate were accepted, the row count below would show
      // it too.
      case Untrusted: {
        sim::Config config;
        config.tls = true;
        config.certFile = Certs().untrusted.cert;
        config.keyFile = Certs().untrusted.key;
        config.routes.push_back({"GET", "/statistics", 200, "{}", "application/json", 0, false, false});
        other = std::make_unique<sim::Server>(config);
        ASSERT_TRUE(other->Start());
        target = QString::fromStdString(other->BaseUrl("127.0.0.1")) + "/statistics";
        break;
      }
    }
    // The checks read completed[0], which must belong to this case.
    completed.clear();
    // Each of these failures arises after the start, so send itself still returns an empty text.
    ASSERT_EQ(query.send(target, {}, {}), QString());
    ASSERT_TRUE(WaitFor(completed));
    EXPECT_EQ(completed[0][0].toInt(), c.status);
    EXPECT_FALSE(completed[0][1].toBool());
    EXPECT_TRUE(completed[0][2].toString().startsWith(c.error)) << completed[0][2].toString().toStdString();
    EXPECT_FALSE(completed[0][3].toBool());
    EXPECT_EQ(statistics.rowCount(), rows);
    // The time-out case leaves its request held at the server; it is let go here, before the next
    // case.
    server->ReleaseHeld();
    if (other) other->Stop();
  }
}

TEST_F(EventLogQueryTest, CancelEndsAtOnceWithoutAnError) {
  ASSERT_GT(statistics.setJsonData(LogTests::Fixture("statistics.json")), 0);
  const int rows = statistics.rowCount();
  server->AddScript(Scripted(sim::Script::Silence, "/statistics"));
  ASSERT_EQ(query.send(Url("/statistics"), {}, {}), QString());
  // Waiting until the server holds the request makes sure that cancel meets one under way, not one
  // that has yet to leave.
  ASSERT_TRUE(server->WaitForHeld(1));
  query.cancel();
  // No event loop runs between cancel and this line, so the signal must come from within cancel
  // itself.
  ASSERT_EQ(completed.count(), 1);
  EXPECT_EQ(completed[0][0].toInt(), 0);
  EXPECT_EQ(completed[0][2].toString(), QString());
  EXPECT_TRUE(completed[0][3].toBool());
  EXPECT_FALSE(query.running());
  // Gives the held request its regular answer, the one that would bring rows if the query still
  // listened.
  server->ReleaseHeldAsUsual();
  // The released answer is not applied: nothing more is signalled and the rows stay.
  QCoreApplication::processEvents();
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(statistics.rowCount(), rows);
}

TEST_F(EventLogQueryTest, PullAddsRowsAndTheLaterPullReplacesTheEarlier) {
  LogTests::ErrorList errors;
  SystemLogModel systemLog(errors.Reporter());
  query.setModel(&systemLog);
  query.setAppend(true);
  // Only the first request is held. The second finds the script used up and gets the fixture.
  server->AddScript(Scripted(sim::Script::Silence, "/system_logs", 500, "", 1));
  const QStringList names = {"IntervalStart"};
  // An empty value is still sent, as a header with nothing in it, which the check on requests[0]
  // confirms.
  ASSERT_EQ(query.send(Url("/system_logs"), {Entry("IntervalStart", "")}, names), QString());
  ASSERT_TRUE(server->WaitForHeld(1));
  // Sending while a query runs is allowed and replaces it. The replaced query signals nothing, so
  // exactly one completed is expected, and the rows come from the second answer alone.
  ASSERT_EQ(query.send(Url("/system_logs"), {Entry("IntervalStart", "2024-05-06 07:08:09")}, names), QString());
  ASSERT_TRUE(WaitFor(completed));
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(completed[0][0].toInt(), 200);
  EXPECT_TRUE(completed[0][1].toBool());
  EXPECT_EQ(systemLog.rowCount(), 5);
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].headers.at("IntervalStart"), "");
  EXPECT_EQ(requests[1].headers.at("IntervalStart"), "2024-05-06 07:08:09");
}

TEST_F(EventLogQueryTest, PlainHttpOnlyWhereTheAddressSaysSo) {
  // With tls left unset this server speaks plain HTTP.
  sim::Config config;
  config.routes.push_back({"GET", "/statistics", 200, LogTests::Fixture("statistics.json").toStdString(),
                           "application/json", 0, false, false});
  sim::Server plain(config);
  ASSERT_TRUE(plain.Start());
  const std::string base = plain.BaseUrl("127.0.0.1");
  const QString http = QString::fromStdString("http" + base.substr(base.find(':'))) + "/statistics";
  ASSERT_EQ(query.send(http, {}, {}), QString());
  ASSERT_TRUE(WaitFor(completed));
  EXPECT_EQ(completed[0][0].toInt(), 200);
  // The same listener asked over "https:" does not fall back to plain HTTP.
  completed.clear();
  ASSERT_EQ(query.send(QString(http).replace("http:", "https:"), {}, {}), QString());
  ASSERT_TRUE(WaitFor(completed));
  // The TLS handshake fails against a plain listener, so there is no HTTP status to report.
  EXPECT_EQ(completed[0][0].toInt(), 0);
  plain.Stop();
}

}  // namespace
