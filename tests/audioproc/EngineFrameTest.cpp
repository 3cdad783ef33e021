// The engine frame: the per-frame decision to process or pass through (stages off, a long
// stretch of silence), the channel rule of the pass-through and the base's refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audioproc/AudioProcessorEngineImpl.h"

namespace {

using namespace Media::AudioProcessing;

// 10 ms frames at 8 kHz: 80 samples per channel.
constexpr std::size_t kFrame = 80;

AudioProcessorInfo Info(std::uint32_t nearChannels) {
  AudioProcessorInfo info;
  info.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM32FloatP, 8000, nearChannels);
  info.FarEndFormat = info.NearEndFormat;
  info.OutputFormat = info.NearEndFormat;
  return info;
}

struct Frame {
  explicit Frame(std::uint32_t channels, float value = 0.0f) : samples(channels, std::vector<float>(kFrame, value)) {
    for (auto& s : samples) pointers.push_back(s.data());
  }
  std::vector<std::vector<float>> samples;
  std::vector<float*> pointers;
};

bool Preprocess(AudioProcessorEngineImpl& engine, Frame& near, Frame& out) {
  Frame far(1);
  return engine.Preprocess(near.pointers, far.pointers, out.pointers);
}

TEST(EngineFrame, ConfigureOfTheBaseIsRefused) {
  AudioProcessorEngineImpl engine(AudioProcessorEngineType::WebRTC3, Info(1), L"base");
  AudioProcessorInfo other = Info(2);
  const ErrInfo err = engine.Configure(other);
  EXPECT_EQ(err.GetErrorStr(), L"Audio processor engine is not implemented");
  err.Silent();
  EXPECT_EQ(engine.GetProcessingInfo().NearEndFormat.GetNumberOfChannels(), 1u);
}

TEST(EngineFrame, EveryStageOffPassesTheNearEndThrough) {
  AudioProcessorInfo info = Info(1);
  info.EchoDetectorEnabled = info.EchoCancellerEnabled = false;
  info.HighPassFilterEnabled = true;  // not a stage that needs processing
  AudioProcessorEngineImpl engine(AudioProcessorEngineType::WebRTC3, info, L"off");
  for (const float value : {0.0f, 0.3f}) {
    Frame near(1, value), out(1, -9.0f);
    near.samples[0][5] = 0.7f;
    EXPECT_TRUE(Preprocess(engine, near, out));
    EXPECT_EQ(out.samples, near.samples);
  }
}

// What counts as a silent frame, and the limit: with the defaults the 101st silent frame is the
// first one passed through; a frame with sound starts the count again.
TEST(EngineFrame, SilenceDetector) {
  const struct {
    const char* what;
    std::vector<std::vector<float>> channels;  // one value per channel, then an odd sample
    bool silent;
  } frames[] = {
      {"zeros", {{0.0f}}, true},
      {"constant below 1.0", {{0.25f}}, true},
      {"constant 1.0", {{1.0f}}, false},
      {"one differing sample", {{0.0f, 0.001f}}, false},
      {"both channels silent", {{0.0f}, {0.5f}}, true},
      {"one dead channel of two", {{0.0f}, {0.0f, 0.2f}}, false},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    const auto channels = static_cast<std::uint32_t>(f.channels.size());
    AudioProcessorEngineImpl engine(AudioProcessorEngineType::WebRTC3, Info(channels), L"s");
    Frame near(channels);
    for (std::uint32_t c = 0; c < channels; ++c) {
      std::fill(near.samples[c].begin(), near.samples[c].end(), f.channels[c][0]);
      if (f.channels[c].size() > 1) near.samples[c][40] = f.channels[c][1];
    }
    Frame out(channels, -9.0f);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(Preprocess(engine, near, out)) << i;
    EXPECT_EQ(Preprocess(engine, near, out), f.silent);
    EXPECT_EQ(out.samples == near.samples, f.silent);
  }

  AudioProcessorEngineImpl engine(AudioProcessorEngineType::WebRTC3, Info(1), L"s");
  Frame silent(1), loud(1, 0.0f), out(1);
  loud.samples[0][3] = 0.5f;
  for (int i = 0; i < 101; ++i) Preprocess(engine, silent, out);
  EXPECT_TRUE(Preprocess(engine, silent, out));
  EXPECT_FALSE(Preprocess(engine, loud, out));
  EXPECT_FALSE(Preprocess(engine, silent, out));

  // Silence detector off: every frame is processed.
  AudioProcessorInfo info = Info(1);
  info.SilenceDetectorEnabled = false;
  AudioProcessorEngineImpl always(AudioProcessorEngineType::WebRTC3, info, L"s");
  for (int i = 0; i < 200; ++i) ASSERT_FALSE(Preprocess(always, silent, out));

  // A period shorter than a frame passes the first silent frame through.
  info = Info(1);
  info.DetectionPeriodMs = 5;
  AudioProcessorEngineImpl quick(AudioProcessorEngineType::WebRTC3, info, L"s");
  EXPECT_TRUE(Preprocess(quick, silent, out));
}

TEST(EngineFrame, BypassChannelRule) {
  const struct {
    std::uint32_t source;
    std::uint32_t destination;
    std::vector<float> expected;  // sample 0 of each destination channel; -9 is untouched
  } cases[] = {
      {1, 1, {1.0f}},  {2, 2, {1.0f, 2.0f}},   {1, 2, {1.0f, 1.0f}}, {2, 1, {1.5f}}, {1, 3, {-9.0f, -9.0f, -9.0f}},
      {3, 1, {-9.0f}}, {3, 2, {-9.0f, -9.0f}}, {0, 1, {-9.0f}},
  };
  AudioProcessorEngineImpl engine(AudioProcessorEngineType::WebRTC3, Info(1), L"b");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.destination));
    Frame source(c.source), destination(c.destination, -9.0f);
    for (std::uint32_t s = 0; s < c.source; ++s) {
      std::fill(source.samples[s].begin(), source.samples[s].end(), static_cast<float>(s + 1));
    }
    engine.Bypass(destination.pointers, source.pointers);
    for (std::uint32_t d = 0; d < c.destination; ++d) {
      EXPECT_EQ(destination.samples[d][0], c.expected[d]);
      EXPECT_EQ(destination.samples[d][kFrame - 1], c.expected[d]);
    }
  }
  // In place: nothing is written.
  Frame same(2, 1.0f);
  same.samples[1][0] = 5.0f;
  std::vector<float*> destination = {same.pointers[0]};
  engine.Bypass(destination, same.pointers);
  EXPECT_EQ(same.samples[0][0], 1.0f);
}

}  // namespace
