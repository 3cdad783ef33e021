/*
 * Exercises the threading layer: restartable threads, events, a spin lock, a counted mutex,
 * first-user and last-user initialisation, and aligned memory. Most tests force an interleaving
 * with atomics, events or promises and then check counters, so that a lost wake-up shows as a hang
 * and a lost update as a wrong total. Objects captured by reference are declared before the
 * threads that use them, and the threads are joined or stopped before the totals are read. Where
 * the system may refuse a request, as with realtime scheduling, the test accepts either outcome
 * but checks that each is reported consistently.
 */
#include "base/AlignedMalloc.h"
#include "base/MyThread.h"
#include "base/SyncPrimitives.h"
#include "base/WinEvents.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Polls without a time limit; ctest's time-out ends a hung test.
template <class Pred>
void WaitUntil(Pred pred) {
  while (!pred()) std::this_thread::yield();
}

}  // namespace

// The body runs until a stop is requested, so the test decides when each run ends. The run counter
// tells a real second start from a call that merely reports the thread as running.
TEST(MyThread, StartsOnceStopsAndRestarts) {
  std::atomic<int> runs{0};
  os::MyThreadCb th;
  th.SetBody([&] {
    ++runs;
    while (!th.IsStopRequested()) os::MyThread::Sleep(1);
    return 7;
  });

  ASSERT_TRUE(th.StartThread(0));
  WaitUntil([&] { return runs.load() == 1; });
  EXPECT_TRUE(th.IsRunning());
  // Already running: counts as started, no second thread.
  EXPECT_TRUE(th.StartThread(0));
  th.StopThread(1);
  EXPECT_FALSE(th.IsRunning());
  // The stop request must be gone once the run has ended, or the body of the next run would leave
  // its loop at once.
  EXPECT_FALSE(th.IsStopRequested());
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(th.GetExitCode(), 7);

  ASSERT_TRUE(th.StartThread(1));
  WaitUntil([&] { return runs.load() == 2; });
  th.StopThread(0);
  EXPECT_EQ(runs.load(), 2);

  // From here on a start is refused even though no thread is running, and the counter stays at 2.
  th.SetStartRejectMode();
  EXPECT_FALSE(th.StartThread(0));
  EXPECT_EQ(runs.load(), 2);
}

TEST(MyThread, StartWithWaitRunsAfterThePreviousRunEnds) {
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
  os::MyThreadCb th([&] {
    ++runs;
    WaitUntil([&] { return release.load(); });
    return 0;
  });
  ASSERT_TRUE(th.StartThread(0));
  WaitUntil([&] { return runs.load() == 1; });
  // StartThread(1) blocks this thread until the first run ends, so another thread has to open the
  // gate. The flag stays true afterwards, which lets the second run return without further help.
  std::thread releaser([&] { release = true; });
  // Waits for the first run to end, then starts a second one.
  ASSERT_TRUE(th.StartThread(1));
  releaser.join();
  th.StopThread(1);
  EXPECT_EQ(runs.load(), 2);
}

TEST(MyThread, RecordsEscapedExceptionsAndKeepsTheExitCode) {
  os::MyThreadCb th([] { return 5; });
  ASSERT_TRUE(th.StartThread(0));
  th.StopThread(1);
  EXPECT_EQ(th.GetExitCode(), 5);
  EXPECT_FALSE(th.IsExceptionCaught());

  // A body that fails by throwing, with the text the thread is expected to record for it.
  struct Case {
    std::function<int()> body;
    const char* text;
  };
  const Case cases[] = {
      {[]() -> int { throw std::runtime_error("disk gone"); }, "disk gone"},
      {[]() -> int { throw 42; }, "Unrecognized exception"},
      {std::function<int()>(), std::bad_function_call().what()},
  };
  // The three rows are a standard exception, whose what() is recorded; a thrown int, which has no
  // text and gets the fixed one; and an empty function, where the call itself throws. None of them
  // returns a value, so the exit code is still the 5 of the first run.
  for (const Case& c : cases) {
    th.SetBody(c.body);
    ASSERT_TRUE(th.StartThread(1));
    th.StopThread(1);
    EXPECT_TRUE(th.IsExceptionCaught()) << c.text;
    EXPECT_EQ(th.GetExceptionText(), c.text);
    EXPECT_EQ(th.GetExitCode(), 5) << c.text;
  }

  // A clean run clears the record.
  th.SetBody([] { return 6; });
  ASSERT_TRUE(th.StartThread(1));
  th.StopThread(1);
  EXPECT_FALSE(th.IsExceptionCaught());
  EXPECT_EQ(th.GetExceptionText(), "");
  EXPECT_EQ(th.GetExitCode(), 6);
}

// The body leaves its loop only on a stop request, and nothing here calls StopThread. The
// destructor therefore has to make the request and then wait, or finished would still be false
// after the inner scope.
TEST(MyThread, DestructorWaitsForTheBody) {
  std::atomic<bool> finished{false};
  {
    os::MyThreadCb th;
    th.SetBody([&] {
      while (!th.IsStopRequested()) os::MyThread::Sleep(1);
      finished = true;
      return 0;
    });
    ASSERT_TRUE(th.StartThread(0));
  }
  EXPECT_TRUE(finished.load());
}

TEST(MyThread, DetachedThreadRunsToTheEnd) {
  std::atomic<bool> ran{false};
  os::MyThreadCb th(
      [&] {
        ran = true;
        return 1;
      },
      true);
  // The second constructor argument makes the thread detached, so it cannot be joined;
  // StopThread(1) must still wait for the body, as ran and the exit code are read right after it.
  ASSERT_TRUE(th.StartThread(0));
  th.StopThread(1);
  EXPECT_TRUE(ran.load());
  EXPECT_EQ(th.GetExitCode(), 1);
}

TEST(ThreadHelpers, SleepIdsAndWorkItems) {
  EXPECT_TRUE(os::MyThread::Sleep(0));
  EXPECT_TRUE(os::MyThread::Sleep(1));
  // On Linux the main thread's id equals the process id, while other threads get ids of their own.
  EXPECT_EQ(os::MyThread::GetCurId(), static_cast<unsigned>(getpid()));  // the main thread
  unsigned other = 0;
  std::thread([&] { other = os::MyThread::GetCurId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, os::MyThread::GetCurId());

  void* ev = CreateEvent(nullptr, 1, 0, nullptr);
  ASSERT_NE(ev, nullptr);
  // The lambda captures nothing, so it converts to a plain function pointer; the event reaches it
  // through the argument. The wait below has no time limit and returns only if the item really
  // ran.
  ASSERT_TRUE(os::CThreadPool::_DoQueueUserWorkItem(
      [](void* h) -> void* {
        SetEvent(h);
        return nullptr;
      },
      ev));
  EXPECT_EQ(WaitForSingleObject(ev, neosmart::kWaitInfinite), 0);
  CloseHandle(ev);
}

// Each request runs in a thread of its own, so the test's own thread keeps its scheduling. Whether
// realtime classes are granted depends on the process's rights, so rc picks the set of
// expectations.
TEST(ThreadHelpers, RealtimeSwitchReportsRefusalAndKeepsRunning) {
  struct Result {
    std::int64_t rc = -1;
    int policy = -1;
    int priority = -1;
  };
  const auto runIn = [](os::DispatchClass cls, int offset) {
    Result r;
    std::thread([&] {
      // The policy and priority are read back from the system with id 0, meaning the calling
      // thread, so the checks do not depend on rc telling the truth.
      r.rc = os::MyThread::MakeCurrentThreadRealtime(cls, offset);
      sched_param p{};
      r.policy = sched_getscheduler(0);
      sched_getparam(0, &p);
      r.priority = p.sched_priority;
    }).join();
    return r;
  };

  const Result fifo = runIn(os::DispatchFifo, -10);
  if (fifo.rc == 0) {
    EXPECT_EQ(fifo.policy, SCHED_FIFO);
    // The offset counts down from the top of the range: with Linux's maximum of 99 for SCHED_FIFO,
    // -10 gives 89.
    EXPECT_EQ(fifo.priority, sched_get_priority_max(SCHED_FIFO) - 10);
  } else {
    // A refusal must leave the thread as it was, in the normal class with priority 0.
    EXPECT_EQ(fifo.rc, EPERM);
    EXPECT_EQ(fifo.policy, SCHED_OTHER);
    EXPECT_EQ(fifo.priority, 0);
  }

  // A positive offset is ignored, and a far negative one stops at the minimum.
  const Result rr = runIn(os::DispatchRoundRobin, 5);
  if (rr.rc == 0) {
    EXPECT_EQ(rr.policy, SCHED_RR);
    EXPECT_EQ(rr.priority, sched_get_priority_max(SCHED_RR));
  }
  const Result low = runIn(os::DispatchFifo, -1000);
  if (low.rc == 0) {
    EXPECT_EQ(low.priority, sched_get_priority_min(SCHED_FIFO));
  }

  // Normal scheduling never needs permission; an unknown class means normal.
  const Result normal = runIn(static_cast<os::DispatchClass>(9), 0);
  EXPECT_EQ(normal.rc, 0);
  EXPECT_EQ(normal.policy, SCHED_OTHER);
  EXPECT_EQ(os::MyThread::MakeCurrentProcessRealtime(os::DispatchFifo), 0);
}

// Each row makes an event and waits twice without blocking, which shows both the initial state and
// whether a wait uses it up. The steps after that are the same for each row: a reset event times
// out, and a set one lets the next wait through.
TEST(WinEvents, ZeroWaitTable) {
  struct Case {
    int manualReset, initialState;
    long first, second;  // two waits of 0 ms in a row
  };
  const Case cases[] = {
      {0, 0, ETIMEDOUT, ETIMEDOUT},
      {1, 0, ETIMEDOUT, ETIMEDOUT},
      {0, 1, 0, ETIMEDOUT},  // auto-reset: the first wait consumes the state
      {1, 1, 0, 0},          // manual reset: stays set
  };
  for (const Case& c : cases) {
    void* h = CreateEvent(nullptr, c.manualReset, c.initialState, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 0), c.first) << c.manualReset << c.initialState;
    EXPECT_EQ(WaitForSingleObject(h, 0), c.second) << c.manualReset << c.initialState;
    EXPECT_EQ(ResetEvent(h), 0);
    EXPECT_EQ(WaitForSingleObject(h, 0), ETIMEDOUT);
    EXPECT_EQ(SetEvent(h), 0);
    EXPECT_EQ(WaitForSingleObject(h, 1), 0);
    EXPECT_EQ(CloseHandle(h), 0);
  }
}

TEST(WinEvents, TimedWaitRunsOutOnAnUnsetEvent) {
  void* h = CreateEvent(nullptr, 0, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 2), neosmart::kWaitTimeout);
  CloseHandle(h);
}

TEST(WinEvents, AutoResetReleasesOneWaiterPerSet) {
  void* h = CreateEvent(nullptr, 0, 0, nullptr);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  // Either waiter may be first, and it may begin waiting after SetEvent: an auto-reset event stays
  // set until one wait consumes it, so the signal is not lost.
  for (int i = 0; i < 2; ++i)
    waiters.emplace_back([&] {
      if (WaitForSingleObject(h, neosmart::kWaitInfinite) == 0) ++released;
    });
  SetEvent(h);
  WaitUntil([&] { return released.load() >= 1; });
  // The released waiter consumed the state, so the other one is still held.
  EXPECT_EQ(WaitForSingleObject(h, 0), ETIMEDOUT);
  EXPECT_EQ(released.load(), 1);
  // The second set is what frees the remaining waiter; without it the join below would never
  // return.
  SetEvent(h);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(released.load(), 2);
  CloseHandle(h);
}

TEST(WinEvents, ManualResetReleasesEveryWaiter) {
  neosmart::neosmart_event_t ev = neosmart::CreateEvent(true, false);
  std::vector<std::thread> waiters;
  std::atomic<int> released{0};
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      if (neosmart::WaitForEvent(ev) == 0) ++released;
    });
  // Waiters that arrive after this call pass as well, since the event stays set, so the order in
  // which the threads start does not matter.
  neosmart::SetEvent(ev);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(released.load(), 3);

  // UnlockedWaitForEvent leaves the locking to its caller, hence the LockEvent and UnlockEvent
  // around it. The event is still set after three waits, so a wait of 0 succeeds.
  ASSERT_EQ(neosmart::LockEvent(ev), 0);
  EXPECT_EQ(neosmart::UnlockedWaitForEvent(ev, 0), 0);
  neosmart::UnlockEvent(ev);
  neosmart::DestroyEvent(ev);
}

TEST(Spinner, ExcludesOtherThreads) {
  std::atomic<long> word{0};
  os::sync::spinner::Lock(word);
  EXPECT_TRUE(os::sync::spinner::IsLocked(word));
  os::sync::spinner::Release(word);
  EXPECT_FALSE(os::sync::spinner::IsLocked(word));

  // A plain long on purpose: if two threads were ever inside together, increments could be lost
  // and the total could fall short of 4 * 200 = 800.
  long counter = 0;  // guarded by the spinner only
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        os::sync::spinner::Lock(word);
        ++counter;
        os::sync::spinner::Release(word);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 800);
}

TEST(SingletonMutexAllocator, ExtraReferenceKeepsTheMutex) {
  SingletonMutexAllocator guard;
  EXPECT_EQ(guard.Mutex(), nullptr);
  // With true the first call takes two references, so the first release returns false and keeps
  // the mutex, and the second returns true and frees it.
  guard.EnsureAllocatedMutex(true);
  ASSERT_NE(guard.Mutex(), nullptr);
  EXPECT_EQ(guard.References(), 2);
  EXPECT_FALSE(guard.ReleaseMutex());
  EXPECT_NE(guard.Mutex(), nullptr);
  EXPECT_TRUE(guard.ReleaseMutex());
  EXPECT_EQ(guard.Mutex(), nullptr);

  // Without the extra reference the last release frees it, and a new first user allocates again.
  guard.EnsureAllocatedMutex(false);
  guard.EnsureAllocatedMutex(false);
  EXPECT_EQ(guard.References(), 2);
  EXPECT_FALSE(guard.ReleaseMutex());
  EXPECT_TRUE(guard.ReleaseMutex());
  guard.EnsureAllocatedMutex(false);
  EXPECT_NE(guard.Mutex(), nullptr);
  EXPECT_TRUE(guard.ReleaseMutex());
}

// A thread may use the pointer from Mutex only between its own EnsureAllocatedMutex and
// ReleaseMutex, while its reference keeps the mutex alive. The inner scope matters: the lock must
// be given up before the release, which may destroy the mutex. 4 threads with 50 rounds each make
// 200.
TEST(SingletonMutexAllocator, ConcurrentTakeAndReleaseAlwaysSeeALiveMutex) {
  SingletonMutexAllocator guard;
  long shared = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        guard.EnsureAllocatedMutex(false);
        {
          std::lock_guard<std::mutex> lock(*guard.Mutex());
          ++shared;
        }
        guard.ReleaseMutex();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared, 200);
  EXPECT_EQ(guard.References(), 0);
  EXPECT_EQ(guard.Mutex(), nullptr);
}

// Six threads arrive together and only one may run init. initDone is set at the very end of init,
// so a user let through before that adds to earlyReturns.
TEST(SingleInitAndSingleTerm, FirstUserInitialisesLastUserTerminates) {
  os::sync::SingleInitAndSingleTerm guard;
  std::atomic<int> inits{0}, terms{0}, earlyReturns{0};
  std::atomic<bool> initDone{false};
  const auto init = [&] {
    ++inits;
    os::MyThread::Sleep(5);  // widens the window in which the others must wait
    initDone = true;
  };

  std::vector<std::thread> users;
  for (int t = 0; t < 6; ++t)
    users.emplace_back([&] {
      guard.CallOnceFirstTime(init);
      if (!initDone.load()) ++earlyReturns;
    });
  for (auto& t : users) t.join();
  EXPECT_EQ(inits.load(), 1);
  EXPECT_EQ(earlyReturns.load(), 0);
  EXPECT_TRUE(guard.IsInitialized());

  std::atomic<int> lastOnes{0};
  users.clear();
  // Leaving has to match entering: six users came, so exactly the sixth to leave runs the
  // termination and gets true.
  for (int t = 0; t < 6; ++t)
    users.emplace_back([&] {
      if (guard.CallOnceLastTime([&] { ++terms; })) ++lastOnes;
    });
  for (auto& t : users) t.join();
  EXPECT_EQ(terms.load(), 1);
  EXPECT_EQ(lastOnes.load(), 1);
  EXPECT_TRUE(guard.IsTerminated());
  EXPECT_FALSE(guard.IsInitialized());

  // The next first user initialises again.
  guard.CallOnceFirstTime(init);
  EXPECT_EQ(inits.load(), 2);
  EXPECT_TRUE(guard.CallOnceLastTime([&] { ++terms; }));
  // The last user has just left, so this call would be the one to initialise, and calling the
  // empty function throws.
  EXPECT_THROW(guard.CallOnceFirstTime({}), std::bad_function_call);
}

TEST(SingleInitAndSingleTerm, ThrowingInitMarksNothingAndTheNextUserRetries) {
  os::sync::SingleInitAndSingleTerm guard;
  int attempts = 0;
  const auto failing = [&] {
    ++attempts;
    throw std::runtime_error("init failed");
  };
  EXPECT_THROW(guard.CallOnceFirstTime(failing), std::runtime_error);
  EXPECT_FALSE(guard.IsInitialized());
  // The failed user is not counted: a later first user initialises and is the last one.
  guard.CallOnceFirstTime([&] { ++attempts; });
  EXPECT_EQ(attempts, 2);
  EXPECT_TRUE(guard.IsInitialized());
  int terms = 0;
  // Returns true only if one user is counted; had the failed one been counted too, this would be
  // the last but one.
  EXPECT_TRUE(guard.CallOnceLastTime([&] { ++terms; }));
  EXPECT_EQ(terms, 1);
}

// The last user's count and its termination are two steps: a user that comes back in between
// keeps the library, and one that comes once the termination has begun waits for its end and
// initialises anew, never finding the library marked initialised while it is torn down.
TEST(SingleInitAndSingleTerm, AUserComingBackBeforeTheTermKeepsTheLibrary) {
  // The two steps are called by hand here, LeaveUser and FinishLastTime for leaving and EnterUser
  // for coming, so that the order is fixed without threads.
  os::sync::SingleInitAndSingleTerm guard;
  int inits = 0, terms = 0;
  guard.CallOnceFirstTime([&] { ++inits; });
  EXPECT_FALSE(guard.LeaveUser()) << "the count fell to 0: the leaving user goes on to finish";
  EXPECT_TRUE(guard.EnterUser()) << "another user comes first and finds it initialised";
  EXPECT_FALSE(guard.FinishLastTime([&] { ++terms; }));
  EXPECT_EQ(terms, 0);
  EXPECT_TRUE(guard.IsInitialized());
  EXPECT_TRUE(guard.CallOnceLastTime([&] { ++terms; }));
  EXPECT_EQ(terms, 1);
  EXPECT_EQ(inits, 1);
}

TEST(SingleInitAndSingleTerm, AUserComingDuringTheTermWaitsAndInitialisesAnew) {
  os::sync::SingleInitAndSingleTerm guard;
  guard.CallOnceFirstTime([] {});
  // termStarted tells this thread that the termination is under way, and mayEnd holds it there
  // until the checks in between are done.
  std::promise<void> termStarted, mayEnd;
  std::atomic<bool> termEnded{false}, initAfterTerm{false};
  std::thread leaving([&] {
    EXPECT_TRUE(guard.CallOnceLastTime([&] {
      termStarted.set_value();
      mayEnd.get_future().wait();
      termEnded = true;
    }));
  });
  termStarted.get_future().wait();
  EXPECT_FALSE(guard.IsInitialized());
  EXPECT_FALSE(guard.EnterUser()) << "nothing initialised while the term runs";
  // EnterUser above has already counted this user, so only the second step is left to do. Whether
  // the thread gets there before or after mayEnd is set, init must see termEnded as true.
  std::thread coming([&] { guard.FinishFirstTime([&] { initAfterTerm = termEnded.load(); }); });
  mayEnd.set_value();
  leaving.join();
  coming.join();
  EXPECT_TRUE(initAfterTerm.load());
  EXPECT_TRUE(guard.IsInitialized());
  EXPECT_TRUE(guard.CallOnceLastTime([] {}));
}

// Refused are size 0, alignment 3, which is no power of two, and alignment 4, which is smaller
// than a 64-bit pointer. The size need not be a multiple of the alignment: 7 bytes at 16 is fine.
TEST(AlignedMalloc, SizesAndAlignments) {
  struct Case {
    unsigned long size, alignment;
    bool ok;
  };
  const Case cases[] = {
      {0, 64, false},  {100, 64, true}, {1, 4096, true},   {100, 3, false},
      {100, 4, false}, {100, 8, true},  {16480, 32, true}, {7, 16, true},
  };
  for (const Case& c : cases) {
    void* p = os::aligned_malloc(c.size, c.alignment);
    EXPECT_EQ(p != nullptr, c.ok) << c.size << "/" << c.alignment;
    if (p != nullptr) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u);
      std::memset(p, 0xA5, c.size);  // the whole size is ours (the sanitizer builds check)
    }
    // Runs for the refused rows too, so aligned_free is also called with null here.
    os::aligned_free(p);
  }
}
