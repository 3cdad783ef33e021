// The console as the program starts it against the demo intercom in-process: after the login the
// data manager holds the demo's matrix groups and layouts, the buttons of a key show its admin
// connection, a renamed group reaches its abonents' rows, a refused rename changes nothing, a
// disconnected key's button hears of it and a removed layout goes.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "rest/Group.h"
#include "rest/IRestClient.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"

namespace {

using namespace TolVoder;

QString GroupRole(const Ui::AbonentEntry& abonent) {
  return abonent.Data(Ui::Role::AbonentMatrixGroupName, 0, false).toString();
}

TEST(DemoMatrixEndToEnd, GroupsAndLayoutsLoadAndFollowTheServer) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("admin", "admin-pass"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] {
    return manager.GetMatrixGroupList().size() == 3 && manager.GetMatrixLayoutsList().size() == 2 &&
           manager.GetIcomConnsList().size() == 10;
  }));
  const Ui::AbonentEntry& news = *manager.GetAbonentEntryById("KP408-02.01");
  EXPECT_EQ(GroupRole(news), "News desk");
  EXPECT_EQ(GroupRole(*manager.GetAbonentEntryById("KP408-03.01")), "News desk");
  // The first button stands for KP412-01.01's key 4, the demo's admin connection "conn-01".
  const Ui::MatrixLayoutEntry& show = *manager.GetLayoutEntryById("lay-1");
  ASSERT_GE(show.buttons.size(), 1u);
  const Ui::MatrixButtonEntry& key4 = show.buttons[0];
  EXPECT_EQ(key4.GetMatrixConnectionId(), "conn-01");
  ASSERT_TRUE(test::PumpUntil([&] { return test::LinksUp(console.demo) == 2; }));

  // Renamed on the server: the group's notification reaches its abonents.
  RestApi::IRestClient& client = manager.GetRestClient();
  auto renamed = std::make_shared<RestApi::Group>();
  renamed->Id = L"grp-news";
  renamed->Name = L"Newsroom";
  renamed->Color = 16711680;
  ASSERT_NE(client.ChangeMatrixGroup(renamed), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return GroupRole(news) == "Newsroom"; }));

  // Refused: the error list shows it and the group keeps the server's name.
  QSignalSpy errors(&console.Bridge(), &Ui::QmlBridge::newErrorAdded);
  test::RefuseOnce(console.demo, "PUT", "/api/group", "name taken", "\"Taken\"");
  auto refused = std::make_shared<RestApi::Group>(*renamed);
  refused->Name = L"Taken";
  ASSERT_NE(client.ChangeMatrixGroup(refused), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "name taken") >= 1; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(GroupRole(news), "Newsroom");

  // The key's connection goes: its button hears of it and shows none.
  QSignalSpy buttons(&manager, &Ui::IntercomDataManager::matrixButtonDataChanged);
  const Ui::IcomConnectionEntry& connection = *manager.GetIcomConnectionEntryById("conn-01");
  ASSERT_NE(manager.Disconnect(connection.members[0]), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetIcomConnectionEntryById("conn-01") == nullptr; }));
  bool told = false;
  for (const QList<QVariant>& signal : buttons)
    told |= signal[0].toULongLong() == key4.Handle() &&
            signal[1].value<QList<int>>() == Ui::MatrixButtonRoles::ConnectionRoles();
  EXPECT_TRUE(told);
  EXPECT_EQ(key4.GetMatrixConnectionId(), "");

  // A removed layout leaves the list.
  QSignalSpy deleted(&manager, &Ui::IntercomDataManager::matrixLayoutDeleted);
  ASSERT_NE(manager.removeMatrixLayout("lay-2"), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return deleted.count() == 1; }));
  EXPECT_EQ(deleted[0][0].toString(), "lay-2");
  EXPECT_EQ(manager.GetLayoutEntryById("lay-2"), nullptr);
  EXPECT_EQ(show.index, 0u);
}

}  // namespace
