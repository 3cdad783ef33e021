// Sample access, decibels and peak search; the peak detector and noise gate; the peak-and-silence
// analyser and its thresholds.
#include "base/json/JsonValue.h"
#include "dsp/NoiseGate.h"
#include "dsp/PeakSilenceAnalyzer.h"
#include "dsp/SampleAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace dsp {
namespace {

template <class T>
std::vector<unsigned char> Bytes(std::initializer_list<T> values) {
  std::vector<unsigned char> b(values.size() * sizeof(T));
  std::memcpy(b.data(), std::data(values), b.size());
  return b;
}

TEST(SampleAccess, ReadsEachFormat) {
  struct Case {
    std::vector<unsigned char> bytes;
    unsigned bits;
    bool isFloat;
    short asShort;
    double asDouble;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{0}, 8, false, -32768, -1.0},
      {{255}, 8, false, 32512, 0.9921875},
      {Bytes<short>({-32768}), 16, false, -32768, -1.0},
      {{0x00, 0x00, 0x80}, 24, false, -32768, -1.0},
      {{0xFF, 0x34, 0x12}, 24, false, 0x1234, 0x1234FF / 8388608.0},
      {Bytes<std::int32_t>({0x12345678}), 32, false, 0x1234, 0x12345678 / 2147483648.0},
      {Bytes<float>({0.5f}), 32, true, 16383, 0.5},
      {Bytes<float>({-1.0f}), 32, true, -32767, -1.0},
      {Bytes<double>({0.25}), 64, true, 8191, 0.25},
      // Beyond full scale the 16-bit reading saturates; NaN reads as silence.
      {Bytes<float>({3.0f}), 32, true, 32767, 3.0},
      {Bytes<double>({-7.5}), 64, true, -32768, -7.5},
      {Bytes<double>({nan}), 64, true, 0, nan},
      // Unknown formats read 0.
      {Bytes<double>({0.5}), 64, false, 0, 0.0},
      {Bytes<float>({0.5f}), 16, true, 0, 0.0},
      {Bytes<std::int32_t>({1 << 30}), 12, false, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << (c.isFloat ? "f" : "i"));
    EXPECT_EQ(GetSampleAsShort(c.bytes.data(), c.bits, c.isFloat), c.asShort);
    const double d = GetSampleAsDouble(c.bytes.data(), c.bits, c.isFloat);
    const float f = GetSampleAsFloat(c.bytes.data(), c.bits, c.isFloat);
    if (std::isnan(c.asDouble)) {
      EXPECT_TRUE(std::isnan(d));
      EXPECT_TRUE(std::isnan(f));
    } else {
      EXPECT_EQ(d, c.asDouble);
      EXPECT_FLOAT_EQ(f, static_cast<float>(c.asDouble));
    }
  }
}

TEST(Decibels, FloorsAndKnownValues) {
  EXPECT_EQ(ValueToDb(0.0), -6140.0);
  EXPECT_EQ(ValueToDb(-1.0), -6140.0);
  EXPECT_EQ(ValueToDb(0.0f), -740.0f);
  EXPECT_EQ(ValueToDb(-1.0f), -740.0f);
  EXPECT_EQ(ValueToDb(1.0), 0.0);
  EXPECT_TRUE(std::isnan(ValueToDb(std::nan(""))));
  EXPECT_NEAR(DbToValue(-6.0), 0.501187, 1e-6);
  EXPECT_NEAR(DbToValue(-6.0f), 0.501187f, 1e-6f);
  EXPECT_NEAR(ValueToDb(DbToValue(-45.5)), -45.5, 1e-12);
}

TEST(PlainPeakSearch, LevelsPerChannelWithPeakHold) {
  // Four channels of 16 bits: full scale negative, half scale, silence, one LSB.
  const std::vector<short> block = {-32768, 16384, 0, 1, 100, -16384, 0, -1};
  std::vector<double> levels = {5.0};
  ASSERT_TRUE(PlainPeakSearch(levels, block.data(), 2, 4, 16, false, false));
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0], 0.0);
  EXPECT_NEAR(levels[1], -6.0206, 1e-4);
  EXPECT_EQ(levels[2], -6140.0);
  EXPECT_NEAR(levels[3], 20 * std::log10(1.0 / 32768), 1e-12);

  // Peak hold keeps the higher level; zero frames leave held entries alone.
  const std::vector<short> quiet = {1, 1, 1, 1};
  ASSERT_TRUE(PlainPeakSearch(levels, quiet.data(), 1, 4, 16, false, true));
  EXPECT_EQ(levels[0], 0.0);
  EXPECT_NEAR(levels[2], 20 * std::log10(1.0 / 32768), 1e-12);
  ASSERT_TRUE(PlainPeakSearch(levels, quiet.data(), 0, 4, 16, false, true));
  EXPECT_EQ(levels[0], 0.0);
  ASSERT_TRUE(PlainPeakSearch(levels, quiet.data(), 0, 4, 16, false, false));
  EXPECT_EQ(levels[0], -6140.0);

  // Full-scale negatives of the other formats; 24 bits counts a negative as its complement.
  std::vector<double> one;
  const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
  ASSERT_TRUE(PlainPeakSearch(one, &int32Min, 1, 1, 32, false, false));
  EXPECT_EQ(one[0], 0.0);
  const unsigned char byte0 = 0;
  ASSERT_TRUE(PlainPeakSearch(one, &byte0, 1, 1, 8, false, false));
  EXPECT_EQ(one[0], 0.0);
  const unsigned char min24[3] = {0x00, 0x00, 0x80};
  ASSERT_TRUE(PlainPeakSearch(one, min24, 1, 1, 24, false, false));
  EXPECT_EQ(one[0], 20 * std::log10(8388607 * 0x1p-23));
  const unsigned char minus1[3] = {0xFF, 0xFF, 0xFF};
  ASSERT_TRUE(PlainPeakSearch(one, minus1, 1, 1, 24, false, false));
  EXPECT_EQ(one[0], -6140.0);
  const float withNan[3] = {0.25f, std::nanf(""), -0.5f};
  ASSERT_TRUE(PlainPeakSearch(one, withNan, 3, 1, 32, true, false));
  EXPECT_NEAR(one[0], -6.0206, 1e-4);

  // Zero channels clear the vector; unknown formats still resize, then refuse.
  ASSERT_TRUE(PlainPeakSearch(levels, block.data(), 2, 0, 16, false, false));
  EXPECT_TRUE(levels.empty());
  EXPECT_FALSE(PlainPeakSearch(levels, block.data(), 2, 3, 12, false, false));
  EXPECT_FALSE(PlainPeakSearch(levels, block.data(), 2, 3, 16, true, false));
  EXPECT_EQ(levels, std::vector<double>(3, -6140.0));
}

// ---- peak detector and noise gate -----------------------------------------------------------

TEST(PeakDetector, StepWeightsAndEnvelope) {
  EXPECT_DOUBLE_EQ(SampleStepFactorByTimeConst(0.016927, 48000), 0.7079339460009986);
  EXPECT_DOUBLE_EQ(SampleStepFactorByTimeConst(28.953, 48000), 0.0007192981641126472);
  EXPECT_DOUBLE_EQ(SampleStepFactorByTimeConst(28.912, 48000), 0.0007203178307096936);
  EXPECT_EQ(SampleStepFactorByTimeConst(0.0, 48000), 1.0);
  EXPECT_EQ(SampleStepFactorByTimeConst(10.0, 0), 1.0);
  EXPECT_EQ(SampleStepFactorByTimeConst(1e-10, 48000), 0.9999999999999978);
  EXPECT_EQ(NumExponentialSampleSteps(0.5, 0.25), 2);
  EXPECT_EQ(NumExponentialSampleSteps(0.1, 0.5), 6);
  EXPECT_EQ(NumExponentialSampleSteps(0.0, 0.25), 1);
  EXPECT_EQ(NumExponentialSampleSteps(0.5, 0.6), 1);

  PeakDetector d;
  d.SetDynamic(0.016927, 28.953, 48000);
  EXPECT_DOUBLE_EQ(d.dcBlockCoef, 0.9993455015305022);
  EXPECT_DOUBLE_EQ(d.ProcessSampleAbs(1.0), 0.7079339460009986);
  EXPECT_DOUBLE_EQ(d.ProcessSampleAbs(1.0), 0.9142340784172891);
  EXPECT_DOUBLE_EQ(d.ProcessSampleAbs(1.0), 0.9740243056038466);
  d.Reset();
  EXPECT_DOUBLE_EQ(d.ProcessSampleSign(-1.0), -0.0007192981641126472);
  d.Reset();
  EXPECT_EQ(d.ProcessSamplePure(-1.0), 0.7079339460009986);
}

TEST(PeakDetector, BlockFormEqualsSamplesAndCancelsOppositeChannels) {
  PeakDetector a, b;
  a.SetDynamic(0.5, 20.0, 48000);
  b = a;
  std::vector<float> planar(2 * 64);
  for (int i = 0; i < 64; ++i) {
    planar[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(0.3 * i));
    planar[static_cast<std::size_t>(64 + i)] = static_cast<float>(0.5 * std::cos(0.1 * i));
  }
  const double e = a.ProcessSampleBlockAbs(planar.data(), 64, 2);
  const float half = 1.0f / 2.0f;
  for (int i = 0; i < 64; ++i) {
    b.ProcessSampleAbs(
        static_cast<double>((planar[static_cast<std::size_t>(i)] + planar[static_cast<std::size_t>(64 + i)]) * half));
  }
  EXPECT_EQ(e, b.envelope);
  EXPECT_EQ(a.ProcessSampleBlockAbs(planar.data(), 0, 2), e);
  EXPECT_EQ(a.ProcessSampleBlockAbs(planar.data(), 64, 0), e);

  PeakDetector c;
  c.SetDynamic(0.5, 20.0, 48000);
  const std::vector<double> opposite = {0.9, 0.4, -0.9, -0.4};  // planar: two channels of two frames
  EXPECT_EQ(c.ProcessSampleBlockAbs(opposite.data(), 2, 2), 0.0);
}

NoiseGateControlPars Pars(double thresholdDb, double delayMs) {
  NoiseGateControlPars p;
  p.sampleFreq = 48000;
  p.gateThresholdDB = thresholdDb;
  p.gateMuteDelayMs = delayMs;
  p.attackTimeMs = 0.016927;
  p.releaseTimeMs = 28.912;
  return p;
}

TEST(NoiseGate, SetupChecksAndDefaults) {
  NoiseGateControl g;
  EXPECT_EQ(g.GetSampleFreq(), 48000u);
  EXPECT_NEAR(g.GetGateThresholdDB(), -50.0, 1e-9);
  EXPECT_EQ(g.GetGateMuteDelay(), 1000.0);
  EXPECT_TRUE(g.Setup(Pars(-130.0, 100.0)));
  EXPECT_EQ(g.GetGateMuteDelay(), 100.0);
  EXPECT_TRUE(g.Setup(Pars(-6.0, 0.0)));
  EXPECT_EQ(g.GetGateMuteDelay(), 1000.0 / 48000);  // at least one sample

  std::vector<NoiseGateControlPars> bad = {Pars(-130.5, 10), Pars(-5.9, 10), Pars(-40, -1), Pars(std::nan(""), 10)};
  for (int i = 0; i < 3; ++i) bad.push_back(Pars(-40, 10));
  bad[4].sampleFreq = 0;
  bad[5].releaseTimeMs = -1;
  bad[6].attackTimeMs = 0;
  for (const NoiseGateControlPars& p : bad) {
    EXPECT_FALSE(g.Setup(p));
    EXPECT_NEAR(g.GetGateThresholdDB(), -6.0, 1e-9);  // the previous configuration stays
  }
}

// With time constants of almost 0 the envelope is the magnitude of the DC blocker's output y;
// this gives the input that makes y follow the wanted levels, from a cleared state.
std::vector<double> InputFor(const std::vector<double>& y, unsigned rate) {
  const double r = 1.0 - 31.41592653589793 / rate;
  std::vector<double> x(y.size());
  double prevX = 0.0, prevY = 0.0;
  for (std::size_t n = 0; n < y.size(); ++n) {
    x[n] = y[n] - r * prevY + prevX;
    prevX = x[n];
    prevY = y[n];
  }
  return x;
}

NoiseGateControlPars Instant(unsigned rate, double delayMs) {
  NoiseGateControlPars p = Pars(-20.0, delayMs);  // threshold 0.1
  p.sampleFreq = rate;
  p.attackTimeMs = p.releaseTimeMs = 1e-10;
  return p;
}

TEST(NoiseGate, EveryLoudSampleReloadsTheMuteDelay) {
  NoiseGateControl g;
  ASSERT_TRUE(g.Setup(Instant(1000, 3.0)));  // 3 samples
  g.Reset();
  // Loud, quiet, loud, quiet, quiet, quiet: the second loud sample reloads the countdown, so
  // the gate closes only after three quiet samples in a row.
  const std::vector<double> x = InputFor({0.5, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0}, 1000);
  const bool expected[] = {true, true, true, true, true, false, false};
  for (std::size_t n = 0; n < x.size(); ++n) EXPECT_EQ(g.ProcessSample(x[n]), expected[n]) << n;
}

TEST(NoiseGate, BlockDecidesOnTheEnvelopeAfterTheBlock) {
  const std::vector<double> x = InputFor({0.5, 0.0}, 1000);
  const std::vector<double> quiet(1024, x[1]);
  for (const unsigned delay : {1024u, 1025u}) {
    NoiseGateControl g;
    ASSERT_TRUE(g.Setup(Instant(1000, delay)));
    g.Reset();
    EXPECT_FALSE(g.ProcessSampleBlock(quiet.data(), 0, 1));  // closed, stays closed
    EXPECT_TRUE(g.ProcessSampleBlock(x.data(), 1, 1));
    EXPECT_EQ(g.ProcessSampleBlock(quiet.data(), 1024, 1), delay == 1025u) << delay;
    if (delay == 1025u) {
      EXPECT_FALSE(g.ProcessSample(x[1]));  // the one sample left
    }
  }
}

// ---- peak and silence -----------------------------------------------------------------------

TEST(PeakAndSilenceThresholds, JsonRoundTripAndDefaults) {
  PeakAndSilenceAnalyzerThresholds t;
  t.signalActivationLevel = -40.5f;
  t.signalDeactivationLevel = -60.25f;
  t.signalDeactivationCount = 123;
  JSON::Value json;
  json[L"Other"] = 1;
  t.GetToJson(json);
  EXPECT_EQ(json[L"SignalActivationLevel"].Type(), JSON::Type_Double);
  EXPECT_EQ(static_cast<double>(json[L"SignalActivationLevel"]), -40.5);
  EXPECT_EQ(static_cast<int>(json[L"Other"]), 1);
  PeakAndSilenceAnalyzerThresholds back;
  EXPECT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back, t);

  const PeakAndSilenceAnalyzerThresholds defaults;
  JSON::Value parsed;
  ASSERT_TRUE(JSON::Value::Parse(std::wstring(LR"({"SignalDeactivationCount": "many",
      "SignalActivationLevel": -30})"),
                                 parsed));
  EXPECT_TRUE(back.SetFromJson(parsed));
  EXPECT_EQ(back.signalActivationLevel, -30.0f);
  EXPECT_EQ(back.signalDeactivationLevel, defaults.signalDeactivationLevel);
  EXPECT_EQ(back.signalDeactivationCount, 3000u);
  ASSERT_TRUE(JSON::Value::Parse(std::wstring(LR"({"SignalDeactivationCount": 4294967296})"), parsed));
  back.SetFromJson(parsed);
  EXPECT_EQ(back.signalDeactivationCount, 3000u);
  ASSERT_TRUE(JSON::Value::Parse(std::wstring(L"[1, 2]"), parsed));
  back = t;
  EXPECT_TRUE(back.SetFromJson(parsed));
  EXPECT_EQ(back, defaults);

  JSON::Value number;
  number = 5;
  EXPECT_THROW(t.GetToJson(number), JSON::Exception);

  PeakAndSilenceAnalyzerThresholds withNan = defaults;
  withNan.signalActivationLevel = std::nanf("");
  EXPECT_FALSE(withNan == withNan);
  EXPECT_TRUE(withNan != withNan);
}

TEST(PeakAndSilenceAnalyzer, SequencesAndNotifications) {
  std::vector<std::pair<std::wstring, bool>> calls;
  PeakAndSilenceAnalyzerInfo info;
  info.id = L"ch1";
  info.thresholds.signalDeactivationCount = 3;
  info.callback = [&calls](const std::wstring& id, bool silent) { calls.emplace_back(id, silent); };
  PeakAndSilenceAnalyzer a(info);
  EXPECT_TRUE(a.IsAudioStreamSilent());
  a.Analyze(0.0001f);  // below -52 dB: the first call reports silent once
  a.Analyze(0.0001f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(std::wstring(L"ch1"), true));

  // 0.01 (-40 dB) activates; between the levels (-48 dB) resets the quiet count silently.
  const float values[] = {0.01f, 0.001f, 0.001f, 0.004f, 0.001f, 0.001f, 0.001f};
  const std::size_t callsAfter[] = {2, 2, 2, 2, 2, 2, 3};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    a.Analyze(values[i]);
    EXPECT_EQ(calls.size(), callsAfter[i]) << i;
  }
  EXPECT_FALSE(calls[1].second);
  EXPECT_TRUE(calls[2].second);
  EXPECT_TRUE(a.IsAudioStreamSilent());
  EXPECT_EQ(a.GetAudioLevel(), 0.01f);
  EXPECT_EQ(a.GetAudioLevel(), 0.0f);

  a.ClearState();
  a.Analyze(0.0001f);
  EXPECT_EQ(calls.size(), 4u);  // re-armed first report

  const float block[] = {0.1f, -0.7f, 0.3f};
  EXPECT_FLOAT_EQ(PeakAndSilenceAnalyzer::GetLocalAbsMax(block, 3, 0.5f), 0.35f);
  EXPECT_EQ(PeakAndSilenceAnalyzer::GetLocalAbsMax(block, 0, 1.0f), 0.0f);
  a.Analyze(block, 3, 1.0f);
  EXPECT_FALSE(a.IsAudioStreamSilent());

  PeakAndSilenceAnalyzerState state;
  PeakAndSilenceAnalyzerThresholds t;
  t.signalDeactivationCount = 1;
  state.SetThresholds(t);
  EXPECT_FALSE(state.ProcessNewLocalAbsMax(0.001f));
  EXPECT_TRUE(state.ProcessNewLocalAbsMax(0.5f));
  EXPECT_TRUE(state.ProcessNewLocalAbsMax(0.001f));  // a count of 1: the first quiet block
  EXPECT_EQ(state.GetPeak(), 0.5f);
}

}  // namespace
}  // namespace dsp
