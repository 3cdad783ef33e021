// MPEG-1 codec parameters: name tables, the JSON form with its layer check and flags, the
// description text, frame sizes and the record comparison.
#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonValue.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace {

using namespace media;

// A parse failure is recorded but does not stop the test, so the caller goes on with whatever
// value is left in v.
JSON::Value Parse(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  return v;
}

TEST(Mpeg1Parameters, NameTables) {
  EXPECT_EQ(Mpeg1AudioVersionToName(Mpeg1AudioVersion::V25), L"V25");
  EXPECT_EQ(Mpeg1AudioLayerToName(Mpeg1AudioLayer::MP1), L"MP1");
  EXPECT_EQ(Mpeg1AudioModeToName(Mpeg1AudioMode::SingleChannel), L"SingleChannel");
  EXPECT_EQ(Mpeg1AudioEmphasisToName(Mpeg1AudioEmphasis::Ms50_15), L"50/15_ms");
  EXPECT_EQ(Mpeg1AudioEmphasisToName(Mpeg1AudioEmphasis::CcittJ17), L"CCITT_J.17");
  EXPECT_EQ(Mpeg1AudioFmtFlagToName(Mpeg1FlagCrcProtected), L"CrcProtected");
  // 3 is two flag bits together; the look-up names a single flag and does not split a combination.
  EXPECT_EQ(Mpeg1AudioFmtFlagToName(3), L"");
  EXPECT_EQ(Mpeg1AudioLayerToName(static_cast<Mpeg1AudioLayer>(7)), L"");
  EXPECT_EQ(Mpeg1AudioEmphasisNameToValue(L"Reserved_2"), Mpeg1AudioEmphasis::Reserved2);
  // Names are case-sensitive, and the fallback depends on the table: an unknown mode becomes
  // Stereo, an unknown version becomes Undefined.
  EXPECT_EQ(Mpeg1AudioModeNameToValue(L"jointstereo"), Mpeg1AudioMode::Stereo);
  EXPECT_EQ(Mpeg1AudioFmtFlagNameToValue(L"Original"), Mpeg1FlagOriginal);
  EXPECT_EQ(Mpeg1AudioVersionNameToValue(L"V3"), Mpeg1AudioVersion::Undefined);
}

TEST(Mpeg1Parameters, ReadingChecksTheLayerAndTheFlags) {
  struct Case {
    std::string json;
    bool mp3Result;
    std::uint16_t flags;
  };
  const Case cases[] = {
      {R"({"Layer":"MP3","BitRate":128})", true, 0},
      {R"({"BitRate":128})", false, 0},
      {R"({"Layer":"mp3"})", false, 0},
      {R"({"Layer":"MP3","Flags":["Copyright","Loud","Private"]})", false, 9},
      {R"({"Layer":"MP3","Flags":"Copyright"})", false, 0},
      {R"({"Layer":"MP3","Flags":[]})", true, 0},
      {R"({"Layer":"MP3","Flags":["Original",7,{}]})", false, 2},
      {R"({"Layer":"MP3","Mode":"Quad"})", true, 0},
      {R"(["MP3"])", false, 0},
      {R"(null)", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Mp3AudioCodecParameters mp3;
    bool result = true;
    EXPECT_NO_THROW(result = mp3.SetFromJson(Parse(c.json)));
    EXPECT_EQ(result, c.mp3Result);
    EXPECT_EQ(mp3.formatFlags, c.flags);
    // The layer belongs to the record type, so it stays MP3 whatever the JSON says or lacks.
    EXPECT_EQ(mp3.layer, Mpeg1AudioLayer::MP3);
    EXPECT_EQ(mp3.mode, Mpeg1AudioMode::Stereo);
  }
  Mp2AudioCodecParameters mp2;
  // The wrong layer makes the result false, but the remaining fields are still taken over, as the
  // next checks show.
  EXPECT_FALSE(mp2.SetFromJson(Parse(R"({"Layer":"MP3","BitRate":128,"PaddingBytes":65537})")));
  EXPECT_EQ(mp2.layer, Mpeg1AudioLayer::MP2);
  EXPECT_EQ(mp2.bitRate, 128u);
  EXPECT_EQ(mp2.paddingBytes, 1u);  // its low 16 bits
}

TEST(Mpeg1Parameters, WritingAndDescribing) {
  Mp3AudioCodecParameters mp3;
  mp3.version = Mpeg1AudioVersion::V1;
  mp3.bitRate = 128;
  JSON::Value out;
  mp3.GetToJson(out);
  // With no flag set the key is left out altogether, not written as an empty array.
  EXPECT_EQ(out.Find(L"Flags"), nullptr);
  EXPECT_EQ(mp3.GetCodecParamsDecriptionString(), L"MPEG V1 Layer3 128Kbps Stereo no padding no emphasis");
  mp3.formatFlags = Mpeg1FlagCopyright | Mpeg1FlagCrcProtected;
  mp3.GetToJson(out);
  EXPECT_EQ((*out.Find(L"Flags")).GetString(), L"[\"Copyright\",\"CrcProtected\"]");

  Mp2AudioCodecParameters mp2;
  mp2.version = Mpeg1AudioVersion::V1;
  mp2.bitRate = 192;
  mp2.mode = Mpeg1AudioMode::JointStereo;
  mp2.paddingBytes = 1;
  mp2.emphasis = Mpeg1AudioEmphasis::Ms50_15;
  mp2.formatFlags = Mpeg1FlagCopyright | Mpeg1FlagOriginal;
  // Padding, emphasis and flags change the wording only when set; compare the "no padding no
  // emphasis" text above, which has no flags part at all.
  EXPECT_EQ(mp2.GetDecriptionString(),
            L"MPEG V1 Layer2 192Kbps JointStereo padding 1 emphasis 50/15_ms flags[ Copyright "
            L"Original ]");
  // The reset clears the layer as well, so afterwards the record no longer says MP2, unlike a
  // newly constructed one.
  mp2.DefaultSetup();
  EXPECT_EQ(mp2.layer, Mpeg1AudioLayer::Undefined);
  EXPECT_EQ(mp2.bitRate, 0u);
}

TEST(Mpeg1Parameters, FrameSizesClonesAndComparison) {
  EXPECT_EQ(GetMpeg1AudioFrameSize(Mpeg1AudioLayer::MP1, 48000), 384u);
  EXPECT_EQ(GetMpeg1AudioFrameSize(Mpeg1AudioLayer::MP2, 8000), 1152u);
  // The MP3 frame size depends on the sample rate: 576 at 24000 but 1152 at 32000. MP2 keeps 1152
  // even at 8000.
  EXPECT_EQ(GetMpeg1AudioFrameSize(Mpeg1AudioLayer::MP3, 24000), 576u);
  EXPECT_EQ(GetMpeg1AudioFrameSize(Mpeg1AudioLayer::MP3, 32000), 1152u);
  EXPECT_EQ(GetMpeg1AudioFrameSize(Mpeg1AudioLayer::Undefined, 48000), 0u);

  Mp3AudioCodecParameters a, b;
  a.bitRate = 128;
  b.bitRate = 320;
  // Bit rate takes no part in the comparison, so 128 and 320 count as equal; a record of another
  // codec does not.
  EXPECT_TRUE(a.IsEqualTo(b));
  EXPECT_FALSE(a.IsEqualTo(Mp2AudioCodecParameters()));
  const auto clone = a.Clone();
  // This cast runs a conversion of the parameters object that checks the codec, so a wrong target
  // type yields null, as the MP2 and Opus casts below show.
  auto* copy = static_cast<Mp3AudioCodecParameters*>(*clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->bitRate, 128u);
  EXPECT_EQ(static_cast<Mp2AudioCodecParameters*>(*clone), nullptr);
  EXPECT_EQ(static_cast<OpusAudioCodecParameters*>(*clone), nullptr);
}

}  // namespace
