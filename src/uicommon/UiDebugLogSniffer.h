// Receives every record the process's debug log accepts, from the program's first moments on.
// While `keepRecords` is on, records wait in a bounded buffer (oldest out first) until the log
// viewer takes them over together with installing its record callback, under one mutex, so
// that each record reaches the viewer exactly once. The log calls OnLogRecord on its writer
// thread (on the logging thread for a log without one).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/IDebugLog.h"

namespace QtCommon {

class UiDebugLogSniffer : public IDebugLogCallbackSniffer {
 public:
  using RecordCallback = std::function<void(const IDebugLog::LogItem&)>;
  // A start-up storm must not grow memory without end.
  static constexpr std::size_t kMaxBuffered = 10000;

  // Registers with the environment's debug log, when there is one.
  UiDebugLogSniffer();
  // Registers with `log` (null: with nothing, receives nothing).
  explicit UiDebugLogSniffer(std::shared_ptr<IDebugLog> log);
  // Unregisters; the log waits for a delivery in progress.
  ~UiDebugLogSniffer() override;
  UiDebugLogSniffer(const UiDebugLogSniffer&) = delete;
  UiDebugLogSniffer& operator=(const UiDebugLogSniffer&) = delete;

  void OnLogRecord(const IDebugLog::LogItem& record) override;

  // In one step under the mutex: keeping switched off, the buffered records handed out (oldest
  // first) and `callback` installed in place of any earlier one. An empty callback removes it;
  // once this returns, a removed callback is neither running nor called again.
  std::deque<IDebugLog::LogItem> TakeOver(RecordCallback callback);
  bool Registered() const { return m_registered; }

 private:
  std::mutex m_mutex;

 public:
  // Switched on by the creator right after construction, while records may already arrive.
  std::atomic<bool> keepRecords{false};

 private:
  std::deque<IDebugLog::LogItem> m_buffer;
  RecordCallback m_callback;
  std::uint64_t m_id = 0;
  bool m_registered = false;
  std::shared_ptr<IDebugLog> m_log;  // the log it registered with, kept until unregistered
};

}  // namespace QtCommon
