// The console as the program starts it against the demo intercom in-process: the demo's
// connections are shown after the login; a drop of one abonent onto another sends the create
// request and the server's notification adds the connection to both trees and both abonents'
// slots; disconnecting it deletes it and its rows go. A group renamed through its object retitles
// its members, a field without a column of its own comes back into the entry, and a created
// connection naming an abonent the console does not know is refused with its warning.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/IRestClient.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

TEST(DemoConnectionsEndToEnd, DemoConnectionsLoadAndADropConnectsAndDisconnects) {
  auto app = test::MakeApp();
  sim::Intercom demo(test::DemoOptions());
  std::string error;
  ASSERT_TRUE(demo.Start(&error)) << error;
  test::GuiHarness gui({{L"P1", test::DemoProfile(L"P1", demo)}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(gui.brain.Start());
  Ui::QmlBridge& bridge = gui.Bridge();
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.logIn("admin", "admin-pass") != -1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.dataLoaded(); }));
  Ui::IntercomDataManager& manager = gui.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == 10; }));
  EXPECT_EQ(manager.IcomConnectionsTree().rowCount(), 10);
  // Shown on the keys the server placed them on.
  const Ui::AbonentEntry& kp412 = *manager.GetAbonentEntryById("KP412-01.01");
  EXPECT_TRUE(kp412.channelSlots[4].HasAnyConnections());
  EXPECT_TRUE(kp412.channelSlots[7].HasAnyConnections());
  ASSERT_TRUE(test::PumpUntil([&] { return test::LinksUp(demo) == 2; }));

  const qulonglong sip = manager.getAbonentEntryPtrById("SIP-11.03");
  const qulonglong virt = manager.getAbonentEntryPtrById("VIRT-13.01");
  ASSERT_TRUE(manager.canConnect({sip}, virt));
  ASSERT_TRUE(manager.connect({sip}, virt));
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == 11; }));
  std::size_t creates = 0;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == "POST" && request.body.find("\"SIP-11.03\"") != std::string::npos) {
      ++creates;
      EXPECT_NE(request.body.find("\"PartnerConnection\""), std::string::npos) << request.body;
      EXPECT_NE(request.body.find("\"VIRT-13.01\""), std::string::npos) << request.body;
    }
  EXPECT_EQ(creates, 1u);
  const Ui::IcomConnectionEntry& created = manager.GetIcomConnsList().back().get();
  ASSERT_EQ(created.members.size(), 2u);
  EXPECT_EQ(manager.IcomConnectionsTree().rowCount(), 11);
  const Ui::AbonentEntry& sipAbonent = *manager.GetAbonentEntryById("SIP-11.03");
  const Ui::AbonentEntry& virtAbonent = *manager.GetAbonentEntryById("VIRT-13.01");
  EXPECT_TRUE(sipAbonent.HasAnyConnections());
  EXPECT_TRUE(virtAbonent.HasAnyConnections());

  EXPECT_NE(manager.Disconnect(created.members[0]), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == 10; }));
  EXPECT_EQ(manager.IcomConnectionsTree().rowCount(), 10);
  EXPECT_FALSE(manager.GetAbonentEntryById("SIP-11.03")->HasAnyConnections());
  EXPECT_FALSE(manager.GetAbonentEntryById("VIRT-13.01")->HasAnyConnections());
}

TEST(DemoConnectionsEndToEnd, AGroupEditComesBackAndAConnectionOfAnUnknownAbonentIsRefused) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnsList().size() == 10; }));
  ASSERT_TRUE(test::PumpUntil([&] { return test::LinksUp(console.demo) == 2; }));

  // Renamed with a flag that has no column: both come back, the members show the new title.
  Ui::IcomConnectionEntry& crew = *manager.GetIcomConnectionEntryById("conn-03");
  ASSERT_TRUE(crew.IsGroup());
  Ui::IcomConnectionObject* object = crew.GetObject(manager);
  const bool ignoreIgs = !crew.record.config.ignoreIgsAsLastActive;
  object->setName("Camera team");
  object->setIgnoreIgsAsLastActiveEnabled(ignoreIgs);
  ASSERT_NE(object->applyChanges(false), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return crew.record.config.name == "Camera team"; }));
  EXPECT_EQ(manager.GetIcomConnectionEntryById("conn-03"), &crew);
  for (const Ui::IcomAbonentEntry& member : crew.members)
    EXPECT_EQ(member.GetOppositeTitle(), "Camera team") << member.info.abonentId.toStdString();
  EXPECT_EQ(crew.record.config.ignoreIgsAsLastActive, ignoreIgs);
  EXPECT_FALSE(object->modified());

  // The server tells of a connection with an abonent unknown here: warned, nothing added.
  QSignalSpy errors(&console.Bridge(), &Ui::QmlBridge::newErrorAdded);
  const std::vector<std::string> sessions = console.demo.Rest().Sessions();
  for (const std::string& session : sessions)
    console.demo.Rest().QueueNotification(
        session,
        R"({"Type":"TolIntercomConnectionCreateNotify","Connection":{"Id":"conn-99","ConnectionType":)"
        R"("PartnerConnection","CommutationType":"Voder","Name":"Stray","Abonents":[)"
        R"({"AbonentId":"KP412-01.01","Type":"Abonent","IoMode":"Io","Slot":{"SlotType":"Temporary","Slots":[]}},)"
        R"({"AbonentId":"NOPE-99.01","Type":"Abonent","IoMode":"Io","Slot":{"SlotType":"Temporary","Slots":[]}}]}})");
  console.demo.Sessions()->SignalNotifications(sessions);
  const QString warning = "Connection conn-99 is incorrect: Unknown abonent: NOPE-99.01. Ignoring.";
  ASSERT_TRUE(test::PumpUntil([&] {
    for (const QList<QVariant>& error : errors)
      if (error[1].toString() == warning) return true;
    return false;
  }));
  EXPECT_EQ(manager.GetIcomConnectionEntryById("conn-99"), nullptr);
  EXPECT_EQ(manager.GetIcomConnsList().size(), 10u);
  EXPECT_EQ(manager.IcomConnectionsTree().rowCount(), 10);
}

}  // namespace
