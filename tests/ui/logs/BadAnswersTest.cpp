// Bad answers, one table per reader: what stays, what is left out, and the error-list entry. The
// previous rows stay whenever an answer is refused, and every load ends its row changes (the
// model tester would fail otherwise).
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <memory>

#include "LogTestSupport.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"

namespace {

using namespace TolVoder::Ui;

// A result of -1 means the whole answer was refused; zero or more is the number of rows now in the
// table. The two numbers are independent: a refused answer adds no entry here, while an accepted
// one can still report elements it left out.
struct Case {
  const char* answer;
  int result;    // what setJsonData returns
  int warnings;  // entries in the error list
};

// A model that held two rows before each case.
template <class Model>
void Check(const char* good, const std::vector<Case>& cases,
           std::function<std::unique_ptr<Model>(LogTests::ErrorList&)> make) {
  for (const Case& c : cases) {
    // Declared before the model, so it is destroyed after it: the reporter keeps a pointer to this
    // list.
    LogTests::ErrorList errors;
    std::unique_ptr<Model> model = make(errors);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->setErrorReporter(errors.Reporter());
    ASSERT_EQ(model->setJsonData(QString::fromUtf8(good)), 2);
    // Whatever the good answer reported must not count towards the case.
    errors.entries.clear();
    EXPECT_EQ(model->setJsonData(QString::fromUtf8(c.answer)), c.result) << c.answer;
    // A refused answer leaves the two rows of the good one, so -1 expects 2. An accepted answer
    // replaces them, so 0 expects an empty table and 3 expects three rows.
    EXPECT_EQ(model->rowCount(), c.result < 0 ? 2 : c.result) << c.answer;
    ASSERT_EQ(static_cast<int>(errors.entries.size()), c.warnings) << c.answer;
    for (const auto& [text, type] : errors.entries) {
      EXPECT_EQ(type, ErrorType::Warning) << c.answer;
      EXPECT_TRUE(text.contains("could not be read")) << text.toStdString();
    }
  }
}

TEST(BadAnswersTest, Audit) {
  // Of the six elements in the mixed answer, three are left out and yet one entry is expected:
  // warnings are counted per answer, not per element. In the last case an impossible time, a
  // negative id and a flag given as text do not cost the row.
  Check<AuditModel>(
      R"({"Logs":[{},{}]})",
      {
          {"not json", -1, 0},
          {"[1,2]", -1, 0},
          {"\"Logs\"", -1, 0},
          {"{}", 0, 0},
          {R"({"Logs":7})", 0, 0},
          // Unknown action, action not text, element not an object: left out, the rest read.
          {R"({"Logs":[{},{"ActionType":"Nope"},{},{"ActionType":5},3,{}]})", 3, 1},
          {R"({"Logs":[{"EventTimestamp":"2024/13/45 99:00:00.000","EventId":-3,"Succeeded":"yes"}]})", 1, 0},
      },
      [](LogTests::ErrorList&) { return std::make_unique<AuditModel>(); });
}

TEST(BadAnswersTest, ActionLog) {
  // Of the five elements only the empty one and the one with its EventId as text remain, hence 2
  // rows, and the three left out share one entry.
  Check<LogsModel>(R"({"Logs":[{},{}]})",
                   {
                       {"{\"Logs\":", -1, 0},
                       {"3", -1, 0},
                       {R"({"Logs":{}})", 0, 0},
                       // A GPI without a number, one beyond 32 bits, a device type that is a number.
                       {R"({"Logs":[{"VariableType":"GPIx"},{},{"VariableType":"GPO99999999999"},)"
                        R"({"ActualAbonentDeviceType":4},{"EventId":"12"}]})",
                        2, 1},
                   },
                   [](LogTests::ErrorList&) { return std::make_unique<LogsModel>(); });
}

TEST(BadAnswersTest, Statistics) {
  // Here only the bare 7 is left out. A wrong kind of value inside an object, such as a number for
  // Abonents or within ReplicationMasters, keeps the row and reports nothing.
  Check<StatisticsModel>(
      R"({"ConnectionStatistics":[{},{}]})",
      {
          {"", -1, 0},
          {"null", -1, 0},
          {R"({"ConnectionStatistics":"x"})", 0, 0},
          {R"({"ConnectionStatistics":[{},7,{"ActiveTimeS":12.5,"IsBlocked":"true"}]})", 2, 1},
          {R"({"ConnectionStatistics":[{"Abonents":5,"ReplicationMasters":[5,{"Title":"t"}]}]})", 1, 0},
      },
      [](LogTests::ErrorList&) { return std::make_unique<StatisticsModel>(); });
}

TEST(BadAnswersTest, SystemLog) {
  Check<SystemLogModel>(
      R"({"Logs":[{},{}]})",
      {
          {"{", -1, 0},
          {"[]", -1, 0},
          {R"({"Logs":[1,{"ThreadId":4294967296,"Level":"3","ServerRole":"A1"},"x"]})", 1, 1},
          {R"({"Logs":[{}],"Messages":"x"})", 1, 0},
      },
      [](LogTests::ErrorList& errors) { return std::make_unique<SystemLogModel>(errors.Reporter()); });
}

TEST(BadAnswersTest, OutOfRangeMembersTakeTheirDefaults) {
  SystemLogModel model{LogErrorReporter()};
  // 4294967296 is 2^32, one more than 32 bits can hold, while 4294967295 is the largest value that
  // fits and must come through unchanged. All four rows are kept.
  ASSERT_EQ(model.setJsonData(R"({"Logs":[{"ThreadId":4294967296,"Level":7,"ServerRole":"b"},{"Level":-2},)"
                              R"({"Level":3.5,"ThreadId":-1},{"Level":5,"ServerRole":"B","ThreadId":4294967295}]})"),
            4);
  const int level = static_cast<int>(SystemLogModelRole::Level),
            thread = static_cast<int>(SystemLogModelRole::ThreadId),
            server = static_cast<int>(SystemLogModelRole::ServerRole);
  // Rows 1 and 2 also lack some members, so the loop shows that an absent member and an unusable
  // one end in the same default. The lower-case "b" of row 0 gives 0, whereas "B" in row 3 gives
  // 1: the case of the letter matters.
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(model.index(row, 0).data(level).toInt(), -1) << row;
    EXPECT_EQ(model.index(row, 0).data(server).toInt(), 0) << row;
    EXPECT_EQ(model.index(row, 0).data(thread).toString(), "0") << row;
  }
  // The default level -1 has a display text of its own, so the cell is not blank.
  EXPECT_EQ(model.index(0, 3).data(Qt::DisplayRole).toString(), "No level");
  EXPECT_EQ(model.index(3, 0).data(thread).toString(), "4294967295");
  EXPECT_EQ(model.index(3, 0).data(server).toInt(), 1);
}

}  // namespace
