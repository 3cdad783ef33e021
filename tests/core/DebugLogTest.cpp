// Records, levels, the per-minute cap, line layout, sniffers, log streams and the writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "LogTestSupport.h"
#include "base/TestTimeZone.h"
#include "core/DebugLogHelper.h"
#include "core/DebugLogLine.h"
#include "core/LogSniffers.h"
#include "core/WStringFormat.h"

namespace {

using test::TestClock;

// Gives the thread id as record lines show it, in lower case and padded with zeros: 0x3a2f becomes
// 00003a2f.
std::string Hex8(unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", value);
  return buf;
}

class DebugLogTest : public ::testing::Test {
 protected:
  // The adjustment runs before the log is created, so it can change settings that the constructor
  // acts on, such as WriteDirect. Without one, the folder parameters are used as they are.
  std::shared_ptr<CDebugLog> Make(const std::function<void(IDebugLog::CreateParameters&)>& adjust = {}) {
    IDebugLog::CreateParameters p = test::FolderParameters(dir.path(), clock);
    if (adjust) adjust(p);
    return test::MakeLog(p, dir.path());
  }
  // The only log file, after the log is flushed.
  std::string OnlyFile() {
    const auto names = test::FileNames(dir.path());
    // An EXPECT, because ASSERT macros return without a value and do not compile in a function
    // that returns a string. With no file the result is empty and the caller's own checks fail.
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : dir / names.front();
  }

  test::TempDir dir;
  TestClock clock;
};

TEST_F(DebugLogTest, RecordLineHasLocalTimeThreadIdAndTextAcrossDaylightSaving) {
  test::ScopedTimeZone zone(test::kBerlin);
  struct Case {
    std::int64_t utc;
    const char* local;
  };
  // Summer (UTC+2) and winter (UTC+1) instants, and the last second before the autumn change.
  const Case cases[] = {
      {1714563912, "2024/05/01 13:45:12.345"},
      {1704110400, "2024/01/01 13:00:00.345"},
      {1729990799, "2024/10/27 02:59:59.345"},
      {1729990800, "2024/10/27 02:00:00.345"},
  };
  auto log = Make();
  // The last two instants are one second apart but read 02:59:59 and then 02:00:00, as the local
  // hour repeats. An offset kept from the record before would show 03:00:00.
  for (const Case& c : cases) {
    clock.SetUtc(c.utc, 345);
    log->LogRecord(std::wstring(L"abc \u00e9"));
  }
  log->Flush();
  const std::string content = test::ReadFile(OnlyFile());
  // The id is that of the thread that calls LogRecord, here the test's own, not that of the
  // writer.
  const std::string tid = Hex8(static_cast<unsigned>(gettid()));
  // The line end in front ties the time to the start of a line, and the one behind shows that
  // nothing follows the text.
  for (const Case& c : cases)
    EXPECT_NE(content.find(std::string("\r\n") + c.local + " @ " + tid + " @ abc \xC3\xA9\r\n"), std::string::npos)
        << c.local;
}

// The direct prefix (for a process about to end) shows the same local time as a record of the
// same second, computed without the C library's zone conversion, which takes a lock.
TEST(DebugLogPrefix, DirectPrefixShowsTheLocalTimeOfTheLastSecondSeen) {
  for (const char* zone : {test::kBerlin, test::kNewYork}) {
    test::ScopedTimeZone scoped(zone);
    // The last instant is the final second of 2099 in UTC. In Berlin it is already 00:59:59 on the
    // first day of 2100, so the direct prefix has to carry the offset over into the next year.
    for (const std::int64_t utc : {std::int64_t{1714563912}, std::int64_t{1704110400}, std::int64_t{4102444799}}) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(utc));
      DebugLogLine::PrefixWriter writer;
      const DateTime::Time seen(std::chrono::seconds(utc) + std::chrono::milliseconds(7));
      char expected[DebugLogLine::kPrefixWidth], direct[DebugLogLine::kPrefixWidth];
      // Write has to come first: it is what shows the writer this second, and the direct form
      // builds on the last second seen.
      const std::size_t n = writer.Write(expected, seen, 0xABC, true, true, true);
      EXPECT_EQ(writer.WriteDirect(direct, seen, 0xABC, true, true, true), n);
      // Both strings are built from n bytes, so the buffers need no terminating zero.
      EXPECT_EQ(std::string(direct, n), std::string(expected, n));
    }
  }
}

TEST_F(DebugLogTest, OwnLinesUseUpperCaseHexAndRecordLinesLowerCase) {
  auto log = Make();
  log->LogRecord(L"x");
  log->Flush();
  const std::regex own(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3} @ [0-9A-F]{8} @ .*)");
  const std::regex record(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3} @ [0-9a-f]{8} @ x)");
  const auto lines = test::Lines(OnlyFile());
  ASSERT_GE(lines.size(), 15u);
  // The fourteen header lines are the log's own and have upper-case ids. The record that follows
  // them is matched separately with lower-case ones.
  for (std::size_t i = 0; i < 14; ++i) EXPECT_TRUE(std::regex_match(lines[i], own)) << lines[i];
  EXPECT_TRUE(std::regex_match(lines.back(), record)) << lines.back();
}

TEST_F(DebugLogTest, LineWithoutPrefixesAndLineEnd) {
  IDebugLog::LogItem item{DateTime::Now(), 0x3a2f, L"two\nlines", -1};
  // The time is off in both calls, so the current time in the item cannot change the expected
  // text. A lone line feed inside the text is kept as it is.
  EXPECT_EQ(DbgLogFormatRecord(item, false, false), L"two\nlines\r\n");
  EXPECT_EQ(DbgLogFormatRecord(item, false, true), L"00003a2f @ two\nlines\r\n");

  auto log = Make([](auto& p) {
    p.TimeLogging = false;
    p.ThreadIdLogging = false;
  });
  // The indent for continued lines keeps its 37 spaces even with both prefixes off: 23 for the
  // time, 8 for the thread id and two separators of 3.
  EXPECT_EQ(log->LineEnd, L"\r\n" + std::wstring(37, L' '));
  log->LogRecord(std::wstring(L"two\nlines"));
  log->Flush();
  const auto lines = test::Lines(OnlyFile());
  ASSERT_GE(lines.size(), 1u);
  // Lines are split at CR LF, so the line feed within the record does not divide it.
  EXPECT_EQ(lines.back(), "two\nlines");
}

TEST_F(DebugLogTest, LevelFilter) {
  struct Case {
    int logLevel;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {2, {"none", "0", "1", "2"}},
      {0, {"none", "0"}},
      {-1, {"none"}},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps the records of one level out of the next one's file.
    test::TempDir own;
    auto log = test::MakeLog(test::FolderParameters(own.path(), clock), own.path());
    log->SetLogLevel(c.logLevel);
    log->LogRecord(std::string_view("none"));
    // A record passes when its level is not above the log's: at 2 only "3" is dropped, at 0 the
    // levels 1 to 3 are. A record without a level passes even at -1.
    for (int level = 0; level <= 3; ++level) log->LogRecord(std::to_string(level), level);
    log->Flush();
    const auto names = test::FileNames(own.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(test::RecordTexts(own / names[0]), c.written) << "level " << c.logLevel;
  }
}

TEST_F(DebugLogTest, PerMinuteCapDropsTheRestOfTheCalendarMinuteAfterAnEmptyMarker) {
  clock.SetUtc(1714563900 + 50);  // 50 s into a minute
  auto log = Make([](auto& p) { p.EntriesPerMinute = 3; });
  for (int i = 1; i <= 5; ++i) log->LogRecord(std::to_string(i));
  // Only 10 s have gone by, yet counting starts anew, because the window is the calendar minute
  // and not 60 s from the first record.
  clock.SetUtc(1714563960);  // the next calendar minute, 10 s later
  log->LogRecord(std::string_view("next"));
  log->LogRecord(std::string_view("next2"));
  log->Flush();
  // The empty text is the marker that follows the third record, the one that fills the cap.
  // Records 4 and 5 leave no trace.
  EXPECT_EQ(test::RecordTexts(OnlyFile()), (std::vector<std::string>{"1", "2", "3", "", "next", "next2"}));
}

TEST_F(DebugLogTest, CapZeroCountsNothingAndSettingTheCapRestartsTheWindow) {
  auto log = Make([](auto& p) { p.EntriesPerMinute = 2; });
  log->LogRecord(std::string_view("a"));
  log->LogRecord(std::string_view("b"));  // reaches the cap
  log->LogRecord(std::string_view("dropped"));
  // The setter returns the cap that was in force before, 2 here and 0 in the next call.
  EXPECT_EQ(log->SetEntriesPerMinLimit(0), 2u);
  log->LogRecord(std::string_view("c"));         // no cap, no marker
  // The clock stands still throughout this test, so "d" and "e" get through only because setting
  // the cap restarts the count.
  EXPECT_EQ(log->SetEntriesPerMinLimit(2), 0u);  // a new window in the same minute
  log->LogRecord(std::string_view("d"));
  log->LogRecord(std::string_view("e"));
  log->LogRecord(std::string_view("dropped"));
  EXPECT_EQ(log->GetEntriesPerMinLimit(), 2u);
  log->Flush();
  EXPECT_EQ(test::RecordTexts(OnlyFile()), (std::vector<std::string>{"a", "b", "", "c", "d", "e", ""}));
}

TEST_F(DebugLogTest, RecordsFromManyThreadsAllArriveBeforeTheEndLine) {
  auto log = Make();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      // The number holds both thread and position: 2007 is record 7 of thread 2. With 500 records
      // a thread, the ranges cannot overlap.
      for (int i = 0; i < 500; ++i) log->LogRecord(std::to_wstring(t * 1000 + i));
    });
  for (auto& th : threads) th.join();
  log->Flush();  // the writer opens the file lazily; its path is known once it has written
  const std::wstring path = log->GetCurrentLogFilePath();
  // Releasing the log writes the end line. The path has to be read before this, as the log is gone
  // afterwards.
  log.reset();
  const auto lines = test::Lines(text::UTF16_UTF8(path));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(test::TextOf(lines.back()), "-------------------------<<< END LOG >>>-------------------------");
  std::vector<int> seen(4, -1);
  std::size_t records = 0;
  for (const std::string& text : test::RecordTexts(text::UTF16_UTF8(path))) {
    const int n = std::stoi(text);
    // Starting from -1, each thread's first number must be 0 and each later one exactly one
    // higher, so a lost, doubled or swapped record fails. Records of different threads may mix
    // freely.
    EXPECT_EQ(n % 1000, seen[n / 1000] + 1) << "records of one thread keep their order";
    seen[n / 1000] = n % 1000;
    ++records;
  }
  EXPECT_EQ(records, 2000u);
}

TEST_F(DebugLogTest, CallbackSniffersGetIdsInOrderAndStopAfterRemoval) {
  auto log = Make();
  std::vector<std::string> calls;
  LogToCallbackSniffer s0([&](const IDebugLog::LogItem& r) { calls.push_back("0:" + text::UTF16_UTF8(r.text)); });
  LogToCallbackSniffer s1([&](const IDebugLog::LogItem& r) { calls.push_back("1:" + text::UTF16_UTF8(r.text)); });
  LogToCallbackSniffer s2([&](const IDebugLog::LogItem& r) {
    calls.push_back("2:" + text::UTF16_UTF8(r.text) + ":" + std::to_string(r.level));
  });
  EXPECT_EQ(log->AddCallbackSniffer(&s0), 0u);
  EXPECT_EQ(log->AddCallbackSniffer(&s1), 1u);
  EXPECT_EQ(log->AddCallbackSniffer(&s2), 2u);
  EXPECT_EQ(log->GetCallbackSniffer(1), &s1);
  log->LogRecord(L"a", 1);
  // Records are delivered apart from the calling thread, so the flush lets "a" reach all three
  // sniffers before one is removed.
  log->Flush();
  log->RemoveCallbackSniffer(1);
  // No sniffer was given id 7, so this call must leave the others in place.
  log->RemoveCallbackSniffer(7);
  EXPECT_EQ(log->GetCallbackSniffer(1), nullptr);
  log->LogRecord(L"b");
  log->Flush();
  // The sniffers are declared after the log and so are destroyed before it. Removing them keeps
  // the log from holding pointers to dead objects.
  log->RemoveCallbackSniffer(0);
  log->RemoveCallbackSniffer(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"0:a", "1:a", "2:a:1", "0:b", "2:b:-1"}));
}

TEST_F(DebugLogTest, LineSnifferSeesTheFormattedLine) {
  // Declared ahead of the log, so it outlives it. It receives the finished line, with prefix and
  // line end, where a callback sniffer gets the separate fields.
  struct Collect : IDebugLogSniffer {
    void OnLogRecord(const std::wstring& line) override { lines.push_back(line); }
    std::vector<std::wstring> lines;
  } sniffer;
  test::ScopedTimeZone zone(test::kUtc);
  clock.SetUtc(1714563912, 7);
  auto log = Make([](auto& p) { p.WriteToDisk = false; });
  log->SetSniffer(&sniffer);
  EXPECT_EQ(log->GetSniffer(), &sniffer);
  log->LogRecord(L"abc");
  log->Flush();
  log->SetSniffer(nullptr);
  ASSERT_EQ(sniffer.lines.size(), 1u);
  EXPECT_EQ(sniffer.lines[0], L"2024/05/01 11:45:12.007 @ " + text::UTF8_UTF16(Hex8(gettid())) + L" @ abc\r\n");
  EXPECT_TRUE(test::FileNames(dir.path()).empty()) << "nothing is written to disk";
}

TEST_F(DebugLogTest, LogStreamsAreReportedOnceAndListedByQuery) {
  auto log = Make();
  // The return value is the state before the call: false for an id not set yet, and true in the
  // fourth call, since the first one turned "on" on.
  EXPECT_FALSE(log->SetLogEnabled(L"on", true));
  EXPECT_FALSE(log->SetLogEnabled(L"off", false));
  EXPECT_FALSE(log->SetLogEnabled(L"off", false));
  EXPECT_TRUE(log->SetLogEnabled(L"on", true));

  EXPECT_TRUE(log->IsLogEnabled(L"on"));
  // A repeated query adds no line, whichever of the two query methods asks. The three ids
  // therefore give three lines, each naming the method that asked first.
  EXPECT_TRUE(log->IsLogEnabled(L"on"));
  EXPECT_EQ(log->GetLogStreamState(L"on"), 2);
  EXPECT_EQ(log->GetLogStreamState(L"off"), 1);
  EXPECT_FALSE(log->IsLogEnabled(L"off"));
  EXPECT_EQ(log->GetLogStreamState(L"absent"), 0);
  EXPECT_FALSE(log->IsLogEnabled(L"absent"));
  log->Flush();
  EXPECT_EQ(test::RecordTexts(OnlyFile()),
            (std::vector<std::string>{
                "IsLogEnabled() check for log-id = \"on\"; logging is ON",
                "GetLogStreamState() check for log-id = \"off\"; found in log_settings; logging is OFF",
                "GetLogStreamState() check for log-id = \"absent\"; not found in log_settings; logging is not set",
            }));
  std::vector<std::wstring> ids;
  log->EnumerateLogStreamIds([&](const std::wstring& id) { ids.push_back(id); });
  // Asking for "absent" was enough to put it on the list, and the ids come in alphabetical order,
  // not in the order of use.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"absent", L"off", L"on"}));
}

TEST(WStringFormat, LengthLimitAndErrors) {
  EXPECT_EQ(wstring_format(L"%ls=%d", L"a", 5), L"a=5");
  EXPECT_EQ(wstring_format(L"%ls", std::wstring(2046, L'x').c_str()).size(), 2046u);
  // From 2047 characters on, the result is empty rather than cut, so a caller gets the whole text
  // or nothing.
  EXPECT_EQ(wstring_format(L"%ls", std::wstring(2047, L'x').c_str()), L"");
  EXPECT_EQ(wstring_format(L"%ls", std::wstring(3000, L'x').c_str()), L"");
  EXPECT_EQ(wstring_format(L""), L"");
}

TEST_F(DebugLogTest, HelperWritesIdSubIdAndMessage) {
  auto log = Make();
  DebugLogHelper helper(log, L"a", nullptr);
  helper.LogRecord(L"b");
  helper.LogSubId(L"s", std::wstring(L"c"));
  EXPECT_EQ(helper.GetLog(), log);
  helper.Release();
  // After Release the helper writes nothing, while the test's own pointer keeps the log alive for
  // the flush and the check.
  helper.LogRecord(L"after release");
  log->Flush();
  EXPECT_EQ(test::RecordTexts(OnlyFile()), (std::vector<std::string>{"ID=a SUB_ID= MSG=b", "ID=a SUB_ID=s MSG=c"}));
}

TEST_F(DebugLogTest, BacktraceFollowsTheTextAndPassesTheCap) {
  auto log = Make([](auto& p) { p.EntriesPerMinute = 1; });
  log->LogRecord(std::string_view("fills the minute"));
  // The cap of 1 is already used up, so an ordinary record would be dropped here.
  log->LogBacktrace("trace here");
  log->Flush();
  const auto texts = test::RecordTexts(OnlyFile());
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "") << "the marker of the full minute";
  EXPECT_EQ(texts[2].rfind("trace here\n", 0), 0u);
  // The given text brings one line feed with it, so a second one shows that the frames are on
  // lines of their own.
  EXPECT_GT(std::count(texts[2].begin(), texts[2].end(), '\n'), 1) << "one frame a line";
}

TEST_F(DebugLogTest, DirectModeWritesOnTheCallingThreadAndChecksBeforeTheLine) {
  auto log = Make([](auto& p) {
    p.WriteDirect = true;
    p.CheckSizeAfterWrite = false;
    p.LogSegmentSize = 1;  // every file is over size once its header is written
  });
  const std::wstring first = log->GetCurrentLogFilePath();
  EXPECT_FALSE(first.empty()) << "opened by the constructor";
  clock.AdvanceMs(1);
  log->LogRecord(std::string_view("one"));  // the check before the line closes the first file
  const std::wstring second = log->GetCurrentLogFilePath();
  EXPECT_NE(second, first);
  EXPECT_TRUE(test::RecordTexts(text::UTF16_UTF8(first)).empty());
  // The second file is over size as well, but with the check ahead of the line the record still
  // lands in it. The next switch would wait for another record.
  EXPECT_EQ(test::RecordTexts(text::UTF16_UTF8(second)), (std::vector<std::string>{"one"}));
}

TEST_F(DebugLogTest, TwoSwitchRequestsBeforeTheNextLineCauseOneSwitch) {
  auto log = Make([](auto& p) { p.WriteDirect = true; });
  const std::wstring first = log->GetCurrentLogFilePath();
  // Without a new millisecond the next file would have no name of its own.
  clock.AdvanceMs(1);
  EXPECT_EQ(log->ProceedToWriteNextLogFile(), first);
  // A request alone opens nothing: the first file is still the current one, so the same path comes
  // back. The next line makes a single switch, hence two files and not three.
  EXPECT_EQ(log->ProceedToWriteNextLogFile(), first);
  log->LogRecord(std::string_view("after"));
  EXPECT_EQ(test::FileNames(dir.path()).size(), 2u);
  EXPECT_NE(log->GetCurrentLogFilePath(), first);
}

TEST_F(DebugLogTest, SwitchRequestClosesTheFileAndOpensTheNext) {
  auto log = Make();
  log->LogRecord(std::string_view("in first"));
  log->Flush();
  const std::wstring first = log->GetCurrentLogFilePath();
  clock.AdvanceMs(1);
  EXPECT_EQ(log->ProceedToWriteNextLogFile(), first);
  // Lets the writer act on the request before the next record is handed over.
  log->Flush();
  log->LogRecord(std::string_view("in second"));
  log->Flush();
  const std::wstring second = log->GetCurrentLogFilePath();
  ASSERT_NE(second, first);
  const auto lines = test::Lines(text::UTF16_UTF8(first));
  EXPECT_EQ(test::TextOf(lines.back()), "-------------------------<<< END LOG >>>-------------------------");
  EXPECT_EQ(test::RecordTexts(text::UTF16_UTF8(second)), (std::vector<std::string>{"in second"}));
}

TEST_F(DebugLogTest, DirectLinesGoStraightIntoTheOpenFile) {
  auto log = Make();
  // The direct line goes into a file that is already open, so the writer has to open it first.
  log->Flush();
  log->LogRecordDirect("crash report");
  // A null text adds no line, so the crash report stays the last one.
  log->LogRecordDirect(nullptr);
  const std::regex direct(R"(.* @ [0-9A-F]{8} @ crash report)");
  // Read without another flush: the direct line is in the file when the call returns. Its thread
  // id is in upper case, like those of the log's own lines.
  const auto lines = test::Lines(OnlyFile());
  EXPECT_TRUE(std::regex_match(lines.back(), direct)) << lines.back();
}

}  // namespace
