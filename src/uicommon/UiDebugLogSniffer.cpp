/*
 * Passes log records from the threads that log to the one that takes them, all under one mutex;
 * records that arrive while buffering is off are not kept.
 */
#include "uicommon/UiDebugLogSniffer.h"

namespace QtCommon {

UiDebugLogSniffer::UiDebugLogSniffer(std::shared_ptr<IDebugLog> log) : m_log(std::move(log)) {
  if (m_log) m_id = m_log->AddCallbackSniffer(this);
}

UiDebugLogSniffer::~UiDebugLogSniffer() {
  if (m_log) m_log->RemoveCallbackSniffer(static_cast<unsigned long>(m_id));
}

void UiDebugLogSniffer::SetBuffering(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_buffering = on;
  // Switching off also discards the records not yet taken.
  if (!on) m_records.clear();
}

void UiDebugLogSniffer::OnLogRecord(const IDebugLog::LogItem& record) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_buffering) return;
  // At 10000 waiting records the oldest makes room, so the bound holds after the push.
  if (m_records.size() >= kMaxBuffered) m_records.pop_front();
  m_records.push_back(record);
}

std::vector<IDebugLog::LogItem> UiDebugLogSniffer::TakeRecords() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<IDebugLog::LogItem> out(std::make_move_iterator(m_records.begin()),
                                      std::make_move_iterator(m_records.end()));
  m_records.clear();
  return out;
}

}  // namespace QtCommon
