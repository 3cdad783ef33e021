// The clock for periodic work: calls every registered target once per tact, at a frequency given
// as units per second over units per tact, measured on the monotonic clock (or an external one).
// In Thread mode it runs its own real-time thread, in Manual mode its owner drives it; as a sync
// target itself it can follow the pace of another source.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "base/ComponentInfo.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"
#include "net/ISyncManager.h"
#include "net/LockGuard.h"

class IDebugLog;

namespace Network {

// Positions and times inside are in own units of 1/unitsPerSecond second. Targets may be added
// and removed only while no step can run (before Start, after Stop). A target's OnSync runs under
// the schedule lock: it must not change the frequency or stop its own clock.
class SyncManager : public ISyncManager {
 public:
  // An empty name makes the manager call itself "SyncManager" in its log records; with
  // `statisticsEnabled` the time between tacts and the time spent in the targets are measured
  // and logged once a minute.
  SyncManager(const ComponentInfo& info, bool statisticsEnabled);
  SyncManager(const SyncManager&) = delete;
  SyncManager& operator=(const SyncManager&) = delete;
  ~SyncManager() override;

  void AddTarget(ISyncTarget* target) override;
  ErrInfo DelTarget(ISyncTarget* target) override;

  ErrInfo Init(const SyncManagerInfo& info) override;
  ErrInfo SetSyncFreq(int unitsPerSecond, int unitsPerTact) override;
  ErrInfo SetSyncType(SyncType type) override;
  int GetSyncFreq() override;
  ErrInfo SetSpeed(double speed) override;
  double GetSpeed() override;
  ErrInfo Start() override;
  ErrInfo Stop() override;
  bool IsStarted() override;
  void ManualSyncTact() override;

  // A tact of the source that clocks this manager.
  void OnSync(ISyncSource* source, long position, int unitsPerSecond) override;

  // (position span, time span) in own units of the source's accepted tacts; (0, 0) until the
  // source has been followed long enough.
  std::pair<std::int64_t, std::int64_t> GetInSyncInfo();
  // The clock reading times the speed; `freq` receives the clock's ticks per second.
  std::int64_t HRT_GetWithSpeed(std::uint32_t& freq);
  void ClearInInfo();
  void ClearOutInfo();

 private:
  struct InSync {
    int sourceRate = 0;
    int acceptedCount = 0;
    std::int64_t firstPosition = 0;
    std::int64_t lastPosition = 0;
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
  };

  void Process();
  // Delivers every due tact; false once a stop was asked for. Leaves in m_nextWaitMicros how
  // long the thread may sleep before the next tact is due (negative: until woken).
  bool ProcessStep();
  // Wakes the thread to look at the schedule again (a stop, a new frequency).
  void Wake();
  void Deliver();
  // Real microseconds until `units` of own time (as the schedule counts them) have passed.
  std::int64_t MicrosUntil(std::int64_t units) const;
  std::int64_t OwnTime();
  void Log(int level, const std::wstring& text) const;

  std::wstring m_name;
  std::shared_ptr<IDebugLog> m_log;
  std::thread m_thread;
  std::atomic<bool> m_started{false};
  std::atomic<bool> m_stopRequested{false};
  std::set<ISyncTarget*> m_targets;
  DebugMutex m_inMutex{L"SyncManager::InMutex"};
  DebugMutex m_outMutex{L"SyncManager::OutMutex"};
  std::atomic<double> m_speed{1.0};
  InSync m_in;
  int m_unitsPerSecond = 0;
  int m_unitsPerTact = 0;
  int m_clockType = 0;
  std::shared_ptr<ISyncClock> m_clock;
  std::int64_t m_lockedPositionSpan = 0;
  std::int64_t m_lockedTimeSpan = 0;
  std::int64_t m_position = 0;
  std::int64_t m_deadline = -1;
  std::int64_t m_base = -1;
  MinuteDetector m_minute{1};
  DurStatistic m_waitStat;
  DurStatistic m_durStat;
  std::atomic<SyncType> m_syncType{Thread};
  std::int64_t m_nextWaitMicros = -1;
  std::mutex m_wakeMutex;
  std::condition_variable m_wakeCond;
  std::uint64_t m_wakeSeq = 0;
  const bool m_statisticsEnabled;
};

}  // namespace Network
