#include "core/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BrainTestEnv.h"

namespace {

using braintest::Signal;
using namespace std::chrono_literals;

// Names of the jobs as they ran, with the thread each ran on.
struct Trace {
  void Add(const std::string& name) {
    std::lock_guard lock(mutex);
    names.push_back(name);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex);
    return names;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex);
    return threads;
  }
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;
};

TEST(BackgroundWorkerTest, JobsOfOneWorkflowRunInOrderOneAtATimeWhileWorkflowsRunInParallel) {
  os::BackgroundWorker worker(L"order");
  worker.StartThreads(4);
  Trace trace;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < 20; ++i) {
    worker.AddJob(1, [&, i] {
      if (++inside > 1) overlapped = true;
      std::this_thread::yield();
      trace.Add(std::to_string(i));
      --inside;
    });
  }
  worker.Wait(1);
  EXPECT_FALSE(overlapped);
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(trace.Names(), expected);

  // Workflow 1 can only finish once workflow 2 has run: they must run at the same time.
  Signal second;
  std::atomic<bool> firstSawSecond{false};
  worker.AddJob(1, [&] { firstSawSecond = second.Wait(); });
  worker.AddJob(2, [&] { second.Set(); });
  worker.Wait(1);
  EXPECT_TRUE(firstSawSecond);
}

TEST(BackgroundWorkerTest, JobsQueuedWhileEveryThreadIsBusyRunAsOneBatchOnOneThread) {
  os::BackgroundWorker worker(L"batch");
  worker.StartThreads(2);
  Signal release;
  Signal busyA, busyB;
  worker.AddJob(8, [&] {
    busyA.Set();
    release.Wait();
  });
  worker.AddJob(9, [&] {
    busyB.Set();
    release.Wait();
  });
  ASSERT_TRUE(busyA.Wait());
  ASSERT_TRUE(busyB.Wait());
  Trace trace;
  for (const char* name : {"a", "b", "c"}) worker.AddJob(1, [&trace, name] { trace.Add(name); });
  release.Set();
  worker.Wait(1);
  const auto threads = trace.Threads();
  ASSERT_EQ(threads.size(), 3u);
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
}

TEST(BackgroundWorkerTest, JobAddedByAJobOfItsWorkflowRunsAsTheNextBatch) {
  os::BackgroundWorker worker(L"self");
  worker.StartThreads(2);
  // Both threads are held while the batch is queued, so that it is taken whole.
  Signal release, busyA, busyB;
  worker.AddJob(7, [&] {
    busyA.Set();
    release.Wait();
  });
  worker.AddJob(8, [&] {
    busyB.Set();
    release.Wait();
  });
  ASSERT_TRUE(busyA.Wait());
  ASSERT_TRUE(busyB.Wait());
  Trace trace;
  worker.AddJob(1, [&] {
    trace.Add("first");
    worker.AddJob(1, [&] { trace.Add("added"); });
  });
  worker.AddJob(1, [&] { trace.Add("second"); });
  release.Set();
  worker.Wait(1);
  EXPECT_EQ(trace.Names(), (std::vector<std::string>{"first", "second", "added"}));
}

TEST(BackgroundWorkerTest, WaitCoversJobsAddedWhileWaitingAndReturnsAtOnceForIdleWorkflows) {
  os::BackgroundWorker worker(L"wait");
  worker.StartThreads(2);
  worker.Wait(42);  // never had a job

  Signal release, started;
  std::atomic<int> done{0};
  worker.AddJob(1, [&] {
    started.Set();
    release.Wait();
    ++done;
  });
  ASSERT_TRUE(started.Wait());
  std::thread waiter([&] { worker.Wait(1); });
  worker.AddJob(1, [&] { ++done; });  // added while the waiter waits
  release.Set();
  waiter.join();
  EXPECT_EQ(done.load(), 2);
  worker.Wait(1);  // finished: returns at once
}

TEST(BackgroundWorkerTest, ClearPendingLetsTheRunningBatchFinishDropsTheRestAndWakesWaiters) {
  os::BackgroundWorker worker(L"clear");
  worker.StartThreads(1);
  Signal release, started;
  std::atomic<int> ran{0};
  worker.AddJob(1, [&] {
    started.Set();
    release.Wait();
    ++ran;
  });
  ASSERT_TRUE(started.Wait());
  worker.AddJob(1, [&] { ran += 100; });
  worker.AddJob(1, [&] { ran += 100; });
  std::thread waiter([&] { worker.Wait(1); });
  worker.ClearPending(1);
  release.Set();
  waiter.join();
  EXPECT_EQ(ran.load(), 1);

  // A workflow that is not running is dropped at once.
  Signal hold, holding;
  worker.AddJob(2, [&] {
    holding.Set();
    hold.Wait();
  });
  ASSERT_TRUE(holding.Wait());
  worker.AddJob(3, [&] { ran += 1000; });
  worker.ClearPending(3);
  worker.Wait(3);
  hold.Set();
  worker.Wait(2);
  EXPECT_EQ(ran.load(), 1);
}

TEST(BackgroundWorkerTest, JobsAddedWhileStoppedAreDropped) {
  os::BackgroundWorker worker(L"stopped");
  std::atomic<int> ran{0};
  worker.AddJob(1, [&] { ++ran; });
  EXPECT_FALSE(worker.Started());
  worker.StartThreads(1);
  EXPECT_TRUE(worker.Started());
  worker.Wait(1);
  EXPECT_EQ(ran.load(), 0);

  worker.StopThreads();
  EXPECT_FALSE(worker.Started());
  worker.AddJob(1, [&] { ++ran; });
  worker.StartThreads(1);
  worker.AddJob(1, [&] { ++ran; });
  worker.Wait(1);
  EXPECT_EQ(ran.load(), 1);
}

TEST(BackgroundWorkerTest, ThreadsLogTheirStartAndEndWithTwoDigitIndex) {
  braintest::ClearLog();
  {
    os::BackgroundWorker worker(L"pool");
    worker.StartThreads(2);
    worker.StopThreads();
  }
  EXPECT_EQ(braintest::LogTextsWith(L"BgWorker: pool: Thread 01: Started").size(), 1u);
  EXPECT_EQ(braintest::LogTextsWith(L"BgWorker: pool: Thread 00: Ended").size(), 1u);
  EXPECT_EQ(braintest::LogTextsWith(L"BgWorker: pool: Thread 01: Ended").size(), 1u);
}

TEST(BackgroundWorkerTest, FirstBatchOfANewMinuteWritesDurationsAndCountedErrorsOnce) {
  braintest::DrivenClock clock(1714563900);  // a whole minute
  os::BackgroundWorker worker(L"report", clock.Source());
  worker.StartThreads(1);
  braintest::ClearLog();
  worker.AddJob(1, [] {});
  worker.Wait(1);  // the first batch only starts the count
  worker.AddError(L"x");
  worker.AddError(L"a");
  worker.AddError(L"x");
  worker.AddJob(1, [] { throw std::runtime_error("boom"); });
  worker.Wait(1);
  EXPECT_TRUE(braintest::LogTextsWith(L"STATISTICS: BgWorker: report (mks)").empty());

  clock.Advance(60s);
  worker.AddJob(1, [] {});
  worker.Wait(1);
  auto reports = braintest::LogTextsWith(L"STATISTICS: BgWorker: report (mks): steps=3");
  ASSERT_EQ(reports.size(), 1u);
  const std::wstring& text = reports[0];
  const auto a = text.find(L"Error: a=1");
  const auto boom = text.find(L"Error: Job exception: boom=1");
  const auto x = text.find(L"Error: x=2");
  ASSERT_NE(a, std::wstring::npos);
  ASSERT_NE(boom, std::wstring::npos);
  ASSERT_NE(x, std::wstring::npos);
  EXPECT_LT(boom, a);  // text order: upper case first
  EXPECT_LT(a, x);

  // The counts start again.
  clock.Advance(60s);
  worker.AddJob(1, [] {});
  worker.Wait(1);
  reports = braintest::LogTextsWith(L"STATISTICS: BgWorker: report (mks): steps=1");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].find(L"Error:"), std::wstring::npos);
}

}  // namespace
