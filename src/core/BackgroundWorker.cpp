#include "core/BackgroundWorker.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>

#include "base/ErrInfo.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/AssertRecord.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"

namespace os {

namespace {

struct JobTimes {
  std::uint64_t start;
  std::uint64_t end;
};

}  // namespace

BackgroundWorker::BackgroundWorker(const std::wstring& name, metrics::TimeSource now)
    : name_(name), durations_(L"STATISTICS: BgWorker: " + name + L" (mks)", now), minute_(1, now) {
  durations_.Init(1, 1000000.0 / static_cast<double>(hrt::GetClockFreq()));
}

BackgroundWorker::~BackgroundWorker() {
  StopThreads();
  std::lock_guard<std::mutex> lock(jobsMutex_);
  ready_.clear();
  workflows_.clear();
}

void BackgroundWorker::StartThreads(unsigned long count) { Start(count, false, DispatchNormal, 0); }

void BackgroundWorker::StartRealtimeThreads(unsigned long count, DispatchClass cls, int priority) {
  Start(count, true, cls, priority);
}

void BackgroundWorker::Start(unsigned long count, bool realtime, DispatchClass cls, int priority) {
  std::lock_guard<std::mutex> lock(threadsMutex_);
  if (started_) return;
  started_ = true;
  stopping_ = false;
  threads_.reserve(count);
  for (unsigned long i = 0; i < count; ++i) {
    threads_.emplace_back(
        [this, i, realtime, cls, priority] { ThreadBody(static_cast<unsigned>(i), realtime, cls, priority); });
  }
}

void BackgroundWorker::StopThreads() {
  stopping_ = true;
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    jobSignal_.notify_all();
  }
  std::lock_guard<std::mutex> lock(threadsMutex_);
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  started_ = false;
}

void BackgroundWorker::AddJob(unsigned long workflowId, std::function<void()>&& job) {
  if (!started_ || stopping_) return;
  std::lock_guard<std::mutex> lock(jobsMutex_);
  const auto it = workflows_.try_emplace(workflowId).first;
  Workflow& wf = it->second;
  // A workflow whose jobs a thread took (or a new one) joins the ready list again.
  if (wf.pending.empty()) ready_.push_back(it);
  wf.pending.push_back(std::move(job));
  if (!wf.running) {
    jobAvailable_ = true;
    jobSignal_.notify_one();
  }
}

void BackgroundWorker::Wait(unsigned long workflowId, bool) {
  if (!started_ || stopping_) return;
  std::unique_lock<std::mutex> lock(jobsMutex_);
  const auto it = workflows_.find(workflowId);
  if (it == workflows_.end()) return;
  Workflow& wf = it->second;
  if (wf.running || !wf.pending.empty()) {
    if (wf.waitHandle) {
      wf.waitHandle->done = false;
    } else {
      wf.waitHandle = std::make_shared<WaitHandle>();
    }
    const std::shared_ptr<WaitHandle> handle = wf.waitHandle;
    handle->cond.wait(lock, [&] { return handle->done.load(); });
    return;
  }
  LogAssertRecord("!L\"Workflow should have been deleted in the worker thread\"", "Wait", __FILE__, __LINE__);
  RemoveWorkflow(it);
}

void BackgroundWorker::ClearPending(unsigned long workflowId) {
  std::vector<std::function<void()>> dropped;  // destroyed after the mutex is released
  std::lock_guard<std::mutex> lock(jobsMutex_);
  const auto it = workflows_.find(workflowId);
  if (it == workflows_.end()) return;
  dropped.swap(it->second.pending);
  ready_.remove(it);
  if (!it->second.running) RemoveWorkflow(it);
}

void BackgroundWorker::AddError(std::wstring_view text) {
  std::lock_guard<std::mutex> lock(errorsMutex_);
  const auto it = errors_.find(text);
  if (it != errors_.end()) {
    ++it->second;
  } else {
    errors_.emplace(std::wstring(text), 1u);
  }
}

void BackgroundWorker::RemoveWorkflow(WorkflowMap::iterator it) {
  if (const std::shared_ptr<WaitHandle> handle = it->second.waitHandle) {
    handle->done = true;
    handle->cond.notify_all();
  }
  workflows_.erase(it);
}

void BackgroundWorker::ThreadBody(unsigned index, bool realtime, DispatchClass cls, int priority) {
  const std::shared_ptr<IDebugLog> log = Environment()->DebugLog();
  if (log) log->LogRecord(wstring_format(L"BgWorker: %ls: Thread %02u: Started", name_.c_str(), index), 1);
  if (realtime) {
    const std::int64_t code = MyThread::MakeCurrentThreadRealtime(cls, priority);
    if (code != 0 && !realtimeRefused_.exchange(true)) {
      // Logged when dropped, once for all threads of the worker; the thread serves jobs at
      // normal priority.
      ErrInfo("RealtimeThreadBody", __FILE__, __LINE__)
          .ApiError(static_cast<unsigned>(code), "Can not set realtime priority");
    }
  }
  {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    for (;;) {
      jobSignal_.wait(lock, [this] { return jobAvailable_.load() || stopping_.load(); });
      if (stopping_) break;
      while (RunReadyBatch(lock, log.get())) {
      }
      jobAvailable_ = false;
    }
  }
  if (log) log->LogRecord(wstring_format(L"BgWorker: %ls: Thread %02u: Ended", name_.c_str(), index), 1);
}

bool BackgroundWorker::RunReadyBatch(std::unique_lock<std::mutex>& lock, IDebugLog* log) {
  const auto pos = std::find_if(ready_.begin(), ready_.end(), [](const WorkflowMap::iterator& it) {
    return !it->second.running && !it->second.pending.empty();
  });
  if (pos == ready_.end()) return false;
  const WorkflowMap::iterator wf = *pos;
  ready_.erase(pos);
  std::vector<std::function<void()>> batch;
  batch.swap(wf->second.pending);
  wf->second.running = true;
  lock.unlock();

  std::vector<JobTimes> times(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    times[i].start = hrt::GetClock();
    try {
      batch[i]();
    } catch (const std::exception& e) {
      AddError(L"Job exception: " + text::UTF8_UTF16(e.what()));
    } catch (...) {
      AddError(L"Job exception");
    }
    times[i].end = hrt::GetClock();
  }
  batch.clear();

  lock.lock();
  for (const JobTimes& t : times) durations_.AddStep(static_cast<long>(t.start), static_cast<long>(t.end));
  if (minute_.CheckMinue()) WriteMinuteReport(log);
  if (wf->second.pending.empty()) {
    RemoveWorkflow(wf);
  } else {
    wf->second.running = false;  // it is in the ready list already
  }
  return true;
}

void BackgroundWorker::WriteMinuteReport(IDebugLog* log) {
  std::wostringstream text;
  text << durations_;
  {
    std::lock_guard<std::mutex> lock(errorsMutex_);
    for (const auto& [error, count] : errors_) {
      text << (log != nullptr ? log->LineEnd : std::wstring(L"\r\n")) << L"Error: " << error << L"=" << count;
    }
    errors_.clear();
  }
  if (log != nullptr) log->LogRecord(std::move(text).str());
}

}  // namespace os
