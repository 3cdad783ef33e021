// Helpers of the statistics tests: a wall clock the test moves by hand, and a debug log that
// keeps its records in memory, installed as the program's log for the life of a test.
#pragma once

#include "base/utfconv.h"
#include "core/IDebugLog.h"
#include "core/ProgramLog.h"
#include "core/metrics/Clock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stattest {

constexpr std::int64_t kNsPerSecond = 1000000000;

class ManualClock {
 public:
  explicit ManualClock(std::int64_t ns = 0) : ns_(std::make_shared<std::atomic<std::int64_t>>(ns)) {}
  void SetSeconds(std::int64_t s, std::int64_t ms = 0) { *ns_ = s * kNsPerSecond + ms * 1000000; }
  void AdvanceSeconds(std::int64_t s) { *ns_ += s * kNsPerSecond; }
  std::int64_t Ns() const { return *ns_; }
  metrics::TimeSource Source() const {
    return [ns = ns_] { return ns->load(); };
  }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> ns_;
};

// Records with their level (-1: none). Level 2 unless set.
class MemoryLog : public IDebugLog {
 public:
  struct Entry {
    std::wstring text;
    int level;
  };

  std::vector<Entry> Entries() {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::wstring> Texts() {
    std::vector<std::wstring> texts;
    for (auto& e : Entries()) texts.push_back(e.text);
    return texts;
  }
  void ClearEntries() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

  int SetLogLevel(int level) override { return level_.exchange(level); }
  int GetLogLevel() const override { return level_; }
  unsigned int SetEntriesPerMinLimit(unsigned int) override { return 0; }
  unsigned int GetEntriesPerMinLimit() const override { return 0; }
  unsigned int GetMaxDaysAlive() const override { return 0; }
  std::wstring GetLogSettingsPath() override { return {}; }
  void LogRecord(const std::string_view& text) override { Add(text::UTF8_UTF16(text), -1); }
  void LogRecord(const std::wstring_view& text) override { Add(std::wstring(text), -1); }
  void LogRecord(std::wstring&& text) override { Add(std::move(text), -1); }
  void LogRecord(const wchar_t* id, const wchar_t* subId, const wchar_t* message) override {
    Add(std::wstring(id) + L" " + subId + L" " + message, -1);
  }
  void LogRecord(const std::string_view& text, int level) override { Add(text::UTF8_UTF16(text), level); }
  void LogRecord(const std::wstring_view& text, int level) override { Add(std::wstring(text), level); }
  void LogRecord(std::wstring&& text, int level) override { Add(std::move(text), level); }
  void LogBacktrace(const wchar_t*) override {}
  void LogBacktrace(const wchar_t*, unsigned long) override {}
  void LogBacktrace(const std::wstring&) override {}
  void LogBacktrace(const char*) override {}
  void LogBacktrace(const char*, unsigned long) override {}
  void LogBacktrace(const std::string&) override {}
  void LogRecordDirect(const char*) override {}
  void LogRecordDirect(const char*, unsigned long) override {}
  void SetSniffer(IDebugLogSniffer*) override {}
  IDebugLogSniffer* GetSniffer() override { return nullptr; }
  std::uint64_t AddCallbackSniffer(IDebugLogCallbackSniffer*) override { return 0; }
  IDebugLogCallbackSniffer* GetCallbackSniffer(unsigned long) override { return nullptr; }
  void RemoveCallbackSniffer(unsigned long) override {}

 private:
  void Add(std::wstring&& text, int level) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(text), level});
  }

  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::atomic<int> level_{2};
};

// Installs a MemoryLog as the program's log and as the target of unhandled error infos.
class ScopedMemoryLog {
 public:
  ScopedMemoryLog() : log_(std::make_shared<MemoryLog>()) {
    Core::SetProgramLog(log_);
    Core::InstallErrLogTarget(log_);
  }
  ~ScopedMemoryLog() {
    Core::InstallErrLogTarget(nullptr);
    Core::SetProgramLog(nullptr);
  }
  ScopedMemoryLog(const ScopedMemoryLog&) = delete;
  ScopedMemoryLog& operator=(const ScopedMemoryLog&) = delete;

  MemoryLog* operator->() const { return log_.get(); }

 private:
  std::shared_ptr<MemoryLog> log_;
};

}  // namespace stattest
