// Loopback TCP echo and UDP throughput: the socket engine against a Boost.Asio program of the
// same shape, in the same run. Each side has a server thread and a client thread; a TCP round
// trip is one message written by the client, echoed by the server and read back whole, driven
// from the client's own callbacks. UDP: the benchmark thread sends 200-byte datagrams as fast
// as it can, the receiver's thread counts them. Every case runs twice: with the threads of both
// programs at normal priority (the compared figures) and with both at the real-time priority the
// engine's reactors take by default. The two programs run in alternating blocks (the order
// changing every block), and a compared figure is the median of the blocks' ratios; both have
// the same threads, so elapsed time is compared. After the run, the compared figures as ratio
// lines.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AsioThread.h"
#include "BenchMain.h"
#include "EngineEcho.h"
#include "base/MyThread.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "net/NetManager.h"
#include "net/TcpSock.h"
#include "net/UdpSock.h"

namespace {

using bench::EngineEcho;
using bench::Latch;
using bench::Rounds;

namespace asio = boost::asio;
using asio::ip::tcp;
using asio::ip::udp;

constexpr std::size_t kRecvSize = 8192;  // the engine's default receive packet, mirrored by Asio
constexpr std::size_t kDatagram = 200;
constexpr int kDatagrams = 100000;
constexpr int kUdpBlocks = 7;

constexpr int kBlocks = 15;

// The priority the engine's reactor threads take by default, for the Asio threads of the runs
// that give it to both.
void TakeReactorPriority() { os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, -10); }
// A 64 KiB message with Nagle's algorithm on waits for the peer's delayed acknowledgement
// (about 40 ms a round trip), so that case gets few rounds.
int RoundsFor(std::size_t size, bool noDelay) { return size < 65536 ? 50000 : noDelay ? 20000 : 100; }
int WarmUpFor(std::size_t size, bool noDelay) { return size < 65536 ? 2000 : noDelay ? 200 : 10; }

void RaiseReceiveBuffer(int fd) {
  const int size = 8 << 20;
  if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

// Datagrams sent and received over one or more runs, with the time each side took.
struct UdpRun {
  double sendSeconds = 0, receiveSeconds = 0;
  std::int64_t received = 0, sent = 0;

  void Add(std::uint64_t start, std::uint64_t sentAt, std::uint64_t lastReceived, int count) {
    sendSeconds += static_cast<double>(sentAt - start) / 1e9;
    receiveSeconds += static_cast<double>(std::max(lastReceived, sentAt) - start) / 1e9;
    received += count;
    sent += kDatagrams;
  }
  void Add(const UdpRun& other) {
    sendSeconds += other.sendSeconds;
    receiveSeconds += other.receiveSeconds;
    received += other.received;
    sent += other.sent;
  }
  void Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "sent_per_s"] = static_cast<double>(sent) / sendSeconds;
    state.counters[prefix + "received_per_s"] = static_cast<double>(received) / receiveSeconds;
    state.counters[prefix + "lost"] = static_cast<double>(sent - received);
  }
};

// ---- The socket engine ----

class EngineCounter : public Network::IUdpReceiver {
 public:
  void OnDatagramReceived(Network::IUdpSock*, std::unique_ptr<Network::Packet>, const Network::SockAddr&) override {
    last.store(hrt::GetClock(), std::memory_order_relaxed);
    count.fetch_add(1, std::memory_order_relaxed);
  }
  void OnError(Network::IUdpSock*, ErrInfo err) override { err.Silent(); }
  std::atomic<int> count{0};
  std::atomic<std::uint64_t> last{0};
};

// Waits until every datagram arrived or none arrived for a while.
template <class Counter>
void WaitForDatagrams(Counter& counter) {
  int seen = -1;
  while (counter.count.load() < kDatagrams && counter.count.load() != seen) {
    seen = counter.count.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

// The engine's receiver on one reactor, its sender used from the benchmark thread.
struct EngineUdp {
  explicit EngineUdp(bool realtime)
      : server(L"BenchUdpServer", true, false, realtime), client(L"BenchUdpClient", true, false, realtime) {
    // A free port first, so that the receiver has a receive port.
    Network::UdpSockInfo info;
    info.recvAddr = to = Network::SockAddr(L"127.0.0.1", bench::FreeLoopbackPort(SOCK_DGRAM));
    info.receiver = counter;
    receiver = server.CreateUdpSock();
    ok = receiver->Open(info).IsOk();
    if (ok) RaiseReceiveBuffer(receiver->GetUdpSockPtr()->GetSystemHandle());
    sender = client.CreateUdpSock();
    sender->Open(Network::UdpSockInfo()).Silent();
  }
  ~EngineUdp() {
    receiver.reset();
    sender.reset();
    client.Stop();
    server.Stop();
  }
  void Run(UdpRun& run) {
    counter->count = 0;
    const std::uint64_t start = hrt::GetClock();
    for (int i = 0; i < kDatagrams; ++i) sender->Send(datagram.data(), datagram.size(), to).Silent();
    const std::uint64_t sent = hrt::GetClock();
    WaitForDatagrams(*counter);
    run.Add(start, sent, counter->last.load(), counter->count.load());
  }

  Network::NetManager server, client;
  std::shared_ptr<EngineCounter> counter = std::make_shared<EngineCounter>();
  std::shared_ptr<Network::IUdpSock> receiver, sender;
  Network::SockAddr to;
  const std::string datagram = std::string(kDatagram, 'u');
  bool ok = false;
};

// ---- Boost.Asio ----

class AsioEchoSession : public std::enable_shared_from_this<AsioEchoSession> {
 public:
  explicit AsioEchoSession(tcp::socket socket) : m_socket(std::move(socket)), m_buffer(kRecvSize) {}
  void Read() {
    auto self = shared_from_this();
    m_socket.async_read_some(asio::buffer(m_buffer), [self](boost::system::error_code ec, std::size_t n) {
      if (!ec) self->Write(n);
    });
  }

 private:
  void Write(std::size_t n) {
    auto self = shared_from_this();
    asio::async_write(m_socket, asio::buffer(m_buffer.data(), n), [self](boost::system::error_code ec, std::size_t) {
      if (!ec) self->Read();
    });
  }

  tcp::socket m_socket;
  std::vector<char> m_buffer;
};

class AsioEchoClient {
 public:
  AsioEchoClient(asio::io_context& io, std::size_t size) : socket(io), message(size, 'x'), reply(size) {}

  void Run(int count) {
    done.Reset();
    rounds = Rounds();
    rounds.rtt.reserve(count);
    target = count;
    rounds.start = hrt::GetClock();
    asio::post(socket.get_executor(), [this] { Round(); });
    done.Wait();
  }

  tcp::socket socket;
  Rounds rounds;

 private:
  void Round() {
    sentAt = hrt::GetClock();
    asio::async_write(socket, asio::buffer(message), [this](boost::system::error_code ec, std::size_t) {
      if (ec) return done.Set();
      asio::async_read(socket, asio::buffer(reply), [this](boost::system::error_code ec2, std::size_t) {
        const std::uint64_t now = hrt::GetClock();
        rounds.rtt.push_back(now - sentAt);
        if (ec2 || static_cast<int>(rounds.rtt.size()) == target) {
          rounds.end = now;
          return done.Set();
        }
        Round();
      });
    });
  }

  std::string message;
  std::vector<char> reply;
  Latch done;
  int target = 0;
  std::uint64_t sentAt = 0;
};

// One io_context on a thread of its own, kept busy until destroyed.
// One io_context on a thread of its own, at the reactors' priority or not.
struct AsioThread : bench::AsioThread {
  explicit AsioThread(bool realtime)
      : bench::AsioThread(realtime ? std::function<void()>(TakeReactorPriority) : std::function<void()>()) {}
};

struct AsioEcho {
  AsioEcho(std::size_t size, bool noDelay, bool realtime) : server(realtime), client(realtime), echo(client.io, size) {
    acceptor.async_accept([noDelay](boost::system::error_code ec, tcp::socket socket) {
      if (ec) return;
      socket.set_option(tcp::no_delay(noDelay));
      std::make_shared<AsioEchoSession>(std::move(socket))->Read();
    });
    echo.socket.connect(acceptor.local_endpoint());
    echo.socket.set_option(tcp::no_delay(noDelay));
  }
  ~AsioEcho() {
    client.Stop();
    server.Stop();
  }
  void Run(int count, Rounds& total) {
    echo.Run(count);
    total.Add(echo.rounds);
  }

  AsioThread server, client;
  tcp::acceptor acceptor{server.io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
  AsioEchoClient echo;
};

// One block's sample: seconds per round trip and the block's median round trip.
bench::Sample BlockSample(const Rounds& r) {
  bench::Sample s;
  s.wall = r.seconds / static_cast<double>(r.rtt.size());
  s.cpu = s.wall;
  s.counters["p50_us"] = bench::PercentileUs(r.rtt, 0.5);
  return s;
}

// Both programs in alternating blocks, so that a busy moment of the machine hits both alike.
void TcpEcho(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const bool noDelay = state.range(1) != 0;
  const bool realtime = state.range(2) != 0;
  EngineEcho engine(size, noDelay, realtime);
  AsioEcho boost(size, noDelay, realtime);
  if (!engine.ok) {
    state.SkipWithError("connect failed");
    return;
  }
  Rounds warm;
  engine.Run(WarmUpFor(size, noDelay), warm);
  boost.Run(WarmUpFor(size, noDelay), warm);
  for (auto _ : state) {
    Rounds ours, theirs;
    const int perBlock = RoundsFor(size, noDelay) / kBlocks;
    const bench::PairRounds pairs = bench::PairUp(
        kBlocks,
        [&] {
          Rounds block;
          engine.Run(perBlock, block);
          ours.Add(block);
          return BlockSample(block);
        },
        [&] {
          Rounds block;
          boost.Run(perBlock, block);
          theirs.Add(block);
          return BlockSample(block);
        });
    state.SetIterationTime(ours.seconds + theirs.seconds);
    ours.Report(state, "engine_");
    theirs.Report(state, "asio_");
    bench::Keep("tcp_echo/" + std::to_string(size) + (noDelay ? "/nodelay" : "") + (realtime ? "/rt" : ""), "asio",
                pairs);
  }
}

struct AsioCounter {
  explicit AsioCounter(asio::io_context& io) : socket(io, udp::endpoint(asio::ip::address_v4::loopback(), 0)) {}
  void Receive() {
    socket.async_receive_from(asio::buffer(buffer), from, [this](boost::system::error_code ec, std::size_t) {
      if (ec) return;
      last.store(hrt::GetClock(), std::memory_order_relaxed);
      count.fetch_add(1, std::memory_order_relaxed);
      Receive();
    });
  }
  udp::socket socket;
  udp::endpoint from;
  std::vector<char> buffer = std::vector<char>(1472);
  std::atomic<int> count{0};
  std::atomic<std::uint64_t> last{0};
};

struct AsioUdp {
  explicit AsioUdp(bool realtime) : server(realtime) {
    RaiseReceiveBuffer(counter.socket.native_handle());
    asio::post(server.io, [this] { counter.Receive(); });
  }
  ~AsioUdp() { server.Stop(); }
  void Run(UdpRun& run) {
    counter.count = 0;
    const std::uint64_t start = hrt::GetClock();
    for (int i = 0; i < kDatagrams; ++i) sender.send_to(asio::buffer(datagram), to);
    const std::uint64_t sent = hrt::GetClock();
    WaitForDatagrams(counter);
    run.Add(start, sent, counter.last.load(), counter.count.load());
  }

  AsioThread server;
  AsioCounter counter{server.io};
  asio::io_context senderIo;
  udp::socket sender{senderIo, udp::endpoint(udp::v4(), 0)};
  const udp::endpoint to = counter.socket.local_endpoint();
  const std::string datagram = std::string(kDatagram, 'u');
};

// Both programs in alternating blocks, as for TCP: seconds until the last datagram arrived, per
// datagram received.
void UdpThroughput(benchmark::State& state) {
  const bool realtime = state.range(0) != 0;
  EngineUdp engine(realtime);
  AsioUdp boost(realtime);
  if (!engine.ok) {
    state.SkipWithError("open failed");
    return;
  }
  auto sample = [](const UdpRun& r) {
    bench::Sample s;
    s.wall = s.cpu = r.receiveSeconds / static_cast<double>(std::max<std::int64_t>(r.received, 1));
    return s;
  };
  for (auto _ : state) {
    UdpRun ours, theirs;
    const bench::PairRounds pairs = bench::PairUp(
        kUdpBlocks,
        [&] {
          UdpRun block;
          engine.Run(block);
          ours.Add(block);
          return sample(block);
        },
        [&] {
          UdpRun block;
          boost.Run(block);
          theirs.Add(block);
          return sample(block);
        });
    state.SetIterationTime(ours.receiveSeconds + theirs.receiveSeconds);
    ours.Report(state, "engine_");
    theirs.Report(state, "asio_");
    bench::Keep(std::string("udp_receive") + (realtime ? "/rt" : ""), "asio", pairs);
  }
}

}  // namespace

// Second argument 1: TCP_NODELAY on both ends of both programs. The engine leaves Nagle's
// algorithm on, so its own figures are those with 0. Third: real-time priority for both.
BENCHMARK(TcpEcho)
    ->ArgNames({"size", "nodelay", "rt"})
    ->ArgsProduct({{64, 1024, 65536}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UdpThroughput)->ArgName("rt")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The engine's debug log goes to a folder of its own, removed at the end.
int main(int argc, char** argv) {
  return bench::RunInScratchFolder(argc, argv, "net", {}, [](const KeepingReporter& r) {
    // The engine's own setting (Nagle on) at normal priority.
    PrintRatio("net.tcp64_msgs_vs_asio", r.Paired("tcp_echo/64"));
    PrintRatio("net.tcp64_p50_vs_asio", r.PairedCounter("tcp_echo/64", "p50_us", "p50_us"));
    PrintRatio("net.tcp1k_msgs_vs_asio", r.Paired("tcp_echo/1024"));
    PrintRatio("net.udp_receive_vs_asio", r.Paired("udp_receive"));
  });
}
