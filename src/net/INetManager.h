// The socket reactor as its users see it (create sockets, start, stop) and as its sockets see
// it (the calls by which a socket reports its life to the reactor).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/hrt.h"

namespace Network {

class BaseSock;
class ICallbackJob;
class INetManagerMulti;
class ITcpListenSock;
class ITcpSock;
class IUdpSock;

class INetManager {
 public:
  virtual ~INetManager() = default;

  virtual bool Start() = 0;
  // Joins the threads; every socket of the reactor has been closed when it returns.
  virtual void Stop() = 0;
  virtual bool IsStarted() const = 0;
  virtual std::shared_ptr<IUdpSock> CreateUdpSock() = 0;
  virtual std::shared_ptr<ITcpSock> CreateTcpSock() = 0;
  // A TLS connection that starts its handshake once connected.
  virtual std::shared_ptr<ITcpSock> CreateTcpSecureSock() = 0;
  virtual std::shared_ptr<ITcpListenSock> CreateTcpListenSock() = 0;
  virtual bool IsLogOn() const = 0;
  virtual std::uint64_t GetNumSockets() = 0;
  virtual std::uint64_t GetLoadFactor() = 0;
  virtual const std::wstring& Name() const = 0;
  virtual bool LogIsOn() const = 0;
};

// How TLS sockets arm and clear their handshake timer.
class ITLSTimerManager {
 public:
  virtual ~ITLSTimerManager() = default;
  virtual bool SetTimerEvent(BaseSock& sock, unsigned int milliseconds) = 0;
  virtual bool ClearTimerEvent(BaseSock& sock) = 0;
};

class INetManagerImpl : public INetManager, public ITLSTimerManager {
 public:
  // Duration statistics, in the order of the periodic record.
  enum NetStats : int {
    Total,
    Wait,
    UdpRecv,
    UdpRecvCallback,
    UdpSendSleep,
    UdpSendSync,
    UdpSendAsync,
    TcpRecv,
    TcpRecvCallback,
    TcpSend,
    TlsHandshake,
    NetStatCount
  };
  enum NetStatCounters : int {
    UdpRecvBytes,
    UdpSentSyncBytes,
    UdpSentAsyncBytes,
    UdpSendSyncDrops,
    UdpSendAsyncDrops,
    UdpSendSyncBlocks,
    UdpSendAsyncBlocks,
    TcpRecvBytes,
    TcpSendBytes,
    NetStatCounterCount
  };

  virtual void AddSocketToService(const std::shared_ptr<BaseSock>& sock) = 0;
  // Makes the descriptor non-blocking and starts watching it; false when it is not served.
  virtual bool NotifySocketOpened(BaseSock& sock) = 0;
  virtual void NotifySocketClosed(BaseSock& sock) = 0;
  virtual void NotifySocketConnected(BaseSock& sock) = 0;
  virtual void NotifyPacketsReadyToSend(BaseSock& sock) = 0;
  virtual void NotifySendBlock(BaseSock& sock) = 0;
  virtual void SetParentMultiManager(INetManagerMulti* parent) = 0;
  virtual INetManagerMulti* GetParentMultiManager() const = 0;
  virtual void KickOutOfWaiting() = 0;
  // Start and end in hrt clock ticks.
  virtual void NotifyStatistics(NetStats stat, std::uint64_t start, std::uint64_t end) = 0;
  virtual void NotifyStatCounter(NetStatCounters counter, std::uint64_t amount) = 0;
  // Whether duration statistics are being collected: without them no clock is read for them.
  virtual bool IsStatisticOn() const = 0;
  // The start of a measured step: a clock reading while statistics are collected, else 0.
  std::uint64_t StatClock() const { return IsStatisticOn() ? hrt::GetClock() : 0; }
  // Records the step from `start` (taken by StatClock) to now; nothing when no clock was read.
  void NotifyStatisticsSince(NetStats stat, std::uint64_t start) {
    if (start != 0) NotifyStatistics(stat, start, hrt::GetClock());
  }
  virtual void NotifyPacketReceived(std::shared_ptr<ICallbackJob> job) = 0;
  virtual bool IsAsyncPostProcessing() const = 0;
  virtual void NotifyHandshakeCompleted(BaseSock& sock) = 0;
};

}  // namespace Network
