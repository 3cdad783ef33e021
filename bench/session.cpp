// The session client beside the transport's bare exchange connection, over loopback TLS in the
// same run, with the same frames: "btn" answered by a 1024-byte "screen" (round trip p50/p99, and
// messages per second with requests outstanding), and level-meter frames per second into the
// callback. The peer is the project's own transport on purpose: the figures are the cost the
// session layer (the brain's queue, the client's links) adds to it; the transport itself is
// compared with Boost.Asio in bench_jsonmsg and bench_tls. Every figure is the median of paired
// blocks. Then reconnection and fail-over against a killed server, against the client's
// reconnection interval.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "SimCerts.h"
#include "SimServer.h"
#include "base/hrt.h"
#include "brain/BaseBrain.h"
#include "net/NetManager.h"
#include "rest/HttpClient.h"
#include "session/JsonMsgFactory.h"
#include "session/JsonTcpBinaryClient.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 2250;
constexpr int kBlocks = 9;
constexpr int kOutstanding = 16;
constexpr int kThroughputMsgs = 20000;
constexpr int kVuFrames = 50000;
const std::wstring kSession = L"bench-session-a";
const std::wstring kBareSession = L"bench-session-b";  // as long: the same frames

std::string g_caFile;

// Counts events and wakes a waiter at a target.
struct Counter {
  std::mutex mutex;
  std::condition_variable cv;
  std::uint64_t count = 0;
  void Add() {
    std::lock_guard lock(mutex);
    ++count;
    cv.notify_all();
  }
  bool WaitFor(std::uint64_t target) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, 20s, [&] { return count >= target; });
  }
};

// The server side: answers "btn" with a 1024-byte "screen" and sends level-meter frames on demand.
class Server {
 public:
  // `fixedPort` 0: a free port of the system's choosing.
  explicit Server(std::uint32_t fixedPort = 0) {
    Network::JsonMessageXchangeInfo info;
    info.msgFactory = &Network::Tolvane::_globalJsonMsgFactory;
    info.loginHandler = [this](const Network::IJsonTcpConnectPtr& link, const Network::JsonMsgPtr& msg,
                               std::uint64_t) -> std::wstring {
      std::lock_guard lock(mutex);
      if (msg->name == L"audio-login") return L"audio";
      if (const auto* vu = dynamic_cast<const Network::Tolvane::JsonMsgVuLogin*>(msg.get())) {
        vuLinks[vu->StreamId] = link;
        cv.notify_all();
        return L"vu";
      }
      return {};
    };
    info.onMessage = [this](const Network::IJsonTcpConnectPtr& link, const Network::JsonMsgPtr& msg) {
      if (msg->name != L"btn") return;
      Network::Tolvane::JsonMsgScreen screen;
      screen.width = 128;
      screen.height = 64;
      screen.attachment.assign(1024, 0x5A);
      screen.attachmentSize = screen.attachment.size();
      link->Post(screen).Silent();
    };
    port = fixedPort != 0 ? fixedPort : static_cast<std::uint32_t>(sim::FreePort());
    ok = xchange->Init(reactor, info).IsOk() && xchange->StartJsonServer(L"127.0.0.1", port, true).IsOk();
  }
  ~Server() {
    xchange->Stop();
    reactor.Stop();
  }
  // The level-meter link that logged in with `streamId`.
  Network::IJsonTcpConnectPtr VuLink(const std::wstring& streamId) {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, 20s, [&] { return vuLinks.count(streamId) != 0; });
    return vuLinks.count(streamId) != 0 ? vuLinks[streamId] : nullptr;
  }
  void SendVu(const Network::IJsonTcpConnectPtr& link, int frames) {
    for (int i = 0; i < frames; ++i) {
      auto packet = std::make_shared<Network::Packet>(64);
      packet->SetFilledSize(64);
      while (!link->Post(packet).Silent().IsOk()) std::this_thread::yield();
    }
  }

  Network::NetManager reactor{L"BenchSessionServer", true, false};
  std::unique_ptr<Network::IJsonMessageXchange> xchange = Network::CreateJsonMessageXchange(L"BenchServer", 0);
  std::uint32_t port = 0;
  bool ok = false;
  std::mutex mutex;
  std::condition_variable cv;
  std::map<std::wstring, Network::IJsonTcpConnectPtr> vuLinks;
};

class Brain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::BaseBrain;
};

// One side under test: how it sends "btn", and what it counts.
struct Side {
  std::function<void()> sendButton;
  Counter screens;
  Counter vu;
};

struct Figures {
  std::vector<double> rttUs;
  double msgsPerSec = 0;
  double vuPerSec = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void MeasureRtt(Side& side, int rounds, Figures& out) {
  for (int i = 0; i < rounds; ++i) {
    const std::uint64_t before = side.screens.count;
    const auto start = Clock::now();
    side.sendButton();
    side.screens.WaitFor(before + 1);
    out.rttUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
}

void MeasureRate(Side& side, Figures& out) {
  const std::uint64_t base = side.screens.count;
  const auto start = Clock::now();
  int sent = 0;
  while (sent < kThroughputMsgs) {
    // Keep at most kOutstanding requests in flight.
    {
      std::unique_lock lock(side.screens.mutex);
      side.screens.cv.wait_for(lock, 60s,
                               [&] { return static_cast<int>(side.screens.count - base) + kOutstanding > sent; });
    }
    side.sendButton();
    ++sent;
  }
  side.screens.WaitFor(base + kThroughputMsgs);
  out.msgsPerSec = kThroughputMsgs / std::chrono::duration<double>(Clock::now() - start).count();
}

void MeasureVu(Side& side, Server& server, const std::wstring& streamId, Figures& out) {
  const auto link = server.VuLink(streamId);
  if (!link) return;
  const std::uint64_t base = side.vu.count;
  const auto start = Clock::now();
  server.SendVu(link, kVuFrames);
  side.vu.WaitFor(base + kVuFrames);
  out.vuPerSec = kVuFrames / std::chrono::duration<double>(Clock::now() - start).count();
}

// A brain running for the session client, its storage in a folder of its own.
struct RunningBrain {
  explicit RunningBrain(const std::wstring& folder) : brain(InfoFor(folder)) {
    brain.Init().Silent();
    brain.Start().Silent();
  }
  ~RunningBrain() {
    brain.Stop();
    brain.Deinit();
  }
  static Core::BaseBrainInfo InfoFor(const std::wstring& folder) {
    Core::BaseBrainInfo info;
    info.storageRootPath = Environment()->GetWorkingPath() + folder;
    return info;
  }
  Brain brain;
};

// The session client on `brain`, counting the screens and level-meter frames it receives into
// `side`; null when it does not start.
std::shared_ptr<TolvaneCommon::JsonTcpBinaryClient> MakeClient(Brain& brain, Side& side) {
  auto client = TolvaneCommon::JsonTcpBinaryClient::Create(brain);
  TolvaneCommon::JsonTcpBinaryClient::Info info;
  info.pipeManager = std::make_shared<Network::PacketPipeManager>();
  info.onRtpParams = [](const auto&) {};
  info.onScreen = [&side](Network::Tolvane::JsonMsgScreen&) { side.screens.Add(); };
  info.onVuData = [&side](std::unique_ptr<Network::Packet>& packet) {
    packet.reset();
    side.vu.Add();
  };
  return client->Init(info).IsOk() ? client : nullptr;
}

void Session(benchmark::State& state) {
  Server server;
  Web::SetCaPemPath(g_caFile);
  RunningBrain running(L"/brain");

  // The session client.
  Side session;
  auto client = MakeClient(running.brain, session);
  const bool clientOk = client != nullptr;
  if (!clientOk) {
    state.SkipWithError("the session client did not start");
    return;
  }
  TolvaneCommon::JsonTcpBinaryClientParams params;
  params.serverAIp1 = L"127.0.0.1";
  params.serverAPort = server.port;
  client->SetConnectionParams(params);
  TolvaneCommon::ClientRedundancyState active;
  active.ServerState = Redundancy::ServicesControlActive;
  client->SetRedundancyState(active);
  client->SetSessionId(kSession);
  const Network::Tolvane::JsonMsgButtonEvent press(5, 2, 1, L"panel");
  session.sendButton = [&] { client->SendMsgButton(press); };

  // The transport's bare exchange connections with the same frames.
  Side bare;
  Network::NetManager bareReactor{L"BenchBareClient", true, false};
  auto bareX = Network::CreateJsonMessageXchange(L"BenchBare", 0);
  auto pipes = std::make_shared<Network::PacketPipeManager>();
  struct VuReceiver : Network::IPacketPipeReceiver {
    Counter* counter = nullptr;
    void OnDataReceived(std::unique_ptr<Network::Packet>& packet) override {
      packet.reset();
      counter->Add();
    }
  } vuReceiver;
  vuReceiver.counter = &bare.vu;
  auto vuPipe = pipes->GetPipe(L"bench-vu", 1);
  vuPipe->AddReceiver(1, &vuReceiver);
  Counter connected;
  Network::JsonMessageXchangeInfo bareInfo;
  bareInfo.msgFactory = &Network::Tolvane::_globalJsonMsgFactory;
  bareInfo.onConnectionBegin = [&](const Network::IJsonTcpConnectPtr&, std::uint64_t) { connected.Add(); };
  bareInfo.onMessage = [&](const Network::IJsonTcpConnectPtr&, const Network::JsonMsgPtr& msg) {
    if (msg->name == L"screen") bare.screens.Add();
  };
  bareInfo.tls.caFile = Web::GetCaPemPath();
  Network::IJsonTcpConnectPtr bareAudio, bareVu;
  bool bareOk = bareX->Init(bareReactor, bareInfo).IsOk() &&
                bareX->ConnectToJsonServer(bareAudio, L"127.0.0.1", server.port, L"bare-audio", true).IsOk() &&
                bareX->ConnectToJsonServer(bareVu, L"127.0.0.1", server.port, L"bare-vu", true).IsOk() &&
                connected.WaitFor(2);
  if (bareOk) {
    bareVu->SetRecvBinPipe(*pipes, L"bench-vu");
    Network::Tolvane::JsonMsgAudioLogin audioLogin;
    audioLogin.StreamId = kBareSession;
    Network::Tolvane::JsonMsgVuLogin vuLogin;
    vuLogin.StreamId = kBareSession;
    bareOk = bareAudio->Post(audioLogin).IsOk() && bareVu->Post(vuLogin).IsOk();
  }
  bare.sendButton = [&] { bareAudio->Post(press).Silent(); };

  if (!server.ok || !clientOk || !bareOk || !server.VuLink(kSession) || !server.VuLink(kBareSession)) {
    state.SkipWithError("set-up failed");
    for (auto _ : state) {
    }
    return;
  }
  Figures warm;
  MeasureRtt(session, 200, warm);
  MeasureRtt(bare, 200, warm);
  for (auto _ : state) {
    Figures ours, theirs;
    // Alternating blocks, so that a busy moment of the machine hits both alike; each figure is
    // the median of the blocks' ratios.
    auto rttBlock = [](Side& side, Figures& total) {
      Figures block;
      MeasureRtt(side, kRounds / kBlocks, block);
      total.rttUs.insert(total.rttUs.end(), block.rttUs.begin(), block.rttUs.end());
      bench::Sample s;
      s.wall = s.cpu = Percentile(block.rttUs, 0.5) / 1e6;
      return s;
    };
    const auto rtt = bench::PairUp(
        kBlocks, [&] { return rttBlock(session, ours); }, [&] { return rttBlock(bare, theirs); });
    const auto rate = bench::PairUp(
        5,
        [&] {
          MeasureRate(session, ours);
          bench::Sample s;
          s.wall = s.cpu = 1 / ours.msgsPerSec;
          return s;
        },
        [&] {
          MeasureRate(bare, theirs);
          bench::Sample s;
          s.wall = s.cpu = 1 / theirs.msgsPerSec;
          return s;
        });
    const auto vu = bench::PairUp(
        5,
        [&] {
          MeasureVu(session, server, kSession, ours);
          bench::Sample s;
          s.wall = s.cpu = ours.vuPerSec > 0 ? 1 / ours.vuPerSec : 0;
          return s;
        },
        [&] {
          MeasureVu(bare, server, kBareSession, theirs);
          bench::Sample s;
          s.wall = s.cpu = theirs.vuPerSec > 0 ? 1 / theirs.vuPerSec : 0;
          return s;
        });
    state.SetIterationTime(1);
    state.counters["session_rtt_p50_us"] = Percentile(ours.rttUs, 0.5);
    state.counters["session_rtt_p99_us"] = Percentile(ours.rttUs, 0.99);
    state.counters["transport_rtt_p50_us"] = Percentile(theirs.rttUs, 0.5);
    state.counters["transport_rtt_p99_us"] = Percentile(theirs.rttUs, 0.99);
    state.counters["session_msgs_per_s"] = 1 / rate.Time(true, bench::Measure::Wall);
    state.counters["transport_msgs_per_s"] = 1 / rate.Time(false, bench::Measure::Wall);
    state.counters["session_vu_frames_per_s"] = ours.vuPerSec;
    state.counters["transport_vu_frames_per_s"] = theirs.vuPerSec;
    bench::Keep("rtt_p50", "transport", rtt);
    bench::Keep("msgs", "transport", rate);
    bench::Keep("vu_frames", "transport", vu);
  }
  client.reset();
  bareX->Stop();
  bareReactor.Stop();
  vuPipe->Release(1);
}

BENCHMARK(Session)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- reconnection and fail-over against a killed server ----

constexpr int kOutages = 5;
constexpr double kReconnectIntervalMs = 1000;  // the client's reconnection timer

// Milliseconds from `from` until a "btn" pressed every 5 ms is answered; 0 after 10 s.
double UntilAnswered(Side& side, Clock::time_point from) {
  const std::uint64_t before = side.screens.count;
  const auto end = Clock::now() + 10s;
  while (Clock::now() < end) {
    side.sendButton();
    std::unique_lock lock(side.screens.mutex);
    if (side.screens.cv.wait_for(lock, 5ms, [&] { return side.screens.count > before; }))
      return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  }
  return 0;
}

// The session client on server A (B stands by). Reconnection: A is killed (its exchange and
// reactor stopped), restarted 100 ms later on the same port, and the time from its restart to
// the first answered press is taken. Fail-over: A is killed and the client is told that B is
// now active (as the REST poll tells it), and the time from the kill to B's first answer is
// taken. Each against the client's reconnection interval.
void Failover(benchmark::State& state) {
  Web::SetCaPemPath(g_caFile);
  RunningBrain running(L"/brain-failover");
  auto a = std::make_unique<Server>();
  auto b = std::make_unique<Server>();
  const std::uint32_t portA = a->port;
  Side session;
  auto client = MakeClient(running.brain, session);
  if (!client) {
    state.SkipWithError("the session client did not start");
    return;
  }
  bool ok = a->ok && b->ok;
  TolvaneCommon::JsonTcpBinaryClientParams params;
  params.serverAIp1 = L"127.0.0.1";
  params.serverAPort = portA;
  params.serverBIp1 = L"127.0.0.1";
  params.serverBPort = b->port;
  client->SetConnectionParams(params);
  TolvaneCommon::ClientRedundancyState onA;
  onA.ServerState = Redundancy::ServicesControlActive;
  onA.CurrentServer = Redundancy::RedundancyRoleA;
  TolvaneCommon::ClientRedundancyState onB = onA;
  onB.CurrentServer = Redundancy::RedundancyRoleB;
  client->SetRedundancyState(onA);
  client->SetSessionId(kSession);
  const Network::Tolvane::JsonMsgButtonEvent press(5, 2, 1, L"panel");
  session.sendButton = [&] { client->SendMsgButton(press); };
  ok = ok && UntilAnswered(session, Clock::now()) > 0;
  if (!ok) {
    state.SkipWithError("the session client did not come up");
    return;
  }
  std::vector<double> reconnects, failovers;
  for (auto _ : state) {
    for (int i = 0; i < kOutages; ++i) {
      a.reset();  // killed
      std::this_thread::sleep_for(100ms);
      a = std::make_unique<Server>(portA);
      if (!a->ok) {
        state.SkipWithError("server A did not restart on its port");
        return;
      }
      reconnects.push_back(UntilAnswered(session, Clock::now()));
    }
    for (int i = 0; i < kOutages; ++i) {
      const auto killed = Clock::now();
      (i % 2 == 0 ? a : b).reset();
      client->SetRedundancyState(i % 2 == 0 ? onB : onA);
      failovers.push_back(UntilAnswered(session, killed));
      auto& revived = i % 2 == 0 ? a : b;
      revived = std::make_unique<Server>(i % 2 == 0 ? portA : params.serverBPort);
      if (!revived->ok) {
        state.SkipWithError("a server did not restart on its port");
        return;
      }
    }
    state.SetIterationTime(1);
  }
  for (const double v : reconnects)
    if (v <= 0) return state.SkipWithError("the client did not reconnect within 10 s");
  for (const double v : failovers)
    if (v <= 0) return state.SkipWithError("the client did not fail over within 10 s");
  const auto median = [](std::vector<double> v) { return bench::Median(std::move(v)); };
  state.counters["reconnect_ms_median"] = median(reconnects);
  state.counters["reconnect_ms_worst"] = *std::max_element(reconnects.begin(), reconnects.end());
  state.counters["failover_ms_median"] = median(failovers);
  state.counters["failover_ms_worst"] = *std::max_element(failovers.begin(), failovers.end());
  client.reset();
}

BENCHMARK(Failover)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto prepare = [](const std::string& folder) {
    // Certificates of a test CA; the server's become the process's TLS server certificate.
    sim::Certificates certs(folder + "/certs");
    if (!certs.ok()) return false;
    std::filesystem::create_directories(folder + "/certs/json");
    std::filesystem::copy_file(certs.good.cert, folder + "/certs/json/server.pem");
    std::filesystem::copy_file(certs.good.key, folder + "/certs/json/server.key");
    g_caFile = certs.caFile;
    return true;
  };
  return bench::RunInScratchFolder(argc, argv, "session", prepare, [](const KeepingReporter& r) {
    PrintRatio("session.rtt_p50_vs_transport", r.Paired("rtt_p50"));
    PrintRatio("session.msgs_vs_transport", r.Paired("msgs"));
    PrintRatio("session.vu_frames_vs_transport", r.Paired("vu_frames"));
    // Against the client's reconnection interval: the restarted server's first answer, and a
    // fail-over to the other server of the pair.
    if (const auto v = r.Counter("Failover", "reconnect_ms_median"))
      PrintRatio("session.reconnect_vs_interval", *v / kReconnectIntervalMs);
    if (const auto v = r.Counter("Failover", "failover_ms_median"))
      PrintRatio("session.failover_vs_interval", *v / kReconnectIntervalMs);
  });
}
