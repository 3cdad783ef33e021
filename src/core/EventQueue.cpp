#include "core/EventQueue.h"

#include "base/hrt.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <system_error>

namespace Sync {

IEventQueue* EventQueueFactory::CreateEventQueue() { return new EventQueue(); }

EventQueue::~EventQueue() { Stop(false).Silent(); }

void EventQueue::OnEvent(const std::shared_ptr<Event>& ev) {
  // A dropped post wakes the thread too; it costs nothing when the thread is busy.
  m_events.PushBack(ev);
  m_postCount.fetch_add(1, std::memory_order_relaxed);
  WakeThread();
}

std::thread::id EventQueue::GetQueueThreadId() const { return m_threadId.load(); }

ErrInfo EventQueue::Start() {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> control(m_controlMutex);
  m_events.SetClosed(false);
  if (m_started) return err.StrError("EventQueue already started");
  m_started = true;
  try {
    m_thread = std::thread([this, started = m_threadStarted] { ThreadMain(started); });
  } catch (const std::system_error& e) {
    m_started = false;
    return err.ApiError(static_cast<unsigned>(e.code().value()), e.what());
  }
  m_threadId = m_thread.get_id();
  return err;
}

ErrInfo EventQueue::Stop(bool close) {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> control(m_controlMutex);
  if (!m_started) return err;
  {
    // Under the wait mutex, so the thread either sees the stop before it sleeps or is woken.
    std::lock_guard<std::mutex> lock(m_waitMutex);
    m_started = false;
    ++m_wakeSeq;
    m_wakeUp.notify_one();
  }
  m_thread.join();
  m_threadId = std::thread::id();
  if (close) m_events.SetClosed(true);
  // Posted after the thread's last look.
  m_events.Clear();
  return err;
}

void EventQueue::SetTimeout(unsigned ms, const std::shared_ptr<Event>& ev) {
  std::lock_guard<std::mutex> lock(m_waitMutex);
  m_idleTimeoutMs = ms;
  m_idleEvent = ev;
  ++m_wakeSeq;
  m_wakeUp.notify_one();
}

ErrInfo EventQueue::AddListener(IEventListener* l) {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  m_listeners.push_back(l);
  return err;
}

ErrInfo EventQueue::DelListener(IEventListener* l) {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  const auto it = std::find(m_listeners.begin(), m_listeners.end(), l);
  if (it == m_listeners.end()) return err.StrError("Can`t find listener for delete");
  m_listeners.erase(it);
  return err;
}

void EventQueue::SetThreadStartedCallback(std::function<void()> fn) {
  std::lock_guard<std::mutex> control(m_controlMutex);
  m_threadStarted = std::move(fn);
}

void EventQueue::CallListeners(std::shared_ptr<Event>& ev) { Deliver(ev); }

void EventQueue::Deliver(const std::shared_ptr<Event>& ev) {
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  for (IEventListener* l : m_listeners) l->OnEvent(ev);
}

// Posts take only the list's mutex. The thread announces its sleep before it looks at the list a
// last time (under the list's mutex), so a post either is seen by that look or sees the
// announcement; the wait mutex then makes sure the notification finds the thread asleep.
void EventQueue::WakeThread() {
  if (!m_threadWaiting.load(std::memory_order_seq_cst)) return;
  std::lock_guard<std::mutex> lock(m_waitMutex);
  m_wakeUp.notify_one();
}

// Exceptions from listeners are not caught here: listeners handle their own, and one that
// escapes ends the process.
void EventQueue::ThreadMain(const std::function<void()>& started) {
  m_threadId = std::this_thread::get_id();
  if (started) started();
  // Delivers before the first look at the stop flag, so that a Stop right after Start still
  // delivers what was posted before it.
  while (DeliverQueued()) {
    if (SpinForPost()) continue;
    if (const std::shared_ptr<Event> idle = WaitForWork()) Deliver(idle);
  }
}

// Sleeping and being woken costs tens of microseconds; a thread that has just delivered looks
// for further posts for a moment first.
bool EventQueue::SpinForPost() {
  const std::uint64_t seen = m_postCount.load(std::memory_order_relaxed);
  const std::uint64_t until = hrt::GetClock() + hrt::GetClockTicksByMicrosecs(kSpinMicrosecs);
  do {
    __builtin_ia32_pause();
    if (m_postCount.load(std::memory_order_relaxed) != seen || !m_started) return true;
  } while (hrt::GetClock() < until);
  return false;
}

std::shared_ptr<Event> EventQueue::WaitForWork() {
  std::unique_lock<std::mutex> lock(m_waitMutex);
  const unsigned timeoutMs = m_idleTimeoutMs;
  const std::uint64_t seq = m_wakeSeq;
  const auto woken = [&] { return !m_started || m_wakeSeq != seq || !m_events.Empty(); };
  m_threadWaiting.store(true, std::memory_order_seq_cst);
  bool idle = false;
  if (timeoutMs == 0) {
    m_wakeUp.wait(lock, woken);
  } else {
    idle = !m_wakeUp.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
  }
  m_threadWaiting = false;
  return idle ? m_idleEvent : nullptr;
}

// Takes everything queued under one lock, so that posting threads and the queue thread meet on
// the list's mutex once per batch rather than once per event.
bool EventQueue::DeliverQueued() {
  std::deque<std::shared_ptr<Event>> batch;
  for (;;) {
    batch.swap(*m_events.Lock());
    if (batch.empty()) return m_started;
    while (!batch.empty()) {
      const std::shared_ptr<Event> ev = std::move(batch.front());
      batch.pop_front();
      // A null event is skipped.
      if (ev) Deliver(ev);
    }
  }
}

}  // namespace Sync
