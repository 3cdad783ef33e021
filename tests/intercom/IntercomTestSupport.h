// Helpers of the intercom model tests: JSON from text, and a capture of the environment log's
// records (the environment lives in a temporary folder for the whole test program).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace intercomtest {

inline JSON::Value Json(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text::UTF16_UTF8(text);
  return v;
}

inline std::wstring Text(const JSON::Value& v) { return v.GetString(); }

// Records of the environment's log made while it lives (the log's writer thread reports them).
class LogCapture : public IDebugLogCallbackSniffer {
 public:
  LogCapture() : m_log(Environment()->DebugLog()) {
    if (m_log) m_id = m_log->AddCallbackSniffer(this);
  }
  ~LogCapture() override {
    if (m_log) m_log->RemoveCallbackSniffer(m_id);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void OnLogRecord(const IDebugLog::LogItem& record) override {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(record.text);
  }
  // Waits until the log's writer has seen every record made so far.
  std::size_t CountWith(const std::wstring& part) {
    test::FlushEnvironmentLog();
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& t : m_texts) n += t.find(part) != std::wstring::npos ? 1 : 0;
    return n;
  }

 private:
  std::shared_ptr<IDebugLog> m_log;
  std::uint64_t m_id = 0;
  std::mutex m_mutex;
  std::vector<std::wstring> m_texts;
};

}  // namespace intercomtest
