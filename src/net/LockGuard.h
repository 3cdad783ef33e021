// A named recursive mutex and the scope guard that reports to the debug log when a lock was
// waited for and held for 5 ms or more.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace Network {

struct DebugMutex {
  explicit DebugMutex(std::wstring mutexName) : name(std::move(mutexName)) {}
  DebugMutex(const DebugMutex&) = delete;
  DebugMutex& operator=(const DebugMutex&) = delete;

  void lock() { mutex.lock(); }
  void unlock() { mutex.unlock(); }

  std::recursive_mutex mutex;
  const std::wstring name;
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
