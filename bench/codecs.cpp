// The synchronous codecs beside the bare work they wrap: Opus 10 ms frames of 48 kHz stereo and
// G.726 at 24 kbit/s beside the bare libopus and spandsp calls on the same frames set up alike;
// compressed-PCM encoding of 32 channels beside a hand loop of the noise gates plus one
// conversion of the block, and its native decoding beside the bare conversion of the payloads;
// the sine generator beside a phase-recurrence oscillator (the peer: no sine call per frame) and
// beside std::sin per frame. Prints the allocations per frame of each codec path after its
// warm-up (0 expected), then one ratio line per comparison, the median of paired rounds (ours
// over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>
#include <opus.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BareOpus.h"
#include "KeepingReporter.h"
#include "dsp/NoiseGate.h"
#include "dsp/SampleConvert.h"
#include "media/AudioSinGen.h"
#include "media/codecs/AudioCodecSyncCompressedPcm.h"
#include "media/codecs/AudioCodecSyncG726.h"
#include "media/codecs/AudioCodecSyncOpus.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

// After the standard headers: telephony.h declares math helpers <cmath> must see first.
#include <spandsp/telephony.h>
// g726.h needs the declarations of telephony.h.
#include <spandsp/g726.h>

#include "CountingNew.h"

namespace {

using media::AudioBuffer;
using media::AudioBufferPtr;
using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;

constexpr int kRing = 50;  // frames cycled through, so that every codec sees changing audio

// Interleaved frames of music-like audio: two tones and some noise per channel.
std::vector<float> Audio(std::int64_t frames, std::uint32_t channels, double rate) {
  // The fixed seed makes each call draw the same noise sequence, so a fixture built twice in one
  // program gets identical audio.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> noise(-0.05, 0.05);
  std::vector<float> v(std::size_t(frames) * channels);
  for (std::int64_t f = 0; f < frames; ++f) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      const double t = double(f) / rate;
      // Channel c gets its own first tone, 440 Hz for channel 0, 550 Hz for channel 1 and 3850 Hz
      // for channel 31, and a second tone shifted by c radians, so no two channels are alike. The
      // amplitudes add up to at most 0.3 + 0.2 + 0.05 = 0.55, so a conversion to 16 bits cannot
      // clip.
      v[std::size_t(f) * channels + c] =
          static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (440 + 110 * c) * t) +
                             0.2 * std::sin(2 * std::numbers::pi * 1330 * t + c) + noise(random));
    }
  }
  return v;
}

AudioBufferPtr Buffer(AudioCodecType type, const std::vector<float>& samples, std::uint32_t channels,
                      std::uint32_t rate) {
  // The vector counts samples over all channels while the buffer is sized in frames: 960 stereo
  // samples make 480 frames. The vector's size must be a whole multiple of `channels`, because the
  // division drops a remainder and the copy below still takes the full vector.
  auto floats = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, rate, channels),
                                      SampleCounter(std::int64_t(samples.size() / channels)));
  std::memcpy(floats->GetMemoryPtr(), samples.data(), samples.size() * sizeof(float));
  if (type == AudioCodecType::PCM32Float) return floats;
  // Other PCM types take a second buffer with the same frame count, filled from the floats, so the
  // samples of every type start from the same audio.
  auto converted = AudioBuffer::Allocate(AudioFormat(type, rate, channels), floats->GetNumPcmSamples());
  converted->CopyAudio(*floats, 0, 0, 0);
  return converted;
}

std::shared_ptr<media::AlignedMemoryBuffer> Payload(const unsigned char* data, std::size_t n) {
  auto p = std::make_shared<media::AlignedMemoryBuffer>();
  p->PutDataToBuffer(0, data, n);
  return p;
}

// Allocations per call of `step` after one warm-up call.
template <class Step>
double AllocationsPerFrame(int frames, Step&& step) {
  // The warm-up call comes before the counter is read, so what a codec allocates once on its first
  // frame stays out of the result. Step 0 then runs a second time as the first counted call.
  step(0);
  const std::uint64_t before = g_allocations.load();
  for (int i = 0; i < frames; ++i) step(i);
  // The counter is global and keeps running, so the difference is what counts. The result may be a
  // fraction: 5 allocations over 50 calls give 0.10. `frames` must be above zero.
  return double(g_allocations.load() - before) / frames;
}

// ---- frames and packets of one codec, and our side of its benchmarks ----------------------

// kRing frames of music-like audio in the input type, and the packets our encoder makes of them.
struct CodecFixture {
  AudioFormat format;
  AudioCodecType outputType;
  std::int64_t frameLength;
  std::vector<AudioBufferPtr> frames;
  // The same bytes are kept twice under the same index: plain vectors for the bare library calls,
  // and below them the shared buffers that our decoder takes.
  std::vector<std::vector<unsigned char>> packets;
  std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> payloads;

  CodecFixture(const AudioFormat& codecFormat, AudioCodecType pcmType, std::int64_t length)
      : format(codecFormat), outputType(pcmType), frameLength(length) {
    const std::uint32_t channels = format.GetNumberOfChannels();
    const std::uint32_t rate = format.GetSampleFrequency();
    // The audio is made as one continuous run and then cut, so the tones go on smoothly from frame
    // to frame as in a real stream. For Opus that is 480 * 50 = 24000 frames, half a second.
    const auto audio = Audio(length * kRing, channels, rate);
    const auto perFrame = static_cast<std::ptrdiff_t>(length * channels);
    for (std::ptrdiff_t i = 0; i < kRing; ++i) {
      // `perFrame` counts samples of all channels: with 480 stereo frames it is 960, so frame 1
      // takes samples 960 to 1919.
      const std::vector<float> one(audio.begin() + i * perFrame, audio.begin() + (i + 1) * perFrame);
      frames.push_back(Buffer(pcmType, one, channels, rate));
    }
    const auto encoder = media::CreateAudioStreamEncoderSync(format.GetCodecType());
    encoder->Setup(format);
    // The benchmarks index packets with the number of a frame, up to kRing - 1, so they rely on
    // the encoder calling back once for each Encode. The callback holds `this`, but the encoder
    // that owns it ends with the constructor.
    encoder->OnEncodedData = [this](unsigned char* d, unsigned long n, const SampleCounter&) {
      packets.emplace_back(d, d + n);
      payloads.push_back(Payload(d, n));
    };
    auto out = std::make_shared<media::AlignedMemoryBuffer>();
    out->SetMemorySize(8192, false);
    for (const auto& f : frames) encoder->Encode(out, *f, 0);
  }

  // Makes a new buffer for exactly one decoded frame in the fixture's PCM type; callers create it
  // once before their loop and decode over it again and again.
  AudioBufferPtr Output() const {
    return AudioBuffer::Allocate(AudioFormat(outputType, format.GetSampleFrequency(), format.GetNumberOfChannels()),
                                 SampleCounter(frameLength));
  }
};

// Our encoder over the fixture's frames, one frame a call, the packets to a callback.
void EncodeOurs(benchmark::State& state, const CodecFixture& f) {
  // Creation and setup stay outside the timed loop. One encoder runs through all iterations, so
  // its adaptive state carries on from frame to frame as in a live stream.
  const auto encoder = media::CreateAudioStreamEncoderSync(f.format.GetCodecType());
  encoder->Setup(f.format);
  std::size_t bytes = 0;
  // Summing the sizes gives the callback a visible effect at hardly any cost; the sum is handed to
  // DoNotOptimize after the loop so that the compiler has to keep it.
  encoder->OnEncodedData = [&bytes](unsigned char*, unsigned long n, const SampleCounter&) { bytes += n; };
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  out->SetMemorySize(8192, false);
  int i = 0;
  for (auto _ : state) {
    encoder->Encode(out, *f.frames[std::size_t(i)], 0);
    // The index wraps after the last frame: from 49 it goes to (49 + 1) % 50 = 0.
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(bytes);
}

// Our decoder over the fixture's packets into one output buffer.
void DecodeOurs(benchmark::State& state, const CodecFixture& f) {
  const auto decoder = media::CreateAudioStreamDecoderSync(f.format.GetCodecType());
  decoder->Setup(f.format);
  auto out = f.Output();
  int i = 0;
  for (auto _ : state) {
    // Each packet is decoded to offset 0, over the previous frame, so the one-frame buffer is
    // enough however long the benchmark runs.
    decoder->Decode(f.payloads[std::size_t(i)], *out, 0);
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(out->GetMemoryPtr());
}

// ---- Opus: 10 ms of 48 kHz stereo ---------------------------------------------------------

constexpr std::int64_t kOpusFrame = 480;

const CodecFixture& Opus() {
  // Built on the first call and shared by all later ones, so the encoding of the ring happens once
  // and both sides of a comparison work on the same frames and packets.
  static const CodecFixture fixture(
      AudioFormat(AudioCodecType::OPUS, 48000, 2, std::make_shared<media::OpusAudioCodecParameters>()),
      AudioCodecType::PCM32Float, kOpusFrame);
  return fixture;
}

using bench::BareOpusEncoder;

void OpusEncodeBare(benchmark::State& state) {
  const CodecFixture& f = Opus();
  // This function owns the encoder and has to destroy it after the loop.
  OpusEncoder* e = BareOpusEncoder();
  unsigned char packet[1472];
  std::size_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    // The cast holds because the Opus fixture keeps its frames as PCM32Float.
    const auto* pcm = reinterpret_cast<const float*>(f.frames[std::size_t(i)]->GetMemoryPtr());
    // libopus takes the frame size per channel, so 480 makes it read 960 interleaved floats. The
    // return value is the packet's length in bytes.
    bytes += std::size_t(opus_encode_float(e, pcm, kOpusFrame, packet, sizeof packet));
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(bytes);
  opus_encoder_destroy(e);
}

void OpusDecodeBare(benchmark::State& state) {
  const CodecFixture& f = Opus();
  int error = 0;
  OpusDecoder* d = opus_decoder_create(48000, 2, &error);
  // Room for one decoded frame: 480 samples for each of two channels, 960 floats.
  std::vector<float> pcm(kOpusFrame * 2);
  int i = 0;
  for (auto _ : state) {
    // These packets come from our encoder, so both decoders are timed on the same bytes.
    const auto& p = f.packets[std::size_t(i)];
    // kOpusFrame is the room in the output per channel, and the final 0 asks for normal decoding
    // without in-band error correction data.
    benchmark::DoNotOptimize(opus_decode_float(d, p.data(), opus_int32(p.size()), pcm.data(), kOpusFrame, 0));
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(pcm.data());
  opus_decoder_destroy(d);
}

// ---- G.726 at 24 kbit/s, 20 ms frames -----------------------------------------------------

constexpr std::int64_t kG726Frame = 160;

const CodecFixture& G726() {
  // The lambda lets the frame size be set on the parameters before the format and the fixture are
  // built from them, all within the one-time initialisation of the static.
  static const CodecFixture fixture = [] {
    auto p = std::make_shared<media::G726AudioCodecParameters>();
    p->SetFrameSizeSamples(kG726Frame);
    return CodecFixture(AudioFormat(AudioCodecType::G726, 8000, 1, p), AudioCodecType::PCM16Fixed, kG726Frame);
  }();
  return fixture;
}

void G726EncodeBare(benchmark::State& state) {
  const CodecFixture& f = G726();
  // With a null state spandsp allocates one itself, which g726_free releases at the end. Linear
  // encoding means 16-bit samples, which is why the fixture keeps its frames as PCM16Fixed.
  g726_state_t* s = g726_init(nullptr, 24000, G726_ENCODING_LINEAR, G726_PACKING_LEFT);
  // 24000 bit/s at 8000 samples a second is 3 bits a sample, so a frame of 160 samples makes 480
  // bits, or 60 bytes, well within the array.
  unsigned char out[256];
  std::size_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    const auto* pcm = reinterpret_cast<const std::int16_t*>(f.frames[std::size_t(i)]->GetMemoryPtr());
    bytes += std::size_t(g726_encode(s, out, pcm, kG726Frame));
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(bytes);
  g726_free(s);
}

void G726DecodeBare(benchmark::State& state) {
  const CodecFixture& f = G726();
  // Rate and packing must be those the packets were made with, or the 3-bit codes would be cut
  // from the bytes at the wrong places.
  g726_state_t* s = g726_init(nullptr, 24000, G726_ENCODING_LINEAR, G726_PACKING_LEFT);
  // A 60-byte packet unpacks to 480 / 3 = 160 samples; the vector has room for one more.
  std::vector<std::int16_t> pcm(kG726Frame + 1);
  int i = 0;
  for (auto _ : state) {
    const auto& p = f.packets[std::size_t(i)];
    g726_decode(s, pcm.data(), p.data(), int(p.size()));
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(pcm.data());
  g726_free(s);
}

// ---- compressed PCM: 32 channels, 10 ms at 48 kHz, PCM16 packets ---------------------------

constexpr std::uint32_t kCpcmChannels = 32;
// 480 frames at 48 kHz are the 10 ms set as the frame length in the parameters. With 32 channels
// one block holds 15360 samples.
constexpr std::int64_t kCpcmFrames = 480;

std::shared_ptr<media::CompressedPcmAudioCodecParameters> CpcmParameters() {
  auto p = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  p->frameLengthMs = 10;
  return p;
}

// Holds one block and the packets our encoder makes of it. The block and the format have member
// initialisers, so they are ready when the constructor body encodes.
struct CpcmFixture {
  AudioFormat format{AudioCodecType::CompressedPCM, 48000, kCpcmChannels, CpcmParameters()};
  AudioBufferPtr block =
      Buffer(AudioCodecType::PCM32Float, Audio(kCpcmFrames, kCpcmChannels, 48000), kCpcmChannels, 48000);
  std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> packets;
  // The frames each packet covers, under the same index as `packets`. The bare conversion needs
  // them to know how much to convert and where the next packet's samples go.
  std::vector<std::int64_t> packetFrames;

  CpcmFixture() {
    media::AudioEncoderSyncCompressedPcm encoder;
    encoder.Setup(format);
    encoder.OnEncodedData = [this](unsigned char* d, unsigned long n, const SampleCounter& s) {
      packets.push_back(Payload(d, n));
      packetFrames.push_back(s.Get());
    };
    auto out = std::make_shared<media::AlignedMemoryBuffer>();
    // A single call encodes the whole block. It may call back several times, and the decoding
    // benchmarks therefore loop over the packets instead of assuming a number.
    encoder.Encode(out, *block, 0);
  }
};

const CpcmFixture& Cpcm() {
  static const CpcmFixture fixture;
  return fixture;
}

void CpcmEncodeOurs(benchmark::State& state) {
  const CpcmFixture& f = Cpcm();
  media::AudioEncoderSyncCompressedPcm encoder;
  encoder.Setup(f.format);
  std::size_t bytes = 0;
  encoder.OnEncodedData = [&bytes](unsigned char*, unsigned long n, const SampleCounter&) { bytes += n; };
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  // The same block goes in at every iteration, unlike the ring of frames used for Opus and G.726.
  for (auto _ : state) encoder.Encode(out, *f.block, 0);
  benchmark::DoNotOptimize(bytes);
}

// What the encoder does at the least: every sample through its gate, closed ones zeroed, and
// the block converted once.
void CpcmEncodeHandLoop(benchmark::State& state) {
  const CpcmFixture& f = Cpcm();
  // A gate follows the level of one signal over time, so each channel needs its own, fed with that
  // channel's samples in order. The gates live outside the timed loop and keep their state from
  // block to block.
  std::vector<dsp::NoiseGateControl> gates(kCpcmChannels);
  dsp::NoiseGateControlPars pars;
  pars.gateThresholdDB = -60;
  pars.gateMuteDelayMs = 2000;
  pars.releaseTimeMs = 28.912;
  for (auto& g : gates) g.Setup(pars);
  std::vector<short> packet(kCpcmFrames * kCpcmChannels);
  auto* samples = reinterpret_cast<float*>(f.block->GetMemoryPtr());
  for (auto _ : state) {
    for (std::int64_t k = 0; k < kCpcmFrames; ++k) {
      // Frames are interleaved, so frame k starts at k * 32: frame 2 begins at sample 64. Going
      // through the channels inside a frame reads memory in order.
      float* frame = samples + k * kCpcmChannels;
      for (std::uint32_t c = 0; c < kCpcmChannels; ++c) {
        // A false result means the gate is closed. The zero is written in place, into the
        // fixture's block, so the conversion below needs no second buffer.
        if (!gates[c].ProcessSample(frame[c])) frame[c] = 0.0f;
      }
    }
    // The count is in samples and not in frames: 480 * 32 = 15360.
    dsp::CopyConvertSamples(packet.data(), samples, std::uint64_t(kCpcmFrames) * kCpcmChannels);
    benchmark::DoNotOptimize(packet.data());
  }
}

void CpcmDecodeOurs(benchmark::State& state) {
  const CpcmFixture& f = Cpcm();
  media::AudioDecoderSyncCompressedPcm decoder;
  decoder.Setup(f.format);
  auto out =
      AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, 48000, kCpcmChannels), SampleCounter(kCpcmFrames));
  for (auto _ : state) {
    std::int64_t at = 0;
    // Decode returns the frames it wrote, and their running sum is the offset for the next packet.
    // Two packets of 240 frames, for example, would go to 0 and 240 and leave `at` at 480, the
    // full length of the buffer.
    for (const auto& p : f.packets) at += decoder.Decode(p, *out, at).Get();
    benchmark::DoNotOptimize(at);
  }
}

void CpcmDecodeConvert(benchmark::State& state) {
  const CpcmFixture& f = Cpcm();
  std::vector<float> out(kCpcmFrames * kCpcmChannels);
  for (auto _ : state) {
    std::int64_t at = 0;
    for (std::size_t i = 0; i < f.packets.size(); ++i) {
      // The samples start 2 past the beginning of the payload; what stands before them is not
      // converted.
      const auto* payload = reinterpret_cast<const short*>(f.packets[i]->GetMemoryPtr() + 2);
      // `at` counts frames, so both the position in the output and the length are multiplied by
      // the number of channels.
      dsp::CopyConvertSamples(out.data() + at * kCpcmChannels, payload,
                              std::uint64_t(f.packetFrames[i]) * kCpcmChannels);
      at += f.packetFrames[i];
    }
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- sine: 480 stereo float frames ----------------------------------------------------------

void SineOurs(benchmark::State& state) {
  media::AUDIO_SIN_GEN gen;
  gen.SetFrequency(48000, 1000);
  // The two peers apply the same -6 dB as a factor worked out before their loops.
  gen.SetGainDB(-6);
  std::vector<float> out(480 * 2);
  for (auto _ : state) {
    gen.GetSinusData(out.data(), 480, 2, 32, true, 0xFFFFFFFF);
    benchmark::DoNotOptimize(out.data());
  }
}

void SineStd(benchmark::State& state) {
  std::vector<float> out(480 * 2);
  // -6 dB as an amplitude factor: 10^(-0.3), about 0.501.
  const double gain = std::pow(10.0, -6.0 / 20);
  std::uint64_t n = 0;
  for (auto _ : state) {
    for (int f = 0; f < 480; ++f, ++n) {
      // The remainder keeps the angle below one full turn however large n grows, so precision does
      // not fall off in a long run. At n = 12 the phase is 12000 / 48000, a quarter turn, and the
      // sample is the peak, about 0.501. The tone repeats every 48 frames.
      const auto v = static_cast<float>(gain * std::sin(2 * std::numbers::pi * double((1000 * n) % 48000) / 48000));
      out[std::size_t(f) * 2] = v;
      out[std::size_t(f) * 2 + 1] = v;
    }
    benchmark::DoNotOptimize(out.data());
  }
}

// The oscillator a DSP programmer writes for a steady tone: a phase recurrence (the unit phasor
// rotated by one frame's angle, in double precision, renormalised once a block so that its
// amplitude cannot drift), no sine call per frame.
void SineRecurrence(benchmark::State& state) {
  std::vector<float> out(480 * 2);
  const double gain = std::pow(10.0, -6.0 / 20);
  const double w = 2 * std::numbers::pi * 1000.0 / 48000;
  const double cw = std::cos(w), sw = std::sin(w);
  // The phasor starts at angle zero, with c as its cosine and s as its sine, and stays outside the
  // loop so that the tone continues from one block to the next.
  double c = 1, s = 0;
  for (auto _ : state) {
    for (std::size_t f = 0; f < 480; ++f) {
      const auto v = static_cast<float>(gain * s);
      out[f * 2] = v;
      out[f * 2 + 1] = v;
      // One step turns the phasor by w, 2 pi / 48 or about 0.131 rad. The new cosine waits in `nc`
      // because the line for s still needs the old c.
      const double nc = c * cw - s * sw;
      s = s * cw + c * sw;
      c = nc;
    }
    // Both parts are scaled by the same factor, which brings the length back to 1 and leaves the
    // angle as it was.
    const double norm = 1.0 / std::sqrt(c * c + s * s);
    c *= norm;
    s *= norm;
    benchmark::DoNotOptimize(out.data());
  }
}

// Allocations per frame of each codec path after its warm-up.
void PrintAllocations() {
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  out->SetMemorySize(8192, false);
  std::vector<std::pair<std::string, double>> rows;
  // The pairs hold pointers to the static fixtures, which outlive the loop.
  for (const auto& [name, fixture] :
       {std::pair<const char*, const CodecFixture*>{"opus", &Opus()}, {"g726", &G726()}}) {
    const CodecFixture& f = *fixture;
    const auto encoder = media::CreateAudioStreamEncoderSync(f.format.GetCodecType());
    encoder->Setup(f.format);
    // The callback is empty so that nothing done with the packets adds to the encoder's count.
    encoder->OnEncodedData = [](unsigned char*, unsigned long, const SampleCounter&) {};
    const auto decoder = media::CreateAudioStreamDecoderSync(f.format.GetCodecType());
    decoder->Setup(f.format);
    auto decoded = f.Output();
    // AllocationsPerFrame has finished by the time the row is stored, so the closure can refer to
    // the locals of this iteration. Passing kRing keeps the index within the fixture's frames.
    rows.emplace_back(std::string(name) + " encode",
                      AllocationsPerFrame(kRing, [&](int i) { encoder->Encode(out, *f.frames[std::size_t(i)], 0); }));
    rows.emplace_back(std::string(name) + " decode", AllocationsPerFrame(kRing, [&](int i) {
                        decoder->Decode(f.payloads[std::size_t(i)], *decoded, 0);
                      }));
  }
  const CpcmFixture& c = Cpcm();
  media::AudioEncoderSyncCompressedPcm cpcmEncoder;
  cpcmEncoder.Setup(c.format);
  cpcmEncoder.OnEncodedData = [](unsigned char*, unsigned long, const SampleCounter&) {};
  media::AudioDecoderSyncCompressedPcm cpcmDecoder;
  cpcmDecoder.Setup(c.format);
  auto cpcmOut =
      AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, 48000, kCpcmChannels), SampleCounter(kCpcmFrames));
  rows.emplace_back("cpcm encode", AllocationsPerFrame(kRing, [&](int) { cpcmEncoder.Encode(out, *c.block, 0); }));
  // One step here decodes all the packets of the block, so the figure is per 10 ms block and not
  // per packet.
  rows.emplace_back("cpcm decode", AllocationsPerFrame(kRing, [&](int) {
                      std::int64_t at = 0;
                      for (const auto& p : c.packets) at += cpcmDecoder.Decode(p, *cpcmOut, at).Get();
                    }));
  media::AUDIO_SIN_GEN sine;
  sine.SetFrequency(48000, 1000);
  std::vector<float> sineOut(960);
  rows.emplace_back("sine", AllocationsPerFrame(
                                kRing, [&](int) { sine.GetSinusData(sineOut.data(), 480, 2, 32, true, 0xFFFFFFFF); }));
  std::printf("\nallocations per frame after warm-up:");
  // With 50 counted calls a single allocation shows as 0.02, so two decimals are enough to reveal
  // even one.
  for (const auto& [name, count] : rows) std::printf(" %s %.2f;", name.c_str(), count);
  std::printf("\n");
}

}  // namespace

// Registers the pairs first, then runs them and prints the results from the kept timings. The
// fixtures are built when a benchmark or PrintAllocations first asks for them, not at
// registration.
int main(int argc, char** argv) {
  using bench::Compare;
  Compare(
      "opus_encode", [](benchmark::State& s) { EncodeOurs(s, Opus()); }, "libopus", OpusEncodeBare);
  Compare(
      "opus_decode", [](benchmark::State& s) { DecodeOurs(s, Opus()); }, "libopus", OpusDecodeBare);
  Compare(
      "g726_encode", [](benchmark::State& s) { EncodeOurs(s, G726()); }, "spandsp", G726EncodeBare);
  Compare(
      "g726_decode", [](benchmark::State& s) { DecodeOurs(s, G726()); }, "spandsp", G726DecodeBare);
  Compare("cpcm_encode_32ch", CpcmEncodeOurs, "handloop", CpcmEncodeHandLoop);
  Compare("cpcm_decode_32ch", CpcmDecodeOurs, "convert", CpcmDecodeConvert);
  Compare("sine_480x2", SineOurs, "recurrence", SineRecurrence);
  // Our generator is registered a second time under another name, because a ratio is looked up by
  // the name of its pair and each pair has one peer.
  Compare("sine_480x2_std_sin", SineOurs, "std_sin", SineStd);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintAllocations();
    std::printf("\n");
    // The names given to Paired must match those registered with Compare above; the first argument
    // is just the label of the printed line.
    PrintRatio("codec.opus_encode_vs_libopus", r.Paired("opus_encode"));
    PrintRatio("codec.opus_decode_vs_libopus", r.Paired("opus_decode"));
    PrintRatio("codec.g726_encode_vs_spandsp", r.Paired("g726_encode"));
    PrintRatio("codec.g726_decode_vs_spandsp", r.Paired("g726_decode"));
    PrintRatio("codec.cpcm_encode_vs_handloop", r.Paired("cpcm_encode_32ch"));
    PrintRatio("codec.cpcm_decode_vs_convert", r.Paired("cpcm_decode_32ch"));
    PrintRatio("codec.sine_vs_recurrence", r.Paired("sine_480x2"));
    PrintRatio("codec.sine_vs_std_sin", r.Paired("sine_480x2_std_sin"));
  });
}
