// CPU per audio channel end to end on the 10 ms clock, at 8, 32 and 64 received channels: each
// tick every channel's 10 ms Opus packet (48 kHz mono, with its RTP header) is checked and
// decoded, pushed into the channel's push-clocked soxr stretch buffer and 10 ms pulled out,
// the channels are mixed, the mix is the far end of the echo canceller on one 10 ms capture
// block, which is then Opus-encoded, put behind an RTP header and sent over loopback UDP. Ours:
// the codecs, stretch buffers, dsp mixing, the synchronous audio processor and the RTP packet.
// The peer is the sum of the bare libraries doing the same steps: a hand header check,
// opus_decode_float, soxr_process into a ring, a hand mixing loop, the bare audio processing
// module configured alike, opus_encode_float, a hand header and sendto. Both run on one
// thread; the figure is the median of paired rounds of CPU time per tick, divided by the
// channels. The sockets' receive side is left out (bench_rtp and bench_rtp_manager measure it).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <opus/opus.h>
#include <sys/socket.h>
#include <unistd.h>

#include <soxr.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "BareOpus.h"
#include "BareSoxr.h"
#include "BenchMain.h"
#include "audioproc/AudioProcessorSync.h"
#include "audioproc/EchoScene.h"
#include "audioproc/StretchBufferFactory.h"
#include "core/metrics/Registry.h"
#include "dsp/ConvertAdd.h"
#include "media/AudioBuffer.h"
#include "media/codecs/AudioCodecSync.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rtp/RtpHeader.h"

namespace {

using media::AudioBuffer;
using media::AudioBufferPtr;
using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;

constexpr std::size_t kFrames = 480;  // 10 ms at 48 kHz
constexpr int kRing = 50;             // packets cycled through per channel
constexpr std::uint8_t kOpusType = 111;

AudioFormat OpusMono() {
  return AudioFormat(AudioCodecType::OPUS, 48000, 1, std::make_shared<media::OpusAudioCodecParameters>());
}

// kRing 10 ms Opus packets of a tone, each with a 12-byte RTP header in front.
const std::vector<std::vector<unsigned char>>& Packets() {
  static const std::vector<std::vector<unsigned char>> packets = [] {
    std::vector<std::vector<unsigned char>> out;
    const auto encoder = media::CreateAudioStreamEncoderSync(AudioCodecType::OPUS);
    encoder->Setup(OpusMono());
    std::vector<unsigned char> payload;
    encoder->OnEncodedData = [&payload](unsigned char* d, unsigned long n, const SampleCounter&) {
      payload.assign(d, d + n);
    };
    auto sink = std::make_shared<media::AlignedMemoryBuffer>();
    sink->SetMemorySize(8192, false);
    for (int k = 0; k < kRing; ++k) {
      auto block = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, 48000, 1), SampleCounter(kFrames));
      auto* samples = reinterpret_cast<float*>(block->GetMemoryPtr());
      for (std::size_t i = 0; i < kFrames; ++i)
        samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440.0 * double(k * kFrames + i) / 48000));
      block->SetPcmSampleSize(SampleCounter(kFrames), true);
      payload.clear();
      encoder->Encode(sink, *block, 0);
      std::vector<unsigned char> packet(12 + payload.size(), 0);
      packet[0] = 0x80;
      packet[1] = kOpusType;
      std::memcpy(packet.data() + 12, payload.data(), payload.size());
      out.push_back(std::move(packet));
    }
    return out;
  }();
  return packets;
}

// A loopback UDP pair: what is sent goes to a socket nobody reads (its buffer drops the rest).
struct Sink {
  Sink() {
    in = ::socket(AF_INET, SOCK_DGRAM, 0);
    out = ::socket(AF_INET, SOCK_DGRAM, 0);
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(in, reinterpret_cast<sockaddr*>(&to), sizeof to);
    socklen_t len = sizeof to;
    ::getsockname(in, reinterpret_cast<sockaddr*>(&to), &len);
  }
  ~Sink() {
    ::close(in);
    ::close(out);
  }
  void Send(const void* data, std::size_t n) const {
    ::sendto(out, data, n, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  int in = -1, out = -1;
  sockaddr_in to{};
};

Media::AudioProcessing::AudioProcessorPoolConfig ProcessorConfig() {
  using namespace Media::AudioProcessing;
  AudioProcessorPoolConfig config;
  config.Mode = AudioProcessorMode::Sync;
  config.EngineType = AudioProcessorEngineType::WebRTC3;
  config.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM32FloatP, 48000, 1);
  config.FarEndFormat = config.NearEndFormat;
  config.OutputFormat = config.NearEndFormat;
  config.EchoDelay = 20;
  return config;
}

// The capture side's 10 ms block: a quiet tone.
const std::vector<float>& Capture() {
  static const std::vector<float> block = [] {
    std::vector<float> v(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) v[i] = static_cast<float>(0.05 * std::sin(0.07 * double(i)));
    return v;
  }();
  return block;
}

Network::StretchBufferContext StretchContext() {
  Network::StretchBufferContext c;
  c.StretchBufferType = Network::StretchBufferType::Soxr;
  c.StretchOption = false;
  c.Format = media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, 1);
  c.Transport.RecvDelay = 40;
  c.Transport.RecvDelayMax = 80;
  c.Name = L"bench";
  c.SyncScheme.ResamplerType = dsp::AudioResamplerType::Soxr;
  return c;
}

bool HeaderOk(const std::vector<unsigned char>& p) {
  return p.size() > 12 && (p[0] & 0xC0) == 0x80 && (p[1] & 0x7F) == kOpusType;
}

void Ours(benchmark::State& state) {
  const auto channels = static_cast<std::size_t>(state.range(0));
  const auto& packets = Packets();
  metrics::Registry registry;
  std::vector<media::AudioStreamDecoderSyncPtr> decoders;
  std::vector<std::shared_ptr<Media::ISyncStretchBuffer>> buffers;
  std::vector<AudioBufferPtr> decoded;
  std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> payloads;
  for (const auto& p : packets) {
    auto payload = std::make_shared<media::AlignedMemoryBuffer>();
    payload->PutDataToBuffer(0, p.data() + 12, p.size() - 12);
    payloads.push_back(std::move(payload));
  }
  for (std::size_t c = 0; c < channels; ++c) {
    decoders.push_back(media::CreateAudioStreamDecoderSync(AudioCodecType::OPUS));
    decoders.back()->Setup(OpusMono());
    buffers.push_back(Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, StretchContext()));
    decoded.push_back(AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, 48000, 1), SampleCounter(kFrames)));
    if (!buffers.back()) return state.SkipWithError("no stretch buffer");
  }
  auto config = ProcessorConfig();
  Media::AudioProcessing::AudioProcessorSync processor(config);
  const auto encoder = media::CreateAudioStreamEncoderSync(AudioCodecType::OPUS);
  encoder->Setup(OpusMono());
  const Sink sink;
  std::vector<unsigned char> datagram(1500);
  std::uint16_t seq = 0;
  encoder->OnEncodedData = [&](unsigned char* d, unsigned long n, const SampleCounter&) {
    auto* header = reinterpret_cast<Network::RtpHeader*>(datagram.data());
    header->Clear(2);
    header->SetPayloadType(kOpusType);
    header->SetSeqNum(seq);
    header->SetTimestamp(static_cast<std::uint32_t>(seq) * kFrames);
    ++seq;
    std::memcpy(datagram.data() + Network::RtpHeader::kSize, d, n);
    sink.Send(datagram.data(), Network::RtpHeader::kSize + n);
  };
  auto encodeSink = std::make_shared<media::AlignedMemoryBuffer>();
  encodeSink->SetMemorySize(8192, false);
  auto captured = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, 48000, 1), SampleCounter(kFrames));
  std::vector<float> pulled(kFrames), mix(kFrames), out(kFrames);
  std::size_t k = 0;
  for (auto _ : state) {
    std::fill(mix.begin(), mix.end(), 0.0f);
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t i = (k + c) % kRing;
      if (!HeaderOk(packets[i])) continue;
      decoders[c]->Decode(payloads[i], *decoded[c], 0);
      buffers[c]->PushData(reinterpret_cast<const float*>(decoded[c]->GetMemoryPtr()), kFrames);
      if (buffers[c]->PullData(pulled.data(), kFrames))
        dsp::ConvertAddInterleavedChannels(mix.data(), pulled.data(), kFrames, 1, 1.0, 1.0);
    }
    const float* near[] = {Capture().data()};
    const float* far[] = {mix.data()};
    float* processed[] = {out.data()};
    processor.ProcessSamples(near, 1, far, 1, processed, 1, 10);
    std::memcpy(captured->GetMemoryPtr(), out.data(), kFrames * sizeof(float));
    captured->SetPcmSampleSize(SampleCounter(kFrames), true);
    encoder->Encode(encodeSink, *captured, 0);
    ++k;
  }
}

// A ring of floats the bare side resamples into and plays out of.
struct Ring {
  std::vector<float> data = std::vector<float>(8 * kFrames);
  std::size_t read = 0, stored = 0;
  void Push(const float* s, std::size_t n) {
    for (std::size_t i = 0; i < n && stored < data.size(); ++i, ++stored) data[(read + stored) % data.size()] = s[i];
  }
  bool Pull(float* d, std::size_t n) {
    if (stored < n) return false;
    for (std::size_t i = 0; i < n; ++i) d[i] = data[(read + i) % data.size()];
    read = (read + n) % data.size();
    stored -= n;
    return true;
  }
};

void Bare(benchmark::State& state) {
  const auto channels = static_cast<std::size_t>(state.range(0));
  const auto& packets = Packets();
  std::vector<OpusDecoder*> decoders;
  std::vector<soxr_t> resamplers;
  std::vector<Ring> rings(channels);
  for (std::size_t c = 0; c < channels; ++c) {
    int error = 0;
    decoders.push_back(opus_decoder_create(48000, 1, &error));
    resamplers.push_back(bench::CreateBareVariableSoxr(1));
    if (decoders.back() == nullptr || resamplers.back() == nullptr) return state.SkipWithError("bare set-up failed");
    // The stretch buffers start holding their target; so does the ring.
    const std::vector<float> silence(40 * 48, 0.0f);
    rings[c].Push(silence.data(), silence.size());
  }
  auto config = ProcessorConfig();
  echoscene::BareModule module(config);
  int error = 0;
  OpusEncoder* encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
  opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(9));
  const Sink sink;
  std::vector<unsigned char> datagram(1500);
  std::uint16_t seq = 0;
  std::vector<float> pcm(kFrames), resampled(2 * kFrames), pulled(kFrames), mix(kFrames), out(kFrames);
  std::size_t k = 0;
  for (auto _ : state) {
    std::fill(mix.begin(), mix.end(), 0.0f);
    for (std::size_t c = 0; c < channels; ++c) {
      const auto& p = packets[(k + c) % kRing];
      if (!HeaderOk(p)) continue;
      if (opus_decode_float(decoders[c], p.data() + 12, static_cast<opus_int32>(p.size() - 12), pcm.data(), kFrames,
                            0) != static_cast<int>(kFrames))
        continue;
      std::size_t used = 0, made = 0;
      soxr_process(resamplers[c], pcm.data(), kFrames, &used, resampled.data(), resampled.size(), &made);
      rings[c].Push(resampled.data(), made);
      if (rings[c].Pull(pulled.data(), kFrames))
        for (std::size_t i = 0; i < kFrames; ++i) mix[i] += pulled[i];
    }
    const float* near[] = {Capture().data()};
    const float* far[] = {mix.data()};
    float* processed[] = {out.data()};
    module.Process(near, far, processed);
    datagram[0] = 0x80;
    datagram[1] = kOpusType;
    datagram[2] = static_cast<unsigned char>(seq >> 8);
    datagram[3] = static_cast<unsigned char>(seq);
    const std::uint32_t ts = static_cast<std::uint32_t>(seq) * kFrames;
    datagram[4] = static_cast<unsigned char>(ts >> 24);
    datagram[5] = static_cast<unsigned char>(ts >> 16);
    datagram[6] = static_cast<unsigned char>(ts >> 8);
    datagram[7] = static_cast<unsigned char>(ts);
    ++seq;
    const opus_int32 n = opus_encode_float(encoder, out.data(), kFrames, datagram.data() + 12, 1400);
    if (n > 0) sink.Send(datagram.data(), 12 + static_cast<std::size_t>(n));
    ++k;
  }
  opus_encoder_destroy(encoder);
  for (OpusDecoder* d : decoders) opus_decoder_destroy(d);
  for (soxr_t s : resamplers) soxr_delete(s);
}

}  // namespace

int main(int argc, char** argv) {
  echoscene::QuietLibraryLog();
  bench::Compare("tick", Ours, "bare_libraries", Bare, [](benchmark::internal::Benchmark* b) {
    b->ArgName("channels")->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
  });
  return bench::RunInScratchFolder(argc, argv, "audio_channels", {}, [](const KeepingReporter& r) {
    for (const int channels : {8, 32, 64}) {
      const std::string key = "tick/channels:" + std::to_string(channels);
      const bench::PairRounds* p = r.Find(key);
      if (p == nullptr) continue;
      const double ours = p->Time(true, bench::Measure::Cpu), bare = p->Time(false, bench::Measure::Cpu);
      std::printf("%2d channels: %.2f us CPU per channel per tick (bare %.2f us); one core carries %.0f channels\n",
                  channels, ours * 1e6 / channels, bare * 1e6 / channels, channels * 0.010 / ours);
    }
    std::printf("\n");
    for (const int channels : {8, 32, 64})
      PrintRatio("channels.cpu_per_channel_" + std::to_string(channels) + "_vs_bare_libraries",
                 r.Paired("tick/channels:" + std::to_string(channels), bench::Measure::Cpu));
  });
}
