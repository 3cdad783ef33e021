// The Opus, G.726 and compressed-PCM parameter records: name tables, checks, the JSON forms
// with their reading defaults, descriptions, comparison and the figures a transport reads
// through the base class.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using namespace media;

// Takes narrow text, so a form written as wide text has to go through UTF16_UTF8 before it is read
// back.
JSON::Value Parse(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  return v;
}

template <class Record>
std::wstring Written(const Record& record) {
  // The value is made an object before the record fills in its members, so that the record has
  // something to write into.
  JSON::Value out;
  out.SetTypeObject();
  record.GetToJson(out);
  return out.GetString();
}

// ---- Opus -----------------------------------------------------------------------------------

TEST(OpusParameters, NamesBitrateTextAndRateRules) {
  EXPECT_EQ(opus::AppTypeToName(opus::AppType::RestrictedDelay), L"RestrictedDelay");
  EXPECT_EQ(opus::SignalTypeToName(opus::SignalType::Music), L"Music");
  EXPECT_EQ(opus::FrameSizeToName(opus::FrameSize::Ms2_5), L"2_5");
  EXPECT_EQ(opus::BandwithTypeToName(opus::Bandwidth::Super), L"Super");
  // A value outside the named ones gives an empty text and doesn't throw.
  EXPECT_EQ(opus::BandwithTypeToName(static_cast<opus::Bandwidth>(1106)), L"");
  EXPECT_EQ(opus::FrameSizeNameToValue(L"120"), opus::FrameSize::Ms120);
  EXPECT_EQ(static_cast<int>(opus::AppTypeNameToValue(L"voip")), 0);
  EXPECT_EQ(opus::SignalTypeNameToValue(L"Voice"), opus::SignalType::Voice);

  struct Mks {
    int frameSize;
    std::uint32_t mks;
  };
  // Durations are in microseconds: 5001 is the 2.5 ms frame and gives 2500, 5009 the 120 ms frame.
  // Codes that stand for no length, 5000 as well as values off either end, give 0xFFFFFFFF, which
  // callers must test for before they calculate with the result.
  for (const Mks& c : {Mks{5001, 2500}, Mks{5003, 10000}, Mks{5009, 120000}, Mks{5000, 0xFFFFFFFF},
                       Mks{5010, 0xFFFFFFFF}, Mks{0, 0xFFFFFFFF}}) {
    EXPECT_EQ(opus::GetFrameSizeMks(static_cast<opus::FrameSize>(c.frameSize)), c.mks) << c.frameSize;
  }

  // Two negative numbers stand for words: -1000 is "Auto" and -1 is "Max". Other values are
  // written as plain digits, so they share one signed field with real rates.
  EXPECT_EQ(opus::BitrateToString(-1000), L"Auto");
  EXPECT_EQ(opus::BitrateToString(-1), L"Max");
  EXPECT_EQ(opus::BitrateToString(64000), L"64000");
  EXPECT_EQ(opus::StringToBitrate(L"Max"), -1);
  EXPECT_EQ(opus::StringToBitrate(L"64000"), 64000);
  // Reading skips leading spaces, stops at the first character that is no digit and doesn't check
  // the range, so -12 gets through here and is left to Validate.
  EXPECT_EQ(opus::StringToBitrate(L"  -12kbit"), -12);
  // Text without digits and a number too big for 32 bits throw different exceptions. SetFromJson
  // lets neither out: the same two texts read as Auto in the JSON rows below.
  EXPECT_THROW(opus::StringToBitrate(L"x"), std::invalid_argument);
  EXPECT_THROW(opus::StringToBitrate(L"99999999999"), std::out_of_range);

  EXPECT_EQ(opus::OpusMaxBandwidth(8000), opus::Bandwidth::Narrow);
  EXPECT_EQ(opus::OpusMaxBandwidth(12000), opus::Bandwidth::Medium);
  EXPECT_EQ(opus::OpusMaxBandwidth(16000), opus::Bandwidth::Wide);
  EXPECT_EQ(opus::OpusMaxBandwidth(24000), opus::Bandwidth::Super);
  // 44100 is above 24000 and so gets the full band, though it is less than 48000.
  EXPECT_EQ(opus::OpusMaxBandwidth(44100), opus::Bandwidth::Full);
  // The default is a rate per channel that depends on the sample rate: 12000 * 2 = 24000 at 8 kHz,
  // 20000 * 1 at 16 kHz and 32000 * 2 = 64000 at 48 kHz.
  EXPECT_EQ(opus::CalculateDefaultBitrate(8000, 2), 24000u);
  EXPECT_EQ(opus::CalculateDefaultBitrate(16000, 1), 20000u);
  EXPECT_EQ(opus::CalculateDefaultBitrate(48000, 2), 64000u);
  // No wish gives the default rate; a wish is clamped to 6000 at the bottom and 510000 at the top,
  // the same limits that Validate accepts.
  EXPECT_EQ(opus::CalculateBitrate(48000, 1, std::nullopt), 32000u);
  EXPECT_EQ(opus::CalculateBitrate(48000, 1, 1000u), 6000u);
  EXPECT_EQ(opus::CalculateBitrate(48000, 1, 900000u), 510000u);
}

TEST(OpusParameters, Validation) {
  // valid is the answer expected both from Validate, given the channel count, and from IsValid,
  // given a format with that count. what names the row in a failure message.
  struct Case {
    const char* what;
    unsigned channels;
    std::int32_t bitrate;
    std::int32_t complexity;
    std::uint32_t streams, coupled;
    std::vector<std::uint8_t> mapping;
    bool valid;
  };
  // One or two channels need no layout. From three on, the mapping needs an entry for each
  // channel, and there can't be more coupled streams than streams. Indexes run below streams +
  // coupled: 4 + 2 allows 0 to 5, and 3 + 0 allows 0 to 2, so 3 is refused. 255 marks a silent
  // channel. In the last row all 255 entries name index 0, which leaves the indexes 1 to 254
  // unused.
  const Case cases[] = {
      {"auto bit rate", 2, -1000, 9, 0, 0, {}, true},
      {"lowest bit rate", 1, 6000, 9, 0, 0, {}, true},
      {"highest bit rate", 1, 510000, 10, 0, 0, {}, true},
      {"maximum is not a rate", 1, -1, 9, 0, 0, {}, false},
      {"below the range", 1, 5999, 9, 0, 0, {}, false},
      {"above the range", 1, 510001, 9, 0, 0, {}, false},
      {"complexity 11", 1, -1000, 11, 0, 0, {}, false},
      {"complexity -1", 1, -1000, -1, 0, 0, {}, false},
      {"six channels", 6, -1000, 9, 4, 2, {0, 4, 1, 2, 3, 5}, true},
      {"an index twice, one unused", 6, -1000, 9, 4, 2, {0, 4, 1, 2, 3, 3}, false},
      {"a silent channel", 7, -1000, 9, 4, 2, {0, 4, 1, 2, 3, 5, 255}, true},
      {"no streams", 3, -1000, 9, 0, 0, {0, 1, 2}, false},
      {"more coupled than streams", 3, -1000, 9, 1, 2, {0, 1, 2}, false},
      {"mapping too short", 3, -1000, 9, 3, 0, {0, 1}, false},
      {"index beyond the streams", 3, -1000, 9, 3, 0, {0, 1, 3}, false},
      {"255 channels", 255, -1000, 9, 255, 0, std::vector<std::uint8_t>(255, 0), false},
  };
  for (const Case& c : cases) {
    OpusAudioCodecParameters p;
    p.bitrate = c.bitrate;
    p.complexity = c.complexity;
    p.streams = c.streams;
    p.coupledStreams = c.coupled;
    p.channelMapping = c.mapping;
    EXPECT_EQ(p.Validate(c.channels), c.valid) << c.what;
    EXPECT_EQ(p.IsValid(AudioFormat(AudioCodecType::OPUS, 48000, c.channels)), c.valid) << c.what;
  }

  OpusAudioCodecParametersData d;
  // With six channels each gets an uncoupled stream of its own, and channel n maps to index n.
  d.DefaultSetup(6);
  EXPECT_EQ(d.streams, 6u);
  EXPECT_EQ(d.coupledStreams, 0u);
  EXPECT_EQ(d.channelMapping, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(d.Validate(6));
  // The same object is set up again for stereo, so this also shows that the earlier six-channel
  // layout is cleared.
  d.DefaultSetup(2);
  EXPECT_EQ(d.streams, 0u);
  EXPECT_TRUE(d.channelMapping.empty());
  // The sizes are whole milliseconds, so the 2.5 ms frame has no entry here, though it has a name
  // and a duration.
  EXPECT_EQ(d.GetSupportedFrameSizes(), (std::vector<std::uint32_t>{5, 10, 20, 40, 60, 80, 100, 120}));
}

TEST(OpusParameters, JsonFormAndReadingDefaults) {
  const OpusAudioCodecParameters defaults;
  // Bitrate and FrameSize are written as texts, not numbers, and the reader expects them so.
  // Multistream is written even when the record has no layout.
  EXPECT_EQ(Written(defaults),
            L"{\"Application\":\"Voip\",\"Bandwidth\":\"Full\",\"Bitrate\":\"Auto\","
            L"\"Complexity\":9,\"DTX\":false,\"FEC\":false,\"FrameSize\":\"10\","
            L"\"MaxEncodedLength\":1472,\"Multistream\":{\"ChannelMapping\":[],"
            L"\"CoupledStreams\":0,\"Streams\":0},\"PacketsLossPercents\":0,\"VBR\":true,"
            L"\"VbrConstraint\":false}");
  // The description leaves out FEC, the VBR settings and the stream layout, so two records that
  // differ only in those read the same here.
  EXPECT_EQ(defaults.GetCodecParamsDecriptionString(),
            L"App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, Bitrate=Auto, Buffer=1472, "
            L"Complexity=9");

  struct Case {
    const char* json;
    bool result;
    opus::FrameSize frameSize;
    std::int32_t bitrate;
    bool dtx, vbr;
    std::uint32_t maxEncodedLength;
    std::vector<std::uint8_t> mapping;
  };
  // A bit rate given as a number isn't read: 32000 without quotes ends as Auto, while "64000" is
  // taken. A negative MaxEncodedLength falls back to 1472. Mapping entries are cut to 8 bits, so
  // 258 becomes 258 - 256 = 2, and the list ends at the first entry that is no number, which
  // leaves {3} of [3,"a",4]. A value that is no object returns false, but the fields still take
  // the reading defaults.
  const Case cases[] = {
      // The reading defaults differ from a new record's in FrameSize, DTX and VBR.
      {R"({"Multistream":{}})", true, opus::FrameSize::Default, -1000, true, false, 1472, {}},
      // Without a multistream member there is no layout, and nothing throws.
      {R"({"FrameSize":"20","Bitrate":"64000"})", true, opus::FrameSize::Ms20, 64000, true, false, 1472, {}},
      {R"({"Bitrate":"x"})", true, opus::FrameSize::Default, -1000, true, false, 1472, {}},
      {R"({"Bitrate":"99999999999"})", true, opus::FrameSize::Default, -1000, true, false, 1472, {}},
      {R"({"Bitrate":32000,"MaxEncodedLength":-5})", true, opus::FrameSize::Default, -1000, true, false, 1472, {}},
      {R"({"Bitrate":"Max","DTX":false,"VBR":true,"MaxEncodedLength":400})",
       true,
       opus::FrameSize::Default,
       -1,
       false,
       true,
       400,
       {}},
      {R"({"Multistream":{"Streams":2,"ChannelMapping":[1,258]}})",
       true,
       opus::FrameSize::Default,
       -1000,
       true,
       false,
       1472,
       {1, 2}},
      {R"({"Multistream":{"ChannelMapping":[3,"a",4]}})",
       true,
       opus::FrameSize::Default,
       -1000,
       true,
       false,
       1472,
       {3}},
      {R"({"Multistream":{"ChannelMapping":"0,1"}})", true, opus::FrameSize::Default, -1000, true, false, 1472, {}},
      {R"(["Multistream"])", false, opus::FrameSize::Default, -1000, true, false, 1472, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    OpusAudioCodecParameters p;
    // A left-over mapping would show as {9, 9}; each row expects it replaced or emptied, the one
    // that returns false too.
    p.channelMapping = {9, 9};
    // Starts as the opposite of the expected answer, so a call that never assigns it can't pass as
    // right.
    bool result = !c.result;
    EXPECT_NO_THROW(result = p.SetFromJson(Parse(c.json)));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(p.frameSize, c.frameSize);
    EXPECT_EQ(p.bitrate, c.bitrate);
    EXPECT_EQ(p.dtx, c.dtx);
    EXPECT_EQ(p.vbr, c.vbr);
    EXPECT_EQ(p.maxEncodedLength, c.maxEncodedLength);
    EXPECT_EQ(p.channelMapping, c.mapping);
    // No row names these three members, so they must come out at their defaults each time.
    EXPECT_EQ(p.application, opus::AppType::Voip);
    EXPECT_EQ(p.bandwidth, opus::Bandwidth::Full);
    EXPECT_EQ(p.complexity, 9);
  }

  // Most fields move away from what a missing member reads as, so a member lost on the way breaks
  // the comparison. dtx and vbr are the exception: true and false are also their reading defaults,
  // and the row above with DTX false and VBR true covers the other values.
  OpusAudioCodecParameters full;
  full.application = opus::AppType::Audio;
  full.complexity = 3;
  full.streams = 4;
  full.coupledStreams = 2;
  full.channelMapping = {0, 4, 1, 2, 3, 5, 255};
  full.packetsLossPercents = 7;
  full.fec = true;
  full.dtx = true;
  full.frameSize = opus::FrameSize::Ms60;
  full.bitrate = 96000;
  full.bandwidth = opus::Bandwidth::Wide;
  full.vbr = false;
  full.vbrConstraint = true;
  full.maxEncodedLength = 900;
  OpusAudioCodecParameters back;
  ASSERT_TRUE(back.SetFromJson(Parse(text::UTF16_UTF8(Written(full)))));
  EXPECT_TRUE(back.IsEqualTo(full));
}

TEST(OpusParameters, ComparisonCloneAndTransportFigures) {
  OpusAudioCodecParameters a, b;
  b.vbrConstraint = true;
  EXPECT_FALSE(a.IsEqualTo(b));
  // Put back, so that the mapping is the only difference in the next comparison.
  b.vbrConstraint = false;
  b.channelMapping = {0};
  EXPECT_FALSE(a.IsEqualTo(b));
  // Comparing with a record of another class is allowed and gives false.
  EXPECT_FALSE(a.IsEqualTo(G726AudioCodecParameters()));
  a.channelMapping = {0};
  const CodecParametersPtr clone = a.Clone();
  EXPECT_TRUE(clone->IsEqualTo(a));
  EXPECT_EQ(static_cast<OpusAudioCodecParameters*>(*clone)->channelMapping, a.channelMapping);
  // The conversion to a pointer checks the class and gives null for a wrong one, so callers must
  // test the result before using it.
  EXPECT_EQ(static_cast<G726AudioCodecParameters*>(*clone), nullptr);

  // Only the base class is used from here on, as by a caller that doesn't know the codec. The 10
  // ms frame is reported as 10000 microseconds, and the new length is written through to the
  // record itself.
  CodecParameters& base = a;
  EXPECT_EQ(base.GetFrameDurationMks(), 10000u);
  EXPECT_EQ(base.GetMaxEncodedLength(), 1472u);
  EXPECT_TRUE(base.SetMaxEncodedLength(1400));
  EXPECT_EQ(a.maxEncodedLength, 1400u);
  // Opus gives its frame as a duration and leaves the sample count empty; G.726 does the reverse.
  EXPECT_FALSE(base.GetFrameLengthSamples());
  a.frameSize = opus::FrameSize::Default;
  // A Default frame size has no duration, so the result is empty and the 0xFFFFFFFF of
  // GetFrameSizeMks isn't passed on.
  EXPECT_FALSE(base.GetFrameDurationMks());
}

// ---- G.726 ----------------------------------------------------------------------------------

TEST(G726Parameters, FrameLengthsAndBitRates) {
  struct Case {
    std::uint32_t bitrateType;
    g726::PackingType packing;
    unsigned samples;
    bool valid;
  };
  // The bit rate type is also the number of bits per sample, and a packed frame must fill whole
  // bytes: 3 * 8 = 24 bits pass, while 3 * 3 = 9, 4 * 7 = 28 and 5 * 12 = 60 don't. Types 0 and 6
  // are refused whatever the packing.
  const Case cases[] = {
      {3, g726::PackingType::Left, 8, true},
      {3, g726::PackingType::Left, 2736, true},
      {3, g726::PackingType::Right, 3, false},
      {4, g726::PackingType::Left, 2, true},
      {4, g726::PackingType::Left, 7, false},
      {2, g726::PackingType::Left, 4, true},
      {5, g726::PackingType::Left, 12, false},
      {5, g726::PackingType::Left, 16, true},
      // One code per byte without packing: every length fills whole bytes.
      {3, g726::PackingType::Undefined, 3, true},
      {0, g726::PackingType::Left, 8, false},
      {6, g726::PackingType::Left, 8, false},
      {0, g726::PackingType::Undefined, 8, false},
  };
  for (const Case& c : cases) {
    G726AudioCodecParametersData p;
    p.SetBitrate(static_cast<g726::BitrateType>(c.bitrateType));
    p.SetPacking(c.packing);
    EXPECT_EQ(p.IsValidFrameSize(c.samples), c.valid) << c.bitrateType << " " << c.samples;
    EXPECT_EQ(p.SetFrameSizeSamples(c.samples), c.valid);
    // A refused size changes nothing, so the 2736 of a new record remains.
    EXPECT_EQ(p.GetFrameSizeSamples(), c.valid ? c.samples : 2736u);
  }

  G726AudioCodecParametersData p;
  // The unsigned argument picks the overload that takes bits per second; the one used in the loop
  // above takes the type.
  p.SetBitrate(16000u);
  EXPECT_EQ(p.GetBitrateType(), g726::BitrateType::Kbit16);
  EXPECT_EQ(p.GetBitrate(), 16000u);
  // Written out instead of using EXPECT_THROW because the message is checked too.
  try {
    p.SetBitrate(20000u);
    ADD_FAILURE() << "20000 was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid bitrate value.");
  }
  // The throw comes before any change, so the type set earlier is still there.
  EXPECT_EQ(p.GetBitrateType(), g726::BitrateType::Kbit16);
  EXPECT_EQ(g726::BitrateOfType(static_cast<g726::BitrateType>(6)), 0u);
  // An unknown rate gives type 0 here without an exception; it is SetBitrate that throws.
  EXPECT_EQ(static_cast<int>(g726::TypeOfBitrate(8000)), 0);
}

TEST(G726Parameters, JsonDescriptionAndComparison) {
  const G726AudioCodecParameters defaults;
  EXPECT_EQ(Written(defaults),
            L"{\"Bitrate\":\"24Kbit_s\",\"Encoding\":\"Linear\",\"FrameSizeSamples\":2736,"
            L"\"Packing\":\"Left (MSB)\"}");
  // At 8000 samples a second, 2736 / 8 = 342 ms.
  EXPECT_EQ(defaults.GetCodecParamsDecriptionString(), L"G726/24Kbps/Left (MSB)/Linear/Frame=342ms");

  // The expected enum values are written as plain numbers, so that 0, which a bad bit rate name
  // gives, can stand in the table too.
  struct Case {
    const char* json;
    bool result;
    std::uint32_t bitrate, packing, encoding, frame;
  };
  // Missing and unknown are told apart for the bit rate: without the member, or with a number in
  // its place, it reads as 3, but the unmatched text "24kbit_s" gives 0. A missing or negative
  // frame size reads as 0, not as the 2736 of a new record.
  const Case cases[] = {
      {R"({"Bitrate":"40Kbit_s"})", true, 5, 1, 1, 0},
      {R"({"Encoding":"Alaw","Packing":"Right","FrameSizeSamples":160})", true, 3, 2, 0, 160},
      {R"({"Bitrate":"24kbit_s","Packing":"Undefined","Encoding":"Ulaw"})", true, 0, 0, 2, 0},
      {R"({"FrameSizeSamples":-1,"Bitrate":16})", true, 3, 1, 1, 0},
      {R"("24Kbit_s")", false, 3, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    G726AudioCodecParameters p;
    bool result = !c.result;
    EXPECT_NO_THROW(result = p.SetFromJson(Parse(c.json)));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(static_cast<std::uint32_t>(p.GetBitrateType()), c.bitrate);
    EXPECT_EQ(static_cast<std::uint32_t>(p.GetPacking()), c.packing);
    EXPECT_EQ(static_cast<std::uint32_t>(p.GetEncoding()), c.encoding);
    EXPECT_EQ(p.GetFrameSizeSamples(), c.frame);
  }

  G726AudioCodecParameters a, b;
  b.SetBitrate(g726::BitrateType::Kbit40);
  a.SetBitrate(g726::BitrateType::Kbit16);
  EXPECT_FALSE(a.IsEqualTo(b));  // every field compares
  b.SetBitrate(g726::BitrateType::Kbit16);
  EXPECT_TRUE(a.IsEqualTo(b));
  b.SetPacking(g726::PackingType::Right);
  EXPECT_FALSE(a.IsEqualTo(b));
  EXPECT_TRUE(a.Clone()->IsEqualTo(a));
  G726AudioCodecParameters back;
  // Packing and bit rate both differ from the defaults in b, so losing either on the way would
  // break the comparison.
  back.SetFromJson(Parse(text::UTF16_UTF8(Written(b))));
  EXPECT_TRUE(back.IsEqualTo(b));
  const CodecParameters& base = a;
  // The frame is known in samples only; duration and encoded length stay empty, and a caller must
  // be ready for that.
  EXPECT_EQ(base.GetFrameLengthSamples(), 2736u);
  EXPECT_FALSE(base.GetFrameDurationMks());
  EXPECT_FALSE(base.GetMaxEncodedLength());
}

// ---- compressed PCM -------------------------------------------------------------------------

TEST(CompressedPcmParameters, JsonFormAndReadingDefaults) {
  const CompressedPcmAudioCodecParameters defaults;
  // The noise gate values are floats and keep a decimal part in the text, even when they are
  // whole.
  EXPECT_EQ(Written(defaults),
            L"{\"FrameLengthMs\":1,\"MaxEncodedLength\":1432,\"NoiseGateParams\":"
            L"{\"DelayMs\":2000.0,\"ThresholdDb\":-60.0},\"PcmCodecType\":\"PCM16Fixed\"}");
  EXPECT_EQ(defaults.GetCodecParamsDecriptionString(), L"Codec=PCM16Fixed, Frame=1ms, Buffer=1432");

  struct Case {
    const char* json;
    bool result;
    AudioCodecType type;
    std::uint32_t frame, max;
    float threshold, delay;
  };
  // MaxEncodedLength reads as 1472 when it is missing or mistyped, though a new record has 1432. A
  // missing codec name gives PCM16Fixed, an unknown one Undefined. The noise gate has no reading
  // defaults: a member that is absent or a text leaves the record's own value, so -40 and 500
  // survive.
  const Case cases[] = {
      {R"({"PcmCodecType":"PCM32Float"})", true, AudioCodecType::PCM32Float, 1, 1472, -40, 500},
      {R"({})", true, AudioCodecType::PCM16Fixed, 1, 1472, -40, 500},
      {R"({"PcmCodecType":"pcm24","FrameLengthMs":10,"MaxEncodedLength":"x"})", true, AudioCodecType::Undefined, 10,
       1472, -40, 500},
      {R"({"NoiseGateParams":{"ThresholdDb":-30.5}})", true, AudioCodecType::PCM16Fixed, 1, 1472, -30.5f, 500},
      {R"({"NoiseGateParams":{"ThresholdDb":"-30","DelayMs":20}})", true, AudioCodecType::PCM16Fixed, 1, 1472, -40, 20},
      {R"(7)", false, AudioCodecType::PCM16Fixed, 1, 1472, -40, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    CompressedPcmAudioCodecParameters p;
    // Both values differ from the -60 and 2000 of a new record, which tells a kept value from a
    // reset one.
    p.noiseGate.thresholdDb = -40;
    p.noiseGate.delayMs = 500;
    bool result = !c.result;
    EXPECT_NO_THROW(result = p.SetFromJson(Parse(c.json)));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(p.pcmCodecType, c.type);
    EXPECT_EQ(p.frameLengthMs, c.frame);
    EXPECT_EQ(p.maxEncodedLength, c.max);
    EXPECT_EQ(p.noiseGate.thresholdDb, c.threshold);
    EXPECT_EQ(p.noiseGate.delayMs, c.delay);
  }
}

TEST(CompressedPcmParameters, ValidityAgainstTheFormat) {
  // rate and channels belong to the format, packetType and max to the record it carries.
  struct Case {
    const char* what;
    AudioCodecType codec;
    std::uint32_t rate, channels;
    AudioCodecType packetType;
    std::uint32_t max;
    bool valid;
  };
  // At least one frame of all channels has to fit into the packet: for two channels of 24 bits 7
  // bytes are too few and 8 are enough, and 255 channels of 16 bits, 510 bytes of samples, pass
  // with 512. Of the rates tried, 48000 and 16000 pass and 44100 doesn't. The channel count must
  // lie between 1 and 255.
  const Case cases[] = {
      {"defaults", AudioCodecType::CompressedPCM, 48000, 2, AudioCodecType::PCM16Fixed, 1432, true},
      {"16 kHz", AudioCodecType::CompressedPCM, 16000, 1, AudioCodecType::PCM32Float, 1432, true},
      {"44.1 kHz", AudioCodecType::CompressedPCM, 44100, 2, AudioCodecType::PCM16Fixed, 1432, false},
      {"255 channels", AudioCodecType::CompressedPCM, 48000, 255, AudioCodecType::PCM16Fixed, 512, true},
      {"256 channels", AudioCodecType::CompressedPCM, 48000, 256, AudioCodecType::PCM16Fixed, 1432, false},
      {"MSB-first samples", AudioCodecType::CompressedPCM, 48000, 2, AudioCodecType::PCM16FixedM, 1432, false},
      {"one frame does not fit", AudioCodecType::CompressedPCM, 48000, 2, AudioCodecType::PCM24Fixed, 7, false},
      {"one frame just fits", AudioCodecType::CompressedPCM, 48000, 2, AudioCodecType::PCM24Fixed, 8, true},
      {"another codec", AudioCodecType::OPUS, 48000, 2, AudioCodecType::PCM16Fixed, 1432, false},
      {"no channels", AudioCodecType::CompressedPCM, 48000, 0, AudioCodecType::PCM16Fixed, 1432, false},
  };
  for (const Case& c : cases) {
    auto carried = std::make_shared<CompressedPcmAudioCodecParameters>();
    carried->pcmCodecType = c.packetType;
    carried->maxEncodedLength = c.max;
    const AudioFormat format(c.codec, c.rate, c.channels, carried);
    // The check reads the format's own record, whichever record is asked.
    EXPECT_EQ(CompressedPcmAudioCodecParameters().IsValid(format), c.valid) << c.what;
  }
  // A format without a record, or with one of another class, is refused and not read as if it were
  // a compressed-PCM record.
  EXPECT_FALSE(CompressedPcmAudioCodecParameters().IsValid(AudioFormat(AudioCodecType::CompressedPCM, 48000, 2)));
  EXPECT_FALSE(CompressedPcmAudioCodecParameters().IsValid(
      AudioFormat(AudioCodecType::CompressedPCM, 48000, 2, std::make_shared<OpusAudioCodecParameters>())));
}

TEST(CompressedPcmParameters, ComparisonAndTransportFigures) {
  CompressedPcmAudioCodecParameters a, b;
  b.noiseGate.delayMs = 1999.0f;
  EXPECT_FALSE(a.IsEqualTo(b));
  EXPECT_FALSE(a.IsEqualTo(OpusAudioCodecParameters()));
  b.noiseGate.delayMs = std::numeric_limits<float>::quiet_NaN();
  a.noiseGate.delayMs = b.noiseGate.delayMs;
  EXPECT_FALSE(a.IsEqualTo(b));  // a NaN is never equal
  // The NaN has to go first, since with it even an exact clone would compare as different.
  a.noiseGate.delayMs = 10;
  a.frameLengthMs = 5;
  EXPECT_TRUE(a.Clone()->IsEqualTo(a));

  CodecParameters& base = a;
  // 5 ms become 5000 microseconds.
  EXPECT_EQ(base.GetFrameDurationMks(), 5000u);
  EXPECT_EQ(base.GetMaxEncodedLength(), 1432u);
  EXPECT_TRUE(base.SetMaxEncodedLength(1420));
  EXPECT_EQ(a.maxEncodedLength, 1420u);
  EXPECT_EQ(base.GetPayloadPcmType(), AudioCodecType::PCM16Fixed);
  // A codec whose payload isn't PCM answers Undefined, so callers can ask any record without
  // knowing its class.
  EXPECT_EQ(OpusAudioCodecParameters().GetPayloadPcmType(), AudioCodecType::Undefined);
}

TEST(CodecParameterRecords, AudioFormatsCarryThemThroughJson) {
  for (const AudioCodecType type : {AudioCodecType::OPUS, AudioCodecType::CompressedPCM, AudioCodecType::G726}) {
    AudioFormat format(type, 48000, 2, AudioFormat::CreateCodecParameters(type));
    ASSERT_TRUE(format.GetCodecSpecificParameters());
    // The result isn't checked, because the loop also runs over G.726, which reports no encoded
    // length. For the other two, 999 differs from the 1472 a missing member reads as, so a lost
    // length would show in the comparison below.
    format.GetCodecSpecificParameters()->SetMaxEncodedLength(999);
    JSON::Value out;
    format.GetToJson(out);
    AudioFormat back;
    EXPECT_TRUE(back.SetFromJson(out));
    // Opus reads a missing frame size as Default, so the written form is compared.
    JSON::Value again;
    // Writing what was read must give the same text again, which covers the rate, the channels and
    // the written record members at once.
    back.GetToJson(again);
    EXPECT_EQ(again.GetString(), out.GetString());
    EXPECT_FALSE(back.GetCodecDecriptionString().empty());
  }
}

}  // namespace
