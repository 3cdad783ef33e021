// The reactor's post-processing: a ring of callback jobs filled by the service thread and run
// in order on a thread of their own.
#include "base/MyThread.h"
#include "base/hrt.h"
#include "net/ICallbackJob.h"
#include "net/NetManager.h"

namespace Network {

void NetManager::NotifyPacketReceived(std::shared_ptr<ICallbackJob> job) {
  if (!job) return;
  const std::uint64_t write = m_ringWrite.load(std::memory_order_relaxed);
  const std::uint64_t next = (write + 1) % kRingSize;
  while (next == m_ringRead.load(std::memory_order_acquire)) {
    if (!m_started.load() || job->GetKind() == ICallbackJob::KindUdp) return;
    SleepMicrosec(10);
  }
  m_ring[write] = std::move(job);
  // Sequentially consistent with the post thread's clearing of the flag and its look at the
  // write index: either it sees this job or this thread sees the flag cleared and wakes it.
  m_ringWrite.store(next, std::memory_order_seq_cst);
  if (m_ringSignalled.load(std::memory_order_seq_cst)) return;
  {
    std::lock_guard<std::mutex> lock(m_ringMutex);
    m_ringSignalled.store(true);
  }
  m_ringCond.notify_one();
}

void NetManager::ResetRing() {
  for (auto& slot : m_ring) slot.reset();
  m_ringRead.store(0);
  m_ringWrite.store(0);
  m_ringSignalled.store(false);
}

void NetManager::PostProcess() {
  LogAlways(1, L"NetManager \"%ls\" post processing thread started", m_name.c_str());
  if (m_realtime.load()) {
    if (const std::int64_t rc = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, 0); rc != 0) {
      ErrInfo err = ERR_INFO();
      err.ApiError(static_cast<unsigned>(rc), L"Can not set realtime priority");
    }
  }
  auto ringEmpty = [this] {
    return m_ringRead.load(std::memory_order_acquire) == m_ringWrite.load(std::memory_order_seq_cst);
  };
  for (;;) {
    if (!m_started.load()) {
      LogAlways(1, L"NetManager \"%ls\" post processing thread ended", m_name.c_str());
      return;
    }
    {
      std::unique_lock<std::mutex> lock(m_ringMutex);
      m_ringCond.wait(lock, [&] { return m_ringSignalled.load() || !ringEmpty() || !m_started.load(); });
      m_ringSignalled.store(false);
    }
    while (!ringEmpty()) {
      const std::uint64_t read = m_ringRead.load(std::memory_order_relaxed);
      std::shared_ptr<ICallbackJob> job = std::move(m_ring[read]);
      m_ringRead.store((read + 1) % kRingSize, std::memory_order_release);
      if (!job) break;
      if (!m_started.load()) break;  // jobs left in the ring are dropped by the next Start
      const std::uint64_t start = StatClock();
      job->Run();
      if (job->GetKind() == ICallbackJob::KindTcp) NotifyStatisticsSince(TcpRecvCallback, start);
      else if (job->GetKind() == ICallbackJob::KindUdp) NotifyStatisticsSince(UdpRecvCallback, start);
    }
  }
}

}  // namespace Network
