// An in-memory debug log for the socket-engine tests: the statistics tests' memory log with the
// level applied to records and log-stream states the test sets, installed as the process log.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/StatTestSupport.h"

namespace test {

class TestLog : public stattest::MemoryLog {
 public:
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
  void LogRecord(const std::string_view& text, int level) override {
    if (GetLogLevel() >= level) MemoryLog::LogRecord(text, level);
  }
  void LogRecord(const std::wstring_view& text, int level) override {
    if (GetLogLevel() >= level) MemoryLog::LogRecord(text, level);
  }
  void LogRecord(std::wstring&& text, int level) override {
    if (GetLogLevel() >= level) MemoryLog::LogRecord(std::move(text), level);
  }
  using MemoryLog::LogRecord;

  std::size_t Count(const std::wstring& part) {
    std::size_t n = 0;
    for (const auto& r : Texts()) n += r.find(part) != std::wstring::npos;
    return n;
  }
  bool Contains(const std::wstring& part) { return Count(part) != 0; }
  // The first record holding `part`, empty when there is none.
  std::wstring Find(const std::wstring& part) {
    for (const auto& r : Texts())
      if (r.find(part) != std::wstring::npos) return r;
    return {};
  }
  // Waits (bounded) until a record holding `part` has been written.
  bool WaitFor(const std::wstring& part, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Contains(part)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void ClearRecords() { ClearEntries(); }

 private:
  std::mutex m_mutex;
  std::map<std::wstring, bool> m_streams;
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
  ScopedTestLog(const ScopedTestLog&) = delete;
  ScopedTestLog& operator=(const ScopedTestLog&) = delete;
  TestLog* operator->() const { return log.get(); }

  std::shared_ptr<TestLog> log;
};

}  // namespace test
