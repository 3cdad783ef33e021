// The JSON message transport. Decoding: a recorded TCP stream (200-byte messages and frames with
// 1 KiB attachments) fed in 8 KiB chunks into message objects, beside RapidJSON doing the same
// work by hand: the frames cut at their zero byte across the chunks, each text parsed validating
// into a pool on stack buffers (the documented form for many small documents), the envelope
// ("msg", "msg_id", "ack_msg_id", "att") read into a plain struct and the attachment copied out;
// simdjson's parse of the texts alone is shown as the speed of light. Other chunk sizes (1 B to
// 64 KiB) are shown for ours alone.
//
// Round trip over loopback: requests posted with each "ok" answer handled on the client's
// reactor thread, which sends the next request, beside Boost.Asio doing the same as a JSON-line
// echo: one io_context thread a side, async_write of the request line, the server's
// async_read_until, a RapidJSON parse, an answer line made with rapidjson::Writer, and the
// client's parse of it before the next request. A blocking `Send` (four thread hops) is shown
// beside an Asio client that blocks on write and read_until on the caller's thread.
// Every figure is the median of paired rounds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <algorithm>
#include <boost/asio.hpp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "AsioThread.h"
#include "BenchMain.h"
#include "EngineEcho.h"
#include "Simdjson.h"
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
constexpr int kRoundBlocks = 15;
constexpr int kPerBlock = 1000;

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

void Decode_Ours(benchmark::State& state) {
  const Recording& r = Recorded();
  const auto chunk = static_cast<std::size_t>(state.range(0));
  Network::JsonTcpFrameReader reader;
  Decoder decoder;
  for (auto _ : state) {
    for (std::size_t pos = 0; pos < r.stream.size(); pos += chunk) {
      const std::size_t n = std::min(chunk, r.stream.size() - pos);
      reader.Consume(r.stream.data() + pos, n, decoder).Silent();
    }
  }
  if (decoder.decoded != r.texts.size() * state.iterations()) state.SkipWithError("lost frames");
  const double messages = static_cast<double>(r.texts.size() * state.iterations());
  state.counters["msgs_per_s"] = benchmark::Counter(messages, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(r.stream.size() * state.iterations()));
}

constexpr unsigned kStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
using PoolDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::MemoryPoolAllocator<>>;

// Parses a text validating into a pool on stack buffers (the documented form for many small
// documents, no heap) and hands the document to `read`; false when it is no object or `read` says so.
template <class Read>
bool ParseInPool(const char* text, std::size_t size, Read&& read) {
  char valueBuffer[4096];
  char parseBuffer[1024];
  rapidjson::MemoryPoolAllocator<> valueAllocator(valueBuffer, sizeof valueBuffer);
  rapidjson::MemoryPoolAllocator<> parseAllocator(parseBuffer, sizeof parseBuffer);
  PoolDocument d(&valueAllocator, sizeof parseBuffer, &parseAllocator);
  d.Parse<kStrict>(text, size);
  return !d.HasParseError() && d.IsObject() && read(static_cast<const PoolDocument&>(d));
}

// The envelope as the peer keeps it.
struct PlainMsg {
  std::string name;
  std::uint32_t msgId = 0, ackMsgId = 0;
  std::uint64_t attachmentSize = 0;
  std::vector<std::uint8_t> attachment;
};

std::uint32_t U32(const rapidjson::Value& v, const char* key) {
  const auto it = v.FindMember(key);
  return it != v.MemberEnd() && it->value.IsUint() ? it->value.GetUint() : 0;
}

// The peer's stream decoder: frames cut at their zero byte, then the attachment "att" announced.
class PeerDecoder {
 public:
  void Consume(const char* data, std::size_t size) {
    m_pending.append(data, size);
    std::size_t at = 0;
    for (;;) {
      if (m_wanted != 0) {
        if (m_pending.size() - at < m_wanted) break;
        m_msg.attachment.assign(m_pending.begin() + static_cast<std::ptrdiff_t>(at),
                                m_pending.begin() + static_cast<std::ptrdiff_t>(at + m_wanted));
        at += m_wanted;
        m_wanted = 0;
        Deliver();
        continue;
      }
      const void* zero = std::memchr(m_pending.data() + at, 0, m_pending.size() - at);
      if (zero == nullptr) break;
      const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(zero) - m_pending.data());
      if (!Parse(m_pending.data() + at, end - at)) ++failed;
      at = end + 1;
      if (m_wanted == 0) Deliver();
    }
    m_pending.erase(0, at);
  }

  std::size_t decoded = 0, failed = 0;

 private:
  bool Parse(const char* text, std::size_t size) {
    return ParseInPool(text, size, [this](const PoolDocument& d) {
      const auto name = d.FindMember("msg");
      if (name == d.MemberEnd() || !name->value.IsString()) return false;
      const auto id = d.FindMember("msg_id");
      if (id == d.MemberEnd() || !id->value.IsUint()) return false;
      m_msg = PlainMsg();
      m_msg.name.assign(name->value.GetString(), name->value.GetStringLength());
      m_msg.msgId = id->value.GetUint();
      m_msg.ackMsgId = U32(d, "ack_msg_id");
      m_msg.attachmentSize = U32(d, "att");
      m_wanted = m_msg.attachmentSize;
      return true;
    });
  }
  void Deliver() {
    auto msg = std::make_unique<PlainMsg>(std::move(m_msg));
    benchmark::DoNotOptimize(msg.get());
    ++decoded;
  }

  std::string m_pending;
  std::size_t m_wanted = 0;
  PlainMsg m_msg;
};

void Decode_RapidJSON(benchmark::State& state) {
  const Recording& r = Recorded();
  PeerDecoder decoder;
  for (auto _ : state) {
    for (std::size_t pos = 0; pos < r.stream.size(); pos += kRatioChunk) {
      const std::size_t n = std::min<std::size_t>(kRatioChunk, r.stream.size() - pos);
      decoder.Consume(r.stream.data() + pos, n);
    }
  }
  if (decoder.decoded != r.texts.size() * state.iterations() || decoder.failed != 0) state.SkipWithError("lost frames");
  state.counters["msgs_per_s"] =
      benchmark::Counter(static_cast<double>(r.texts.size() * state.iterations()), benchmark::Counter::kIsRate);
}

// The texts alone through a reused simdjson parser.
void Decode_Simdjson(benchmark::State& state) { bench::SimdjsonParse(state, Recorded().texts); }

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
         client->ConnectToJsonServer(link, L"127.0.0.1", port, L"bench", false).IsOk() &&
         connected.Wait(std::chrono::seconds(10));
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

// ---- the peer: a Boost.Asio JSON-line echo ----

namespace asio = boost::asio;
using asio::ip::tcp;

std::string MessageLine(const char* name, std::uint32_t id, std::uint32_t ack) {
  rapidjson::StringBuffer b;
  rapidjson::Writer<rapidjson::StringBuffer> w(b);
  w.StartObject();
  if (ack != 0) {
    w.Key("ack_msg_id");
    w.Uint(ack);
  }
  w.Key("msg");
  w.String(name);
  w.Key("msg_id");
  w.Uint(id);
  if (ack == 0) {
    w.Key("req");
    w.Uint(1);
  }
  w.EndObject();
  std::string line(b.GetString(), b.GetSize());
  line += '\n';
  return line;
}

// The envelope of one line: false when it does not read.
bool ReadLine(const char* text, std::size_t size, std::uint32_t& id) {
  return ParseInPool(text, size, [&id](const PoolDocument& d) {
    if (!d.HasMember("msg")) return false;
    id = U32(d, "msg_id");
    return id != 0;
  });
}

class AsioLineSession : public std::enable_shared_from_this<AsioLineSession> {
 public:
  explicit AsioLineSession(tcp::socket socket) : m_socket(std::move(socket)) {}
  void Read() {
    auto self = shared_from_this();
    asio::async_read_until(m_socket, m_in, '\n', [self](boost::system::error_code ec, std::size_t n) {
      if (ec) return;
      std::uint32_t id = 0;
      const bool ok = ReadLine(static_cast<const char*>(self->m_in.data().data()), n - 1, id);
      self->m_in.consume(n);
      if (!ok) return;
      self->m_out = MessageLine("ok", ++self->m_next, id);
      asio::async_write(self->m_socket, asio::buffer(self->m_out), [self](boost::system::error_code e, std::size_t) {
        if (!e) self->Read();
      });
    });
  }

 private:
  tcp::socket m_socket;
  asio::streambuf m_in;
  std::string m_out;
  std::uint32_t m_next = 0;
};

using bench::AsioThread;

struct AsioLineEcho {
  AsioLineEcho() {
    acceptor.async_accept([](boost::system::error_code ec, tcp::socket accepted) {
      if (!ec) std::make_shared<AsioLineSession>(std::move(accepted))->Read();
    });
    boost::system::error_code ec;
    socket.connect(acceptor.local_endpoint(), ec);
    ok = !ec;
  }
  ~AsioLineEcho() {
    client.Stop();
    server.Stop();
  }
  // The posted form: each answer's handler, on the client's io thread, sends the next request.
  void RunPosted(int count, bench::Rounds& total) {
    loop.Begin(count);
    asio::post(socket.get_executor(), [this] { Round(); });
    loop.done.Wait();
    total.Add(loop.rounds);
  }
  // The blocking form, from the caller's thread (the client's io thread idles meanwhile).
  void RunBlocking(int count, bench::Rounds& total) {
    bench::Rounds run;
    run.rtt.reserve(static_cast<std::size_t>(count));
    run.start = hrt::GetClock();
    for (int i = 0; i < count; ++i) {
      const std::uint64_t sent = hrt::GetClock();
      const std::string line = MessageLine("get_metrics", ++next, 0);
      boost::system::error_code ec;
      asio::write(socket, asio::buffer(line), ec);
      const std::size_t n = asio::read_until(socket, in, '\n', ec);
      std::uint32_t id = 0;
      if (ec || !ReadLine(static_cast<const char*>(in.data().data()), n - 1, id)) failed = true;
      in.consume(n);
      run.rtt.push_back(hrt::GetClock() - sent);
    }
    run.end = hrt::GetClock();
    total.Add(run);
  }

  AsioThread server, client;
  tcp::acceptor acceptor{server.io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
  tcp::socket socket{client.io};
  asio::streambuf in;
  std::string out;
  bench::RoundLoop loop;
  std::uint32_t next = 0;
  bool ok = false, failed = false;

 private:
  void Round() {
    out = MessageLine("get_metrics", ++next, 0);
    asio::async_write(socket, asio::buffer(out), [this](boost::system::error_code ec, std::size_t) {
      if (ec) return Fail();
      asio::async_read_until(socket, in, '\n', [this](boost::system::error_code e, std::size_t n) {
        std::uint32_t id = 0;
        if (e || !ReadLine(static_cast<const char*>(in.data().data()), n - 1, id)) return Fail();
        in.consume(n);
        if (loop.Answered()) Round();
      });
    });
  }
  void Fail() {
    failed = true;
    loop.done.Set();
  }
};

bench::Sample BlockSample(const bench::Rounds& r) {
  bench::Sample s;
  s.wall = r.seconds / static_cast<double>(std::max<std::size_t>(r.rtt.size(), 1));
  s.cpu = s.wall;
  s.counters["p50_us"] = bench::PercentileUs(r.rtt, 0.5);
  return s;
}

// Ours and the Asio peer in alternating blocks, so that a busy moment of the machine hits both.
void RoundTrip(benchmark::State& state) {
  RequestReply ours;
  AsioLineEcho peer;
  if (!ours.ok || !peer.ok) {
    state.SkipWithError("connect failed");
    return;
  }
  bench::Rounds warm;
  ours.RunPosted(1000, warm);
  peer.RunPosted(1000, warm);
  ours.Run(200, warm);
  peer.RunBlocking(200, warm);
  for (auto _ : state) {
    bench::Rounds posted, send, asioPosted, asioBlocking;
    auto block = [](auto&& run, bench::Rounds& total) {
      bench::Rounds b;
      run(b);
      total.Add(b);
      return BlockSample(b);
    };
    const auto postedPairs = bench::PairUp(
        kRoundBlocks, [&] { return block([&](bench::Rounds& b) { ours.RunPosted(kPerBlock, b); }, posted); },
        [&] { return block([&](bench::Rounds& b) { peer.RunPosted(kPerBlock, b); }, asioPosted); });
    const auto sendPairs = bench::PairUp(
        kRoundBlocks, [&] { return block([&](bench::Rounds& b) { ours.Run(kPerBlock, b); }, send); },
        [&] { return block([&](bench::Rounds& b) { peer.RunBlocking(kPerBlock, b); }, asioBlocking); });
    if (peer.failed) {
      state.SkipWithError("the Asio peer failed");
      return;
    }
    state.SetIterationTime(posted.seconds + send.seconds + asioPosted.seconds + asioBlocking.seconds);
    posted.Report(state, "json_posted_");
    asioPosted.Report(state, "asio_posted_");
    send.Report(state, "json_send_");
    asioBlocking.Report(state, "asio_blocking_");
    bench::Keep("rtt_posted", "asio_lines", postedPairs);
    bench::Keep("rtt_send", "asio_blocking", sendPairs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::int64_t chunk : {std::int64_t{1}, std::int64_t{64}, std::int64_t{1024}, std::int64_t{65536}})
    benchmark::RegisterBenchmark("decode/ours/chunk", Decode_Ours)->Arg(chunk)->Unit(benchmark::kMillisecond);
  bench::Compare(
      "decode", [](benchmark::State& s) { Decode_Ours(s); }, "rapidjson", Decode_RapidJSON,
      [](benchmark::internal::Benchmark* b) { b->Arg(kRatioChunk)->Unit(benchmark::kMillisecond); });
  bench::Compare(
      "decode_simdjson_texts_only", [](benchmark::State& s) { Decode_Ours(s); }, "simdjson", Decode_Simdjson,
      [](benchmark::internal::Benchmark* b) { b->Arg(kRatioChunk)->Unit(benchmark::kMillisecond); });
  benchmark::RegisterBenchmark("round_trip", RoundTrip)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  // The reactors' debug log goes to a folder of its own, removed at the end.
  return bench::RunInScratchFolder(argc, argv, "jsonmsg", {}, [](const KeepingReporter& r) {
    const std::string chunk = "/" + std::to_string(kRatioChunk);
    PrintRatio("jsonmsg.decode_vs_rapidjson", r.Paired("decode" + chunk));
    PrintRatio("jsonmsg.decode_vs_simdjson_texts", r.Paired("decode_simdjson_texts_only" + chunk));
    PrintRatio("jsonmsg.rtt_p50_vs_asio", r.PairedCounter("rtt_posted", "p50_us", "p50_us"));
    PrintRatio("jsonmsg.rtt_msgs_vs_asio", r.Paired("rtt_posted"));
    PrintRatio("jsonmsg.send_rtt_p50_vs_asio_blocking", r.PairedCounter("rtt_send", "p50_us", "p50_us"));
  });
}
