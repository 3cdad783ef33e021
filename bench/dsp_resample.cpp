// Resampling, mixing and analysis on 480-frame stereo blocks: both libsoxr adapters beside bare
// soxr_process with the same specs; Bez6 (a six-point interpolator) at a drift ratio of 1.0001
// beside the resamplers a user would pick for drift correction: the speex resampler at its VoIP
// quality (3), libsamplerate's fastest sinc and libswresample's default, each with its
// signal-to-noise ratio on a 997 Hz tone (measured against the exact tone at the output's
// instants, past the start-up); the locked pass-through beside the two memcpy it amounts to, the
// 16-bit stereo mix-down beside libswresample's rematrix to mono float, and a constant gain
// beside memcpy of the same bytes. Without a peer: the noise gate and a biquad per sample, and
// the DFT at 4096 (radix 2) and 48000 (Bluestein) points. Every ratio is the median of paired
// rounds.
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
#include <samplerate.h>
#include <soxr.h>
#include <speex/speex_resampler.h>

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
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct SnrFigures {
  double ours = 0, speex = 0, src = 0;
} g_snr;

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
  if (!r.Start(1.1, 1.0, kChannels, true, 0)) return state.SkipWithError("soxr start");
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
  if (s == nullptr) return state.SkipWithError("soxr_create");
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
  if (!r.Start(0, false, 2.0)) return state.SkipWithError("soxr start");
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
  if (s == nullptr) return state.SkipWithError("soxr_create");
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
      swr_free(&ctx);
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
  if (swr.ctx == nullptr) return state.SkipWithError("swr_init");
  const auto* inPlane = reinterpret_cast<const std::uint8_t*>(in.data());
  auto* outPlane = reinterpret_cast<std::uint8_t*>(out.data());
  for (auto _ : state) {
    if (swr_convert(swr.ctx, &outPlane, 2 * kFrames, &inPlane, kFrames) < 0) return state.SkipWithError("swr_convert");
    benchmark::DoNotOptimize(out.data());
  }
}

// The speex resampler at 1.0001 (480048 Hz to 480000 Hz), interleaved float, VoIP quality.
constexpr int kSpeexQuality = SPEEX_RESAMPLER_QUALITY_VOIP;

struct Speex {
  Speex() {
    int err = 0;
    st = speex_resampler_init(kChannels, 480048, 480000, kSpeexQuality, &err);
    if (st != nullptr) speex_resampler_skip_zeros(st);
  }
  ~Speex() {
    if (st != nullptr) speex_resampler_destroy(st);
  }
  Speex(const Speex&) = delete;
  Speex& operator=(const Speex&) = delete;
  SpeexResamplerState* st = nullptr;
};

void SpeexDrift(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  Speex speex;
  if (speex.st == nullptr) return state.SkipWithError("speex_resampler_init");
  for (auto _ : state) {
    spx_uint32_t used = kFrames, made = 2 * kFrames;
    speex_resampler_process_interleaved_float(speex.st, in.data(), &used, out.data(), &made);
    benchmark::DoNotOptimize(out.data());
  }
}

// libsamplerate's fastest band-limited converter at the same ratio.
struct Src {
  Src() {
    int err = 0;
    st = src_new(SRC_SINC_FASTEST, kChannels, &err);
  }
  ~Src() {
    if (st != nullptr) src_delete(st);
  }
  Src(const Src&) = delete;
  Src& operator=(const Src&) = delete;
  // One block through; the frames it used and made.
  bool Process(const float* in, long frames, float* out, long room, long& used, long& made) {
    SRC_DATA d{};
    d.data_in = in;
    d.data_out = out;
    d.input_frames = frames;
    d.output_frames = room;
    d.src_ratio = 1.0 / kDrift;
    const bool ok = src_process(st, &d) == 0;
    used = d.input_frames_used;
    made = d.output_frames_gen;
    return ok;
  }
  SRC_STATE* st = nullptr;
};

void SrcDrift(benchmark::State& state) {
  const std::vector<float> in = Tone<float>(kFrames, 0.5);
  std::vector<float> out(2 * in.size());
  Src src;
  if (src.st == nullptr) return state.SkipWithError("src_new");
  long used = 0, made = 0;
  for (auto _ : state) {
    if (!src.Process(in.data(), kFrames, out.data(), 2 * kFrames, used, made))
      return state.SkipWithError("src_process");
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- quality: signal-to-noise ratio of a 997 Hz tone resampled at 1.0001 --------------------

constexpr double kToneHz = 997.0;

// One block of the continuous tone (left channel full, right half), starting at frame `at`.
void ToneBlockAt(std::vector<float>& block, std::uint64_t at) {
  block.resize(kFrames * kChannels);
  for (std::size_t i = 0; i < kFrames; ++i) {
    const double s = 0.5 * std::sin(2 * std::numbers::pi * kToneHz * static_cast<double>(at + i) / 48000);
    block[2 * i] = static_cast<float>(s);
    block[2 * i + 1] = static_cast<float>(0.5 * s);
  }
}

// The left channel's output against the tone at the output's instants: the best-fitting delay
// (the resampler's own) is searched to a two-hundredth of a frame, and the SNR in dB is taken
// from the second second on.
double Snr(const std::vector<float>& left) {
  const std::size_t from = 48000, to = std::min<std::size_t>(left.size(), 3 * 48000);
  if (to <= from) return 0;
  auto at = [&](double delay) {
    double signal = 0, noise = 0;
    for (std::size_t n = from; n < to; n += 7) {
      const double t = (static_cast<double>(n) * kDrift - delay) / 48000;  // kDrift input frames per output frame
      const double ideal = 0.5 * std::sin(2 * std::numbers::pi * kToneHz * t);
      signal += ideal * ideal;
      noise += (left[n] - ideal) * (left[n] - ideal);
    }
    return noise > 0 ? 10 * std::log10(signal / noise) : 200.0;
  };
  double best = -1e9, bestDelay = 0;
  for (int d = -120; d <= 120; ++d)
    if (const double snr = at(d / 10.0); snr > best) {
      best = snr;
      bestDelay = d / 10.0;
    }
  const double coarse = bestDelay;
  for (int d = -20; d <= 20; ++d) best = std::max(best, at(coarse + d / 200.0));
  return best;
}

// Runs `process(in, out, used, made)` over 3.5 s of the tone and returns the SNR of its output.
template <class Process>
double MeasureSnr(Process&& process) {
  std::vector<float> in, out(4 * kFrames * kChannels), left;
  std::uint64_t at = 0;
  std::size_t offset = 0;  // input frames of the block not yet taken
  ToneBlockAt(in, at);
  while (left.size() < 3 * 48000 + 1000) {
    unsigned long used = 0, made = 0;
    if (!process(in.data() + offset * kChannels, kFrames - offset, out.data(), 4 * kFrames, used, made)) return 0;
    for (unsigned long i = 0; i < made; ++i) left.push_back(out[i * kChannels]);
    offset += used;
    if (offset >= kFrames) {
      at += kFrames;
      ToneBlockAt(in, at);
      offset = 0;
    }
    if (used == 0 && made == 0) return 0;
  }
  return Snr(left);
}

void PrintSnr() {
  std::unique_ptr<dsp::IAudioResamplerDirect> bez6(dsp::CreateAudioResamplerDirect(dsp::AudioResamplerType::Bez6));
  bez6->Start(1.1, 1.0, kChannels, true, 0);
  bez6->SetIoRatio(kDrift, 0);
  const double ours = MeasureSnr(
      [&](const float* in, unsigned long n, float* out, unsigned long room, unsigned long& used, unsigned long& made) {
        bez6->Process(in, n, &used, out, room, &made);
        return true;
      });
  Speex speex;
  const double speexSnr = speex.st == nullptr
                              ? 0
                              : MeasureSnr([&](const float* in, unsigned long n, float* out, unsigned long room,
                                               unsigned long& used, unsigned long& made) {
                                  auto u = static_cast<spx_uint32_t>(n);
                                  auto m = static_cast<spx_uint32_t>(room);
                                  speex_resampler_process_interleaved_float(speex.st, in, &u, out, &m);
                                  used = u;
                                  made = m;
                                  return true;
                                });
  Src src;
  const double srcSnr =
      src.st == nullptr ? 0
                        : MeasureSnr([&](const float* in, unsigned long n, float* out, unsigned long room,
                                         unsigned long& used, unsigned long& made) {
                            long u = 0, m = 0;
                            const bool ok = src.Process(in, static_cast<long>(n), out, static_cast<long>(room), u, m);
                            used = static_cast<unsigned long>(u);
                            made = static_cast<unsigned long>(m);
                            return ok;
                          });
  std::printf(
      "SNR of a 997 Hz tone at 1.0001: Bez6 %.1f dB, speex (quality %d) %.1f dB, libsamplerate sinc "
      "fastest %.1f dB\n",
      ours, kSpeexQuality, speexSnr, srcSnr);
  if (ours <= 0 || speexSnr <= 0 || srcSnr <= 0) bench::Fail("a resampler's SNR could not be measured");
  g_snr = {ours, speexSnr, srcSnr};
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
  if (made != kFrames) state.SkipWithError("not locked");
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
  if (swr.ctx == nullptr) return state.SkipWithError("swr_init");
  const auto* inPlane = reinterpret_cast<const std::uint8_t*>(in.data());
  auto* outPlane = reinterpret_cast<std::uint8_t*>(out.data());
  for (auto _ : state) {
    if (swr_convert(swr.ctx, &outPlane, kFrames, &inPlane, kFrames) != kFrames)
      return state.SkipWithError("swr_convert");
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

// ---- registration ---------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  Compare("soxr_direct", SoxrDirect, "bare", SoxrDirectBare);
  Compare("soxr_stream", SoxrStream, "bare", SoxrStreamBare);
  Compare("bez6_drift", Bez6Drift, "speex_q3", SpeexDrift);
  Compare("bez6_drift_src", Bez6Drift, "samplerate_sinc_fastest", SrcDrift);
  Compare("bez6_drift_swr", Bez6Drift, "swresample", SwrDrift);
  Compare("locked", Locked, "memcpy", LockedMemcpy);
  Compare("mixdown_s16", MixDown, "swresample", SwrRematrix);
  Compare("gain_f32", Gain<float>, "memcpy", GainMemcpy<float>);
  Compare("gain_s16", Gain<short>, "memcpy", GainMemcpy<short>);
  benchmark::RegisterBenchmark("gate_per_sample", Gate);
  benchmark::RegisterBenchmark("biquad_per_sample", Biquad);
  benchmark::RegisterBenchmark("dft_4096", Dft<4096>)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("dft_48000", Dft<48000>)->Unit(benchmark::kMicrosecond);

  std::printf("vector level: %s\n", dsp::GetSimdLevel() == dsp::SimdLevel::Avx2 ? "AVX2" : "baseline");
  PrintSnr();
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("dsp.soxr_direct_vs_bare", r.Paired("soxr_direct"));
    PrintRatio("dsp.soxr_stream_vs_bare", r.Paired("soxr_stream"));
    PrintRatio("dsp.bez6_vs_speex", r.Paired("bez6_drift"));
    PrintRatio("dsp.bez6_vs_samplerate", r.Paired("bez6_drift_src"));
    PrintRatio("dsp.bez6_vs_swresample", r.Paired("bez6_drift_swr"));
    // The peer's noise over ours at the same signal (from the SNRs): below 1, ours is cleaner.
    if (g_snr.ours > 0 && g_snr.speex > 0)
      PrintRatio("dsp.bez6_noise_vs_speex", std::pow(10.0, (g_snr.speex - g_snr.ours) / 10.0));
    PrintRatio("dsp.locked_vs_memcpy", r.Paired("locked"));
    PrintRatio("dsp.mixdown_vs_swresample", r.Paired("mixdown_s16"));
    PrintRatio("dsp.gain_vs_memcpy", r.Paired("gain_f32"));
    PrintRatio("dsp.gain_s16_vs_memcpy", r.Paired("gain_s16"));
  });
}
