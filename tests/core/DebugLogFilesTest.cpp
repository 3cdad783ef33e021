// The settings file, the log folder, file names, header and end lines, rotation and clean-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "base/TestTimeZone.h"
#include "base/fspath.h"

namespace {

using test::TestClock;

// Compared byte for byte with the file: members in alphabetical order, slashes escaped, no spaces.
// A new member, another default or another JSON layout has to be repeated here.
constexpr const char* kDefaultSettings =
    R"({"EntriesPerMinute":10000,"LogFolderPath":"\/var\/log\/","LogSegmentSize":1048576,)"
    R"("LogStates":[{"TestLogStreamId":false}],"LoggingLevel":2,"MaxDaysKeepAlive":30,)"
    R"("ThreadIdLogging":true,"TimeLogging":true,"TotalBytesLimit":31457280,"UseFilesFilter":true,)"
    R"("WriteToDisk":true})";

constexpr const char* kEndLine = "-------------------------<<< END LOG >>>-------------------------";

// Goes through the factory that takes a name and a base folder, so the settings file in that
// folder is read or created. Tests that set their own parameters use test::MakeLog instead. The
// result is null if the factory's object is not a CDebugLog.
std::shared_ptr<CDebugLog> MakeNamed(const std::string& folder, const std::wstring& name, const TestClock& clock) {
  const std::wstring wide = text::UTF8_UTF16(folder);
  return std::dynamic_pointer_cast<CDebugLog>(IDebugLog::Create(name.c_str(), wide.c_str(), clock.Source()));
}

// Returns the permission bits together with setuid, setgid and sticky. A path that cannot be
// examined gives 0, so a missing file fails the comparisons with 0600 and 0700.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A file of `size` bytes (sparse; only its size matters to the clean-up).
void MakeFile(const std::string& path, std::uint64_t size) {
  test::WriteFile(path, "");
  std::filesystem::resize_file(path, size);
}

class DebugLogFilesTest : public ::testing::Test {
 protected:
  // Logs are locals of the test bodies and are destroyed before these members, so the folder and
  // the clock are still there while a log writes its closing lines.
  test::TempDir dir;
  TestClock clock;
};

TEST_F(DebugLogFilesTest, FreshFolderGetsTheDefaultSettingsFile) {
  // A unique name, so that the folder under /var/log (made when the test may make it) is ours.
  const std::wstring name = L"ic_test_" + text::UTF8_UTF16(std::filesystem::path(dir.path()).filename().string());
  auto log = MakeNamed(dir.path(), name, clock);
  // The writer opens its file lazily, so the flush comes before the folders and files are
  // examined.
  log->Flush();
  const std::string settings = dir / (text::UTF16_UTF8(name) + ".log_settings.json");
  EXPECT_EQ(test::ReadFile(settings), kDefaultSettings);
  EXPECT_EQ(log->GetLogSettingsPath(), text::UTF8_UTF16(settings));
  EXPECT_EQ(Mode(settings), 0600u);
  const std::string varLog = "/var/log/" + text::UTF16_UTF8(name) + ".logs";
  // Whether a folder can be made under /var/log depends on the account that runs the test, so
  // either outcome is accepted, each with its own expected path.
  if (std::filesystem::is_directory(varLog)) {
    EXPECT_EQ(text::UTF16_UTF8(log->GetLogFolder()), varLog);
    EXPECT_EQ(Mode(varLog), 0700u);
  } else {
    EXPECT_EQ(text::UTF16_UTF8(log->GetLogFolder()), dir / "logs") << "falls back to logs in the base folder";
  }
  EXPECT_EQ(log->GetLogLevel(), 2);
  EXPECT_EQ(log->GetEntriesPerMinLimit(), 10000u);
  EXPECT_EQ(log->GetMaxDaysAlive(), 30u);
  // The log is released first, so that it has closed its file before the folder goes. The
  // error_code form of remove_all reports a failure without throwing.
  log.reset();
  std::error_code ec;
  std::filesystem::remove_all(varLog, ec);
}

TEST_F(DebugLogFilesTest, UnwritableLogFolderFallsBackToLogsInTheBaseFolderAndSaysSo) {
  test::WriteFile(dir / "plain", "");  // a file: no folder can be made below it, not even by root
  test::WriteFile(dir / "app.log_settings.json", R"({"LogFolderPath":")" + dir.path() + R"(/plain"})");
  auto log = MakeNamed(dir.path(), L"app", clock);
  log->LogRecord(std::string_view("kept"));
  log->Flush();
  const std::string logs = dir / "logs";
  EXPECT_EQ(text::UTF16_UTF8(log->GetLogFolder()), logs);
  EXPECT_EQ(Mode(logs), 0700u);
  const std::string path = text::UTF16_UTF8(log->GetCurrentLogFilePath());
  EXPECT_EQ(std::filesystem::path(path).parent_path().string(), logs);
  const auto lines = test::Lines(path);
  // Fourteen header lines (0 to 13), the notice about the folder at 14 and the record at 15 make
  // sixteen.
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(test::TextOf(lines[6]), "Log Folder Path : " + logs);
  EXPECT_EQ(test::TextOf(lines[14]),
            "Log folder '" + dir.path() + "/plain/app.logs' cannot be written; writing to '" + logs + "' instead");
  // The notice counts as a record, ahead of the first real one. Its 37 characters of prefix are
  // dropped here: 23 of time, 8 of thread id and two separators of 3.
  EXPECT_EQ(test::RecordTexts(path), (std::vector<std::string>{lines[14].substr(37), "kept"}));
}

TEST_F(DebugLogFilesTest, LogFolderIsResolvedAgainstTheBaseFolder) {
  struct Case {
    std::string setting;
    std::string folder;  // below the base folder
  };
  const Case cases[] = {
      {"logs", "/logs/app.logs"},
      {".", "/app.logs"},
      {"./", "/app.logs"},
  };
  // A folder from the settings file gets a further level named after the log: "logs" becomes
  // <base>/logs/app.logs, while "." and "./" both become <base>/app.logs.
  for (const Case& c : cases) {
    test::TempDir base;
    test::WriteFile(base / "app.log_settings.json", R"({"LogFolderPath":")" + c.setting + R"("})");
    std::filesystem::create_directory(base / "logs");
    auto log = MakeNamed(base.path(), L"app", clock);
    log->Flush();
    EXPECT_EQ(text::UTF16_UTF8(log->GetLogFolder()), base.path() + c.folder) << c.setting;
  }
  // A folder given in the parameters is used as it is, without the app.logs level. Empty and "."
  // both mean the base folder, and a trailing slash is dropped. Writing is off, as only the
  // resolved path matters.
  const Case parameterCases[] = {{"", ""}, {".", ""}, {"rel", "/rel"}, {"rel/", "/rel"}};
  for (const Case& c : parameterCases) {
    test::TempDir base;
    IDebugLog::CreateParameters p = test::FolderParameters(base.path(), clock);
    p.LogFolderPath = text::UTF8_UTF16(c.setting);
    p.WriteToDisk = false;
    auto log = test::MakeLog(p, base.path());
    EXPECT_EQ(text::UTF16_UTF8(log->GetLogFolder()), base.path() + c.folder) << c.setting;
  }
}

TEST_F(DebugLogFilesTest, SettingsAreReadWithDefaultsForBadMembers) {
  test::WriteFile(dir / "app.log_settings.json",
                  R"({"LogFolderPath":".","LoggingLevel":"high","EntriesPerMinute":7,"MaxDaysKeepAlive":-1,)"
                  R"("StackDumpInDebug":true,"LogStates":[{"a":true},{"a":false},{"b":1},{},"x",{"c":"on"}]})");
  auto log = MakeNamed(dir.path(), L"app", clock);
  // The level is text and the day count is negative, so both take their defaults, 2 and 30. The
  // valid 7 for the entries per minute is kept: one bad member does not spoil the others.
  EXPECT_EQ(log->GetLogLevel(), 2);
  EXPECT_EQ(log->GetEntriesPerMinLimit(), 7u);
  EXPECT_EQ(log->GetMaxDaysAlive(), 30u);
  EXPECT_TRUE(log->StackDumpInDebugEnabled());
  // State 2 is on and 1 is off. The number 1 for "b" counts as on, while the text "on" for "c"
  // counts as off. TestLogStreamId is not named in the file, yet it appears as off because of the
  // elements without a usable name.
  EXPECT_EQ(log->GetLogStreamState(L"a"), 1) << "the last of two elements wins";
  EXPECT_EQ(log->GetLogStreamState(L"b"), 2);
  EXPECT_EQ(log->GetLogStreamState(L"TestLogStreamId"), 1) << "elements of the wrong shape";
  EXPECT_EQ(log->GetLogStreamState(L"c"), 1);

  // Text that is not JSON: every member takes its default, the folder under /var/log included.
  const std::string name = "ic_test_" + std::filesystem::path(dir.path()).filename().string();
  test::TempDir other;
  test::WriteFile(other / (name + ".log_settings.json"), "not json");
  auto defaults = MakeNamed(other.path(), text::UTF8_UTF16(name), clock);
  defaults->Flush();
  const std::string varLog = "/var/log/" + name + ".logs";
  if (std::filesystem::is_directory(varLog)) {
    EXPECT_EQ(text::UTF16_UTF8(defaults->GetLogFolder()), varLog);
  }
  EXPECT_EQ(defaults->GetLogLevel(), 2);
  EXPECT_EQ(test::ReadFile(other / (name + ".log_settings.json")), "not json") << "an existing file is kept";
  // As above, the log closes its file before the folder under /var/log is removed.
  defaults.reset();
  std::error_code ec;
  std::filesystem::remove_all(varLog, ec);
}

TEST_F(DebugLogFilesTest, FilesHaveHeaderRecordsAndEndLine) {
  test::ScopedTimeZone zone(test::kBerlin);
  // This is 11:45:12.345 UTC, which is 13:45:12.345 in Berlin's summer time. The file name
  // expected below shows that local time, with underscores in place of the colons.
  clock.SetUtc(1714563912, 345);
  IDebugLog::CreateParameters p = test::FolderParameters(dir.path(), clock);
  p.FooterTextProvider = [] { return std::wstring(); };
  p.HeaderTextProvider = [] { return std::wstring(L"extra header"); };
  // Declared before the log, since the callback holds a reference to it for as long as the log
  // lives.
  int opened = 0;
  p.OnLogOpen = [&opened] { ++opened; };
  auto log = test::MakeLog(p, dir.path());
  log->LogRecord(std::string_view("record"));
  // Releasing the log closes the file, which adds the footer and the end line that the checks
  // below count on.
  log.reset();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(test::FileNames(dir.path()), (std::vector<std::string>{"app-2024-05-01 13_45_12.345.log"}));
  const std::string path = dir / "app-2024-05-01 13_45_12.345.log";
  EXPECT_EQ(Mode(path), 0600u);
  std::vector<std::string> texts;
  for (const std::string& line : test::Lines(path)) texts.push_back(test::TextOf(line));
  // Fourteen header lines, the extra header, the record, the footer and the end line make
  // eighteen. An empty footer still takes a line of its own.
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(texts[0], "------------------------<<< BUILD VER >>>------------------------");
  EXPECT_NE(texts[1].find(" version "), std::string::npos);
  EXPECT_EQ(texts[2], "-----------------------<<< COMMIT HASH >>>-----------------------");
  EXPECT_EQ(texts[3].find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(texts[4], "----------------------<<< LOG PARAMETERS >>>---------------------");
  EXPECT_EQ(texts[5], "App Folder Path : " + dir.path());
  EXPECT_EQ(texts[6], "Log Folder Path : " + dir.path());
  EXPECT_EQ(texts[7], "Debug Log Name  : app");
  EXPECT_EQ(texts[8], "Logger severity level      : 2");
  EXPECT_EQ(texts[9], "Max days to keep files     : 0");
  EXPECT_EQ(texts[10], "Max total bytes in files   : 0");
  EXPECT_EQ(texts[11], "Max bytes per log file     : 1048576");
  EXPECT_EQ(texts[12], "Max log records per minute : 0");
  EXPECT_EQ(texts[13], "------------------------<<< BEGIN LOG >>>------------------------");
  EXPECT_EQ(texts[14], "extra header");
  EXPECT_EQ(texts[15], "record");
  EXPECT_EQ(texts[16], "") << "the empty footer";
  EXPECT_EQ(texts[17], kEndLine);
}

TEST_F(DebugLogFilesTest, LongHeaderParameterIsCut) {
  std::string deep = dir.path();
  // Three names of 200 characters bring the path above 600 characters, while each name stays below
  // the usual Linux limit of 255 bytes for one path component.
  for (char c : {'a', 'b', 'c'}) deep += "/" + std::string(200, c);
  std::filesystem::create_directories(deep);
  IDebugLog::CreateParameters p = test::FolderParameters(deep, clock);
  auto log = test::MakeLog(p, dir.path());
  log->Flush();
  const auto lines = test::Lines(text::UTF16_UTF8(log->GetCurrentLogFilePath()));
  ASSERT_GE(lines.size(), 8u);
  // The 511 characters include the label "Log Folder Path : " but not the line's time and thread
  // id.
  EXPECT_EQ(test::TextOf(lines[6]), ("Log Folder Path : " + deep).substr(0, 511));
}

TEST_F(DebugLogFilesTest, SegmentRotatesAfterTheLineThatPassesTheSize) {
  IDebugLog::CreateParameters p = test::FolderParameters(dir.path(), clock);
  p.LogSegmentSize = 2000;
  auto log = test::MakeLog(p, dir.path());
  log->Flush();
  const std::string first = text::UTF16_UTF8(log->GetCurrentLogFilePath());
  const auto headerSize = std::filesystem::file_size(first);
  // Keeps the unsigned subtraction below from wrapping and leaves room for text: a header of 1899
  // bytes still leaves 91.
  ASSERT_LT(headerSize, 1900u);
  // Lines of 100 bytes (37 prefix + 61 text + CR LF) up to 10 bytes below the limit.
  const std::size_t fill = (2000 - 10 - headerSize) / 100;
  const std::string text61(61, 'x');
  for (std::size_t i = 0; i < fill; ++i) log->LogRecord(std::string_view(text61));
  log->Flush();
  const auto before = std::filesystem::file_size(first);
  // The division leaves up to 99 bytes unused below 1990. A header of 1150 gives 8 lines and a
  // size of 1950. Wherever the size lies in the checked range, the 122-byte line passes 2000, as
  // even 1890 + 122 is 2012.
  ASSERT_GE(before, 2000u - 110u);
  ASSERT_LE(before, 2000u);
  // File names carry the time to the millisecond, so the clock has to move for the next file to
  // get a name of its own.
  clock.AdvanceMs(1);
  log->LogRecord("passes the size" + std::string(68, 'y'));  // a line of 122 bytes
  log->LogRecord(std::string_view("in the next file"));
  log->Flush();
  const auto names = test::FileNames(dir.path());
  ASSERT_EQ(names.size(), 2u);
  // The line that passes the limit stays whole in the first file, and only the end line follows
  // it.
  EXPECT_EQ(test::RecordTexts(first).back(), "passes the size" + std::string(68, 'y'));
  EXPECT_EQ(test::TextOf(test::Lines(first).back()), kEndLine);
  const std::string second = dir / names[1];
  EXPECT_EQ(test::TextOf(test::Lines(second).front()),
            "------------------------<<< BUILD VER >>>------------------------");
  EXPECT_EQ(test::RecordTexts(second), (std::vector<std::string>{"in the next file"}));
}

TEST_F(DebugLogFilesTest, WithoutSegmentsOneFileGrowsAcrossStarts) {
  IDebugLog::CreateParameters p = test::FolderParameters(dir.path(), clock);
  // Size 0 gives the plain name app.log without a time, so the second start appends to the same
  // file instead of making another.
  p.LogSegmentSize = 0;
  p.TotalBytesLimit = 1;  // the clean-up finds no segment names and deletes nothing
  for (const char* text : {"first start", "second start"}) {
    // The log lives for one round only, so the first is closed before the second opens the same
    // file.
    auto log = test::MakeLog(p, dir.path());
    log->LogRecord(std::string_view(text));
    log->Flush();
    log->WaitForCleanup();
  }
  EXPECT_EQ(test::FileNames(dir.path()), (std::vector<std::string>{"app.log"}));
  const auto lines = test::Lines(dir / "app.log");
  std::size_t headers = 0;
  for (const auto& line : lines) headers += test::TextOf(line).find("<<< BUILD VER >>>") != std::string::npos;
  EXPECT_EQ(headers, 2u);
  EXPECT_EQ(test::RecordTexts(dir / "app.log"), (std::vector<std::string>{"first start", "second start"}));
}

constexpr std::uint64_t kMiB = 1024 * 1024;

TEST_F(DebugLogFilesTest, CleanupDeletesOldestFilesDownToTheTotalLimit) {
  struct Case {
    std::uint64_t limit;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {25 * kMiB, {"app-2024-04-02 10_00_00.000.log", "app-2024-04-03 10_00_00.000.log"}},
      {5 * kMiB, {}},
  };
  // The three files hold 30 MiB. For a limit of 25 it is enough to delete the oldest, which leaves
  // 20. For a limit of 5 all three go, as a single one of 10 is already too much.
  for (const Case& c : cases) {
    test::TempDir own;
    for (const char* name :
         {"app-2024-04-01 10_00_00.000.log", "app-2024-04-02 10_00_00.000.log", "app-2024-04-03 10_00_00.000.log"})
      MakeFile(own / name, 10 * kMiB);
    IDebugLog::CreateParameters p = test::FolderParameters(own.path(), clock);
    p.TotalBytesLimit = c.limit;
    auto log = test::MakeLog(p, own.path());
    log->Flush();
    // Flush does not cover the clean-up, so the test waits for it separately before it lists the
    // folder.
    log->WaitForCleanup();
    std::vector<std::string> expected = c.kept;
    // The file being written is expected besides the kept ones, even under the small limit.
    expected.push_back(text::UTF16_UTF8(fs::GetLastName(log->GetCurrentLogFilePath())));
    EXPECT_EQ(test::FileNames(own.path()), expected) << "limit " << c.limit;
  }
}

TEST_F(DebugLogFilesTest, CleanupDeletesFilesOlderThanTheDayLimit) {
  test::ScopedTimeZone zone(test::kNewYork);
  clock.SetUtc(1717243200);  // 2024-06-01 08:00 local
  // Both dated files are made at the same moment and differ only in name, so the age must come
  // from the name. At 08:00 on June 1 each is 30 days and some hours old, and only counting local
  // calendar dates tells them apart: May 1 is 31 days back, May 2 is 30.
  for (const char* name : {"app-2024-05-01 23_00_00.000.log", "app-2024-05-02 00_30_00.000.log", "notes.txt"})
    MakeFile(dir / name, 10);
  IDebugLog::CreateParameters p = test::FolderParameters(dir.path(), clock);
  p.MaxDaysKeepAlive = 30;
  auto log = test::MakeLog(p, dir.path());
  log->Flush();
  log->WaitForCleanup();
  // 31 days back goes, 30 days back stays.
  EXPECT_EQ(test::FileNames(dir.path()), (std::vector<std::string>{"app-2024-05-02 00_30_00.000.log",
                                                                   "app-2024-06-01 08_00_00.000.log", "notes.txt"}));
}

TEST_F(DebugLogFilesTest, CleanupTouchesOnlyThisLogsOwnFiles) {
  struct Case {
    std::wstring name;
    std::vector<std::string> others;
  };
  const Case cases[] = {
      {L"a.b", {"axb-2024-04-01 10_00_00.000.log", "a.b.c-2024-04-01 10_00_00.000.log"}},
      {L"x*", {"xx-2024-04-01 10_00_00.000.log", "x-2024-04-01 10_00_00.000.log"}},
      {L"App", {"app-2024-04-01 10_00_00.000.log", "App-1-2024-04-01 10_00_00.000.log"}},
  };
  // The names hold characters that a pattern would treat as special, a dot and a star, or differ
  // from another log's name by case or by an added "-1". They must be matched literally, with the
  // files filter on or off.
  for (const Case& c : cases) {
    for (const bool filter : {true, false}) {
      test::TempDir own;
      for (const std::string& other : c.others) MakeFile(own / other, 10 * kMiB);
      const std::string mine = text::UTF16_UTF8(c.name) + "-2024-04-02 10_00_00.000.log";
      MakeFile(own / mine, 10 * kMiB);
      MakeFile(own / "notes.txt", 10 * kMiB);
      IDebugLog::CreateParameters p = test::FolderParameters(own.path(), clock);
      p.LogName = c.name;
      // One byte and one day would each condemn any old file counted as this log's own, so a file
      // that survives does so because of its name alone.
      p.TotalBytesLimit = 1;
      p.MaxDaysKeepAlive = 1;
      p.UseFilesFilter = filter;
      auto log = test::MakeLog(p, own.path());
      log->Flush();
      log->WaitForCleanup();
      const auto names = test::FileNames(own.path());
      EXPECT_EQ(std::count(names.begin(), names.end(), mine), 0) << text::UTF16_UTF8(c.name);
      for (const std::string& other : c.others)
        EXPECT_EQ(std::count(names.begin(), names.end(), other), 1) << other << " filter " << filter;
      EXPECT_EQ(std::count(names.begin(), names.end(), "notes.txt"), 1);
    }
  }
}

}  // namespace
