// What a reactor measures over a minute: eleven duration statistics and nine byte and event
// counters, turned into one "STATISTICS:" record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/stats/DurStatistic.h"
#include "net/INetManager.h"

namespace Network {

class NetStatistics {
 public:
  explicit NetStatistics(const std::wstring& reactorName);

  // Start and end in hrt clock ticks.
  void AddStep(INetManagerImpl::NetStats stat, std::uint64_t start, std::uint64_t end);
  void AddCount(INetManagerImpl::NetStatCounters counter, std::uint64_t amount);
  // The record of the period, then a new period: the counters that are not 0, then one line per
  // statistic that saw a step, separated by `lineEnd`.
  std::wstring TakeRecord(std::uint64_t numSockets, const std::wstring& lineEnd);

  static const wchar_t* StatName(INetManagerImpl::NetStats stat);
  static const wchar_t* CounterLabel(INetManagerImpl::NetStatCounters counter);

 private:
  const std::wstring m_prefix;
  std::mutex m_mutex;
  std::vector<DurStatistic> m_stats;
  std::array<std::uint64_t, INetManagerImpl::NetStatCounterCount> m_counters{};
};

}  // namespace Network
