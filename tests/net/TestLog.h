// An in-memory debug log for the socket-engine tests: records every written line, lets a test
// set the level and the log-stream states, and installs itself as the process log.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/IDebugLog.h"
#include "core/ProgramLog.h"

namespace test {

class TestLog : public IDebugLog {
 public:
  int SetLogLevel(int level) override { return m_level.exchange(level); }
  int GetLogLevel() const override { return m_level; }
  unsigned SetEntriesPerMinLimit(unsigned) override { return 0; }
  unsigned GetEntriesPerMinLimit() const override { return 0; }
  unsigned GetMaxDaysAlive() const override { return 0; }
  bool IsLogEnabled(const std::wstring& id) override { return GetLogStreamState(id) == 2; }
  int GetLogStreamState(const std::wstring& id) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_streams.find(id);
    return it == m_streams.end() ? 0 : (it->second ? 2 : 1);
  }
  bool SetLogEnabled(const std::wstring& id, bool on) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_streams[id] = on;
    return true;
  }
  std::wstring GetLogSettingsPath() override { return {}; }

  void LogRecord(const std::string_view& text) override { Add(std::wstring(text.begin(), text.end())); }
  void LogRecord(const std::wstring_view& text) override { Add(std::wstring(text)); }
  void LogRecord(std::wstring&& text) override { Add(std::move(text)); }
  void LogRecord(const wchar_t*, const wchar_t*, const wchar_t* message) override { Add(message); }
  void LogRecord(const std::string_view& text, int level) override {
    if (m_level >= level) Add(std::wstring(text.begin(), text.end()));
  }
  void LogRecord(const std::wstring_view& text, int level) override {
    if (m_level >= level) Add(std::wstring(text));
  }
  void LogRecord(std::wstring&& text, int level) override {
    if (m_level >= level) Add(std::move(text));
  }
  using IDebugLog::LogRecord;

  void LogBacktrace(const wchar_t* text) override { Add(text); }
  void LogBacktrace(const wchar_t* text, unsigned long) override { Add(text); }
  void LogBacktrace(const std::wstring& text) override { Add(text); }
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

  std::vector<std::wstring> Records() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
  }
  std::size_t Count(const std::wstring& part) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const auto& r : m_records) n += r.find(part) != std::wstring::npos;
    return n;
  }
  bool Contains(const std::wstring& part) const { return Count(part) != 0; }
  // The first record holding `part`, empty when there is none.
  std::wstring Find(const std::wstring& part) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& r : m_records)
      if (r.find(part) != std::wstring::npos) return r;
    return {};
  }
  // Waits (bounded) until a record holding `part` has been written.
  bool WaitFor(const std::wstring& part, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Contains(part)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void ClearRecords() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
  }

 private:
  void Add(std::wstring text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.push_back(std::move(text));
  }

  std::atomic<int> m_level{2};
  mutable std::mutex m_mutex;
  std::map<std::wstring, bool> m_streams;
  std::vector<std::wstring> m_records;
};

// Installs a fresh test log as the process log (and error target) for the life of the object.
class ScopedTestLog {
 public:
  ScopedTestLog() : log(std::make_shared<TestLog>()) {
    Core::SetProgramLog(log);
    Core::InstallErrLogTarget(log);
  }
  ~ScopedTestLog() {
    Core::InstallErrLogTarget(nullptr);
    Core::SetProgramLog(nullptr);
  }
  TestLog* operator->() const { return log.get(); }

  std::shared_ptr<TestLog> log;
};

}  // namespace test
