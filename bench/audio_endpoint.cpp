// The console's audio endpoint on the path the brain wires: the capture callback, the RTP audio
// client (echo canceller on, Opus in 10 ms frames, the brain's processor settings), the session
// client's send pipe, the audio link (TLS on 127.0.0.1) to the simulator, which echoes every
// packet, the receive pipe, the client's stretch buffer and the playback callback. The receive
// delays are those the simulator asks in "audio-connect", a server's queue of console sessions
// (no profile override); the receiver raises them to three Opus frames. There is no
// sound card here: the bench clocks the device callbacks every 10 ms (capture at the tick,
// playback half a tick later), as the devices would.
// - mouth to ear: a 10 ms burst in otherwise silent capture, to the playback callback that
//   first plays it (a mark in the audio, not packet times), median of the bursts; beside the
//   same client on direct UDP loopback with a bare reflector, as bench_rtp_client runs it, in
//   alternating paired rounds (the figure the median of the rounds' ratios);
// - CPU: process CPU seconds (all threads) per audio second per channel with a continuous tone,
//   mono and stereo, beside a bare loop of libopus encoding and decoding, the bare canceller
//   module and a fixed playout buffer over the same audio link, in alternating paired rounds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <opus/opus.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "FixedPlayout.h"
#include "KeepingReporter.h"
#include "LoopbackUdp.h"
#include "audioproc/EchoScene.h"
#include "brain/BaseBrain.h"
#include "console/VoderBrain.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/ClientRtpParams.h"
#include "net/PacketPipe.h"
#include "rest/HttpClient.h"
#include "rtp/RtpAudioClient.h"
#include "session/JsonTcpBinaryClient.h"
#include "sim/SimAudio.h"
#include "sim/SimCerts.h"
#include "sim/SimSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Media::AudioProcessing;

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kFrames = 480;  // 10 ms
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr unsigned kQueueMs = 50;  // the stored default
// A server's receive queue of console sessions ("SessionRtpQueueParams"), as the demo's.
constexpr std::uint32_t kSessionRecvDelay = 10;
constexpr std::uint32_t kSessionRecvDelayMax = 20;
constexpr std::uint32_t kTargetFrames = 3 * kFrames;  // the receiver's floor: three Opus frames

constexpr int kEvery = 20;   // ticks between bursts on average; the gaps vary, so that the
                             // canceller finds no echo path between the bursts sent and played
constexpr int kBursts = 10;  // a round
constexpr int kLatencyRounds = 3;
constexpr int kCpuRounds = 5;
constexpr double kCpuSeconds = 1.0;  // a round
constexpr std::uint8_t kOpusType = 81;
const wchar_t kSession[] = L"bench-session";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

class Brain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::BaseBrain;
};

// The audio link as the brain wires it: the session client with the brain's pipe manager, logged
// in at the simulator, which echoes the audio; its "audio-connect" gives the RTP parameters.
struct Link {
  explicit Link(std::uint32_t channels) {
    brainInfo.storageRootPath = Environment()->GetWorkingPath() + L"/brain" + std::to_wstring(channels);
    brain = std::make_unique<Brain>(brainInfo);
    if (!brain->Init().IsOk() || !brain->Start().IsOk()) return;
    server.SetSessionCheck([](const std::wstring& id) { return id == kSession; });
    server.SetAudioConnect(L"\"RecvDelay\":" + std::to_wstring(kSessionRecvDelay) + L",\"RecvDelayMax\":" +
                           std::to_wstring(kSessionRecvDelayMax) + L",\"SamplingRate\":48000,\"Channels\":" +
                           std::to_wstring(channels) + L",\"RtpAudioPacketLengthMs\":10");
    peer.SetFormat(kRate, channels);
    peer.PlayEcho();
    server.SetAudioLinkHandler([this](const Network::IJsonTcpConnectPtr& link) { peer.Attach(link); });
    if (!server.Start({"127.0.0.1"})) return;
    client = TolvaneCommon::JsonTcpBinaryClient::Create(*brain);
    TolvaneCommon::JsonTcpBinaryClient::Info info;
    info.pipeManager = pipes;
    info.onRtpParams = [this](const TolvaneCommon::JsonTcpBinaryClient::RtpParamsPtr& value) {
      std::lock_guard lock(mutex);
      if (value) params = value;
      changed.notify_all();
    };
    if (!client->Init(info).IsOk()) return;
    TolvaneCommon::JsonTcpBinaryClientParams link;
    link.serverAIp1 = L"127.0.0.1";
    link.serverAPort = static_cast<std::uint32_t>(server.Port());
    link.channels = channels;
    client->SetConnectionParams(link);
    TolvaneCommon::ClientRedundancyState active;
    active.ServerState = Redundancy::ServicesControlActive;
    client->SetRedundancyState(active);
    client->SetSessionId(kSession);
    std::unique_lock lock(mutex);
    ok = changed.wait_for(lock, std::chrono::seconds(20), [this] { return params != nullptr; });
  }
  ~Link() {
    client.reset();
    server.Stop();
    if (brain) {
      brain->Stop();
      brain->Deinit();
    }
  }
  // The description the brain hands the client: Opus in 10 ms frames.
  Network::RtpIoInfo Description() const {
    Network::RtpIoInfo info = *params;
    TolVoder::VoderBrain::MakeOpusDescription(info, nullptr);
    return info;
  }

  Core::BaseBrainInfo brainInfo;
  std::unique_ptr<Brain> brain;
  sim::SessionServer server;
  sim::AudioPeer peer;
  std::shared_ptr<Network::PacketPipeManager> pipes = std::make_shared<Network::PacketPipeManager>();
  std::shared_ptr<TolvaneCommon::JsonTcpBinaryClient> client;
  std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<const Tolvane::Core::ClientRtpParamsValue> params;
  bool ok = false;
};

// A path under test: a captured block in, a played block out.
struct Path {
  virtual ~Path() = default;
  virtual void Capture(std::vector<float>& block) = 0;
  virtual void Play(std::vector<float>& block) = 0;
  bool ok = false;
};

// The RTP audio client as the brain configures it; its devices stand, the bench clocks them.
struct ClientPath : Path {
  ClientPath(const Network::RtpIoInfo& info, std::shared_ptr<Network::PacketPipeManager> pipes) {
    const std::uint32_t channels = info.Format.GetNumberOfChannels();
    (void)client.SetCaptureDevice({L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation});
    (void)client.SetPlaybackDevice({L"Null", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation});
    const AudioProcessorInfo settings = TolVoder::VoderBrain::CreateAudioProcInfo();
    client.CheckReconfigureAudio(kQueueMs, kQueueMs, AudioProcessorEngineType::WebRTC3, &settings,
                                 AudioProcessorMode::Sync);
    client.SetPacketPipeManager(std::move(pipes));
    ok = client.ResetRtp(info).IsOk() && client.HasAudioProcessor() && channels != 0;
    client.StopAudio();
  }
  ~ClientPath() override { client.Stop(false); }
  void Capture(std::vector<float>& block) override {
    client.CaptureDeviceCallback(reinterpret_cast<unsigned char*>(block.data()), block.size() * sizeof(float));
  }
  void Play(std::vector<float>& block) override {
    client.PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(block.data()), block.size() * sizeof(float));
  }

  metrics::Registry registry;
  Media::RtpAudioClient client{registry};
};

// A bare reflector on 127.0.0.3: every datagram goes back to the client's receive address.
struct Reflector {
  explicit Reflector(int replyPort) {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in self{};
    self.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.3", &self.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&self), sizeof self);
    socklen_t size = sizeof self;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&self), &size);
    port = ntohs(self.sin_port);
    reply.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &reply.sin_addr);
    reply.sin_port = htons(static_cast<std::uint16_t>(replyPort));
    thread = std::thread([this] {
      std::vector<std::uint8_t> buffer(2048);
      timeval wait{0, 50000};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      while (!stop.load()) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got > 0)
          ::sendto(fd, buffer.data(), static_cast<std::size_t>(got), 0, reinterpret_cast<const sockaddr*>(&reply),
                   sizeof reply);
      }
    });
  }
  ~Reflector() {
    stop = true;
    thread.join();
    ::close(fd);
  }
  int fd = -1;
  int port = 0;
  sockaddr_in reply{};
  std::atomic<bool> stop{false};
  std::thread thread;
};

// The bare loop over the same audio link: the canceller module, libopus both ways, a fixed
// playout buffer of the client's receive target.
struct BarePath : Path, Network::IPacketPipeReceiver {
  static AudioProcessorInfo Settings(std::uint32_t channels) {
    AudioProcessorInfo info = TolVoder::VoderBrain::CreateAudioProcInfo();
    for (media::AudioFormat* f : {&info.NearEndFormat, &info.FarEndFormat, &info.OutputFormat})
      *f = media::AudioFormat(media::AudioCodecType::PCM32Float, kRate, channels);
    info.EchoDelay = static_cast<std::int32_t>(2 * kQueueMs);
    return info;
  }
  BarePath(Network::PacketPipeManager& pipes, std::uint32_t count)
      : channels(count), module(Settings(count)), buffer(kTargetFrames, count, kFrames) {
    int error = 0;
    encoder = opus_encoder_create(kRate, static_cast<int>(channels), OPUS_APPLICATION_VOIP, &error);
    decoder = opus_decoder_create(kRate, static_cast<int>(channels), &error);
    const std::uint64_t user = reinterpret_cast<std::uintptr_t>(this);
    send = pipes.GetPipe(TolvaneCommon::JsonTcpBinaryClient::AudioSendPipeId, user);
    recv = pipes.GetPipe(TolvaneCommon::JsonTcpBinaryClient::AudioRecvPipeId, user);
    recv->AddReceiver(user, this);
    for (auto* v : {&nearPlanar, &farPlanar, &outPlanar, &far}) v->assign(kFrames * channels, 0.0f);
    ok = encoder != nullptr && decoder != nullptr;
  }
  ~BarePath() override {
    const std::uint64_t user = reinterpret_cast<std::uintptr_t>(this);
    recv->Release(user);  // waits out a delivery in progress
    send->Release(user);
    opus_encoder_destroy(encoder);
    opus_decoder_destroy(decoder);
  }
  void Capture(std::vector<float>& block) override {
    std::vector<const float*> nearP, farP;
    std::vector<float*> outP;
    for (std::size_t c = 0; c < channels; ++c) {
      for (std::size_t f = 0; f < kFrames; ++f) {
        nearPlanar[c * kFrames + f] = block[f * channels + c];
        farPlanar[c * kFrames + f] = far[f * channels + c];
      }
      nearP.push_back(nearPlanar.data() + c * kFrames);
      farP.push_back(farPlanar.data() + c * kFrames);
      outP.push_back(outPlanar.data() + c * kFrames);
    }
    module.Process(nearP.data(), farP.data(), outP.data());
    for (std::size_t c = 0; c < channels; ++c)
      for (std::size_t f = 0; f < kFrames; ++f) block[f * channels + c] = outPlanar[c * kFrames + f];
    std::uint8_t datagram[1500];
    ++seq;
    bench::WriteHeader(datagram, kOpusType, seq, std::uint32_t{seq} * kFrames);
    const opus_int32 bytes = opus_encode_float(encoder, block.data(), kFrames, datagram + 12, 1400);
    if (bytes <= 0) return;
    auto packet = std::make_unique<Network::Packet>(12 + static_cast<std::size_t>(bytes));
    packet->Append(reinterpret_cast<const char*>(datagram), 12 + static_cast<std::size_t>(bytes));
    send->Send(std::move(packet));
  }
  void Play(std::vector<float>& block) override {
    buffer.Pull(block.data(), block.size());
    far = block;
  }
  void OnDataReceived(std::unique_ptr<Network::Packet>& packet) override {
    std::unique_ptr<Network::Packet> taken = std::move(packet);
    if (!taken || taken->GetDataSize() <= 12) return;
    const auto* data = reinterpret_cast<const unsigned char*>(taken->GetDataPtr());
    const int frames = opus_decode_float(decoder, data + 12, static_cast<opus_int32>(taken->GetDataSize() - 12),
                                         decoded, static_cast<int>(sizeof decoded / sizeof decoded[0] / channels), 0);
    if (frames > 0) buffer.Push(decoded, static_cast<std::size_t>(frames) * channels);
  }

  std::uint32_t channels;
  echoscene::BareModule module;
  bench::FixedBuffer buffer;
  OpusEncoder* encoder = nullptr;
  OpusDecoder* decoder = nullptr;
  std::shared_ptr<Network::PacketPipe> send, recv;
  std::vector<float> nearPlanar, farPlanar, outPlanar, far;
  float decoded[kFrames * 2 * 6];
  std::uint16_t seq = 0;
};

// Ticks of 10 ms: capture at the tick, playback half a tick later. With `bursts`, silence with a
// burst every kEvery ticks, and the times from capturing a burst to playing it (ms); otherwise a
// continuous tone.
std::vector<double> Run(Path& path, std::uint32_t channels, bool bursts, int ticks) {
  std::vector<float> block(kFrames * channels), out(kFrames * channels);
  const std::vector<float> tone = sim::Tone(700.0, -12.0, kRate, channels, std::size_t{kFrames} * 100);
  std::vector<double> latencies;
  Clock::time_point burstAt{};
  bool pending = false;
  int nextBurst = 2 * kEvery;
  int misses = 0;
  auto next = Clock::now() + kTick;
  for (int tick = 0; tick < ticks; ++tick) {
    std::this_thread::sleep_until(next);
    const bool burst = bursts && tick >= nextBurst;
    if (burst) nextBurst = tick + kEvery / 2 + static_cast<int>((static_cast<unsigned>(tick) * 2654435761u) % kEvery);
    if (bursts) {
      std::fill(block.begin(), block.end(), 0.0f);
      if (burst) block = sim::Tone(1000.0, -6.0, kRate, channels, kFrames);
    } else {
      const std::size_t at = (static_cast<std::size_t>(tick) % 100) * kFrames * channels;
      std::copy(tone.begin() + static_cast<std::ptrdiff_t>(at),
                tone.begin() + static_cast<std::ptrdiff_t>(at + kFrames * channels), block.begin());
    }
    const auto capturedAt = Clock::now();
    path.Capture(block);
    if (burst) {
      // A burst never heard is counted as missed; the time runs from the newest one.
      misses += pending ? 1 : 0;
      burstAt = capturedAt;
      pending = true;
    }
    std::this_thread::sleep_until(next + kTick / 2);
    path.Play(out);
    if (pending && Peak(out) > 0.05f) {
      latencies.push_back(Ms(Clock::now() - burstAt));
      pending = false;
    }
    next += kTick;
  }
  if (bursts && std::getenv("AUDIO_ENDPOINT_TRACE") != nullptr) {
    for (double l : latencies) std::printf("%.1f ", l);
    std::printf("(%d missed)\n", misses);
  }
  return latencies;
}

// A round of mouth to ear: the median of its bursts in seconds; a round that heard none fails.
bench::Sample LatencyRound(Path& path, benchmark::State& state) {
  const std::vector<double> heard = Run(path, 1, true, kEvery * (kBursts + 2));
  if (heard.empty()) state.SkipWithError("no burst came back");
  bench::Sample s;
  s.wall = bench::Median(heard) / 1000.0;
  return s;
}

struct Figures {
  std::optional<bench::PairRounds> mouthToEar;
  std::optional<bench::PairRounds> cpu[2];  // per audio second per channel; mono, stereo
};
Figures g_figures;

void MouthToEar(benchmark::State& state) {
  for (auto _ : state) {
    Link link(1);
    if (!link.ok) {
      state.SkipWithError("the audio link did not come up");
      return;
    }
    bool failed = false;
    const auto overLink = [&] {
      ClientPath tls(link.Description(), link.pipes);
      if (!tls.ok) failed = true;
      return failed ? bench::Sample{} : LatencyRound(tls, state);
    };
    // The same client on direct UDP loopback, a bare reflector as its peer.
    const auto direct = [&] {
      const int receivePort = bench::FreePort("127.0.0.1");
      Reflector reflector(receivePort);
      Network::RtpIoInfo udp = link.Description();
      udp.Transport.UseTcp = false;
      const Network::RtpTransportInfo asked = udp.RecvTransport;  // the server's receive delays
      udp.RecvTransport = {};
      udp.SendTransport = {};
      udp.RecvTransport.RecvDelay = asked.RecvDelay;
      udp.RecvTransport.RecvDelayMax = asked.RecvDelayMax;
      udp.RecvTransport.IpAddress1 = bench::Addr("127.0.0.1", receivePort);
      udp.SendTransport.IpAddress1 = bench::Addr("127.0.0.3", reflector.port);
      ClientPath path(udp, link.pipes);
      if (!path.ok) failed = true;
      return failed ? bench::Sample{} : LatencyRound(path, state);
    };
    bench::PairRounds rounds = bench::PairUp(kLatencyRounds, overLink, direct);
    if (failed) {
      state.SkipWithError("client set-up failed");
      return;
    }
    state.SetIterationTime(rounds.Time(true, bench::Measure::Wall));
    g_figures.mouthToEar = std::move(rounds);
  }
}

void Cpu(benchmark::State& state) {
  const auto channels = static_cast<std::uint32_t>(state.range(0));
  const int ticks = static_cast<int>(kCpuSeconds * 100);
  const double perChannel = kCpuSeconds * channels;
  for (auto _ : state) {
    Link link(channels);
    if (!link.ok) {
      state.SkipWithError("the audio link did not come up");
      return;
    }
    bool failed = false;
    const auto per = [&](bench::Sample s) {
      s.wall /= perChannel;
      s.cpu /= perChannel;
      return s;
    };
    const auto ours = [&] {
      ClientPath client(link.Description(), link.pipes);
      if (!client.ok) failed = true;
      return failed ? bench::Sample{} : per(bench::Time([&] { (void)Run(client, channels, false, ticks); }));
    };
    const auto bare = [&] {
      BarePath loop(*link.pipes, channels);
      return per(bench::Time([&] { (void)Run(loop, channels, false, ticks); }));
    };
    bench::PairRounds rounds = bench::PairUp(kCpuRounds, ours, bare, bench::Measure::Cpu);
    if (failed) {
      state.SkipWithError("client set-up failed");
      return;
    }
    state.SetIterationTime(rounds.Time(true, bench::Measure::Cpu));
    g_figures.cpu[channels - 1] = std::move(rounds);
  }
}

BENCHMARK(MouthToEar)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Cpu)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  echoscene::QuietLibraryLog();
  const int rc = bench::RunInScratchFolder(argc, argv, "audio_endpoint", [](const std::string& folder) {
    // A test CA; the server's certificate becomes the process's TLS server certificate, the CA
    // the one the session client trusts.
    static std::unique_ptr<sim::Certificates> certs;
    certs = std::make_unique<sim::Certificates>(folder + "/certs");
    if (!certs->ok()) return false;
    std::filesystem::create_directories(folder + "/certs/json");
    std::filesystem::copy_file(certs->good.cert, folder + "/certs/json/server.pem");
    std::filesystem::copy_file(certs->good.key, folder + "/certs/json/server.key");
    Web::SetCaPemPath(certs->caFile);
    return true;
  });
  // Shown and rated only when the run completed: a failed set-up has ended the program with an
  // error above.
  const Figures& f = g_figures;
  std::optional<double> cpu;
  for (std::uint32_t channels = 1; channels <= 2; ++channels) {
    const auto& rounds = f.cpu[channels - 1];
    if (!rounds) continue;
    bench::Keep("cpu_per_channel/" + std::to_string(channels), "bare", *rounds);
    const auto r = rounds->Ratio();
    if (r) cpu = std::max(cpu.value_or(0.0), *r);
  }
  std::optional<double> mouthToEarMs;
  if (f.mouthToEar) {
    bench::Keep("mouth_to_ear", "direct_udp", *f.mouthToEar);
    mouthToEarMs = f.mouthToEar->Time(true, bench::Measure::Wall) * 1000.0;
    std::printf(
        "\nmouth to ear, median of %d rounds of %d bursts: audio link (TLS, simulator echo) %.2f ms, "
        "direct UDP %.2f ms\n",
        kLatencyRounds, kBursts, *mouthToEarMs, f.mouthToEar->Time(false, bench::Measure::Wall) * 1000.0);
  }
  if (f.cpu[0] && f.cpu[1])
    std::printf("CPU seconds per audio second per channel: mono ours %.4f bare %.4f, stereo ours %.4f bare %.4f\n",
                f.cpu[0]->Time(true, bench::Measure::Cpu), f.cpu[0]->Time(false, bench::Measure::Cpu),
                f.cpu[1]->Time(true, bench::Measure::Cpu), f.cpu[1]->Time(false, bench::Measure::Cpu));
  if (mouthToEarMs) PrintRatio("audio_endpoint.mouth_to_ear_vs_budget", *mouthToEarMs / 40.0);
  if (f.mouthToEar) PrintRatio("audio_endpoint.mouth_to_ear_vs_udp_client", f.mouthToEar->Ratio());
  // The worse of mono and stereo.
  PrintRatio("audio_endpoint.cpu_per_channel_vs_bare", cpu);
  return rc;
}
