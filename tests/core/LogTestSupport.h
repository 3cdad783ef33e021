// Helpers for the debug-log tests: a clock the test drives, parameters that keep the files in a
// temporary folder, and readers for the files a log wrote.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "core/CDebugLog.h"

namespace test {

class TestClock {
 public:
  explicit TestClock(std::int64_t utcSeconds = 1714563912) { SetUtc(utcSeconds); }
  void SetUtc(std::int64_t seconds, std::int64_t millis = 0) { *m_ns = seconds * 1000000000 + millis * 1000000; }
  void AdvanceMs(std::int64_t ms) { *m_ns += ms * 1000000; }
  std::int64_t UtcSeconds() const { return *m_ns / 1000000000; }
  IDebugLog::TimeSource Source() const {
    auto ns = m_ns;
    return [ns] { return DateTime::Time(std::chrono::nanoseconds(ns->load())); };
  }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> m_ns = std::make_shared<std::atomic<std::int64_t>>(0);
};

// A log with a writer thread, its files in `folder`, without cap and clean-up limits.
inline IDebugLog::CreateParameters FolderParameters(const std::string& folder, const TestClock& clock) {
  IDebugLog::CreateParameters p;
  p.LogFolderPath = text::UTF8_UTF16(folder);
  p.LogName = L"app";
  p.EntriesPerMinute = 0;
  p.TotalBytesLimit = 0;
  p.MaxDaysKeepAlive = 0;
  p.Clock = clock.Source();
  return p;
}

inline std::shared_ptr<CDebugLog> MakeLog(const IDebugLog::CreateParameters& p, const std::string& base) {
  const std::wstring folder = text::UTF8_UTF16(base);
  return std::dynamic_pointer_cast<CDebugLog>(IDebugLog::Create(p, folder.c_str()));
}

// Names of the files in a folder, sorted.
inline std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of a file, each without its CR LF.
inline std::vector<std::string> Lines(const std::string& path) {
  const std::string content = ReadFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(content.substr(start, end - start));
  if (start < content.size()) lines.push_back(content.substr(start));
  return lines;
}

// The text of a line after its prefixes (time and thread id).
inline std::string TextOf(const std::string& line) { return line.size() >= 37 ? line.substr(37) : std::string(); }

// The texts of the record lines between the header and the end line.
inline std::vector<std::string> RecordTexts(const std::string& path) {
  std::vector<std::string> texts;
  bool inBody = false;
  for (const std::string& line : Lines(path)) {
    const std::string text = TextOf(line);
    if (text.find("<<< BEGIN LOG >>>") != std::string::npos) {
      inBody = true;
    } else if (text.find("<<< END LOG >>>") != std::string::npos) {
      inBody = false;
    } else if (inBody) {
      texts.push_back(text);
    }
  }
  return texts;
}

}  // namespace test
