// Echo cancellation: microseconds per 10 ms frame through the synchronous audio processor
// (engine WebRTC3: echo canceller 3 with the residual echo detector) beside the bare audio
// processing module configured alike, and beside speexdsp's echo canceller (an independent
// canceller: a 100 ms filter with its preprocessor's residual echo suppression, denoising off,
// as its documentation sets it up; 16-bit frames, mono), all fed the same frames of a synthetic
// echo path (the tests' scene: speech-like far end, 20 ms room with a decaying response at
// -6 dB, noise floor) with a near-end talker from second 5 to 7 (double talk), 48 kHz mono and
// stereo. Each round feeds 10 s of frames to fresh cancellers, ours and the peer frame by
// frame in turn; the figure is the median of nine rounds' ratios. The ERLE is taken over the
// single talk before and after the double talk (seconds 3-5 and 7.5-10: a canceller that the
// double talk threw off loses there); the talker's level through each canceller during the
// double talk is printed beside it.
//
// Ends with `ratio aec.frame_vs_bare_apm` and `ratio aec.frame_vs_speexdsp` (time per frame,
// ours over the peer's), `ratio aec.erle_vs_bare_apm` and `ratio aec.erle_vs_speexdsp` (the
// peer's ERLE over ours, as power ratios: below 1, ours cancels more); the bare-module lines
// are the geometric mean over mono and stereo.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include "KeepingReporter.h"
#include "audioproc/AudioProcessorSync.h"
#include "audioproc/EchoScene.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace {

using namespace Media::AudioProcessing;

constexpr std::size_t kFrame = 480;
constexpr std::size_t kFrames = 1000;  // 10 s
constexpr int kRounds = bench::kRounds;
constexpr double kTalkerFrom = 5.0;  // seconds: double talk from here
constexpr double kTalkerTo = 7.0;    // to here

// The scene with a near-end talker added from second 5 to 7; the talker alone is kept.
struct TalkScene {
  echoscene::Scene scene;
  echoscene::Channels talker;
};

const echoscene::Scene& SceneFor(std::uint32_t channels);

const TalkScene& TalkSceneFor(std::uint32_t channels) {
  static std::map<std::uint32_t, TalkScene> scenes;
  auto it = scenes.find(channels);
  if (it == scenes.end()) {
    TalkScene t;
    t.scene = echoscene::MakeScene(48000, channels, 48000, channels, 10.0);
    for (std::uint32_t c = 0; c < channels; ++c) {
      echoscene::Signal talker = echoscene::Speech(48000, 10.0, 31 + c, kTalkerFrom);
      for (std::size_t i = 0; i < talker.size(); ++i)
        talker[i] = i < static_cast<std::size_t>(kTalkerTo * 48000) ? 0.5f * talker[i] : 0.0f;
      for (std::size_t i = 0; i < talker.size(); ++i) t.scene.near[c][i] += talker[i];
      t.talker.push_back(std::move(talker));
    }
    it = scenes.emplace(channels, std::move(t)).first;
  }
  return it->second;
}
const echoscene::Scene& SceneFor(std::uint32_t channels) { return TalkSceneFor(channels).scene; }

AudioProcessorPoolConfig ConfigFor(std::uint32_t channels) {
  AudioProcessorPoolConfig config;
  config.Mode = AudioProcessorMode::Sync;
  config.EngineType = AudioProcessorEngineType::WebRTC3;
  config.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM32FloatP, 48000, channels);
  config.FarEndFormat = config.NearEndFormat;
  config.OutputFormat = config.NearEndFormat;
  config.EchoDelay = 20;
  return config;
}

// Output channels of the whole scene, frame by frame.
struct Output {
  explicit Output(std::uint32_t channels)
      : samples(channels, echoscene::Signal(kFrames * kFrame)), pointers(channels) {}
  float* const* At(std::size_t frame) {
    for (std::size_t c = 0; c < samples.size(); ++c) pointers[c] = samples[c].data() + frame * kFrame;
    return pointers.data();
  }
  echoscene::Channels samples;
  std::vector<float*> pointers;
};

void RunOurs(const echoscene::Scene& scene, AudioProcessorSync& processor, Output& out, std::size_t frame) {
  const auto near = echoscene::FramePointers(scene.near, frame * kFrame);
  const auto far = echoscene::FramePointers(scene.far, frame * kFrame);
  const auto channels = static_cast<unsigned>(near.size());
  processor.ProcessSamples(near.data(), channels, far.data(), channels, out.At(frame), channels, 10);
}

void RunBare(const echoscene::Scene& scene, echoscene::BareModule& bare, Output& out, std::size_t frame) {
  const auto near = echoscene::FramePointers(scene.near, frame * kFrame);
  const auto far = echoscene::FramePointers(scene.far, frame * kFrame);
  bare.Process(near.data(), far.data(), out.At(frame));
}

// speexdsp's canceller as its documentation sets it up: the echo state and the preprocessor
// that suppresses its residual echo; mono 16-bit frames.
class Speex {
 public:
  Speex()
      : m_echo(speex_echo_state_init(static_cast<int>(kFrame), 4800)),
        m_pre(speex_preprocess_state_init(static_cast<int>(kFrame), 48000)) {
    int rate = 48000, off = 0;
    speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_DENOISE, &off);
  }
  ~Speex() {
    speex_preprocess_state_destroy(m_pre);
    speex_echo_state_destroy(m_echo);
  }
  Speex(const Speex&) = delete;
  Speex& operator=(const Speex&) = delete;
  void Process(const float* near, const float* far, float* out) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      m_near[i] = ToS16(near[i]);
      m_far[i] = ToS16(far[i]);
    }
    speex_echo_cancellation(m_echo, m_near, m_far, m_out);
    speex_preprocess_run(m_pre, m_out);
    for (std::size_t i = 0; i < kFrame; ++i) out[i] = static_cast<float>(m_out[i]) / 32768.0f;
  }

 private:
  static spx_int16_t ToS16(float v) {
    return static_cast<spx_int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
  }
  SpeexEchoState* m_echo;
  SpeexPreprocessState* m_pre;
  spx_int16_t m_near[kFrame], m_far[kFrame], m_out[kFrame];
};

void RunSpeex(const echoscene::Scene& scene, Speex& speex, Output& out, std::size_t frame) {
  speex.Process(scene.near[0].data() + frame * kFrame, scene.far[0].data() + frame * kFrame,
                out.samples[0].data() + frame * kFrame);
}

// One timed run: 10 s of frames, one frame an iteration, through a fresh processor.
void Ours(benchmark::State& state) {
  const auto channels = static_cast<std::uint32_t>(state.range(0));
  const echoscene::Scene& scene = SceneFor(channels);
  AudioProcessorPoolConfig config = ConfigFor(channels);
  AudioProcessorSync processor(config);
  Output out(channels);
  std::size_t frame = 0;
  for (auto _ : state) RunOurs(scene, processor, out, frame++ % kFrames);
}

void Bare(benchmark::State& state) {
  const auto channels = static_cast<std::uint32_t>(state.range(0));
  const echoscene::Scene& scene = SceneFor(channels);
  echoscene::BareModule bare(ConfigFor(channels));
  Output out(channels);
  std::size_t frame = 0;
  for (auto _ : state) RunBare(scene, bare, out, frame++ % kFrames);
}

// Ours and a peer frame by frame in turn, each fed all 10 s from fresh, nine times: per round,
// microseconds per frame of each. Alternating keeps a loaded machine's slow spells from landing
// on one side only; who goes first changes every frame (the first of a pair pays for the caches
// the other left behind).
template <class Peer, class RunPeer>
bench::PairRounds PairedTimes(std::uint32_t channels, RunPeer runPeer) {
  using Clock = std::chrono::steady_clock;
  const echoscene::Scene& scene = SceneFor(channels);
  std::vector<bench::Sample> ours(kRounds), peers(kRounds);
  for (int round = 0; round < kRounds; ++round) {
    AudioProcessorPoolConfig config = ConfigFor(channels);
    AudioProcessorSync processor(config);
    Peer peer(config);
    Output a(channels), b(channels);
    Clock::duration ta{}, tb{};
    for (std::size_t f = 0; f < kFrames; ++f) {
      const bool oursFirst = f % 2 == 0;
      const auto t0 = Clock::now();
      if (oursFirst) RunOurs(scene, processor, a, f);
      else runPeer(scene, peer, b, f);
      const auto t1 = Clock::now();
      if (oursFirst) runPeer(scene, peer, b, f);
      else RunOurs(scene, processor, a, f);
      const auto t2 = Clock::now();
      ta += oursFirst ? t1 - t0 : t2 - t1;
      tb += oursFirst ? t2 - t1 : t1 - t0;
    }
    // One thread does both: its elapsed time is its CPU time.
    ours[static_cast<std::size_t>(round)].wall = ours[static_cast<std::size_t>(round)].cpu =
        std::chrono::duration<double>(ta).count() / kFrames;
    peers[static_cast<std::size_t>(round)].wall = peers[static_cast<std::size_t>(round)].cpu =
        std::chrono::duration<double>(tb).count() / kFrames;
  }
  return bench::FromSamples(std::move(ours), std::move(peers));
}

// The speex peer knows nothing of the configuration.
struct SpeexPeer : Speex {
  explicit SpeexPeer(const AudioProcessorPoolConfig&) {}
};

// ERLE (mean over the channels, as power) over the single-talk stretches around the double
// talk, seconds 3-5 and 7.5-10 (the second shows whether the double talk threw the canceller
// off), the output read `lag` samples late; and the talker's level through the canceller during
// the double talk (output over near-end power, dB: near 0, the talker is kept).
struct ErleOut {
  double erle = 0, talkerKept = 0;
};

ErleOut Erle(const echoscene::Channels& echo, const echoscene::Channels& near, const echoscene::Channels& out,
             std::size_t lag) {
  double sum = 0.0, kept = 0.0;
  for (std::size_t c = 0; c < echo.size(); ++c) {
    const double before = std::pow(10.0, -echoscene::ErleDb(echo[c], out[c], 48000, 3.0, kTalkerFrom, lag) / 10.0);
    const double after = std::pow(10.0, -echoscene::ErleDb(echo[c], out[c], 48000, kTalkerTo + 0.5, 10.0, lag) / 10.0);
    sum += (2.0 * before + 2.5 * after) / 4.5;
    kept += std::pow(10.0, -echoscene::ErleDb(near[c], out[c], 48000, kTalkerFrom, kTalkerTo, lag) / 10.0);
  }
  const auto n = static_cast<double>(echo.size());
  return {-10.0 * std::log10(sum / n), 10.0 * std::log10(kept / n)};
}

struct ErleFigures {
  ErleOut ours, bare, speex;
};

ErleFigures ErleOf(std::uint32_t channels) {
  const echoscene::Scene& scene = SceneFor(channels);
  AudioProcessorPoolConfig config = ConfigFor(channels);
  AudioProcessorSync processor(config);
  echoscene::BareModule bare(config);
  Speex speex;
  Output ours(channels), peer(channels), spx(1);
  for (std::size_t f = 0; f < kFrames; ++f) {
    RunOurs(scene, processor, ours, f);
    RunBare(scene, bare, peer, f);
    if (channels == 1) RunSpeex(scene, speex, spx, f);
  }
  ErleFigures e;
  e.ours = Erle(scene.echo, scene.near, ours.samples, kFrame);
  e.bare = Erle(scene.echo, scene.near, peer.samples, 0);
  if (channels == 1) e.speex = Erle(scene.echo, scene.near, spx.samples, 0);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  echoscene::QuietLibraryLog();
  // The engines take the process debug log: it lives in a scratch folder, removed at the end.
  std::string folder = "/tmp/bench_aec.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  Environment::InitWithWorkingPath(text::UTF8_UTF16(folder).c_str());
  for (const int channels : {1, 2}) {
    const std::string layout = channels == 1 ? "mono" : "stereo";
    // One 10 s run of each, for the table; the figures come from the paired rounds after it.
    benchmark::RegisterBenchmark(("frame/" + layout + "/ours").c_str(), Ours)
        ->Arg(channels)
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("frame/" + layout + "/bare_apm").c_str(), Bare)
        ->Arg(channels)
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  double timeProduct = 1.0, erleProduct = 1.0;
  int layouts = 0;
  std::optional<double> speexTime, speexErle;
  std::printf("\nPaired rounds (frames alternating between ours and the peer):\n");
  for (const std::uint32_t channels : {1u, 2u}) {
    const std::string layout = channels == 1 ? "mono" : "stereo";
    if (reporter.FindPlain("frame/" + layout + "/ours") == nullptr) continue;
    const bench::PairRounds vsBare = PairedTimes<echoscene::BareModule>(channels, RunBare);
    bench::Keep("frame/" + layout, "bare_apm", vsBare);
    const ErleFigures erle = ErleOf(channels);
    const double ours = vsBare.Time(true, bench::Measure::Wall) * 1e6;
    const double rtf = 10000.0 / ours;  // 10 ms of audio over the microseconds it took
    std::printf(
        "%s: %.1f us per frame, real-time factor %.0fx, per channel %.0fx; ERLE %.2f dB (bare %.2f dB); talker "
        "through the double talk %+.2f dB (bare %+.2f dB)\n",
        layout.c_str(), ours, rtf, rtf * channels, erle.ours.erle, erle.bare.erle, erle.ours.talkerKept,
        erle.bare.talkerKept);
    const auto ratio = vsBare.Ratio();
    if (!ratio) continue;
    timeProduct *= *ratio;
    erleProduct *= std::pow(10.0, (erle.bare.erle - erle.ours.erle) / 10.0);
    ++layouts;
    if (channels == 1) {
      const bench::PairRounds vsSpeex = PairedTimes<SpeexPeer>(channels, RunSpeex);
      bench::Keep("frame/mono", "speexdsp", vsSpeex);
      speexTime = vsSpeex.Ratio();
      speexErle = std::pow(10.0, (erle.speex.erle - erle.ours.erle) / 10.0);
      std::printf("mono: speexdsp ERLE %.2f dB, talker through the double talk %+.2f dB\n", erle.speex.erle,
                  erle.speex.talkerKept);
    }
  }
  std::printf("\n");
  if (layouts != 0) {
    PrintRatio("aec.frame_vs_bare_apm", std::pow(timeProduct, 1.0 / layouts));
    PrintRatio("aec.erle_vs_bare_apm", std::pow(erleProduct, 1.0 / layouts));
  }
  PrintRatio("aec.frame_vs_speexdsp", speexTime);
  PrintRatio("aec.erle_vs_speexdsp", speexErle);
  benchmark::Shutdown();
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return bench::ExitCode();
}
