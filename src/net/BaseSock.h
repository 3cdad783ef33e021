// The part every socket of the engine shares: the descriptor, the socket's own lock, the
// reactor that serves it, its logging, and the operations through which the reactor drives it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ErrInfo.h"
#include "core/IDebugLog.h"
#include "core/UsageCounter.h"
#include "core/WStringFormat.h"
#include "net/INetManager.h"
#include "net/LockGuard.h"
#include "net/SockEvents.h"

namespace Network {

class BaseSock {
 public:
  // `name` names the socket lock: name + "::_SockMutex".
  BaseSock(INetManagerImpl& reactor, const wchar_t* name);
  BaseSock(const BaseSock&) = delete;
  BaseSock& operator=(const BaseSock&) = delete;
  // Does not close the descriptor: the concrete class closes it first.
  virtual ~BaseSock();

  // Throws std::bad_weak_ptr when the socket is no longer owned.
  virtual std::shared_ptr<BaseSock> SharedFromThis() = 0;
  virtual void Close() = 0;
  virtual int GetType() const { return SockTypeNone; }
  // The socket event bits to watch.
  virtual unsigned int GetHandlerEventMask() const { return 0; }
  // Runs on the reactor's service thread without the socket lock held; true when handled.
  virtual bool HandleSocketEvents(unsigned int events) = 0;
  // Asked under the reactor's collection lock: must not take the socket lock.
  virtual bool IsReadyToSend() { return false; }
  virtual bool IsConnectInProgress() const { return false; }
  virtual std::uint32_t GetLoadFactor() const = 0;
  virtual void OnTimerEvent() {}

  bool IsHandleValid() const { return m_handle.load(std::memory_order_acquire) != -1; }
  int GetSystemHandle() const { return m_handle.load(std::memory_order_acquire); }
  // Hands the descriptor over to the caller; the socket no longer has one.
  int ExtractSystemHandle() { return m_handle.exchange(-1); }
  operator DebugMutex&() { return m_sockMutex; }
  bool SetSocketBlockingMode(bool blocking);

  std::int64_t GetConnectStartTime() const { return m_connectStart; }
  std::int64_t GetConnectEndTime() const { return m_connectEnd; }
  std::int64_t GetConnectTime() const { return m_connectEnd - m_connectStart; }

  void LogRecord(const wchar_t* text);
  void doLogSocketEvents(const wchar_t* kind, unsigned int mask);

  // Both take the socket lock around the concrete class's handling.
  void OnError(const ErrInfo& err);
  void OnClose(const ErrInfo& err);

  // Every call into the socket's user goes through here: it is made once the socket lock is
  // released (at once when this thread does not hold it), in the order of the events, and keeps
  // the socket alive while it runs.
  void CallUser(std::function<void()> call);

 protected:
  // Called by each Close right after it took the socket lock: an owner that closes (holding no
  // lock of the socket before) wants no further calls, and the waiting ones are dropped; a close
  // inside the event handling keeps the calls made before it (the data, then the close notice).
  void DropUserCallsOnOwnerClose() { m_sockMutex.DropCallsOutOfOuterScope(); }

 public:
  // The low 32 bits of this part's address; printed "%08X" in every line about the socket.
  std::uint32_t Tag() const { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)); }
  const std::wstring& ReactorName() const { return m_reactorName; }
  bool IsLogOn() const { return m_logOn; }

  // Reactor bookkeeping.
  int GetCollectionIndex() const { return m_collectionIndex.load(std::memory_order_acquire); }
  void SetCollectionIndex(int index) { m_collectionIndex.store(index, std::memory_order_release); }
  bool IsWriteWatching() const { return m_writeWatching; }
  void SetWriteWatching(bool on) { m_writeWatching = on; }

 protected:
  virtual void implOnError(const ErrInfo& err) = 0;
  virtual void implOnClose(const ErrInfo& err) = 0;

  // Tells the reactor, shuts a TCP connection down, closes the descriptor; false without one.
  bool doClose();
  // A failed open: closes the socket and makes `err` a system error of `code`.
  ErrInfo FailOpen(ErrInfo& err, int code, std::wstring&& text);
  void SetSystemHandle(int handle) { m_handle.store(handle, std::memory_order_release); }
  void SetConnectStartTime(std::int64_t t) { m_connectStart = t; }
  void SetConnectEndTime(std::int64_t t) { m_connectEnd = t; }
  // Steady-clock nanoseconds.
  static std::int64_t SteadyNow();

  // Writes a formatted record when the socket's logging is on; level < 0: without a level.
  template <class... Args>
  void Log(int level, const wchar_t* format, Args... args) {
    if (!m_logOn || !m_debugLog) return;
    if (level >= 0 && m_debugLog->GetLogLevel() < level) return;
    std::wstring text = wstring_format(format, args...);
    if (level < 0) m_debugLog->LogRecord(std::move(text));
    else m_debugLog->LogRecord(std::move(text), level);
  }
  // A record about this socket: "<reactor>: <what> <handle> (<tag>)<rest>".
  const wchar_t* RName() const { return m_reactorName.c_str(); }

  DebugMutex m_sockMutex;
  std::shared_ptr<IDebugLog> m_debugLog;
  INetManagerImpl& m_reactor;
  const std::wstring m_reactorName;

 private:
  std::atomic<int> m_handle{-1};
  const bool m_logOn;
  std::atomic<int> m_collectionIndex{-1};
  std::int64_t m_connectStart = 0;
  std::int64_t m_connectEnd = 0;
  cmn::UsageCounter<BaseSock> m_usageCounter{"BaseSock"};
  bool m_writeWatching = false;
};

}  // namespace Network
