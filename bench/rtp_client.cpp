// The console's RTP audio client beside a bare pipeline doing the same steps: the audio
// processing module (echo canceller, the client's settings), libopus, UDP on two networks and a
// fixed playout buffer of the client's receive target. 10 ms stereo Opus at 48 kHz; the client's
// device callbacks are driven by hand with its devices stopped, its channel the real stretch
// transceiver on 127.0.0.1/.2, the peer a stretch transceiver on 127.0.0.3/.4. The bare pipeline
// sends from 127.0.0.1/.2 to 127.0.0.3/.4, on ports of its own.
// - capture callback: one captured block through the client (reference taken, echo cancelled,
//   gains, level, encoded, sent) against the bare module, libopus encoding and two `sendto`;
// - send path: a captured block to its decoded arrival in the peer's buffer, against the bare
//   module, encoding, UDP, decoding and the fixed buffer;
// - receive path: a click the peer sends to the playback callback that plays it, both sides
//   clocked every 10 ms in real time (the buffers' target decides most of it);
// - mouth to ear, client to client: the send path and the receive path together (the listener's
//   receive buffer and playback tick included).
// Before each captured block the far end sends a block of speech, which the playback callback
// plays and the capture side takes as its reference (untimed). The ratios are medians of paired
// rounds.
#include <opus/opus.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BareOpus.h"
#include "FixedPlayout.h"
#include "KeepingReporter.h"
#include "LoopbackUdp.h"
#include "audioproc/AudioProcessorSettings.h"
#include "audioproc/EchoCancellerOnly.h"
#include "audioproc/EchoScene.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/metrics/Registry.h"
#include "media/AudioBuffer.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "rtp/RtpAudioClient.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpStretchTransceiver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Media::AudioProcessing;

constexpr std::uint32_t kFrames = 480;  // 10 ms
constexpr std::uint32_t kChannels = 2;
constexpr std::size_t kSamples = std::size_t{kFrames} * kChannels;
constexpr std::uint8_t kOpusType = 81;
constexpr auto kTick = std::chrono::milliseconds(10);

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

media::AudioFormat OpusStereo() {
  auto p = std::make_shared<media::OpusAudioCodecParameters>();
  p->DefaultSetup(kChannels);
  p->frameSize = opus::FrameSize::Ms10;
  return media::AudioFormat(media::AudioCodecType::OPUS, 48000, kChannels, p);
}

using bench::Addr;
using bench::FreePort;

constexpr unsigned kQueueMs = 50;

// Speech-like near end and a far end, interleaved blocks.
std::vector<float> Signal(std::size_t blocks, float gain, float step) {
  std::vector<float> out(blocks * kSamples);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = gain * std::sin(step * static_cast<float>(i / kChannels)) *
             (0.6f + 0.4f * std::sin(0.0007f * static_cast<float>(i)));
  return out;
}

float Peak(const float* s, std::size_t n) {
  float p = 0;
  for (std::size_t i = 0; i < n; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// Spins until `count` moves from `before`; false after two seconds.
template <class Count>
bool WaitChange(Count&& count, std::uint64_t before) {
  const auto guard = Clock::now() + std::chrono::seconds(2);
  while (count() == before) {
    if (Clock::now() > guard) return false;
  }
  return true;
}

// The far end's speech, interleaved blocks: what the client plays and takes as its reference.
const std::vector<float>& FarSignal() {
  static const std::vector<float> s = Signal(100, 0.3f, 0.047f);
  return s;
}

// ---- ours ------------------------------------------------------------------------------------

struct OurSide {
  metrics::Registry registry;
  std::unique_ptr<Network::INetManager> reactor{Network::NetFactory::CreateNetManager(L"PeerBench", true, 1, false)};
  std::shared_ptr<Network::IRtpIo> peer;
  std::unique_ptr<Network::INetManager> clientReactor{
      Network::NetFactory::CreateNetManager(L"ClientBench", true, 1, false)};
  std::shared_ptr<Network::IRtpIo> channel;  // the client's, kept to see what it receives
  std::unique_ptr<Media::RtpAudioClient> client;
  std::shared_ptr<Media::ISyncStretchBuffer> peerBuffer, clientBuffer;
  media::AudioBufferPtr farBlock = media::AudioBuffer::Allocate(
      media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, kChannels), media::SampleCounter(kFrames));
  bool ok = false;

  OurSide() {
    peer = Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *reactor, L"Peer");
    channel = Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *clientReactor, L"");
    client = std::make_unique<Media::RtpAudioClient>(registry, channel);
    Network::RtpIoInfo mine, theirs;
    mine.Format = theirs.Format = OpusStereo();
    theirs.IsServer = true;
    mine.RecvTransport.IpAddress1 = Addr("127.0.0.1", FreePort("127.0.0.1"));
    mine.RecvTransport.IpAddress2 = Addr("127.0.0.2", FreePort("127.0.0.2"));
    theirs.RecvTransport.IpAddress1 = Addr("127.0.0.3", FreePort("127.0.0.3"));
    theirs.RecvTransport.IpAddress2 = Addr("127.0.0.4", FreePort("127.0.0.4"));
    mine.SendTransport.IpAddress1 = theirs.RecvTransport.IpAddress1;
    mine.SendTransport.IpAddress2 = theirs.RecvTransport.IpAddress2;
    theirs.SendTransport.IpAddress1 = mine.RecvTransport.IpAddress1;
    theirs.SendTransport.IpAddress2 = mine.RecvTransport.IpAddress2;
    if (!peer->Init(theirs).IsOk() || !peer->Start().IsOk()) return;
    const media::AudioDeviceRef capture{L"emu-in", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
    const media::AudioDeviceRef playback{L"emu-out", media::AudioDeviceType::Playback,
                                         media::AudioDriverType::Emulation};
    (void)client->SetCaptureDevice(capture);
    (void)client->SetPlaybackDevice(playback);
    const AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
    client->CheckReconfigureAudio(kQueueMs, kQueueMs, AudioProcessorEngineType::WebRTC3, &echo,
                                  AudioProcessorMode::Sync);
    if (!client->ResetRtp(mine).IsOk()) return;
    client->StopAudio();  // the benchmark clocks the callbacks
    peerBuffer = static_cast<Network::RtpStretchTransceiver&>(*peer).GetReceiver()->GetStretchBuffer();
    clientBuffer = static_cast<Network::RtpStretchTransceiver&>(*channel).GetReceiver()->GetStretchBuffer();
    ok = client->HasAudioProcessor() && peerBuffer != nullptr && clientBuffer != nullptr && farBlock != nullptr;
  }
  ~OurSide() {
    client->Stop(false);
    client.reset();
    channel.reset();
    clientReactor->Stop();
    peer->Deinit();
    reactor->Stop();
  }
  // The peer sends a block; with `wait`, false when the client never received it.
  bool FarSend(const float* interleaved, bool wait = true) {
    std::memcpy(farBlock->GetMemoryPtr(), interleaved, kSamples * sizeof(float));
    farBlock->SetPcmSampleSize(kFrames, true);
    const std::uint64_t before = clientBuffer->GetNumElems();
    peer->SendAudio(*farBlock);
    return !wait || WaitChange([this] { return clientBuffer->GetNumElems(); }, before);
  }
  void Play(std::vector<float>& out) {
    client->PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(out.data()), out.size() * sizeof(float));
  }
  void Capture(std::vector<float>& block) {
    client->CaptureDeviceCallback(reinterpret_cast<unsigned char*>(block.data()), block.size() * sizeof(float));
  }
  void PlayReference(std::size_t k, std::vector<float>& out) {
    (void)FarSend(FarSignal().data() + (k % 100) * kSamples);
    Play(out);
  }
  void CaptureBlock(std::vector<float>& block) { Capture(block); }
  // The peer's buffer changes with each packet it decodes.
  std::uint64_t Arrivals() const { return peerBuffer->GetNumElems(); }
  bool WaitArrival(std::uint64_t before) const {
    return WaitChange([this] { return peerBuffer->GetNumElems(); }, before);
  }
};

// ---- bare ------------------------------------------------------------------------------------

// The client's receive target (three packets of 10 ms, as its receiver sets it for Opus).
constexpr std::size_t kTargetFrames = 3 * kFrames;

// One direction of the bare pipeline: libopus encoding and two sockets on one end; on the
// other a thread reading both, keeping the first copy of each number, decoding it into a fixed
// buffer of the receive target.
struct BareLink {
  static OpusDecoder* MakeDecoder() {
    int error = 0;
    return opus_decoder_create(48000, kChannels, &error);
  }

  OpusEncoder* encoder = bench::BareOpusEncoder();
  OpusDecoder* decoder = MakeDecoder();
  bench::FixedBuffer buffer{kTargetFrames, kChannels, kFrames};
  std::vector<float> decoded = std::vector<float>(kSamples);
  std::vector<std::uint8_t> datagram = std::vector<std::uint8_t>(1500);
  std::uint16_t seq = 0;
  // Last: its thread uses the decoder and the buffer. It counts the packets decoded.
  bench::BareLoop loop{[this](const std::uint8_t* data, std::size_t size) -> std::int64_t {
    const int frames = opus_decode_float(decoder, data + 12, static_cast<opus_int32>(size - 12), decoded.data(),
                                         static_cast<int>(kFrames), 0);
    if (frames > 0) buffer.Push(decoded.data(), static_cast<std::size_t>(frames) * kChannels);
    return 1;
  }};

  ~BareLink() {
    loop.Stop();
    opus_encoder_destroy(encoder);
    opus_decoder_destroy(decoder);
  }
  void Send(const float* interleaved) {
    ++seq;
    bench::WriteHeader(datagram.data(), kOpusType, seq, std::uint32_t{seq} * kFrames);
    const opus_int32 bytes =
        opus_encode_float(encoder, interleaved, static_cast<int>(kFrames), datagram.data() + 12, 1400);
    if (bytes > 0) loop.Send(datagram.data(), 12 + static_cast<std::size_t>(bytes));
  }
  std::uint64_t Arrivals() const { return static_cast<std::uint64_t>(loop.delivered.load()); }
};

// The bare pipeline: the module on the capture side, a link each way.
struct BareSide {
  static AudioProcessorPoolConfig Config() {
    AudioProcessorPoolConfig config;
    static_cast<AudioProcessorInfo&>(config) = echoscene::EchoCancellerOnly();
    config.Mode = AudioProcessorMode::Sync;
    config.EngineType = AudioProcessorEngineType::WebRTC3;
    config.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, kChannels);
    config.FarEndFormat = config.NearEndFormat;
    config.OutputFormat = config.NearEndFormat;
    config.EchoDelay = static_cast<std::int32_t>(2 * kQueueMs);
    return config;
  }

  bool ok = true;
  echoscene::BareModule module{Config()};
  BareLink out, in;  // to the peer, from the peer
  std::vector<float> nearPlanar = std::vector<float>(kSamples), farPlanar = std::vector<float>(kSamples),
                     outPlanar = std::vector<float>(kSamples), encoded = std::vector<float>(kSamples);
  const float* m_reference = nullptr;

  // The device block (interleaved) through the module against the reference, encoded and sent.
  void Capture(const float* block, const float* reference) {
    for (std::size_t f = 0; f < kFrames; ++f) {
      for (std::size_t c = 0; c < kChannels; ++c) {
        nearPlanar[c * kFrames + f] = block[f * kChannels + c];
        farPlanar[c * kFrames + f] = reference[f * kChannels + c];
      }
    }
    const float* nearPointers[] = {nearPlanar.data(), nearPlanar.data() + kFrames};
    const float* farPointers[] = {farPlanar.data(), farPlanar.data() + kFrames};
    float* outPointers[] = {outPlanar.data(), outPlanar.data() + kFrames};
    module.Process(nearPointers, farPointers, outPointers);
    for (std::size_t f = 0; f < kFrames; ++f)
      for (std::size_t c = 0; c < kChannels; ++c) encoded[f * kChannels + c] = outPlanar[c * kFrames + f];
    out.Send(encoded.data());
  }
  bool FarSend(const float* interleaved, bool wait = true) {
    const std::uint64_t before = in.Arrivals();
    in.Send(interleaved);
    return !wait || WaitChange([this] { return in.Arrivals(); }, before);
  }
  void Play(std::vector<float>& played) { in.buffer.Pull(played.data(), played.size()); }
  void PlayReference(std::size_t k, std::vector<float>& played) {
    (void)FarSend(FarSignal().data() + (k % 100) * kSamples);
    Play(played);
    m_reference = played.data();
  }
  void CaptureBlock(const std::vector<float>& block) { Capture(block.data(), m_reference); }
  std::uint64_t Arrivals() const { return out.Arrivals(); }
  bool WaitArrival(std::uint64_t before) const {
    return WaitChange([this] { return out.Arrivals(); }, before);
  }
};

// ---- benchmarks ------------------------------------------------------------------------------

const std::vector<float>& NearSignal() {
  static const std::vector<float> s = Signal(100, 0.3f, 0.031f);
  return s;
}

// One captured block through a side: the reference played first (untimed), then the capture
// callback alone or, with `wait`, until the block is decoded at the far end. Zero when it never
// arrived.
template <class Side>
Clock::duration Block(Side& side, std::size_t k, bool wait) {
  static thread_local std::vector<float> played(kSamples), block(kSamples);
  side.PlayReference(k, played);
  std::memcpy(block.data(), NearSignal().data() + (k % 100) * kSamples, kSamples * sizeof(float));
  const std::uint64_t before = side.Arrivals();
  const auto t0 = Clock::now();
  side.CaptureBlock(block);
  if (wait && !side.WaitArrival(before)) return Clock::duration::zero();
  return Clock::now() - t0;
}

template <class Side, bool kWait>
void Run(benchmark::State& state) {
  Side side;
  if (!side.ok) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const Clock::duration took = Block(side, k++, kWait);
    if (took == Clock::duration::zero()) {
      state.SkipWithError("packet missing");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
}

// Ours and the bare pipeline block by block in turn (who goes first changes every block), five
// rounds of 300 blocks: each round's mean of each side, for the median of the rounds' ratios.
// Alternating keeps a loaded machine's slow spells from landing on one side only.
bench::PairRounds Paired(bool wait) {
  OurSide ours;
  BareSide bare;
  if (!ours.ok || !bare.ok) return {};
  std::vector<bench::Sample> a(bench::kRounds), b(bench::kRounds);
  std::size_t k = 0;
  for (int round = 0; round < bench::kRounds; ++round) {
    Clock::duration ta{}, tb{};
    for (int n = 0; n < 300; ++n, ++k) {
      if (n % 2 == 0) {
        ta += Block(ours, k, wait);
        tb += Block(bare, k, wait);
      } else {
        tb += Block(bare, k, wait);
        ta += Block(ours, k, wait);
      }
    }
    a[static_cast<std::size_t>(round)].wall = std::chrono::duration<double>(ta).count() / 300.0;
    b[static_cast<std::size_t>(round)].wall = std::chrono::duration<double>(tb).count() / 300.0;
  }
  return bench::FromSamples(std::move(a), std::move(b));
}

// ---- the receive path, in real time --------------------------------------------------------

// Every tick the far end sends one block (a loud block every `kEvery` ticks, silence between)
// and, half a tick later, the playback callback runs; the time from sending a loud block to the
// callback that first plays it, median over the clicks, in microseconds.
constexpr int kEvery = 8;
constexpr int kClicks = 30;

template <class Send, class Play>
double ReceiveLatency(Send&& send, Play&& play) {
  std::vector<float> loud(kSamples), quiet(kSamples, 0.0f), out(kSamples);
  for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = 0.5f * std::sin(0.05f * static_cast<float>(i / kChannels));
  std::vector<double> latencies;
  Clock::time_point clickAt{};
  bool pending = false;
  // Both buffers start from empty: whatever was played while setting up is gone, and the first
  // block pushed fills them to their target.
  for (int k = 0; k < 8; ++k) play(out);
  auto next = Clock::now() + kTick;
  for (int tick = 0; tick < kEvery * (kClicks + 2); ++tick) {
    std::this_thread::sleep_until(next);
    const bool click = tick >= 2 * kEvery && tick % kEvery == 0;
    send(click ? loud : quiet);
    if (click) {
      clickAt = Clock::now();
      pending = true;
    }
    std::this_thread::sleep_until(next + kTick / 2);
    play(out);
    if (pending && Peak(out.data(), out.size()) > 0.1f) {
      latencies.push_back(Us(Clock::now() - clickAt));
      pending = false;
    }
    next += kTick;
  }
  if (latencies.empty()) return 0.0;
  std::sort(latencies.begin(), latencies.end());
  return latencies[latencies.size() / 2];
}

template <class Side>
double Receive() {
  Side side;
  if (!side.ok) return 0.0;
  return ReceiveLatency([&](const std::vector<float>& block) { (void)side.FarSend(block.data(), false); },
                        [&](std::vector<float>& out) { side.Play(out); });
}

}  // namespace

int main(int argc, char** argv) {
  echoscene::QuietLibraryLog();
  std::string folder = "/tmp/bench_rtp_client.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  Environment::InitWithWorkingPath(text::UTF8_UTF16(folder).c_str());
  using Bench = void (*)(benchmark::State&);
  const std::pair<const char*, Bench> benches[] = {{"capture_cb/ours", Run<OurSide, false>},
                                                   {"capture_cb/bare", Run<BareSide, false>},
                                                   {"send/ours", Run<OurSide, true>},
                                                   {"send/bare", Run<BareSide, true>}};
  for (const auto& [name, f] : benches) {
    // One run each for the table; the figures come from the paired rounds after it.
    benchmark::RegisterBenchmark(name, f)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // The compared figures come from paired rounds; the receive path alternates whole runs.
  std::printf("\nPaired rounds (blocks alternating between the client and the bare pipeline):\n");
  const bench::PairRounds capture = Paired(false);
  const bench::PairRounds send = Paired(true);
  if (capture.rounds == 0 || send.rounds == 0) bench::Fail("the client or the bare pipeline did not start");
  bench::Keep("capture_cb", "bare", capture);
  bench::Keep("send_path", "bare", send);
  bool failed = false;
  const bench::PairRounds receive = bench::PairUp(
      3,
      [&] {
        bench::Sample s;
        s.wall = s.cpu = Receive<OurSide>() / 1e6;
        failed = failed || s.wall <= 0;
        return s;
      },
      [&] {
        bench::Sample s;
        s.wall = s.cpu = Receive<BareSide>() / 1e6;
        failed = failed || s.wall <= 0;
        return s;
      });
  if (failed) bench::Fail("a click never reached the playback callback");
  bench::Keep("receive_path", "bare", receive);
  // A client talking to another: its send path, then the other's receive path (network, the
  // receive buffer's target and the playback tick).
  const double sendMs = send.Time(true, bench::Measure::Wall) * 1e3;
  const double receiveMs = receive.Time(true, bench::Measure::Wall) * 1e3;
  const double bareMs = (send.Time(false, bench::Measure::Wall) + receive.Time(false, bench::Measure::Wall)) * 1e3;
  std::printf("\nmouth to ear, client to client: send path %.3f ms + receive path %.2f ms = %.2f ms (bare %.2f ms)\n\n",
              sendMs, receiveMs, sendMs + receiveMs, bareMs);
  PrintRatio("rtpclient.send_latency_vs_bare", send.Ratio());
  PrintRatio("rtpclient.recv_latency_vs_bare", receive.Ratio());
  PrintRatio("rtpclient.capture_cb_vs_bare", capture.Ratio());
  if (bareMs > 0) PrintRatio("rtpclient.mouth_to_ear_vs_bare", (sendMs + receiveMs) / bareMs);
  // Against a budget of 40 ms from the talker's capture callback to the listener's playback.
  PrintRatio("rtpclient.mouth_to_ear_vs_40ms_budget", (sendMs + receiveMs) / 40.0);
  benchmark::Shutdown();
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return bench::ExitCode();
}
