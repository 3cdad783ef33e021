/*
 * Tests cmn::SimpleTimerCb: the order in which timers expire, the state they report before, during
 * and after their callback, and what destruction guarantees. Callbacks run on the timer thread
 * while the test body runs on its own, so results pass through a locked Trace or atomics and the
 * test waits on an EventWaiter before checking them. Where order matters, a Blocker first occupies
 * the timer thread, the test arranges the pending timers, and only then is the Blocker released.
 * Waits on the callbacks are bounded at 10 s, so a timer that never fires fails the test instead
 * of hanging it.
 */
#include "core/SimpleTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "core/EventWaiter.h"
#include "core/SimpleTimerManager.h"

namespace {

using namespace std::chrono_literals;
using cmn::SimpleTimerCb;

constexpr unsigned kLong = 600000;  // never comes within a test

struct Trace {
  void Add(const std::string& s) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!text.empty()) text += ' ';
    text += s;
  }
  std::string Get() {
    std::lock_guard<std::mutex> lock(mutex);
    return text;
  }
  std::mutex mutex;
  std::string text;
};

// Holds the timer thread inside its Expired until released, so that the test can arrange the
// pending list without racing the thread.
struct Blocker {
  EventWaiter entered;
  EventWaiter release;
  std::atomic<int> stateInside{-1};
  // Declared last, so it is constructed after the waiters and the state its callback uses, and
  // destroyed before them.
  SimpleTimerCb timer{[this] {
    stateInside = timer.TimerState();
    entered.NotifyOne();
    release.Wait();
  }};

  // Returns once the callback has begun. Timers started after that stay pending, even with a delay
  // of 0, until release is notified.
  void Hold() {
    ASSERT_TRUE(timer.StartTimer(0));
    ASSERT_TRUE(entered.WaitFor(10s));
  }
};

TEST(SimpleTimerTest, ExpiresInDueOrderWithTiesInStartOrder) {
  Trace trace;
  EventWaiter done;
  Blocker blocker;
  SimpleTimerCb a([&] { trace.Add("a"); });
  SimpleTimerCb b([&] { trace.Add("b"); });
  SimpleTimerCb c([&] { trace.Add("c"); });
  SimpleTimerCb far([&] { trace.Add("far"); });
  SimpleTimerCb last([&] {
    trace.Add("last");
    done.NotifyOne();
  });

  blocker.Hold();
  EXPECT_EQ(blocker.stateInside, cmn::TimerStateExpiring);
  EXPECT_EQ(blocker.timer.TimerState(), cmn::TimerStateExpiring);
  EXPECT_FALSE(blocker.timer.CancelTimer());  // idle while it expires

  // Started first but due last, which shows that the due time decides before the start order does.
  ASSERT_TRUE(far.StartTimer(kLong));
  ASSERT_TRUE(a.StartTimer(0));
  ASSERT_TRUE(b.StartTimer(0));
  ASSERT_TRUE(c.StartTimer(0));
  // The zero-delay order goes from a b c to b c a. Cancelling c leaves b a, and last joins at the
  // end, hence the expected "b a last".
  ASSERT_TRUE(a.StartTimer(0));  // restart: now due after c
  EXPECT_EQ(c.TimerState(), cmn::TimerStatePending);
  EXPECT_TRUE(c.CancelTimer());
  EXPECT_FALSE(c.CancelTimer());
  EXPECT_EQ(c.TimerState(), cmn::TimerStateIdle);
  ASSERT_TRUE(last.StartTimer(0));

  blocker.release.NotifyOne();
  ASSERT_TRUE(done.WaitFor(10s));
  EXPECT_EQ(trace.Get(), "b a last");
  EXPECT_EQ(a.TimerState(), cmn::TimerStateIdle);
  EXPECT_EQ(far.TimerState(), cmn::TimerStatePending);
  EXPECT_TRUE(far.CancelTimer());
}

TEST(SimpleTimerTest, ExpiredMayRestartItsOwnTimer) {
  std::atomic<int> count{0};
  std::atomic<bool> stateWrong{false};
  EventWaiter done;
  SimpleTimerCb periodic([&] {
    if (periodic.TimerState() != cmn::TimerStateExpiring) stateWrong = true;
    // One start from the test and four restarts from here give five runs. The fifth only signals,
    // so count stays at 5 for the check at the end.
    if (++count < 5) {
      periodic.StartTimer(1);
      // Still reported as expiring while this call runs, though pending again.
      if (periodic.TimerState() != cmn::TimerStateExpiring) stateWrong = true;
    } else {
      done.NotifyOne();
    }
  });
  ASSERT_TRUE(periodic.StartTimer(1));
  ASSERT_TRUE(done.WaitFor(10s));
  EXPECT_FALSE(stateWrong);

  // After the call its state is what the call left: idle, or pending when it restarted.
  Blocker blocker;
  EventWaiter checked;
  std::atomic<int> restartedState{-1};
  std::atomic<int> blockerState{-1};
  SimpleTimerCb restarter([&] { restarter.StartTimer(kLong); });
  // Started after restarter, so it runs when the callbacks of blocker and restarter have both
  // returned and sees the states they left behind.
  SimpleTimerCb observer([&] {
    restartedState = restarter.TimerState();
    blockerState = blocker.timer.TimerState();
    checked.NotifyOne();
  });
  blocker.Hold();
  ASSERT_TRUE(restarter.StartTimer(0));
  ASSERT_TRUE(observer.StartTimer(0));
  blocker.release.NotifyOne();
  ASSERT_TRUE(checked.WaitFor(10s));
  EXPECT_EQ(restartedState, cmn::TimerStatePending);
  EXPECT_EQ(blockerState, cmn::TimerStateIdle);
  EXPECT_EQ(count, 5);
}

TEST(SimpleTimerTest, DestroyedTimerCannotStart) {
  int fired = 0;
  SimpleTimerCb idle([&] { ++fired; });
  SimpleTimerCb pending([&] { ++fired; });
  ASSERT_TRUE(pending.StartTimer(kLong));

  idle.SyncDestroy();
  pending.SyncDestroy();
  // The idle and the pending timer must end up alike: destroyed, refusing start and cancel, and
  // reported as destroyed by the manager.
  for (SimpleTimerCb* t : {&idle, &pending}) {
    EXPECT_EQ(t->TimerState(), cmn::TimerStateDestroyed);
    EXPECT_FALSE(t->StartTimer(0));
    EXPECT_FALSE(t->CancelTimer());
    EXPECT_TRUE(cmn::TimerManager().CheckDestroyTimer(*t));
  }
  EXPECT_EQ(fired, 0);
}

TEST(SimpleTimerTest, SyncDestroyWaitsForRunningExpired) {
  EventWaiter entered;
  EventWaiter release;
  std::atomic<bool> finished{false};
  std::atomic<bool> finishedBeforeDestroyReturned{false};
  SimpleTimerCb timer([&] {
    entered.NotifyOne();
    release.Wait();
    finished = true;
  });
  ASSERT_TRUE(timer.StartTimer(0));
  ASSERT_TRUE(entered.WaitFor(10s));

  EXPECT_FALSE(cmn::TimerManager().CheckDestroyTimer(timer));
  // SyncDestroy blocks until the callback returns, and the callback waits for release. Called on
  // the test thread ahead of NotifyOne it would never come back, so it gets a thread of its own.
  std::thread destroyer([&] {
    timer.SyncDestroy();
    finishedBeforeDestroyReturned = finished.load();
  });
  release.NotifyOne();
  destroyer.join();
  EXPECT_TRUE(finishedBeforeDestroyReturned);
  EXPECT_EQ(timer.TimerState(), cmn::TimerStateDestroyed);
}

}  // namespace
