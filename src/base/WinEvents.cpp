/*
 * Builds Windows-style events from a pthread mutex, a condition variable and a flag, with thin
 * wrappers on void* handles at the end. A set event stays set until a wait consumes it
 * (auto-reset) or ResetEvent clears it. WaitForEvent takes the mutex and leaves the waiting to
 * UnlockedWaitForEvent. The waits return 0, kWaitTimeout or an error code from pthreads.
 */
#include "base/WinEvents.h"

#include <pthread.h>
#include <time.h>

#include <cstdint>

namespace neosmart {

struct neosmart_event_t_ {
  pthread_cond_t cond;
  pthread_mutex_t mutex;
  bool autoReset;
  bool state;
};

neosmart_event_t CreateEvent(bool manualReset, bool initialState) {
  auto* ev = new neosmart_event_t_;
  pthread_condattr_t attr;
  if (pthread_condattr_init(&attr) != 0) {
    delete ev;
    return nullptr;
  }
  // Time-outs run on the monotonic clock, so a change of the wall clock cannot stretch them.
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  const bool condOk = pthread_cond_init(&ev->cond, &attr) == 0;
  pthread_condattr_destroy(&attr);
  if (!condOk) {
    delete ev;
    return nullptr;
  }
  if (pthread_mutex_init(&ev->mutex, nullptr) != 0) {
    pthread_cond_destroy(&ev->cond);
    delete ev;
    return nullptr;
  }
  ev->autoReset = !manualReset;
  ev->state = initialState;
  return ev;
}

int DestroyEvent(neosmart_event_t event) {
  if (event == nullptr) return EINVAL;
  // No other thread may still wait on the event or use it, since its memory is freed here.
  pthread_cond_destroy(&event->cond);
  pthread_mutex_destroy(&event->mutex);
  delete event;
  return 0;
}

int LockEvent(neosmart_event_t event) { return pthread_mutex_lock(&event->mutex); }

int UnlockEvent(neosmart_event_t event) { return pthread_mutex_unlock(&event->mutex); }

// The caller must hold the mutex, for instance through LockEvent; the condition waits release it
// while asleep, so that SetEvent can get in.
int UnlockedWaitForEvent(neosmart_event_t event, unsigned long ms) {
  if (!event->state) {
    if (ms == 0) return kWaitTimeout;
    if (ms == kWaitInfinite) {
      // The state is checked again because a wake-up may be spurious, or another waiter may have
      // consumed an auto-reset event first.
      while (!event->state) {
        const int rc = pthread_cond_wait(&event->cond, &event->mutex);
        if (rc != 0) return rc;
      }
    } else {
      timespec deadline{};
      clock_gettime(CLOCK_MONOTONIC, &deadline);
      // Both parts are below one second, so at most one second carries: 0.7 s on the clock plus
      // 1500 ms gives 1200000000 ns, which adds two seconds and leaves 0.2 s.
      const std::uint64_t nsec = static_cast<std::uint64_t>(deadline.tv_nsec) + (ms % 1000) * 1000000ULL;
      const std::uint64_t sec = static_cast<std::uint64_t>(deadline.tv_sec) + ms / 1000 + nsec / 1000000000ULL;
      constexpr std::uint64_t kMaxSec = static_cast<std::uint64_t>(INT64_MAX);
      deadline.tv_sec = static_cast<time_t>(sec < kMaxSec ? sec : kMaxSec);
      deadline.tv_nsec = static_cast<long>(nsec % 1000000000ULL);
      while (!event->state) {
        const int rc = pthread_cond_timedwait(&event->cond, &event->mutex, &deadline);
        // A set that raced the time-out still counts.
        if (rc != 0 && !event->state) return rc;
      }
    }
  }
  // Done while the mutex is still held, so one set lets only one waiter through an auto-reset
  // event.
  if (event->autoReset) event->state = false;
  return 0;
}

int WaitForEvent(neosmart_event_t event, unsigned long ms) {
  if (event == nullptr) return EINVAL;
  if (ms == 0) {
    // A zero time-out must not block, so a busy mutex counts as a time-out even if the event is
    // set.
    const int rc = pthread_mutex_trylock(&event->mutex);
    if (rc == EBUSY) return kWaitTimeout;
    if (rc != 0) return rc;
  } else {
    const int rc = pthread_mutex_lock(&event->mutex);
    if (rc != 0) return rc;
  }
  const int rc = UnlockedWaitForEvent(event, ms);
  pthread_mutex_unlock(&event->mutex);
  return rc;
}

int SetEvent(neosmart_event_t event) {
  if (event == nullptr) return EINVAL;
  pthread_mutex_lock(&event->mutex);
  event->state = true;
  // Woken under the mutex: a waiter that destroys the event once its wait returns cannot do so
  // before this call is done with it.
  if (event->autoReset) pthread_cond_signal(&event->cond);
  else pthread_cond_broadcast(&event->cond);
  pthread_mutex_unlock(&event->mutex);
  return 0;
}

int ResetEvent(neosmart_event_t event) {
  if (event == nullptr) return EINVAL;
  pthread_mutex_lock(&event->mutex);
  event->state = false;
  pthread_mutex_unlock(&event->mutex);
  return 0;
}

}  // namespace neosmart

namespace {
// The cast checks nothing, so the handle must be null or come from CreateEvent.
neosmart::neosmart_event_t AsEvent(void* h) { return static_cast<neosmart::neosmart_event_t>(h); }
}  // namespace

void* CreateEvent(void*, int manualReset, int initialState, void*) {
  return neosmart::CreateEvent(manualReset != 0, initialState != 0);
}

long SetEvent(void* h) { return neosmart::SetEvent(AsEvent(h)); }

long ResetEvent(void* h) { return neosmart::ResetEvent(AsEvent(h)); }

long WaitForSingleObject(void* h, unsigned long ms) { return neosmart::WaitForEvent(AsEvent(h), ms); }

long CloseHandle(void* h) { return neosmart::DestroyEvent(AsEvent(h)); }
