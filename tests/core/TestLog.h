// The process debug log as a test sees it: records written while a scope lives are collected
// through a sniffer, and the level and log-stream switches the test sets are put back when it
// ends.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/CDebugLog.h"
#include "core/Environment.h"
#include "core/LogSniffers.h"

namespace test {

class TestLog {
 public:
  TestLog() : m_log(std::dynamic_pointer_cast<CDebugLog>(::Environment()->DebugLog())) {
    if (!m_log) return;
    m_level = m_log->GetLogLevel();
    m_log->Flush();
    m_snifferId = m_log->AddCallbackSniffer(&m_sniffer);
  }
  ~TestLog() {
    if (!m_log) return;
    m_log->RemoveCallbackSniffer(static_cast<unsigned long>(m_snifferId));
    m_log->SetLogLevel(m_level);
    // Back to what an absent setting means: statistics on, verbose logging off.
    for (const auto& [id, on] : m_streams) {
      const bool stat = id.size() >= 5 && id.compare(id.size() - 5, 5, L"-Stat") == 0;
      m_log->SetLogEnabled(id, stat);
    }
  }
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;

  void SetLogLevel(int level) {
    if (m_log) m_log->SetLogLevel(level);
  }
  void SetLogEnabled(const std::wstring& id, bool on) {
    if (!m_log) return;
    m_log->SetLogEnabled(id, on);
    m_streams[id] = on;
  }

  // The records so far, once the writer has passed them on.
  std::vector<IDebugLog::LogItem> Items() {
    if (m_log) m_log->Flush();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
  }
  std::vector<std::wstring> Texts() {
    std::vector<std::wstring> texts;
    for (IDebugLog::LogItem& item : Items()) texts.push_back(std::move(item.text));
    return texts;
  }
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
  void ClearRecords() {
    if (m_log) m_log->Flush();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
  }

 private:
  std::shared_ptr<CDebugLog> m_log;
  int m_level = 2;
  std::uint64_t m_snifferId = 0;
  std::map<std::wstring, bool> m_streams;
  std::mutex m_mutex;
  std::vector<IDebugLog::LogItem> m_records;
  LogToCallbackSniffer m_sniffer{[this](const IDebugLog::LogItem& record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.push_back(record);
  }};
};

// A test log for the life of the object.
class ScopedTestLog {
 public:
  TestLog* operator->() { return &m_log; }

 private:
  TestLog m_log;
};

}  // namespace test
