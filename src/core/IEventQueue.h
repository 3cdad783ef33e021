// An event queue: a thread that delivers every posted event, oldest first, to each listener in
// turn, and optionally a chosen event whenever the queue stayed idle for a set time.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "base/ErrInfo.h"
#include "core/IEventListener.h"

namespace Sync {

class IEventQueue : public IEventListener {
 public:
  // Posting: may be called from any thread, also from a listener on the queue thread.
  void OnEvent(const std::shared_ptr<Event>& ev) override = 0;
  ~IEventQueue() override = default;

  // The id of no thread while no queue thread exists.
  virtual std::thread::id GetQueueThreadId() const = 0;
  // Reopens the queue and starts its thread; an error when it already runs.
  virtual ErrInfo Start() = 0;
  // Ends the queue thread after it has delivered what it found queued. With `close`, posts are
  // dropped until the next Start. Must not be called on the queue thread.
  virtual ErrInfo Stop(bool close) = 0;
  // 0 ms: no idle event.
  virtual void SetTimeout(unsigned ms, const std::shared_ptr<Event>& ev) = 0;
  // Listeners are not owned and may stand more than once. Neither call may be made from a
  // listener of the same queue while it is being called.
  virtual ErrInfo AddListener(IEventListener* l) = 0;
  virtual ErrInfo DelListener(IEventListener* l) = 0;
  // Runs on each new queue thread before it delivers anything.
  virtual void SetThreadStartedCallback(std::function<void()> fn) = 0;
};

class EventQueueFactory {
 public:
  // A stopped, open queue without listeners, idle timeout or callback; owned by the caller.
  static IEventQueue* CreateEventQueue();
};

}  // namespace Sync
