// The listening TCP socket: accepts one connection per accept event, places it on its own
// reactor or the least loaded one of its multi-reactor, and announces it to its receiver (a TLS
// connection only once its handshake is complete).
#pragma once

#include <memory>

#include "net/BaseSock.h"
#include "net/ITcpListenSock.h"

namespace Network {

class TcpSock;

class TcpListenSock : public ITcpListenSock, public BaseSock, public std::enable_shared_from_this<TcpListenSock> {
 public:
  static constexpr int kBacklog = 4096;

  explicit TcpListenSock(INetManagerImpl& reactor);
  ~TcpListenSock() override;

  // ITcpListenSock
  INetManager* GetNetManager() override { return &m_reactor; }
  ErrInfo Open(const TcpListenSockInfo& info) override;
  void Close() override;

  // BaseSock
  std::shared_ptr<BaseSock> SharedFromThis() override { return shared_from_this(); }
  // Accepts at most one connection; true when one was accepted and handed on.
  bool HandleSocketEvents(unsigned int events) override;
  int GetType() const override { return SockTypeTcpListen; }
  unsigned int GetHandlerEventMask() const override { return FD_ACCEPT; }
  std::uint32_t GetLoadFactor() const override { return m_sockInfo.loadFactor; }

 protected:
  void implOnError(const ErrInfo& err) override;
  void implOnClose(const ErrInfo&) override {}

 private:
  bool AcceptOne();
  // A connected socket over an accepted descriptor: a TLS one when the template asks for it.
  static std::shared_ptr<TcpSock> MakeAccepted(INetManagerImpl& reactor, int fd, const TcpSockInfo& model);
  // Starts the server-side handshake; the announcement waits for its completion.
  bool StartSecure(const std::shared_ptr<TcpSock>& sock);
  // The reactor that takes the next accepted connection.
  INetManagerImpl& TargetReactor();
  // Tells the receiver of the new connection; closes it when there is no receiver or it is
  // refused. Runs under the new connection's lock.
  bool Announce(const std::shared_ptr<TcpSock>& sock);
  std::shared_ptr<ITcpListenSockManager> LockListenManager();

  TcpListenSockInfo m_sockInfo;
};

}  // namespace Network
