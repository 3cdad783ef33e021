// The workbooks read back from the file (sheet names, merged titles, headers, body cells with
// dates as dates, footers), failed exports in the error list, and the worker forms of loading and
// exporting.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "LogTestSupport.h"
#include "ui/XlsxReadBack.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"

namespace {

using namespace TolVoder::Ui;

// Each test gets its own temporary folder, which is removed with the fixture. The models are
// locals of the test bodies, so they are gone before the error list and the folder are. Only a
// model that was given errors.Reporter() adds to the list.
class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTests::App();
    // Date cells hold local time, so the expected day numbers are right only under a fixed zone.
    LogTests::FixTimeZone();
  }
  // Only builds the path. The file exists once an export has written it.
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
  QTemporaryDir dir;
  LogTests::ErrorList errors;
};

// Days since 1899-12-30 of 2024-03-05 09:08:09 local time.
constexpr double kAuditFirstTime = 45356.0 + (9 * 3600 + 8 * 60 + 9) / 86400.0;

TEST_F(WorkbookTest, AuditSheetFromAFileUrl) {
  AuditModel model;
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("audit.json")), 4);
  // The target is a URL here and a plain path in the other tests. Reading the workbook back by its
  // plain path shows that both forms lead to the same place.
  ASSERT_EQ(model.writeXslxFile(QUrl::fromLocalFile(Path("audit.xlsx")).toString()), 0);
  const auto sheets = TestXlsx::ReadSheets(Path("audit.xlsx"));
  ASSERT_EQ(sheets.size(), 1u);
  const TestXlsx::Sheet& s = sheets[0];
  EXPECT_EQ(s.name, "Audit");
  EXPECT_EQ(s.merged, QStringList{"A1:D1"});
  EXPECT_EQ(s.cells.value("A1"), "EVENTS");
  EXPECT_EQ((QStringList{s.cells.value("A2"), s.cells.value("B2"), s.cells.value("C2"), s.cells.value("D2")}),
            (QStringList{"Event Timestamp", "User", "Description", "Details"}));
  // 09:08:09 is 32889 of 86400 seconds, so the cell should hold about 45356.38066. The tolerance
  // is under a tenth of a second, so a time one second off fails.
  EXPECT_NEAR(s.numbers.value("A3"), kAuditFirstTime, 1e-6);
  EXPECT_EQ(s.cells.value("C4"), "User created: name: bob role: Voder");
  EXPECT_EQ(s.cells.value("D4"), "because");
  EXPECT_FALSE(s.numbers.contains("A5"));  // no valid time: an empty cell
  // Title and headers take rows 1 and 2 and records start in row 3, so the footer's row is 3 plus
  // the number of records: 3 + 4 = 7.
  EXPECT_EQ(s.cells.value("A7"), "Total records: 4");
  EXPECT_EQ(s.heights.value(1), 30.0);
  EXPECT_EQ(s.heights.value(3), 30.0);
}

TEST_F(WorkbookTest, AnEmptyTableHasItsFooterInTheThirdRow) {
  AuditModel model;
  // Nothing was loaded, yet the export must succeed and still write its sheet.
  ASSERT_EQ(model.writeXslxFile(Path("empty.xlsx")), 0);
  const auto sheets = TestXlsx::ReadSheets(Path("empty.xlsx"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].cells.value("A3"), "Total records: 0");
}

TEST_F(WorkbookTest, SystemLogSheetPerServerWithBothServersCount) {
  SystemLogModel model{errors.Reporter()};
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("system_logs.json")), 5);
  ASSERT_EQ(model.writeXslxFile(Path("system.xlsx")), 0);
  const auto sheets = TestXlsx::ReadSheets(Path("system.xlsx"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "A");
  EXPECT_EQ(sheets[1].name, "B");
  EXPECT_EQ(sheets[0].cells.value("A1"), "SYSTEM LOG, server: A");
  EXPECT_EQ(sheets[0].cells.value("D2"), "Level");
  EXPECT_EQ((QStringList{sheets[0].cells.value("C3"), sheets[0].cells.value("C4"), sheets[0].cells.value("C5")}),
            (QStringList{"start", "plain", "three"}));
  // Outside text stays text: never a formula.
  EXPECT_EQ(sheets[1].cells.value("C3"), "=1+1");
  EXPECT_EQ(sheets[1].cells.value("B4"), "9");
  // This server has two records, in rows 3 and 4, so its text column is empty from row 5 on.
  EXPECT_FALSE(sheets[1].cells.contains("C5"));
  for (const auto& sheet : sheets) {
    // Both footers count and are placed by the whole model, not by the sheet's own rows: 3 + 5 = 8
    // on each, though the sheets hold three and two records.
    EXPECT_EQ(sheet.cells.value("A8"), "Total records: 5");
    EXPECT_FALSE(sheet.cells.contains("D3"));
  }
}

TEST_F(WorkbookTest, StatisticsDurationsHeightsAndTotals) {
  StatisticsModel model;
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("statistics.json")), 3);
  QSignalSpy name(&model, &StatisticsModel::xlsxFileNameChanged);
  ASSERT_EQ(model.writeXslxFile(Path("statistics.xlsx")), 0);
  EXPECT_EQ(name.count(), 1);
  EXPECT_EQ(model.xlsxFileName(), QDir::toNativeSeparators(Path("statistics.xlsx")));
  const auto sheets = TestXlsx::ReadSheets(Path("statistics.xlsx"));
  ASSERT_EQ(sheets.size(), 1u);
  const TestXlsx::Sheet& s = sheets[0];
  EXPECT_EQ(s.name, "Statistics");
  EXPECT_EQ(s.cells.value("A3"), "One\nTwo");
  EXPECT_DOUBLE_EQ(s.numbers.value("H3"), 61.0);  // 61 days show as 1464:00:00
  // These heights fit 15 per line with a floor of 30: two lines give 30, three give 45, and an
  // empty list still gets 30.
  EXPECT_EQ(s.heights.value(3), 30.0);            // two abonents
  EXPECT_EQ(s.heights.value(4), 45.0);            // three masters
  EXPECT_EQ(s.heights.value(5), 30.0);            // none
  // Three records fill rows 3 to 5, so the totals share row 6, spread over several columns.
  EXPECT_EQ(s.cells.value("D6"), "Total created: 2");
  EXPECT_EQ(s.cells.value("F6"), "Total deleted: 1");
  EXPECT_EQ(s.cells.value("J6"), "Total time: 01:02:05");
  EXPECT_EQ(s.cells.value("L6"), "Total connections: 3");
}

TEST_F(WorkbookTest, AFolderThatCannotBeWrittenGivesAnErrorEntry) {
  StatisticsModel model;
  model.setErrorReporter(errors.Reporter());
  QSignalSpy name(&model, &StatisticsModel::xlsxFileNameChanged);
  // The subfolder is never created, so the file cannot be opened for writing.
  const QString target = dir.filePath("missing/statistics.xlsx");
  EXPECT_NE(model.writeXslxFile(target), 0);
  EXPECT_EQ(name.count(), 0);
  // The name is kept after a failure too, but the signal stays silent; in the test above a
  // successful export emitted it once.
  EXPECT_EQ(model.xlsxFileName(), QDir::toNativeSeparators(target));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].second, ErrorType::Error);
  EXPECT_TRUE(errors.entries[0].first.contains(QDir::toNativeSeparators(target)))
      << errors.entries[0].first.toStdString();
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WorkbookTest, WorkerExportReportsProgressAndOutcome) {
  AuditModel model;
  model.setErrorReporter(errors.Reporter());
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("audit.json")), 4);
  QSignalSpy finished(&model, &AuditModel::exportFinished);
  QSignalSpy progress(&model, &AuditModel::exportProgress);
  ASSERT_TRUE(model.exportXlsx(Path("async.xlsx")));
  EXPECT_TRUE(model.exportRunning());
  // The event loop has not run since the first call, so that export still counts as running. The
  // second is refused, not queued: the next outcome below belongs to the third call.
  EXPECT_FALSE(model.exportXlsx(Path("second.xlsx")));  // one at a time
  // The wait runs the event loop that delivers the worker's outcome. It returns as soon as the
  // signal comes; 30000 ms is only the limit.
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished[0][0].toInt(), 0);
  ASSERT_GE(progress.count(), 1);
  // The last report must reach the full row count; how many reports come before it is left open.
  EXPECT_EQ(progress.last()[0].toInt(), 4);
  EXPECT_FALSE(model.exportRunning());
  EXPECT_EQ(TestXlsx::ReadSheets(Path("async.xlsx")).at(0).cells.value("A7"), "Total records: 4");
  ASSERT_TRUE(model.exportXlsx(dir.filePath("missing/async.xlsx")));
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_NE(finished[1][0].toInt(), 0);
  // One entry after two finished exports: the successful one reported nothing.
  EXPECT_EQ(errors.entries.size(), 1u);
}

TEST_F(WorkbookTest, WorkerLoadTakesTheAnswerInOneStepAndTheNewestWins) {
  AuditModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(model.setJsonData(R"({"Logs":[{"AuthorUserName":"x"},{"AuthorUserName":"y"}]})"), 2);
  // A persistent index follows its record through model changes, so it can show whether an old row
  // is mistaken for a new one.
  const QPersistentModelIndex held = model.index(1, 0);
  QSignalSpy loaded(&model, &AuditModel::jsonDataLoaded);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy replaced(&model, &LogTableModel::rowsReplaced);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  ASSERT_TRUE(model.loadJsonData(R"({"Logs":[{},{},{}]})"));
  // Starts before the first answer has been taken. The two answers differ in size, three rows
  // against four, so the count in the signal tells which one won.
  ASSERT_TRUE(model.loadJsonData(LogTests::Fixture("audit.json")));
  EXPECT_TRUE(model.loading());
  ASSERT_TRUE(loaded.wait(30000));
  EXPECT_EQ(loaded[0][0].toInt(), 4);
  // The held rows change in place and the new ones come at the end: the view keeps its cells.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(replaced.count(), 1);
  // Two rows were held and four arrive: rows 0 and 1 are changed in a single signal across all
  // columns, and rows 2 and 3 are inserted in another.
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
  EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, model.columnCount() - 1));
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 2);
  EXPECT_EQ(inserted[0][2].toInt(), 3);
  // An index held on an old row names no record of the new answer.
  EXPECT_FALSE(held.isValid());
  EXPECT_EQ(model.loadedCount(), 4);
  // The superseded load may still be finishing: the flag drops on the GUI thread, with its signal.
  QSignalSpy loadingChanged(&model, &AuditModel::loadingChanged);
  while (model.loading()) ASSERT_TRUE(loadingChanged.wait(30000));
  // Valid JSON, but an array instead of an object with "Logs". The load reports -1 and the four
  // held rows stay.
  ASSERT_TRUE(model.loadJsonData("[1]"));
  ASSERT_TRUE(loaded.wait(30000));
  // Being the second entry, this also shows that the superseded load never emitted a result of its
  // own.
  EXPECT_EQ(loaded[1][0].toInt(), -1);
  EXPECT_EQ(model.loadedCount(), 4);
}

}  // namespace
