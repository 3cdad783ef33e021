// One-shot timers whose expiry runs on the one timer thread of the process. Derive and
// implement Expired, or use SimpleTimerCb with a function; restart from Expired for a period.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>

namespace cmn {

enum SimpleTimerState : std::uint8_t {
  TimerStateDestroyed = 0,  // taken out for good; cannot be started
  TimerStateIdle = 1,       // created, cancelled or expired
  TimerStatePending = 2,    // started, waiting for its due time
  TimerStateExpiring = 3,   // its Expired runs now
};

class SimpleTimer {
 public:
  SimpleTimer();
  SimpleTimer(const SimpleTimer&) = delete;
  SimpleTimer& operator=(const SimpleTimer&) = delete;
  // A class that derives must call SyncDestroy in its own destructor when its Expired uses
  // its own members: by the time this one runs, they are gone.
  virtual ~SimpleTimer();

  // Called on the timer thread, without any lock held; may start or cancel any timer, its own
  // included, but must not destroy its own.
  virtual void Expired() = 0;

  // Due `ms` from now; restarts a pending timer. False for a destroyed timer.
  bool StartTimer(unsigned ms);
  // True when the timer was pending and is now idle.
  bool CancelTimer();
  std::uint8_t TimerState() const;
  // Takes the timer out for good; waits while its Expired runs. Must not be called from there.
  void SyncDestroy();

 private:
  friend class SimpleTimerManager;

  std::atomic<std::uint64_t> m_dueTime{0};  // monotonic clock ticks
  std::atomic<std::uint8_t> m_state{TimerStateIdle};
  std::atomic<bool> m_expiring{false};
  std::multimap<std::uint64_t, SimpleTimer*>::iterator m_pendingPos;  // valid while pending
};

// A timer that calls a function; the function never runs during or after destruction.
class SimpleTimerCb : public SimpleTimer {
 public:
  SimpleTimerCb() = default;
  explicit SimpleTimerCb(std::function<void()> callback) : m_callback(std::move(callback)) {}
  ~SimpleTimerCb() override { SyncDestroy(); }

  void Expired() override {
    if (m_callback) m_callback();
  }

 private:
  std::function<void()> m_callback;
};

}  // namespace cmn
