// The sine-detector text logs in the test program's working folder: the lines of each state, the
// file of a run and the next run's file, statistic and closing lines, file names made from odd
// abonent ids that stay inside the log folder, and nothing written once the logger is down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/UnpackedValue.h"
#include "base/utfconv.h"
#include "ui/diagnostics/LogFolder.h"
#include "ui/diagnostics/SinusDetectorLogger.h"

namespace {

namespace fs = std::filesystem;
using TolVoder::SinusDetectorLogger;
using EState = media::SinusListenerState::EState;
using Check = TolVoder::Ui::Diagnostic::ESinusDetectorCheckState;

std::uint64_t Ms(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour, std::uint16_t minute,
                 std::uint16_t second, std::uint16_t millisecond) {
  DateTime::UnpackedValue value;
  value.year = year;
  value.month = month;
  value.day = day;
  value.hour = hour;
  value.minute = minute;
  value.second = second;
  value.millisecond = millisecond;
  return value.GetTotalMillisecondsAsInteger();
}

const std::uint64_t kStart = Ms(2024, 3, 2, 7, 5, 9, 250);
const std::uint64_t kLater = Ms(2024, 3, 2, 8, 0, 0, 5);

RestApi::SinusDetectorAbonentState Record(const std::wstring& id, EState state, std::uint32_t counter = 0,
                                          std::uint64_t samples = 0, std::uint64_t start = kStart) {
  RestApi::SinusDetectorAbonentState record;
  record.AbonentId = id;
  record.State.StartTimeTotalMs = start;
  record.State.StateChangedTimeTotalMs = kLater;
  record.State.State = state;
  record.State.DirtySinusCounter = counter;
  record.State.LastProblemSamples = samples;
  return record;
}

TolVoder::Ui::SinusDetectorAbonentState Row(const QString& id, std::uint64_t start, Check state, std::uint32_t errors) {
  TolVoder::Ui::SinusDetectorAbonentState row;
  row.abonentId = id;
  row.startTimeMs = start;
  row.checkState = state;
  row.errorCount = errors;
  return row;
}

class SinusDetectorLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(text::UTF16_UTF8(logger.FolderPath()));
    fs::remove_all(folder);
    ASSERT_TRUE(logger.Init());
    ASSERT_TRUE(fs::is_directory(folder));
  }
  // File name to content, of the folder's files.
  std::map<std::string, std::string> Files() {
    logger.WaitForJobs();
    return test::FolderFiles(folder);
  }
  SinusDetectorLogger logger;
  fs::path folder;
};

TEST_F(SinusDetectorLoggerTest, EachStateWritesItsLineIntoTheFileOfTheRun) {
  struct Case {
    RestApi::SinusDetectorAbonentState record;
    std::string line;
  };
  const std::string at = "2024/03/02 08:00:00.005 | ";
  const std::vector<Case> cases{
      {Record(L"A17", EState::Starting),
       "2024/03/02 07:05:09.250 | Start  |      0 | Sinus detector module log opened"},
      {Record(L"A17", EState::Dirty, 1234567, 96000), at + "Dirty  | 1234567 | State changed"},
      {Record(L"A17", EState::Pure, 3, 96000),
       at + "Sinus  |      3 | State changed | duration = 96000 samples (2 seconds)"},
      {Record(L"A17", EState::Pure, 3, 24000),
       at + "Sinus  |      3 | State changed | duration = 24000 samples (0.5 seconds)"},
      {Record(L"A17", EState::Pure, 3, 100000),
       at + "Sinus  |      3 | State changed | duration = 100000 samples (2.08333 seconds)"},
      {Record(L"A17", EState::Pure, 3, 0), at + "Sinus  |      3 | State changed"},
      {Record(L"A17", EState::Terminating, 3), at + "Termg  |      3 | "},
      {Record(L"A17", EState::NotConnected, 3), at + "Discon |      3 | Device Net disconnected"},
      {Record(L"A17", static_cast<EState>(9), 3), at + "Undef |      3 | "},
      {Record(L"A17", EState::Inactive, 3), at + "Inact  |      3 | Sinus detector module ended"},
  };
  std::string expected;
  for (const Case& c : cases) {
    logger.LogRecord(c.record);
    expected += c.line + "\n";
  }
  // The ended run's file is closed: the next run has a file of its own, named after its start.
  logger.LogRecord(Record(L"A17", EState::Starting, 0, 0, Ms(2024, 3, 3, 1, 2, 3, 0)));
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("2024-03-02_07_05_09_A17.txt"), expected);
  EXPECT_EQ(files.at("2024-03-03_01_02_03_A17.txt"),
            "2024/03/03 01:02:03.000 | Start  |      0 | Sinus detector module log opened\n");
}

TEST_F(SinusDetectorLoggerTest, StatisticAndClosingLines) {
  logger.LogStatistic(Row("S1", 0, Check::Pure, 4));      // no start, no open file: nowhere to write
  logger.CloseFile(L"S1", L" | Log file closed manual");  // nothing open: nothing written
  EXPECT_TRUE(Files().empty());

  logger.LogStatistic(Row("S1", kStart, Check::Pure, 4));
  logger.LogStatistic(Row("S1", 0, Check::Dirty, 5));  // the file is open: the start no longer matters
  logger.CloseFile(L"S1", L" | Log file closed manual");
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  const std::string& text = files.at("2024-03-02_07_05_09_S1.txt");
  const std::string stamp = R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3})";
  EXPECT_TRUE(std::regex_match(
      text,
      std::regex(stamp + R"( \| Statistic \| Sinus  \|      4 \| \d+\.\d\d:\d\d:\d\d\n)" + stamp +
                 R"( \| Statistic \| Dirty  \|      5 \| 00\.00:00:00\n)" + stamp + R"( \| Log file closed manual)")))
      << text;
  // An empty closing text closes without writing.
  logger.LogRecord(Record(L"S2", EState::Starting));
  logger.CloseFile(L"S2", L"");
  EXPECT_EQ(Files().at("2024-03-02_07_05_09_S2.txt"),
            "2024/03/02 07:05:09.250 | Start  |      0 | Sinus detector module log opened\n");
}

TEST_F(SinusDetectorLoggerTest, OddIdsMakeNamesInsideTheFolder) {
  const std::vector<std::pair<std::wstring, std::string>> cases{
      {L"../x", ".._x"},
      {L"../../etc/passwd", ".._.._etc_passwd"},
      {L"/abs", "_abs"},
      {L"..", "_"},
      {L".a.", ".a."},
      {L"a\\b:c*d", "a_b_c_d"},
      {L"x y\n", "x_y_"},
      {L"KP404-2.01_b", "KP404-2.01_b"},
      {L"\u00fc\u00df-1", "\xc3\xbc\xc3\x9f-1"},  // letters stay, in UTF-8
  };
  std::set<std::string> expected;
  for (const auto& [id, name] : cases) {
    EXPECT_EQ(text::UTF16_UTF8(SinusDetectorLogger::FileNameId(id)), name);
    logger.LogRecord(Record(id, EState::Starting));
    expected.insert("2024-03-02_07_05_09_" + name + ".txt");
  }
  const auto files = Files();
  std::set<std::string> names;
  for (const auto& [name, text] : files) {
    names.insert(name);
    EXPECT_EQ(text, "2024/03/02 07:05:09.250 | Start  |      0 | Sinus detector module log opened\n") << name;
  }
  EXPECT_EQ(names, expected);
  // Nothing beside the folder.
  for (const auto& entry : fs::directory_iterator(folder.parent_path()))
    EXPECT_FALSE(entry.path().filename().string().rfind("2024-", 0) == 0) << entry.path();
}

TEST_F(SinusDetectorLoggerTest, NothingIsWrittenAfterDeInit) {
  logger.LogRecord(Record(L"D1", EState::Starting));
  logger.WaitForJobs();
  logger.DeInit();
  EXPECT_FALSE(logger.IsInitialised());
  logger.LogRecord(Record(L"D1", EState::Dirty, 1));
  logger.LogStatistic(Row("D1", kStart, Check::Dirty, 1));
  logger.CloseFile(L"D1", L" | Log file closed manual");
  logger.LogRecord(Record(L"D2", EState::Starting));
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.begin()->second, "2024/03/02 07:05:09.250 | Start  |      0 | Sinus detector module log opened\n");
}

TEST(SinusDetectorLoggerQueue, JobsQueuedBeforeDeInitDoNotRun) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  SinusDetectorLogger logger([&] {
    if (!first) return;
    first = false;
    entered.set_value();
    released.wait();
  });
  const fs::path folder(text::UTF16_UTF8(logger.FolderPath()));
  fs::remove_all(folder);
  ASSERT_TRUE(logger.Init());
  logger.LogRecord(Record(L"Q1", EState::Starting));  // holds the worker
  entered.get_future().wait();
  for (std::uint32_t i = 1; i <= 50; ++i) logger.LogRecord(Record(L"Q1", EState::Dirty, i));
  std::thread down([&] { logger.DeInit(); });
  while (logger.IsInitialised()) std::this_thread::yield();
  release.set_value();
  down.join();
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
