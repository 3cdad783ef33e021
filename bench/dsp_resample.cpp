// Resampling, mixing and analysis on 480-frame stereo blocks: both libsoxr adapters beside bare
// soxr_process with the same specs, Bez6 at a drift ratio of 1.0001 beside libswresample's
// resampler at the same ratio, the locked pass-through beside the two memcpy it amounts to,
// the 16-bit stereo mix-down beside libswresample's rematrix to mono float, and a constant gain
// beside memcpy of the same bytes. Without a peer: the noise gate and a biquad per sample, and
// the DFT at 4096 (radix 2) and 48000 (Bluestein) points.
#include "dsp/AudioResamplerDirect.h"
#include "dsp/AudioResamplerSoxr.h"
#include "dsp/Biquad.h"
#include "dsp/Fft.h"
#include "dsp/Gains.h"
#include "dsp/MixDown.h"
#include "dsp/NoiseGate.h"
#include "dsp/SimdLevel.h"

#include "BareSoxr.h"
#include "KeepingReporter.h"

#include <benchmark/benchmark.h>
#include <soxr.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kFrames = 480;
constexpr unsigned kChannels = 2;
constexpr double kDrift = 1.0001;

template <class T>
std::vector<T> Tone(std::size_t frames, double scale) {
  std::vector<T> v(frames * kChannels);
  for (std::size_t i = 0; i < frames; ++i) {
    const double s = std::sin(2 * std::numbers::pi * 997.0 * static_cast<double>(i) / 48000);
    v[2 * i] = static_cast<T>(scale * s);
    v[2 * i + 1] = static_cast<T>(scale * 0.5 * s);
  }
  return v;
}

// ---- libsoxr --------------------------------------------------------------------------------

// The direct adapter as the stretch buffers run it: variable rate, recipe 0, float.
void SoxrDirect(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  dsp::AudioResamplerSoxr r;
  if (!r.Start(1.1, 1.0, kChannels, true, 0)) throw std::runtime_error("soxr start");
  r.SetIoRatio(kDrift, 0);
  unsigned long used = 0, made = 0;
  for (auto _ : state) {
    r.Process(in.data(), kFrames, &used, out.data(), 2 * kFrames, &made);
    benchmark::DoNotOptimize(out.data());
  }
}

void SoxrDirectBare(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  soxr_t s = bench::CreateBareVariableSoxr(kChannels);
  soxr_set_io_ratio(s, kDrift, 0);
  std::size_t used = 0, made = 0;
  for (auto _ : state) {
    soxr_process(s, in.data(), kFrames, &used, out.data(), 2 * kFrames, &made);
    benchmark::DoNotOptimize(out.data());
  }
  soxr_delete(s);
}

// The streaming adapter as the media graph runs it: 16-bit, 48 kHz to 44.1 kHz, high quality;
// the output is read in place and dropped.
void SoxrStream(benchmark::State& state) {
  const std::vector<short> in = Tone<short>(kFrames, 16000);
  dsp::AudioResamplerSoX r;
  r.SetPcmInFormat(48000, kChannels, 16, false, false);
  r.SetPcmOutFormat(44100, kChannels, 16, false, false);
  if (!r.Start(0, false, 2.0)) throw std::runtime_error("soxr start");
  for (auto _ : state) {
    r.Put(in.data(), kFrames);
    const unsigned long n = static_cast<unsigned long>(r.GetAvailableOutputSamples());
    benchmark::DoNotOptimize(r.GetPtrToOutSamples(n));
    r.DropSamples(n);
  }
}

void SoxrStreamBare(benchmark::State& state) {
  const std::vector<short> in = Tone<short>(kFrames, 16000);
  std::vector<short> out(2 * in.size());
  const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
  soxr_t s = soxr_create(48000, 44100, kChannels, nullptr, &io, &q, &rt);
  if (s == nullptr) throw std::runtime_error("soxr_create");
  std::size_t used = 0, made = 0;
  for (auto _ : state) {
    soxr_process(s, in.data(), kFrames, &used, out.data(), 2 * kFrames, &made);
    benchmark::DoNotOptimize(out.data());
  }
  soxr_delete(s);
}

// ---- direct resampler -----------------------------------------------------------------------

void Bez6Drift(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  std::unique_ptr<dsp::IAudioResamplerDirect> r(dsp::CreateAudioResamplerDirect(dsp::AudioResamplerType::Bez6));
  r->Start(1.1, 1.0, kChannels, true, 0);
  r->SetIoRatio(kDrift, 0);
  unsigned long used = 0, made = 0;
  for (auto _ : state) {
    r->Process(in.data(), kFrames, &used, out.data(), 2 * kFrames, &made);
    benchmark::DoNotOptimize(out.data());
  }
}

struct Swr {
  Swr(AVSampleFormat inFormat, int inChannels, int inRate, AVSampleFormat outFormat, int outChannels, int outRate) {
    AVChannelLayout in, out;
    av_channel_layout_default(&in, inChannels);
    av_channel_layout_default(&out, outChannels);
    if (swr_alloc_set_opts2(&ctx, &out, outFormat, outRate, &in, inFormat, inRate, 0, nullptr) < 0 || swr_init(ctx) < 0)
      throw std::runtime_error("swr_init");
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
  }
  ~Swr() { swr_free(&ctx); }
  Swr(const Swr&) = delete;
  Swr& operator=(const Swr&) = delete;
  SwrContext* ctx = nullptr;
};

// libswresample's default resampler at input/output 1.0001 (480048 Hz to 480000 Hz).
void SwrDrift(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  Swr swr(AV_SAMPLE_FMT_FLT, kChannels, 480048, AV_SAMPLE_FMT_FLT, kChannels, 480000);
  const auto* inPlane = reinterpret_cast<const std::uint8_t*>(in.data());
  auto* outPlane = reinterpret_cast<std::uint8_t*>(out.data());
  for (auto _ : state) {
    if (swr_convert(swr.ctx, &outPlane, 2 * kFrames, &inPlane, kFrames) < 0) throw std::runtime_error("swr_convert");
    benchmark::DoNotOptimize(out.data());
  }
}

// Cache-line aligned stereo blocks, so that the copies of both benchmarks start alike.
struct alignas(64) AlignedBlock {
  float samples[kFrames * kChannels];
};

std::unique_ptr<AlignedBlock> ToneBlock() {
  auto block = std::make_unique<AlignedBlock>();
  const std::vector<float> tone = Tone<float>(kFrames, 0.5);
  std::copy(tone.begin(), tone.end(), block->samples);
  return block;
}

void Locked(benchmark::State& state) {
  const auto in = ToneBlock();
  const auto out = std::make_unique<AlignedBlock>();
  std::unique_ptr<dsp::IAudioResamplerDirect> r(dsp::CreateAudioResamplerDirect(dsp::AudioResamplerType::Bez6));
  r->Start(1.1, 1.0, kChannels, true, 0);
  unsigned long used = 0, made = 0;
  for (int i = 0; i < 300; ++i) r->Process(in->samples, kFrames, &used, out->samples, kFrames, &made);
  for (auto _ : state) {
    r->Process(in->samples, kFrames, &used, out->samples, kFrames, &made);
    benchmark::DoNotOptimize(out->samples);
  }
  if (made != kFrames) throw std::runtime_error("not locked");
}

// What the lock amounts to: the block copied through, three frames later as Bez6's delay puts
// it, and the last frames kept. (An aligned copy without the delay takes about 20 % less.)
void LockedMemcpy(benchmark::State& state) {
  const auto in = ToneBlock();
  const auto out = std::make_unique<AlignedBlock>();
  float history[5 * kChannels];
  constexpr std::size_t kDelay = 3 * kChannels;
  for (auto _ : state) {
    std::memcpy(out->samples + kDelay, in->samples, sizeof out->samples - kDelay * sizeof(float));
    benchmark::DoNotOptimize(out->samples);
    std::memcpy(history, in->samples + kFrames * kChannels - std::size(history), sizeof history);
    benchmark::DoNotOptimize(history);
  }
}

// ---- mixing ---------------------------------------------------------------------------------

void MixDown(benchmark::State& state) {
  const std::vector<short> in = Tone<short>(kFrames, 16000);
  std::vector<float> out(kFrames);
  for (auto _ : state) {
    dsp::MixConvertSamples(out.data(), in.data(), kFrames, kChannels);
    benchmark::DoNotOptimize(out.data());
  }
}

void SwrRematrix(benchmark::State& state) {
  const std::vector<short> in = Tone<short>(kFrames, 16000);
  std::vector<float> out(kFrames);
  Swr swr(AV_SAMPLE_FMT_S16, kChannels, 48000, AV_SAMPLE_FMT_FLT, 1, 48000);
  const auto* inPlane = reinterpret_cast<const std::uint8_t*>(in.data());
  auto* outPlane = reinterpret_cast<std::uint8_t*>(out.data());
  for (auto _ : state) {
    if (swr_convert(swr.ctx, &outPlane, kFrames, &inPlane, kFrames) != kFrames) throw std::runtime_error("swr_convert");
    benchmark::DoNotOptimize(out.data());
  }
}

template <class T>
void Gain(benchmark::State& state) {
  std::vector<T> block = Tone<T>(kFrames, std::is_same_v<T, float> ? 0.5 : 16000);
  double gain = 0.999;
  for (auto _ : state) {
    dsp::ApplyGain(block.data(), kFrames, kChannels, gain);
    gain = 2.0 - gain;  // keeps the level where it is
    benchmark::DoNotOptimize(block.data());
  }
}

template <class T>
void GainMemcpy(benchmark::State& state) {
  const std::vector<T> in = Tone<T>(kFrames, 0.5);
  std::vector<T> out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * sizeof(T));
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- analysis, printed without a peer -------------------------------------------------------

void Gate(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.01);
  dsp::NoiseGateControl gate;
  dsp::NoiseGateControlPars p;
  p.releaseTimeMs = 28.912;
  gate.Setup(p);
  for (auto _ : state) {
    for (float x : in) benchmark::DoNotOptimize(gate.ProcessSample(x));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void Biquad(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  dsp::_BiquadFilter<double> f(dsp::BiquadFilterType::BandPass, 1000.0 / 48000, 1.0, 100.0, 0.0);
  for (auto _ : state) {
    double sum = 0;
    for (float x : in) sum += f.NextSample(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

template <std::size_t n>
void Dft(benchmark::State& state) {
  std::vector<double> re(n), im(n);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < n; ++i) re[i] = std::sin(0.01 * static_cast<double>(i));
    std::fill(im.begin(), im.end(), 0.0);
    state.ResumeTiming();
    dsp::fft::transform(re, im);
    benchmark::DoNotOptimize(re.data());
  }
}

// ---- summary --------------------------------------------------------------------------------

// Three rounds each; the machine may be shared, so the least disturbed round counts.
void Add(const char* name, void (*f)(benchmark::State&)) {
  KeepMinimum(benchmark::RegisterBenchmark(name, f), 3)->MinTime(0.2);
}

}  // namespace

int main(int argc, char** argv) {
  Add("soxr_direct/ours", SoxrDirect);
  Add("soxr_direct/bare", SoxrDirectBare);
  Add("soxr_stream/ours", SoxrStream);
  Add("soxr_stream/bare", SoxrStreamBare);
  Add("bez6_drift/ours", Bez6Drift);
  Add("bez6_drift/swresample", SwrDrift);
  Add("locked/ours", Locked);
  Add("locked/memcpy", LockedMemcpy);
  Add("mixdown_s16/ours", MixDown);
  Add("mixdown_s16/swresample", SwrRematrix);
  Add("gain_f32/ours", Gain<float>);
  Add("gain_f32/memcpy", GainMemcpy<float>);
  Add("gain_s16/ours", Gain<short>);
  Add("gain_s16/memcpy", GainMemcpy<short>);
  Add("gate_per_sample", Gate);
  Add("biquad_per_sample", Biquad);
  Add("dft_4096", Dft<4096>);
  Add("dft_48000", Dft<48000>);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("vector level: %s\n", dsp::GetSimdLevel() == dsp::SimdLevel::Avx2 ? "AVX2" : "baseline");
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.seconds;  // in each benchmark's unit, nanoseconds here
  auto ratio = [&t](const std::string& ours, const std::string& peer) {
    const auto a = t.find(ours), b = t.find(peer);
    return a == t.end() || b == t.end() ? 0.0 : a->second / b->second;
  };
  auto ns = [&t](const std::string& name) {
    const auto a = t.find(name);
    return a == t.end() ? 0.0 : a->second;
  };
  std::printf("\ngate %.2f ns per sample, biquad %.2f ns per sample\n", ns("gate_per_sample") / kFrames,
              ns("biquad_per_sample") / kFrames);
  std::printf("DFT %.1f us at 4096 points, %.1f us at 48000 points\n", ns("dft_4096") / 1e3, ns("dft_48000") / 1e3);
  std::printf("gain s16 beside memcpy: %.3f\n", ratio("gain_s16/ours", "gain_s16/memcpy"));
  std::printf("\nratio dsp.soxr_direct_vs_bare %.3f\n", ratio("soxr_direct/ours", "soxr_direct/bare"));
  std::printf("ratio dsp.soxr_stream_vs_bare %.3f\n", ratio("soxr_stream/ours", "soxr_stream/bare"));
  std::printf("ratio dsp.bez6_vs_swresample %.3f\n", ratio("bez6_drift/ours", "bez6_drift/swresample"));
  std::printf("ratio dsp.locked_vs_memcpy %.3f\n", ratio("locked/ours", "locked/memcpy"));
  std::printf("ratio dsp.mixdown_vs_swresample %.3f\n", ratio("mixdown_s16/ours", "mixdown_s16/swresample"));
  std::printf("ratio dsp.gain_vs_memcpy %.3f\n", ratio("gain_f32/ours", "gain_f32/memcpy"));
  benchmark::Shutdown();
  return 0;
}
