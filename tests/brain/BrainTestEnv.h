// What the brain tests share: the process environment of tests/support with every debug-log
// record captured, a one-shot signal to wait on with a generous limit, and a wall clock the test
// drives.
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
#include "support/TestEnvironment.h"

namespace braintest {

using namespace std::chrono_literals;

// Never reached by a passing test; only bounds a failing one.
inline constexpr std::chrono::seconds kLimit{30};

// The shared process environment (tests/support) under the names these tests use.
inline const std::string& WorkingFolder() { return test::EnvironmentFolder(); }
inline std::vector<IDebugLog::LogItem> LogRecords() { return test::LogRecords(); }
inline std::vector<std::wstring> LogTextsWith(const std::wstring& part) { return test::LogTextsWith(part); }
inline void ClearLog() { test::ClearLog(); }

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
