// TLS over loopback through the socket engine's own listening and connection sockets, beside
// Boost.Asio's ssl::stream doing the same (the TLS stream a C++ user would pick: one io_context
// thread a side, as the engine has one reactor a side), and beside plain TCP through the engine:
// bulk throughput (one client streams 64 KiB blocks to its accepted peer, at most 4 MiB in
// flight for the engine; Asio's write chain keeps one block in flight) and connection set-up
// (connect, handshake, until both ends have been told, then close). Certificates are an ECDSA
// P-256 server certificate signed by a test CA, made with the openssl command line in a
// temporary working folder; both clients verify the chain and the address. For scale, OpenSSL's
// own handshakes between two memory buffers in one thread are timed too. Every figure is the
// median of paired blocks (ours and the peer's in turn). A connection that fails ends the
// program with an error.
#include <benchmark/benchmark.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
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
#include "KeepingReporter.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "net/ITcpListenSock.h"
#include "net/NetManager.h"
#include "net/TcpListenSock.h"

namespace {

std::string g_caFile;

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kWindow = 4 * 1024 * 1024;
constexpr std::size_t kBlockBytes = 32ull * 1024 * 1024;  // streamed per block of a pair
constexpr int kBlocks = 9;
constexpr int kHandshakes = 40;  // per block of a pair
constexpr auto kPatience = std::chrono::seconds(10);

// Counts what its connections receive; the benchmark thread waits for a target.
class Sink : public Network::ITcpSockManager {
 public:
  void OnConnect(Network::ITcpSock*) override { Bump(connects); }
  void OnDataReceived(Network::ITcpSock*, const std::shared_ptr<Network::Packet>& packet) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      received += packet->GetDataSize();
    }
    cond.notify_all();
  }
  void OnError(Network::ITcpSock*, const ErrInfo& err) override { err.Silent(); }
  void OnClose(Network::ITcpSock*, const ErrInfo& err) override { err.Silent(); }

  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock<std::mutex> lock(mutex);
    return cond.wait_for(lock, kPatience, pred);
  }
  void Bump(std::size_t& counter) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++counter;
    }
    cond.notify_all();
  }

  std::mutex mutex;
  std::condition_variable cond;
  std::size_t received = 0;
  std::size_t connects = 0;
  std::size_t accepts = 0;
};

// Takes every connection into the sink and keeps it until the benchmark closes it.
class Acceptor : public Network::ITcpListenSockManager {
 public:
  explicit Acceptor(std::shared_ptr<Sink> sink) : m_sink(std::move(sink)) {}
  std::weak_ptr<Network::ITcpSockManager> OnAccept(Network::ITcpListenSock*,
                                                   const std::shared_ptr<Network::ITcpSock>& sock) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      sockets.push_back(sock);
    }
    m_sink->Bump(m_sink->accepts);
    return m_sink;
  }
  void OnError(Network::ITcpListenSock*, const ErrInfo& err) override { err.Silent(); }
  void CloseAll() {
    std::vector<std::shared_ptr<Network::ITcpSock>> all;
    {
      std::lock_guard<std::mutex> lock(mutex);
      all.swap(sockets);
    }
    for (auto& sock : all) sock->Close();
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<Network::ITcpSock>> sockets;

 private:
  std::shared_ptr<Sink> m_sink;
};

// A listener and its clients, plain or TLS, each side on a reactor of its own.
struct Loopback {
  explicit Loopback(bool tls) : secure(tls) {
    Network::TcpListenSockInfo info;
    info.localAddr = Network::SockAddr(L"127.0.0.1", 0);
    info.secure = secure;
    info.listenSockManager = acceptor;
    listen = server.CreateTcpListenSock();
    ok = listen->Open(info).IsOk();
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(static_cast<Network::TcpListenSock*>(listen.get())->GetSystemHandle(),
                reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~Loopback() {
    acceptor->CloseAll();
    listen.reset();
    client.Stop();
    server.Stop();
  }

  // One connection, once both ends have been told of it.
  std::shared_ptr<Network::ITcpSock> Connect() {
    std::size_t connects = 0, accepts = 0;
    {
      std::lock_guard<std::mutex> lock(serverSink->mutex);
      accepts = serverSink->accepts;
    }
    {
      std::lock_guard<std::mutex> lock(clientSink->mutex);
      connects = clientSink->connects;
    }
    auto sock = secure ? client.CreateTcpSecureSock() : client.CreateTcpSock();
    Network::TcpSockInfo info;
    info.remoteAddr = Network::SockAddr(L"127.0.0.1", port);
    info.sockManager = clientSink;
    info.tls.caFile = g_caFile;
    if (!sock->Open(info).IsOk()) return nullptr;
    if (!clientSink->WaitFor([&] { return clientSink->connects > connects; })) return nullptr;
    if (!serverSink->WaitFor([&] { return serverSink->accepts > accepts; })) return nullptr;
    return sock;
  }

  // Seconds to stream `bytes` to the accepted end.
  double Stream(Network::ITcpSock& sock, std::size_t bytes) {
    const std::string block(kBlock, 'x');
    std::size_t base = 0;
    {
      std::lock_guard<std::mutex> lock(serverSink->mutex);
      base = serverSink->received;
    }
    const std::uint64_t start = hrt::GetClock();
    for (std::size_t sent = 0; sent < bytes; sent += kBlock) {
      if (!serverSink->WaitFor([&] { return base + sent - serverSink->received <= kWindow; })) return 0;
      sock.Send(block.data(), block.size()).Silent();
    }
    if (!serverSink->WaitFor([&] { return serverSink->received >= base + bytes; })) return 0;
    return static_cast<double>(hrt::GetClock() - start) / 1e9;
  }

  // Seconds for `count` connections made and closed one after the other.
  double Connections(int count) {
    const std::uint64_t start = hrt::GetClock();
    for (int i = 0; i < count; ++i) {
      auto sock = Connect();
      if (!sock) return 0;
      sock->Close();
      acceptor->CloseAll();
    }
    return static_cast<double>(hrt::GetClock() - start) / 1e9;
  }

  const bool secure;
  Network::NetManager server{secure ? L"bench-tls-server" : L"bench-tcp-server", true, false};
  Network::NetManager client{secure ? L"bench-tls-client" : L"bench-tcp-client", true, false};
  std::shared_ptr<Sink> serverSink = std::make_shared<Sink>();
  std::shared_ptr<Sink> clientSink = std::make_shared<Sink>();
  std::shared_ptr<Acceptor> acceptor = std::make_shared<Acceptor>(serverSink);
  std::shared_ptr<Network::ITcpListenSock> listen;
  std::uint16_t port = 0;
  bool ok = false;
};

// ---- the peer: Boost.Asio ssl::stream ----

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::ip::tcp;

using bench::AsioThread;

using SslStream = ssl::stream<tcp::socket>;

struct AsioTls {
  AsioTls() {
    const std::string certs = text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/certs/json/";
    boost::system::error_code ec;
    serverContext.use_certificate_chain_file(certs + "server.pem", ec);
    if (!ec) serverContext.use_private_key_file(certs + "server.key", ssl::context::pem, ec);
    if (!ec) clientContext.load_verify_file(g_caFile, ec);
    clientContext.set_verify_mode(ssl::verify_peer);
    ok = !ec;
    Accept();
  }
  ~AsioTls() {
    client.Stop();
    server.Stop();
  }

  // One client connection, once both ends finished the handshake; null when it failed.
  std::shared_ptr<SslStream> Connect() {
    std::size_t accepts = 0, connects = 0;
    {
      std::lock_guard<std::mutex> lock(sink.mutex);
      accepts = sink.accepts;
      connects = sink.connects;
    }
    auto stream = std::make_shared<SslStream>(client.io, clientContext);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(stream->native_handle()), "127.0.0.1");
    asio::post(client.io, [this, stream] {
      stream->lowest_layer().async_connect(acceptor.local_endpoint(), [this, stream](boost::system::error_code ec) {
        if (ec) return Failed();
        stream->async_handshake(ssl::stream_base::client, [this, stream](boost::system::error_code e) {
          if (e) return Failed();
          sink.Bump(sink.connects);
        });
      });
    });
    if (!sink.WaitFor([&] { return failed || (sink.connects > connects && sink.accepts > accepts); }) || failed)
      return nullptr;
    return stream;
  }

  // Seconds for `count` connections made and closed one after the other; 0 when one failed.
  double Connections(int count) {
    const std::uint64_t start = hrt::GetClock();
    for (int i = 0; i < count; ++i) {
      auto stream = Connect();
      if (!stream) return 0;
      Close(stream);
      CloseAccepted();
    }
    return static_cast<double>(hrt::GetClock() - start) / 1e9;
  }

  // Seconds to stream `bytes` to the accepted end, in 64 KiB writes chained on the client's
  // thread; 0 when it failed.
  double Stream(const std::shared_ptr<SslStream>& stream, std::size_t bytes) {
    std::size_t base = 0;
    {
      std::lock_guard<std::mutex> lock(sink.mutex);
      base = sink.received;
    }
    const std::uint64_t start = hrt::GetClock();
    asio::post(client.io, [this, stream, bytes] { Write(stream, bytes); });
    if (!sink.WaitFor([&] { return failed || sink.received >= base + bytes; }) || failed) return 0;
    return static_cast<double>(hrt::GetClock() - start) / 1e9;
  }

  void Close(const std::shared_ptr<SslStream>& stream) {
    asio::post(client.io, [stream] {
      boost::system::error_code ec;
      stream->lowest_layer().close(ec);
    });
  }

  AsioThread server, client;
  ssl::context serverContext{ssl::context::tls_server}, clientContext{ssl::context::tls_client};
  tcp::acceptor acceptor{server.io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
  Sink sink;
  std::atomic<bool> failed{false};
  bool ok = false;

 private:
  void Failed() {
    failed = true;
    sink.cond.notify_all();
  }
  void Accept() {
    acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
      if (ec) return;
      auto stream = std::make_shared<SslStream>(std::move(socket), serverContext);
      stream->async_handshake(ssl::stream_base::server, [this, stream](boost::system::error_code e) {
        if (e) return Failed();
        {
          std::lock_guard<std::mutex> lock(m_acceptedMutex);
          m_accepted.push_back(stream);
        }
        sink.Bump(sink.accepts);
        Read(stream, std::make_shared<std::vector<char>>(kBlock));
      });
      Accept();
    });
  }
  void Read(const std::shared_ptr<SslStream>& stream, const std::shared_ptr<std::vector<char>>& buffer) {
    stream->async_read_some(asio::buffer(*buffer), [this, stream, buffer](boost::system::error_code ec, std::size_t n) {
      if (ec) return;
      {
        std::lock_guard<std::mutex> lock(sink.mutex);
        sink.received += n;
      }
      sink.cond.notify_all();
      Read(stream, buffer);
    });
  }
  void Write(const std::shared_ptr<SslStream>& stream, std::size_t left) {
    if (left == 0) return;
    asio::async_write(*stream, asio::buffer(m_block), [this, stream, left](boost::system::error_code ec, std::size_t) {
      if (ec) return Failed();
      Write(stream, left - std::min(left, kBlock));
    });
  }
  void CloseAccepted() {
    std::vector<std::shared_ptr<SslStream>> all;
    {
      std::lock_guard<std::mutex> lock(m_acceptedMutex);
      all.swap(m_accepted);
    }
    asio::post(server.io, [all] {
      for (const auto& s : all) {
        boost::system::error_code ec;
        s->lowest_layer().close(ec);
      }
    });
  }

  const std::string m_block = std::string(kBlock, 'x');
  std::mutex m_acceptedMutex;
  std::vector<std::shared_ptr<SslStream>> m_accepted;
};

bench::Sample PerByte(double seconds, std::size_t bytes) {
  bench::Sample s;
  s.wall = s.cpu = seconds / static_cast<double>(bytes);
  return s;
}

// Ours, Asio and plain TCP in alternating blocks, so that a busy moment hits all alike.
void Bulk(benchmark::State& state) {
  Loopback plain(false), tls(true);
  AsioTls peer;
  auto plainSock = plain.Connect();
  auto tlsSock = tls.Connect();
  auto peerStream = peer.ok ? peer.Connect() : nullptr;
  if (!plainSock || !tlsSock || !peerStream) {
    state.SkipWithError(!plainSock ? "plain connect failed" : !tlsSock ? "TLS connect failed" : "Asio connect failed");
    return;
  }
  plain.Stream(*plainSock, kBlockBytes);
  tls.Stream(*tlsSock, kBlockBytes);
  peer.Stream(peerStream, kBlockBytes);
  for (auto _ : state) {
    double plainSeconds = 0, tlsSeconds = 0, peerSeconds = 0;
    bool failed = false;
    auto timed = [&failed](double seconds, double& total) {
      failed = failed || seconds <= 0;
      total += seconds;
      return PerByte(seconds, kBlockBytes);
    };
    const auto vsAsio = bench::PairUp(
        kBlocks, [&] { return timed(tls.Stream(*tlsSock, kBlockBytes), tlsSeconds); },
        [&] { return timed(peer.Stream(peerStream, kBlockBytes), peerSeconds); });
    const auto vsTcp = bench::PairUp(
        kBlocks, [&] { return timed(tls.Stream(*tlsSock, kBlockBytes), tlsSeconds); },
        [&] { return timed(plain.Stream(*plainSock, kBlockBytes), plainSeconds); });
    if (failed) {
      state.SkipWithError("a stream stalled");
      return;
    }
    state.SetIterationTime(plainSeconds + tlsSeconds + peerSeconds);
    const double bytes = static_cast<double>(kBlockBytes) * kBlocks;
    state.counters["tls_MB_per_s"] = 2 * bytes / 1e6 / tlsSeconds;
    state.counters["asio_ssl_MB_per_s"] = bytes / 1e6 / peerSeconds;
    state.counters["tcp_MB_per_s"] = bytes / 1e6 / plainSeconds;
    bench::Keep("bulk", "asio_ssl", vsAsio);
    bench::Keep("bulk_vs_plain_tcp", "tcp", vsTcp);
  }
  plainSock->Close();
  tlsSock->Close();
  peer.Close(peerStream);
}

// The library's own bound: both ends of `count` handshakes in one thread over a memory pair,
// with the same certificates and checks; seconds, 0 when one failed.
double MemoryHandshakes(int count) {
  const std::string certs = text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/certs/json/";
  SSL_CTX* server = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate_chain_file(server, (certs + "server.pem").c_str());
  SSL_CTX_use_PrivateKey_file(server, (certs + "server.key").c_str(), SSL_FILETYPE_PEM);
  SSL_CTX* client = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_file(client, g_caFile.c_str());
  SSL_CTX_set_verify(client, SSL_VERIFY_PEER, nullptr);
  const std::uint64_t start = hrt::GetClock();
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    SSL* a = SSL_new(client);
    SSL* b = SSL_new(server);
    BIO *x = nullptr, *y = nullptr;
    BIO_new_bio_pair(&x, 0, &y, 0);
    SSL_set_bio(a, x, x);
    SSL_set_bio(b, y, y);
    SSL_set_connect_state(a);
    SSL_set_accept_state(b);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(a), "127.0.0.1");
    for (int step = 0; step < 20; ++step)
      if ((SSL_do_handshake(a) == 1) & (SSL_do_handshake(b) == 1)) break;
    ok = SSL_is_init_finished(a) && SSL_is_init_finished(b);
    SSL_free(a);
    SSL_free(b);
  }
  const double seconds = static_cast<double>(hrt::GetClock() - start) / 1e9;
  SSL_CTX_free(client);
  SSL_CTX_free(server);
  return ok ? seconds : 0;
}

void SetUp(benchmark::State& state) {
  Loopback plain(false), tls(true);
  AsioTls peer;
  if (!peer.ok) {
    state.SkipWithError("the Asio contexts did not take the certificates");
    return;
  }
  if (plain.Connections(kHandshakes) == 0 || tls.Connections(kHandshakes) == 0 || peer.Connections(kHandshakes) == 0 ||
      MemoryHandshakes(kHandshakes) == 0) {
    state.SkipWithError("connect failed");
    return;
  }
  for (auto _ : state) {
    bool failed = false;
    auto per = [&failed](double seconds) {
      failed = failed || seconds <= 0;
      bench::Sample s;
      s.wall = s.cpu = seconds / kHandshakes;
      return s;
    };
    const auto vsAsio = bench::PairUp(
        kBlocks, [&] { return per(tls.Connections(kHandshakes)); }, [&] { return per(peer.Connections(kHandshakes)); });
    const auto vsMemory = bench::PairUp(
        kBlocks, [&] { return per(tls.Connections(kHandshakes)); }, [&] { return per(MemoryHandshakes(kHandshakes)); });
    const auto vsTcp = bench::PairUp(
        kBlocks, [&] { return per(tls.Connections(kHandshakes)); },
        [&] { return per(plain.Connections(kHandshakes)); });
    if (failed) {
      state.SkipWithError("connect failed");
      return;
    }
    state.SetIterationTime(vsAsio.Time(true, bench::Measure::Wall) * kHandshakes * kBlocks);
    state.counters["tls_handshakes_per_s"] = 1 / vsAsio.Time(true, bench::Measure::Wall);
    state.counters["asio_ssl_handshakes_per_s"] = 1 / vsAsio.Time(false, bench::Measure::Wall);
    state.counters["openssl_memory_handshakes_per_s"] = 1 / vsMemory.Time(false, bench::Measure::Wall);
    state.counters["tcp_connects_per_s"] = 1 / vsTcp.Time(false, bench::Measure::Wall);
    bench::Keep("handshake", "asio_ssl", vsAsio);
    bench::Keep("handshake_vs_openssl_memory", "openssl_mem", vsMemory);
    bench::Keep("setup_vs_plain_tcp", "tcp", vsTcp);
  }
}

BENCHMARK(Bulk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

bool OpenSsl(const std::string& args) { return std::system(("openssl " + args + " >/dev/null 2>&1").c_str()) == 0; }

// The test CA, and the server's certificate for 127.0.0.1 where the server reads it.
bool MakeCertificates(const std::string& folder) {
  const std::string certs = folder + "/certs/json";
  std::filesystem::create_directories(certs);
  g_caFile = folder + "/ca.pem";
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
  std::FILE* ext = std::fopen((folder + "/server.ext").c_str(), "w");
  if (!ext) return false;
  std::fputs("subjectAltName=IP:127.0.0.1,DNS:localhost\n", ext);
  std::fclose(ext);
  return OpenSsl("req -x509" + ec + "-keyout " + folder + "/ca.key -out " + g_caFile + " -days 2 -subj /CN=BenchCA") &&
         OpenSsl("req -new" + ec + "-keyout " + certs + "/server.key -out " + folder +
                 "/server.csr -subj /CN=server") &&
         OpenSsl("x509 -req -in " + folder + "/server.csr -CA " + g_caFile + " -CAkey " + folder +
                 "/ca.key -set_serial 2 -days 2 -extfile " + folder + "/server.ext -out " + certs + "/server.pem");
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunInScratchFolder(argc, argv, "tls", MakeCertificates, [](const KeepingReporter& r) {
    PrintRatio("tls.handshake_vs_asio_ssl", r.Paired("handshake"));
    PrintRatio("tls.bulk_vs_asio_ssl", r.Paired("bulk"));
    PrintRatio("tls.handshake_vs_openssl_memory", r.Paired("handshake_vs_openssl_memory"));
    // The cost of TLS in the engine: TLS's time over plain TCP's.
    PrintRatio("tls.bulk_vs_tcp", r.Paired("bulk_vs_plain_tcp"));
    PrintRatio("tls.setup_vs_tcp", r.Paired("setup_vs_plain_tcp"));
  });
}
