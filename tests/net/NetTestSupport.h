// Helpers for the socket-engine tests: bounded waiting, a bare socket for driving the reactor,
// a plain POSIX TCP peer on 127.0.0.1, and receivers that record what they get.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/BaseSock.h"
#include "net/ITcpSock.h"
#include "net/IUdpSock.h"

namespace test {

// Polls `done` every millisecond for at most `limit`; true once it holds.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A socket's owner holds its own lock (`held`) and closes the socket while one of the socket's
// calls into it waits for that lock, having set `entered`. True when the close went through:
// the socket did not hold its own lock around the call. Otherwise both would wait for ever; the
// owner's lock is let go after 20 s, which ends the wait.
inline bool CloseWhileACallbackWaits(std::unique_lock<std::mutex>& held, const std::atomic<bool>& entered,
                                     const std::function<void()>& close) {
  if (!WaitUntil([&] { return entered.load(); })) return false;
  auto closing = std::async(std::launch::async, close);
  const bool went = closing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  held.unlock();
  closing.wait();
  return went;
}

// A socket of no particular kind with a real descriptor, recording what the reactor does to it.
// It drains its descriptor on FD_READ, so a level-triggered reactor does not keep waking for it.
class TestSock : public Network::BaseSock, public std::enable_shared_from_this<TestSock> {
 public:
  explicit TestSock(Network::INetManagerImpl& reactor, bool withHandle = true, int type = 0, unsigned int mask = 0)
      : BaseSock(reactor, L"TestSock"), m_type(type), m_mask(mask) {
    if (withHandle) SetSystemHandle(::socket(AF_INET, SOCK_DGRAM, 0));
  }
  ~TestSock() override { doClose(); }

  std::shared_ptr<BaseSock> SharedFromThis() override { return shared_from_this(); }
  void Close() override { doClose(); }
  int GetType() const override { return m_type; }
  unsigned int GetHandlerEventMask() const override { return m_mask; }
  bool HandleSocketEvents(unsigned int events) override {
    if (events & Network::FD_READ) {
      char buf[2048];
      while (::recv(GetSystemHandle(), buf, sizeof buf, MSG_DONTWAIT) >= 0) {
      }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handled.push_back(events);
    return true;
  }
  std::uint32_t GetLoadFactor() const override { return load; }
  std::uint32_t load = 10;
  void OnTimerEvent() override { ++timerEvents; }
  bool DoClose() { return doClose(); }
  std::vector<unsigned int> Handled() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handled;
  }

  std::atomic<int> timerEvents{0};

 protected:
  void implOnError(const ErrInfo&) override {}
  void implOnClose(const ErrInfo&) override {}

 private:
  const int m_type;
  const unsigned int m_mask;
  std::mutex m_mutex;
  std::vector<unsigned int> m_handled;
};

// Runs `body` while another thread holds the socket's lock, as the reactor does while it handles
// the socket: the connection is busy, so sends queue.
inline void WhileBusy(Network::BaseSock& sock, const std::function<void()>& body) {
  std::promise<void> held, release;
  std::thread holder([&] {
    Network::LockGuard lock(sock);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  body();
  release.set_value();
  holder.join();
}

inline sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

inline std::uint16_t LocalPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// A UDP port on 127.0.0.1 that was free a moment ago.
inline std::uint16_t FreeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = Loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  const std::uint16_t port = LocalPort(fd);
  ::close(fd);
  return port;
}

inline Network::SockAddr LoopbackAddr(std::uint16_t port) { return Network::SockAddr(L"127.0.0.1", port); }

// A socket the code under test binds itself, to a port FreeUdpPort gave: another program can bind
// that port between the two (the engine's receive sockets bind a fixed port, never one of the
// system's choosing), and the bind then fails. `open(port)` (true once bound) is tried with fresh
// ports until one holds, so that no test runs on a port another program took.
inline constexpr int kUdpPortChoices = 8;
template <class Open>
bool OpenOnFreeUdpPort(Open&& open) {
  for (int choice = 0; choice < kUdpPortChoices; ++choice)
    if (open(FreeUdpPort())) return true;
  return false;
}
// The engine's UDP socket opened to receive on a free port of 127.0.0.1 (`info.recvAddr` then
// names it); a bind that failed on a port taken meanwhile is not an error of the test's.
inline bool OpenUdpOnFreePort(Network::IUdpSock& sock, Network::UdpSockInfo& info) {
  return OpenOnFreeUdpPort([&](std::uint16_t port) {
    info.recvAddr = LoopbackAddr(port);
    ErrInfo err = sock.Open(info);
    if (err.IsOk()) return true;
    err.Silent();
    return false;
  });
}

// Waits (bounded) until `fd` reports one of `events`.
inline bool PollFor(int fd, short events, int limitMs = 10000) {
  pollfd p{fd, events, 0};
  return ::poll(&p, 1, limitMs) > 0 && (p.revents & events);
}

// A blocking TCP listener on 127.0.0.1 with an ephemeral port.
class PosixListener {
 public:
  PosixListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = Loopback(0);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 16);
  }
  ~PosixListener() { ::close(m_fd); }
  std::uint16_t Port() const { return LocalPort(m_fd); }
  Network::SockAddr Addr() const { return LoopbackAddr(Port()); }
  // The accepted descriptor, or -1 when none came in time.
  int Accept(int limitMs = 10000) {
    if (!PollFor(m_fd, POLLIN, limitMs)) return -1;
    return ::accept(m_fd, nullptr, nullptr);
  }

 private:
  int m_fd;
};

// Reads exactly `count` bytes (bounded by `limitMs` per wait); returns what arrived.
inline std::string ReadExactly(int fd, std::size_t count, int limitMs = 10000) {
  std::string out;
  char buf[65536];
  while (out.size() < count) {
    if (!PollFor(fd, POLLIN, limitMs)) break;
    const ssize_t n = ::recv(fd, buf, std::min(sizeof buf, count - out.size()), 0);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

inline void WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

inline std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return s;
}

// Records every call of a TCP socket's receiver, in order.
class TcpRecorder : public Network::ITcpSockManager {
 public:
  void OnConnect(Network::ITcpSock* sock) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back("connect");
    if (onConnect) onConnect(sock);
  }
  void OnDataReceived(Network::ITcpSock* sock, const std::shared_ptr<Network::Packet>& packet) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back("data");
      pieces.push_back(packet->GetDataSize());
      data.append(packet->GetDataPtr(), packet->GetDataSize());
    }
    if (onData) onData(sock, packet);
  }
  void OnError(Network::ITcpSock*, const ErrInfo& err) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back("error");
    errors.push_back(err.GetErrorStr());
  }
  void OnClose(Network::ITcpSock* sock, const ErrInfo& err) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back("close");
      closes.push_back(err.GetErrorStr());
    }
    if (onClose) onClose(sock);
  }

  std::size_t DataSize() {
    std::lock_guard<std::mutex> lock(mutex);
    return data.size();
  }
  std::size_t Count(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex);
    std::size_t n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<std::size_t> pieces;
  std::string data;
  std::vector<std::wstring> errors;
  std::vector<std::wstring> closes;
  std::function<void(Network::ITcpSock*)> onConnect;
  std::function<void(Network::ITcpSock*, const std::shared_ptr<Network::Packet>&)> onData;
  std::function<void(Network::ITcpSock*)> onClose;
};

// Records the datagrams, errors and closes a UDP socket hands over.
class UdpRecorder : public Network::IUdpReceiver {
 public:
  struct Datagram {
    std::string data;
    Network::SockAddr from;
  };

  void OnDatagramReceived(Network::IUdpSock* sock, std::unique_ptr<Network::Packet> packet,
                          const Network::SockAddr& from) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      datagrams.push_back({std::string(packet->GetDataPtr(), packet->GetDataSize()), from});
    }
    if (onDatagram) onDatagram(sock);
  }
  void OnError(Network::IUdpSock*, ErrInfo err) override {
    std::lock_guard<std::mutex> lock(mutex);
    errors.push_back(err.GetErrorStr());
  }
  void OnClose(Network::IUdpSock*, ErrInfo err) override {
    std::lock_guard<std::mutex> lock(mutex);
    closes.push_back(err.GetErrorStr());
  }
  std::size_t Received() {
    std::lock_guard<std::mutex> lock(mutex);
    return datagrams.size();
  }

  std::mutex mutex;
  std::vector<Datagram> datagrams;
  std::vector<std::wstring> errors;
  std::vector<std::wstring> closes;
  std::function<void(Network::IUdpSock*)> onDatagram;
};

}  // namespace test

#include "net/NetManager.h"
#include "net/TcpSock.h"

namespace test {

// An outgoing TCP connection to a plain POSIX peer on a reactor that is not started: the test
// hands the socket its events itself.
struct ManualTcpConnection {
  explicit ManualTcpConnection(Network::TcpSockInfo info = {}, bool connect = true) {
    info.remoteAddr = listener.Addr();
    if (!info.sockManager.lock()) info.sockManager = recorder;
    sock = reactor.CreateTcpSock();
    tcp = static_cast<Network::TcpSock*>(sock.get());
    opened = sock->Open(info).IsOk();
    peer = listener.Accept();
    if (connect && opened && PollFor(tcp->GetSystemHandle(), POLLOUT)) tcp->HandleSocketEvents(Network::FD_CONNECT);
  }
  ~ManualTcpConnection() {
    sock.reset();
    if (peer != -1) ::close(peer);
  }

  Network::NetManager reactor{L"manual", false, false};
  PosixListener listener;
  std::shared_ptr<TcpRecorder> recorder = std::make_shared<TcpRecorder>();
  std::shared_ptr<Network::ITcpSock> sock;
  Network::TcpSock* tcp = nullptr;
  bool opened = false;
  int peer = -1;
};

}  // namespace test

namespace test {

// An outgoing TCP connection to a plain POSIX peer on a running reactor, once its connect
// event has come.
struct LiveTcpConnection {
  explicit LiveTcpConnection(Network::TcpSockInfo info = {}) {
    info.remoteAddr = listener.Addr();
    info.sockManager = recorder;
    sock = reactor.CreateTcpSock();
    tcp = static_cast<Network::TcpSock*>(sock.get());
    if (!sock->Open(info).IsOk()) return;
    peer = listener.Accept();
    connected = peer != -1 && WaitUntil([&] { return recorder->Count("connect") == 1; });
  }
  ~LiveTcpConnection() {
    sock.reset();
    if (peer != -1) ::close(peer);
    reactor.Stop();
  }

  Network::NetManager reactor{L"live", true, false};
  PosixListener listener;
  std::shared_ptr<TcpRecorder> recorder = std::make_shared<TcpRecorder>();
  std::shared_ptr<Network::ITcpSock> sock;
  Network::TcpSock* tcp = nullptr;
  int peer = -1;
  bool connected = false;
};

}  // namespace test
