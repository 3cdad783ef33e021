// The JSON message transport: decoding a recorded TCP stream (200-byte messages and frames
// with 1 KiB attachments, fed in chunks of 1 B to 64 KiB) into message objects, beside
// nlohmann::json parsing the same message texts in the same run; and the request/reply round
// trip over loopback (a Send answered by "ok") beside the socket engine's bare TCP echo of a
// message of the same size. A Send blocks its caller, so its round trip crosses two more
// threads than the echo, whose rounds run on the reactors; the posted rounds (each answer
// handled on the client's reactor thread) show the transport on the echo's footing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "EngineEcho.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/JsonTcpFrameReader.h"
#include "jsonmsg/JsonTransportMsgs.h"
#include "net/NetManager.h"

namespace {

constexpr int kMessages = 1000;  // of each kind in the recorded stream
constexpr std::size_t kAttachment = 1024;
constexpr std::int64_t kRatioChunk = 8192;  // the socket engine's read size
constexpr int kRoundTrips = 20000;
constexpr int kRoundBlocks = 10;

// The recorded stream and the JSON texts in it.
struct Recording {
  std::string stream;
  std::vector<std::string> texts;
};

const Recording& Recorded() {
  static const Recording recording = [] {
    Recording r;
    for (int i = 0; i < kMessages; ++i) {
      std::string text = "{\"abonent\":\"Operator desk " + std::to_string(i % 40) + "\",\"device\":\"KP-4016 studio " +
                         std::to_string(i % 7) + "\",\"key\":" + std::to_string(i % 16) +
                         ",\"msg\":\"btn\",\"msg_id\":" + std::to_string(100000 + i) +
                         ",\"page\":2,\"state\":\"pressed\",\"ts\":1700000000123,\"flags\":[1,2,3]"
                         ",\"note\":\"";
      text += std::string(200 - 2 - text.size(), 'n') + "\"}";
      r.texts.push_back(text);
      r.stream += text + std::string(1, '\0');
      const std::string framed = "{\"att\":" + std::to_string(kAttachment) +
                                 ",\"chan\":3,\"msg\":\"audio-frame\",\"msg_id\":" + std::to_string(200000 + i) +
                                 ",\"seq\":" + std::to_string(i) + "}";
      r.texts.push_back(framed);
      r.stream += framed + std::string(1, '\0') + std::string(kAttachment, static_cast<char>(i));
    }
    return r;
  }();
  return recording;
}

// A message set that knows every name and reads the envelope.
class AnyMsgFactory : public Network::IJsonMsgFactory {
 public:
  Network::JsonMsg* CreateJsonMsg(const std::wstring& name) override { return new Network::JsonMsg(name); }
};

class Decoder : public Network::JsonTcpFrameReader::ISink {
 public:
  void OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) override {
    auto msg = Network::JsonMsg::Create(value, &m_factory, &m_from);
    if (!msg) return;
    msg->attachment = std::move(attachment);
    benchmark::DoNotOptimize(msg.get());
    ++decoded;
  }
  void OnBinaryPacket(std::unique_ptr<Network::Packet>) override {}

  std::size_t decoded = 0;

 private:
  AnyMsgFactory m_factory;
  const Network::SockAddr m_from{L"127.0.0.1", 4000};
};

// Best seconds per message of each decoding run, for the ratio lines.
std::map<std::string, double> g_perMessage;

void Keep(const std::string& name, double seconds) {
  auto [it, added] = g_perMessage.emplace(name, seconds);
  if (!added) it->second = std::min(it->second, seconds);
}

void Decode_Ours(benchmark::State& state) {
  const Recording& r = Recorded();
  const auto chunk = static_cast<std::size_t>(state.range(0));
  Network::JsonTcpFrameReader reader;
  Decoder decoder;
  std::uint64_t elapsed = 0;
  for (auto _ : state) {
    const std::uint64_t start = hrt::GetClock();
    for (std::size_t pos = 0; pos < r.stream.size(); pos += chunk) {
      const std::size_t n = std::min(chunk, r.stream.size() - pos);
      reader.Consume(r.stream.data() + pos, n, decoder).Silent();
    }
    elapsed += hrt::GetClock() - start;
  }
  if (decoder.decoded != r.texts.size() * state.iterations()) state.SkipWithError("lost frames");
  const double messages = static_cast<double>(r.texts.size() * state.iterations());
  state.counters["msgs_per_s"] = benchmark::Counter(messages, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(r.stream.size() * state.iterations()));
  Keep("ours/" + std::to_string(chunk), static_cast<double>(elapsed) / 1e9 / messages);
}

void Decode_Nlohmann(benchmark::State& state) {
  const Recording& r = Recorded();
  std::uint64_t elapsed = 0;
  for (auto _ : state) {
    const std::uint64_t start = hrt::GetClock();
    for (const std::string& text : r.texts) {
      nlohmann::json j = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(j);
    }
    elapsed += hrt::GetClock() - start;
  }
  const double messages = static_cast<double>(r.texts.size() * state.iterations());
  state.counters["msgs_per_s"] = benchmark::Counter(messages, benchmark::Counter::kIsRate);
  Keep("nlohmann", static_cast<double>(elapsed) / 1e9 / messages);
}

double g_oursP50 = 0, g_echoP50 = 0;

// A JSON server answering "get_metrics" with "ok", and a client link to it.
struct RequestReply {
  RequestReply() {
    Network::JsonMessageXchangeInfo serverInfo;
    serverInfo.onMessage = [](const Network::IJsonTcpConnectPtr& peer, const Network::JsonMsgPtr& request) {
      Network::JsonMsgOk answer;
      answer.ackMsgId = request->msgId;
      peer->Post(answer).Silent();
    };
    const std::uint16_t port = bench::FreeLoopbackPort(SOCK_STREAM);
    Network::JsonMessageXchangeInfo clientInfo;
    clientInfo.onConnectionBegin = [this](const Network::IJsonTcpConnectPtr&, std::uint64_t) { connected.Set(); };
    // Answers that no Send waits for: the posted rounds, driven from the client's reactor.
    clientInfo.onMessage = [this](const Network::IJsonTcpConnectPtr& l, const Network::JsonMsgPtr&) {
      if (posted.Answered()) l->Post(Network::JsonMsgGetMetrics()).Silent();
    };
    ok = server->Init(serverReactor, serverInfo).IsOk() && server->StartJsonServer(L"127.0.0.1", port, false).IsOk() &&
         client->Init(clientReactor, clientInfo).IsOk() &&
         client->ConnectToJsonServer(link, L"127.0.0.1", port, L"bench", false).IsOk() && connected.Wait();
  }
  ~RequestReply() {
    client.reset();
    server.reset();
    clientReactor.Stop();
    serverReactor.Stop();
  }
  void Run(int count, bench::Rounds& total) {
    bench::Rounds run;
    run.rtt.reserve(static_cast<std::size_t>(count));
    run.start = hrt::GetClock();
    for (int i = 0; i < count; ++i) {
      const Network::JsonMsgGetMetrics request;
      Network::JsonMsgPtr reply;
      const std::uint64_t sent = hrt::GetClock();
      link->Send(request, reply).Silent();
      run.rtt.push_back(hrt::GetClock() - sent);
    }
    run.end = hrt::GetClock();
    total.Add(run);
  }

  // Requests posted, each answer handled on the client's reactor thread as the echo does.
  void RunPosted(int count, bench::Rounds& total) {
    posted.Begin(count);
    link->Post(Network::JsonMsgGetMetrics()).Silent();
    posted.done.Wait();
    total.Add(posted.rounds);
  }

  Network::NetManager serverReactor{L"BenchJsonServer", true, false};
  Network::NetManager clientReactor{L"BenchJsonClient", true, false};
  std::unique_ptr<Network::IJsonMessageXchange> server = Network::CreateJsonMessageXchange(L"BenchServer", 0);
  std::unique_ptr<Network::IJsonMessageXchange> client = Network::CreateJsonMessageXchange(L"BenchClient", 0);
  Network::IJsonTcpConnectPtr link;
  bench::Latch connected;
  bench::RoundLoop posted;
  bool ok = false;
};

// The size of a request frame, so that the echo carries as many bytes.
std::size_t RequestFrameSize() {
  Network::Packet frame(1);
  Network::JsonMsgGetMetrics().ToPacket(frame, true, 0).Silent();
  return frame.GetDataSize();
}

// Both in alternating blocks, so that a busy moment of the machine hits both alike.
void RoundTrip(benchmark::State& state) {
  RequestReply ours;
  bench::EngineEcho echo(RequestFrameSize(), false);
  if (!ours.ok || !echo.ok) state.SkipWithError("connect failed");
  bench::Rounds warm;
  ours.Run(1000, warm);
  echo.Run(1000, warm);
  for (auto _ : state) {
    bench::Rounds jsonRounds, postedRounds, echoRounds;
    for (int block = 0; block < kRoundBlocks; ++block) {
      ours.Run(kRoundTrips / kRoundBlocks, jsonRounds);
      ours.RunPosted(kRoundTrips / kRoundBlocks, postedRounds);
      echo.Run(kRoundTrips / kRoundBlocks, echoRounds);
    }
    state.SetIterationTime(jsonRounds.seconds + postedRounds.seconds + echoRounds.seconds);
    jsonRounds.Report(state, "json_send_");
    postedRounds.Report(state, "json_posted_");
    echoRounds.Report(state, "tcp_echo_");
    g_oursP50 = bench::PercentileUs(jsonRounds.rtt, 0.5);
    g_echoP50 = bench::PercentileUs(echoRounds.rtt, 0.5);
  }
}

void Repeated(benchmark::internal::Benchmark* b) { b->Repetitions(3)->DisplayAggregatesOnly(true); }

}  // namespace

BENCHMARK(Decode_Ours)
    ->ArgName("chunk")
    ->Arg(1)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(kRatioChunk)
    ->Arg(65536)
    ->Apply(Repeated)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The reactors' debug log goes to a folder of its own, removed at the end.
int main(int argc, char** argv) {
  if (const int failed = bench::RunInScratchFolder(argc, argv, "jsonmsg")) return failed;

  const auto ours = g_perMessage.find("ours/" + std::to_string(kRatioChunk));
  const auto theirs = g_perMessage.find("nlohmann");
  if (ours != g_perMessage.end() && theirs != g_perMessage.end()) {
    std::printf("ratio jsonmsg.decode_vs_nlohmann %.3f\n", ours->second / theirs->second);
  }
  if (g_echoP50 > 0) std::printf("ratio jsonmsg.rtt_p50_vs_tcp %.3f\n", g_oursP50 / g_echoP50);
  return 0;
}
