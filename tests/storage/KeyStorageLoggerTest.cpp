/*
 * Tests the operation log from storage writes to the text in its files. The files may lag behind
 * the writes, so the test polls them until both expected records are there, then destroys the
 * logger and compares the final content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FilerTestSupport.h"
#include "storage/KeyStorageLogger.h"

namespace {

using Storage::OperationInfo;

// The record lines of every log file of the folder.
std::vector<std::string> RecordLines(const std::string& folder) {
  std::vector<std::string> lines;
  for (const std::string& name : test::Files(folder)) {
    const std::string text = test::ReadFile(folder + "/" + name);
    std::size_t start = 0;
    // Text after the last line end is ignored, so a line still being written during polling is not
    // counted.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      const std::string line = text.substr(start, end - start);
      if (line.find(" @ ") != std::string::npos) lines.push_back(line);
    }
  }
  return lines;
}

// Changes of one operation make one record; changes without an operation context and changes of
// a storage handed over second make none.
TEST(KeyStorageLogger, OneRecordPerOperation) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string folder = dir / "operation_log";
  std::filesystem::create_directories(folder);
  auto storage = Storage::CreateKeyStorage();
  auto second = Storage::CreateKeyStorage();
  auto logger = Storage::CreateKeyStorageLogger();
  Storage::KeyStorageLoggerInfo info;
  EXPECT_EQ(info.fileNamePrefix, L"operation_log");
  EXPECT_EQ(info.retentionDays, 365u);
  EXPECT_EQ(info.totalBytesLimit, 0u);
  info.logFolder = text::UTF8_UTF16(folder);
  logger->AddKeyStorage(storage, info);
  logger->AddKeyStorage(second, info);

  auto import = OperationInfo::CreateSystem(L"Import");
  import->description = L"three values";
  storage->SetAnyTypeValue(L"a", test::MakePoint(1), import);
  // Both calls carry the same OperationInfo object, so their three changes share one record.
  storage->SetValues({{L"b", test::MakePoint(2)}, {L"c", test::MakePoint(3)}}, import);
  auto edit = OperationInfo::Create();
  edit->userName = L"admin";
  edit->operationName = L"Edit";
  edit->description = L"one value";
  storage->SetAnyTypeValue(L"d", test::MakePoint(4), edit);
  storage->SetAnyTypeValue(L"e", test::MakePoint(5), nullptr);
  second->SetAnyTypeValue(L"f", test::MakePoint(6), OperationInfo::CreateSystem(L"Elsewhere"));

  // Waiting for at least two lets a surplus record end the wait and fail the exact count below.
  ASSERT_TRUE(test::Eventually([&] { return RecordLines(folder).size() >= 2; }));
  logger.reset();
  // The storage may outlive the logger.
  storage->SetAnyTypeValue(L"g", test::MakePoint(7), OperationInfo::CreateSystem(L"Late"));

  const std::vector<std::string> lines = RecordLines(folder);
  ASSERT_EQ(lines.size(), 2u);
  // The time varies, so it is checked by pattern and cut off: 10 characters of date, a space and
  // 12 of time make 23.
  const std::regex time(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    // Stops the test on a short line, for which substr(23) would throw.
    ASSERT_GE(line.size(), 23u);
    EXPECT_TRUE(std::regex_match(line.substr(0, 23), time)) << line;
    texts.push_back(line.substr(23));
  }
  // The order of the two records is not part of the test; after sorting, "System" precedes "admin"
  // because capitals sort first.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{" @ System @ Import @ three values", " @ admin @ Edit @ one value"}));
  for (const std::string& name : test::Files(folder)) EXPECT_EQ(name.rfind("operation_log", 0), 0u) << name;
}

}  // namespace
