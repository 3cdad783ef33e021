/*
 * Collects durations and counters for a reactor and turns them into one text record. AddStep and
 * AddCount may be called from several threads; they and TakeRecord share one mutex, so a record is
 * a consistent snapshot. The enum values index the name tables and the stored values directly, so
 * the tables must follow the enum order and callers must pass values in range.
 */
#include "net/NetStatistics.h"

#include <sstream>

#include "base/hrt.h"
#include "net/NetLog.h"

namespace Network {

namespace {

const wchar_t* const kStatNames[INetManagerImpl::NetStatCount] = {
    L"Total (mks)",           L"Wait (mks)",        L"UdpRecv (mks)",      L"UdpRecvCallback (mks)",
    L"UdpSendSleep (mks)",    L"UdpSendSync (mks)", L"UdpSendAsync (mks)", L"TcpRecv (mks)",
    L"TcpRecvCallback (mks)", L"TcpSend (mks)",     L"TlsHandshake (mks)"};

// Each label brings its leading space and equals sign, so TakeRecord can append it and the number
// directly.
const wchar_t* const kCounterLabels[INetManagerImpl::NetStatCounterCount] = {
    L" UdpRecvBytes=",       L" UdpSentSyncBytes=",  L" UdpSentAsyncBytes=",
    L" UdpSendSyncDrops=",   L" UdpSendAsyncDrops=", L" UdpSendSyncBlocks=",
    L" UdpSendAsyncBlocks=", L" TcpRecvBytes=",      L" TcpSendBytes="};

}  // namespace

const wchar_t* NetStatistics::StatName(INetManagerImpl::NetStats stat) { return kStatNames[stat]; }
const wchar_t* NetStatistics::CounterLabel(INetManagerImpl::NetStatCounters counter) { return kCounterLabels[counter]; }

NetStatistics::NetStatistics(const std::wstring& reactorName) : m_prefix(L"STATISTICS: " + reactorName + L": ") {
  m_stats.reserve(INetManagerImpl::NetStatCount);
  for (const wchar_t* name : kStatNames) {
    m_stats.emplace_back(name);
    // The factor is microseconds per clock tick: at 1,000,000,000 ticks a second it is 0.001, so
    // 5000 ticks make 5.
    m_stats.back().Init(1, 1000000.0 / static_cast<double>(hrt::GetClockFreq()));
  }
  if (m_stats.size() != static_cast<std::size_t>(INetManagerImpl::NetStatCount)) {
    if (auto log = GetDebugLog())
      log->LogRecord(std::wstring(L"ASSERT(_NetStats.size() == static_cast<size_t>(NetStats::NetStatCount)) "
                                  L"Method=NetManager File='" __FILE__ L"' Line=") +
                     std::to_wstring(__LINE__));
  }
}

void NetStatistics::AddStep(INetManagerImpl::NetStats stat, std::uint64_t start, std::uint64_t end) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stats[stat].AddStep(static_cast<long>(start), static_cast<long>(end));
}

void NetStatistics::AddCount(INetManagerImpl::NetStatCounters counter, std::uint64_t amount) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_counters[counter] += amount;
}

std::wstring NetStatistics::TakeRecord(std::uint64_t numSockets, const std::wstring& lineEnd) {
  std::wostringstream out;
  std::lock_guard<std::mutex> lock(m_mutex);
  // With three sockets and 100 bytes received over TCP, the first line ends in "Sockets=3
  // TcpRecvBytes=100".
  out << m_prefix << L"IoStat: Sockets=" << numSockets;
  for (std::size_t i = 0; i < m_counters.size(); ++i)
    if (m_counters[i] != 0) out << kCounterLabels[i] << m_counters[i];
  for (DurStatistic& stat : m_stats) {
    if (stat.GetSteps() == 0) continue;
    out << lineEnd << m_prefix << stat;
  }
  // Cleared under the same lock that covered the reading, so an amount added meanwhile lands in
  // the next record and is not lost.
  m_counters.fill(0);
  return out.str();
}

}  // namespace Network
