// Media and audio formats: validity and frame sizes, copies owning their records and set-ups
// sharing them, equality, descriptions and the JSON form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;

// Prints the text on failure and still returns the value, so the caller's checks run on whatever
// the parser left.
JSON::Value Parse(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  return v;
}

// Gives null both for a format without a record and for a record of another class, as the record's
// own conversion to a pointer checks the class. The pointer is borrowed: it is good only while
// some format or shared pointer still holds the record.
media::Mp3AudioCodecParameters* Mp3Of(const AudioFormat& f) {
  auto p = f.GetCodecSpecificParameters();
  return p ? static_cast<media::Mp3AudioCodecParameters*>(*p) : nullptr;
}

TEST(AudioFormat, ValidityAndFrameSizes) {
  AudioFormat f;
  // A new format has no codec, rate or channels and so isn't valid, though its media type is
  // already Audio.
  EXPECT_FALSE(f.IsValidAudioFormat());
  EXPECT_EQ(f.GetMediaType(), media::MediaType::Audio);
  f.Setup(AudioCodecType::PCM16Fixed, 48000, 2, nullptr);
  EXPECT_TRUE(f.IsValidAudioFormat());
  // Two channels of 16 bits make 2 * 2 = 4 bytes.
  EXPECT_EQ(f.GetPcmFrameSize(), 4u);
  EXPECT_EQ(f.GetPcmFrameAlignment(), 4u);
  f.SetCodecType(AudioCodecType::PCM16FixedP);
  EXPECT_EQ(f.GetPcmFrameSize(), 4u);
  // Planar samples still take 4 bytes a frame, but the alignment is 0, so code that divides by the
  // alignment must check for planar types first.
  EXPECT_EQ(f.GetPcmFrameAlignment(), 0u);
  EXPECT_TRUE(f.IsPcmPlanarAudioFormat());
  EXPECT_FALSE(f.IsPcmInterleavedAudioFormat());
  EXPECT_TRUE(AudioFormat(AudioCodecType::AC_OTHER, 8000, 1).IsValidAudioFormat());
  // 31 is a value without a codec, while AC_OTHER above counts as one; a rate or channel count of
  // zero is refused as well.
  EXPECT_FALSE(AudioFormat(static_cast<AudioCodecType>(31), 8000, 1).IsValidAudioFormat());
  EXPECT_FALSE(AudioFormat(AudioCodecType::PCM16Fixed, 0, 1).IsValidAudioFormat());
  EXPECT_FALSE(AudioFormat(AudioCodecType::PCM16Fixed, 8000, 0).IsValidAudioFormat());
  // Compressed codecs have no fixed PCM frame, which shows as size 0.
  EXPECT_EQ(AudioFormat(AudioCodecType::MP3, 48000, 2).GetPcmFrameSize(), 0u);
  // The format is seen as an audio format through the media format base, never as video.
  AudioFormat audio(AudioCodecType::OPUS, 48000, 1);
  media::MediaFormat& base = audio;
  EXPECT_EQ(static_cast<AudioFormat*>(base), &audio);
  EXPECT_EQ(static_cast<media::VideoFormat*>(base), nullptr);
}

TEST(AudioFormat, CopiesOwnTheirRecordSetUpsShareIt) {
  const AudioFormat first(AudioCodecType::MP3, 44100, 2, AudioFormat::CreateCodecParameters(AudioCodecType::MP3));
  // The format is const, yet its record can be written: constness stops at the pointer to the
  // record.
  Mp3Of(first)->bitRate = 128;
  AudioFormat copy(first);
  ASSERT_NE(Mp3Of(copy), nullptr);
  // Another address with the same bit rate means that the copy constructor cloned the record, so
  // the write of 320 below stays in the copy.
  EXPECT_NE(Mp3Of(copy), Mp3Of(first));
  EXPECT_EQ(Mp3Of(copy)->bitRate, 128u);
  EXPECT_EQ(copy, first);
  Mp3Of(copy)->bitRate = 320;
  EXPECT_EQ(Mp3Of(first)->bitRate, 128u);
  AudioFormat assigned;
  assigned = first;
  EXPECT_NE(Mp3Of(assigned), Mp3Of(first));
  // The temporary clone lives until the comparison is done, so its record can't have the address
  // of the first one by reuse.
  EXPECT_NE(Mp3Of(*first.Clone()), Mp3Of(first));

  AudioFormat shared;
  // Setup keeps the pointer it is given and clones nothing, so 64 written through one format shows
  // in the other. A caller that wants a separate record has to clone it first or copy the whole
  // format.
  shared.Setup(AudioCodecType::MP3, 44100, 2, first.GetCodecSpecificParameters());
  Mp3Of(shared)->bitRate = 64;
  EXPECT_EQ(Mp3Of(first)->bitRate, 64u);
}

TEST(AudioFormat, Equality) {
  // Builds formats that differ in the record's bit rate alone, so that the comparison below
  // depends on nothing else.
  const auto mp3 = [](std::uint32_t rate) {
    AudioFormat f(AudioCodecType::MP3, 48000, 2, AudioFormat::CreateCodecParameters(AudioCodecType::MP3));
    Mp3Of(f)->bitRate = rate;
    return f;
  };
  EXPECT_EQ(mp3(128), mp3(320));  // MPEG records compare their class only
  // Having a record counts in the comparison: the same codec, rate and channels with no record is
  // another format.
  EXPECT_NE(AudioFormat(AudioCodecType::MP3, 48000, 2), mp3(128));
  EXPECT_NE(mp3(128),
            AudioFormat(AudioCodecType::MP2, 48000, 2, AudioFormat::CreateCodecParameters(AudioCodecType::MP2)));
  EXPECT_NE(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), AudioFormat(AudioCodecType::PCM16Fixed, 44100, 2));
  EXPECT_NE(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), AudioFormat(AudioCodecType::PCM16Fixed, 48000, 1));
  EXPECT_EQ(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2));
  // Records exist for the MPEG types and the three codecs with parameters of their own.
  for (auto t : {AudioCodecType::AAC, AudioCodecType::PCM16Fixed, AudioCodecType::AC3, AudioCodecType::AC_OTHER,
                 AudioCodecType::Undefined}) {
    // Null is a normal answer here, not a failure; a format of such a type is simply set up
    // without a record.
    EXPECT_EQ(AudioFormat::CreateCodecParameters(t), nullptr);
  }
}

TEST(AudioFormat, Descriptions) {
  struct Case {
    AudioFormat format;
    const wchar_t* text;
  };
  // One channel reads "mono", two "stereo" and other counts "N chans", 0 included. A record adds
  // its own text after a colon. A type without a name empties the whole description, even when the
  // rate and channels are set.
  const Case cases[] = {
      {AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), L"PCM 16bit fixed LSB-first interleaved 48000Hz stereo"},
      {AudioFormat(AudioCodecType::PCM32FloatP, 44100, 6), L"PCM 32bit float LSB-first planar 44100Hz 6 chans"},
      {AudioFormat(AudioCodecType::PCM24FixedM, 8000, 1), L"PCM 24bit fixed MSB-first interleaved 8000Hz mono"},
      {AudioFormat(AudioCodecType::OPUS, 48000, 0), L"OPUS 48000Hz 0 chans"},
      {AudioFormat(AudioCodecType::MP3, 44100, 2, AudioFormat::CreateCodecParameters(AudioCodecType::MP3)),
       L"MP3 44100Hz stereo: MPEG Undefined Layer3 0Kbps Stereo no padding no emphasis"},
      {AudioFormat(static_cast<AudioCodecType>(31), 8000, 1), L""},
      {AudioFormat(AudioCodecType::Undefined, 8000, 1), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.format.GetCodecDecriptionString(), c.text);
}

TEST(AudioFormat, JsonMembersAndTheirDefaults) {
  JSON::Value out;
  AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2).GetToJson(out);
  // Members come out in alphabetical order, which lets the tests compare whole texts. Without a
  // record there is no CodecPars member at all.
  EXPECT_EQ(out.GetString(), L"{\"CodecType\":\"PCM16Fixed\",\"NumChans\":2,\"SampleFreq\":48000}");

  // result is what SetFromJson returns; the other fields are the state it leaves, which is checked
  // after a failed read too.
  struct Case {
    std::string json;
    bool result;
    AudioCodecType type;
    std::uint32_t rate, channels;
    bool record;
  };
  // Missing, mistyped or out-of-range numbers read as 0 and don't fail the read: -1 and 4294967296
  // both lie outside 32 unsigned bits. False comes from a value that is no object or from a record
  // that can't be read, and in the latter case the codec type and the record stay in the format.
  // CodecPars is passed over for a type without records, such as PCM16Fixed.
  const Case cases[] = {
      {R"({"CodecType":"OPUS"})", true, AudioCodecType::OPUS, 0, 0, false},
      {R"({"CodecType":"PCM16Fixed","SampleFreq":8000,"NumChans":1,"CodecPars":{}})", true, AudioCodecType::PCM16Fixed,
       8000, 1, false},
      // The MPEG record needs its "Layer".
      {R"({"CodecType":"MP3","CodecPars":{}})", false, AudioCodecType::MP3, 0, 0, true},
      {R"({"CodecType":"MP3","CodecPars":{"Layer":"MP3","BitRate":128}})", true, AudioCodecType::MP3, 0, 0, true},
      // The codecs' own records read what they know and leave other members aside.
      {R"({"CodecType":"OPUS","CodecPars":{"x":1}})", true, AudioCodecType::OPUS, 0, 0, true},
      {R"({"CodecType":"G726","CodecPars":{}})", true, AudioCodecType::G726, 0, 0, true},
      {R"({"CodecType":"CompressedPCM","CodecPars":[]})", false, AudioCodecType::CompressedPCM, 0, 0, true},
      {R"({"SampleFreq":-1,"NumChans":4294967296})", true, AudioCodecType::Undefined, 0, 0, false},
      {R"({"SampleFreq":48000.5,"NumChans":"2"})", true, AudioCodecType::Undefined, 0, 0, false},
      {R"({"SampleFreq":"48000","CodecType":"opus"})", true, AudioCodecType::Undefined, 0, 0, false},
      {R"({"CodecType":3,"SampleFreq":48000,"NumChans":2})", true, AudioCodecType::Undefined, 48000, 2, false},
      // A mistyped record member, or no object at all, reads as false and throws nothing.
      {R"({"CodecType":"MP2","CodecPars":{"Layer":"MP2","Flags":[1]}})", false, AudioCodecType::MP2, 0, 0, true},
      {R"({"CodecType":"MP2","CodecPars":"MP2"})", false, AudioCodecType::MP2, 0, 0, true},
      {R"([1,2])", false, AudioCodecType::Undefined, 0, 0, false},
      {R"("PCM16Fixed")", false, AudioCodecType::Undefined, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The format starts out filled, with a record, so a field the read forgets to reset shows up
    // as 1 or as a left-over record. This matters most for the rows that aren't objects, which
    // must end up empty as well.
    AudioFormat f(AudioCodecType::MP2, 1, 1, AudioFormat::CreateCodecParameters(AudioCodecType::MP2));
    SCOPED_TRACE(c.json);
    bool result = false;
    EXPECT_NO_THROW(result = f.SetFromJson(Parse(c.json)));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(f.GetCodecType(), c.type);
    EXPECT_EQ(f.GetSampleFrequency(), c.rate);
    EXPECT_EQ(f.GetNumberOfChannels(), c.channels);
    EXPECT_EQ(f.GetCodecSpecificParameters() != nullptr, c.record);
  }
}

// A record without members of its own, as a codec's record may be.
class SilentRecord : public media::CodecParameters {
 public:
  // Copying a format clones its record, so this has to give a new object of the same class. What
  // isn't overridden here, writing and comparing included, comes from the base class.
  media::CodecParametersPtr Clone() const override { return std::make_shared<SilentRecord>(); }
};

TEST(AudioFormat, ARecordThatWritesNothingLeavesANullMember) {
  const AudioFormat f(AudioCodecType::OPUS, 48000, 1, std::make_shared<SilentRecord>());
  JSON::Value out;
  f.GetToJson(out);
  // The member is present but null, which tells a silent record from no record, where the member
  // is absent.
  EXPECT_EQ(out.GetString(), L"{\"CodecPars\":null,\"CodecType\":\"OPUS\",\"NumChans\":1,\"SampleFreq\":48000}");
  // The copy holds a second SilentRecord and still compares equal, so equality doesn't rest on the
  // record's address.
  EXPECT_EQ(AudioFormat(f), f);
}

TEST(AudioFormat, JsonRoundTripWithRecordAndMediaType) {
  AudioFormat f(AudioCodecType::MP2, 48000, 2, AudioFormat::CreateCodecParameters(AudioCodecType::MP2));
  // Points into the record f owns and is used until the end of the round trip, so f must keep that
  // record.
  auto* mp2 = static_cast<media::Mp2AudioCodecParameters*>(*f.GetCodecSpecificParameters());
  // Cut to 16 bits, 70000 would come back as 70000 - 65536 = 4464.
  mp2->bitRate = 70000;  // beyond 16 bits: read whole
  mp2->formatFlags = media::Mpeg1FlagCopyright | media::Mpeg1FlagPrivate;
  mp2->mode = media::Mpeg1AudioMode::DualChannel;
  JSON::Value out;
  out[L"Other"] = 1;
  f.GetToJson(out);
  EXPECT_TRUE(out.Find(L"Other") != nullptr);  // other members are left alone
  // The audio form doesn't name its media type; the base class writes that, as shown further down.
  EXPECT_EQ(out.Find(L"MediaType"), nullptr);
  AudioFormat back;
  EXPECT_TRUE(back.SetFromJson(out));
  // This proves little about the record, since MPEG records compare by class only. That is why the
  // fields are checked one by one below.
  EXPECT_EQ(back, f);
  auto* read = static_cast<media::Mp2AudioCodecParameters*>(*back.GetCodecSpecificParameters());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->bitRate, 70000u);
  EXPECT_EQ(read->formatFlags, mp2->formatFlags);
  EXPECT_EQ(read->mode, media::Mpeg1AudioMode::DualChannel);

  JSON::Value typed;
  // The qualified name goes past virtual dispatch; a plain call would run AudioFormat's own writer
  // and give the codec members instead.
  static_cast<const media::MediaFormat&>(f).MediaFormat::GetToJson(typed);
  EXPECT_EQ(typed.GetString(), L"{\"MediaType\":\"Audio\"}");
  // The base read accepts the text the base has just written. A missing member, "audio" in lower
  // case and a value that is no object all give false.
  EXPECT_TRUE(f.MediaFormat::SetFromJson(typed));
  EXPECT_FALSE(f.MediaFormat::SetFromJson(Parse(R"({})")));
  EXPECT_FALSE(f.MediaFormat::SetFromJson(Parse(R"({"MediaType":"audio"})")));
  EXPECT_FALSE(f.MediaFormat::SetFromJson(Parse(R"([])")));
  EXPECT_EQ(media::MediaFormat::TypeFromJson(Parse(R"({"MediaType":"Video"})")), media::MediaType::Video);
  EXPECT_EQ(media::MediaTypeToName(static_cast<media::MediaType>(3)), L"");
  EXPECT_EQ(media::MediaTypeByName(L"Audio"), media::MediaType::Audio);
}

}  // namespace
