#include "core/EventWaiter.h"

void EventWaiter::NotifyOne() {
  // Notified under the mutex: a waiter that owns this object may destroy it once woken.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_signalled = true;
  m_cond.notify_one();
}

void EventWaiter::Wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  WaitSignalled(lock);
}

bool EventWaiter::WaitFor(std::chrono::milliseconds d) {
  using Clock = std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(m_mutex);
  const auto now = Clock::now();
  // A span past the end of the clock waits without a deadline rather than wrapping.
  if (d > std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now)) {
    WaitSignalled(lock);
    return true;
  }
  if (!m_cond.wait_until(lock, now + d, [this] { return m_signalled; })) return false;
  m_signalled = false;
  return true;
}

bool EventWaiter::WaitFor(std::chrono::seconds d) {
  using std::chrono::milliseconds;
  // Saturates rather than overflowing in the conversion.
  const auto limit = std::chrono::duration_cast<std::chrono::seconds>(milliseconds::max());
  return WaitFor(d > limit ? milliseconds::max() : milliseconds(d));
}

void EventWaiter::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_signalled = false;
}

void EventWaiter::WaitSignalled(std::unique_lock<std::mutex>& lock) {
  m_cond.wait(lock, [this] { return m_signalled; });
  m_signalled = false;
}
