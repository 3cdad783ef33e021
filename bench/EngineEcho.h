// The socket engine's loopback TCP echo, shared by the benchmarks that compare against it: a
// client socket on one reactor and its accepted peer on another; a round trip is one message
// written by the client, echoed by the peer and read back whole, driven from the client's own
// callbacks. Round-trip times are collected with the time the runs took.
#pragma once

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/hrt.h"
#include "net/NetManager.h"
#include "net/TcpSock.h"

namespace bench {

// A port on 127.0.0.1 (SOCK_STREAM or SOCK_DGRAM) that was free a moment ago.
inline std::uint16_t FreeLoopbackPort(int type) {
  const int probe = ::socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(probe);
  return ntohs(a.sin_port);
}

// Round-trip percentile in microseconds (q from 0 to 1).
inline double PercentileUs(std::vector<std::uint64_t> rtt, double q) {
  if (rtt.empty()) return 0.0;
  std::sort(rtt.begin(), rtt.end());
  return static_cast<double>(rtt[static_cast<std::size_t>(q * static_cast<double>(rtt.size() - 1))]) / 1000.0;
}

struct Latch {
  std::mutex mutex;
  std::condition_variable cond;
  bool done = false;
  void Set() {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    cond.notify_all();
  }
  bool Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
    std::unique_lock<std::mutex> lock(mutex);
    return cond.wait_for(lock, limit, [&] { return done; });
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex);
    done = false;
  }
};

// Round-trip times of one or more runs, and the time they took.
struct Rounds {
  std::vector<std::uint64_t> rtt;
  std::uint64_t start = 0, end = 0;
  double seconds = 0;

  void Add(const Rounds& run) {
    rtt.insert(rtt.end(), run.rtt.begin(), run.rtt.end());
    seconds += static_cast<double>(run.end - run.start) / 1e9;
  }
  void Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "msgs_per_s"] = static_cast<double>(rtt.size()) / seconds;
    state.counters[prefix + "p50_us"] = PercentileUs(rtt, 0.50);
    state.counters[prefix + "p99_us"] = PercentileUs(rtt, 0.99);
  }
};

class EngineEchoServer : public Network::ITcpSockManager {
 public:
  void OnConnect(Network::ITcpSock*) override {}
  void OnDataReceived(Network::ITcpSock* sock, const std::shared_ptr<Network::Packet>& packet) override {
    sock->Send(packet).Silent();
  }
  void OnError(Network::ITcpSock* sock, const ErrInfo& err) override {
    err.Silent();
    sock->Close();
  }
};

// The rounds of one run, driven from the callback that receives each answer: an answer ends
// a round and, until the count is reached, the next message starts the next one.
struct RoundLoop {
  // From the benchmark thread, just before the first message goes.
  void Begin(int count) {
    done.Reset();
    rounds = Rounds();
    rounds.rtt.reserve(static_cast<std::size_t>(count));
    target = count;
    rounds.start = sentAt = hrt::GetClock();
  }
  // An answer arrived; true when the next message is to go now.
  bool Answered() {
    const std::uint64_t now = hrt::GetClock();
    rounds.rtt.push_back(now - sentAt);
    if (static_cast<int>(rounds.rtt.size()) == target) {
      rounds.end = now;
      done.Set();
      return false;
    }
    sentAt = now;
    return true;
  }

  Rounds rounds;
  Latch done;
  int target = 0;
  std::uint64_t sentAt = 0;
};

class EngineEchoClient : public Network::ITcpSockManager {
 public:
  void OnConnect(Network::ITcpSock*) override { connected.Set(); }
  void OnDataReceived(Network::ITcpSock* sock, const std::shared_ptr<Network::Packet>& packet) override {
    got += packet->GetDataSize();
    if (got < message.size()) return;
    got = 0;
    if (loop.Answered()) sock->Send(message.data(), message.size()).Silent();
  }
  void OnError(Network::ITcpSock*, const ErrInfo& err) override { err.Silent(); }

  // From the benchmark thread; the later rounds start from the callbacks.
  void Run(Network::ITcpSock& sock, int count) {
    got = 0;
    loop.Begin(count);
    sock.Send(message.data(), message.size()).Silent();
    loop.done.Wait();
  }

  std::string message;
  RoundLoop loop;
  Latch connected;
  std::size_t got = 0;
};

// One engine connection: client socket on one reactor, its accepted peer on another; the
// reactors' threads at real-time priority or not.
struct EngineEcho {
  explicit EngineEcho(std::size_t size, bool noDelay, bool realtime = true)
      : server(L"BenchEchoServer", true, false, realtime), client(L"BenchEchoClient", true, false, realtime) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    clientManager->message.assign(size, 'x');
    sock = client.CreateTcpSock();
    Network::TcpSockInfo info;
    info.remoteAddr = Network::SockAddr(L"127.0.0.1", ntohs(addr.sin_port));
    info.sockManager = clientManager;
    ok = sock->Open(info).IsOk();
    // The accepting side, as a listening socket would hand it over.
    Network::TcpSockInfo accepted;
    accepted.sockManager = serverManager;
    peer = std::make_shared<Network::TcpSock>(server, ::accept(listener, nullptr, nullptr), accepted);
    ::close(listener);
    server.AddSocketToService(peer);
    server.NotifySocketOpened(*peer);
    if (noDelay) {
      const int one = 1;
      setsockopt(peer->GetSystemHandle(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      setsockopt(static_cast<Network::TcpSock*>(sock.get())->GetSystemHandle(), IPPROTO_TCP, TCP_NODELAY, &one,
                 sizeof one);
    }
    clientManager->connected.Wait();
  }
  ~EngineEcho() {
    sock.reset();
    peer.reset();
    client.Stop();
    server.Stop();
  }
  void Run(int count, Rounds& total) {
    clientManager->Run(*sock, count);
    total.Add(clientManager->loop.rounds);
  }

  Network::NetManager server, client;
  std::shared_ptr<EngineEchoClient> clientManager = std::make_shared<EngineEchoClient>();
  std::shared_ptr<EngineEchoServer> serverManager = std::make_shared<EngineEchoServer>();
  std::shared_ptr<Network::ITcpSock> sock;
  std::shared_ptr<Network::TcpSock> peer;
  bool ok = false;
};

}  // namespace bench
