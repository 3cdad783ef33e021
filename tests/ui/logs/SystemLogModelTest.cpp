// The system log: times and the next pull's start, remarks in the error list, pulls that bring
// the last second again, and the proxy's server, level, no-level and text filters.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "LogTestSupport.h"
#include "ui/logs/SystemLogModel.h"
#include "ui/models/BaseSortFilterProxyModel.h"

namespace {

using namespace TolVoder::Ui;
using TolvaneCommon::Ui::DbgLevel;
using TolvaneCommon::Ui::ServerRedundancyRole;

QString Line(int id, const char* time, const char* message, const char* role = "A", int level = 0) {
  return QStringLiteral(R"({"EventId":%1,"EventTimestamp":"%2","Message":"%3","ServerRole":"%4","Level":%5})")
      .arg(id)
      .arg(time, message, role)
      .arg(level);
}

QString Answer(const QStringList& lines) { return "{\"Logs\":[" + lines.join(',') + "]}"; }

class SystemLogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTests::App();
    LogTests::FixTimeZone();
  }
  LogTests::ErrorList errors;
  SystemLogModel model{errors.Reporter()};
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SystemLogModelTest, TimesRemarksAndTheNextPullsStart) {
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("system_logs.json")), 5);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "2024-05-06 09:08:09");
  EXPECT_EQ(model.data(model.index(2, 3), Qt::DisplayRole).toString(), "No level");
  EXPECT_EQ(model.getLastRefreshedTimestamp(), "2024-05-06 07:08:13");
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].first,
            "Too many rows are going to be loaded. Cropping to 1000 records from 06.05.2024 09:00:00 until 06.05.2024 "
            "10:00:00");
  EXPECT_EQ(errors.entries[0].second, ErrorType::Warning);
  const struct {
    const char* time;
    const char* cell;
  } times[] = {{"2024/05/06 07:08:09.123456", "2024-05-06 09:08:09"},
               {"2024/05/06 07:08:09", ""},
               {"2024-05-06 07:08:09.123", ""},
               {"2024/02/30 07:08:09.000", ""}};
  for (const auto& t : times) {
    ASSERT_EQ(model.setJsonData(Answer({Line(1, t.time, "m")})), 1);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), t.cell) << t.time;
  }
  EXPECT_EQ(model.getLastRefreshedTimestamp(), "");
  ASSERT_EQ(model.setJsonData(R"({"Logs":[]})"), 0);
  EXPECT_EQ(model.getLastRefreshedTimestamp(), "");
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
}

TEST_F(SystemLogModelTest, PullsAppendOnlyLinesNotHeldFromTheIntervalsStartSecond) {
  ASSERT_EQ(model.setJsonData(Answer({Line(1, "2024/05/06 07:00:00.000", "a"), Line(2, "2024/05/06 07:00:05.100", "b"),
                                      Line(3, "2024/05/06 07:00:05.900", "c")})),
            3);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  // The next pull starts at 07:00:05 inclusive: b and c come again, d and e are new; e twice.
  const QString pull = Answer({Line(2, "2024/05/06 07:00:05.100", "b"), Line(3, "2024/05/06 07:00:05.900", "c"),
                               Line(4, "2024/05/06 07:00:06.000", "d"), Line(5, "2024/05/06 07:00:07.000", "e"),
                               Line(5, "2024/05/06 07:00:07.000", "e")});
  EXPECT_EQ(model.addJsonData(pull), 6);
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 3);
  EXPECT_EQ(inserted[0][2].toInt(), 5);
  // The same pull again holds nothing new after 07:00:07; an earlier line equal to a held one is
  // outside the start second and is shown again.
  EXPECT_EQ(
      model.addJsonData(Answer({Line(5, "2024/05/06 07:00:07.000", "e"), Line(5, "2024/05/06 07:00:07.000", "e")})), 6);
  EXPECT_EQ(model.addJsonData(Answer({Line(1, "2024/05/06 07:00:00.000", "a")})), 7);
  // A remark with no lines is dropped unreported.
  errors.entries.clear();
  EXPECT_EQ(model.addJsonData(R"({"Logs":[],"Messages":[{"Type":0,"LoadedFromDateTime":"2024/05/06 07:00:00.000",)"
                              R"("LoadedUntilDateTime":"2024/05/06 08:00:00.000","RowsLimit":5}]})"),
            7);
  EXPECT_TRUE(errors.entries.empty());
  EXPECT_EQ(model.addJsonData("no json"), -1);
  EXPECT_EQ(model.rowCount(), 7);
}

TEST_F(SystemLogModelTest, SoakOfOverlappingPullsHoldsEachLineOnce) {
  // One line a second; each pull repeats everything of the last held second.
  int id = 0;
  QStringList first;
  for (int s = 0; s < 3; ++s)
    first << Line(++id, QStringLiteral("2024/05/06 07:00:%1.000").arg(s, 2, 10, QChar('0')).toUtf8().constData(), "x");
  ASSERT_EQ(model.setJsonData(Answer(first)), 3);
  for (int pull = 0; pull < 20; ++pull) {
    QStringList lines{first.last()};
    for (int s = 0; s < 3; ++s) {
      const int second = 3 + pull * 3 + s;
      lines << Line(++id,
                    QStringLiteral("2024/05/06 07:%1:%2.000")
                        .arg(second / 60, 2, 10, QChar('0'))
                        .arg(second % 60, 2, 10, QChar('0'))
                        .toUtf8()
                        .constData(),
                    "x");
    }
    model.addJsonData(Answer(lines));
    first = lines;
  }
  EXPECT_EQ(model.rowCount(), id);
}

TEST_F(SystemLogModelTest, ProxyFiltersByServerLevelNoLevelAndText) {
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("system_logs.json")), 5);
  SystemLogSortModel proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.setSourceSystemLogModel(&model);
  const auto messages = [&] {
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
      texts << proxy.index(row, 0).data(static_cast<int>(SystemLogModelRole::Message)).toString();
    return texts;
  };
  EXPECT_EQ(messages(), (QStringList{"start", "plain", "three"}));
  proxy.setServerRoleFilter(ServerRedundancyRole::B);
  EXPECT_EQ(messages(), (QStringList{"=1+1", "five"}));
  proxy.setServerRoleFilter(ServerRedundancyRole::A);
  const struct {
    DbgLevel level;
    bool noLevel;
    QStringList shown;
  } cases[] = {{DbgLevel::ConnStatus, false, {"start"}},
               {DbgLevel::Everything, false, {"start", "three"}},
               {DbgLevel::NoLevel, true, {"plain"}},
               {DbgLevel::NoLevel, false, {}},
               {DbgLevel::Statistics, true, {"start", "plain", "three"}}};
  for (const auto& c : cases) {
    proxy.setLogLevelFilter(c.level);
    proxy.setShowNoLevelFilter(c.noLevel);
    EXPECT_EQ(messages(), c.shown) << static_cast<int>(c.level) << c.noLevel;
  }
  proxy.setFilterText("thr");
  EXPECT_EQ(messages(), QStringList{"three"});
  proxy.setFilterText("");
  // Pulled lines pass the filters as they arrive.
  model.addJsonData(Answer({Line(9, "2024/05/06 08:00:00.000", "late", "A", 1)}));
  EXPECT_EQ(messages(), (QStringList{"start", "plain", "three", "late"}));
  EXPECT_EQ(proxy.sortDisabledRoles(), QList<int>{static_cast<int>(SystemLogModelRole::Message)});
}

// The log proxy compares keys it read once per row; its order must be the common proxy's.
struct SortProxy : LogSortModel {
  using LogSortModel::SetLogModel;
};

QStringList Messages(const QAbstractItemModel& p) {
  QStringList texts;
  for (int row = 0; row < p.rowCount(); ++row)
    texts << p.index(row, 0).data(static_cast<int>(SystemLogModelRole::Message)).toString();
  return texts;
}

const QStringList kSixLines = {
    Line(1, "2024/05/06 07:00:03.000", "b"),         Line(2, "2024/05/06 07:00:01.000", ""),
    Line(3, "2024/05/06 07:00:02.000", "a", "B", 2), Line(4, "2024/05/06 07:00:02.000", "b", "A", 1),
    Line(5, "2024/05/06 07:00:09.000", ""),          Line(6, "2024/05/06 07:00:05.000", "B")};

TEST_F(SystemLogModelTest, SortedProxyOrdersTakenAndPulledRowsByTheCommonRule) {
  SortProxy proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.SetLogModel(&model);
  // The common proxy sorting by itself, over a model of its own that is given the same lines.
  SystemLogModel plain{errors.Reporter()};
  BaseSortFilterProxyModel reference;
  reference.setSourceBaseItemModel(&plain);
  const auto both = [&](const QString& answer, bool pull) {
    if (pull) {
      model.addJsonData(answer);
      plain.addJsonData(answer);
    } else {
      ASSERT_GT(model.setJsonData(answer), 0);
      ASSERT_GT(plain.setJsonData(answer), 0);
    }
  };
  const auto sortBoth = [&](int role, Qt::SortOrder sortOrder) {
    proxy.setSortParams(role, sortOrder);
    reference.setSortParams(role, sortOrder);
    ASSERT_TRUE(LogTests::WaitForSorted(model));
  };
  const int message = static_cast<int>(SystemLogModelRole::Message);
  proxy.setSortParams(message, Qt::AscendingOrder);
  EXPECT_EQ(proxy.roleForSortColumn(), message);
  QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
  QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
  both(Answer(kSixLines), false);
  // The take is one step for the view: the rows in order, no reset and no re-sort after it.
  EXPECT_EQ(resets.size(), 0);
  EXPECT_EQ(layouts.size(), 0);
  EXPECT_FALSE(model.sorting());
  EXPECT_EQ(Messages(proxy), (QStringList{"B", "a", "b", "b", "", ""}));
  EXPECT_EQ(Messages(model), (QStringList{"B", "a", "b", "b", "", ""}));  // the model's own order
  proxy.setSortParams(message, Qt::DescendingOrder);
  ASSERT_TRUE(LogTests::WaitForSorted(model));
  // Empty texts stay last either way.
  EXPECT_EQ(Messages(proxy), (QStringList{"b", "b", "a", "B", "", ""}));
  // Every column, both orders, after a take and after a pull that adds rows: the same records in
  // the same places as the common proxy sorting the model's rows itself.
  const auto texts = [](const QAbstractItemModel& p) {
    QStringList rows;
    for (int row = 0; row < p.rowCount(); ++row) {
      const QModelIndex index = p.index(row, 0);
      rows << index.data(static_cast<int>(SystemLogModelRole::Message)).toString() + "|" +
                  index.data(static_cast<int>(SystemLogModelRole::EventTimestamp)).toString() + "|" +
                  index.data(static_cast<int>(SystemLogModelRole::ThreadId)).toString() + "|" +
                  index.data(static_cast<int>(SystemLogModelRole::Level)).toString();
    }
    return rows.join('\n').toStdString();
  };
  const int roles[] = {message, static_cast<int>(SystemLogModelRole::EventTimestamp),
                       static_cast<int>(SystemLogModelRole::ServerRole), static_cast<int>(SystemLogModelRole::Level),
                       static_cast<int>(SystemLogModelRole::ThreadId)};
  for (int role : roles)
    for (Qt::SortOrder sortOrder : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      sortBoth(role, sortOrder);
      EXPECT_EQ(texts(proxy), texts(reference)) << role << sortOrder;
    }
  both(Answer({Line(7, "2024/05/06 07:00:10.000", ""), Line(8, "2024/05/06 07:00:11.000", "c", "B", 3)}), true);
  for (int role : roles)
    for (Qt::SortOrder sortOrder : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      sortBoth(role, sortOrder);
      EXPECT_EQ(texts(proxy), texts(reference)) << role << sortOrder;
    }
  sortBoth(message, Qt::AscendingOrder);
  both(Answer({Line(9, "2024/05/06 07:00:12.000", "a")}), true);
  // The pulled line lands in its place at once, after the equal one held.
  EXPECT_EQ(Messages(proxy), (QStringList{"B", "a", "a", "b", "b", "c", "", "", ""}));
  EXPECT_EQ(texts(proxy), texts(reference));
  EXPECT_FALSE(model.sorting());
  // Several pulled lines scattered among the held ones, descending.
  sortBoth(message, Qt::DescendingOrder);
  both(Answer({Line(10, "2024/05/06 07:00:13.000", "bb"), Line(11, "2024/05/06 07:00:14.000", "A"),
               Line(12, "2024/05/06 07:00:15.000", ""), Line(13, "2024/05/06 07:00:16.000", "d")}),
       true);
  EXPECT_EQ(Messages(proxy), (QStringList{"d", "c", "bb", "b", "b", "a", "a", "B", "A", "", "", "", ""}));
  EXPECT_EQ(texts(proxy), texts(reference));
}

// Header clicks over the held rows: sorted on the worker, applied in one layout change with the
// selection following its records, the latest click winning; loads keep the chosen order.
TEST_F(SystemLogModelTest, HeaderClicksSortTheHeldRowsOnTheWorker) {
  SortProxy proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.SetLogModel(&model);
  ASSERT_EQ(model.setJsonData(Answer(kSixLines)), 6);
  const int message = static_cast<int>(SystemLogModelRole::Message);
  const int time = static_cast<int>(SystemLogModelRole::EventTimestamp);
  // What a table's selection holds: the row showing "B".
  const QPersistentModelIndex selected = proxy.index(5, 0);
  ASSERT_EQ(selected.data(message).toString(), "B");
  QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
  QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
  // The first click is still running when the second comes: only the second's order is applied.
  proxy.setSortParams(message, Qt::AscendingOrder);
  proxy.setSortParams(time, Qt::DescendingOrder);
  EXPECT_TRUE(model.sorting());
  EXPECT_EQ(Messages(proxy), (QStringList{"b", "", "a", "b", "", "B"}));  // nothing moves on the GUI thread yet
  ASSERT_TRUE(LogTests::WaitForSorted(model));
  EXPECT_EQ(layouts.size(), 1);
  EXPECT_EQ(resets.size(), 0);
  EXPECT_EQ(proxy.roleForSortColumn(), time);
  EXPECT_EQ(Messages(proxy), (QStringList{"", "B", "b", "a", "b", ""}));
  EXPECT_EQ(selected.row(), 1);
  EXPECT_EQ(selected.data(message).toString(), "B");

  // A load read on the worker while sorted is taken in order, in place: no reset, no layout change.
  QSignalSpy loaded(&model, &LogTableModel::jsonDataLoaded);
  ASSERT_TRUE(
      model.loadJsonData(Answer({Line(1, "2024/05/06 07:00:01.000", "x"), Line(2, "2024/05/06 07:00:03.000", "y"),
                                 Line(3, "2024/05/06 07:00:02.000", "z")})));
  ASSERT_TRUE(loaded.wait(30000));
  EXPECT_EQ(resets.size(), 0);
  EXPECT_EQ(layouts.size(), 1);
  EXPECT_EQ(Messages(proxy), (QStringList{"y", "z", "x"}));

  // A click while a load is read: the later request wins, the load's rows are not lost.
  ASSERT_TRUE(model.loadJsonData(Answer(kSixLines)));
  proxy.setSortParams(message, Qt::DescendingOrder);
  ASSERT_TRUE(loaded.wait(30000));
  ASSERT_TRUE(LogTests::WaitForSorted(model));
  EXPECT_EQ(Messages(proxy), (QStringList{"b", "b", "a", "B", "", ""}));

  // A role no column has keeps the order; -1 brings back the order the records came in.
  proxy.setSortParams(static_cast<int>(SystemLogModelRole::ServerRole), Qt::AscendingOrder);
  EXPECT_FALSE(model.sorting());
  EXPECT_EQ(Messages(proxy), (QStringList{"b", "b", "a", "B", "", ""}));
  proxy.setSortParams(-1, Qt::AscendingOrder);
  ASSERT_TRUE(LogTests::WaitForSorted(model));
  EXPECT_EQ(Messages(proxy), (QStringList{"b", "", "a", "b", "", "B"}));
}

}  // namespace
