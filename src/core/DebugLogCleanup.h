// The clean-up pass of a debug log's folder: removes the log's oldest files while their total
// is over the byte limit, then those dated more than the day limit back.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/IDebugLog.h"

// Shared by a log and its detached clean-up thread, so that the thread never reaches into a
// log that is being destroyed.
struct DebugLogCleanerState {
  std::mutex mutex;
  std::condition_variable idle;  // busy went false
  bool busy = false;
  std::atomic<bool> stopping{false};
  std::wstring currentPath;  // the file being written; never deleted
};

struct DebugLogCleanupJob {
  std::shared_ptr<DebugLogCleanerState> state;
  std::wstring folder;
  std::wstring name;
  bool useFilesFilter = true;
  std::uint64_t totalBytesLimit = 0;   // 0: no limit
  std::uint32_t maxDaysKeepAlive = 0;  // 0: no limit
  IDebugLog::TimeSource clock;
  unsigned pauseMs = 100;  // after each deletion, so that a long backlog does not load the disk
};

// The regular expression of the names of segment files of the log `name`:
// "<name>-YYYY-MM-DD HH_MM_SS.mmm.log", the name matched literally.
std::wstring DebugLogFilePattern(const std::wstring& name);

// Marks the state busy and runs one pass on a detached thread; false (and nothing done) when a
// pass is busy or the thread cannot be started.
bool StartDebugLogCleanup(const DebugLogCleanupJob& job);

// One pass on the calling thread; the caller has marked the state busy, the pass clears it.
void RunDebugLogCleanup(const DebugLogCleanupJob& job);
