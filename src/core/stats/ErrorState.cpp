/*
 * Counts the errors since the last success and lets SetState annotate or silence each result by
 * that count. The mutex guards info_, the minute detector and each change of the count; plain
 * reads of the count go without it.
 */
#include "core/stats/ErrorState.h"

#include <utility>

ErrorState::ErrorState(const std::wstring& info, metrics::TimeSource now) : info_(info), minutes_(1, std::move(now)) {}

void ErrorState::SetInfoStr(const std::wstring& info) {
  std::lock_guard lock(mutex_);
  info_ = info;
}

std::wstring ErrorState::Message(const wchar_t* transition, std::uint64_t count) const {
  return std::wstring(L"ErrState: ") + transition + L", Info='" + info_ + L"', ErrCount = " + std::to_wstring(count);
}

ErrInfo& ErrorState::SetState(ErrInfo& err) {
  if (err.IsOk()) {
    if (count_.load() == 0) return err;
    std::lock_guard lock(mutex_);
    // Read again under the lock: another thread may have logged the recovery since the test above.
    const std::uint64_t count = count_.load();
    if (count != 0) {
      // Made and released here, so that it writes itself to the log at once.
      ErrInfo recovery = ERR_INFO();
      recovery.StrError(Message(L"Error->OK", count));
      count_.store(0);
    }
    return err;
  }
  std::lock_guard lock(mutex_);
  if (count_.load() == 0) {
    count_.store(1);
    // The minute of the first error counts as seen, so no reminder follows within it.
    minutes_.ResetMinue();
    err.AddError(Message(L"Ok->Error", 1));
    return err;
  }
  const std::uint64_t count = count_.fetch_add(1) + 1;
  if (minutes_.CheckMinue()) {
    err.AddError(Message(L"Error->Error", count));
  } else {
    err.Silent();
  }
  return err;
}
