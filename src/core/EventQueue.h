// The event queue: one thread that delivers the posted events to the listeners in the order of
// posting, and an idle-timeout event after each quiet period.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ConcurrentQueue.h"
#include "core/IEventQueue.h"

namespace Sync {

class EventQueue : public IEventQueue {
 public:
  static constexpr unsigned kSpinMicrosecs = 50;  // looking for posts before sleeping

  EventQueue() = default;
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;
  ~EventQueue() override;

  void OnEvent(const std::shared_ptr<Event>& ev) override;
  std::thread::id GetQueueThreadId() const override;
  ErrInfo Start() override;
  ErrInfo Stop(bool close) override;
  void SetTimeout(unsigned ms, const std::shared_ptr<Event>& ev) override;
  ErrInfo AddListener(IEventListener* l) override;
  ErrInfo DelListener(IEventListener* l) override;
  void SetThreadStartedCallback(std::function<void()> fn) override;

  // Delivers `ev` to every listener now, on the calling thread.
  void CallListeners(std::shared_ptr<Event>& ev);

 private:
  void ThreadMain(const std::function<void()>& started);
  // Sleeps while nothing is queued and the queue runs. Gives the idle-timeout event when a
  // whole idle period passed without a wake-up, null otherwise.
  std::shared_ptr<Event> WaitForWork();
  // True when a post (or a stop) came within a short spin; false when the thread should sleep.
  bool SpinForPost();
  // Delivers what is queued; false once the queue is empty and stopped.
  bool DeliverQueued();
  void Deliver(const std::shared_ptr<Event>& ev);
  // Wakes a sleeping thread after a post; takes the wait mutex only then.
  void WakeThread();

  std::atomic<bool> m_started{false};
  std::mutex m_controlMutex;  // serialises Start and Stop
  std::thread m_thread;
  std::atomic<std::thread::id> m_threadId{};
  std::mutex m_waitMutex;
  std::condition_variable m_wakeUp;
  // Bumped under the wait mutex by everything that must wake the thread without queuing an
  // event (a new idle timeout, a stop), so that no wake-up is lost.
  std::uint64_t m_wakeSeq = 0;
  std::atomic<bool> m_threadWaiting{false};  // posts notify only a sleeping thread
  ConcurrentQueue<std::shared_ptr<Event>> m_events;
  std::atomic<std::uint64_t> m_postCount{0};  // posts so far, for the spin before a sleep
  std::mutex m_listenersMutex;
  std::vector<IEventListener*> m_listeners;
  unsigned m_idleTimeoutMs = 0;           // guarded by the wait mutex
  std::shared_ptr<Event> m_idleEvent;     // guarded by the wait mutex
  std::function<void()> m_threadStarted;  // guarded by the control mutex
};

}  // namespace Sync
