#include "net/SyncManager.h"

#include <algorithm>
#include <chrono>

#include "base/MyThread.h"
#include "base/hrt.h"
#include "base/muldiv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"

namespace Network {

namespace {

constexpr int kLateTactsBeforeReset = 20;
// An external clock's pace against real time is unknown: its waits are kept short.
constexpr std::int64_t kExternalClockWaitMicros = 20'000;

unsigned AsUnsigned(int v) { return static_cast<unsigned>(v); }

}  // namespace

SyncManager::SyncManager(const ComponentInfo& info, bool statisticsEnabled)
    : m_name(info.name.empty() ? L"SyncManager" : info.name),
      m_log(::Environment()->DebugLog()),
      m_waitStat(wstring_format(L"STATISTICS: %ls.OutSyncWait", m_name.c_str())),
      m_durStat(wstring_format(L"STATISTICS: %ls.OutSyncDur", m_name.c_str())),
      m_statisticsEnabled(statisticsEnabled) {
  const double ticksToMs = 1000.0 / static_cast<double>(hrt::GetClockFreq());
  m_waitStat.Init(1, ticksToMs);
  m_durStat.Init(1, ticksToMs);
  Log(1, m_name + L": Object created");
}

SyncManager::~SyncManager() {
  Stop();
  Log(1, m_name + L": Object destroyed");
}

void SyncManager::Log(int level, const std::wstring& text) const {
  if (m_log) m_log->LogRecord(text, level);
}

void SyncManager::AddTarget(ISyncTarget* target) { m_targets.insert(target); }

ErrInfo SyncManager::DelTarget(ISyncTarget* target) {
  ErrInfo err = ERR_INFO();
  if (m_targets.erase(target) == 0) return err.StrError("Sync target not found");
  return err;
}

ErrInfo SyncManager::Init(const SyncManagerInfo& info) {
  ErrInfo err = ERR_INFO();
  m_unitsPerSecond = info.unitsPerSecond;
  m_unitsPerTact = info.unitsPerTact;
  m_clockType = info.clockType;
  m_clock = info.clock;
  Log(4, wstring_format(L"%ls: Init; Sync freq = %u/%u, Sync type = %d", m_name.c_str(), AsUnsigned(m_unitsPerTact),
                        AsUnsigned(m_unitsPerSecond), m_clockType));
  return err;
}

ErrInfo SyncManager::SetSyncFreq(int unitsPerSecond, int unitsPerTact) {
  ErrInfo err = ERR_INFO();
  NET_LOCK_GUARD(outGuard, m_outMutex);
  NET_LOCK_GUARD(inGuard, m_inMutex);
  if (unitsPerSecond == m_unitsPerSecond && unitsPerTact == m_unitsPerTact) return err;
  m_unitsPerSecond = unitsPerSecond;
  m_unitsPerTact = unitsPerTact;
  m_in = InSync{};
  ClearOutInfo();
  Wake();
  Log(4, wstring_format(L"%ls: Set; Sync freq = %u/%u", m_name.c_str(), AsUnsigned(m_unitsPerTact),
                        AsUnsigned(m_unitsPerSecond)));
  return err;
}

ErrInfo SyncManager::SetSyncType(SyncType type) {
  ErrInfo err = ERR_INFO();
  if (m_started.load()) return err.StrError("Stop before changing sync type");
  m_syncType = type;
  return err;
}

int SyncManager::GetSyncFreq() {
  NET_LOCK_GUARD(guard, m_outMutex);
  return m_unitsPerSecond;
}

ErrInfo SyncManager::SetSpeed(double speed) {
  m_speed = speed;
  return ERR_INFO();
}

double SyncManager::GetSpeed() { return m_speed.load(); }

ErrInfo SyncManager::Start() {
  ErrInfo err = ERR_INFO();
  if (m_started.load()) return err;
  m_stopRequested = false;
  ClearInInfo();
  ClearOutInfo();
  // Before the thread exists: it must see itself started, or it would wait to be woken.
  m_started = true;
  if (m_syncType.load() == Thread) m_thread = std::thread([this] { Process(); });
  return err;
}

ErrInfo SyncManager::Stop() {
  ErrInfo err = ERR_INFO();
  if (!m_started.load()) return err;
  m_started = false;
  m_stopRequested = true;
  Wake();
  if (m_thread.joinable()) m_thread.join();
  return err;
}

bool SyncManager::IsStarted() { return m_started.load(); }

void SyncManager::ManualSyncTact() {
  if (m_syncType.load() == Manual) ProcessStep();
}

std::int64_t SyncManager::HRT_GetWithSpeed(std::uint32_t& freq) {
  std::int64_t ticks = 0;
  if (m_clockType == 1) {
    if (!m_clock) return 0;
    ticks = m_clock->GetClock();
    freq = m_clock->GetClockFreq();
  } else {
    ticks = static_cast<std::int64_t>(hrt::GetClock());
    freq = static_cast<std::uint32_t>(hrt::GetClockFreq());
  }
  const double speed = m_speed.load();
  if (speed != 1.0) ticks = static_cast<std::int64_t>(static_cast<double>(ticks) * speed);
  return ticks;
}

std::int64_t SyncManager::OwnTime() {
  std::uint32_t freq = 0;
  const std::int64_t reading = HRT_GetWithSpeed(freq);
  if (reading == 0 || freq == 0) return 0;
  return MulDiv6432(reading, AsUnsigned(m_unitsPerSecond), freq);
}

void SyncManager::ClearInInfo() { m_in = InSync{}; }

void SyncManager::ClearOutInfo() {
  m_lockedPositionSpan = 0;
  m_lockedTimeSpan = 0;
  m_deadline = -1;
  m_base = -1;
}

void SyncManager::OnSync(ISyncSource*, long position, int unitsPerSecond) {
  const std::int64_t now = OwnTime();
  NET_LOCK_GUARD(guard, m_inMutex);
  bool accepted = false;
  if (unitsPerSecond != 0 && position > 0) {
    if (m_in.sourceRate == 0) {
      m_in.sourceRate = unitsPerSecond;
      m_in.firstPosition =
          MulDiv6432(std::int64_t{position}, AsUnsigned(m_unitsPerSecond), AsUnsigned(m_in.sourceRate));
      m_in.firstTime = now;
      accepted = true;
    } else {
      accepted = now - m_in.lastTime <= 2 * m_unitsPerSecond;
    }
  }
  if (!accepted) {
    m_in = InSync{};
    return;
  }
  ++m_in.acceptedCount;
  m_in.lastPosition = MulDiv6432(std::int64_t{position}, AsUnsigned(m_unitsPerSecond), AsUnsigned(m_in.sourceRate));
  m_in.lastTime = now;
}

std::pair<std::int64_t, std::int64_t> SyncManager::GetInSyncInfo() {
  NET_LOCK_GUARD(guard, m_inMutex);
  if (m_in.sourceRate != 0 && m_in.acceptedCount > 4) {
    const std::int64_t span = m_in.lastPosition - m_in.firstPosition;
    if (span >= m_in.sourceRate / 5) return {span, m_in.lastTime - m_in.firstTime};
  }
  return {0, 0};
}

void SyncManager::Process() {
  // The frequency may be changed meanwhile (SetSyncFreq): read under its lock.
  int unitsPerTact = 0;
  int unitsPerSecond = 0;
  {
    NET_LOCK_GUARD(guard, m_outMutex);
    unitsPerTact = m_unitsPerTact;
    unitsPerSecond = m_unitsPerSecond;
  }
  Log(1, wstring_format(L"%ls: Sync thread started; Sync freq = %u/%u; service thread ID=%ls", m_name.c_str(),
                        AsUnsigned(unitsPerTact), AsUnsigned(unitsPerSecond),
                        std::to_wstring(os::MyThread::GetCurId()).c_str()));
  if (const std::int64_t code = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, 0); code != 0) {
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(code), "Can not set realtime priority");
  }
  for (;;) {
    std::uint64_t seq = 0;
    {
      std::lock_guard<std::mutex> lock(m_wakeMutex);
      seq = m_wakeSeq;
    }
    if (!ProcessStep()) break;
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    const auto woken = [&] { return m_wakeSeq != seq || m_stopRequested.load(); };
    if (m_nextWaitMicros < 0) m_wakeCond.wait(lock, woken);
    else if (m_nextWaitMicros > 0) m_wakeCond.wait_for(lock, std::chrono::microseconds(m_nextWaitMicros), woken);
  }
  Log(1, m_name + L": Sync thread ended");
}

void SyncManager::Wake() {
  {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    ++m_wakeSeq;
  }
  m_wakeCond.notify_all();
}

bool SyncManager::ProcessStep() {
  m_nextWaitMicros = -1;
  for (;;) {
    if (m_stopRequested.load()) return false;
    if (!m_started.load()) return true;
    NET_LOCK_GUARD(guard, m_outMutex);
    // A manager without a frequency never becomes due.
    if (m_unitsPerSecond <= 0 || m_unitsPerTact <= 0) return true;
    if (m_base >= 0 && m_deadline >= 0) {
      const auto [positionSpan, timeSpan] = GetInSyncInfo();
      const bool lockedNow = positionSpan > 0 && timeSpan > 0;
      const bool lockedBefore = m_lockedPositionSpan > 0 && m_lockedTimeSpan > 0;
      if (lockedNow != lockedBefore) {
        if (lockedNow) {
          m_base += m_deadline;
          Log(0, m_name + L": Sync LOCK");
        } else {
          m_base += MulDiv64(m_deadline, m_lockedTimeSpan, m_lockedPositionSpan);
          Log(0, m_name + L": Sync FAIL");
        }
        m_deadline = 0;
      }
      m_lockedPositionSpan = positionSpan;
      m_lockedTimeSpan = timeSpan;
    }
    const std::int64_t t = OwnTime();
    std::int64_t elapsed = 0;
    if (m_base < 0) {
      m_base = t;
    } else {
      elapsed = t - m_base;
    }
    if (m_lockedPositionSpan > 0 && m_lockedTimeSpan > 0)
      elapsed = MulDiv64(elapsed, m_lockedPositionSpan, m_lockedTimeSpan);
    if (m_deadline < 0) {
      m_deadline = elapsed;
    } else if (m_deadline + m_unitsPerTact > elapsed) {
      m_nextWaitMicros = MicrosUntil(m_deadline + m_unitsPerTact - elapsed);
      return true;
    } else if (elapsed - (m_deadline + m_unitsPerTact) > kLateTactsBeforeReset * m_unitsPerTact) {
      {
        NET_LOCK_GUARD(inGuard, m_inMutex);
        m_in = InSync{};
      }
      ClearOutInfo();
      m_position = 0;
      Log(0, m_name + L": Sync FAIL. Internal sync timeout.");
    } else {
      m_deadline += m_unitsPerTact;
    }
    Deliver();
  }
}

std::int64_t SyncManager::MicrosUntil(std::int64_t units) const {
  // Locked to a source, own units pass at the source's pace.
  if (m_lockedPositionSpan > 0 && m_lockedTimeSpan > 0) units = MulDiv64(units, m_lockedTimeSpan, m_lockedPositionSpan);
  const double speed = m_speed.load();
  double micros = static_cast<double>(units) * 1e6 / static_cast<double>(m_unitsPerSecond);
  if (speed > 0.0) micros /= speed;
  // Rounded up: a wake-up just before the tact would only find it not yet due.
  auto wait = static_cast<std::int64_t>(micros) + 1;
  if (m_clockType == 1 || speed <= 0.0) wait = std::min(wait, kExternalClockWaitMicros);
  return std::max<std::int64_t>(wait, 1);
}

void SyncManager::Deliver() {
  std::uint32_t freq = 0;
  if (m_statisticsEnabled) {
    const long now = static_cast<long>(HRT_GetWithSpeed(freq));
    m_waitStat.End(now);
    m_durStat.Begin(now);
  }
  for (ISyncTarget* target : m_targets) target->OnSync(this, static_cast<long>(m_position), m_unitsPerSecond);
  m_position += m_unitsPerTact;
  if (!m_statisticsEnabled) return;
  const long now = static_cast<long>(HRT_GetWithSpeed(freq));
  m_durStat.End(now);
  if (m_minute.CheckMinue()) {
    m_waitStat.Log();
    m_durStat.Log();
  }
  m_waitStat.Begin(now);
}

}  // namespace Network
