// TLS over loopback beside plain TCP, in the same run, both through the socket engine's own
// listening and connection sockets: bulk throughput (one client streams to its accepted peer
// with at most 4 MiB in flight) and connection set-up rate (connect, handshake for TLS, until
// both ends have been told, then close). Certificates are an ECDSA P-256 server certificate
// signed by a test CA, made with the openssl command line in a temporary working folder; the
// client verifies the chain and the address. For scale, the set-up case also times OpenSSL's own
// handshakes between two memory buffers in one thread, with the same certificates. Ends with one
// ratio line per compared figure: plain TCP's throughput and connection rate over TLS's (the cost
// of TLS in the engine), and OpenSSL's memory handshake rate over the engine's TLS set-up rate.
#include <benchmark/benchmark.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
constexpr std::size_t kBulkBytes = 256ull * 1024 * 1024;
constexpr int kBlocks = 4;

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
    return cond.wait_for(lock, std::chrono::seconds(60), pred);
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
      serverSink->WaitFor([&] { return base + sent - serverSink->received <= kWindow; });
      sock.Send(block.data(), block.size()).Silent();
    }
    serverSink->WaitFor([&] { return serverSink->received >= base + bytes; });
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

// Both kinds in alternating blocks, so that a busy moment of the machine hits both alike.
void Bulk(benchmark::State& state) {
  Loopback plain(false), tls(true);
  auto plainSock = plain.Connect();
  auto tlsSock = tls.Connect();
  if (!plainSock || !tlsSock) {
    state.SkipWithError("connect failed");
    return;
  }
  plain.Stream(*plainSock, kBulkBytes / 8);
  tls.Stream(*tlsSock, kBulkBytes / 8);
  for (auto _ : state) {
    double plainSeconds = 0, tlsSeconds = 0;
    for (int block = 0; block < kBlocks; ++block) {
      plainSeconds += plain.Stream(*plainSock, kBulkBytes / kBlocks);
      tlsSeconds += tls.Stream(*tlsSock, kBulkBytes / kBlocks);
    }
    state.SetIterationTime(plainSeconds + tlsSeconds);
    state.counters["tcp_MB_per_s"] = static_cast<double>(kBulkBytes) / 1e6 / plainSeconds;
    state.counters["tls_MB_per_s"] = static_cast<double>(kBulkBytes) / 1e6 / tlsSeconds;
  }
  plainSock->Close();
  tlsSock->Close();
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
  const int plainCount = 2000, tlsCount = 400;
  Loopback plain(false), tls(true);
  plain.Connections(plainCount / 10);
  tls.Connections(tlsCount / 10);
  MemoryHandshakes(tlsCount / 10);
  for (auto _ : state) {
    double plainSeconds = 0, tlsSeconds = 0, memorySeconds = 0;
    for (int block = 0; block < kBlocks; ++block) {
      plainSeconds += plain.Connections(plainCount / kBlocks);
      tlsSeconds += tls.Connections(tlsCount / kBlocks);
      memorySeconds += MemoryHandshakes(tlsCount / kBlocks);
    }
    if (plainSeconds == 0 || tlsSeconds == 0 || memorySeconds == 0) {
      state.SkipWithError("connect failed");
      return;
    }
    state.SetIterationTime(plainSeconds + tlsSeconds);
    state.counters["tcp_connects_per_s"] = plainCount / plainSeconds;
    state.counters["tls_handshakes_per_s"] = tlsCount / tlsSeconds;
    state.counters["openssl_memory_handshakes_per_s"] = tlsCount / memorySeconds;
  }
}

BENCHMARK(Bulk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
  KeepingReporter r;
  const int rc = bench::RunInScratchFolder(
      argc, argv, "tls",
      [](const std::string& folder) {
        if (MakeCertificates(folder)) return true;
        std::fprintf(stderr, "openssl could not make the certificates\n");
        return false;
      },
      &r);
  if (rc != 0) return rc;
  std::printf("\n");
  PrintRatio("tls.bulk_vs_tcp", r.CounterRatio("Bulk", "tcp_MB_per_s", "Bulk", "tls_MB_per_s"));
  PrintRatio("tls.setup_vs_tcp", r.CounterRatio("SetUp", "tcp_connects_per_s", "SetUp", "tls_handshakes_per_s"));
  PrintRatio("tls.handshake_vs_openssl_memory",
             r.CounterRatio("SetUp", "openssl_memory_handshakes_per_s", "SetUp", "tls_handshakes_per_s"));
  return 0;
}
