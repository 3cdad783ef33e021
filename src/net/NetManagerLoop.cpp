// The service loop of the reactor: wait, dispatch events, flush sockets with data to send.
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "base/MyThread.h"
#include "base/hrt.h"
#include "base/syserr.h"
#include "net/NetManager.h"

namespace Network {

namespace {

unsigned int TranslateEpollMask(std::uint32_t ev, const BaseSock& sock) {
  unsigned int bits = 0;
  if (ev & (EPOLLIN | EPOLLRDNORM)) bits |= FD_READ;
  if (ev & (EPOLLHUP | EPOLLRDHUP)) bits |= FD_CLOSE;
  if (ev & (EPOLLOUT | EPOLLWRNORM)) bits |= FD_WRITE;
  if (ev & (EPOLLRDBAND | EPOLLWRBAND)) bits |= FD_OOB;
  if (ev & EPOLLERR) bits |= SOCK_ERR;
  if ((bits & FD_READ) && sock.GetType() == SockTypeTcpListen) bits |= FD_ACCEPT;
  return bits;
}

}  // namespace

void NetManager::Process() {
  m_serviceThreadId.store(os::MyThread::GetCurId());
  LogAlways(1, L"NetManager \"%ls\" started; service thread ID=%u", m_name.c_str(), m_serviceThreadId.load());
  if (m_realtime.load()) {
    if (const std::int64_t rc = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, -10); rc != 0) {
      ErrInfo err = ERR_INFO();
      err.ApiError(static_cast<unsigned>(rc), L"Can not set realtime priority");
    }
  }
  // The clock is read only for the statistics.
  std::uint64_t waitEnd = m_statisticOn ? hrt::GetClock() : 0;
  std::uint64_t prevProcessing = 0;
  while (m_started.load()) {
    Log(5, L"%ls: Wait for socket events: serviced == %u sockets", m_name.c_str(),
        static_cast<unsigned>(GetCollectionSize()));
    const int bound = m_timers.CheckAndRunAll();
    const int timeout = bound >= 1 && bound <= 1000 ? bound : 1000;
    const std::uint64_t waitStart = m_statisticOn ? hrt::GetClock() : 0;
    prevProcessing = waitStart - waitEnd;
    if (m_statisticOn) {
      NotifyStatistics(Total, waitEnd, waitStart);
      LogStatistics();
    }
    int count = epoll_wait(m_epoll, m_events.data(), kMaxEvents, timeout);
    if (count < 0) {
      const int code = errno;
      if (code != EINTR) {
        ErrInfo err = ERR_INFO();
        err.ApiError(static_cast<unsigned>(code), L"NetManager: epoll_wait() failure");
      }
    }
    if (m_statisticOn) {
      waitEnd = hrt::GetClock();
      NotifyStatistics(Wait, waitStart, waitEnd);
      Log(3,
          L"%ls: Wait for socket events: serviced == %u sockets; num events = %d; just.wait = %llu mcs; prev.proc = "
          L"%llu mcs",
          m_name.c_str(), static_cast<unsigned>(GetCollectionSize()), count,
          static_cast<unsigned long long>((waitEnd - waitStart) / 1000),
          static_cast<unsigned long long>(prevProcessing / 1000));
    }
    if (!m_started.load()) break;
    if (count <= 0) {
      Log(-1, L"%ls: epoll_wait() has returned %d -- continue (no events to handle)", m_name.c_str(), count);
      if (m_readyToSend.load() == 0) continue;
    } else {
      if (count > kMaxEvents) {
        ErrInfo err = ERR_INFO();
        err.StrError(L"NetManager: epoll_wait() returned more events than possible by its args");
        count = kMaxEvents;
      }
      LookUpEventSockets(count);
      for (int i = 0; i < count; ++i) {
        if (m_events[i].data.u64 == kPipeMarker) continue;
        HandleEvent(static_cast<unsigned>(i), m_events[i], m_eventSockets[i]);
      }
      for (int i = 0; i < count; ++i) m_eventSockets[i].reset();
    }
    ProcessReadyToSend();
  }
  ClearAll();
  m_serviceThreadId.store(0);
}

void NetManager::LookUpEventSockets(int count) {
  bool pipe = false;
  {
    NET_LOCK_GUARD(lock, m_servicedMutex);
    for (int i = 0; i < count; ++i) {
      const std::uint64_t index = m_events[i].data.u64;
      if (index == kPipeMarker) pipe = true;
      else if (index < m_sockets.size()) m_eventSockets[i] = m_sockets[index];
    }
  }
  if (pipe) DrainWakePipe();
}

void NetManager::HandleEvent(unsigned index, const epoll_event& ev, const std::shared_ptr<BaseSock>& sock) {
  if (!sock) {
    Log(-1, L"%ls: epoll_wait() has returned an event with bad socket pointer: indx = %zu", m_name.c_str(),
        static_cast<std::size_t>(ev.data.u64));
    return;
  }
  if (!sock->IsHandleValid()) {
    LogAlways(-1, L"%ls: Socket %3d (%08X): Event[%u] = -- (%08X%ls) for INVALID_SOCKET handle", m_name.c_str(), -1,
              sock->Tag(), index, ev.events, EpollMaskToStr(ev.events).c_str());
    return;
  }
  unsigned int bits = TranslateEpollMask(ev.events, *sock);
  const bool readyToSend = sock->IsReadyToSend();
  if (readyToSend) bits |= IDLE;
  const bool connectCompletion = (bits & FD_WRITE) && sock->IsConnectInProgress();
  if (connectCompletion || (bits & SOCK_ERR)) {
    LockGuard lock(*sock);
    const int fd = sock->GetSystemHandle();
    if (fd == -1) return;
    int code = 0;
    socklen_t len = sizeof code;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &len) != 0) code = static_cast<int>(os::GetLastSysErrCode());
    Log(-1, L"%ls: Socket %3d (%08X): Events[%u] = %08X (%08X%ls)  connect completed: result = %ls", m_name.c_str(), fd,
        sock->Tag(), index, bits, ev.events, EpollMaskToStr(ev.events).c_str(), os::SystemErrCodeTextW(code).c_str());
    if (code != 0) {
      ErrInfo err = ERR_INFO();
      err.ApiError(static_cast<unsigned>(code),
                   connectCompletion ? L"NetManager: non-blocking connect() failure" : L"NetManager: error on socket");
      err.Silent();
      sock->OnError(err);
      return;
    }
    if (connectCompletion) bits = FD_CONNECT;
  }
  bits &= ~static_cast<unsigned int>(SOCK_ERR);
  unsigned int handled = 0;
  if (bits != 0) handled = sock->HandleSocketEvents(bits) ? 1u : 0u;
  if (m_logOn) {
    const bool readOnly = bits == FD_READ;
    if (!(readOnly && m_inReadRun))
      Log(4, L"%ls: Socket %3d (%08X): Events[%u] = %08X (%08X%ls)  Handled = %u  RTS = %d", m_name.c_str(),
          sock->GetSystemHandle(), sock->Tag(), index, bits, ev.events, EpollMaskToStr(ev.events).c_str(), handled,
          readyToSend ? 1 : 0);
    m_inReadRun = readOnly;
  }
  DropIdleWriteWatching(*sock);
}

void NetManager::DropIdleWriteWatching(BaseSock& sock) {
  // Under the socket's lock: an owner closing it on its own thread cannot free the descriptor
  // (for the next open to take) between the check and epoll_ctl.
  LockGuard lock(sock);
  if (sock.IsWriteWatching() && !sock.IsConnectInProgress() && !sock.IsReadyToSend()) InvokeEpollCtl(sock, true, false);
}

void NetManager::ProcessReadyToSend() {
  // Taking the count reads the latest raise: the sockets that raised it are seen ready below.
  if (m_readyToSend.load(std::memory_order_relaxed) == 0 || m_readyToSend.exchange(0) == 0) return;
  std::vector<std::shared_ptr<BaseSock>> ready;
  {
    NET_LOCK_GUARD(lock, m_servicedMutex);
    for (const auto& sock : m_sockets)
      if (sock && sock->IsReadyToSend()) ready.push_back(sock);
  }
  for (const auto& sock : ready) {
    sock->HandleSocketEvents(IDLE);
    DropIdleWriteWatching(*sock);
  }
}

void NetManager::ClearAll() {
  LogAlways(1, L"NetManager \"%ls\" proceed to stop and cleanup", m_name.c_str());
  std::vector<std::shared_ptr<BaseSock>> sockets;
  {
    NET_LOCK_GUARD(lock, m_servicedMutex);
    for (auto& sock : m_sockets)
      if (sock) sockets.push_back(std::move(sock));
    m_sockets.clear();
    m_slotLoad.clear();
    m_lastIndex = 0;
    m_freeCount = 0;
    m_loadFactor = 0;
  }
  for (const auto& sock : sockets) {
    sock->Close();
    // Out of the collection now: a later Open may put it back.
    sock->SetCollectionIndex(-1);
  }
}

}  // namespace Network
