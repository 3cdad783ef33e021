// A debug log for tests that keeps every record in memory, with its level; safe from any thread.
#pragma once

#include "base/utfconv.h"
#include "core/IDebugLog.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

class MemoryDebugLog : public IDebugLog {
 public:
  struct Entry {
    std::wstring text;
    int level;  // -1: a record without a level
  };

  // With `dropAboveLevel` a record whose level is above the log's level is dropped, as the real
  // log does; otherwise every record is kept with its level.
  explicit MemoryDebugLog(bool dropAboveLevel = false, std::wstring lineEnd = L"\r\n")
      : dropAboveLevel_(dropAboveLevel) {
    LineEnd = std::move(lineEnd);
  }

  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (auto& e : Entries()) texts.push_back(e.text);
    return texts;
  }
  bool Contains(const std::wstring& part) const {
    const auto texts = Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::wstring& t) { return t.find(part) != std::wstring::npos; });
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
  void LogBacktrace(const wchar_t* text) override { Add(text, -1); }
  void LogBacktrace(const wchar_t* text, unsigned long) override { Add(text, -1); }
  void LogBacktrace(const std::wstring& text) override { Add(std::wstring(text), -1); }
  void LogBacktrace(const char* text) override { LogRecord(std::string_view(text)); }
  void LogBacktrace(const char* text, unsigned long n) override { LogRecord(std::string_view(text, n)); }
  void LogBacktrace(const std::string& text) override { LogRecord(std::string_view(text)); }
  void LogRecordDirect(const char* text) override { LogRecord(std::string_view(text)); }
  void LogRecordDirect(const char* text, unsigned long n) override { LogRecord(std::string_view(text, n)); }
  void SetSniffer(IDebugLogSniffer*) override {}
  IDebugLogSniffer* GetSniffer() override { return nullptr; }
  std::uint64_t AddCallbackSniffer(IDebugLogCallbackSniffer*) override { return 0; }
  IDebugLogCallbackSniffer* GetCallbackSniffer(unsigned long) override { return nullptr; }
  void RemoveCallbackSniffer(unsigned long) override {}

 private:
  void Add(std::wstring text, int level) {
    if (dropAboveLevel_ && level > level_) return;
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(text), level});
  }

  const bool dropAboveLevel_;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::atomic<int> level_{2};
};

}  // namespace test
