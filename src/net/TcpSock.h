// One TCP connection of the socket engine: an outgoing one it opens with a non-blocking connect,
// or one a listening socket accepted. Reads until the kernel has nothing more, writes its send
// queue, and reports to its receiver on the reactor's thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "core/ConcurrentQueue.h"
#include "net/BaseSock.h"
#include "net/ICallbackJob.h"
#include "net/ITcpSock.h"

namespace Network {

class TcpSock : public ITcpSock, public BaseSock, public std::enable_shared_from_this<TcpSock> {
 public:
  // Carries one received packet to the reactor's post-processing thread.
  class CallbackJob : public ICallbackJob {
   public:
    CallbackJob(std::weak_ptr<TcpSock> sock, std::shared_ptr<Packet> packet)
        : ICallbackJob(KindTcp), m_sock(std::move(sock)), m_packet(std::move(packet)) {}
    void Run() override;

   private:
    std::weak_ptr<TcpSock> m_sock;
    std::shared_ptr<Packet> m_packet;
  };

  // Outgoing.
  explicit TcpSock(INetManagerImpl& reactor);
  // Accepted: takes over a connected descriptor.
  TcpSock(INetManagerImpl& reactor, int handle, const TcpSockInfo& info);
  ~TcpSock() override;

  static std::shared_ptr<TcpSock> Create(INetManagerImpl& reactor) { return std::make_shared<TcpSock>(reactor); }

  // ITcpSock
  INetManager* GetNetManager() override { return &m_reactor; }
  ErrInfo Open(const TcpSockInfo& info) override;
  void Close() override;
  ErrInfo Send(const void* data, std::size_t len) override;
  ErrInfo Send(std::shared_ptr<Packet>* packets, std::size_t count) override;
  ErrInfo Send(std::shared_ptr<Packet> packet) override;
  const TcpSockInfo& GetTcpSockInfo() const override { return m_sockInfo; }
  int GetConnectState() const override;
  void LogRecord(const wchar_t* text) override { BaseSock::LogRecord(text); }
  std::size_t GetQueueSize() override;
  bool IsHandleValid() const override { return BaseSock::IsHandleValid(); }

  // BaseSock
  std::shared_ptr<BaseSock> SharedFromThis() override { return shared_from_this(); }
  bool HandleSocketEvents(unsigned int events) override;
  bool IsReadyToSend() override;
  int GetType() const override { return SockTypeTcp; }
  unsigned int GetHandlerEventMask() const override;
  bool IsConnectInProgress() const override { return m_connectState.load() == Connecting; }
  std::uint32_t GetLoadFactor() const override { return m_sockInfo.loadFactor; }

  // An accepted TLS connection's announcement, run once its handshake is complete.
  void SetAcceptCompletion(std::function<bool()> completion) { m_acceptCompletion = std::move(completion); }
  // The receiver of an accepted connection, named by its listening socket's receiver.
  void SetSockManager(std::weak_ptr<ITcpSockManager> manager);

 protected:
  void implOnError(const ErrInfo& err) override;
  void implOnClose(const ErrInfo& err) override;

  // Hooks of derived sockets.
  virtual ErrInfo OnTcpConnectCompleted();
  virtual ErrInfo ProcessInboundData(std::shared_ptr<Packet> packet);
  virtual ErrInfo PreprocessOutboundData();
  virtual bool OnAcceptEvent() { return true; }
  virtual bool OnConnectEvent();
  virtual bool OnReadEvent();
  virtual bool OnWriteEvent();
  virtual bool OnCloseEvent();

  // The queue and state tests of Send(packet), without the virtual dispatch.
  ErrInfo SendPacket(std::shared_ptr<Packet> packet);
  // On an idle connection (connected, writable, nothing queued, the socket lock free) writes
  // `data` at once on the caller's thread; a rest the kernel did not take is handed to
  // `queueRest(written)` under the same lock, so that nothing can pass it, and the reactor writes
  // it. False, having written nothing, otherwise: the caller queues everything, and the reactor
  // writes it (or meets the error) as before.
  bool WriteNow(const char* data, std::size_t len, const std::function<void(std::size_t written)>& queueRest);
  // Cuts `data` into packets of the send packet size and hands each to `sendOne`.
  ErrInfo SendInPieces(const void* data, std::size_t len,
                       const std::function<ErrInfo(std::shared_ptr<Packet>)>& sendOne);
  std::shared_ptr<ITcpSockManager> LockManager() const { return m_sockInfo.sockManager.lock(); }
  // Calls the receiver once the socket lock is released (BaseSock::CallUser); nothing when there
  // is none.
  void CallManager(std::function<void(ITcpSockManager&)> call);
  // Hands received data to the receiver that way; `measure` times the call for the statistics.
  void DeliverData(std::shared_ptr<Packet> packet, bool measure);

  TcpSockInfo m_sockInfo;
  ConcurrentQueue<std::shared_ptr<Packet>> m_sendQueue;
  std::shared_ptr<PacketPool> m_recvPool = PacketPool::Create();
  bool m_canWrite = true;
  bool m_canRead = true;
  std::atomic<int> m_connectState{Disconnected};
  std::function<bool()> m_acceptCompletion;

 private:
  void DropQueue() { m_sendQueue.Clear(); }
};

}  // namespace Network
