#include "core/EventQueue.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace Sync {

IEventQueue* EventQueueFactory::CreateEventQueue() { return new EventQueue(); }

EventQueue::~EventQueue() { Stop(false).Silent(); }

void EventQueue::OnEvent(const std::shared_ptr<Event>& ev) {
  // A dropped post wakes the thread too; it costs nothing when the thread is busy.
  std::lock_guard<std::mutex> lock(m_waitMutex);
  m_events.PushBack(ev);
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
    WakeThread();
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
  WakeThread();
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

void EventQueue::WakeThread() {
  if (m_threadWaiting) m_wakeUp.notify_one();
}

// Exceptions from listeners are not caught here: listeners handle their own, and one that
// escapes ends the process.
void EventQueue::ThreadMain(const std::function<void()>& started) {
  m_threadId = std::this_thread::get_id();
  if (started) started();
  // Delivers before the first look at the stop flag, so that a Stop right after Start still
  // delivers what was posted before it.
  while (DeliverQueued()) {
    if (const std::shared_ptr<Event> idle = WaitForWork()) Deliver(idle);
  }
}

std::shared_ptr<Event> EventQueue::WaitForWork() {
  std::unique_lock<std::mutex> lock(m_waitMutex);
  const unsigned timeoutMs = m_idleTimeoutMs;
  const std::uint64_t seq = m_wakeSeq;
  const auto woken = [&] { return !m_started || m_wakeSeq != seq || !m_events.Empty(); };
  m_threadWaiting = true;
  bool idle = false;
  if (timeoutMs == 0) {
    m_wakeUp.wait(lock, woken);
  } else {
    idle = !m_wakeUp.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
  }
  m_threadWaiting = false;
  return idle ? m_idleEvent : nullptr;
}

bool EventQueue::DeliverQueued() {
  for (;;) {
    std::shared_ptr<Event> ev;
    if (!m_events.TryPopFront(ev)) return m_started;
    // A null event is skipped.
    if (ev) Deliver(ev);
  }
}

}  // namespace Sync
