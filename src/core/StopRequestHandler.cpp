#include "core/StopRequestHandler.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace os {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

void Wake(int fd) {
  const std::uint64_t one = 1;
  // Nothing to do on failure: the counter only fails when it is full, and then a wake-up is
  // already pending.
  [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

}  // namespace

StopRequestHandler::StopRequestHandler(std::function<void()> onStop) : m_onStop(std::move(onStop)) {
  Environment::Get();
  m_eventFd = ::eventfd(0, EFD_CLOEXEC);
  if (m_eventFd < 0) {
    ErrInfo err = ERR_INFO();
    err.ApiLastError("StopRequestHandler: eventfd() failed; SIGTERM and SIGINT keep their default action");
    return;
  }
  // The thread starts with every signal blocked (it inherits this thread's mask): a stop signal
  // never lands on it, not even before it runs.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  m_thread = std::thread([this] { Run(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  Register(kStopSignals, std::size(kStopSignals));
}

StopRequestHandler::~StopRequestHandler() {
  if (m_eventFd < 0) return;
  for (const int signal : kStopSignals) Unregister(signal);
  m_stopping = true;
  Wake(m_eventFd);
  if (m_thread.joinable()) m_thread.join();
  ::close(m_eventFd);
}

void StopRequestHandler::HandleSignal(int) { Wake(m_eventFd); }

void StopRequestHandler::Run() {
  // The stop signals are for the other threads to take (the thread starts with all signals
  // blocked); this one only waits for them.
  for (;;) {
    std::uint64_t count = 0;
    if (::read(m_eventFd, &count, sizeof count) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (m_stopping) return;
    if (m_onStop) m_onStop();
  }
}

}  // namespace os
