/*
 * Carries the behaviour that sockets share: logging, blocking mode, locked entry for error and
 * close events, calls to the user, and the release of the descriptor. OnError and OnClose take the
 * socket lock and pass on to the derived class. doClose is the common closing step offered to
 * derived classes, while FailOpen closes through the virtual Close.
 */
#include "net/BaseSock.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "net/NetLog.h"

namespace Network {

BaseSock::BaseSock(INetManagerImpl& reactor, const wchar_t* name)
    : m_sockMutex(std::wstring(name) + L"::_SockMutex"),
      m_debugLog(GetDebugLog()),
      m_reactor(reactor),
      m_reactorName(reactor.Name()),
      m_logOn(reactor.LogIsOn()) {}

BaseSock::~BaseSock() { Log(2, L"%ls: destroy basic socket object %d (%08X)", RName(), GetSystemHandle(), Tag()); }

std::int64_t BaseSock::SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool BaseSock::SetSocketBlockingMode(bool blocking) {
  const int fd = GetSystemHandle();
  if (fd == -1) return false;
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return false;
  return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) != -1;
}

void BaseSock::LogRecord(const wchar_t* text) {
  Log(2, L"%ls: socket %d (%08X): %ls", RName(), GetSystemHandle(), Tag(), text ? text : L"");
}

void BaseSock::doLogSocketEvents(const wchar_t* kind, unsigned int mask) {
  // Log makes the same test, but only after its arguments are built; leaving here saves turning
  // the mask into text.
  if (!m_logOn) return;
  Log(-1, L"%ls: %ls socket %d (%08X): handle events = %ls", RName(), kind, GetSystemHandle(), Tag(),
      SockEventsToStr(mask).c_str());
}

void BaseSock::CallUser(std::function<void()> call) {
  std::shared_ptr<BaseSock> self;
  try {
    self = SharedFromThis();
  } catch (const std::bad_weak_ptr&) {
    // Not owned (any more): no owner can drop it while the call runs.
  }
  m_sockMutex.CallOut([self = std::move(self), call = std::move(call)] { call(); });
}

void BaseSock::OnError(const ErrInfo& err) {
  LockGuard lock(m_sockMutex);
  implOnError(err);
}

void BaseSock::OnClose(const ErrInfo& err) {
  LockGuard lock(m_sockMutex);
  implOnClose(err);
}

ErrInfo BaseSock::FailOpen(ErrInfo& err, int code, std::wstring&& text) {
  // The code arrives by value, so system calls made while closing cannot change the error that is
  // reported, even if they overwrite errno.
  Close();
  err.ApiError(static_cast<unsigned>(code), std::move(text));
  return err;
}

bool BaseSock::doClose() {
  LockGuard lock(m_sockMutex, L"Close");
  if (!IsHandleValid()) return false;
  // The reactor is told while the descriptor is still open: once closed, its number may be given
  // to a new descriptor, which the reactor could confuse with this one.
  m_reactor.NotifySocketClosed(*this);
  const int fd = GetSystemHandle();
  if (fd != -1) {
    Log(2, L"%ls: socket %d (%08X): close socket handle", RName(), fd, Tag());
    if (GetType() == SockTypeTcp || GetType() == SockTypeTls) ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    SetSystemHandle(-1);
  }
  return true;
}

}  // namespace Network
