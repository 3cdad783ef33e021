#include "core/SimpleTimerManager.h"

#include <chrono>
#include <vector>

#include "base/hrt.h"

namespace cmn {

SimpleTimerManager& TimerManager() {
  static SimpleTimerManager manager;
  return manager;
}

SimpleTimer::SimpleTimer() { TimerManager(); }

SimpleTimer::~SimpleTimer() { SyncDestroy(); }

bool SimpleTimer::StartTimer(unsigned ms) {
  if (m_state == TimerStateDestroyed) return false;
  m_dueTime = hrt::GetClock() + hrt::GetClockTicksByMillisecs(ms);
  return TimerManager().StartTimer(*this);
}

bool SimpleTimer::CancelTimer() { return TimerManager().CancelTimer(*this); }

std::uint8_t SimpleTimer::TimerState() const {
  return m_expiring ? static_cast<std::uint8_t>(TimerStateExpiring) : m_state.load();
}

void SimpleTimer::SyncDestroy() { TimerManager().SyncDestroyTimer(*this); }

SimpleTimerManager::~SimpleTimerManager() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_wakeUp.notify_all();
  }
  if (m_threadStarted) m_thread.join();
  m_pending.clear();
}

bool SimpleTimerManager::StartTimer(SimpleTimer& t) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (t.m_state == TimerStatePending) _RemoveTimer(t);
  if (t.m_state != TimerStateIdle) return false;
  if (!m_threadStarted) {
    m_thread = std::thread([this] { ThreadMain(); });
    m_threadStarted = true;
  }
  const bool wasEmpty = m_pending.empty();
  // A multimap puts an equal key after those already there: equal due times keep the order of
  // starting.
  t.m_pendingPos = m_pending.emplace(t.m_dueTime.load(), &t);
  t.m_state = TimerStatePending;
  if (wasEmpty || t.m_pendingPos == m_pending.begin()) m_wakeUp.notify_all();
  return true;
}

bool SimpleTimerManager::CancelTimer(SimpleTimer& t) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (t.m_state != TimerStatePending) return false;
  _RemoveTimer(t);
  return true;
}

bool SimpleTimerManager::CheckDestroyTimer(SimpleTimer& t) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return TryDestroy(t);
}

void SimpleTimerManager::_RemoveTimer(SimpleTimer& t) {
  if (t.m_state != TimerStatePending) return;
  m_pending.erase(t.m_pendingPos);
  t.m_state = TimerStateIdle;
}

void SimpleTimerManager::SyncDestroyTimer(SimpleTimer& t) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_expiryDone.wait(lock, [&] { return TryDestroy(t); });
}

bool SimpleTimerManager::TryDestroy(SimpleTimer& t) {
  if (t.m_expiring) return false;
  _RemoveTimer(t);
  t.m_state = TimerStateDestroyed;
  return true;
}

unsigned SimpleTimerManager::NextWaitMs(std::uint64_t now) const {
  if (m_pending.empty()) return kMaxWaitMs;
  const std::uint64_t due = m_pending.begin()->first;
  if (due <= now) return 0;
  const std::uint64_t ms = hrt::GetMillisecsByClockTicks(due - now);
  if (ms < kMinWaitMs) return kMinWaitMs;
  if (ms > kMaxWaitMs) return kMaxWaitMs;
  return static_cast<unsigned>(ms);
}

// Exceptions from Expired are not caught here: timers handle their own, and one that escapes
// ends the process.
void SimpleTimerManager::ThreadMain() {
  std::vector<SimpleTimer*> expired;
  expired.reserve(10);
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stopping) {
    const unsigned waitMs = NextWaitMs(hrt::GetClock());
    if (waitMs != 0) m_wakeUp.wait_for(lock, std::chrono::milliseconds(waitMs));
    if (m_stopping) break;

    const std::uint64_t now = hrt::GetClock();
    while (!m_pending.empty() && m_pending.begin()->first <= now) {
      SimpleTimer* t = m_pending.begin()->second;
      m_pending.erase(m_pending.begin());
      t->m_expiring = true;
      t->m_state = TimerStateIdle;
      expired.push_back(t);
    }
    if (expired.empty()) continue;

    lock.unlock();
    for (SimpleTimer* t : expired) {
      t->Expired();
      std::lock_guard<std::mutex> relock(m_mutex);
      t->m_expiring = false;
      m_expiryDone.notify_all();
    }
    expired.clear();
    lock.lock();
  }
}

}  // namespace cmn
