/*
 * Runs a virtual body on a pthread and tracks the run through atomic flags that the controlling
 * side polls. StartThread sets m_starting and creates the thread; Run then takes over with
 * m_running and clears it as its final act. StopThread and _Shutdown raise m_stopRequested, wait
 * for both flags to fall and join the thread. Nothing interrupts the body, so a stop lasts until
 * the body returns.
 */
#include "base/MyThread.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cxxabi.h>
#include <cerrno>
#include <exception>

namespace os {

namespace {

int PolicyOf(DispatchClass c) {
  switch (c) {
    case DispatchRoundRobin: return SCHED_RR;
    case DispatchFifo: return SCHED_FIFO;
    default: return SCHED_OTHER;
  }
}

// Attributes of a new thread; destroyed with the object.
class ThreadAttr {
 public:
  // A failed initialisation is remembered so that the destructor does not destroy attributes that
  // were never set up.
  ThreadAttr() : m_ok(pthread_attr_init(&m_attr) == 0) {}
  ~ThreadAttr() {
    if (m_ok) pthread_attr_destroy(&m_attr);
  }
  bool Prepare(bool detached, int policy) {
    // The policy is only recorded: the attributes keep inheriting the creator's scheduling, so a
    // class that needs permission cannot make the start fail. Threads switch themselves.
    return m_ok &&
           pthread_attr_setdetachstate(&m_attr, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE) == 0 &&
           pthread_attr_setschedpolicy(&m_attr, policy) == 0;
  }
  pthread_attr_t* Get() { return &m_attr; }

 private:
  pthread_attr_t m_attr;
  bool m_ok;
};

}  // namespace

MyThread::~MyThread() { _Shutdown(); }

MyThreadCb::~MyThreadCb() {
  // The body uses m_body, which is gone by the time the base destructor runs.
  _Shutdown();
}

void MyThread::_Shutdown() {
  // Set before waiting, so that later starts are refused. Unlike StopThread, this leaves the stop
  // request raised for good.
  m_startRejected = true;
  m_stopRequested = true;
  while (m_starting.load() || m_running.load()) Sleep(1);
  _DoCloseHandle();
}

std::string MyThread::GetExceptionText() const {
  std::lock_guard<std::mutex> lock(m_textMutex);
  return m_exceptionText;
}

bool MyThread::StartThread(unsigned waitMs) {
  if (m_startRejected.load()) return false;
  const auto busy = [this] { return m_starting.load() || m_running.load() || m_stopRequested.load(); };
  if (busy()) {
    if (waitMs == 0) return true;
    while (busy()) Sleep(waitMs);
  }
  // The previous run has ended but its thread may not have been joined yet; its handle must be
  // used up before a new one replaces it.
  _DoCloseHandle();
  // Raised before the thread exists, so the time until Run begins already counts as busy.
  m_starting = true;
  if (!_DoStartThread()) {
    m_starting = false;
    return false;
  }
  return true;
}

// Must not be called from the body itself, which would wait for its own end. With pollMs 0 the
// wait spins without sleeping.
void MyThread::StopThread(unsigned pollMs) {
  m_stopRequested = true;
  while (m_starting.load() || m_running.load()) {
    if (pollMs != 0) Sleep(pollMs);
  }
  _DoCloseHandle();
  // Lowered only after the run has ended; until then the body must see it, and StartThread treats
  // it as busy.
  m_stopRequested = false;
}

int MyThread::_NativeClass(DispatchClass c) { return PolicyOf(c); }

bool MyThread::_DoStartThread() {
  ThreadAttr attr;
  if (!attr.Prepare(m_detached, _NativeClass(m_dispatch))) return false;
  _DoSetThreadPriority();
  pthread_t h = 0;
  if (pthread_create(&h, attr.Get(), &MyThread::Entry, this) != 0) return false;
  // A detached thread leaves the handle at 0, so its end is known from the flags alone.
  if (!m_detached) m_handle = h;
  return true;
}

void MyThread::_DoCloseHandle() {
  if (m_handle != 0 && !m_detached) pthread_join(m_handle, nullptr);
  m_handle = 0;
}

void* MyThread::Entry(void* self) {
  static_cast<MyThread*>(self)->Run();
  return nullptr;
}

void MyThread::Run() {
  m_exceptionCaught = false;
  {
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_exceptionText.clear();
  }
  // Raised before m_starting is lowered. The waiting loops read the two in the opposite order, so
  // they cannot find both false during the handover.
  m_running = true;
  m_starting = false;
  try {
    // If the body throws, the exit code of the earlier run stays.
    m_exitCode = ThreadBody();
  } catch (abi::__forced_unwind&) {
    // Thread cancellation must unwind through.
    m_running = false;
    throw;
  } catch (const std::exception& e) {
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_exceptionText = e.what();
    m_exceptionCaught = true;
  } catch (...) {
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_exceptionText = "Unrecognized exception";
    m_exceptionCaught = true;
  }
  // Last touch of the object: the controller may destroy it right after.
  m_running = false;
}

bool MyThread::Sleep(unsigned long ms) {
  // 1500 ms becomes 1 second and 500000000 nanoseconds, as the nanosecond field must stay below
  // one second.
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  timespec rem{};
  while (nanosleep(&req, &rem) != 0) {
    if (errno != EINTR) return false;
    // Continues with the time left, so signals do not restart the full wait.
    req = rem;
  }
  return true;
}

unsigned MyThread::GetCurId() { return static_cast<unsigned>(gettid()); }

std::int64_t MyThread::MakeCurrentThreadRealtime(DispatchClass cls, int offset) {
  const int policy = PolicyOf(cls);
  const int maxPrio = sched_get_priority_max(policy);
  const int minPrio = sched_get_priority_min(policy);
  // With a range of 1 to 99, offset -10 gives 89, +5 stays at 99 and -200 is raised to 1.
  int prio = maxPrio + offset < maxPrio ? maxPrio + offset : maxPrio;
  if (prio < minPrio) prio = minPrio;
  sched_param param{};
  param.sched_priority = prio;
  // pid 0 is the calling thread.
  if (sched_setscheduler(0, policy, &param) == 0) return 0;
  // Saved at once, because the calls below may change errno.
  const std::int64_t err = errno;

  int fallback = SCHED_OTHER;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    pthread_attr_getschedpolicy(&attr, &fallback);
    pthread_attr_destroy(&attr);
  }
  pthread_setschedprio(pthread_self(), sched_get_priority_max(fallback));
  return err;
}

std::int64_t MyThread::MakeCurrentProcessRealtime(DispatchClass) { return 0; }

bool CThreadPool::_DoQueueUserWorkItem(void* (*fn)(void*), void* arg) {
  ThreadAttr attr;
  // Detached because the handle is dropped on return and nobody could join the thread.
  if (!attr.Prepare(true, SCHED_OTHER)) return false;
  pthread_t h = 0;
  return pthread_create(&h, attr.Get(), fn, arg) == 0;
}

}  // namespace os
