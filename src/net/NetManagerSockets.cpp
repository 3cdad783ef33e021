// The reactor's socket collection and the epoll registration of its sockets.
#include <cerrno>

#include "base/syserr.h"
#include "net/NetManager.h"

namespace Network {

namespace {

// Growth granularity of the collection; AddSocketToService rounds its size up to a multiple of
// this.
constexpr std::size_t kGrowStep = 128;
constexpr std::uint64_t kMinFree = 44;  // at least 43 slots stay free

// FD_WRITE counts only while writeWatching is set, whereas FD_CONNECT asks for EPOLLOUT
// regardless. FD_READ | FD_WRITE thus gives EPOLLIN alone with watching off, and EPOLLIN |
// EPOLLOUT with it on.
std::uint32_t EpollMaskFor(unsigned int bits, bool writeWatching) {
  std::uint32_t mask = 0;
  if (bits & (FD_ACCEPT | FD_READ)) mask |= EPOLLIN;
  if ((bits & FD_WRITE) && writeWatching) mask |= EPOLLOUT;
  if (bits & FD_CONNECT) mask |= EPOLLOUT;
  if (bits & FD_CLOSE) mask |= EPOLLHUP | EPOLLRDHUP;
  if (bits & FD_OOB) mask |= EPOLLPRI;
  return mask;
}

const wchar_t* EpollOpName(int op) {
  switch (op) {
    case EPOLL_CTL_ADD: return L"EPOLL_CTL_ADD";
    case EPOLL_CTL_MOD: return L"EPOLL_CTL_MOD";
    case EPOLL_CTL_DEL: return L"EPOLL_CTL_DEL";
    default: return L"EPOLL_CTL_UNDEFINED";
  }
}

}  // namespace

std::wstring EpollMaskToStr(std::uint32_t mask) {
  static const BitName kNames[] = {
      {EPOLLIN, L":EPOLLIN"},           {EPOLLPRI, L":EPOLLPRI"},       {EPOLLOUT, L":EPOLLOUT"},
      {EPOLLERR, L":EPOLLERR"},         {EPOLLHUP, L":EPOLLHUP"},       {EPOLLRDNORM, L":EPOLLRDNORM"},
      {EPOLLRDBAND, L":EPOLLRDBAND"},   {EPOLLWRNORM, L":EPOLLWRNORM"}, {EPOLLWRBAND, L":EPOLLWRBAND"},
      {EPOLLMSG, L":EPOLLMSG"},         {EPOLLRDHUP, L":EPOLLRDHUP"},   {EPOLLWAKEUP, L":EPOLLWAKEUP"},
      {EPOLLONESHOT, L":EPOLLONESHOT"}, {EPOLLET, L":EPOLLET"}};
  return BitsToStr(mask, kNames);
}

std::uint64_t NetManager::GetNumSockets() {
  NET_LOCK_GUARD(lock, m_servicedMutex);
  // Derived rather than counted: with 128 slots of which 70 are empty the answer is 58.
  return m_sockets.size() - m_freeCount;
}

std::uint64_t NetManager::GetLoadFactor() {
  NET_LOCK_GUARD(lock, m_servicedMutex);
  return m_loadFactor;
}

std::size_t NetManager::GetCollectionSize() {
  NET_LOCK_GUARD(lock, m_servicedMutex);
  return m_sockets.size();
}

std::size_t NetManager::GetFreeSlots() {
  NET_LOCK_GUARD(lock, m_servicedMutex);
  return m_freeCount;
}

// The returned copy keeps the socket alive after the mutex is released. An emptied slot, or an
// index past the end as after a shrink, yields null.
std::shared_ptr<BaseSock> NetManager::GetServicedSocket(std::size_t slot) {
  NET_LOCK_GUARD(lock, m_servicedMutex);
  return slot < m_sockets.size() ? m_sockets[slot] : nullptr;
}

void NetManager::GetAllServicedSockets(std::vector<std::shared_ptr<BaseSock>>& out) {
  // Old references are dropped before the mutex is taken, so a socket destroyed by this does not
  // run its destructor under it.
  out.clear();
  NET_LOCK_GUARD(lock, m_servicedMutex);
  for (const auto& sock : m_sockets)
    if (sock) out.push_back(sock);
}

void NetManager::AddSocketToService(const std::shared_ptr<BaseSock>& sock) {
  if (!sock) {
    LogAlways(-1, L"%ls: Error: Attempt to add <null> socket to service", m_name.c_str());
    return;
  }
  if (sock->GetCollectionIndex() != -1) {
    LogAlways(-1, L"%ls: Error: Socket %3d (%08X) alredy added to service as %zu", m_name.c_str(),
              sock->GetSystemHandle(), sock->Tag(), static_cast<std::size_t>(sock->GetCollectionIndex()));
    return;
  }
  NET_LOCK_GUARD(lock, m_servicedMutex);
  if (m_freeCount < kMinFree) {
    const std::size_t present = m_sockets.size() - m_freeCount;
    // Always larger than before: 0 gives 128, 100 gives 128, 128 gives 256.
    const std::size_t size = (m_sockets.size() / kGrowStep + 1) * kGrowStep;
    m_sockets.resize(size);
    m_slotLoad.resize(size, 0);
    m_freeCount = size - present;
    Log(2, L"%ls: Socket %d (%08X) : Socket collection expanded: size = %zu; free = %zu", m_name.c_str(),
        sock->GetSystemHandle(), sock->Tag(), size, static_cast<std::size_t>(m_freeCount));
  }
  const std::size_t size = m_sockets.size();
  // The search starts three past the last slot filled and wraps: with size 128 and last index 126
  // it starts at 1. It does not look at the two slots just after m_lastIndex, but at least 44 are
  // free at this point, so it meets an empty one before coming round and overwrites no occupied
  // slot.
  std::size_t slot = (m_lastIndex + 3) % size;
  while (m_sockets[slot] && slot != m_lastIndex) slot = (slot + 1) % size;
  m_sockets[slot] = sock;
  // The index marks the socket as in service and is also what InvokeEpollCtl hands to epoll, so a
  // socket keeps its slot until it is removed.
  sock->SetCollectionIndex(static_cast<int>(slot));
  --m_freeCount;
  m_lastIndex = slot;
  // Remember what was added: the socket's own figure may change while it is serviced.
  m_slotLoad[slot] = sock->GetLoadFactor();
  m_loadFactor += m_slotLoad[slot];
  Log(2, L"%ls: Socket %d (%08X) : Added to socket collection: index = #%zu; size = %zu; free = %zu", m_name.c_str(),
      sock->GetSystemHandle(), sock->Tag(), slot, size, static_cast<std::size_t>(m_freeCount));
}

void NetManager::RemoveSocketFromService(BaseSock& sock) {
  // Declared ahead of the lock guard because locals are destroyed in reverse order; if this is the
  // last reference, the destructor runs with the mutex free.
  std::shared_ptr<BaseSock> keep;  // released after the lock
  NET_LOCK_GUARD(lock, m_servicedMutex);
  if (m_sockets.empty()) return;
  // An index of -1 becomes 4294967295 here, so the range check below also catches a socket that is
  // not in the collection.
  const auto index = static_cast<std::size_t>(static_cast<unsigned>(sock.GetCollectionIndex()));
  if (index >= m_sockets.size()) {
    LogAlways(-1, L"%ls: Error: Socket %3d (%08X) is not under service: indx = %zu (attempt to remove)", m_name.c_str(),
              sock.GetSystemHandle(), sock.Tag(), index);
    return;
  }
  // Being in range is not enough: the slot must hold this very object, or another socket would be
  // evicted.
  if (m_sockets[index].get() != &sock) {
    LogAlways(-1, L"%ls: Error: Socket %3d (%08X) contains invalid indx = %zu (attempt to remove)", m_name.c_str(),
              sock.GetSystemHandle(), sock.Tag(), index);
    return;
  }
  keep = std::move(m_sockets[index]);
  sock.SetCollectionIndex(-1);
  ++m_freeCount;
  // Subtracts the figure recorded at insertion, so the total falls by exactly what it rose by.
  m_loadFactor -= m_slotLoad[index];
  m_slotLoad[index] = 0;
  Log(2, L"%ls: Socket %d (%08X) : Removed from socket collection: index = #%zu; size = %zu", m_name.c_str(),
      sock.GetSystemHandle(), sock.Tag(), index, m_sockets.size());
  bool shrunk = false;
  // Only empty slots at the tail go, since moving a socket would invalidate its index. With 128
  // slots and just slot 10 occupied, 127 are free; 84 are popped, leaving 44 slots and 43 free.
  while (!m_sockets.empty() && !m_sockets.back() && m_freeCount >= kMinFree) {
    m_sockets.pop_back();
    m_slotLoad.pop_back();
    --m_freeCount;
    shrunk = true;
  }
  if (shrunk)
    Log(2, L"%ls: Socket %d (%08X) : Socket collection shrinked: size = %zu; free = %zu", m_name.c_str(),
        sock.GetSystemHandle(), sock.Tag(), m_sockets.size(), static_cast<std::size_t>(m_freeCount));
}

void NetManager::NotifySocketClosed(BaseSock& sock) {
  ClearTimerEvent(sock);
  {
    LockGuard lock(sock);
    // With the handle already gone there is no descriptor to name to epoll, so only the timer and
    // the slot are cleaned up.
    if (sock.IsHandleValid()) {
      EpollRequest request{EPOLL_CTL_DEL, {}};
      InvokeEpollRequest(sock, request, 0);
    }
  }
  // Comes last, outside the socket's lock: the collection may hold the final reference, and then
  // sock no longer exists after this call.
  RemoveSocketFromService(sock);
}

bool NetManager::SetSocketNonBlockingMode(BaseSock& sock) {
  if (!sock.IsHandleValid()) {
    ErrInfo err = ERR_INFO();
    err.StrError(L"NetManager::SetSocketNonBlockingMode() failure; socket invalid?");
    return false;
  }
  return SetNonBlockingMode(sock.GetSystemHandle()).IsOk();
}

bool NetManager::NotifySocketOpened(BaseSock& sock) {
  Log(2, L"%ls: Socket %d (%08X) : Install event handling (EPOLL/Linux)", m_name.c_str(), sock.GetSystemHandle(),
      sock.Tag());
  // The socket's lock is taken first and m_servicedMutex inside it, through AddSocketToService;
  // taking them in the opposite order elsewhere could deadlock.
  LockGuard lock(sock);
  if (sock.GetCollectionIndex() == -1) {
    // Closed before and opened again: back into the collection, or its events would go nowhere.
    try {
      AddSocketToService(sock.SharedFromThis());
    } catch (const std::bad_weak_ptr&) {
      return false;
    }
  }
  if (!SetSocketNonBlockingMode(sock)) return false;
  // Registration follows the slot assignment because the event data carries the index. Write
  // watching starts switched on.
  return InvokeEpollCtl(sock, false, true);
}

bool NetManager::InvokeEpollCtl(BaseSock& sock, bool modify, bool writeWatching) {
  if (!sock.IsHandleValid()) return false;
  sock.SetWriteWatching(writeWatching);
  const unsigned int bits = sock.GetHandlerEventMask();
  EpollRequest request{modify ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, {}};
  request.event.events = EpollMaskFor(bits, writeWatching);
  // Slot 5 travels as 5; an index of -1 would be sign-extended to all ones, which matches no slot.
  request.event.data.u64 = static_cast<std::uint64_t>(static_cast<std::int64_t>(sock.GetCollectionIndex()));
  return InvokeEpollRequest(sock, request, bits);
}

void NetManager::NotifySendBlock(BaseSock& sock) {
  // A socket already watched for writing needs no second epoll_ctl call.
  if (sock.IsWriteWatching() || !sock.IsHandleValid()) return;
  InvokeEpollCtl(sock, true, true);
}

// Counterpart of NotifySendBlock. The registration is level-triggered, so leaving EPOLLOUT on
// would wake the reactor again and again while the socket stays writable.
void NetManager::ClearSocketWriteWatching(BaseSock& sock) {
  if (!sock.IsWriteWatching()) return;
  InvokeEpollCtl(sock, true, false);
}

// sockBits serves only the log text. Successes are logged only with m_logOn set; failures are
// reported, except that a failed delete stays quiet while logging is off.
bool NetManager::InvokeEpollRequest(BaseSock& sock, EpollRequest& request, unsigned int sockBits) {
  const int fd = sock.GetSystemHandle();
  if (fd == -1) return false;
  const bool del = request.op == EPOLL_CTL_DEL;
  const bool ok = epoll_ctl(m_epoll, request.op, fd, del ? nullptr : &request.event) == 0;
  if (ok && !m_logOn) return true;
  // Read straight after the call, before the formatting below can overwrite errno.
  const int code = ok ? 0 : static_cast<int>(os::GetLastSysErrCode());
  if (!ok && !m_logOn && del) return false;
  std::wstring text = wstring_format(L"%ls: Socket %3d (%08X): epoll_ctl() %ls: Mask = %08X (%08X%ls) Op = %ls",
                                     m_name.c_str(), fd, sock.Tag(), ok ? L"OK" : L"FAILURE", request.event.events,
                                     sockBits, EpollMaskToStr(request.event.events).c_str(), EpollOpName(request.op));
  if (ok) {
    LogAlways(4, L"%ls", text.c_str());
  } else {
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(code), std::move(text));
  }
  return ok;
}

}  // namespace Network
