// The echo canceller engine on a synthetic echo path, through the synchronous processor and
// beside the bare module fed the same frames; its periodic reset on an injected clock, its
// refusals and its health check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "AudioProcTestEnv.h"
#include "EchoScene.h"
#include "audioproc/AudioProcessorEngineWebRTC.h"
#include "audioproc/AudioProcessorFactory.h"
#include "audioproc/AudioProcessorSync.h"
#include "core/TestLog.h"

namespace {

using namespace Media::AudioProcessing;
using echoscene::Channels;
using echoscene::Signal;

media::AudioFormat Planar(std::uint32_t rate, std::uint32_t channels) {
  return media::AudioFormat(media::AudioCodecType::PCM32FloatP, rate, channels);
}

AudioProcessorPoolConfig EchoConfig(std::uint32_t nearRate, std::uint32_t nearChannels, std::uint32_t farRate,
                                    std::uint32_t farChannels, std::uint32_t outChannels) {
  AudioProcessorPoolConfig config;
  config.Mode = AudioProcessorMode::Sync;
  config.EngineType = AudioProcessorEngineType::WebRTC3;
  config.NearEndFormat = Planar(nearRate, nearChannels);
  config.FarEndFormat = Planar(farRate, farChannels);
  config.OutputFormat = Planar(nearRate, outChannels);
  config.EchoDelay = 20;
  return config;
}

struct SceneRun {
  Channels ours;  // output of the processor, one frame late
  Channels bare;  // output of the bare module
};

// Every 10 ms frame of the scene through a synchronous processor and through the bare module.
SceneRun RunScene(const echoscene::Scene& scene, AudioProcessorPoolConfig config, bool withBare) {
  echoscene::QuietLibraryLog();
  const std::uint32_t outChannels = config.OutputFormat.GetNumberOfChannels();
  const std::size_t nearFrame = scene.nearRate / 100;
  const std::size_t farFrame = scene.farRate / 100;
  const std::size_t frames = scene.near.front().size() / nearFrame;

  AudioProcessorSync processor(config);
  std::unique_ptr<echoscene::BareModule> bare;
  if (withBare) bare = std::make_unique<echoscene::BareModule>(config);

  SceneRun run;
  run.ours.assign(outChannels, Signal(frames * nearFrame, 0.0f));
  if (withBare) run.bare.assign(scene.near.size(), Signal(frames * nearFrame, 0.0f));
  std::vector<float*> out(outChannels), bareOut(scene.near.size());
  for (std::size_t f = 0; f < frames; ++f) {
    const auto near = echoscene::FramePointers(scene.near, f * nearFrame);
    const auto far = echoscene::FramePointers(scene.far, f * farFrame);
    for (std::uint32_t c = 0; c < outChannels; ++c) out[c] = run.ours[c].data() + f * nearFrame;
    EXPECT_EQ(processor.ProcessSamples(near.data(), static_cast<unsigned>(near.size()), far.data(),
                                       static_cast<unsigned>(far.size()), out.data(), outChannels, 10),
              10u);
    if (bare) {
      for (std::size_t c = 0; c < bareOut.size(); ++c) bareOut[c] = run.bare[c].data() + f * nearFrame;
      bare->Process(near.data(), far.data(), bareOut.data());
    }
  }
  return run;
}

// ERLE over seconds 3-10 on 48 kHz mono and stereo, against the bare module configured alike.
TEST(EchoCanceller, ErleOnTheSyntheticPathMatchesTheBareModule) {
  for (const std::uint32_t channels : {1u, 2u}) {
    SCOPED_TRACE(channels);
    const echoscene::Scene scene = echoscene::MakeScene(48000, channels, 48000, channels, 10.0);
    const SceneRun run = RunScene(scene, EchoConfig(48000, channels, 48000, channels, channels), true);
    for (std::uint32_t c = 0; c < channels; ++c) {
      // The processor hands each frame back one frame (480 samples) late.
      const double ours = echoscene::ErleDb(scene.echo[c], run.ours[c], 48000, 3.0, 10.0, 480);
      const double bare = echoscene::ErleDb(scene.echo[c], run.bare[c], 48000, 3.0, 10.0, 0);
      EXPECT_GE(ours, 30.0) << "channel " << c;
      EXPECT_NEAR(ours, bare, 1.0) << "channel " << c;
    }
  }
}

// Near-end speech from second 5 over the echo (6 dB above it): what the talker says keeps a
// correlation of at least 0.85 with the output, while the echo alone before it is cancelled.
// The module adds latency of its own (about 9 ms at 48 kHz), so the output is read at the best
// lag within 20 ms after the processor's frame.
TEST(EchoCanceller, NearSpeechSurvives) {
  echoscene::Scene scene = echoscene::MakeScene(48000, 1, 48000, 1, 10.0);
  const Signal talker = echoscene::Speech(48000, 10.0, 31, 5.0);
  for (std::size_t i = 0; i < talker.size(); ++i) scene.near[0][i] += talker[i];
  const SceneRun run = RunScene(scene, EchoConfig(48000, 1, 48000, 1, 1), false);
  EXPECT_GE(echoscene::ErleDb(scene.echo[0], run.ours[0], 48000, 3.0, 5.0, 480), 30.0);
  double best = 0.0;
  for (std::size_t lag = 480; lag <= 480 + 960; lag += 2) {
    best = std::max(best, echoscene::Correlation(talker, run.ours[0], 48000, 5.5, 9.5, lag));
  }
  EXPECT_GE(best, 0.85);
}

// A far end at 16 kHz beside a 48 kHz near end, and a stereo near end with a mono output.
TEST(EchoCanceller, OtherLayoutsKeepTheirErle) {
  {
    const echoscene::Scene scene = echoscene::MakeScene(16000, 1, 48000, 1, 10.0);
    const SceneRun run = RunScene(scene, EchoConfig(48000, 1, 16000, 1, 1), false);
    EXPECT_GE(echoscene::ErleDb(scene.echo[0], run.ours[0], 48000, 3.0, 10.0, 480), 30.0);
  }
  {
    const echoscene::Scene scene = echoscene::MakeScene(48000, 1, 48000, 2, 10.0);
    const SceneRun run = RunScene(scene, EchoConfig(48000, 2, 48000, 1, 1), false);
    ASSERT_EQ(run.ours.size(), 1u);
    EXPECT_GE(echoscene::ErleDb(echoscene::Mix(scene.echo), run.ours[0], 48000, 3.0, 10.0, 480), 30.0);
  }
}

// Frames of noise through the engine directly.
struct EngineFeed {
  explicit EngineFeed(std::uint32_t rate) : near(rate / 100), far(rate / 100), out(rate / 100) {}
  void Frame(IAudioProcessorEngine& engine, float level) {
    for (std::size_t i = 0; i < near.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      near[i] = level * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
      far[i] = near[i];
    }
    const float* n[1] = {near.data()};
    const float* f[1] = {far.data()};
    float* o[1] = {out.data()};
    engine.Process(n, 1, f, 1, o, 1);
  }
  std::vector<float> near, far, out;
  std::uint32_t seed = 1;
};

// An engine on a test clock, with its log stream switched on (before it is made, since the
// engine reads the switch then) and its records captured.
struct ClockedEngine {
  explicit ClockedEngine(const AudioProcessorPoolConfig& config)
      : engine((Enable(log), config), [this] { return now; }) {}
  static void Enable(test::TestLog& log) {
    log.SetLogEnabled(L"AudioProcessor", true);
    log.SetLogLevel(3);
  }
  test::TestLog log;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  AudioProcessorEngineWebRTC engine;
  EngineFeed feed{16000};
};

TEST(EchoCanceller, PeriodicResetFollowsTheInjectedClock) {
  AudioProcessorPoolConfig config = EchoConfig(16000, 1, 16000, 1, 1);
  config.ResetIntervalSeconds = 5;
  config.Name = L"reset";
  ClockedEngine clocked(config);
  auto& [log, now, engine, feed] = clocked;
  const std::wstring resetText = L"WebRTC_APM_reset: AEC Monitor: Triggering AUTO-RESET.";

  struct Step {
    std::chrono::milliseconds advance;
    std::size_t resets;  // after one frame
  };
  // 5 whole seconds are not more than the interval; 5.999 s neither; 6 s is. The reset
  // restarts the interval.
  const Step steps[] = {{std::chrono::milliseconds(0), 0},    {std::chrono::milliseconds(5000), 0},
                        {std::chrono::milliseconds(999), 0},  {std::chrono::milliseconds(1), 1},
                        {std::chrono::milliseconds(4999), 1}, {std::chrono::milliseconds(1000), 1},
                        {std::chrono::milliseconds(1), 2}};
  for (const Step& step : steps) {
    now += step.advance;
    feed.Frame(engine, 0.5f);
    EXPECT_EQ(log.Count(resetText), step.resets) << step.advance.count();
  }

  // A Configure restarts the interval too.
  now += std::chrono::seconds(4);
  ASSERT_TRUE(engine.Configure(config).IsOk());
  now += std::chrono::seconds(5);
  feed.Frame(engine, 0.5f);
  EXPECT_EQ(log.Count(resetText), 2u);
  now += std::chrono::seconds(1);
  feed.Frame(engine, 0.5f);
  EXPECT_EQ(log.Count(resetText), 3u);
}

TEST(EchoCanceller, RefusedConfigurationKeepsTheEngineAsItWas) {
  echoscene::QuietLibraryLog();
  AudioProcessorPoolConfig config = EchoConfig(16000, 1, 16000, 1, 1);
  AudioProcessorEngineWebRTC engine(config);
  AudioProcessorPoolConfig bad = config;
  bad.NearEndFormat = Planar(0, 1);
  bad.EchoDelay = 77;
  const ErrInfo err = engine.Configure(bad);
  EXPECT_EQ(err.GetErrorStr(), L"Bad sample rate");
  err.Silent();
  EXPECT_EQ(engine.GetProcessingInfo().NearEndFormat, config.NearEndFormat);
  EXPECT_EQ(engine.GetProcessingInfo().EchoDelay, config.EchoDelay);

  // The previous streams still serve: frames go on through the module.
  EngineFeed feed(16000);
  for (int i = 0; i < 20; ++i) feed.Frame(engine, 0.5f);
  double power = 0.0;
  for (float v : feed.out) power += v * v;
  EXPECT_GT(power, 0.0);
}

TEST(EchoCanceller, ErrorTexts) {
  const struct {
    int code;
    const wchar_t* text;
  } cases[] = {{0, L""},
               {-1, L"Unspecified error"},
               {-2, L"Creation failed"},
               {-3, L"Unsupported component"},
               {-4, L"Unsupported function"},
               {-5, L"Null pointer"},
               {-6, L"Bad parameter"},
               {-7, L"Bad sample rate"},
               {-8, L"Bad data length"},
               {-9, L"Bad number channel"},
               {-10, L"File error"},
               {-11, L"Stream parameter not set"},
               {-12, L"Not enabled"},
               {-13, L"Bad stream parameter warning"},
               {-14, L""},
               {1, L""}};
  for (const auto& c : cases) {
    EXPECT_EQ(AudioProcessorEngineWebRTC::ToErrorString(c.code), c.text) << c.code;
  }
}

// The health check, which nothing calls yet, reads the detector only when there is one.
class HealthProbe : public AudioProcessorEngineWebRTC {
 public:
  using AudioProcessorEngineWebRTC::_aecHealthCheck;
  using AudioProcessorEngineWebRTC::AudioProcessorEngineWebRTC;
};

TEST(EchoCanceller, HealthCheckWithoutDetectorDoesNothing) {
  echoscene::QuietLibraryLog();
  for (const bool detector : {false, true}) {
    AudioProcessorPoolConfig config = EchoConfig(16000, 1, 16000, 1, 1);
    config.EchoDetectorEnabled = detector;
    HealthProbe engine(config);
    EngineFeed feed(16000);
    for (int i = 0; i < 50; ++i) {
      feed.Frame(engine, 0.5f);
      engine._aecHealthCheck();
    }
  }
}

// Every stage off: the module is never asked, not even for the periodic reset.
TEST(EchoCanceller, NoStageMeansNoModuleCall) {
  AudioProcessorPoolConfig config = EchoConfig(16000, 1, 16000, 1, 1);
  config.EchoCancellerEnabled = config.EchoDetectorEnabled = false;
  config.HighPassFilterEnabled = true;
  config.ResetIntervalSeconds = 1;
  config.Name = L"idle";
  ClockedEngine clocked(config);
  auto& [log, now, engine, feed] = clocked;
  now += std::chrono::seconds(10);
  feed.Frame(engine, 0.5f);
  EXPECT_EQ(feed.out, feed.near);
  EXPECT_EQ(log.Count(L"WebRTC_APM_idle: AEC Monitor"), 0u);
}

TEST(EchoCanceller, FactoryMakesTheEngineForWebRtc3Only) {
  echoscene::QuietLibraryLog();
  AudioProcessorPoolConfig config = EchoConfig(16000, 1, 16000, 1, 1);
  EXPECT_NE(AudioProcessorFactory::CreateAudioProcessorEngine(AudioProcessorEngineType::WebRTC3, config), nullptr);
  EXPECT_EQ(AudioProcessorFactory::CreateAudioProcessorEngine(AudioProcessorEngineType::None, config), nullptr);
  EXPECT_EQ(AudioProcessorFactory::CreateAudioProcessorEngine(AudioProcessorEngineType::Bypass, config), nullptr);
  EXPECT_TRUE(AudioProcessorFactory::IsAudioProcessorEngineAvailable(AudioProcessorEngineType::None));
  EXPECT_TRUE(AudioProcessorFactory::IsAudioProcessorEngineAvailable(AudioProcessorEngineType::WebRTC3));
  EXPECT_FALSE(AudioProcessorFactory::IsAudioProcessorEngineAvailable(static_cast<AudioProcessorEngineType>(3)));
}

}  // namespace
