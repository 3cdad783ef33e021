// A UDP socket as its users see it: the open parameters, the receiver of datagrams and the
// socket interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

namespace Network {

class INetManager;
class IUdpSock;
class UdpSock;

// Held by the socket only weakly. Each datagram comes with its sender's address, so the
// receiver can check where it came from.
class IUdpReceiver {
 public:
  virtual ~IUdpReceiver() = default;
  virtual void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) = 0;
  virtual void OnError(IUdpSock* sock, ErrInfo err) = 0;
  virtual void OnClose(IUdpSock*, ErrInfo) {}
};

struct UdpSockInfo {
  SockAddr recvAddr;  // bound when set; for multicast the group and the port
  SockAddr sendAddr;  // default destination
  bool broadcast = false;
  bool multicast = false;
  SockAddr multicastIfAddr;             // unset: 127.0.0.1
  std::uint32_t recvPacketSize = 1472;  // longer datagrams arrive cut to this size
  std::uint32_t loadFactor = 1000;
  std::weak_ptr<IUdpReceiver> receiver;
  bool syncSend = true;  // false: queue and let the reactor send
  std::uint32_t asyncQueueSize = 100;
  bool waitOnBlock = true;  // a full kernel send buffer waits (a bounded time) instead of failing
};

class IUdpSock {
 public:
  virtual ~IUdpSock() = default;
  virtual INetManager* GetNetManager() const = 0;
  virtual ErrInfo Open(const UdpSockInfo& info) = 0;
  virtual void Close() = 0;
  virtual ErrInfo SetSendAddr(const SockAddr& addr) = 0;
  // An unset destination means the default one.
  virtual ErrInfo Send(const char* data, std::size_t size, const SockAddr& dest) = 0;
  virtual ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) = 0;
  virtual ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) = 0;
  virtual const UdpSockInfo& GetUdpSockInfo() const = 0;
  virtual UdpSock* GetUdpSockPtr() = 0;
};

// A new UDP socket on the reactor.
std::shared_ptr<IUdpSock> CreateUdpSock(INetManager& reactor);

}  // namespace Network
