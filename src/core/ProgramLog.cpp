#include "core/ProgramLog.h"

#include <mutex>

namespace Core {

void DebugLogErrTarget::LogRecord(const std::wstring& text) {
  if (const auto log = m_log.lock()) log->LogRecord(std::wstring_view(text));
}

std::wstring DebugLogErrTarget::LineEnd() const {
  const auto log = m_log.lock();
  return log ? log->LineEnd : std::wstring(L"\r\n");
}

void InstallErrLogTarget(const std::shared_ptr<IDebugLog>& log) {
  cmn::SetErrLogTarget(log ? std::make_shared<DebugLogErrTarget>(log) : nullptr);
}

namespace {

struct ProgramLogSlot {
  std::mutex mutex;
  std::weak_ptr<IDebugLog> log;
};

// Never destroyed: probes in other statics may still look during process exit.
ProgramLogSlot& Slot() {
  static auto* slot = new ProgramLogSlot;
  return *slot;
}

}  // namespace

void SetProgramLog(const std::shared_ptr<IDebugLog>& log) {
  std::lock_guard lock(Slot().mutex);
  Slot().log = log;
}

std::shared_ptr<IDebugLog> GetProgramLog() {
  std::lock_guard lock(Slot().mutex);
  return Slot().log.lock();
}

}  // namespace Core
