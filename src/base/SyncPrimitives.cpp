#include "base/SyncPrimitives.h"

#include "base/MyThread.h"

namespace os::sync {

void spinner::Lock(std::atomic<long>& word) {
  for (;;) {
    long expected = 0;
    if (word.compare_exchange_strong(expected, 1)) return;
    MyThread::Sleep(1);
  }
}

void spinner::Release(std::atomic<long>& word) { word.exchange(0); }

void SingleInitAndSingleTerm::CallOnceFirstTime(std::function<void()> init) {
  // Refuse before touching the counts, so a bad call cannot leave the spinner held.
  if (!init) throw std::bad_function_call();
  if (!EnterUser()) FinishFirstTime(init);
}

void SingleInitAndSingleTerm::FinishFirstTime(const std::function<void()>& init) {
  // The user that takes the lock while nothing is initialised runs the initialisation; the
  // others sleep in the lock meanwhile and find it done. An initialisation that throws gives
  // back its user and marks nothing, so the next user in the lock tries again.
  spinner::Lock(m_spinner);
  if ((m_state.load() & kInitialized) == 0) {
    try {
      init();
    } catch (...) {
      m_state.fetch_sub(1);
      spinner::Release(m_spinner);
      throw;
    }
    m_state.fetch_or(kInitialized);
  }
  spinner::Release(m_spinner);
}

bool SingleInitAndSingleTerm::CallOnceLastTime(std::function<void()> term) {
  if (!term) throw std::bad_function_call();
  if (LeaveUser()) return false;
  return FinishLastTime(term);
}

bool SingleInitAndSingleTerm::FinishLastTime(const std::function<void()>& term) {
  bool ran = false;
  spinner::Lock(m_spinner);
  // Initialised with no user: the mark goes in the same step, so a user coming from now on
  // finds nothing initialised and waits in the lock for the termination to end.
  std::int64_t expected = kInitialized;
  if (m_state.compare_exchange_strong(expected, 0)) {
    try {
      term();
    } catch (...) {
      spinner::Release(m_spinner);
      throw;
    }
    m_terminated.store(1);
    ran = true;
  }
  spinner::Release(m_spinner);
  return ran;
}

}  // namespace os::sync

using os::MyThread;

void SingletonMutexAllocator::TakeAllocLock(std::int64_t how) {
  for (;;) {
    std::int64_t expected = kFree;
    if (m_allocLock.compare_exchange_strong(expected, how)) return;
    MyThread::Sleep(10);
  }
}

void SingletonMutexAllocator::EnsureAllocatedMutex(bool extraReference) {
  const std::int64_t old = m_refs.fetch_add(1);
  if (old != 0) {
    // Someone else holds or is taking a reference, so the mutex is not freed under us; a free
    // that lost the race puts the pointer back (see ReleaseMutex).
    while (m_allocLock.load() != kFree || Mutex() == nullptr) MyThread::Sleep(10);
    return;
  }
  // First reference, or one that races the last release: the lock waits out a running free,
  // and the pointer is only trusted under it.
  TakeAllocLock(kAllocating);
  if (Mutex() == nullptr) {
    m_mutex.store(new std::mutex, std::memory_order_release);
    if (extraReference) m_refs.fetch_add(1);
  }
  m_allocLock.store(kFree);
}

bool SingletonMutexAllocator::ReleaseMutex() {
  if (m_refs.fetch_sub(1) - 1 != 0) return false;
  TakeAllocLock(kFreeing);
  // Take the pointer away before looking at the count again: a newcomer that read it earlier
  // has already counted itself, and then the mutex is put back and kept.
  std::mutex* m = m_mutex.exchange(nullptr);
  if (m_refs.load() != 0) {
    m_mutex.store(m, std::memory_order_release);
    m_allocLock.store(kFree);
    return false;
  }
  delete m;
  m_allocLock.store(kFree);
  return true;
}
