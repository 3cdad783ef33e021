// The user accounts: the requests at the REST boundary across roles and tab maps (password only
// when typed, permissions only for a coordinator, in tab order), unlock, the removal and name
// rules, cells and headers, notifications field by field with their dataChanged roles, and
// persistent indexes that follow the rows after removals in the middle. Under the fatal model
// tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "rest/User.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder::Ui;
using UiRole = TolvaneCommon::Ui::UserRole;

// data() takes its role as a plain int, so every role goes through this cast.
int R(UsersModelRole role) { return static_cast<int>(role); }

// A partial object is allowed and matters: the notification tests send only some members and
// expect the others to stay as they were. A text that does not parse fails the test but does not
// stop it.
RestApi::User User(const std::string& json) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(json, value)) << json;
  RestApi::User user;
  user.FromJson(value);
  return user;
}

// The JSON is glued together without escaping, so no argument may hold a quote or a backslash.
// `extra` goes in raw before the closing brace and must therefore begin with a comma, as in
// ,"Blocked":true.
RestApi::User Account(const std::string& id, const std::string& name, const std::string& role,
                      const std::string& extra = "") {
  return User(R"({"Id":")" + id + R"(","Name":")" + name + R"(","Role":")" + role + "\"" + extra + "}");
}

// Sent and expected bodies both pass through the same parser and writer, so spacing in the
// literals does not decide a comparison.
std::string Normal(const std::string& json) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(json, value)) << json;
  return value.GetUtf8String();
}

// Every test starts with three rows: 0 the administrator, 1 the coordinator, 2 the blocked
// operator. The tests address them by number, so another account belongs at the end of SetUp and
// changes the row counts they expect.
class Users : public ::testing::Test {
 protected:
  void SetUp() override {
    // Attached before the first account arrives, so the insertions below are checked as well.
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.onUserCreated(Account("u-1", "admin", "Voder"));
    model.onUserCreated(Account("u-2", "coord", "Coordinator", R"(,"Permissions":["Trunks","Logging"])"));
    model.onUserCreated(Account("u-3", "op", "Operator", R"(,"Blocked":true,"BlockReason":"tries")"));
  }
  // Gives an empty string when no such request was sent, so a missing request shows up as a failed
  // comparison and not as a null dereference.
  std::string Body(const std::string& call) const {
    const auto* sent = rest.Last(call);
    return sent ? Normal(sent->json) : std::string();
  }

  // The model holds on to the client and the tester watches the model. Members go in reverse order
  // of declaration, so this order takes the tester down first and the client last.
  test::FakeRestClient rest;
  UsersModel model{rest};
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(Users, RequestsAcrossRolesAndTabMaps) {
  // Logging is switched off and SettingsUsers is on, yet the expected bodies carry neither: a tab
  // needs both the switch and a place among the permissions a coordinator can be given.
  const QVariantMap tabs{{"Trunks", true}, {"Connections", true}, {"Logging", false}, {"SettingsUsers", true}};
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* call;
    const char* body;
  };
  // Role numbers 1, 2 and 3 go out as Operator, Coordinator and Voder. Requests leave the rows
  // alone, so the cases do not affect each other. Both CreateUser bodies differ, so a second call
  // that sent nothing would still fail against the first one's body.
  const Case cases[] = {
      {"coordinator with tabs", [&] { model.createUser("new", 2, "pw", tabs); }, "CreateUser",
       R"({"Id":"","Name":"new","Password":"pw","Role":"Coordinator","Permissions":["Connections","Trunks"]})"},
      {"operator ignores tabs", [&] { model.createUser("", 1, "", tabs); }, "CreateUser",
       R"({"Id":"","Name":"","Role":"Operator","Permissions":[]})"},
      {"change without password", [&] { model.changeUser("u-2", "coord", 2, "", tabs); }, "ChangeUser",
       R"({"Id":"u-2","Name":"coord","Role":"Coordinator","Permissions":["Connections","Trunks"]})"},
      {"administrator with empty map", [&] { model.changeUser("u-1", "admin", 3, "x", {}); }, "ChangeUser",
       R"({"Id":"u-1","Name":"admin","Password":"x","Role":"Voder","Permissions":[]})"},
      {"unlock a blocked account", [&] { model.unlockUser("u-3"); }, "ChangeUser", R"({"Id":"u-3","Blocked":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    EXPECT_EQ(Body(c.call), Normal(c.body));
  }
  // Counts requests of all kinds, so an unlock that went out under another name would be noticed
  // too.
  const std::size_t before = rest.calls.size();
  model.unlockUser("u-1");   // not blocked
  model.unlockUser("none");  // unknown
  EXPECT_EQ(rest.calls.size(), before);
  model.deleteUser("u-1");  // the rule is the page's to ask
  ASSERT_NE(rest.Last("RemoveUser"), nullptr);
  EXPECT_EQ(rest.Last("RemoveUser")->json, "u-1");
  EXPECT_EQ(model.rowCount(), 3);  // rows change only with notifications
}

TEST_F(Users, RemovalNameRulesAndTabs) {
  // Row 0 holds the last administrator and stays. Row 3 does not exist yet and is refused as out
  // of range. Once u-4 arrives as a second administrator in row 3, either of the two may go.
  EXPECT_FALSE(model.canBeRemoved(0));  // the only administrator
  EXPECT_TRUE(model.canBeRemoved(1));
  EXPECT_FALSE(model.canBeRemoved(3));
  model.onUserCreated(Account("u-4", "Admin", "Voder"));
  EXPECT_TRUE(model.canBeRemoved(0));
  EXPECT_TRUE(model.canBeRemoved(3));
  for (const QString& name : {QString("admin"), QString("Admin")})
    EXPECT_FALSE(model.canBeAdded(name)) << name.toStdString();
  // Names are compared with their case: "admin" and "Admin" are both taken here, while "ADMIN" is
  // still free.
  EXPECT_TRUE(model.canBeAdded("ADMIN"));
  EXPECT_TRUE(model.isUniqueName("ADMIN"));
  EXPECT_EQ(model.findRowByName("Admin"), 3);
  EXPECT_EQ(model.getUserRole("coord").value<UiRole>(), UiRole::Coordinator);
  EXPECT_FALSE(model.getUserRole("nobody").isValid());
  EXPECT_EQ(model.GetUserName("u-3"), "op");
  EXPECT_TRUE(model.GetUserName("zz").isNull());

  EXPECT_EQ(model.getAllUserVisibleTabs(2).size(), 26);
  EXPECT_TRUE(model.getAllUserVisibleTabs(3).isEmpty());
  // The map names all 26 tabs with true or false, so its size says nothing about how many are
  // granted. SetUp granted Trunks and Logging, hence Connections is present but false.
  const QVariantMap coordinator = model.data(model.index(1, 0), R(UsersModelRole::UserVisibleTabs)).toMap();
  EXPECT_EQ(coordinator.size(), 26);
  EXPECT_TRUE(coordinator.value("Trunks").toBool());
  EXPECT_FALSE(coordinator.value("Connections").toBool());
  EXPECT_TRUE(model.data(model.index(0, 0), R(UsersModelRole::UserVisibleTabs)).toMap().isEmpty());
}

TEST_F(Users, CellsHeadersAndGet) {
  EXPECT_EQ(model.columnCount(), 5);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "admin");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Administrator");
  EXPECT_EQ(model.data(model.index(2, 2)).toString(), "blocked");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "unblocked");
  EXPECT_EQ(model.data(model.index(2, 3)).toString(), "tries");
  EXPECT_EQ(model.data(model.index(0, 4)).toString(), "-");
  // The raw permissions are not handed out, neither here nor as a key of get(); a view sees them
  // only as the tab map.
  EXPECT_FALSE(model.data(model.index(1, 0), R(UsersModelRole::UserPermissions)).isValid());
  EXPECT_EQ(model.headerData(4, Qt::Horizontal).toMap().value("text").toString(), "Password expiration time");
  EXPECT_FALSE(model.headerData(5, Qt::Horizontal).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
  const QVariantMap row = model.get(1);
  EXPECT_EQ(row.value("usrName").toString(), "coord");
  EXPECT_EQ(row.value("id").toString(), "u-2");
  EXPECT_FALSE(row.contains("usrPermissions"));
  // Row 3 is one past the end. Rows out of range give an empty map or an entry with an empty id.
  EXPECT_TRUE(model.get(3).isEmpty());
  EXPECT_EQ(model.getUser(9).id, "");
}

TEST_F(Users, NotificationsApplyOnlyTheirFields) {
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.onUserChanged(User(R"({"Id":"u-1","Blocked":true})"));
  // Column by column: role 261 on each, with the display role first on column 2, which shows it.
  QStringList seen;
  // Argument 0 is the top left index and argument 2 the role list. Only the first role of each
  // signal is noted.
  for (const QList<QVariant>& signal : changed)
    seen << QString("%1:%2").arg(signal.at(0).toModelIndex().column()).arg(signal.at(2).value<QList<int>>().first());
  EXPECT_EQ(seen, QStringList({"0:261", "1:261", "2:0", "2:261", "3:261", "4:261"}));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "admin");  // absent fields stay
  changed.clear();
  // The same value again and an unknown id are both silent. The row count of 3 below also shows
  // that "nobody" was not added.
  model.onUserChanged(User(R"({"Id":"u-1","Blocked":true})"));
  model.onUserChanged(User(R"({"Id":"nobody","Name":"x"})"));
  EXPECT_EQ(changed.count(), 0);
  // A creation of a known id is a change; permissions announce the tab map.
  model.onUserCreated(Account("u-2", "coord", "Coordinator", R"(,"Permissions":["Trunks"])"));
  EXPECT_EQ(model.rowCount(), 3);
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(changed.last().at(2).value<QList<int>>(), QList<int>{R(UsersModelRole::UserVisibleTabs)});
  model.reset();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Users, PersistentIndexesFollowTheRowsAfterRemovals) {
  // The ids are picked so that their number differs from their row: user-1f sits in row 3 but
  // carries hexadecimal 1f, which is 31.
  model.onUserCreated(Account("user-1f", "hex", "Operator"));
  model.onUserCreated(Account("plain", "plain", "Operator"));
  EXPECT_EQ(UsersModel::UserNumberOf("user-1f", 7), 31u);
  // Without a readable number after the dash the second argument comes back: 4 for "plain", 2 for
  // a lone dash.
  EXPECT_EQ(UsersModel::UserNumberOf("plain", 4), 4u);
  EXPECT_EQ(UsersModel::UserNumberOf("-", 2), 2u);
  // Taken at row 4 before the removal. Deleting u-2 from row 1 must move it to row 3.
  const QPersistentModelIndex plain = model.getPersistentModelIndexById("plain");
  ASSERT_TRUE(plain.isValid());
  // This pointer is used again after the removal, so an entry has to keep its address while a row
  // before it goes.
  const UserEntry* hex = model.EntryAt(3);
  ASSERT_NE(hex, nullptr);
  EXPECT_EQ(hex->index, 31u);
  model.onUserDeleted(L"u-2");
  model.onUserDeleted(L"nobody");
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(plain.row(), 3);
  // The entry's index is its current row, whatever number its id carries.
  struct Case {
    const char* id;
    int row;
  };
  for (const Case& c : {Case{"u-1", 0}, Case{"u-3", 1}, Case{"user-1f", 2}, Case{"plain", 3}}) {
    const int row = model.findRowById(c.id);
    ASSERT_EQ(row, c.row) << c.id;
    EXPECT_EQ(model.getPersistentModelIndexById(c.id).row(), c.row) << c.id;
  }
  EXPECT_FALSE(model.getPersistentModelIndexById("u-2").isValid());
  EXPECT_EQ(model.GetPersistentModelIndex(*hex).row(), 2);  // not row 31
  // An entry the model never held gets an invalid index, although its default fields could
  // resemble a row.
  UserEntry stranger;
  EXPECT_FALSE(model.GetPersistentModelIndex(stranger).isValid());
}

}  // namespace
