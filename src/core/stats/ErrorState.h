// Follows the outcome of a repeated operation (a socket's sends, a connection's posts, a memory
// sampling) as an ok/error state with an error count, and turns a flood of equal errors into the
// first error, at most one reminder a minute, and the recovery.
#pragma once

#include "base/ErrInfo.h"
#include "core/metrics/Clock.h"
#include "core/stats/MinuteDetector.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// Safe to use from several threads.
class ErrorState {
 public:
  // `now` is the wall clock of the reminder minutes; empty: the system clock.
  explicit ErrorState(const std::wstring& info, metrics::TimeSource now = {});
  virtual ~ErrorState() = default;

  void SetInfoStr(const std::wstring& info);
  bool IsOk() const noexcept { return count_.load() == 0; }
  std::uint64_t GetErrorCount() const noexcept { return count_.load(); }

  // Records one result and returns `err` itself. The first error gets an "Ok->Error" note, a
  // further one an "Error->Error" reminder when a new minute has begun and is silenced
  // otherwise; a success after errors logs "Error->OK" on its own and resets the count.
  ErrInfo& SetState(ErrInfo& err);

 private:
  std::wstring Message(const wchar_t* transition, std::uint64_t count) const;

  std::wstring info_;
  std::atomic<std::uint64_t> count_{0};
  MinuteDetector minutes_;
  std::mutex mutex_;
};
