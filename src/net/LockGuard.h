// A named recursive mutex and the scope guard that reports to the debug log when a lock was
// waited for and held for 5 ms or more.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Network {

// The mutex also holds calls out of its owner (a socket's calls to its user), which must never
// run under it: made while the lock is held, they wait until its outermost holder releases it
// and then run without it, in the order they were made. One thread at a time runs them; calls
// made meanwhile, on any thread, join its queue, so the order holds across threads too.
struct DebugMutex {
  explicit DebugMutex(std::wstring mutexName) : name(std::move(mutexName)) {}
  DebugMutex(const DebugMutex&) = delete;
  DebugMutex& operator=(const DebugMutex&) = delete;

  void lock();
  // Takes the lock only when no other thread holds it.
  bool try_lock();
  void unlock() {
    if (Release()) RunCallsOut();
  }

  // Runs `call` once no lock of this mutex is held: at once when the calling thread does not hold
  // it, otherwise queued as described above.
  void CallOut(std::function<void()> call);
  // Forgets the queued calls when the calling thread holds the lock once only (an owner's own
  // close, not one made inside the owner's event handling); the call running now goes on.
  void DropCallsOutOfOuterScope();

  // unlock in two steps, for a guard that times the lock alone: true when the caller must run the
  // queued calls (RunCallsOut) once it is done.
  bool Release();
  void RunCallsOut();

  std::recursive_mutex mutex;
  const std::wstring name;

 private:
  bool HeldHere() const { return m_owner.load() == std::this_thread::get_id(); }

  // Guarded by the mutex.
  int m_depth = 0;
  bool m_running = false;  // a thread runs the queued calls
  std::deque<std::function<void()>> m_callsOut;
  std::atomic<std::thread::id> m_owner{};
};

class LockGuard {
 public:
  // `label`, `method` and `file` must outlive the guard.
  explicit LockGuard(DebugMutex& mutex, const wchar_t* label = L"", const char* method = nullptr,
                     const char* file = nullptr, int line = 0);
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
  ~LockGuard();

  static constexpr int kThresholdMs = 5;

 private:
  void Report(std::uint64_t acquired, std::uint64_t owned, std::uint64_t released) const;

  DebugMutex& m_mutex;
  std::uint64_t m_start;
  std::uint64_t m_acquired;
  const wchar_t* m_label;
  const char* m_method;
  const char* m_file;
  int m_line;
};

}  // namespace Network

// A guard that names the locking place.
#define NET_LOCK_GUARD(var, mutex) ::Network::LockGuard var((mutex), L"", __func__, __FILE__, __LINE__)
