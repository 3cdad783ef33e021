/*
 * Runs a thread that compares a last-activity stamp with the clock once per check period and
 * aborts the process when the stamp is too old. The stamp is atomic, so reporting activity takes
 * no lock; the mutex guards the running flag and lets Stop cut a wait short.
 */
#include "brain/WatchDog.h"

#include <cstdlib>

#include "base/hrt.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"

namespace Core {

WatchDog::WatchDog(BaseBrain& brain, unsigned timeoutSec)
    : WatchDog(brain, timeoutSec, {}, std::chrono::milliseconds(1000)) {}

WatchDog::WatchDog(BaseBrain& brain, unsigned timeoutSec, TickSource clock, std::chrono::milliseconds checkPeriod)
    : m_brain(brain),
      m_log(Environment()->DebugLog()),
      m_timeoutSec(timeoutSec),
      m_timeoutTicks((static_cast<std::uint64_t>(timeoutSec) + 1) * hrt::GetClockFreq()),
      m_clock(std::move(clock)),
      m_checkPeriod(checkPeriod) {}

// Destroying a std::thread that is still joinable would terminate the process.
WatchDog::~WatchDog() { Stop(); }

std::uint64_t WatchDog::Now() const { return m_clock ? m_clock() : hrt::GetClock(); }

void WatchDog::Start() {
  std::lock_guard lock(m_mutex);
  if (m_running) return;
  m_running = true;
  // Stamped before the thread exists, so its first check cannot see zero or a stamp from an
  // earlier run.
  OnMainThreadActivity();
  m_thread = std::thread([this] { _ThreadFunc(); });
}

void WatchDog::Stop() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_running) return;
    m_running = false;
    m_wakeUp.notify_all();
  }
  // Joined with the mutex released, because the thread must retake it to leave its wait.
  m_thread.join();
}

void WatchDog::OnMainThreadActivity() { m_activity.store(Now(), std::memory_order_seq_cst); }

void WatchDog::_ThreadFunc() {
  if (m_log)
    m_log->LogRecord(wstring_format(L"CoreWatchDog: Started. TimeoutSec = %d", static_cast<int>(m_timeoutSec)), 1);
  std::unique_lock lock(m_mutex);
  while (m_running) {
    const auto deadline = std::chrono::steady_clock::now() + m_checkPeriod;
    if (m_wakeUp.wait_until(lock, deadline, [this] { return !m_running; })) break;
    // With 1000 ticks a second and a timeout of 10, the limit is 11000 ticks: a stamp of 5000
    // passes at 16000 and aborts at 16001. Adding to the stamp, not subtracting it from Now(),
    // avoids unsigned underflow when the stamp is newer.
    if (m_activity.load(std::memory_order_seq_cst) + m_timeoutTicks < Now()) _OnActivityTimeout();
  }
  if (m_log) m_log->LogRecord(std::wstring_view(L"CoreWatchDog: Stopped"), 1);
}

void WatchDog::_OnActivityTimeout() {
  if (m_log) m_log->LogRecordDirect("CoreWatchDog: Main thread activity timeout detected. abort()");
  std::abort();
}

}  // namespace Core
