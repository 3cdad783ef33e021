// The audit table: texts of each action, the frame's answers at and beyond its edges, copies, and
// loads under the model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "LogTestSupport.h"
#include "ui/logs/AuditModel.h"

namespace {

using namespace TolVoder::Ui;

class AuditModelTest : public ::testing::Test {
 protected:
  void SetUp() override { LogTests::FixTimeZone(); }
  AuditModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

QString Describe(const QString& entry) {
  AuditModel model;
  EXPECT_EQ(model.setJsonData(QStringLiteral("{\"Logs\":[%1]}").arg(entry)), 1) << entry.toStdString();
  return model.data(model.index(0, 2), Qt::DisplayRole).toString();
}

TEST_F(AuditModelTest, EachActionIsDescribedInWords) {
  const struct {
    const char* entry;
    const char* text;
  } cases[] = {
      {R"({"ActionType":"Authorization","Succeeded":true,"WorkstationId":"w"})", "Signed in from the device: w"},
      {R"({"WorkstationId":"w"})", "Attempting to log in from the device: w"},
      {R"({"ActionType":"Logout","Succeeded":1,"WorkstationId":"w"})", "Logged out of the device: w"},
      {R"({"ActionType":"CreateUser","Succeeded":true,"Value":"{\"Login\":\"bob\",\"Role\":\"Voder\"}"})",
       "User created: name: bob role: Voder"},
      {R"({"ActionType":"CreateUser","Succeeded":false,"Value":"{\"Login\":\"bob\",\"Role\":\"Voder\"}"})",
       "Attempting to create a user"},
      {R"({"ActionType":"ChangeUserRole","Succeeded":true,"TaggedUserName":"ann",)"
       R"("Value":"{\"OldRole\":\"Operator\",\"NewRole\":\"Voder\"}"})",
       "User role changed for user: ann roles: Operator -> Voder"},
      {R"({"ActionType":"ChangeUserName","Succeeded":true,"Value":"{\"OldName\":\"a\",\"NewName\":\"b\"}"})",
       "Username changed: a -> b"},
      {R"({"ActionType":"ChangeUserName","TaggedUserName":"t"})", "Trying to change name for user: t"},
      {R"({"ActionType":"DeleteUser","Succeeded":true,"TaggedUserName":"t"})", "Deleting a user: t"},
      {R"({"ActionType":"ResetUserPassword","TaggedUserName":"t"})", "Attempting to reset password for user: t"},
      {R"({"ActionType":"AbonentEnableDBLogging","Succeeded":true,"Value":"{\"AbonentId\":\"x\",\"Enable\":false}"})",
       "Logging of events in the database from abonent x is disabled"},
      {R"({"ActionType":"AbonentEnableDBLogging","Value":"{\"AbonentId\":\"x\",\"Enable\":true}"})",
       "Logging of events in the database from abonent x is enabled"},
      {R"({"ActionType":"LoginDoppelgangerKp4xx","Value":"{\"DeviceId\":\"d7\"}"})",
       "Attempting to login device with existing ID: d7"},
      {R"({"ActionType":"NotAuditEvent","Succeeded":true})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(QString::fromUtf8(c.entry)), QString::fromUtf8(c.text)) << c.entry;
}

TEST_F(AuditModelTest, FixtureRowsShowLocalTimesUserDescriptionAndReason) {
  QSignalSpy loaded(&model, &AuditModel::loadedCountChanged);
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("audit.json")), 4);
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_EQ(model.loadedCount(), 4);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "2024-03-05 09:08:09");
  // Dashes instead of slashes: no time, an empty cell.
  EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole), QVariant(QString()));
  EXPECT_EQ(model.getRecord(1).toString(), "2024-03-05 09:09:00\troot\tUser created: name: bob role: Voder\tbecause");
  // The details are the reason, not the value.
  EXPECT_EQ(model.getCell(1, 3).toString(), "because");
  EXPECT_EQ(model.data(model.index(3, 1), static_cast<int>(AuditModelRole::VisualType)), QVariant(0));
  EXPECT_EQ(model.data(model.index(3, 1), static_cast<int>(AuditModelRole::Id)), QVariant(QString()));
  EXPECT_EQ(model.getRowHeight(0), 23);
}

TEST_F(AuditModelTest, AnswersOutsideTheTableAreInvalid) {
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("audit.json")), 4);
  EXPECT_FALSE(model.data(model.index(4, 0), Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
  EXPECT_FALSE(model.headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).isValid());
  const QVariantMap header = model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toMap();
  EXPECT_EQ(header.value("text").toString(), "Details");
  EXPECT_EQ(header.value("value").toInt(), 260);
  EXPECT_EQ(header.value("index").toULongLong(), 3u);
  EXPECT_EQ(model.getRecord(-1), QVariant(QStringList()));
  EXPECT_EQ(model.getRecord(4), QVariant(QStringList()));
  EXPECT_FALSE(model.getCell(0, 4).isValid());
  EXPECT_EQ(model.getColumnRole(-1), -1);
  EXPECT_EQ(model.getColumnRole(4), -1);
  EXPECT_EQ(model.getColumnRole(0), 257);
}

TEST_F(AuditModelTest, ColumnsAndAvailableColumns) {
  const QVariantList all = model.allColumns();
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[0].toMap(), (QVariantMap{{"name", "Event Timestamp"}, {"role", 257}, {"title", "Event Timestamp"}}));
  EXPECT_EQ(model.roleNames().size(), 7);
  EXPECT_EQ(model.sortDisabledRoles(), QList<int>{260});
  QSignalSpy changed(&model, &AuditModel::availableColumnsChanged);
  model.setAvailableColumns({260, 259, 258, 257});
  EXPECT_EQ(changed.count(), 0);
  model.setAvailableColumns({257});
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(AuditModelTest, ProxyCopiesInTheSourcesTexts) {
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("audit.json")), 4);
  AuditSortModel proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.setSourceAuditModel(&model);
  EXPECT_EQ(proxy.count(), 4);
  EXPECT_EQ(proxy.getRecord(0), model.getRecord(0));
  EXPECT_EQ(proxy.getCell(1, 3).toString(), "because");
  const QModelIndex i = proxy.index(1, 0);
  EXPECT_EQ(proxy.getRecords({i, i, i}).toStringList(), QStringList(3, model.getRecord(1).toString()));
  EXPECT_EQ(proxy.getRowHeight(0), 23);
  EXPECT_EQ(proxy.sortDisabledRoles(), QList<int>{260});
  // A reload with fewer rows passes through the proxy as rows removed at the end.
  ASSERT_EQ(model.setJsonData(R"({"Logs":[{"AuthorUserName":"z"}]})"), 1);
  EXPECT_EQ(proxy.count(), 1);
}

}  // namespace
