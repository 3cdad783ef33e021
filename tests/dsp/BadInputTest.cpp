// Refused input across the mixing, analysis and resampling code: unknown formats, zero counts
// and refused set-ups answer as documented and write nothing (run under the sanitizers too).
#include "dsp/AudioResamplerDirect.h"
#include "dsp/AudioResamplerSoxr.h"
#include "dsp/AudioSpectrumAnalyzer.h"
#include "dsp/ConvertAdd.h"
#include "dsp/Gains.h"
#include "dsp/IoRateMeter.h"
#include "dsp/MixDown.h"
#include "dsp/NoiseGate.h"
#include "dsp/PeakSilenceAnalyzer.h"
#include "dsp/SampleAccess.h"
#include "dsp/SinusDetector.h"
#include "dsp/XFade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace dsp {
namespace {

// Formats that name no sample type.
const std::pair<unsigned, bool> kUnknown[] = {{64, false}, {24, true},  {16, true}, {8, true},
                                              {0, false},  {12, false}, {48, true}};

// A destination that shows whether a call wrote to it: the pattern goes in at construction and
// Untouched compares all the bytes again.
struct Guarded {
  // 64 bytes of a pattern the calls must leave alone.
  Guarded() { std::memset(bytes, 0x5A, sizeof bytes); }
  bool Untouched() const {
    for (unsigned char b : bytes) {
      if (b != 0x5A) return false;
    }
    return true;
  }
  // Aligned for double, since some calls below receive it as a double pointer.
  alignas(8) unsigned char bytes[64];
};

TEST(BadInput, UnknownFormatsWriteNothing) {
  // The source bytes differ from the destination's pattern, so a plain copy of them would be
  // noticed.
  const std::vector<unsigned char> src(64, 0x11);
  // Two planes of 32 bytes, enough for the two samples per channel used below even at 64 bits.
  const void* planes[2] = {src.data(), src.data() + 32};
  for (const auto& format : kUnknown) {
    // Plain copies, not a structured binding: the lambdas below capture them (clang 14 cannot
    // capture a binding).
    const unsigned bits = format.first;
    const bool isFloat = format.second;
    // Adds the format to the failure messages, which otherwise would not tell the rounds of this
    // loop apart.
    SCOPED_TRACE(testing::Message() << bits << (isFloat ? " float" : " fixed"));
    Guarded g;
    void* d = g.bytes;
    // One entry for each call with the unknown format on the side its label names; the other side
    // has a valid format, so the refusal can be put down to one argument. The calls are wrapped to
    // a common signature because their parameter lists differ.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"add, source",
         [&] {
           return ConvertAddInterleavedChannels<double>(static_cast<double*>(d), src.data(), bits, isFloat, 2, 2, 1, 1);
         }},
        {"add by mask, destination",
         [&] { return ConvertAddInterleavedChannelsByMask(d, bits, isFloat, src.data(), 2, 2, 3, 1, 1); }},
        {"mix-down, source",
         [&] { return MixConvertSamples<float>(static_cast<float*>(d), src.data(), 2, 2, bits, isFloat); }},
        {"mix-down, destination", [&] { return MixConvertSamples(d, bits, isFloat, src.data(), 2, 2); }},
        {"scattered, source",
         [&] { return ConvertMixScatteredChannels<double>(static_cast<double*>(d), planes, 2, 2, bits, isFloat); }},
        {"gain", [&] { return ApplyGain(d, bits, isFloat, 2, 2, 0.5); }},
        {"gain by mask", [&] { return ApplyGainInterleavedByMask(d, bits, isFloat, 2, 2, 1, 0.0); }},
        {"linear fade", [&] { return ApplyLinGainFade(d, bits, isFloat, 2, 2, 0.0, 1.0); }},
        {"log fade by mask", [&] { return ApplyLogGainFadeInterleavedByMask(d, bits, isFloat, 2, 2, 1, 0.5, 1.0); }},
    };
    for (const auto& [name, call] : calls) {
      EXPECT_FALSE(call()) << name;
      // Checked after each call, so the first message names the call that wrote.
      EXPECT_TRUE(g.Untouched()) << name;
    }
    // The crossfade returns a number rather than a success flag, so a refusal shows as an
    // exception. The unknown format is tried once as the source and once as the destination.
    EXPECT_THROW(XFadeInterleavedChannels(d, 64, true, src.data(), bits, isFloat, 2, 2, 1.0, 0.1),
                 std::invalid_argument);
    EXPECT_THROW(XFadeInterleavedChannels(d, bits, isFloat, src.data(), 64, true, 2, 2, 1.0, 0.1),
                 std::invalid_argument);
    EXPECT_TRUE(g.Untouched());
    // The run-time entries answer for the destination only.
    EXPECT_TRUE(ConvertAddInterleavedChannels(d, 64, true, src.data(), bits, isFloat, 2, 2, 1, 1));
    EXPECT_TRUE(MixConvertSamples(d, 32, true, src.data(), bits, isFloat, 2, 2));
    // True from these two calls therefore does not mean that samples were written: with an unknown
    // source the destination keeps its content.
    EXPECT_TRUE(g.Untouched());
    // Reading a single sample has no way to report failure and gives zero.
    EXPECT_EQ(GetSampleAsDouble(src.data(), bits, isFloat), 0.0);
    EXPECT_EQ(GetSampleAsShort(src.data(), bits, isFloat), 0);
    std::vector<double> levels = {1.0};
    // Even when refused, the search extends the list to the three channels asked for: the level
    // already there is kept and the new ones get the floor value.
    EXPECT_FALSE(PlainPeakSearch(levels, src.data(), 2, 3, bits, isFloat, true));
    EXPECT_EQ(levels, (std::vector<double>{1.0, min_Db_value, min_Db_value}));
    AudioResamplerSoX sox;
    EXPECT_FALSE(sox.SetPcmInFormat(48000, 2, bits, isFloat, false));
    SinusDetector detector;
    EXPECT_FALSE(detector.SetStreamAudioFormat(48000, 2, bits, isFloat));
    // After a refused format the detector has nothing to work with, so processing fails as well.
    EXPECT_FALSE(detector.ProcessAudioBuffer(src.data(), 4));
  }
}

TEST(BadInput, ZeroCountsDoNothingAndAnswerTrue) {
  Guarded g;
  const std::vector<unsigned char> src(64, 0x11);
  // Once no frames with two channels, once two frames with no channels.
  for (auto [frames, channels] : {std::pair<std::uint64_t, std::uint32_t>{0, 2}, {2, 0}}) {
    EXPECT_TRUE(ConvertAddInterleavedChannels(g.bytes, 64, true, src.data(), 16, false, frames, channels, 1, 1));
    EXPECT_TRUE(MixConvertSamples(g.bytes, 64, true, src.data(), 16, false, frames, channels));
    // A gain of 0 would wipe any sample it reached, so a wrong count shows up in the pattern.
    EXPECT_TRUE(ApplyGain(g.bytes, 16, false, frames, channels, 0.0));
    EXPECT_TRUE(ApplyLinGainFade(g.bytes, 8, false, frames, channels, 0.0, 1.0));
    // With no frame to process, the crossfade hands back the -2.0 it was given, unchanged.
    EXPECT_EQ(XFadeInterleavedChannels(g.bytes, 32, true, src.data(), 8, false, frames, channels, -2.0, 1.0), -2.0);
  }
  // An empty mask selects no channel, which counts as success with nothing to do.
  EXPECT_TRUE(ApplyGainInterleavedByMask(g.bytes, 16, false, 2, 2, 0, 0.0));
  // 33 channels are more than a 32-bit mask can name. Nothing is written although bit 0 is set,
  // and the answer is still true.
  EXPECT_TRUE(ConvertAddInterleavedChannelsByMask(g.bytes, 64, true, src.data(), 16, false, 2, 33, 1, 1, 1));
  EXPECT_TRUE(g.Untouched());
  // A count of 0 means that the null pointer is not read.
  EXPECT_EQ(PeakAndSilenceAnalyzer::GetLocalAbsMax(nullptr, 0, 1.0f), 0.0f);

  IoRateMeter meter;
  meter.Init(48000, 1000, 0);  // a minimum interval of 0 is taken as 1
  EXPECT_FALSE(meter.OnOut(0));
  EXPECT_EQ(meter.GetRate(), 1.0);

  AudioResamplerSoX sox;
  // Before Start an empty Put or DropSamples succeeds, whereas Get fails even for no samples.
  EXPECT_TRUE(sox.Put(nullptr, 0));
  sox.PutZeros(10);  // not started: nothing
  EXPECT_EQ(sox.GetAvailableOutputSamples(), 0u);
  EXPECT_EQ(sox.GetPtrToOutSamples(0), nullptr);
  EXPECT_TRUE(sox.DropSamples(0));
  EXPECT_FALSE(sox.Get(g.bytes, 0));
}

TEST(BadInput, RefusedSetUps) {
  NoiseGateControl gate;
  NoiseGateControlPars p;
  p.sampleFreq = 0;
  EXPECT_FALSE(gate.Setup(p));

  spectrum::AudioSpectrumAnalyzer analyzer;
  spectrum::AudioSpectrumScaleDescription axis;
  spectrum::AudioSpectrumAnalyzerConfig c;
  c.sampleRate = 9;  // a default step of 0
  EXPECT_FALSE(analyzer.Setup(c, axis));
  const short frame[2] = {};
  // After the refused set-up the analyzer takes the data without producing anything.
  EXPECT_EQ(analyzer.ProcessAudioStreamData(frame, 1, 16, false), 0u);

  SinusDetector detector;
  EXPECT_FALSE(detector.SetAnalyzerParameters(0, 0, 0.9, 0));
  // Refused parameters leave the detector unable to process, just like a refused format.
  EXPECT_FALSE(detector.ProcessAudioBuffer(frame, 1));

  AudioResamplerSoX sox;
  EXPECT_FALSE(sox.SetPcmOutFormat(48000, 2, 16, false, true));  // planar
  sox.SetPcmInFormat(48000, 2, 16, false, false);
  sox.SetPcmOutFormat(0, 2, 16, false, false);  // rate 0: libsoxr refuses
  // The zero output rate set above makes Start fail; the input format alone would be acceptable.
  EXPECT_FALSE(sox.Start(0, false, 2.0));
  // With real samples Put fails on a resampler that has not started, unlike the empty Put in the
  // test above.
  EXPECT_FALSE(sox.Put(frame, 1));
  EXPECT_FALSE(sox.Flush());

  AudioResamplerSoxr soxr;
  EXPECT_FALSE(soxr.Start(0.0, 48000, 2, false, 4));
  float in[2] = {}, out[2] = {};
  // Start at 1 so that the zeros checked below must have been written by the failing call; a
  // caller may rely on both counts even when Process fails.
  unsigned long used = 1, made = 1;
  EXPECT_FALSE(soxr.Process(in, 1, &used, out, 1, &made));
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(made, 0u);
}

}  // namespace
}  // namespace dsp
