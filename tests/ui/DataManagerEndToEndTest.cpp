// The console's data manager against the demo intercom, driven through Exec as the program runs:
// after login the manager and its trees are what the window's QML sees, the device tree holds
// every device and abonent of the demo and the error list no warning; an attribute defined on the
// server becomes a column of the tree; logging out empties it; a notification answer that cannot
// be read is told once and reloads the data.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "UiTestSupport.h"
#include "intercom/CommonRecords.h"
#include "rest/Device.h"
#include "rest/IRestClient.h"
#include "rest/RestHelper.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;
using test::Script;
using test::Window;

// Reads the fixture the checks compare against. A file that cannot be opened leaves the text empty
// instead of throwing, so the caller asserts that the list has entries before it loops over it.
std::vector<RestApi::Device> DemoDevices() {
  std::ifstream in(std::string(IC_SIM_FIXTURES) + "/demo/devices.json");
  std::stringstream text;
  text << in.rdbuf();
  return RestHelper::JsonStringToVector<RestApi::Device>(text.str());
}

// Each header value is a map whose "text" entry is the title. A column without that entry gives an
// empty string, so the list keeps one title per column, in column order.
QStringList HeaderTitles(const QAbstractItemModel& model) {
  QStringList out;
  for (int column = 0; column < model.columnCount(); ++column)
    out.append(model.headerData(column, Qt::Horizontal).toMap().value("text").toString());
  return out;
}

TEST(DataManagerEndToEnd, LoadsTheDemoFollowsItsAttributesAndEmptiesOnLogout) {
  sim::Intercom demo(test::DemoOptions());
  ASSERT_TRUE(demo.Start());
  test::GuiHarness h({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  GuiController& gui = h.Gui();
  Ui::IntercomDataManager& manager = gui.DataManager();
  const QAbstractItemModel& tree = manager.DevAboSlotTree();
  auto app = test::MakeApp();
  const std::vector<RestApi::Device> devices = DemoDevices();
  ASSERT_FALSE(devices.empty());
  // The script's steps capture these two by reference and run inside Exec, so both are declared
  // before the script and must outlive it.
  QStringList warnings;
  int columns = 0;
  // The steps depend on their order. A step that returns false is not done yet and is tried again,
  // so a condition can simply be polled, while a step with side effects must return true once it
  // has acted.
  Script script({
      {"window loaded",
       [&] {
         if (!Window(gui)) return false;
         // Connected only once the window exists and before the login step, so warnings raised
         // while the data loads are caught. The early return above keeps a retried step from
         // connecting twice.
         QObject::connect(&gui.Bridge(), &Ui::QmlBridge::newErrorAdded,
                          [&warnings](const QString&, const QString& text, int type) {
                            // The audio endpoint finds no usable sound card here; that is not the data.
                            if (type == static_cast<int>(Ui::ErrorType::Warning) && !text.startsWith("Audio "))
                              warnings << text;
                          });
         return true;
       }},
      {"login taken", [&] { return gui.Bridge().logIn("admin", "admin-pass") != -1; }},
      {"data loaded", [&] { return gui.Bridge().dataLoaded() && tree.rowCount() > 0; }},
      {"what QML sees",
       [&] {
         // Compares object addresses: QML must hold the manager's own trees, not merely models
         // with equal content.
         QQmlContext* root = gui.Engine()->rootContext();
         EXPECT_EQ(root->contextProperty("_icom_data_manager").value<QObject*>(), &manager);
         EXPECT_EQ(root->contextProperty("_dev_abo_slot_tree_model").value<QObject*>(), &tree);
         EXPECT_EQ(root->contextProperty("_icom_conns_tree_model").value<QObject*>(), &manager.IcomConnectionsTree());
         return true;
       }},
      {"every demo device and abonent",
       [&] {
         // Counts top-level rows only, one per device. Together with the id lookups below, this
         // rules out both missing and surplus devices.
         EXPECT_EQ(tree.rowCount(), static_cast<int>(devices.size()));
         // The tree's own rows, by the id they show.
         std::set<QString> shown;
         for (int row = 0; row < tree.rowCount(); ++row)
           shown.insert(tree.data(tree.index(row, 0), static_cast<int>(Ui::Role::DeviceId)).toString());
         for (const RestApi::Device& device : devices) {
           const QString id = QString::fromStdWString(device.Id);
           EXPECT_TRUE(shown.count(id)) << id.toStdString();
           // An id without an entry gives 0; the last step relies on the same result after logout.
           EXPECT_NE(manager.getDeviceEntryPtrById(id), 0u) << id.toStdString();
           for (const RestApi::Abonent& abonent : device.Abonents) {
             const Ui::AbonentEntry* entry = manager.GetAbonentEntryById(QString::fromStdWString(abonent.Id));
             // The null test comes first, so a missing abonent fails with its id in the message
             // instead of crashing. The entry must also point back to the device that lists it in
             // the fixture.
             EXPECT_TRUE(entry != nullptr && entry->device->device.deviceId == id) << text::UTF16_UTF8(abonent.Id);
           }
         }
         EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
         return true;
       }},
      {"session links up",
       [&] {
         // One open link that has already named its kind is enough; an open link with an empty
         // kind keeps the step waiting.
         for (const auto& link : demo.Sessions()->Links())
           if (link.open && !link.kind.empty()) return true;
         return false;
       }},
      {"an attribute defined on the server",
       [&] {
         // Taken just before the attribute is created, so the next step can ask for exactly one
         // more column: with 5 before, it waits for 6.
         columns = tree.columnCount();
         auto attribute = std::make_shared<TolvaneCommon::CustomAttribute>();
         attribute->Id = L"attr-shelf";
         attribute->EnableForDevices = true;
         attribute->Titles[TolvaneCommon::Language::en] = L"Shelf";
         attribute->Titles[TolvaneCommon::Language::ru] = L"Полка";
         // The request goes through the REST client and the test never touches the tree, so the
         // new column has to come from the console's own update.
         h.brain.brain->GetRestClient()->CreateCustomAttribute(attribute);
         return true;
       }},
      {"becomes a column", [&] { return tree.columnCount() == columns + 1 && HeaderTitles(tree).contains("Shelf"); }},
      {"logged out", [&] { return gui.Bridge().logOut() != -1; }},
      {"the tree emptied",
       [&] { return !gui.Bridge().loggedIn() && tree.rowCount() == 0 && manager.GetDevicesList().empty(); }},
      {"closed",
       [&] {
         // front() is valid here because the list was asserted non-empty before the script was
         // built.
         EXPECT_EQ(manager.getDeviceEntryPtrById(QString::fromStdWString(devices.front().Id)), 0u);
         Window(gui)->close();
         return true;
       }},
  });
  // The steps run inside this call. The message is only built on failure, after Exec has returned,
  // and then names the step that did not finish.
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << script.Stuck();
  // Exactly one request: the creating step returns true at once and is not repeated.
  EXPECT_EQ(demo.Rest().Count("POST", "/api/custom_attribute"), 1u);
}

// A notification answer that is not JSON: its notifications are gone from the server's queue, so
// the console says so once and loads everything again.
TEST(DataManagerEndToEnd, AnUnreadableNotificationAnswerIsToldOnceAndReloadsTheData) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("voder", "voder-demo"));
  sim::Server& rest = console.demo.Rest();
  const std::vector<std::string> sessions = rest.Sessions();
  // Waits for the open "vu" link before the answer is prepared, so the session is connected by the
  // time it is signalled.
  ASSERT_TRUE(test::PumpUntil([&] {
    for (const auto& link : console.demo.Sessions()->Links())
      if (link.open && link.kind == L"vu") return true;
    return false;
  }));
  // Created after login, so errors from signing in and the first load are not counted.
  QSignalSpy errors(&console.Bridge(), &Ui::QmlBridge::newErrorAdded);
  // The baseline for the reload: if login caused 1 load, the test expects 2 at the end.
  const std::size_t loads = rest.Count("GET", "/api/devices");
  // Set before the signal, so the fetch it triggers meets this answer. The status is 200, so the
  // request itself succeeds and only reading the body can fail.
  rest.AddScript({sim::Script::Raw, "", "GET", "/api/notify", 200, "<html>502 Bad Gateway</html>", 1, 0, "", 1});
  // A result of 0 would mean no session was signalled, and the waits below would have nothing to
  // wait for.
  ASSERT_GT(console.demo.Sessions()->SignalNotifications(sessions), 0u);
  const char* told = "the server's notifications could not be read. Data model reconstruction initiated.";
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, told) == 1; })) << test::ErrorTexts(errors);
  ASSERT_TRUE(rest.WaitForCount("GET", "/api/devices", loads + 1));
  ASSERT_TRUE(test::PumpUntil([&] { return console.Bridge().dataLoaded(); }));
  // Counted again after the reload, because the wait above ends at the first message and would not
  // notice a second one arriving later.
  EXPECT_EQ(test::ErrorsHolding(errors, told), 1) << test::ErrorTexts(errors);
  // The earlier wait only shows that the reload took place; this equality also excludes a second
  // one.
  EXPECT_EQ(rest.Count("GET", "/api/devices"), loads + 1);
}

}  // namespace
