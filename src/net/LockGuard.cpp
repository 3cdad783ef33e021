#include "net/LockGuard.h"

#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/DbgLock.h"
#include "core/WStringFormat.h"
#include "net/NetLog.h"

namespace Network {

void DebugMutex::lock() {
  mutex.lock();
  if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
}

bool DebugMutex::try_lock() {
  if (!mutex.try_lock()) return false;
  if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
  return true;
}

bool DebugMutex::Release() {
  const bool outermost = --m_depth == 0;
  if (outermost) m_owner.store(std::thread::id());
  const bool run = outermost && !m_running && !m_callsOut.empty();
  if (run) m_running = true;
  mutex.unlock();
  return run;
}

void DebugMutex::RunCallsOut() {
  // The last call stays alive until the end: it may hold the last owner of this mutex's socket.
  std::function<void()> last;
  std::unique_lock lock(mutex);
  while (!m_callsOut.empty()) {
    last = std::move(m_callsOut.front());
    m_callsOut.pop_front();
    lock.unlock();
    try {
      last();
    } catch (...) {
      lock.lock();
      m_running = false;
      throw;
    }
    lock.lock();
  }
  m_running = false;
  lock.unlock();
}

void DebugMutex::CallOut(std::function<void()> call) {
  if (!HeldHere()) {
    call();
    return;
  }
  m_callsOut.push_back(std::move(call));
}

void DebugMutex::DropCallsOutOfOuterScope() {
  if (HeldHere() && m_depth == 1) m_callsOut.clear();
}

LockGuard::LockGuard(DebugMutex& mutex, const wchar_t* label, const char* method, const char* file, int line)
    : m_mutex(mutex), m_start(hrt::GetClock()), m_label(label), m_method(method), m_file(file), m_line(line) {
  m_mutex.lock();
  m_acquired = hrt::GetClock();
}

LockGuard::~LockGuard() {
  const std::uint64_t owned = hrt::GetClock();
  const bool callsOut = m_mutex.Release();
  // Unlocking takes nanoseconds: the release end is read only when a report may follow.
  if (owned - m_start + 1000000 >= hrt::GetClockTicksByMillisecs(kThresholdMs)) {
    const std::uint64_t released = hrt::GetClock();
    if (released - m_start >= hrt::GetClockTicksByMillisecs(kThresholdMs)) Report(m_acquired, owned, released);
  }
  // After the lock's own timing: the calls out are not time under the lock.
  if (callsOut) m_mutex.RunCallsOut();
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
