// Helpers of the statistics tests: a wall clock the test moves by hand, and a debug log that
// keeps its records in memory, installed as the program's log for the life of a test.
#pragma once

#include "core/MemoryDebugLog.h"
#include "core/ProgramLog.h"
#include "core/metrics/Clock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stattest {

constexpr std::int64_t kNsPerSecond = 1000000000;

class ManualClock {
 public:
  explicit ManualClock(std::int64_t ns = 0) : ns_(std::make_shared<std::atomic<std::int64_t>>(ns)) {}
  void SetSeconds(std::int64_t s, std::int64_t ms = 0) { *ns_ = s * kNsPerSecond + ms * 1000000; }
  void AdvanceSeconds(std::int64_t s) { *ns_ += s * kNsPerSecond; }
  std::int64_t Ns() const { return *ns_; }
  metrics::TimeSource Source() const {
    return [ns = ns_] { return ns->load(); };
  }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> ns_;
};

// Records with their level (-1: none). Level 2 unless set.
using MemoryLog = test::MemoryDebugLog;

// Installs a MemoryLog as the program's log and as the target of unhandled error infos.
class ScopedMemoryLog {
 public:
  ScopedMemoryLog() : log_(std::make_shared<MemoryLog>()) {
    Core::SetProgramLog(log_);
    Core::InstallErrLogTarget(log_);
  }
  ~ScopedMemoryLog() {
    Core::InstallErrLogTarget(nullptr);
    Core::SetProgramLog(nullptr);
  }
  ScopedMemoryLog(const ScopedMemoryLog&) = delete;
  ScopedMemoryLog& operator=(const ScopedMemoryLog&) = delete;

  MemoryLog* operator->() const { return log_.get(); }

 private:
  std::shared_ptr<MemoryLog> log_;
};

}  // namespace stattest
