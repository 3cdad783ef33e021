// The RTP transport beside minimal hand-written code and bare sockets:
// - 480-frame stereo 16-bit packets built (header and payload from planar float) and parsed back
//   to planar float (whole frames) by our packetizer and depacketizer, against a bare header
//   write and s16 loop;
// - bursts of 5 ms 48 kHz stereo 16-bit packets on two networks over loopback, our sender to our
//   receiver (a counting buffer behind it), against a bare two-socket UDP loop with the same
//   datagrams and threads (this thread sends, one thread reads both sockets);
// - 10 ms stereo Opus frames end to end through the same pair, against bare libopus encoding and
//   decoding around that bare exchange;
// - a scripted schedule (5 % loss on each network, 2 % reordering inside the window, every
//   packet twice) through the reorder window, whose lost packets it reports against those the
//   script lost on both networks (exactly 1: a packet reordered inside the window is not lost).
// Every time figure is the median of paired rounds.
// It prints the allocations per packet of the parse, of the receiver's packet path alone (fed on
// the benchmark's thread) and of the whole two-network PCM path.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <opus/opus.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "KeepingReporter.h"
#include "LoopbackUdp.h"
#include "media/AudioBuffer.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpInQueue.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpIoFormats.h"
#include "rtp/RtpPacket.h"
#include "rtp/RtpStretchReceiver.h"
#include "sim/SimRtp.h"

#include "CountingNew.h"

namespace {

// A full packet of this size carries 480 * 2 channels * 2 bytes = 1920 payload bytes, 1932 with
// the 12-byte header. Planar, the build pair and the parse pair all take their sizes from here.
constexpr std::uint32_t kFrames = 480;
constexpr std::uint32_t kChannels = 2;
// ParseMinimal tests for the literal 95 in packets that BuiltPacket made with this type, and
// BuildMinimal writes the same literal, so the values have to change together.
constexpr Network::RtpPayloadType kStereo16 = static_cast<Network::RtpPayloadType>(95);

// Packetizer and depacketizer take their sample format from this context, so building and parsing
// agree on the payload layout.
Network::RtpTransportContext PcmContext() {
  Network::RtpTransportContext context;
  context.Format = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, kChannels);
  return context;
}

// Serves as both source and destination: BuildOurs and BuildMinimal read the two tones, the parse
// benchmarks overwrite them. The peaks are 0.5 and 0.25, so the clamp in ToS16 never alters a
// sample here.
struct Planar {
  std::vector<float> left, right;
  Planar() : left(kFrames), right(kFrames) {
    for (std::uint32_t i = 0; i < kFrames; ++i) {
      left[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
      right[i] = 0.25f * std::cos(static_cast<float>(i) * 0.03f);
    }
  }
};

// ---- build -----------------------------------------------------------------------------------

void BuildOurs(benchmark::State& state) {
  // The input and the packet are made once before the loop and the same packet is rewritten each
  // time, so allocating it is not part of the measured cost.
  const Planar in;
  const float* channels[] = {in.left.data(), in.right.data()};
  const auto context = PcmContext();
  auto packet = Network::AllocateAudioRtpPacket(kStereo16, kFrames);
  std::uint16_t seq = 0;
  for (auto _ : state) {
    auto* header = reinterpret_cast<Network::RtpHeader*>(packet->GetDataPtr());
    // The 16-bit counter wraps from 65535 to 0 and the timestamp, derived from it, falls back with
    // it. BuildMinimal derives both in the same way, so the two write the same amount of header.
    header->SetSeqNum(++seq);
    header->SetTimestamp(std::uint32_t{seq} * kFrames);
    header->SetSSrc(0x5151);
    Network::RtpPacketView view(*packet);
    Network::RtpAudioPacketizerPcm packetizer(view, context);
    // Nothing reads the finished packet, so the result is kept alive and memory is marked as
    // observed; otherwise the compiler could drop the writes being timed.
    benchmark::DoNotOptimize(packetizer.PutFrameToRtpPacket(channels, kChannels, kFrames, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The clamp has to come before the cast, because converting an out-of-range float to an integer is
// undefined. The cast truncates towards zero: 0.5 gives 16383.5 and so 16383, and -1.0 gives
// -32767, so -32768 is never produced.
inline std::int16_t ToS16(float v) {
  v = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(v * 32767.0f);
}

// The hand-written baseline: twelve header bytes, then interleaved samples, all into one buffer
// allocated before the loop.
void BuildMinimal(benchmark::State& state) {
  const Planar in;
  std::vector<std::uint8_t> packet(12 + kFrames * kChannels * 2);
  std::uint16_t seq = 0;
  for (auto _ : state) {
    ++seq;
    const std::uint32_t ts = std::uint32_t{seq} * kFrames;
    std::uint8_t* h = packet.data();
    // 0x80 is RTP version 2 in the top two bits, with no padding, extension or contributing
    // sources, which is why the header is exactly 12 bytes long.
    h[0] = 0x80;
    h[1] = 95;
    // Header fields go out high byte first, as RTP requires: sequence number 0x1234 becomes 12 34.
    h[2] = static_cast<std::uint8_t>(seq >> 8);
    h[3] = static_cast<std::uint8_t>(seq);
    // The shift runs through 24, 16, 8 and 0, most significant byte first. A timestamp of 480
    // (0x1E0) becomes 00 00 01 E0.
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<std::uint8_t>(ts >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) h[8 + i] = static_cast<std::uint8_t>(0x5151u >> (24 - 8 * i));
    std::uint8_t* out = packet.data() + 12;
    for (std::uint32_t f = 0; f < kFrames; ++f) {
      for (const float v : {in.left[f], in.right[f]}) {
        // Going through unsigned makes the shift plain bit movement for negative samples too.
        // Unlike the header, samples are stored low byte first, the order ParseMinimal reads back:
        // 16383 (0x3FFF) becomes FF 3F.
        const auto u = static_cast<std::uint16_t>(ToS16(v));
        *out++ = static_cast<std::uint8_t>(u);
        *out++ = static_cast<std::uint8_t>(u >> 8);
      }
    }
    benchmark::DoNotOptimize(packet.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// ---- parse -----------------------------------------------------------------------------------

std::unique_ptr<Network::Packet> BuiltPacket() {
  // Both parse benchmarks and CountAllocations start from this packet, so they read identical
  // bytes. Sequence number, timestamp and SSRC are not set here; ParseMinimal looks only at
  // version, payload type and size.
  const Planar in;
  const float* channels[] = {in.left.data(), in.right.data()};
  const auto context = PcmContext();
  auto packet = Network::AllocateAudioRtpPacket(kStereo16, kFrames);
  Network::RtpPacketView view(*packet);
  Network::RtpAudioPacketizerPcm packetizer(view, context);
  packetizer.PutFrameToRtpPacket(channels, kChannels, kFrames, 0);
  return packet;
}

void ParseOurs(benchmark::State& state) {
  const auto packet = BuiltPacket();
  const auto context = PcmContext();
  Planar out;
  for (auto _ : state) {
    // The view and the depacketizer are constructed anew for each iteration, so their set-up
    // counts towards the cost of a packet. CountAllocations repeats the same sequence to count its
    // allocations.
    Network::RtpPacketView view(*packet);
    Network::RtpAudioDepacketizerPcm reader(view, context);
    float* channels[] = {out.left.data(), out.right.data()};
    benchmark::DoNotOptimize(reader.GetFrameFromRtpPacket(channels, kChannels, kFrames, 0, 0));
    benchmark::DoNotOptimize(out.left.data());
    benchmark::DoNotOptimize(out.right.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void ParseMinimal(benchmark::State& state) {
  const auto packet = BuiltPacket();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(packet->GetDataPtr());
  const std::size_t size = packet->GetDataSize();
  Planar out;
  for (auto _ : state) {
    // The size test comes first so that the header bytes are read only if they exist. The shift
    // leaves the two version bits, and the mask 0x7F strips the marker bit from the payload type.
    if (size < 12 || (bytes[0] >> 6) != 2 || (bytes[1] & 0x7F) != 95) state.SkipWithError("bad packet");
    // The frame count follows from the packet size: 1932 bytes give (1932 - 12) / 4 = 480. The
    // destination holds kFrames floats per channel, so the packet must not carry more than that.
    const std::size_t frames = (size - 12) / (kChannels * 2);
    const std::uint8_t* in = bytes + 12;
    float* dst[] = {out.left.data(), out.right.data()};
    for (std::size_t f = 0; f < frames; ++f) {
      for (std::uint32_t c = 0; c < kChannels; ++c, in += 2) {
        // The two bytes are joined as an unsigned value and only then read as signed, which
        // restores negative samples: 01 80 is 0x8001, so -32767 and then -1.0. The scale 1/32767
        // mirrors the factor in ToS16.
        const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
        dst[c][f] = static_cast<float>(s) * (1.0f / 32767.0f);
      }
    }
    benchmark::DoNotOptimize(out.left.data());
    benchmark::DoNotOptimize(out.right.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// ---- a scripted loss schedule ----------------------------------------------------------------

struct LossFigures {
  std::size_t scripted = 0;  // lost on both networks
  std::size_t reported = 0;  // null packets out of the window
};

// Feeds a scripted packet timeline through the reorder window on a simulated clock. No sockets,
// threads or real waiting are involved, so the outcome depends only on the script and the queue.
LossFigures RunLossSchedule() {
  constexpr std::size_t kPackets = 20000;
  // The fixed seed makes the schedule repeat from run to run, so a changed result points to the
  // queue and not to chance.
  std::mt19937 random(34);
  std::bernoulli_distribution lose(0.05), reorder(0.02);
  sim::RtpScript script(95, 0x5151, 60000, 0, 5'000'000);
  const sim::Bytes payload(kFrames * kChannels * 2, 0);
  for (std::size_t k = 0; k < kPackets; ++k) script.Add(payload, kFrames);
  LossFigures figures;
  for (std::size_t k = 0; k + 10 < kPackets; ++k) {  // the tail stays whole so that the window drains
    // The networks are drawn independently, so a packet is lost on both with probability 0.05 *
    // 0.05 = 0.0025, about 50 of the 19990 packets considered. A loss on one network is not
    // counted, because the copy on the other one fills it.
    const bool lost0 = lose(random), lost1 = lose(random);
    if (lost0) script.LoseOn(0, k);
    if (lost1) script.LoseOn(1, k);
    if (lost0 && lost1) ++figures.scripted;
    // The delay is 1, 2 or 3, below the queue size of 4 set further down, so a late packet should
    // still find its place and not be reported as lost.
    if (reorder(random)) script.Delay(k, 1 + k % 3);  // inside the window of 4
  }
  std::int64_t nowNs = 1'000'000'000;
  // The queue reads time through this lambda, which refers to nowNs. The variable therefore has to
  // outlive the queue, and the loop below moves it forward before each push.
  Network::RtpInQueue queue(ComponentInfo{L"bench"}, [&nowNs] { return nowNs; });
  queue.Init({4, 200});
  // A null pointer stands for a packet the queue has given up on, so counting nulls counts
  // reported losses. Real packets are simply dropped.
  queue.SetPopPacketCallback([&figures](Network::RtpInQueue::PacketPtr p) {
    if (!p) ++figures.reported;
  });
  for (const sim::Timed& t : script.Timeline()) {
    nowNs = 1'000'000'000 + t.atNs;
    auto packet = std::make_unique<Network::Packet>(t.bytes.size());
    packet->Append(reinterpret_cast<const char*>(t.bytes.data()), t.bytes.size());
    queue.PushPacket(std::move(packet));
  }
  return figures;
}

// ---- end to end over loopback ----------------------------------------------------------------

constexpr std::uint32_t kBurst = 64;  // packets per iteration
// These counts must match the frame lengths passed to RunOurs: at 48 kHz, 240 frames are 5 ms and
// 480 frames are 10 ms. With a mismatch the expected frame total would no longer fit what one
// burst carries.
constexpr std::uint32_t kPcmFrames = 240;
constexpr std::uint32_t kOpusFrames = 480;

using bench::Addr;
using bench::FreePort;

// Counts the frames a receiver pushes; pulls give nothing.
class CountingBuffer : public Media::ISyncStretchBuffer {
 public:
  explicit CountingBuffer(std::uint32_t channels) : m_channels(channels) {}
  bool PushData(const float*, const media::SampleCounter& count) override { return Add(count.Get()); }
  // The writer is really run, so the conversion or decoding it does is part of the measured work.
  // The scratch vector keeps its capacity, so repeated pushes of the same size allocate here only
  // once.
  bool PushData(const Media::StretchBufferWriter& writer, const media::SampleCounter& count) override {
    m_scratch.resize(static_cast<std::size_t>(count.Get()) * m_channels);
    writer(m_scratch.data(), count, 0, dsp::AudioChannelPlacement::Interleaved, std::nullopt);
    return Add(count.Get());
  }
  bool PushData(const media::AudioBuffer& block) override { return Add(block.GetNumPcmSamples().Get()); }
  bool PullData(media::AudioBuffer&) override { return false; }
  bool PullData(float*, const media::SampleCounter&) override { return false; }
  std::uint64_t GetNumElems() const override { return 0; }
  void SetBufferEventCallback(Media::StretchBufEventCallback) override {}
  void SetBufferLogCallback(Media::StretchBufLogCallback) override {}
  double GetIoRatio() const override { return 1.0; }
  double SetIoRatio(const double&) override { return 1.0; }
  void OnSyncError() override {}

  // Atomic because the receiving side adds to it while the benchmark's thread polls it in WaitFor.
  // It only grows, so callers wait for a running total and never reset it.
  std::atomic<std::int64_t> frames{0};

 private:
  // Reports success for every push, so the receiver never sees a full buffer.
  bool Add(std::int64_t n) {
    frames += n;
    return true;
  }
  std::uint32_t m_channels;
  std::vector<float> m_scratch;
};

// The real receiver with only its stretch buffer swapped for a counter, so the packet path in
// front of the buffer is the one being measured.
class CountingReceiver : public Network::RtpStretchReceiver {
 public:
  // The constructor is protected, so std::make_shared could not call it; a static member can use
  // new directly.
  static std::shared_ptr<CountingReceiver> Make(metrics::Registry& registry, Network::INetManager& net) {
    return std::shared_ptr<CountingReceiver>(new CountingReceiver(registry, net));
  }
  std::shared_ptr<CountingBuffer> counter;

 protected:
  CountingReceiver(metrics::Registry& registry, Network::INetManager& net)
      : RtpStretchReceiver(registry, {}, ComponentInfo{L"Bench"}, net, {}) {}
  // Both pointers share one object: the base class pushes through m_stretchBuffer while the
  // benchmark reads through counter. The counter is null until this has run, so it is read only
  // after a successful Init.
  ErrInfo _initStretchBuffer(const Network::RtpStretchReceiverInfo& info) override {
    counter = std::make_shared<CountingBuffer>(info.Format.GetNumberOfChannels());
    m_stretchBuffer = counter;
    return ERR_INFO();
  }
};

// Waits for a cumulative total and accepts more than the target. A datagram lost on the way would
// otherwise hang the benchmark, so it gives up after five seconds and returns false. It yields
// instead of sleeping, which keeps timer granularity out of the elapsed time.
bool WaitFor(const std::atomic<std::int64_t>& value, std::int64_t target) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (value.load() < target) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::yield();
  }
  return true;
}

// The frame size is set after DefaultSetup so that this value is the one that stands. Its 10 ms
// must agree with kOpusFrames and with the frame length OpusOurs passes.
media::AudioFormat OpusStereo() {
  auto p = std::make_shared<media::OpusAudioCodecParameters>();
  p->DefaultSetup(2);
  p->frameSize = opus::FrameSize::Ms10;
  return media::AudioFormat(media::AudioCodecType::OPUS, 48000, 2, p);
}

// Our sender on 127.0.0.1/.2 to our receiver on 127.0.0.3/.4, over one reactor thread.
struct OurPair {
  // The registry and the reactor are declared first, so they are destroyed after the sender and
  // receiver that were created with references to them.
  metrics::Registry registry;
  std::unique_ptr<Network::INetManager> reactor{Network::NetFactory::CreateNetManager(L"bench", true, 1, false)};
  std::unique_ptr<Network::IRtpAudioSender> sender;
  std::shared_ptr<CountingReceiver> receiver;
  std::int64_t sentFrames = 0;

  // The receiver is set up first, so its sockets are ready before anything is sent and its two
  // addresses can be handed to the sender. On failure it returns false and leaves a partly built
  // pair for the destructor to take down.
  bool Start(const media::AudioFormat& format, std::uint32_t frameMs) {
    receiver = CountingReceiver::Make(registry, *reactor);
    Network::RtpStretchReceiverInfo in;
    in.Format = format;
    in.RtpFrameLengthMs = frameMs;
    in.StretchBufferType = Network::StretchBufferType::Bypass;
    in.InQueueInfo.QueueSize = 4;
    const int p3 = FreePort("127.0.0.3"), p4 = FreePort("127.0.0.4");
    in.Transport.IpAddress1 = Addr("127.0.0.3", p3);
    in.Transport.IpAddress2 = Addr("127.0.0.4", p4);
    // The sender binds to port 0 below, which lets the system choose the port. Its port is thus
    // unknown at this point, and the sources are listed by address with port 0.
    in.AllowedSources = {Addr("127.0.0.1", 0), Addr("127.0.0.2", 0)};
    if (!receiver->Init(in).IsOk()) return false;
    sender = Network::RtpIoFactory::CreateRtpAudioSender(registry, {}, format, ComponentInfo{L"BenchS"}, *reactor);
    Network::RtpAudioSenderInfo out;
    out.Format = format;
    out.RtpFrameLengthMs = frameMs;
    out.LocalAddress1 = Addr("127.0.0.1", 0);
    out.LocalAddress2 = Addr("127.0.0.2", 0);
    out.Transport.IpAddress1 = in.Transport.IpAddress1;
    out.Transport.IpAddress2 = in.Transport.IpAddress2;
    return sender && sender->Init(out).IsOk();
  }
  // Both ends are shut down while the reactor still runs, and the reactor is stopped last. The
  // null checks cover a Start that returned before the sender existed.
  ~OurPair() {
    if (sender) sender->Deinit();
    if (receiver) receiver->Deinit();
    reactor->Stop();
  }
};

// Shared by the PCM and Opus runs. One iteration sends a single block holding kBurst packets and
// waits until the counter has seen all of their frames, so the time covers the whole path and not
// just the send call.
void RunOurs(benchmark::State& state, const media::AudioFormat& format, std::uint32_t frameMs,
             std::uint32_t packetFrames, std::atomic<std::int64_t>* deliveredOut, std::int64_t* sentOut) {
  OurPair pair;
  if (!pair.Start(format, frameMs)) {
    state.SkipWithError("set-up failed");
    return;
  }
  const std::uint32_t channels = format.GetNumberOfChannels();
  std::vector<float> audio(static_cast<std::size_t>(kBurst) * packetFrames * channels);
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = 0.4f * std::sin(static_cast<float>(i) * 0.01f);
  auto block = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, channels),
                                            media::SampleCounter(kBurst * packetFrames));
  std::memcpy(block->GetMemoryPtr(), audio.data(), audio.size() * sizeof(float));
  block->SetPcmSampleSize(kBurst * packetFrames, true);
  std::int64_t target = 0;
  for (auto _ : state) {
    pair.sender->SendAudio(*block);
    // For PCM the target grows by 64 * 240 = 15360 frames per burst. Each packet travels on both
    // networks but is counted once here, since the receiver is expected to pass on a single copy.
    target += std::int64_t{kBurst} * packetFrames;
    if (!WaitFor(pair.receiver->counter->frames, target)) {
      state.SkipWithError("frames missing");
      break;
    }
  }
  pair.sentFrames = target;
  // Each run has a fresh pair and overwrites these outputs, so delivered and sent come from the
  // same run and the printed ratio describes the last one.
  if (deliveredOut != nullptr) *deliveredOut = pair.receiver->counter->frames.load();
  if (sentOut != nullptr) *sentOut = target;
  // Counts packets and not bursts, so the reported rate compares directly with the bare loops,
  // which use the same factor.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
}

// These carry the PCM totals from PcmOurs to the report in main. A sent total of 0 means no PCM
// run got that far, and main then leaves the ratio out.
std::atomic<std::int64_t> g_pcmDelivered{0};
std::int64_t g_pcmSent = 0;

void PcmOurs(benchmark::State& state) {
  RunOurs(state, media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2), 5, kPcmFrames, &g_pcmDelivered,
          &g_pcmSent);
}

void OpusOurs(benchmark::State& state) { RunOurs(state, OpusStereo(), 10, kOpusFrames, nullptr, nullptr); }

using bench::BareLoop;
using bench::WriteHeader;

void PcmBare(benchmark::State& state) {
  // The same datagrams: 12 header bytes and 240 stereo 16-bit frames, converted from float as
  // the sender does.
  const std::size_t payload = kPcmFrames * 2 * 2;
  std::vector<float> audio(static_cast<std::size_t>(kBurst) * kPcmFrames * 2);
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = 0.4f * std::sin(static_cast<float>(i) * 0.01f);
  // Derives the frames from the datagram size: (972 - 12) / 4 = 240. This keeps the total in the
  // same unit as the target given to WaitFor.
  BareLoop loop([](const std::uint8_t*, std::size_t size) { return static_cast<std::int64_t>((size - 12) / 4); });
  std::vector<std::uint8_t> datagram(12 + payload);
  std::uint16_t seq = 0;
  std::int64_t target = 0;
  for (auto _ : state) {
    // The sequence number runs on across bursts, while k restarts at 0 and picks the same audio
    // again: packet k begins at float k * 480.
    for (std::uint32_t k = 0; k < kBurst; ++k, ++seq) {
      WriteHeader(datagram.data(), 95, seq, std::uint32_t{seq} * kPcmFrames);
      const float* in = audio.data() + static_cast<std::size_t>(k) * kPcmFrames * 2;
      std::uint8_t* out = datagram.data() + 12;
      for (std::size_t i = 0; i < kPcmFrames * 2; ++i) {
        const auto u = static_cast<std::uint16_t>(ToS16(in[i]));
        *out++ = static_cast<std::uint8_t>(u);
        *out++ = static_cast<std::uint8_t>(u >> 8);
      }
      loop.Send(datagram.data(), datagram.size());
    }
    target += std::int64_t{kBurst} * kPcmFrames;
    if (!WaitFor(loop.delivered, target)) {
      state.SkipWithError("frames missing");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
}

void OpusBare(benchmark::State& state) {
  int error = 0;
  OpusEncoder* encoder = opus_encoder_create(48000, 2, OPUS_APPLICATION_VOIP, &error);
  OpusDecoder* decoder = opus_decoder_create(48000, 2, &error);
  opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(9));
  std::vector<float> decoded(kOpusFrames * 2);
  {
    // The callback uses the decoder and the decoded vector, so the loop lives in an inner scope:
    // it is gone before the decoder is destroyed at the end of the function.
    BareLoop loop([decoder, &decoded](const std::uint8_t* data, std::size_t size) {
      // opus_decode_float returns samples per channel, 480 for a 10 ms frame at 48 kHz, which is
      // the unit of the target below. The 12 header bytes are skipped first.
      return std::int64_t{opus_decode_float(decoder, data + 12, static_cast<opus_int32>(size - 12), decoded.data(),
                                            static_cast<int>(kOpusFrames), 0)};
    });
    std::vector<float> audio(static_cast<std::size_t>(kBurst) * kOpusFrames * 2);
    for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = 0.4f * std::sin(static_cast<float>(i) * 0.01f);
    std::vector<std::uint8_t> datagram(1500);
    std::uint16_t seq = 0;
    std::int64_t target = 0;
    for (auto _ : state) {
      for (std::uint32_t k = 0; k < kBurst; ++k, ++seq) {
        WriteHeader(datagram.data(), 81, seq, std::uint32_t{seq} * kOpusFrames);
        // The encoder writes straight behind the header, so no copy is needed. Its limit of 1400
        // bytes plus the 12 header bytes stays within the 1500-byte datagram.
        const opus_int32 bytes =
            opus_encode_float(encoder, audio.data() + static_cast<std::size_t>(k) * kOpusFrames * 2,
                              static_cast<int>(kOpusFrames), datagram.data() + 12, 1400);
        // A negative result is an error code and nothing is sent for it. The target still includes
        // that packet, so the wait then runs out and the round ends with an error.
        if (bytes > 0) loop.Send(datagram.data(), 12 + static_cast<std::size_t>(bytes));
      }
      target += std::int64_t{kBurst} * kOpusFrames;
      if (!WaitFor(loop.delivered, target)) {
        state.SkipWithError("frames missing");
        break;
      }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
  }
  opus_encoder_destroy(encoder);
  opus_decoder_destroy(decoder);
}

struct Allocations {
  double parse = 0;     // per parsed packet
  double receiver = 0;  // per datagram handed to the receiver: checks, window, depacketizing, push
  double endToEnd = 0;  // per packet, sender, reactor and receiver together
};

// Each stage reads the global allocation counter before and after its work and divides the
// difference by the number of packets. Whatever a stage needs beforehand is created before the
// first reading.
Allocations CountAllocations() {
  Allocations a;
  {
    const auto packet = BuiltPacket();
    const auto context = PcmContext();
    Planar out;
    float* channels[] = {out.left.data(), out.right.data()};
    const std::uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
      Network::RtpPacketView view(*packet);
      Network::RtpAudioDepacketizerPcm reader(view, context);
      reader.GetFrameFromRtpPacket(channels, kChannels, kFrames, 0, 0);
    }
    a.parse = static_cast<double>(g_allocations.load() - before) / 1000.0;
  }
  {
    // The receiver alone, fed on this thread as a packet pipe feeds it; datagrams made first.
    metrics::Registry registry;
    std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"bench", true, 1, false));
    // The receiver's transport is given a pointer to this manager, so it is declared before the
    // receiver and outlives it.
    Network::PacketPipeManager pipes;
    auto receiver = CountingReceiver::Make(registry, *reactor);
    Network::RtpStretchReceiverInfo in;
    in.Format = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2);
    in.RtpFrameLengthMs = 5;
    in.StretchBufferType = Network::StretchBufferType::Bypass;
    in.Transport.Init(&pipes, L"bench");
    if (receiver->Init(in).IsOk()) {
      constexpr std::uint16_t kWarm = 10, kCounted = 1000;
      // The payload type is asked from the library for this very format, so the hand-written
      // headers carry the type that belongs to it.
      const auto type =
          static_cast<std::uint8_t>(Network::IRtpIo::AudioFormatToPayloadType(in.Format, in.PayloadProtocolVersion));
      std::vector<std::unique_ptr<Network::Packet>> packets;
      const std::vector<std::uint8_t> payload(std::size_t{kPcmFrames} * 2 * 2, 7);
      // Makes 10 + 1000 datagrams with consecutive sequence numbers, so the counted part follows
      // the warm-up without a gap the reorder window would have to wait for.
      for (std::uint16_t seq = 0; seq < kWarm + kCounted; ++seq) {
        auto packet = Network::AllocateUdpPacket(12 + payload.size());
        std::uint8_t header[12] = {};
        WriteHeader(header, type, seq, std::uint32_t{seq} * kPcmFrames);
        packet->Append(reinterpret_cast<const char*>(header), sizeof header);
        packet->Append(reinterpret_cast<const char*>(payload.data()), payload.size());
        packets.push_back(std::move(packet));
      }
      // The first ten packets absorb one-time allocations, such as the counting buffer's scratch
      // space, so that the counted thousand show the steady state.
      for (std::uint16_t k = 0; k < kWarm; ++k) receiver->OnDataReceived(packets[k]);
      const std::uint64_t before = g_allocations.load();
      for (std::size_t k = kWarm; k < packets.size(); ++k) receiver->OnDataReceived(packets[k]);
      a.receiver = static_cast<double>(g_allocations.load() - before) / kCounted;
      receiver->Deinit();
    }
    reactor->Stop();
  }
  // The previous stage has stopped its reactor and gone out of scope, so its threads cannot add to
  // the count taken here.
  OurPair pair;
  if (!pair.Start(media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2), 5)) return a;
  auto block = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, 2),
                                            media::SampleCounter(kBurst * kPcmFrames));
  std::memset(block->GetMemoryPtr(), 0, std::size_t{kBurst} * kPcmFrames * 2 * sizeof(float));
  block->SetPcmSampleSize(kBurst * kPcmFrames, true);
  std::int64_t target = std::int64_t{kBurst} * kPcmFrames;
  pair.sender->SendAudio(*block);  // the first burst sets the stream up
  // The counter is read only after the first burst has fully arrived; otherwise its remaining work
  // would fall into the measured part.
  if (!WaitFor(pair.receiver->counter->frames, target)) return a;
  const std::uint64_t before = g_allocations.load();
  for (int burst = 0; burst < 10; ++burst) {
    pair.sender->SendAudio(*block);
    target += std::int64_t{kBurst} * kPcmFrames;
    if (!WaitFor(pair.receiver->counter->frames, target)) return a;
  }
  // Ten bursts of 64 packets make 640, each counted once although it is sent on both networks.
  a.endToEnd = static_cast<double>(g_allocations.load() - before) / (10.0 * kBurst);
  return a;
}

}  // namespace

// The names given to Compare are the keys the report looks up with Paired, so they have to stay
// the same in both places.
int main(int argc, char** argv) {
  using bench::Compare;
  Compare("build", BuildOurs, "minimal", BuildMinimal);
  Compare("parse", ParseOurs, "minimal", ParseMinimal);
  // The same threads on both sides, waiting on each other: elapsed time.
  Compare("pcm_udp", PcmOurs, "bare", PcmBare, {}, {bench::Measure::Wall});
  Compare("opus", OpusOurs, "libopus", OpusBare, {}, {bench::Measure::Wall});
  // The loss schedule and the allocation counts run inside the report callback, apart from the
  // timed rounds, so they do not disturb the timings.
  return bench::RunInScratchFolder(argc, argv, "rtp", {}, [](const KeepingReporter& r) {
    const LossFigures loss = RunLossSchedule();
    const Allocations allocations = CountAllocations();
    std::printf(
        "allocations per packet: parse %.2f; receiver packet path %.2f; PCM on two networks end to end (sender, "
        "reactor, receiver) %.2f\n",
        allocations.parse, allocations.receiver, allocations.endToEnd);
    std::printf("loss schedule: %zu packets lost on both networks, %zu reported lost\n\n", loss.scripted,
                loss.reported);
    PrintRatio("rtp.pcm_build_vs_minimal", r.Paired("build"));
    PrintRatio("rtp.pcm_parse_vs_minimal", r.Paired("parse"));
    PrintRatio("rtp.pcm_pps_vs_udp", r.Paired("pcm_udp"));
    PrintRatio("rtp.opus_frame_vs_libopus", r.Paired("opus"));
    // Skips the ratio when no PCM run recorded a total, for that would divide by zero.
    if (g_pcmSent != 0)
      PrintRatio("rtp.audio_delivered_vs_sent",
                 static_cast<double>(g_pcmDelivered.load()) / static_cast<double>(g_pcmSent));
    // With no scripted loss the ratio would divide by zero and prove nothing about loss reporting,
    // so this counts as a failure.
    if (loss.scripted == 0) bench::Fail("the loss schedule lost nothing");
    else
      PrintRatio("rtp.loss_reported_vs_scripted",
                 static_cast<double>(loss.reported) / static_cast<double>(loss.scripted));
  });
}
