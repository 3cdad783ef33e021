// The socket engine's UDP socket: binds, joins a multicast group or allows broadcast as asked,
// hands every datagram to its receiver, and sends on the caller's thread or through a fixed
// ring that the reactor's thread drains.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "core/stats/ErrorState.h"
#include "net/BaseSock.h"
#include "net/ICallbackJob.h"
#include "net/IUdpSock.h"

namespace Network {

class UdpSock : public IUdpSock, public BaseSock, public std::enable_shared_from_this<UdpSock> {
 public:
  // One queued datagram: a unique or a shared packet, and where it goes.
  struct SendPacketData {
    std::unique_ptr<Packet> unique;
    std::shared_ptr<Packet> shared;
    SockAddr dest;

    const Packet* Get() const { return unique ? unique.get() : shared.get(); }
    void Clear() {
      unique.reset();
      shared.reset();
      dest.Clear();
    }
  };

  class CallbackJob : public ICallbackJob {
   public:
    CallbackJob(std::weak_ptr<IUdpReceiver> receiver, std::weak_ptr<UdpSock> sock, std::unique_ptr<Packet> packet,
                const SockAddr& from)
        : ICallbackJob(KindUdp),
          m_receiver(std::move(receiver)),
          m_sock(std::move(sock)),
          m_packet(std::move(packet)),
          m_from(from) {}
    void Run() override;

   private:
    std::weak_ptr<IUdpReceiver> m_receiver;
    std::weak_ptr<UdpSock> m_sock;
    std::unique_ptr<Packet> m_packet;
    SockAddr m_from;
  };

  // Longest time a synchronous send waits for room in a full kernel buffer.
  static constexpr unsigned kSendBlockWaitMs = 50;

  explicit UdpSock(INetManagerImpl& reactor);
  ~UdpSock() override;
  static std::shared_ptr<UdpSock> Create(INetManagerImpl& reactor) { return std::make_shared<UdpSock>(reactor); }

  // IUdpSock
  INetManager* GetNetManager() const override { return &m_reactor; }
  ErrInfo Open(const UdpSockInfo& info) override;
  void Close() override;
  ErrInfo SetSendAddr(const SockAddr& addr) override;
  ErrInfo Send(const char* data, std::size_t size, const SockAddr& dest) override;
  ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) override;
  ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) override;
  const UdpSockInfo& GetUdpSockInfo() const override { return m_info; }
  UdpSock* GetUdpSockPtr() override { return this; }

  // BaseSock
  std::shared_ptr<BaseSock> SharedFromThis() override { return shared_from_this(); }
  int GetType() const override { return SockTypeUdp; }
  unsigned int GetHandlerEventMask() const override;
  bool HandleSocketEvents(unsigned int flags) override;
  bool IsReadyToSend() override;
  std::uint32_t GetLoadFactor() const override { return m_info.loadFactor; }

 protected:
  void implOnError(const ErrInfo& err) override;
  void implOnClose(const ErrInfo& err) override;

 private:
  ErrInfo SendSync(const char* data, std::size_t size, const SockAddr& dest);
  ErrInfo SendAsync(SendPacketData& item);
  // Sends the item's packet now or queues it, as the socket sends.
  ErrInfo SendItem(SendPacketData item, const SockAddr& dest);
  bool OnWriteEvent();
  bool OnReadEvent(bool result);
  // Reads and drops what reaches a socket that delivers nothing, so it does not stay readable.
  void DiscardDatagrams();
  // Hands the datagram to the receiver once the socket lock is released (BaseSock::CallUser);
  // `measure` times the call for the statistics.
  void DeliverDatagram(std::shared_ptr<IUdpReceiver> receiver, std::unique_ptr<Packet> packet, const SockAddr& from,
                       bool measure);
  ErrInfo& SetSendErrState(ErrInfo& err, const SockAddr& dest);
  SockAddr Destination(const SockAddr& dest);

  UdpSockInfo m_info;
  SendPacketData m_inFlight;
  std::vector<SendPacketData> m_ring;
  std::atomic<std::uint64_t> m_readPos{0};
  std::atomic<std::uint64_t> m_writePos{0};
  ErrorState m_sendErrState{L"UdpSock::Send"};
  bool m_canWrite = true;
};

}  // namespace Network
