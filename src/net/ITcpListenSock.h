// A listening TCP socket as its users see it: the open parameters, the callback receiver that
// is told of each new connection, and the socket interface.
#pragma once

#include <memory>

#include "base/ErrInfo.h"
#include "net/ITcpSock.h"

namespace Network {

class INetManager;
class ITcpListenSock;

// Gets a listening socket's events; held by the socket only weakly.
class ITcpListenSockManager {
 public:
  virtual ~ITcpListenSockManager() = default;
  // A new connection (a TLS one once its handshake is complete). The result receives the new
  // connection's events; an empty or expired result rejects it, and it is closed.
  virtual std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock* listenSock,
                                                  const std::shared_ptr<ITcpSock>& sock) = 0;
  virtual void OnError(ITcpListenSock* listenSock, const ErrInfo& err) = 0;
};

// `localAddr` is the listening address; the whole TcpSockInfo is the template of every accepted
// connection (its `remoteAddr` becomes the peer's); `secure` makes them TLS connections.
struct TcpListenSockInfo : TcpSockInfo {
  std::weak_ptr<ITcpListenSockManager> listenSockManager;
};

class ITcpListenSock {
 public:
  virtual ~ITcpListenSock() = default;
  virtual INetManager* GetNetManager() = 0;
  // For a socket without a descriptor; a closed listening socket is not opened again.
  virtual ErrInfo Open(const TcpListenSockInfo& info) = 0;
  // Connections accepted earlier stay as they are.
  virtual void Close() = 0;
};

}  // namespace Network
