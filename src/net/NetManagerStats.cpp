// The reactor's statistics: steps and counters from the loop and the sockets, and the record
// written once a minute.
#include "net/NetManager.h"

namespace Network {

void NetManager::NotifyStatistics(NetStats stat, std::uint64_t start, std::uint64_t end) {
  if (m_statisticOn && stat >= 0 && stat < NetStatCount) m_stats->AddStep(stat, start, end);
}

void NetManager::NotifyStatCounter(NetStatCounters counter, std::uint64_t amount) {
  if (m_statisticOn && counter >= 0 && counter < NetStatCounterCount) m_stats->AddCount(counter, amount);
}

bool NetManager::IsNewStatMinute() { return m_minute.CheckMinue(); }

void NetManager::LogStatistics() {
  if (!m_statisticOn || !IsNewStatMinute()) return;
  const std::uint64_t sockets = GetNumSockets();
  std::wstring record = m_stats->TakeRecord(sockets, m_debugLog ? m_debugLog->LineEnd : std::wstring(L"\r\n"));
  if (m_debugLog) m_debugLog->LogRecord(std::move(record));
}

}  // namespace Network
