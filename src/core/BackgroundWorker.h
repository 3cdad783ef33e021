// os::BackgroundWorker: a named pool of threads running jobs grouped by workflow: the jobs of one
// workflow run one after another in the order added, different workflows run in parallel.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/MyThread.h"
#include "core/metrics/Clock.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"

class IDebugLog;

namespace os {

// Jobs take no arguments and must not throw; one that does is counted as an error of the minute
// report and the thread goes on. Once a minute the job durations (microseconds) and the errors
// reported through AddError go to the debug log as one record.
class BackgroundWorker {
 public:
  // `now` is the wall clock of the minute report; empty: the system clock.
  explicit BackgroundWorker(const std::wstring& name, metrics::TimeSource now = {});
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;
  // Stops the threads; jobs no thread took are dropped unrun.
  ~BackgroundWorker();

  // Both do nothing while started. Not from a pool thread.
  void StartThreads(unsigned long count);
  // The threads switch themselves to `cls` at the class's maximum plus `priority`; a refusal is
  // logged once per worker and the thread serves jobs at normal priority.
  void StartRealtimeThreads(unsigned long count, DispatchClass cls, int priority);
  bool Started() const { return started_.load(); }
  // Joins the threads. A thread finishing a batch still takes the next ready workflow first;
  // jobs left pending run after a later start. Not from a pool thread.
  void StopThreads();

  // Dropped while stopped or stopping.
  void AddJob(unsigned long workflowId, std::function<void()>&& job);
  // Returns when the workflow has nothing pending or running (at once while stopped). A job
  // must not wait for its own workflow.
  void Wait(unsigned long workflowId, bool unused = false);
  // Drops the pending jobs; a batch that runs finishes and then wakes the waiters.
  void ClearPending(unsigned long workflowId);
  // Counts one occurrence of `text` for the next minute report.
  void AddError(std::wstring_view text);

 private:
  struct WaitHandle {
    std::condition_variable cond;
    std::atomic<bool> done{false};
  };
  struct Workflow {
    bool running = false;
    std::vector<std::function<void()>> pending;
    std::shared_ptr<WaitHandle> waitHandle;
  };
  using WorkflowMap = std::map<unsigned long, Workflow>;

  void Start(unsigned long count, bool realtime, DispatchClass cls, int priority);
  void ThreadBody(unsigned index, bool realtime, DispatchClass cls, int priority);
  // Runs one batch of a workflow found ready; false when none is ready. The lock is held on
  // entry and on return, released while the jobs run.
  bool RunReadyBatch(std::unique_lock<std::mutex>& lock, IDebugLog* log);
  // The jobs mutex is held.
  void RemoveWorkflow(WorkflowMap::iterator it);
  void WriteMinuteReport(IDebugLog* log);

  const std::wstring name_;
  DurStatistic durations_;
  MinuteDetector minute_;
  std::mutex errorsMutex_;
  std::map<std::wstring, std::uint32_t, std::less<>> errors_;
  std::mutex threadsMutex_;
  std::vector<std::thread> threads_;
  std::atomic<bool> jobAvailable_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> realtimeRefused_{false};  // the refusal of real-time priority was logged
  WorkflowMap workflows_;
  std::mutex jobsMutex_;
  std::condition_variable jobSignal_;
  std::list<WorkflowMap::iterator> ready_;  // oldest first
};

}  // namespace os
