#include "net/NetManager.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "base/MyThread.h"
#include "base/hrt.h"
#include "base/syserr.h"
#include "net/NetLog.h"
#include "net/TcpListenSock.h"
#include "net/TcpSecureSock.h"
#include "net/TcpSock.h"
#include "net/UdpSock.h"

namespace Network {

namespace {

// Reactors that have set up their operating-system side; the first installs the SIGUSR1
// handler, the last restores the previous one.
std::atomic<int> g_setUpReactors{0};
struct sigaction g_previousUsr1 {};

}  // namespace

void SignalHandler(int) {}

bool InitWinSocks() { return true; }

ErrInfo SetNonBlockingMode(int fd) {
  ErrInfo err = ERR_INFO();
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1)
    err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()),
                 L"NetManager::SetNonBlockingMode() failure; F_GETFL operation failed");
  else if (fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1)
    err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()),
                 L"NetManager::SetNonBlockingMode() failure; F_SETFL operation failed");
  return err;
}

NetManager::NetManager(const std::wstring& name, bool start, bool asyncPostProcessing, bool realtime)
    : m_debugLog(GetDebugLog()), m_realtime(realtime), m_asyncPostProcessing(asyncPostProcessing), m_name(name) {
  if (m_debugLog) {
    m_statisticOn = m_debugLog->GetLogStreamState(L"NetManager-Stat") != 1 &&
                    m_debugLog->GetLogStreamState(L"NetManager-" + name + L"-Stat") != 1;
    m_logOn = m_debugLog->GetLogLevel() > 3 &&
              (m_debugLog->IsLogEnabled(L"NetManager") || m_debugLog->IsLogEnabled(L"NetManager-" + name));
  }
  m_ring.resize(kRingSize);
  m_stats = std::make_unique<NetStatistics>(name);
  LogAlways(0, L"NetManager \"%ls\" created; statistic is %ls; logging is %ls; watcher %ls", m_name.c_str(),
            m_statisticOn ? L"ON" : L"OFF", m_logOn ? L"ON" : L"OFF", L"EPOLL");
  OsSpecificSetup();
  if (start) Start();
}

NetManager::~NetManager() {
  if (m_started.load()) Stop();
  JoinThreads();
  OsSpecificCleanup();
  LogAlways(0, L"NetManager \"%ls\" destroyed", m_name.c_str());
  m_timers.Clear();
  std::vector<std::shared_ptr<BaseSock>> sockets;
  {
    NET_LOCK_GUARD(lock, m_servicedMutex);
    sockets.swap(m_sockets);
  }
}

void NetManager::OsSpecificSetup() {
  if (g_setUpReactors.fetch_add(1) == 0) {
    struct sigaction action {};
    action.sa_handler = &SignalHandler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &g_previousUsr1);
  }
  if (pipe(m_pipe) != 0) {
    m_pipe[0] = m_pipe[1] = -1;
    LogAlways(0, L"%ls Can not create pipe", m_name.c_str());
  } else {
    SetNonBlockingMode(m_pipe[0]).Silent();
    SetNonBlockingMode(m_pipe[1]).Silent();
  }
  m_epoll = epoll_create1(0);
  if (m_epoll == -1) {
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"Can not setup socket epoll engine");
    return;
  }
  if (m_pipe[0] != -1) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kPipeMarker;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_pipe[0], &ev) != 0) {
      ErrInfo err = ERR_INFO();
      err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"EPOLL_CTL_ADD pipe handling failed");
    }
  }
}

void NetManager::TermSocketEventWatching() {
  if (m_epoll == -1) return;
  if (m_pipe[0] != -1 && epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_pipe[0], nullptr) != 0) {
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(os::GetLastSysErrCode()), L"EPOLL_CTL_DEL pipe handling failed");
  }
  close(m_epoll);
  m_epoll = -1;
}

void NetManager::OsSpecificCleanup() {
  TermSocketEventWatching();
  for (int& fd : m_pipe) {
    if (fd != -1) close(fd);
    fd = -1;
  }
  if (g_setUpReactors.fetch_sub(1) == 1) sigaction(SIGUSR1, &g_previousUsr1, nullptr);
}

bool NetManager::Start() {
  if (m_started.load()) return true;
  if (m_epoll == -1) return false;
  JoinThreads();  // a loop that ended by itself
  ResetRing();
  m_started.store(true);
  m_serviceThread = std::thread([this] { Process(); });
  if (m_asyncPostProcessing) m_postThread = std::thread([this] { PostProcess(); });
  return m_started.load();
}

void NetManager::Stop() {
  if (!m_started.load()) return;
  m_started.store(false);
  KickOutOfWaiting();
  if (m_asyncPostProcessing && m_postThread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(m_ringMutex);
      m_ringSignalled.store(true);
    }
    m_ringCond.notify_one();
  }
  // Called from a callback the service loop ends by itself; the next Start or the destructor joins.
  if (!IsMyThread()) JoinThreads();
}

void NetManager::JoinThreads() {
  if (m_postThread.joinable() && m_postThread.get_id() != std::this_thread::get_id()) m_postThread.join();
  if (m_serviceThread.joinable() && m_serviceThread.get_id() != std::this_thread::get_id()) m_serviceThread.join();
}

namespace {

// The calling thread's system id, asked once per thread: sockets ask on every send.
unsigned CurrentThreadId() {
  static thread_local const unsigned id = os::MyThread::GetCurId();
  return id;
}

}  // namespace

bool NetManager::IsMyThread() const { return m_serviceThreadId.load() == CurrentThreadId(); }

void NetManager::KickOutOfWaiting() {
  Log(0, L"%ls: KickOutOfWaiting", m_name.c_str());
  const unsigned serviceThread = m_serviceThreadId.load();
  if (serviceThread == 0 || serviceThread == CurrentThreadId() || m_pipe[1] == -1) return;
  if (m_kickCount.fetch_add(1) == 0) {
    const char byte = 0;
    [[maybe_unused]] ssize_t n = write(m_pipe[1], &byte, 1);
  }
}

void NetManager::NotifyPacketsReadyToSend(BaseSock&) {
  m_readyToSend.fetch_add(1);
  KickOutOfWaiting();
}

void NetManager::DrainWakePipe() {
  char buf[64];
  while (read(m_pipe[0], buf, sizeof buf) > 0) {
  }
  m_kickCount.store(0);
}

bool NetManager::SetTimerEvent(BaseSock& sock, unsigned int milliseconds) {
  const bool ok = m_timers.SetTimerEvent(sock, milliseconds);
  if (ok)
    Log(2, L"%ls: Socket %d (%08X) : Set TLS timeout in %d sec", m_name.c_str(), sock.GetSystemHandle(), sock.Tag(),
        static_cast<int>(milliseconds / 1000));
  return ok;
}

bool NetManager::ClearTimerEvent(BaseSock& sock) {
  const bool ok = m_timers.ClearTimerEvent(sock);
  if (ok) Log(2, L"%ls: Socket %d (%08X) : Clear TLS timeout", m_name.c_str(), sock.GetSystemHandle(), sock.Tag());
  return ok;
}

template <class Sock>
std::shared_ptr<Sock> NetManager::AddCreated(std::shared_ptr<Sock> sock, const wchar_t* line) {
  LockGuard lock(*sock);
  Log(2, line, m_name.c_str(), sock->Tag());
  AddSocketToService(sock);
  return sock;
}

std::shared_ptr<ITcpSock> NetManager::CreateTcpSock() {
  return AddCreated(TcpSock::Create(*this), L"%ls: Create TCP socket (%08X)");
}

std::shared_ptr<ITcpSock> NetManager::CreateTcpSecureSock() {
  return AddCreated(std::make_shared<TcpSecureSock>(*this), L"%ls: Create Secure TCP socket (%08X)");
}

std::shared_ptr<ITcpListenSock> NetManager::CreateTcpListenSock() {
  return AddCreated(std::make_shared<TcpListenSock>(*this), L"%ls: Create server socket (%08X)");
}

std::shared_ptr<IUdpSock> NetManager::CreateUdpSock() {
  return AddCreated(UdpSock::Create(*this), L"%ls: Create UDP socket (%08X)");
}

}  // namespace Network
