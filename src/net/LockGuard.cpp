#include "net/LockGuard.h"

#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/DbgLock.h"
#include "core/WStringFormat.h"
#include "net/NetLog.h"

namespace Network {

LockGuard::LockGuard(DebugMutex& mutex, const wchar_t* label, const char* method, const char* file, int line)
    : m_mutex(mutex), m_start(hrt::GetClock()), m_label(label), m_method(method), m_file(file), m_line(line) {
  m_mutex.lock();
  m_acquired = hrt::GetClock();
}

LockGuard::~LockGuard() {
  const std::uint64_t owned = hrt::GetClock();
  m_mutex.unlock();
  // Unlocking takes nanoseconds: the release end is read only when a report may follow.
  if (owned - m_start + 1000000 < hrt::GetClockTicksByMillisecs(kThresholdMs)) return;
  const std::uint64_t released = hrt::GetClock();
  if (released - m_start >= hrt::GetClockTicksByMillisecs(kThresholdMs)) Report(m_acquired, owned, released);
}

void LockGuard::Report(std::uint64_t acquired, std::uint64_t owned, std::uint64_t released) const {
  if (!DbgLockGuardImpl::IsLoggingOn()) return;
  auto log = GetDebugLog();
  if (!log) return;
  auto ms = [](std::uint64_t from, std::uint64_t to) {
    return static_cast<int>(hrt::GetMillisecsByClockTicks(to - from));
  };
  std::wstring line = wstring_format(L"LOCK: %ls %ls: Total=%d Waiting=%d Owning=%d Release=%d", m_mutex.name.c_str(),
                                     m_label ? m_label : L"", ms(m_start, released), ms(m_start, acquired),
                                     ms(acquired, owned), ms(owned, released));
  if (m_method != nullptr && m_file != nullptr && m_line > 0)
    line += wstring_format(L" Method=%ls File=%ls Line=%d", text::UTF8_UTF16(m_method).c_str(),
                           text::UTF8_UTF16(m_file).c_str(), m_line);
  log->LogRecord(std::move(line));
}

}  // namespace Network
