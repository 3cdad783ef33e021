// Core::BrainCallGate: synchronous calls of a worker thread into a brain's queue thread that a
// stop can cut short: closing the gate makes a waiting call give up at once, so that the stopping
// thread (which may be the queue thread itself) never waits for a call that waits for it. The
// brain's own synchronous calls run through the same code with a gate nobody closes.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Core {

class BaseBrain;

// Where the calls of one gate wait: its lock, the wake-up every change of a call or of the gate
// sends, and whether the gate is closed.
struct SyncCallWaitRoom {
  std::mutex mutex;
  std::condition_variable cond;
  bool closed = false;
};

class BrainCallGate {
 public:
  explicit BrainCallGate(BaseBrain& brain);

  // Runs `fn` on the brain's queue thread while the caller waits (here, when that is this thread
  // or no queue thread runs) and returns true once it ran. Returns false, with `fn` not run and
  // never to run, when the gate is closed before `fn` started or the brain's reply time passes
  // first. An exception of `fn` reaches the caller. A call that already started is waited for.
  bool Run(const std::function<void()>& fn);
  // Every waiting call and every later one gives up, until Open.
  void Close();
  void Open();

 private:
  BaseBrain& m_brain;
  // Kept by every posted call too: a call the queue runs late finds it intact.
  std::shared_ptr<SyncCallWaitRoom> m_room;
};

}  // namespace Core
