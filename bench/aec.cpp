// Echo cancellation cost: microseconds per 10 ms frame through the synchronous audio processor
// (engine WebRTC3: echo canceller 3 with the residual echo detector) beside the bare audio
// processing module configured alike, fed the same frames of a synthetic echo path (the
// tests' scene: speech-like far end, 20 ms room with a decaying response at -6 dB, noise
// floor), 48 kHz mono and stereo. Each timed run feeds 10 s of frames to a fresh processor and
// module. The ERLE over seconds 3-10 of both is printed beside the times.
//
// Ends with `ratio aec.frame_vs_bare_apm` (time per frame, ours over the bare module's) and
// `ratio aec.erle_vs_bare_apm` (the bare module's ERLE over ours, as power ratios), each the
// geometric mean over mono and stereo; below 1 ours is ahead.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "audioproc/AudioProcessorSync.h"
#include "audioproc/EchoScene.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace {

using namespace Media::AudioProcessing;

constexpr std::size_t kFrame = 480;
constexpr std::size_t kFrames = 1000;  // 10 s

const echoscene::Scene& SceneFor(std::uint32_t channels) {
  static std::map<std::uint32_t, echoscene::Scene> scenes;
  auto it = scenes.find(channels);
  if (it == scenes.end()) {
    it = scenes.emplace(channels, echoscene::MakeScene(48000, channels, 48000, channels, 10.0)).first;
  }
  return it->second;
}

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

// Ours and the bare module frame by frame in turn, each fed all 10 s from fresh, five times:
// the least disturbed total of each, in microseconds per frame. Alternating keeps a loaded
// machine's slow spells from landing on one side only.
std::pair<double, double> PairedTimes(std::uint32_t channels) {
  using Clock = std::chrono::steady_clock;
  const echoscene::Scene& scene = SceneFor(channels);
  double bestOurs = 1e300, bestBare = 1e300;
  for (int round = 0; round < 5; ++round) {
    AudioProcessorPoolConfig config = ConfigFor(channels);
    AudioProcessorSync processor(config);
    echoscene::BareModule bare(config);
    Output ours(channels), peer(channels);
    Clock::duration a{}, b{};
    for (std::size_t f = 0; f < kFrames; ++f) {
      // Who goes first changes every frame: the first of a pair pays for the caches the
      // other left behind.
      const bool oursFirst = f % 2 == 0;
      const auto t0 = Clock::now();
      if (oursFirst) RunOurs(scene, processor, ours, f);
      else RunBare(scene, bare, peer, f);
      const auto t1 = Clock::now();
      if (oursFirst) RunBare(scene, bare, peer, f);
      else RunOurs(scene, processor, ours, f);
      const auto t2 = Clock::now();
      a += oursFirst ? t1 - t0 : t2 - t1;
      b += oursFirst ? t2 - t1 : t1 - t0;
    }
    bestOurs = std::min(bestOurs, std::chrono::duration<double, std::micro>(a).count() / kFrames);
    bestBare = std::min(bestBare, std::chrono::duration<double, std::micro>(b).count() / kFrames);
  }
  return {bestOurs, bestBare};
}

// ERLE over seconds 3-10 (mean over the channels, as power) of ours and of the bare module.
std::pair<double, double> Erle(std::uint32_t channels) {
  const echoscene::Scene& scene = SceneFor(channels);
  AudioProcessorPoolConfig config = ConfigFor(channels);
  AudioProcessorSync processor(config);
  echoscene::BareModule bare(config);
  Output ours(channels), peer(channels);
  for (std::size_t f = 0; f < kFrames; ++f) {
    RunOurs(scene, processor, ours, f);
    RunBare(scene, bare, peer, f);
  }
  double a = 0.0, b = 0.0;
  for (std::uint32_t c = 0; c < channels; ++c) {
    a += std::pow(10.0, -echoscene::ErleDb(scene.echo[c], ours.samples[c], 48000, 3.0, 10.0, kFrame) / 10.0);
    b += std::pow(10.0, -echoscene::ErleDb(scene.echo[c], peer.samples[c], 48000, 3.0, 10.0, 0) / 10.0);
  }
  return {-10.0 * std::log10(a / channels), -10.0 * std::log10(b / channels)};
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
    KeepMinimum(benchmark::RegisterBenchmark(("frame/" + layout + "/ours").c_str(), Ours), 5)
        ->Arg(channels)
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
    KeepMinimum(benchmark::RegisterBenchmark(("frame/" + layout + "/bare_apm").c_str(), Bare), 5)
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
  std::printf("\nPaired runs (frames alternating between ours and the bare module):\n");
  for (const std::uint32_t channels : {1u, 2u}) {
    const std::string layout = channels == 1 ? "mono" : "stereo";
    if (reporter.seconds.find("frame/" + layout + "/ours") == reporter.seconds.end()) continue;
    const auto [ours, bare] = PairedTimes(channels);
    const auto [erleOurs, erleBare] = Erle(channels);
    const double rtf = 10000.0 / ours;  // 10 ms of audio over the microseconds it took
    std::printf(
        "%s: %.1f us per frame (bare %.1f us), real-time factor %.0fx, per channel "
        "%.0fx; ERLE %.2f dB (bare %.2f dB)\n",
        layout.c_str(), ours, bare, rtf, rtf * channels, erleOurs, erleBare);
    timeProduct *= ours / bare;
    erleProduct *= std::pow(10.0, (erleBare - erleOurs) / 10.0);
    ++layouts;
  }
  if (layouts != 0) {
    std::printf("\nratio aec.frame_vs_bare_apm %.3f\n", std::pow(timeProduct, 1.0 / layouts));
    std::printf("ratio aec.erle_vs_bare_apm %.3f\n", std::pow(erleProduct, 1.0 / layouts));
  }
  benchmark::Shutdown();
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return 0;
}
