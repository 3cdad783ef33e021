// Restartable thread object with a virtual body and polled start and stop, plus the static
// thread helpers: sleeping, the kernel thread id and real-time scheduling of the calling thread.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace os {

// Stored for the caller's reference only; it has no effect on the native thread.
enum ThreadPriority : std::int32_t {
  ThreadPriorityIdle = 0,
  ThreadPriorityLowest = 1,
  ThreadPriorityBelowNormal = 2,
  ThreadPriorityNormal = 3,
  ThreadPriorityAboveNormal = 4,
  ThreadPriorityHighest = 5,
  ThreadPriorityTimeCritical = 6,
};

// Scheduling class; any value other than 1 and 2 means normal time-sharing.
enum DispatchClass : std::int32_t {
  DispatchNormal = 0,      // SCHED_OTHER
  DispatchRoundRobin = 1,  // SCHED_RR
  DispatchFifo = 2,        // SCHED_FIFO
};

// A thread object that may be started, stopped and started again; each start makes a new
// native thread that runs ThreadBody(). A body that loops polls IsStopRequested() and returns.
// A derived class whose body uses its own members must stop the thread in its own destructor
// (StopThread), because the base destructor runs after those members are gone.
class MyThread {
 public:
  explicit MyThread(bool detached = false) : m_detached(detached) {}
  MyThread(const MyThread&) = delete;
  MyThread& operator=(const MyThread&) = delete;
  virtual ~MyThread();

  // False when start is rejected or the thread cannot be made. While a previous run is starting,
  // running or being stopped: true at once with waitMs 0, else wait for it in waitMs steps.
  bool StartThread(unsigned waitMs);
  // Asks the body to return and waits for it in pollMs steps (no time limit), then joins.
  void StopThread(unsigned pollMs);

  void SetPriority(ThreadPriority p) { m_priority = p; }
  void SetDispatch(DispatchClass c) { m_dispatch = c; }
  // Every later StartThread fails.
  void SetStartRejectMode() { m_startRejected = true; }

  ThreadPriority GetPriority() const { return m_priority; }
  DispatchClass GetDispatch() const { return m_dispatch; }
  bool IsStarting() const { return m_starting.load(); }
  bool IsRunning() const { return m_running.load(); }
  bool IsStopRequested() const { return m_stopRequested.load(); }
  bool IsStartRejected() const { return m_startRejected.load(); }
  // Outcome of the last run; read them after the run has ended.
  bool IsExceptionCaught() const { return m_exceptionCaught.load(); }
  int GetExitCode() const { return m_exitCode.load(); }
  std::string GetExceptionText() const;

  // Sleeps ms milliseconds, resuming after signals; false on any other error.
  static bool Sleep(unsigned long ms);
  // Kernel thread id of the calling thread.
  static unsigned GetCurId();
  // Switches the calling thread to the class's policy at the policy's maximum priority plus
  // offset (a positive offset has no effect; never below the minimum). Returns 0, or the system
  // error code after which the thread goes on with normal scheduling.
  static std::int64_t MakeCurrentThreadRealtime(DispatchClass cls, int offset);
  static std::int64_t MakeCurrentProcessRealtime(DispatchClass cls);

 protected:
  virtual int ThreadBody() = 0;

  bool _DoStartThread();
  void _DoCloseHandle();
  void _DoSetThreadPriority() {}
  static int _NativePriority(ThreadPriority) { return 0; }
  static int _NativeClass(DispatchClass c);
  // Rejects starts, asks the body to end and waits for it; for destructors.
  void _Shutdown();

 private:
  static void* Entry(void* self);
  void Run();

  pthread_t m_handle = 0;
  ThreadPriority m_priority = ThreadPriorityNormal;
  DispatchClass m_dispatch = DispatchNormal;
  const bool m_detached;
  std::atomic<bool> m_starting{false};
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stopRequested{false};
  std::atomic<bool> m_startRejected{false};
  std::atomic<bool> m_exceptionCaught{false};
  std::atomic<int> m_exitCode{0};
  mutable std::mutex m_textMutex;
  std::string m_exceptionText;
};

// A thread whose body is a function object.
class MyThreadCb : public MyThread {
 public:
  explicit MyThreadCb(std::function<int()> body = {}, bool detached = false)
      : MyThread(detached), m_body(std::move(body)) {}
  ~MyThreadCb() override;

  // Takes effect at the next start.
  void SetBody(std::function<int()> body) { m_body = std::move(body); }

 protected:
  int ThreadBody() override { return m_body(); }

 private:
  std::function<int()> m_body;
};

class CThreadPool {
 public:
  // Runs fn(arg) on a new detached thread of normal scheduling; false when it cannot be made.
  static bool _DoQueueUserWorkItem(void* (*fn)(void*), void* arg);
};

}  // namespace os
