// An auto-reset signal: one thread waits until another signals. A signal stays pending until
// a wait consumes it; several signals before a wait count as one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class EventWaiter {
 public:
  EventWaiter() = default;
  EventWaiter(const EventWaiter&) = delete;
  EventWaiter& operator=(const EventWaiter&) = delete;
  virtual ~EventWaiter() = default;

  void NotifyOne();
  void Wait();
  // True when signalled on entry or before `d` ran out (monotonic clock); the signal is consumed.
  bool WaitFor(std::chrono::milliseconds d);
  bool WaitFor(std::chrono::seconds d);
  void Reset();

 private:
  void WaitSignalled(std::unique_lock<std::mutex>& lock);

  bool m_signalled = false;
  std::mutex m_mutex;
  std::condition_variable m_cond;
};
