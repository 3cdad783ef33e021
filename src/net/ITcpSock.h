// A TCP connection as its users see it: the open parameters, the callback receiver and the
// socket interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "net/TlsSockParams.h"

namespace Network {

class INetManager;
class ITcpSock;

enum TcpConnectState : int { Disconnected = 0, Connecting = 1, Connected = 2 };

// Gets a connection's events; held by the socket only weakly, so a receiver that is gone is
// skipped. Errors handed over are silent: the receiver decides whether to log them.
class ITcpSockManager {
 public:
  virtual ~ITcpSockManager() = default;
  // An outgoing connection is established.
  virtual void OnConnect(ITcpSock* sock) = 0;
  // One received piece; its data size is the number of bytes.
  virtual void OnDataReceived(ITcpSock* sock, const std::shared_ptr<Packet>& packet) = 0;
  virtual void OnError(ITcpSock* sock, const ErrInfo& err) = 0;
  // The peer closed or the connection broke.
  virtual void OnClose(ITcpSock* sock, const ErrInfo& err) { OnError(sock, err); }
};

struct TcpSockInfo {
  SockAddr localAddr;                   // bound before connecting when set
  SockAddr remoteAddr;                  // the peer
  std::uint32_t sendPacketSize = 8192;  // largest packet Send of a byte buffer makes
  std::uint32_t recvPacketSize = 8192;  // buffer of every packet read
  std::uint32_t loadFactor = 1000;
  std::weak_ptr<ITcpSockManager> sockManager;
  bool secure = false;  // listening template only: accepted connections are TLS
  TlsSockParams tls;    // TLS connections only
};

class ITcpSock {
 public:
  virtual ~ITcpSock() = default;
  virtual INetManager* GetNetManager() = 0;
  // Starts a non-blocking connect; OnConnect follows from the reactor's thread.
  virtual ErrInfo Open(const TcpSockInfo& info) = 0;
  // Queued data is dropped; the receiver is not called.
  virtual void Close() = 0;
  // Success means queued, not written.
  virtual ErrInfo Send(const void* data, std::size_t len) = 0;
  virtual ErrInfo Send(std::shared_ptr<Packet>* packets, std::size_t count) = 0;
  virtual ErrInfo Send(std::shared_ptr<Packet> packet) = 0;
  virtual const TcpSockInfo& GetTcpSockInfo() const = 0;
  virtual int GetConnectState() const = 0;
  virtual void LogRecord(const wchar_t* text) = 0;
  virtual std::size_t GetQueueSize() = 0;
  virtual bool IsHandleValid() const = 0;
  // Why the server's certificate was refused, when this connection refused it; else empty.
  virtual std::wstring GetRefusedCertificateReason() const { return {}; }
};

}  // namespace Network
