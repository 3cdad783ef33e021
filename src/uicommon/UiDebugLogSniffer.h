// Keeps the debug log's records for the interface's log viewer: attaches itself to the debug log
// when built and detaches when destroyed. While buffering is on, records wait (up to a bound) until
// the viewer takes them. Any thread may log; the viewer takes on the GUI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "core/IDebugLog.h"

namespace QtCommon {

class UiDebugLogSniffer : public IDebugLogCallbackSniffer {
 public:
  static constexpr std::size_t kMaxBuffered = 10000;  // older records go first

  explicit UiDebugLogSniffer(std::shared_ptr<IDebugLog> log);
  ~UiDebugLogSniffer() override;
  UiDebugLogSniffer(const UiDebugLogSniffer&) = delete;
  UiDebugLogSniffer& operator=(const UiDebugLogSniffer&) = delete;

  void SetBuffering(bool on);
  void OnLogRecord(const IDebugLog::LogItem& record) override;
  std::vector<IDebugLog::LogItem> TakeRecords();

 private:
  std::shared_ptr<IDebugLog> m_log;
  std::uint64_t m_id = 0;
  std::mutex m_mutex;
  bool m_buffering = false;
  std::deque<IDebugLog::LogItem> m_records;
};

}  // namespace QtCommon
