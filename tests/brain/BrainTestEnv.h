// What the brain tests share: the process environment made in a temporary folder of the test
// program (removed at its end) with every debug-log record captured, a one-shot signal to wait on
// with a generous limit, and a wall clock the test drives.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/IDebugLog.h"
#include "core/metrics/Clock.h"

namespace braintest {

using namespace std::chrono_literals;

// Never reached by a passing test; only bounds a failing one.
inline constexpr std::chrono::seconds kLimit{30};

// Every record of the environment's log, as made.
class LogCapture : public IDebugLogCallbackSniffer {
 public:
  void OnLogRecord(const IDebugLog::LogItem& record) override {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
  }
  std::vector<IDebugLog::LogItem> Records() {
    std::lock_guard lock(mutex_);
    return records_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<IDebugLog::LogItem> records_;
};

// The working folder of the test program's environment.
const std::string& WorkingFolder();
// The records written so far (the log is flushed first).
std::vector<IDebugLog::LogItem> LogRecords();
// Texts of the records that contain `part`.
std::vector<std::wstring> LogTextsWith(const std::wstring& part);
void ClearLog();

// Set once; waiters return true once it is set, false at the limit.
class Signal {
 public:
  void Set() {
    std::lock_guard lock(mutex_);
    set_ = true;
    cond_.notify_all();
  }
  bool Wait(std::chrono::milliseconds limit = kLimit) {
    std::unique_lock lock(mutex_);
    return cond_.wait_for(lock, limit, [this] { return set_; });
  }
  bool IsSet() {
    std::lock_guard lock(mutex_);
    return set_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cond_;
  bool set_ = false;
};

// Nanoseconds since the epoch, moved by the test.
class DrivenClock {
 public:
  explicit DrivenClock(std::int64_t seconds) { Set(seconds); }
  void Set(std::int64_t seconds, std::int64_t ms = 0) { *ns_ = seconds * 1000000000 + ms * 1000000; }
  void Advance(std::chrono::milliseconds d) { *ns_ += d.count() * 1000000; }
  metrics::TimeSource Source() const {
    return [ns = ns_] { return ns->load(); };
  }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> ns_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace braintest
