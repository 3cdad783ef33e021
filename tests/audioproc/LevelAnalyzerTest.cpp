// The peak and silence analyser with its level callback: one level per block from the analysed
// channels, the channel analysers fed, the work buffer that only grows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "audioproc/PeakAndSilenceAnalyzerExt.h"

namespace {

using media::AudioCodecType;

// A block of `frames` frames: channel c holds peaks[c] at frame 1 and a quarter of it
// elsewhere.
media::AudioBufferPtr Block(AudioCodecType type, const std::vector<float>& peaks, std::size_t frames) {
  const auto channels = static_cast<std::uint32_t>(peaks.size());
  std::vector<float> planar(frames * channels);
  for (std::uint32_t c = 0; c < channels; ++c)
    for (std::size_t f = 0; f < frames; ++f) planar[c * frames + f] = f == 1 ? peaks[c] : peaks[c] / 4;
  auto buffer = media::AudioBuffer::Allocate(media::AudioFormat(type, 48000, channels));
  std::vector<const void*> pointers;
  for (std::uint32_t c = 0; c < channels; ++c) pointers.push_back(planar.data() + c * frames);
  buffer->CopyAudioFromMemoryToBuffer(pointers.data(), 32, true,
                                      media::SampleCounter(static_cast<std::int64_t>(frames)), channels);
  return buffer;
}

TEST(LevelAnalyzer, LevelPerBlock) {
  const struct {
    const char* what;
    std::uint32_t analysers;
    AudioCodecType type;
    std::vector<float> peaks;
    std::optional<float> level;
  } cases[] = {
      {"stereo: the larger magnitude", 2, AudioCodecType::PCM32Float, {0.5f, -0.75f}, 0.75f},
      {"planar the same", 2, AudioCodecType::PCM32FloatP, {0.5f, -0.75f}, 0.75f},
      {"16-bit full scale", 1, AudioCodecType::PCM16Fixed, {-1.0f}, 1.0f},
      {"channels beyond the analysers are left out", 2, AudioCodecType::PCM32Float, {0.1f, 0.2f, 0.9f}, 0.2f},
      {"a mono block on a stereo analyser", 2, AudioCodecType::PCM32Float, {0.3f}, 0.3f},
      {"silence", 2, AudioCodecType::PCM32Float, {0.0f, 0.0f}, 0.0f},
      {"no analysers: no report", 0, AudioCodecType::PCM32Float, {0.5f}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Media::PeakAndSilenceAnalyzerExt analyser(L"", c.analysers, {});
    std::vector<float> levels;
    analyser.SetLevelChangedCallback([&levels](float level) { levels.push_back(level); });
    analyser.Analyze(*Block(c.type, c.peaks, 64));
    if (!c.level) {
      EXPECT_TRUE(levels.empty());
      continue;
    }
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_FLOAT_EQ(levels[0], *c.level);
  }
}

TEST(LevelAnalyzer, ShorterBlockAfterALongerOneUsesOnlyItsOwnSamples) {
  Media::PeakAndSilenceAnalyzerExt analyser(L"", 1, {});
  std::vector<float> levels;
  analyser.SetLevelChangedCallback([&levels](float level) { levels.push_back(level); });
  auto longBlock = Block(AudioCodecType::PCM32Float, {0.9f}, 480);
  auto* samples = reinterpret_cast<float*>(longBlock->GetMemoryPtr());
  samples[1] = 0.1f;
  samples[400] = 0.9f;  // beyond the short block's length
  analyser.Analyze(*longBlock);
  analyser.Analyze(*Block(AudioCodecType::PCM32Float, {0.2f}, 64));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_FLOAT_EQ(levels[0], 0.9f);
  EXPECT_FLOAT_EQ(levels[1], 0.2f);
  // A buffer without samples reports nothing.
  analyser.Analyze(media::AudioBuffer());
  EXPECT_EQ(levels.size(), 2u);
}

// Without a callback the channel analysers are still fed: a loud channel turns active, a quiet
// one stays silent.
TEST(LevelAnalyzer, ChannelAnalysersFedWithoutCallback) {
  dsp::PeakAndSilenceAnalyzerThresholds thresholds;
  thresholds.signalDeactivationCount = 2;
  Media::PeakAndSilenceAnalyzerExt analyser(L"capture", 2, thresholds);
  analyser.SetLevelChangedCallback({});
  ASSERT_EQ(analyser.Analyzers().size(), 2u);
  EXPECT_TRUE(analyser.Analyzers()[0].IsAudioStreamSilent());
  analyser.Analyze(*Block(AudioCodecType::PCM32Float, {0.5f, 0.001f}, 64));
  EXPECT_FALSE(analyser.Analyzers()[0].IsAudioStreamSilent());
  EXPECT_TRUE(analyser.Analyzers()[1].IsAudioStreamSilent());
  for (int i = 0; i < 2; ++i) analyser.Analyze(*Block(AudioCodecType::PCM32Float, {0.0f, 0.0f}, 64));
  EXPECT_TRUE(analyser.Analyzers()[0].IsAudioStreamSilent());
}

}  // namespace
