// Small synchronisation idioms for process-wide objects: a sleeping spin lock, the lazily
// allocated guard mutex of singletons, and a first-user init / last-user term guard.
// All three are constant-initialised (all zero), so they work before any dynamic initialiser.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

// Inside os: POSIX declares a global function sync(), so a global namespace of that name clashes.
namespace os::sync {

// A lock on one machine word (0 = free). Waiters sleep 1 ms between attempts: meant for short,
// rare critical sections among few threads.
struct spinner {
  static void Lock(std::atomic<long>& word);
  static void Release(std::atomic<long>& word);
  static bool IsLocked(const std::atomic<long>& word) { return word.load() != 0; }
};

// Runs an initialisation for the first user and a termination for the last one. After a
// termination the next first user initialises again. A user that comes while the last one is
// leaving either keeps the library (the termination does not run) or, once the termination has
// begun, waits for it and initialises anew: the count of users and the initialised mark are one
// word, so no user can be counted in on a library that is being torn down.
class SingleInitAndSingleTerm {
 public:
  constexpr SingleInitAndSingleTerm() = default;

  // Returns only after the initialisation has finished, whichever user runs it. When init
  // throws, the exception reaches this caller, who is not counted as a user, and nothing is
  // marked initialised: the next user runs init again.
  void CallOnceFirstTime(std::function<void()> init);
  // True when this call ran the termination.
  bool CallOnceLastTime(std::function<void()> term);

  // The same two calls split for users that come and go often: the inline halves count the
  // user and finish when there is nothing to run, so a taken reference costs one atomic add.
  // Only when the first half returns false does the caller go on to the matching second half.
  bool EnterUser() { return (m_state.fetch_add(1) & kInitialized) != 0; }
  void FinishFirstTime(const std::function<void()>& init);
  bool LeaveUser() { return (m_state.fetch_sub(1) & kUsers) > 1; }
  // Terminates only when nobody has come back since the count fell to 0.
  bool FinishLastTime(const std::function<void()>& term);

  bool IsInitialized() const { return (m_state.load() & kInitialized) != 0; }
  bool IsTerminated() const { return m_terminated.load() != 0; }

 private:
  static constexpr std::int64_t kInitialized = std::int64_t{1} << 62;
  static constexpr std::int64_t kUsers = kInitialized - 1;

  // The users in the low bits, kInitialized above them.
  std::atomic<std::int64_t> m_state{0};
  std::atomic<long> m_spinner{0};
  std::atomic<std::int32_t> m_terminated{0};
};

}  // namespace os::sync

// The reference-counted guard mutex behind a process-wide singleton: allocated by the first
// reference, freed by the last.
class SingletonMutexAllocator {
 public:
  constexpr SingletonMutexAllocator() = default;

  // Takes one reference and makes sure the mutex exists. With extraReference the allocating
  // call takes a second reference that only an explicit final ReleaseMutex gives back.
  void EnsureAllocatedMutex(bool extraReference);
  // Gives back one reference; true when it was the last one and the mutex was freed.
  bool ReleaseMutex();

  // The mutex; valid while the caller holds a reference.
  std::mutex* Mutex() const { return m_mutex.load(std::memory_order_acquire); }
  std::int64_t References() const { return m_refs.load(); }

 private:
  static constexpr std::int64_t kFree = 0, kAllocating = 1, kFreeing = 2;
  void TakeAllocLock(std::int64_t how);

  std::atomic<std::mutex*> m_mutex{nullptr};
  std::atomic<std::int64_t> m_refs{0};
  std::atomic<std::int64_t> m_allocLock{kFree};
};
