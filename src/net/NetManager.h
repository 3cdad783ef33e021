// The socket reactor: one epoll instance and one service thread that drive every socket made
// on it, with an optional post-processing thread for deliveries and per-minute statistics.
#pragma once

#include <sys/epoll.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "core/stats/MinuteDetector.h"
#include "net/BaseSock.h"
#include "net/INetManager.h"
#include "net/LockGuard.h"
#include "net/NetStatistics.h"
#include "net/TlsTimerManager.h"

namespace Network {

class NetManager : public INetManagerImpl {
 public:
  struct EpollRequest {
    int op;
    epoll_event event;
  };

  static constexpr std::size_t kRingSize = 8193;
  static constexpr int kMaxEvents = 512;
  static constexpr std::uint64_t kPipeMarker = ~std::uint64_t{0};

  // `realtime`: the reactor's threads ask for real-time FIFO priority as they start (where the
  // process may take it; otherwise they run at normal priority and the refusal is logged).
  NetManager(const std::wstring& name, bool start, bool asyncPostProcessing, bool realtime = true);
  ~NetManager() override;

  // INetManager
  bool Start() override;
  void Stop() override;
  bool IsStarted() const override { return m_started.load(); }
  std::shared_ptr<IUdpSock> CreateUdpSock() override;
  std::shared_ptr<ITcpSock> CreateTcpSock() override;
  std::shared_ptr<ITcpSock> CreateTcpSecureSock() override;
  std::shared_ptr<ITcpListenSock> CreateTcpListenSock() override;
  bool IsLogOn() const override { return m_logOn; }
  std::uint64_t GetNumSockets() override;
  std::uint64_t GetLoadFactor() override;
  const std::wstring& Name() const override { return m_name; }
  bool LogIsOn() const override { return m_logOn; }

  // INetManagerImpl
  void AddSocketToService(const std::shared_ptr<BaseSock>& sock) override;
  bool NotifySocketOpened(BaseSock& sock) override;
  void NotifySocketClosed(BaseSock& sock) override;
  void NotifySocketConnected(BaseSock&) override {}
  void NotifyPacketsReadyToSend(BaseSock& sock) override;
  void NotifySendBlock(BaseSock& sock) override;
  void SetParentMultiManager(INetManagerMulti* parent) override { m_parent = parent; }
  INetManagerMulti* GetParentMultiManager() const override { return m_parent; }
  void KickOutOfWaiting() override;
  void NotifyStatistics(NetStats stat, std::uint64_t start, std::uint64_t end) override;
  void NotifyStatCounter(NetStatCounters counter, std::uint64_t amount) override;
  void NotifyPacketReceived(std::shared_ptr<ICallbackJob> job) override;
  bool IsAsyncPostProcessing() const override { return m_asyncPostProcessing; }
  void NotifyHandshakeCompleted(BaseSock& sock) override { ClearTimerEvent(sock); }
  bool SetTimerEvent(BaseSock& sock, unsigned int milliseconds) override;
  bool ClearTimerEvent(BaseSock& sock) override;

  bool IsMyThread() const;
  bool IsOsSetupOk() const { return m_epoll != -1; }
  std::shared_ptr<BaseSock> GetServicedSocket(std::size_t slot);
  void GetAllServicedSockets(std::vector<std::shared_ptr<BaseSock>>& out);
  // Collection size (slots, empty ones included) and empty slots.
  std::size_t GetCollectionSize();
  std::size_t GetFreeSlots();
  bool IsStatisticOn() const override { return m_statisticOn; }
  // Takes effect when the threads next start.
  void SetRealtimePriority(bool on) { m_realtime.store(on); }
  bool IsRealtimePriority() const { return m_realtime.load(); }
  // Writes the periodic statistics record when a new minute has begun.
  void LogStatistics();

  void SetupSocketWriteWatching(BaseSock& sock) { NotifySendBlock(sock); }
  void ClearSocketWriteWatching(BaseSock& sock);

 protected:
  // True once per new wall-clock minute.
  virtual bool IsNewStatMinute();

 private:
  // Writes a record when logging is on; level < 0: without a level.
  template <class... Args>
  void Log(int level, const wchar_t* format, Args... args) {
    if (!m_logOn) return;
    LogAlways(level, format, args...);
  }
  template <class... Args>
  void LogAlways(int level, const wchar_t* format, Args... args) {
    if (!m_debugLog || (level >= 0 && m_debugLog->GetLogLevel() < level)) return;
    std::wstring text = wstring_format(format, args...);
    if (level < 0) m_debugLog->LogRecord(std::move(text));
    else m_debugLog->LogRecord(std::move(text), level);
  }

  // Into the collection under the new socket's lock, with its creation line.
  template <class Sock>
  std::shared_ptr<Sock> AddCreated(std::shared_ptr<Sock> sock, const wchar_t* line);
  void OsSpecificSetup();
  void OsSpecificCleanup();
  void TermSocketEventWatching();
  void JoinThreads();

  void Process();
  void DrainWakePipe();
  void LookUpEventSockets(int count);
  void HandleEvent(unsigned index, const epoll_event& ev, const std::shared_ptr<BaseSock>& sock);
  void DropIdleWriteWatching(BaseSock& sock);
  void ProcessReadyToSend();
  void ClearAll();
  void RemoveSocketFromService(BaseSock& sock);

  bool InvokeEpollCtl(BaseSock& sock, bool modify, bool writeWatching);
  bool InvokeEpollRequest(BaseSock& sock, EpollRequest& request, unsigned int sockBits);
  bool SetSocketNonBlockingMode(BaseSock& sock);

  void PostProcess();
  // Only while no thread runs.
  void ResetRing();

  std::shared_ptr<IDebugLog> m_debugLog;
  bool m_statisticOn = true;
  bool m_logOn = false;
  std::atomic<bool> m_realtime{true};
  std::thread m_serviceThread;
  std::thread m_postThread;

  std::vector<std::shared_ptr<ICallbackJob>> m_ring;
  std::atomic<std::uint64_t> m_ringRead{0};
  std::atomic<std::uint64_t> m_ringWrite{0};
  const bool m_asyncPostProcessing;
  std::mutex m_ringMutex;
  std::condition_variable m_ringCond;
  std::atomic<bool> m_ringSignalled{false};

  const std::wstring m_name;
  std::atomic<bool> m_started{false};
  std::unique_ptr<NetStatistics> m_stats;
  MinuteDetector m_minute{1};

  std::atomic<std::int32_t> m_readyToSend{0};
  int m_pipe[2] = {-1, -1};
  std::atomic<std::int32_t> m_kickCount{0};
  int m_epoll = -1;
  std::atomic<unsigned> m_serviceThreadId{0};

  DebugMutex m_servicedMutex{L"NetManager::ServicedSocketsMutex"};
  std::vector<std::shared_ptr<BaseSock>> m_sockets;
  std::uint64_t m_lastIndex = 0;
  std::uint64_t m_freeCount = 0;
  INetManagerMulti* m_parent = nullptr;
  std::uint64_t m_loadFactor = 0;
  std::vector<std::uint32_t> m_slotLoad;  // load each slot's socket added, parallel to m_sockets
  TlsTimerManagerImpl m_timers;

  // Service-thread scratch: the events of one wait and their sockets.
  std::array<epoll_event, kMaxEvents> m_events{};
  std::array<std::shared_ptr<BaseSock>, kMaxEvents> m_eventSockets;
  std::vector<std::shared_ptr<BaseSock>> m_readySockets;
  bool m_inReadRun = false;
};

// Epoll bits as ":EPOLLIN:EPOLLOUT..." text; empty for 0.
std::wstring EpollMaskToStr(std::uint32_t mask);
// Sets O_NONBLOCK on a descriptor.
ErrInfo SetNonBlockingMode(int fd);
// Does nothing and returns true.
bool InitWinSocks();

}  // namespace Network
