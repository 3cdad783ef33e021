// The log viewer over a real debug log that delivers on the logging thread (no writer thread),
// and once over the environment's log: records kept before the hand-over and live ones, each
// once and in order; a record logged while a row goes in; the row limit; the filter; copying to
// the offscreen clipboard; the settings file's two members read, written and kept; records from
// several threads while the viewer filters and clears.
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "core/EnvTestSupport.h"
#include "core/IDebugLog.h"
#include "support/TestEnvironment.h"
#include "uicommon/UiDebugLogSniffer.h"
#include "uicommon/UiDebugLogger.h"

namespace {

using QtCommon::UiDebugLogger;
using QtCommon::UiDebugLogSniffer;
namespace fsys = std::filesystem;

constexpr auto kLimit = std::chrono::seconds(60);  // hang guard only

// Runs the calling thread's event loop until the condition holds, or gives false after kLimit. The
// condition is tested first, so one that already holds returns at once and no pending event is
// delivered. It is called again after each pass and must bear being repeated.
bool PumpUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  QTimer tick;  // wakes the wait below for what other threads change without an event
  tick.start(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // WaitForMoreEvents sleeps until something arrives. Without the 5 ms timer an idle loop would
    // never get back to the deadline check above.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Binary mode keeps every byte, which the byte for byte comparisons need. A file that is not there
// reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line of a test reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A log in `folder` that hands every record to its sniffers on the logging thread.
struct DirectLog {
  explicit DirectLog(const std::string& folder) {
    IDebugLog::CreateParameters p;
    p.LogFolderPath = text::UTF8_UTF16(folder);
    p.LogName = L"viewer";
    p.WriteToDisk = false;
    p.WriteDirect = true;
    // Tests log bursts of more than ten thousand records and expect each one back, so no rate
    // limit may apply here.
    p.EntriesPerMinute = 0;
    p.LoggingLevel = 5;
    const std::wstring base = text::UTF8_UTF16(folder);
    log = IDebugLog::Create(p, base.c_str());
  }
  // Asked from the log itself, so a test writes exactly the file the viewer will read.
  std::string SettingsPath() const { return text::UTF16_UTF8(log->GetLogSettingsPath()); }
  void Log(const std::string& text) const { log->LogRecord(std::string_view(text)); }
  // Keeps records from this moment until init() takes it over. A test must therefore create it
  // before the first record it wants to see, and then move it into the viewer.
  std::unique_ptr<UiDebugLogSniffer> KeepingSniffer() const {
    auto sniffer = std::make_unique<UiDebugLogSniffer>(log);
    sniffer->keepRecords = true;
    return sniffer;
  }
  std::shared_ptr<IDebugLog> log;
};

// The record's own text, without the time and thread prefixes and the line end.
QString TextOf(const QString& row) {
  // Finds the second separator by searching on from the end of the first. In "2024/01/02 03:04:05
  // @ 0000abcd @ live 1" with CR LF the separators are at 19 and 30, so the text starts at 33 and
  // chopped(2) takes off the line end. A separator inside the text itself stays.
  const qsizetype at = row.indexOf(" @ ", row.indexOf(" @ ") + 3);
  return row.mid(at + 3).chopped(2);
}

// Reads through the general model interface, so it serves the full list and the filtered one
// alike.
QStringList Texts(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << TextOf(model.index(row, 0).data().toString());
  return out;
}

// Every line queued so far is in the list (the GUI thread takes a batch and inserts it in one go).
bool Settled(UiDebugLogger& viewer) {
  // The condition runs on the GUI thread between events, so it cannot see a batch that has left
  // the queue but is not yet in the list.
  return PumpUntil([&] { return viewer.QueuedRecordCount() == 0; });
}

class DebugLogViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Timers, queued delivery and the clipboard all need the application object.
    test::App();
    ASSERT_TRUE(dir.ok());
  }
  // Declared before the log, which is built from its path; the log is also gone before the folder
  // is deleted.
  test::TempDir dir;
  DirectLog log{dir.path()};
};

TEST_F(DebugLogViewer, KeptRecordsComeFirstOnceAndInOrderThenLiveOnes) {
  auto sniffer = log.KeepingSniffer();
  for (int i = 0; i < 3; ++i) log.Log("before " + std::to_string(i));
  UiDebugLogger viewer(log.log);
  viewer.init(std::move(sniffer));
  // No pumping before this check: init() puts the kept records into the list itself. Live records
  // are queued and need the event loop, hence the wait further down.
  EXPECT_EQ(Texts(*viewer.debugLogRecordsModel()), QStringList({"before 0", "before 1", "before 2"}));
  log.Log("live 0");
  log.Log("live 1");
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() == 5; }));
  EXPECT_EQ(Texts(*viewer.debugLogRecordsModel()),
            QStringList({"before 0", "before 1", "before 2", "live 0", "live 1"}));
  // The whole line as the log formats it: time, thread id, text, CR LF.
  const QRegularExpression line(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d(\.\d{3})? @ [0-9a-f]{8} @ live 1\r\n$)");
  EXPECT_TRUE(line.match(viewer.debugLogRecordsModel()->index(4).data().toString()).hasMatch())
      << viewer.debugLogRecordsModel()->index(4).data().toString().toStdString();
}

TEST_F(DebugLogViewer, RecordsFromFourThreadsDuringTheHandOverAreNeitherLostNorDoubled) {
  // 8000 records in all, below the list's limit of 10000 rows, so trimming cannot hide a loss.
  constexpr int kThreads = 4, kEach = 2000;
  auto sniffer = log.KeepingSniffer();
  UiDebugLogger viewer(log.log);
  std::atomic<int> logged[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        log.Log("t" + std::to_string(t) + " " + std::to_string(i));
        logged[t].fetch_add(1);
      }
    });
  }
  // The hand-over happens while every thread is still logging.
  const auto end = std::chrono::steady_clock::now() + kLimit;
  // Each thread has logged at least 50 of its 2000 records before init() runs, so some are already
  // kept and the rest compete with the hand-over. The deadline stops the test from spinning for
  // good.
  for (int t = 0; t < kThreads; ++t)
    while (logged[t].load() < 50 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  viewer.init(std::move(sniffer));
  // Joining without running the event loop cannot block, since logging only queues a record and
  // does not wait for the GUI thread.
  for (auto& thread : threads) thread.join();
  // At least, not exactly: a doubled record would otherwise jump past the target and end in a
  // time-out. The exact count is asserted after the queue has drained.
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() >= kThreads * kEach; }));
  ASSERT_TRUE(Settled(viewer));
  const QStringList texts = Texts(*viewer.debugLogRecordsModel());
  ASSERT_EQ(texts.size(), kThreads * kEach);
  int next[kThreads] = {};
  for (const QString& text : texts) {
    const QStringList parts = text.split(' ');
    ASSERT_EQ(parts.size(), 2) << text.toStdString();
    // "t2 17" gives thread 2 and number 17, which must equal next[2]. How the threads interleave
    // is left open.
    const int t = parts[0].mid(1).toInt();
    // Each thread's records in its own order, none missing, none twice.
    ASSERT_EQ(parts[1].toInt(), next[t]) << text.toStdString();
    ++next[t];
  }
}

TEST_F(DebugLogViewer, TheBufferBeforeTheHandOverDropsTheOldest) {
  auto sniffer = log.KeepingSniffer();
  // Three more than the buffer holds, so r 0, r 1 and r 2 fall out and r 3 is the oldest left.
  const int n = static_cast<int>(UiDebugLogSniffer::kMaxBuffered) + 3;
  for (int i = 0; i < n; ++i) log.Log("r " + std::to_string(i));
  UiDebugLogger viewer(log.log);
  viewer.init(std::move(sniffer));
  const QStringList texts = Texts(*viewer.debugLogRecordsModel());
  ASSERT_EQ(texts.size(), static_cast<int>(UiDebugLogSniffer::kMaxBuffered));
  EXPECT_EQ(texts.front(), "r 3");
  EXPECT_EQ(texts.back(), "r " + QString::number(n - 1));
}

// Logging from a slot of the list model: the record is only queued, so nothing runs again
// inside the log's locks (a hang would end at the test's time-out).
TEST_F(DebugLogViewer, ARecordLoggedWhileARowGoesInCompletes) {
  UiDebugLogger viewer(log.log);
  viewer.init(log.KeepingSniffer());
  bool nested = false;
  // Connected without a context object, so the slot runs directly inside the insertion, the moment
  // this test is about. The flag is needed because the nested record inserts a row too and would
  // call the slot again without end.
  QObject::connect(viewer.debugLogRecordsModel(), &QAbstractItemModel::rowsInserted, [&] {
    if (nested) return;
    nested = true;
    log.Log("nested");
  });
  log.Log("outer");
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() == 2; }));
  EXPECT_EQ(Texts(*viewer.debugLogRecordsModel()), QStringList({"outer", "nested"}));
}

TEST_F(DebugLogViewer, RowLimitAtAndAroundTheLimit) {
  struct Case {
    const char* name;
    int taken;              // records taken over at the hand-over
    std::vector<int> live;  // live records, each group reaching the list in one go
    int rows;               // rows afterwards
    const char* first;      // the oldest row left
  };
  // The first row follows from the excess over 10000. 9990 taken and 20 live make 10010, so ten go
  // and old 10 leads. 5 taken and 10003 live make 10008: the eight dropped are all five old rows
  // and new 0 to new 2, so new 3 leads.
  const Case cases[] = {
      {"taken over, not trimmed", 10000, {}, 10000, "old 0"},
      {"below the limit grows", 9998, {1}, 9999, "old 0"},
      {"up to the limit", 9999, {1}, 10000, "old 0"},
      {"one past the limit drops the oldest", 10000, {1}, 10000, "old 1"},
      {"one by one past the limit", 9999, {1, 1, 1}, 10000, "old 2"},
      {"a group across the limit", 9990, {20}, 10000, "old 10"},
      {"a group larger than the limit", 5, {10003}, 10000, "new 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sniffer and viewer for each case on the same log; those of the last case are gone by
    // then and see nothing of this one.
    auto sniffer = log.KeepingSniffer();
    for (int i = 0; i < c.taken; ++i) log.Log("old " + std::to_string(i));
    UiDebugLogger viewer(log.log);
    viewer.init(std::move(sniffer));
    int sent = 0;
    for (int group : c.live) {
      // No events run inside this loop, so the whole group waits in the queue and Settled() brings
      // it in together. Pumping in between would turn a group into single rows.
      for (int i = 0; i < group; ++i) log.Log("new " + std::to_string(sent++));
      ASSERT_TRUE(Settled(viewer));
    }
    const QStringList texts = Texts(*viewer.debugLogRecordsModel());
    ASSERT_EQ(texts.size(), c.rows);
    EXPECT_EQ(texts.front(), c.first);
    // Without live records the last row is an old one and this check does not apply.
    if (sent > 0) {
      EXPECT_EQ(texts.back(), "new " + QString::number(sent - 1));
    }
  }
}

TEST_F(DebugLogViewer, ClearingEmptiesTheListOnlyAndLaterRecordsFollow) {
  UiDebugLogger viewer(log.log);
  auto sniffer = log.KeepingSniffer();
  log.Log("a");
  viewer.init(std::move(sniffer));
  viewer.clearDebugLogRecords();
  EXPECT_EQ(viewer.debugLogRecordsModel()->rowCount(), 0);
  // Shows that clearing leaves the viewer attached to the log.
  log.Log("b");
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() == 1; }));
  EXPECT_EQ(Texts(*viewer.debugLogRecordsModel()), QStringList({"b"}));
}

TEST_F(DebugLogViewer, FilterIsACaseInsensitiveFixedString) {
  auto sniffer = log.KeepingSniffer();
  for (const char* text : {"alpha ABC", "beta abc", "gamma a.c", "delta [x]", "eps a+c"}) log.Log(text);
  UiDebugLogger viewer(log.log);
  // Watches the filter model from before the hand-over, so every insertion and every change of
  // filter below is checked for consistent row signals.
  QAbstractItemModelTester tester(viewer.debugLogFilterModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  viewer.init(std::move(sniffer));
  QSignalSpy changed(&viewer, &UiDebugLogger::debugLogFilterStringChanged);
  struct Case {
    QString filter;
    QStringList shown;
  };
  // The middle rows separate a fixed string from a pattern. As a regular expression "a.c" would
  // also find "alpha ABC", "beta abc" and "eps a+c", and "(" would not even compile. Taken
  // literally, "(" is a valid filter that no row contains.
  const Case cases[] = {
      {"abc", {"alpha ABC", "beta abc"}},
      {"ABC", {"alpha ABC", "beta abc"}},
      {"a.c", {"gamma a.c"}},
      {"[x]", {"delta [x]"}},
      {"a+c", {"eps a+c"}},
      {"(", {}},
      {"", {"alpha ABC", "beta abc", "gamma a.c", "delta [x]", "eps a+c"}},
  };
  // Each filter differs from the one before it, if only in case, so every call must emit exactly
  // once, even where the shown rows stay the same.
  int emitted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter.toStdString());
    viewer.setDebugLogFilterString(c.filter);
    EXPECT_EQ(changed.count(), ++emitted);
    EXPECT_EQ(viewer.debugLogFilterString(), c.filter);
    EXPECT_EQ(Texts(*viewer.debugLogFilterModel()), c.shown);
  }
  // The same string again changes nothing; the property's write is the same slot.
  viewer.setDebugLogFilterString("");
  EXPECT_EQ(changed.count(), emitted);
  viewer.setProperty("debugLogFilterString", "abc");
  EXPECT_EQ(changed.count(), emitted + 1);
  // Later rows are filtered as they arrive.
  log.Log("zeta xAbCx");
  log.Log("eta none");
  // Waits on the full list, five kept rows and two new ones. The filtered list could not tell
  // whether "eta none" was dropped or has not arrived yet.
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() == 7; }));
  EXPECT_EQ(Texts(*viewer.debugLogFilterModel()), QStringList({"alpha ABC", "beta abc", "zeta xAbCx"}));
}

TEST_F(DebugLogViewer, CopiesRangesOfTheShownRowsAndEverything) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  auto sniffer = log.KeepingSniffer();
  for (int i = 0; i < 6; ++i) log.Log("r" + std::to_string(i) + (i % 2 ? " odd" : ""));
  UiDebugLogger viewer(log.log);
  viewer.init(std::move(sniffer));
  // The stored rows with their CR LF, taken before anything is filtered or cleared. joined() adds
  // the extra LF that copying puts between two rows.
  const QStringList rows = viewer.debugLogRecordsModel()->stringList();
  auto joined = [&](std::initializer_list<int> picks) {
    QStringList out;
    for (int i : picks) out << rows[i];
    return out.join('\n');
  };
  struct Case {
    const char* name;
    int from, to;
    QString expected;  // empty: the clipboard stays as it was
  };
  // The ends are cut to the existing rows: -3 to 1 becomes 0 to 1, and 4 to 100 becomes 4 to 5.
  // What is empty after that copies nothing, such as -5 to -1, whose end lies before row 0. The
  // widest range guards against computing a length as to minus from, which would overflow an int.
  const Case cases[] = {
      {"all rows", 0, 5, joined({0, 1, 2, 3, 4, 5})},
      {"one row", 2, 2, joined({2})},
      {"negative from", -3, 1, joined({0, 1})},
      {"to past the end", 4, 100, joined({4, 5})},
      {"the widest range", INT_MIN, INT_MAX, joined({0, 1, 2, 3, 4, 5})},
      {"inverted", 5, 2, ""},
      {"from past the end", 6, 9, ""},
      {"both negative", -5, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known text shows the difference between copying nothing and copying an empty string.
    clipboard->setText("untouched");
    viewer.copyDebugLogRecordsToClipboard(c.from, c.to);
    EXPECT_EQ(clipboard->text(), c.expected.isEmpty() ? QString("untouched") : c.expected);
  }
  // Neighbouring records are CR LF LF apart.
  viewer.copyDebugLogRecordsToClipboard(0, 1);
  EXPECT_TRUE(clipboard->text().contains("r0\r\n\n"));
  // With a filter a range counts the shown rows; copying everything ignores the filter.
  viewer.setDebugLogFilterString("ODD");
  viewer.copyDebugLogRecordsToClipboard(1, 1);
  // The filter shows r1, r3 and r5, so shown row 1 is row 3 of the full list.
  EXPECT_EQ(clipboard->text(), joined({3}));
  viewer.copyDebugAllLogRecordsToClipboard();
  EXPECT_EQ(clipboard->text(), joined({0, 1, 2, 3, 4, 5}));
  viewer.clearDebugLogRecords();
  clipboard->setText("untouched");
  viewer.copyDebugAllLogRecordsToClipboard();
  EXPECT_EQ(clipboard->text(), "untouched");
}

// ---- the settings file ----

QVariantMap State(const QString& id, bool enabled) { return {{"id", id}, {"enabled", enabled}}; }

TEST_F(DebugLogViewer, ReadsOnlyWellFormedSwitchesAndAValidLevel) {
  struct Case {
    const char* file;
    int level;
    QVariantList states;
    bool editable;
  };
  // A switch counts only as an object with one member, a non-empty name and true, false or null,
  // where null reads as false. A level must be an integer that fits an int: 2147483648 is one too
  // large and leaves the default 2, while -2147483648 just fits. Editing needs a file that parses
  // to an object, with or without a byte order mark; a wrong level alone does not prevent it.
  const Case cases[] = {
      {R"({"LoggingLevel":4,"LogStates":[{"a":true},{"b":false},{"c":null},{"d":1},{"":true},)"
       R"({"e":true,"f":false},[],"x",{},{"g":"on"},{"h":{"i":true}},null]})",
       4,
       {State("a", true), State("b", false), State("c", false)},
       true},
      {R"({"LogStates":{"a":true}})", 2, {}, true},
      {R"({"LoggingLevel":"4"})", 2, {}, true},
      {R"({"LoggingLevel":4.0})", 2, {}, true},
      {R"({"LoggingLevel":true})", 2, {}, true},
      {R"({"LoggingLevel":2147483648})", 2, {}, true},
      {R"({"LoggingLevel":-2147483648})", INT_MIN, {}, true},
      {"\xEF\xBB\xBF{\"LoggingLevel\":1}", 1, {}, true},
      {R"({"LoggingLevel":4)", 2, {}, false},
      {R"([{"LoggingLevel":4}])", 2, {}, false},
      {"", 2, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteText(log.SettingsPath(), c.file);
    // The viewer reads the settings while it is constructed, so the file must be in place before
    // this line.
    UiDebugLogger viewer(log.log);
    EXPECT_EQ(viewer.getDebugLogLevel(), c.level);
    EXPECT_EQ(viewer.getDebugLogStates(), c.states);
    EXPECT_EQ(viewer.canEditDebugLogSettings(), c.editable);
  }
}

TEST_F(DebugLogViewer, AWriteChangesOnlyItsMemberAndKeepsAHandEditMadeSinceStart) {
  const std::string path = log.SettingsPath();
  WriteText(path, R"({"LogFolderPath":"old","LoggingLevel":2,"LogStates":[{"a":true}],"Other":{"k":[1,2.5,"x"]}})");
  UiDebugLogger viewer(log.log);
  ASSERT_TRUE(viewer.canEditDebugLogSettings());
  // Edited by hand while the console runs.
  WriteText(
      path,
      R"({"LogFolderPath":"new","LoggingLevel":2,"LogStates":[{"a":true},{"z":false}],"Other":{"k":[1,2.5,"x"]},"Hand":true})");
  // The write starts from the file as it is now, not from what was read at the start: the new
  // folder, "Hand" and the "z" switch all survive although the viewer never loaded them. Only the
  // level is replaced.
  viewer.setDebugLogLevel(4);
  // Writes finish in the background, so the file may be read only after this wait.
  viewer.WaitForSettingsWrites();
  // Members come out in byte order of their names. LogStates stands before LoggingLevel because a
  // capital S sorts before a small g.
  EXPECT_EQ(
      ReadText(path),
      R"({"Hand":true,"LogFolderPath":"new","LogStates":[{"a":true},{"z":false}],"LoggingLevel":4,"Other":{"k":[1,2.5,"x"]}})");

  // The id-less entry stays in memory but is not written.
  const QVariantList states{State("b", true), State("", true), State("c", false), QVariantMap{}};
  viewer.setDebugLogStates(states);
  viewer.WaitForSettingsWrites();
  // Memory keeps all four entries as given, including the one with an empty id and the empty map,
  // while the file below gets just "b" and "c".
  EXPECT_EQ(viewer.getDebugLogStates(), states);
  EXPECT_EQ(
      ReadText(path),
      R"({"Hand":true,"LogFolderPath":"new","LogStates":[{"b":true},{"c":false}],"LoggingLevel":4,"Other":{"k":[1,2.5,"x"]}})");

  // Unchanged values write nothing.
  WriteText(path, R"({"marker":1})");
  // Equality is judged against the values in memory, not against the file. A write of any kind
  // would have added a member beside the marker.
  viewer.setDebugLogStates(states);
  viewer.setDebugLogLevel(4);
  viewer.WaitForSettingsWrites();
  EXPECT_EQ(ReadText(path), R"({"marker":1})");
}

TEST_F(DebugLogViewer, WithoutASettingsFileValuesChangeInMemoryOnly) {
  const std::string path = log.SettingsPath();
  // Creating the log must not create the settings file, or the test would check nothing.
  ASSERT_FALSE(fsys::exists(path));
  UiDebugLogger viewer(log.log);
  EXPECT_FALSE(viewer.canEditDebugLogSettings());
  // Level 2 is the default that also stands in for a missing or unusable level.
  EXPECT_EQ(viewer.getDebugLogLevel(), 2);
  viewer.setDebugLogLevel(4);
  viewer.setDebugLogStates({State("a", true)});
  viewer.WaitForSettingsWrites();
  EXPECT_EQ(viewer.getDebugLogLevel(), 4);
  EXPECT_EQ(viewer.getDebugLogStates(), QVariantList({State("a", true)}));
  EXPECT_FALSE(fsys::exists(path));
  // No log at all: nothing to edit and no stream ids.
  UiDebugLogger alone(nullptr);
  EXPECT_FALSE(alone.canEditDebugLogSettings());
  EXPECT_TRUE(alone.getAllDebugLogStreamIds().isEmpty());
}

TEST_F(DebugLogViewer, AFailedWriteIsAWarningAndMemoryKeepsTheNewState) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> spoil;
    bool fileKept;  // the file on disk is byte for byte what it was
  };
  // -2E400 is valid JSON text but lies beyond a double's range of about 1.8E308, so a rewrite
  // could not give it back. The write has to fail and leave the file alone, as it does with the
  // text that breaks off.
  const Case cases[] = {
      {"the folder is gone", [](const std::string& path) { fsys::remove_all(fsys::path(path).parent_path()); }, false},
      {"the file is no longer JSON", [](const std::string& path) { WriteText(path, "{\"LoggingLevel\":"); }, true},
      {"the file holds a number beyond a double's range",
       [](const std::string& path) { WriteText(path, R"({"LoggingLevel":2,"Other":-2E400})"); }, true},
      {"the file is a folder now",
       [](const std::string& path) {
         fsys::remove(path);
         fsys::create_directory(path);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, because the first one deletes the settings folder whole
    // and the last one puts a folder where the file was.
    test::TempDir own;
    const std::string folder = own / "settings";
    fsys::create_directory(folder);
    DirectLog local(folder);
    const std::string path = local.SettingsPath();
    WriteText(path, R"({"LoggingLevel":2})");
    UiDebugLogger viewer(local.log);
    QStringList warnings;
    // Set before the level changes, so the warning of that write has somewhere to go.
    viewer.SetWriteFailureHandler([&](const QString& text) { warnings << text; });
    c.spoil(path);
    // Taken after the spoiling, since that is the content a failed write must preserve. A missing
    // file or a folder counts as empty.
    const std::string before = fsys::is_regular_file(path) ? ReadText(path) : std::string();
    // Empties the captured lines of the environment's log, so the "Rewrite" line found at the end
    // belongs to this case and not to an earlier one.
    test::ClearLog();
    viewer.setDebugLogLevel(5);
    viewer.WaitForSettingsWrites();
    // The end of the write does not yet mean the warning has been delivered; that may still take a
    // turn of the event loop.
    ASSERT_TRUE(PumpUntil([&] { return !warnings.isEmpty(); }));
    EXPECT_TRUE(warnings.front().startsWith("The debug-log settings could not be saved: "))
        << warnings.front().toStdString();
    EXPECT_EQ(viewer.getDebugLogLevel(), 5);
    if (c.fileKept) {
      EXPECT_EQ(ReadText(path), before);
    }
    // The error itself went to the debug log.
    test::FlushEnvironmentLog();
    EXPECT_FALSE(test::LogTextsWith(L"Rewrite").empty());
  }
}

TEST_F(DebugLogViewer, StreamIdsAreTheOnesTheLogWasAskedAbout) {
  // The answers do not matter, only that asking makes a stream known. Both kinds of question
  // count, and asking for Zeta first shows that the list comes out sorted.
  log.log->IsLogEnabled(L"Zeta");
  log.log->GetLogStreamState(L"Alpha");
  UiDebugLogger viewer(log.log);
  EXPECT_EQ(viewer.getAllDebugLogStreamIds(), QStringList({"Alpha", "Zeta"}));
}

// Under ThreadSanitizer this is the check of the hand-over between the threads.
TEST_F(DebugLogViewer, ThreadsLogWhileTheViewerFiltersAndClears) {
  UiDebugLogger viewer(log.log);
  viewer.init(log.KeepingSniffer());
  std::atomic<int> running{3};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) log.Log("t" + std::to_string(t) + " " + std::to_string(i));
      running.fetch_sub(1);
    });
  }
  int round = 0;
  // The condition does the work here. Each pass sets the filter, "t1" on odd rounds and none on
  // even ones, and every seventh pass clears the list, until the three threads are done.
  ASSERT_TRUE(PumpUntil([&] {
    ++round;
    viewer.setDebugLogFilterString(round % 2 ? "t1" : "");
    if (round % 7 == 0) viewer.clearDebugLogRecords();
    return running.load() == 0;
  }));
  for (auto& thread : threads) thread.join();
  // Rows still queued would slip in behind the clearing below, and the wait for exactly one row
  // would then fail.
  ASSERT_TRUE(Settled(viewer));
  viewer.clearDebugLogRecords();
  log.Log("last");
  ASSERT_TRUE(PumpUntil([&] { return viewer.debugLogRecordsModel()->rowCount() == 1; }));
  // The loop can end with either filter set, so the test sets its own before reading the filtered
  // list.
  viewer.setDebugLogFilterString("LAST");
  EXPECT_EQ(Texts(*viewer.debugLogFilterModel()), QStringList({"last"}));
}

// The environment's log delivers on its writer thread.
TEST(DebugLogViewerEnvironment, ShowsTheEnvironmentLogsLines) {
  test::App();
  // Built without a log, the sniffer attaches to the environment's own.
  auto sniffer = std::make_unique<UiDebugLogSniffer>();
  ASSERT_TRUE(sniffer->Registered());
  sniffer->keepRecords = true;
  auto log = Environment()->DebugLog();
  log->LogRecord(L"kept line");
  UiDebugLogger viewer;
  EXPECT_TRUE(viewer.canEditDebugLogSettings());
  // The writer thread delivers with a delay. The flush makes sure "kept line" has reached the
  // sniffer before the hand-over, so that it counts as a kept record.
  test::FlushEnvironmentLog();
  viewer.init(std::move(sniffer));
  log->LogRecord(L"live line");
  // Looks for the line and not for a row count, because other code may write to this shared log at
  // the same time.
  ASSERT_TRUE(PumpUntil([&] { return Texts(*viewer.debugLogRecordsModel()).contains("live line"); }));
  const QStringList texts = Texts(*viewer.debugLogRecordsModel());
  EXPECT_EQ(texts.count("kept line"), 1);
  EXPECT_LT(texts.indexOf("kept line"), texts.indexOf("live line"));
}

}  // namespace
