// The console logged in to the demo intercom in-process: its device and connections trees hold
// the rows of the demo's own files (devices, their abonents, connections and their ends), and a
// device changed at the server by another session changes the tree's cell at that row, with one
// dataChanged there.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <future>
#include <map>
#include <string>

#include "UiTestSupport.h"

// After gtest: the library's text macros would clash with gtest's internals.
#include <cpprest/http_client.h>

#include <boost/asio/ssl.hpp>

#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

QJsonArray DemoFile(const char* name) {
  QFile file(QString(IC_SIM_FIXTURES) + "/demo/" + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).array();
}

// One request to the demo as another client would send it, off the GUI thread; the GUI thread
// pumps meanwhile. Status and body; status 0 when it never got an answer.
std::pair<int, std::string> Send(sim::Intercom& demo, const std::string& method, const std::string& path,
                                 const std::string& session, const std::string& body) {
  auto answer = std::async(std::launch::async, [&] {
    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(20));
    const std::string ca = test::TestCertificates().caFile;
    config.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });
    web::http::client::http_client client(demo.Rest().BaseUrl("127.0.0.1"), config);
    web::http::http_request request(method);
    request.set_request_uri(path);
    if (!session.empty()) request.headers().add(sim::kSessionHeader, session);
    request.set_body(body, "application/json");
    try {
      web::http::http_response response = client.request(request).get();
      return std::make_pair(static_cast<int>(response.status_code()), response.extract_string(true).get());
    } catch (const std::exception& error) {
      return std::make_pair(0, std::string(error.what()));
    }
  });
  if (!test::PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }))
    return {0, "no answer"};
  return answer.get();
}

TEST(DeviceTreeEndToEnd, TreesHoldTheDemosRowsAndFollowADeviceChangedAtTheServer) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("voder", "voder-demo"));
  sim::Intercom& demo = console.demo;
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  auto& devices = manager.DevAboSlotTree();
  auto& connections = manager.IcomConnectionsTree();
  const QJsonArray demoDevices = DemoFile("devices.json");
  const QJsonArray demoConnections = DemoFile("connections.json");
  ASSERT_GE(demoDevices.size(), 2);
  ASSERT_GE(demoConnections.size(), 1);
  ASSERT_TRUE(test::PumpUntil([&] { return devices.rowCount() == demoDevices.size(); })) << devices.rowCount();

  // Device rows in the file's order; a device of several abonents has a row for each.
  for (int row = 0; row < demoDevices.size(); ++row) {
    const QJsonObject rest = demoDevices[row].toObject();
    const QModelIndex index = devices.index(row, 0);
    EXPECT_EQ(index.data(static_cast<int>(Ui::Role::DeviceId)).toString(), rest["Id"].toString()) << row;
    const Ui::DeviceEntry* entry = manager.GetDeviceEntryById(rest["Id"].toString());
    ASSERT_NE(entry, nullptr) << rest["Id"].toString().toStdString();
    if (!entry->alwaysOneAbonent) {
      EXPECT_EQ(devices.rowCount(index), rest["Abonents"].toArray().size()) << rest["Id"].toString().toStdString();
    }
  }
  ASSERT_TRUE(test::PumpUntil([&] { return connections.rowCount() == demoConnections.size(); }))
      << connections.rowCount();
  std::map<QString, int> ends;
  for (const QJsonValue& connection : demoConnections)
    ends[connection["Id"].toString()] = static_cast<int>(connection["Abonents"].toArray().size());
  for (int row = 0; row < connections.rowCount(); ++row) {
    const QModelIndex index = connections.index(row, 0);
    const QString id = index.data(static_cast<int>(Ui::Role::Id)).toString();
    ASSERT_EQ(ends.count(id), 1u) << id.toStdString();
    EXPECT_EQ(connections.rowCount(index), ends[id]) << id.toStdString();
  }

  // Another session renames the last device at the server: the row's title cell follows.
  ASSERT_TRUE(test::PumpUntil([&] {
    std::size_t up = 0;
    for (const auto& link : demo.Sessions()->Links()) up += link.open && !link.kind.empty();
    return up >= 2;
  }));
  const auto [status, session] =
      Send(demo, "POST", "/api/authorization", {}, R"({"Login":"admin","Password":"admin-pass"})");
  ASSERT_EQ(status, 200) << session;
  std::string sessionId = session;
  std::erase(sessionId, '"');
  const int row = static_cast<int>(demoDevices.size()) - 1;
  const QString id = demoDevices[row].toObject()["Id"].toString();
  // The row's title as the tree shows it now, found by the device's id (a reload may renumber).
  const auto title = [&] {
    const Ui::DeviceEntry* entry = manager.GetDeviceEntryById(id);
    if (entry == nullptr) return QString();
    return devices.index(static_cast<int>(entry->index), 0).data(static_cast<int>(Ui::Role::DeviceTitle)).toString();
  };
  // Looked at as the signal arrives: its indexes are not kept past it.
  bool atTheRow = false;
  QObject watch;  // goes before what the handler reads
  QObject::connect(&devices, &QAbstractItemModel::dataChanged, &watch,
                   [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                     if (!topLeft.parent().isValid() && topLeft.row() <= row && bottomRight.row() >= row)
                       atTheRow = true;
                   });
  const auto [putStatus, putBody] =
      Send(demo, "PUT", "/api/device", sessionId, R"({"Id":")" + id.toStdString() + R"(","Title":"Renamed there"})");
  ASSERT_EQ(putStatus, 200) << putBody;
  ASSERT_TRUE(test::PumpUntil([&] { return title() == "Renamed there"; })) << title().toStdString();
  EXPECT_TRUE(atTheRow);
  EXPECT_EQ(devices.rowCount(), demoDevices.size());
}

}  // namespace
