#include "core/DbgDuration.h"

#include "core/ProgramLog.h"
#include "core/WStringFormat.h"

DbgDuration::~DbgDuration() {
  const std::uint64_t elapsed = m_clock() - m_start;
  if (elapsed < static_cast<std::uint64_t>(m_thresholdMs) * hrt::GetClockFreq() / 1000) return;
  const auto log = Core::GetProgramLog();
  if (!log) return;
  const auto ms = static_cast<std::uint32_t>(elapsed * 1000 / hrt::GetClockFreq());
  log->LogRecord(std::wstring_view(wstring_format(L"DURATION: %d ms : %ls", ms, m_name)), 0);
}
