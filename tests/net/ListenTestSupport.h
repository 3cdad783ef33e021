// Helpers for the listening-socket tests: a receiver that records the connections it is
// offered, a listener on 127.0.0.1 on a running reactor, and a plain POSIX client.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <vector>

#include "NetTestSupport.h"
#include "net/ITcpListenSock.h"
#include "net/NetManager.h"
#include "net/TcpListenSock.h"

namespace test {

// Keeps every connection it is offered (a receiver owns its sockets) and hands each a recorder
// of its own, or rejects them all.
class ListenRecorder : public Network::ITcpListenSockManager {
 public:
  std::weak_ptr<Network::ITcpSockManager> OnAccept(Network::ITcpListenSock*,
                                                   const std::shared_ptr<Network::ITcpSock>& sock) override {
    if (onAccept) onAccept(sock.get());
    std::lock_guard<std::mutex> lock(mutex);
    sockets.push_back(sock);
    if (reject) return {};
    receivers.push_back(std::make_shared<TcpRecorder>());
    return receivers.back();
  }
  void OnError(Network::ITcpListenSock*, const ErrInfo& err) override {
    std::lock_guard<std::mutex> lock(mutex);
    errors.push_back(err.GetErrorStr());
  }

  std::size_t Accepted() {
    std::lock_guard<std::mutex> lock(mutex);
    return sockets.size();
  }
  std::shared_ptr<Network::ITcpSock> Socket(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return i < sockets.size() ? sockets[i] : nullptr;
  }
  std::shared_ptr<TcpRecorder> Receiver(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return i < receivers.size() ? receivers[i] : nullptr;
  }

  std::mutex mutex;
  bool reject = false;
  std::vector<std::shared_ptr<Network::ITcpSock>> sockets;
  std::vector<std::shared_ptr<TcpRecorder>> receivers;
  std::vector<std::wstring> errors;
  std::function<void(Network::ITcpSock*)> onAccept;
};

// A listening socket on 127.0.0.1 with an ephemeral port, on a running reactor.
struct LiveListener {
  explicit LiveListener(Network::TcpListenSockInfo info = {}, bool open = true) {
    info.localAddr = LoopbackAddr(0);
    info.listenSockManager = manager;
    listen = reactor.CreateTcpListenSock();
    if (!open) return;
    ErrInfo err = listen->Open(info);
    opened = err.IsOk();
    err.Silent();
    if (opened) port = LocalPort(Handle());
  }
  ~LiveListener() {
    {
      // The receivers' sockets are released before the reactor goes.
      std::lock_guard<std::mutex> lock(manager->mutex);
      manager->sockets.clear();
    }
    listen.reset();
    reactor.Stop();
  }
  int Handle() const { return static_cast<Network::TcpListenSock*>(listen.get())->GetSystemHandle(); }

  Network::NetManager reactor{L"listen", true, false};
  std::shared_ptr<ListenRecorder> manager = std::make_shared<ListenRecorder>();
  std::shared_ptr<Network::ITcpListenSock> listen;
  bool opened = false;
  std::uint16_t port = 0;
};

// A blocking TCP connection to 127.0.0.1:`port`; -1 when it fails.
inline int ConnectTo(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True once the peer has closed `fd` (bounded wait); data that arrives first is skipped.
inline bool WaitForPeerClose(int fd, int limitMs = 10000) {
  char buf[4096];
  for (;;) {
    if (!PollFor(fd, POLLIN, limitMs)) return false;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return true;
  }
}

}  // namespace test
