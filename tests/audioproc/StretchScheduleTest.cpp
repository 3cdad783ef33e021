// Stretch buffers on scripted schedules in sample clocks: a sender whose clock drifts against
// the receiver's pushes 10 ms packets of a 1 kHz tone, late in bursts and with a stretch of
// lost packets, while the receiver's audio clock pulls 10 ms periods; five minutes of audio.
// After the warm-up the fill stays near the target, drift is absorbed without overflow or
// underflow, the tone comes out clean, and a gap makes the buffer warm up again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AudioProcTestEnv.h"
#include "StretchTestSupport.h"
#include "audioproc/StretchBufferFactory.h"
#include "dsp/AudioQualityAnalyzer.h"

namespace {

using Network::StretchBufferType;

constexpr std::uint32_t kRate = 48000;
constexpr std::int64_t kPeriod = 480;  // frames a packet and a pull
constexpr double kPi = 3.14159265358979323846;

struct Schedule {
  const char* name;
  StretchBufferType kind;
  bool pullClocked;
  bool rateMeter;
  double ppm;       // sender clock against the receiver's
  int burst;        // packets held back and delivered together, every 10 packets
  double gapAtSec;  // start of the lost stretch; 0 for none
  double gapMs;
  std::uint32_t channels;
  dsp::AudioResamplerType resampler;
  double fillToleranceMs;       // |mean fill - target| over the last minute
  double thdNLimitDb;           // of the tone over the last 30 s; 0 to skip
  int allowedFailedPushes = 0;  // after the warm-up, outside a gap and its recovery
};

// Test names and failure texts show a schedule by its name.
void PrintTo(const Schedule& s, std::ostream* os) { *os << s.name; }

struct Outcome {
  double meanFillMs = 0;           // over the last minute
  int failedPullsAfterWarmUp = 0;  // after the first 5 s, outside a gap and its recovery
  int failedPushesAfterWarmUp = 0;
  int failedPullsInGap = 0;  // from the gap's start to 20 s after its end
  double worstThdNDb = -1000;
  std::size_t analysedBlocks = 0;
};

// The tone: 1 kHz at 48 kHz repeats every 48 samples.
const std::vector<float>& ToneTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(48);
    for (std::size_t j = 0; j < t.size(); ++j)
      t[j] = static_cast<float>(0.5 * std::sin(2 * kPi * static_cast<double>(j) / 48.0));
    return t;
  }();
  return table;
}

class Sender {
 public:
  Sender(const Schedule& s) : m_s(s) {}

  // The local time at which packet k has arrived, in receiver samples.
  double Arrival(std::int64_t k) const {
    const std::int64_t group = k % 10;
    const std::int64_t due = group < m_s.burst ? k - group + m_s.burst : k;
    return static_cast<double>((due + 1) * kPeriod) / (1.0 + m_s.ppm * 1e-6);
  }
  bool Lost(std::int64_t k) const {
    if (m_s.gapMs <= 0) return false;
    const double t = static_cast<double>(k * kPeriod) / kRate;
    return t >= m_s.gapAtSec && t < m_s.gapAtSec + m_s.gapMs / 1000.0;
  }
  // Planar channels of the tone, continuing from packet to packet in the sender's clock.
  void Packet(std::int64_t k, std::vector<float>& planar) const {
    planar.resize(static_cast<std::size_t>(kPeriod) * m_s.channels);
    const std::vector<float>& tone = ToneTable();
    for (std::int64_t i = 0; i < kPeriod; ++i) {
      const float v = tone[static_cast<std::size_t>((k * kPeriod + i) % 48)];
      for (std::uint32_t c = 0; c < m_s.channels; ++c) planar[c * kPeriod + static_cast<std::size_t>(i)] = v;
    }
  }

 private:
  const Schedule& m_s;
};

// Six blocks of 8192 samples spread over the tone (the analyser's transform is direct).
double WorstThdN(const std::vector<float>& tone, std::size_t* blocks) {
  constexpr std::size_t kBlock = 8192;
  dsp::spectrum::AudioQualityAnalyzer<double> analyzer;
  dsp::spectrum::AudioSpectrumAnalyzerConfig config;
  config.sampleRate = kRate;
  config.fftSize = kBlock;
  config.windowType = dsp::spectrum::AudioSpectrumAnalyzerConfig::WindowType::BlackmanHarris;
  analyzer.Setup(config);
  double worst = -1000;
  if (tone.size() < kBlock) return worst;
  const std::size_t step = (tone.size() - kBlock) / 5;
  for (std::size_t at = 0; at + kBlock <= tone.size() && *blocks < 6; at += step) {
    std::vector<double> block(tone.begin() + static_cast<std::ptrdiff_t>(at),
                              tone.begin() + static_cast<std::ptrdiff_t>(at + kBlock));
    worst = std::max(worst, analyzer.Process(block.data(), block.size()));
    ++*blocks;
  }
  return worst;
}

Outcome Simulate(const Schedule& s, std::uint32_t targetMs, std::uint32_t sizeMs) {
  metrics::Registry registry;
  auto context = stretchtest::Context(s.kind, kRate, s.channels, targetMs, sizeMs, L"sim");
  context.StretchOption = s.pullClocked;
  context.StretchFlag = s.rateMeter;
  context.SyncScheme.ResamplerType = s.resampler;
  std::shared_ptr<Media::ISyncStretchBuffer> buffer =
      s.kind == StretchBufferType::Channels
          ? Media::StretchBufferFactory::CreateAndInitAsyncStretchBuffer(registry, context)
          : Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, context);
  EXPECT_TRUE(buffer);
  Outcome out;
  if (!buffer) return out;

  const Sender sender(s);
  const std::int64_t totalPulls = 5 * 60 * kRate / kPeriod;
  const std::int64_t lastMinute = totalPulls - 60 * kRate / kPeriod;
  const std::int64_t lastHalfMinute = totalPulls - 30 * kRate / kPeriod;
  const std::int64_t warmUp = 5 * kRate / kPeriod;
  const double gapStart = s.gapAtSec * kRate;
  const double gapEnd = (s.gapAtSec + s.gapMs / 1000.0 + 20.0) * kRate;
  auto inGap = [&](double t) { return s.gapMs > 0 && t >= gapStart && t < gapEnd; };
  std::vector<float> packet;
  std::vector<float> pulled(static_cast<std::size_t>(kPeriod) * s.channels);
  std::vector<float> tone;
  tone.reserve(static_cast<std::size_t>(30 * kRate));
  double fillSum = 0;
  std::int64_t k = 0;
  for (std::int64_t p = 0; p < totalPulls; ++p) {
    const double now = static_cast<double>(p * kPeriod);
    for (; sender.Arrival(k) <= now; ++k) {
      if (sender.Lost(k)) continue;
      sender.Packet(k, packet);
      const bool ok = buffer->PushData(packet.data(), kPeriod);
      if (!ok && p > warmUp && !inGap(now)) ++out.failedPushesAfterWarmUp;
    }
    const bool ok = buffer->PullData(pulled.data(), kPeriod);
    if (!ok && p > warmUp && !inGap(now)) ++out.failedPullsAfterWarmUp;
    if (!ok && inGap(now)) ++out.failedPullsInGap;
    if (p >= lastMinute) fillSum += static_cast<double>(buffer->GetNumElems());
    if (p >= lastHalfMinute) tone.insert(tone.end(), pulled.begin(), pulled.begin() + kPeriod);
  }
  out.meanFillMs = fillSum / static_cast<double>(totalPulls - lastMinute) * 1000.0 / kRate;
  if (s.thdNLimitDb != 0) out.worstThdNDb = WorstThdN(tone, &out.analysedBlocks);
  return out;
}

class StretchSchedule : public ::testing::TestWithParam<Schedule> {};

// Target 60 ms in a 120 ms buffer, as receivers set them for bursts of up to 30 ms.
TEST_P(StretchSchedule, FillConvergesDriftIsAbsorbedGapsRewarm) {
  const Schedule& s = GetParam();
  const Outcome o = Simulate(s, 60, 120);
  std::printf("%s: fill %+.2f ms, failed pulls %d, pushes %d, in the gap %d, THD+N %.1f dB\n", s.name,
              o.meanFillMs - 60.0, o.failedPullsAfterWarmUp, o.failedPushesAfterWarmUp, o.failedPullsInGap,
              o.worstThdNDb);
  EXPECT_NEAR(o.meanFillMs, 60.0, s.fillToleranceMs);
  EXPECT_EQ(o.failedPullsAfterWarmUp, 0);
  EXPECT_LE(o.failedPushesAfterWarmUp, s.allowedFailedPushes);
  if (s.gapMs > 0) {
    EXPECT_GT(o.failedPullsInGap, 0);  // ran dry, then warmed up again
  }
  if (s.thdNLimitDb != 0) {
    EXPECT_EQ(o.analysedBlocks, 6u);
    EXPECT_LT(o.worstThdNDb, s.thdNLimitDb);
  }
}

using R = dsp::AudioResamplerType;
constexpr auto kSoxr = StretchBufferType::Soxr;
constexpr auto kBypass = StretchBufferType::Bypass;
constexpr auto kChannels = StretchBufferType::Channels;

// Without the rate meter the fill settles where its offset makes up the drift: 60 s of fill per
// unit of drift (6 ms at 100 ppm); with it the measured rate takes the drift over. The fill is
// read after each pull, so bursts that hold packets back lower its mean; the bypass buffer
// does not correct for that. A clean tone measures about -100 dB here.
INSTANTIATE_TEST_SUITE_P(
    Schedules, StretchSchedule,
    ::testing::Values(
        // name, kind, pull-clocked, rate meter, ppm, burst, gap at s, gap ms, channels,
        // resampler, fill tolerance ms, THD+N limit dB, failed pushes allowed
        Schedule{"PushSteady", kSoxr, false, false, 0, 0, 0, 0, 1, R::Soxr, 1, -80},
        Schedule{"PushPlus100Bursts3", kSoxr, false, false, 100, 3, 0, 0, 1, R::Soxr, 8, -80},
        Schedule{"PushMinus100Bursts2", kSoxr, false, false, -100, 2, 0, 0, 1, R::Soxr, 8, -80},
        Schedule{"PushMeterPlus1000Bursts1", kSoxr, false, true, 1000, 1, 0, 0, 1, R::Soxr, 3, -80},
        Schedule{"PushMeterMinus1000Gap", kSoxr, false, true, -1000, 0, 100, 300, 1, R::Soxr, 3, -80},
        Schedule{"PullPlus100Bursts3", kSoxr, true, false, 100, 3, 0, 0, 1, R::Soxr, 8, -80},
        Schedule{"PullMeterPlus1000Bursts2", kSoxr, true, true, 1000, 2, 0, 0, 1, R::Soxr, 3, -80},
        Schedule{"PullMeterMinus1000Gap", kSoxr, true, true, -1000, 1, 100, 300, 1, R::Soxr, 3, -80},
        Schedule{"PullMeterMinus500Bez6", kSoxr, true, true, -500, 3, 0, 0, 1, R::Bez6, 3, -80},
        Schedule{"ChannelsMeterPlus1000", kChannels, true, true, 1000, 2, 0, 0, 2, R::Soxr, 3, -80},
        // No stretching: jitter is absorbed, drift is not; +1000 ppm fills the 60 ms above the
        // target every minute and is trimmed back to it.
        Schedule{"BypassSteadyBursts3", kBypass, false, false, 0, 3, 0, 0, 2, R::None, 20, -80},
        Schedule{"BypassPlus1000", kBypass, false, false, 1000, 0, 0, 0, 1, R::None, 30, 0, 6}),
    [](const ::testing::TestParamInfo<Schedule>& p) { return std::string(p.param.name); });

}  // namespace
