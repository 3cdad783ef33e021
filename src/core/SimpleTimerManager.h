// The process-wide keeper of pending simple timers and of the timer thread that expires them.
// The thread is created by the first start of any timer and ends at program exit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "core/SimpleTimer.h"

namespace cmn {

class SimpleTimerManager {
 public:
  static constexpr unsigned kMinWaitMs = 10;    // shortest sleep towards a future due time
  static constexpr unsigned kMaxWaitMs = 1000;  // longest sleep, also with nothing pending

  SimpleTimerManager() = default;
  SimpleTimerManager(const SimpleTimerManager&) = delete;
  SimpleTimerManager& operator=(const SimpleTimerManager&) = delete;
  ~SimpleTimerManager();

  // As the timer's own operations, with the due time already set.
  bool StartTimer(SimpleTimer& t);
  bool CancelTimer(SimpleTimer& t);
  // One pass of destroying without waiting: true when the timer is destroyed now, false when
  // its Expired runs.
  bool CheckDestroyTimer(SimpleTimer& t);
  // Takes a pending timer out of the list and makes it idle; the caller holds the mutex.
  void _RemoveTimer(SimpleTimer& t);
  void _CheckThreadId() {}

 private:
  friend class SimpleTimer;

  // Waits while the timer's Expired runs, then destroys it.
  void SyncDestroyTimer(SimpleTimer& t);
  // Destroys the timer when its Expired is not running; the mutex is held.
  bool TryDestroy(SimpleTimer& t);
  void ThreadMain();
  // How long the thread sleeps from `now`; the mutex is held.
  unsigned NextWaitMs(std::uint64_t now) const;

  std::mutex m_mutex;
  std::condition_variable m_wakeUp;
  std::condition_variable m_expiryDone;                  // an Expired call has ended
  std::multimap<std::uint64_t, SimpleTimer*> m_pending;  // by due time, then order of starting
  std::thread m_thread;
  bool m_threadStarted = false;
  bool m_stopping = false;
};

// The one manager; made on first use (every timer's constructor uses it, so it outlives the
// timers that static objects own).
SimpleTimerManager& TimerManager();

}  // namespace cmn
