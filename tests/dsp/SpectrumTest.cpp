// Spectrum analyser (axes, windows, streaming, tones, refused set-ups) and the quality analyser.
#include "dsp/AudioQualityAnalyzer.h"
#include "dsp/AudioSpectrumAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace dsp::spectrum {
namespace {

using Window = AudioSpectrumAnalyzerConfig::WindowType;
using Item = AudioSpectrumScaleDescription::FreqAxisItem;

AudioSpectrumAnalyzerConfig Config(std::uint32_t scale, std::uint32_t fftSize = 4096, std::uint32_t rate = 48000) {
  AudioSpectrumAnalyzerConfig c;
  c.sampleRate = rate;
  c.numChannels = 2;
  c.channelIndex = 0;
  c.fftSize = fftSize;
  c.blockStep = 0;
  c.windowType = Window::Hanning;
  c.scaleType = scale;
  return c;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> Pairs(const AudioSpectrumScaleDescription& d) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> v;
  for (const Item& i : d.axisItems) v.emplace_back(i.index, i.frequency);
  return v;
}

TEST(SpectrumAnalyzer, AxisTables) {
  AudioSpectrumAnalyzer a;
  AudioSpectrumScaleDescription axis;
  struct Linear {
    std::uint32_t fft, block;
  };
  for (const Linear& l : {Linear{100, 256}, Linear{70000, 65536}, Linear{1000, 1000}}) {
    ASSERT_TRUE(a.Setup(Config(1, l.fft), axis));
    EXPECT_EQ(a.GetBlockSize(), l.block);
    EXPECT_EQ(a.GetFrequencies().size(), l.block / 2 - 1);
    EXPECT_EQ(axis.axisItems.size(), l.block / 2);  // {0, 0} and every bin
    EXPECT_FALSE(axis.isLogarithmic);
  }
  EXPECT_EQ(axis.axisItems[1].frequency, 48u);  // 1000-frame block: 48 Hz bins

  ASSERT_TRUE(a.Setup(Config(2), axis));
  EXPECT_TRUE(axis.isLogarithmic);
  EXPECT_EQ(Pairs(axis), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0},
                                                                               {1, 31},
                                                                               {2, 63},
                                                                               {3, 125},
                                                                               {4, 250},
                                                                               {5, 500},
                                                                               {6, 1000},
                                                                               {7, 2000},
                                                                               {8, 4000},
                                                                               {9, 8000},
                                                                               {10, 16000}}));
  ASSERT_TRUE(a.Setup(Config(3), axis));
  EXPECT_EQ(Pairs(axis), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0},
                                                                               {1, 20},
                                                                               {5, 50},
                                                                               {8, 100},
                                                                               {11, 200},
                                                                               {15, 500},
                                                                               {18, 1000},
                                                                               {21, 2000},
                                                                               {25, 5000},
                                                                               {28, 10000},
                                                                               {31, 20000}}));
  ASSERT_TRUE(a.Setup(Config(7), axis));
  EXPECT_EQ(a.GetBlockSize(), 65536u);
  EXPECT_EQ(Pairs(axis), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0},
                                                                               {1, 20},
                                                                               {17, 50},
                                                                               {29, 100},
                                                                               {41, 200},
                                                                               {57, 500},
                                                                               {69, 1000},
                                                                               {81, 2000},
                                                                               {97, 5000},
                                                                               {109, 10000},
                                                                               {121, 20000}}));
}

TEST(SpectrumAnalyzer, Windows) {
  for (std::uint32_t t = 0; t <= 10; ++t) {
    std::vector<double> one(1), two(2);
    AudioSpectrumAnalyzerConfig::CalculateWindow(one, static_cast<Window>(t));
    AudioSpectrumAnalyzerConfig::CalculateWindow(two, static_cast<Window>(t));
    EXPECT_EQ(one, std::vector<double>{1.0});
    EXPECT_EQ(two, (std::vector<double>{0.5, 0.5}));
  }
  std::vector<double> flat(9), notUsed(9), above(9), lanczos(9), rect(9), hann(9);
  AudioSpectrumAnalyzerConfig::CalculateWindow(flat, Window::FlatTop);
  AudioSpectrumAnalyzerConfig::CalculateWindow(notUsed, Window::NotUsed);
  AudioSpectrumAnalyzerConfig::CalculateWindow(above, static_cast<Window>(12));
  EXPECT_EQ(flat, notUsed);
  EXPECT_EQ(flat, above);
  AudioSpectrumAnalyzerConfig::CalculateWindow(lanczos, Window::Lanczos);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lanczos[static_cast<std::size_t>(i)], lanczos[static_cast<std::size_t>(8 - i)]);
  EXPECT_EQ(lanczos[4], 1.0 / 9);
  EXPECT_NEAR(lanczos[0], std::sin(1.0) / 9, 1e-15);  // sin(x)/x at x = -1
  AudioSpectrumAnalyzerConfig::CalculateWindow(rect, Window::Dirichlet);
  EXPECT_EQ(rect, std::vector<double>(9, 1.0 / 9));
  AudioSpectrumAnalyzerConfig::CalculateWindow(hann, Window::Hanning);
  EXPECT_NEAR(hann[0], 0.0, 1e-17);
  EXPECT_NEAR(hann[4], 1.0 / 9, 1e-15);
}

std::vector<short> StereoTone(double hz, std::size_t frames, double amplitude, double right = 0.0) {
  std::vector<short> v(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double s = std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 48000);
    v[2 * i] = static_cast<short>(amplitude * s);
    v[2 * i + 1] = static_cast<short>(right * s);
  }
  return v;
}

TEST(SpectrumAnalyzer, ToneLandsInItsBinAndBand) {
  const std::vector<short> tone = StereoTone(1000, 48000, 20000);
  for (std::uint32_t scale : {1u, 2u, 3u}) {
    SCOPED_TRACE(scale);
    AudioSpectrumAnalyzer a;
    AudioSpectrumScaleDescription axis;
    ASSERT_TRUE(a.Setup(Config(scale, 4800), axis));  // linear: 10 Hz bins
    std::size_t taken = 0;
    AudioSpectrumAnalyzerResult r;
    while (!a.GetAudioSpectrumData(r)) {
      const unsigned n =
          a.ProcessAudioStreamData(tone.data() + 2 * taken, static_cast<unsigned>(48000 - taken), 16, false);
      ASSERT_GT(n, 0u);
      taken += n;
    }
    EXPECT_EQ(r.blockIndex, 0u);
    EXPECT_EQ(r.blockTime, 0.0f);
    const std::vector<double>& amp = *r.amplitudes;
    const auto loudest = static_cast<std::size_t>(std::max_element(amp.begin() + 1, amp.end()) - amp.begin());
    const std::size_t expected = scale == 1 ? 100 : scale == 2 ? 6 : 18;
    EXPECT_EQ(loudest, expected);
    EXPECT_EQ(axis.axisItems.back().index, amp.size() - 1);
  }
}

TEST(SpectrumAnalyzer, StreamingStepsGapsOverlapsAndFlush) {
  AudioSpectrumAnalyzer a;
  AudioSpectrumScaleDescription axis;
  const std::vector<short> tone = StereoTone(440, 20000, 8000);
  ASSERT_TRUE(a.Setup(Config(2), axis));  // block 4096, step 4800: 704 frames dropped between
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 5000, 16, false), 4096u);
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 5000, 16, false), 0u);  // result pending
  AudioSpectrumAnalyzerResult r;
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  EXPECT_FALSE(a.GetAudioSpectrumData(r));
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 500, 16, false), 500u);    // all dropped
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 5000, 16, false), 4300u);  // 204 dropped, a block
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  EXPECT_EQ(r.blockIndex, 1u);
  EXPECT_EQ(r.blockTime, 0.1f);

  AudioSpectrumAnalyzerConfig overlapping = Config(2);
  overlapping.blockStep = 1024;  // 3072 frames kept from each block for the next
  ASSERT_TRUE(a.Setup(overlapping, axis));
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 5000, 16, false), 4096u);
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 5000, 16, false), 1024u);
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  EXPECT_FLOAT_EQ(r.blockTime, 1024.0f / 48000);

  ASSERT_TRUE(a.Setup(Config(1, 256), axis));
  EXPECT_FALSE(a.FlushRemainingAudioData());  // nothing buffered
  const std::vector<short> silence(2 * 100, 0);
  EXPECT_EQ(a.ProcessAudioStreamData(silence.data(), 100, 16, false), 100u);
  EXPECT_TRUE(a.FlushRemainingAudioData());
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  for (double v : *r.amplitudes) EXPECT_EQ(v, -6140.0);
}

TEST(SpectrumAnalyzer, ChannelChoiceAndRefusedSetups) {
  // Left carries the tone, right its opposite: the mean is silence.
  const std::vector<short> tone = StereoTone(1000, 4096, 16000, -16000);
  auto loudest = [&](std::int32_t channelIndex, std::uint32_t numChannels) {
    AudioSpectrumAnalyzer a;
    AudioSpectrumScaleDescription axis;
    AudioSpectrumAnalyzerConfig c = Config(2);
    c.channelIndex = channelIndex;
    c.numChannels = numChannels;
    EXPECT_TRUE(a.Setup(c, axis));
    EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 4096 * 2 / numChannels, 16, false), 4096u * 2 / numChannels);
    AudioSpectrumAnalyzerResult r;
    EXPECT_TRUE(a.GetAudioSpectrumData(r));
    return (*r.amplitudes)[6];
  };
  EXPECT_GT(loudest(0, 2), -30.0);
  EXPECT_GT(loudest(1, 2), -30.0);
  for (std::int32_t mean : {-1, 2, 40}) EXPECT_EQ(loudest(mean, 2), -6140.0) << mean;

  AudioSpectrumAnalyzer a;
  AudioSpectrumScaleDescription axis;
  for (std::uint32_t rate : {0u, 5u}) {  // a rate of 0, or a default step of 0
    EXPECT_FALSE(a.Setup(Config(2, 4096, rate), axis));
    EXPECT_EQ(a.ProcessAudioStreamData(tone.data(), 100, 16, false), 0u);
    EXPECT_FALSE(a.FlushRemainingAudioData());
  }
  // At 8 kHz the third-octave bands above 4 kHz have no bins: they read the floor.
  ASSERT_TRUE(a.Setup(Config(3, 4096, 8000), axis));
  const std::vector<short> noise = [] {
    std::vector<short> v(2 * 16384);
    std::mt19937 rng(1);
    for (short& s : v) s = static_cast<short>(static_cast<int>(rng() % 20001) - 10000);
    return v;
  }();
  ASSERT_EQ(a.ProcessAudioStreamData(noise.data(), 16384, 16, false), 16384u);
  AudioSpectrumAnalyzerResult r;
  ASSERT_TRUE(a.GetAudioSpectrumData(r));
  EXPECT_GT((*r.amplitudes)[23], -200.0);   // 3150 Hz
  EXPECT_EQ((*r.amplitudes)[25], -6140.0);  // 5000 Hz
  EXPECT_EQ((*r.amplitudes)[31], -6140.0);  // 20000 Hz
  a.CalculateAmplitudesLogByMaximum();
  EXPECT_EQ((*r.amplitudes)[31], -6140.0);
  a.CalculateAmplitudesLogByAverage();
  EXPECT_EQ((*r.amplitudes)[31], -6140.0);
  EXPECT_GT((*r.amplitudes)[23], -200.0);
}

// ---- quality analyser -----------------------------------------------------------------------

template <class T>
std::vector<T> SineWithNoise(std::uint64_t n, double bin, double amplitude, double noiseRms) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0.0, noiseRms);
  std::vector<T> v(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    v[i] = static_cast<T>(amplitude *
                              std::sin(2 * std::numbers::pi * bin * static_cast<double>(i) / static_cast<double>(n)) +
                          (noiseRms > 0 ? noise(rng) : 0.0));
  }
  return v;
}

// A pure exact-bin sine leaves only rounding behind.
template <class T>
constexpr double kPureLimit = std::is_same_v<T, float> ? -80.0 : -150.0;

template <class T>
class QualityTest : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(QualityTest, Precisions);

TYPED_TEST(QualityTest, ExactBinSineWithNoiseOfKnownLevel) {
  AudioQualityAnalyzer<TypeParam> q;
  AudioSpectrumAnalyzerConfig c;
  c.sampleRate = 48000;
  c.fftSize = 16384;
  c.windowType = Window::Dirichlet;
  q.Setup(c);
  std::vector<TypeParam> block = SineWithNoise<TypeParam>(16384, 1000, 0.5, 0.01);
  const double db = q.Process(block.data(), block.size());
  const double expected = 20 * std::log10(0.01 / (0.5 / std::sqrt(2.0)));
  EXPECT_NEAR(db, expected, 1.0);
  EXPECT_NEAR(q.thdN, 0.01 / (0.5 / std::sqrt(2.0)), 0.01 / (0.5 / std::sqrt(2.0)) * 0.13);
  EXPECT_DOUBLE_EQ(q.fundamentalFreq, 1000.0 * 48000 / 16384);
  EXPECT_EQ(q.GetPsd().size(), 8192u);

  std::vector<TypeParam> pure = SineWithNoise<TypeParam>(16384, 1000, 0.5, 0.0);
  q.Process(pure.data(), pure.size());
  EXPECT_LT(q.thdNDb, kPureLimit<TypeParam>);

  // After Reset() the tables are rebuilt for the same size rather than used empty.
  q.Reset();
  EXPECT_EQ(q.thdN, 0.0);
  pure = SineWithNoise<TypeParam>(16384, 1000, 0.5, 0.0);
  q.Process(pure.data(), pure.size());
  EXPECT_LT(q.thdNDb, kPureLimit<TypeParam>);
}

TYPED_TEST(QualityTest, NarrowBlocksSilenceAndBadSizes) {
  AudioQualityAnalyzer<TypeParam> q;
  AudioSpectrumAnalyzerConfig c;
  c.sampleRate = 48000;
  c.fftSize = 512;  // 50 Hz is less than a bin: the peak bin alone is removed
  c.windowType = Window::Dirichlet;
  q.Setup(c);
  std::vector<TypeParam> block = SineWithNoise<TypeParam>(512, 20, 0.5, 0.0);
  q.Process(block.data(), block.size());
  EXPECT_TRUE(std::isfinite(q.thdN));
  EXPECT_LT(q.thdNDb, -60.0);

  std::vector<TypeParam> zeros(512, 0);
  q.Process(zeros.data(), zeros.size());
  EXPECT_TRUE(std::isnan(q.thdN));
  EXPECT_EQ(q.fundamentalFreq, 0.0);

  TypeParam one = 1;
  EXPECT_TRUE(std::isnan(q.Process(&one, 1)));
  AudioQualityAnalyzer<TypeParam> unset;  // no rate yet
  EXPECT_TRUE(std::isnan(unset.Process(block.data(), block.size())));
}

}  // namespace
}  // namespace dsp::spectrum
