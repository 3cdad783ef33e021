#include "uicommon/UiDebugLogSniffer.h"

#include <utility>

#include "core/Environment.h"

namespace QtCommon {

UiDebugLogSniffer::UiDebugLogSniffer() : UiDebugLogSniffer(Environment()->DebugLog()) {}

UiDebugLogSniffer::UiDebugLogSniffer(std::shared_ptr<IDebugLog> log) : m_log(std::move(log)) {
  if (!m_log) return;
  m_id = m_log->AddCallbackSniffer(this);
  m_registered = true;
}

UiDebugLogSniffer::~UiDebugLogSniffer() {
  if (m_registered) m_log->RemoveCallbackSniffer(static_cast<unsigned long>(m_id));
}

void UiDebugLogSniffer::OnLogRecord(const IDebugLog::LogItem& record) {
  std::lock_guard lock(m_mutex);
  if (keepRecords.load()) {
    if (m_buffer.size() >= kMaxBuffered) m_buffer.pop_front();
    m_buffer.push_back(record);
  }
  if (m_callback) m_callback(record);
}

std::deque<IDebugLog::LogItem> UiDebugLogSniffer::TakeOver(RecordCallback callback) {
  std::lock_guard lock(m_mutex);
  keepRecords = false;
  std::deque<IDebugLog::LogItem> records;
  records.swap(m_buffer);
  m_callback = std::move(callback);
  return records;
}

}  // namespace QtCommon
