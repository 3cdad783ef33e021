#include <gtest/gtest.h>

#include "CoreTypesTestUtil.h"
#include "jsonmsg/media/AudioFormat.h"
#include "jsonmsg/rtp/RtpIoInfo.h"

namespace {

using coretypes_test::Json;
using media::AudioCodecType;
using media::AudioFormat;

TEST(AudioFormat, EqualityAndCopiesOfCodecParameters) {
  const AudioFormat plain(AudioCodecType::MP3, 48000, 2, nullptr);
  AudioFormat withPars = plain;
  withPars.SetCodecSpecificPars(AudioFormat::CreateCodecParameters(AudioCodecType::MP3));
  EXPECT_NE(plain, withPars);
  const AudioFormat copy = withPars;
  EXPECT_EQ(copy, withPars);
  EXPECT_NE(copy.GetCodecSpecificParameters(), withPars.GetCodecSpecificParameters());
  AudioFormat mp2 = withPars;
  mp2.SetCodecType(AudioCodecType::MP2);
  EXPECT_NE(mp2, withPars);

  EXPECT_FALSE(AudioFormat().IsValidAudioFormat());
  EXPECT_TRUE(AudioFormat(AudioCodecType::AC_OTHER, 8000, 1, nullptr).IsValidAudioFormat());
  EXPECT_FALSE(AudioFormat(static_cast<AudioCodecType>(31), 8000, 1, nullptr).IsValidAudioFormat());
  EXPECT_FALSE(AudioFormat::CreateCodecParameters(AudioCodecType::AAC));
  EXPECT_FALSE(AudioFormat::CreateCodecParameters(AudioCodecType::PCM16Fixed));
}

TEST(AudioFormat, JsonForm) {
  EXPECT_EQ(media::AudioCodecTypeToName(static_cast<AudioCodecType>(31)), L"");
  EXPECT_EQ(media::AudioCodecNameToType(L"pcm16fixed"), AudioCodecType::Undefined);
  EXPECT_EQ(media::AudioCodecNameToType(L"G726"), AudioCodecType::G726);
  EXPECT_TRUE(media::IsCompressedAudioType(AudioCodecType::AC_OTHER));
  EXPECT_FALSE(media::IsCompressedAudioType(AudioCodecType::PCM64FloatPM));

  AudioFormat f(AudioCodecType::PCM24Fixed, 44100, 2, nullptr);
  JSON::Value out = Json(LR"({"Other":1})");
  f.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"CodecType":"PCM24Fixed","NumChans":2,"Other":1,"SampleFreq":44100})");
  AudioFormat back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, f);

  struct Case {
    const wchar_t* json;
    AudioCodecType type;
    unsigned freq;
    bool hasPars;
  };
  const Case cases[] = {
      {LR"({"CodecType":"OPUS"})", AudioCodecType::OPUS, 0, false},
      {LR"({"CodecType":"OPUS","CodecPars":{}})", AudioCodecType::OPUS, 0, true},
      {LR"({"CodecType":"PCM16Fixed","CodecPars":{},"SampleFreq":-1})", AudioCodecType::PCM16Fixed, 0, false},
      {LR"({"CodecType":"MP3","SampleFreq":48000.5})", AudioCodecType::MP3, 0, false},
      {LR"({"SampleFreq":"48000"})", AudioCodecType::Undefined, 0, false},
      {LR"([1,2])", AudioCodecType::Undefined, 0, false},
  };
  for (const Case& c : cases) {
    AudioFormat r(AudioCodecType::G726, 8000, 1, AudioFormat::CreateCodecParameters(AudioCodecType::G726));
    EXPECT_TRUE(r.SetFromJson(Json(c.json)));
    EXPECT_EQ(r.GetCodecType(), c.type);
    EXPECT_EQ(r.GetSampleFrequency(), c.freq);
    EXPECT_EQ(r.GetNumberOfChannels(), 0u);
    EXPECT_EQ(static_cast<bool>(r.GetCodecSpecificParameters()), c.hasPars);
  }
  // Parameters that write nothing leave a null member, so the text can be made.
  AudioFormat opus(AudioCodecType::OPUS, 48000, 1, AudioFormat::CreateCodecParameters(AudioCodecType::OPUS));
  JSON::Value opusJson;
  opus.GetToJson(opusJson);
  EXPECT_EQ(opusJson.GetString(), LR"({"CodecPars":null,"CodecType":"OPUS","NumChans":1,"SampleFreq":48000})");
}

TEST(RtpTransportInfo, ValidityAndEquality) {
  Network::RtpTransportInfo t;
  t.PipeId = L"keep";
  t.Init(L"10.0.0.1", L"", 5004);
  EXPECT_EQ(t.IpAddress1.ToString(), L"10.0.0.1:5004");
  EXPECT_FALSE(t.IpAddress2.IsSet());
  EXPECT_EQ(t.PipeId, L"keep");
  EXPECT_TRUE(t.IsValid());
  t.Init(nullptr, L"pipe");
  EXPECT_TRUE(t.UseTcp);
  EXPECT_FALSE(t.IsValid());

  Network::RtpTransportInfo a, b;
  b.SendQueueSize = 3;
  EXPECT_EQ(a, b);
  b.RecvDelay = 6;
  EXPECT_NE(a, b);

  Network::RtpIoInfo x, y;
  y.ChannelIndex = 4;
  EXPECT_EQ(x, y);
  y.HasSender = false;
  EXPECT_NE(x, y);
}

}  // namespace
