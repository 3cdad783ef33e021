// Synchronous calls of a worker thread into a brain's queue thread that a stop can cut short:
// closing the gate makes a waiting call give up at once, so that the stopping thread (which may
// be the queue thread itself) never waits for a call that waits for it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "brain/BaseBrain.h"

namespace Network {

class BrainCallGate {
 public:
  explicit BrainCallGate(Core::BaseBrain& brain);

  // Runs `fn` on the brain's queue thread while the caller waits (here, when that is this thread
  // or no queue thread runs) and returns true once it ran. Returns false, with `fn` not run and
  // never to run, when the gate is closed before `fn` started. An exception of `fn` reaches the
  // caller. A call that already started is waited for; one that has not started by the brain's
  // reply time is given up too.
  bool Run(const std::function<void()>& fn);
  // Every waiting call and every later one gives up, until Open.
  void Close();
  void Open();

 private:
  struct Shared;
  struct Call;
  struct DropNotice;

  Core::BaseBrain& m_brain;
  // Kept by every posted call too: a call the queue runs late finds it intact.
  std::shared_ptr<Shared> m_shared;
};

}  // namespace Network
