// Turns SIGTERM and SIGINT into a call of the program's stop function, so that a logout or a
// Ctrl+C ends the program in order and its queued log and storage writes are not lost. While
// no such handler exists these signals end the process the default way.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "core/Signals.h"

namespace os {

class StopRequestHandler : public SignalHandler {
 public:
  // `onStop` runs on the handler's own thread, once for each batch of stop signals; it must not
  // destroy this object. Makes the environment when there is none, since the signals are routed
  // through its collection.
  explicit StopRequestHandler(std::function<void()> onStop);
  // Gives SIGTERM and SIGINT back their default action, then ends the thread.
  ~StopRequestHandler() override;

  // Signal context: only wakes the thread.
  void HandleSignal(int signal) override;

 private:
  void Run();

  std::function<void()> m_onStop;
  int m_eventFd = -1;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};

}  // namespace os
