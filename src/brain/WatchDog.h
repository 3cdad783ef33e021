// Core::WatchDog: ends the process when a brain's queue thread stops handling its once-a-second
// event; a thread of its own checks the last sign of life once a second.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class IDebugLog;

namespace Core {

class BaseBrain;

class WatchDog {
 public:
  // Monotonic clock ticks (hrt); tests drive their own.
  using TickSource = std::function<std::uint64_t()>;

  // The stamp may be `timeoutSec` + 1 seconds old before the process is aborted.
  WatchDog(BaseBrain& brain, unsigned timeoutSec);
  WatchDog(BaseBrain& brain, unsigned timeoutSec, TickSource clock, std::chrono::milliseconds checkPeriod);
  WatchDog(const WatchDog&) = delete;
  WatchDog& operator=(const WatchDog&) = delete;
  virtual ~WatchDog();

  // Restarts the stamp and the thread; nothing while running.
  void Start();
  // Ends the thread; nothing while stopped. Not from the watchdog thread.
  void Stop();
  // The queue thread is alive; any thread, no lock.
  void OnMainThreadActivity();

  unsigned GetTimeoutSec() const { return m_timeoutSec; }
  BaseBrain& GetBrain() const { return m_brain; }

 private:
  void _ThreadFunc();
  [[noreturn]] void _OnActivityTimeout();
  std::uint64_t Now() const;

  bool m_running = false;  // guarded by the mutex
  BaseBrain& m_brain;
  std::shared_ptr<IDebugLog> m_log;
  const unsigned m_timeoutSec;
  const std::uint64_t m_timeoutTicks;
  std::atomic<std::uint64_t> m_activity{0};
  std::mutex m_mutex;
  std::condition_variable m_wakeUp;
  std::thread m_thread;
  const TickSource m_clock;
  const std::chrono::milliseconds m_checkPeriod;
};

}  // namespace Core
