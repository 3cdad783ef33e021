// Colour spaces, video codec types, raster layouts and video formats: names before and after the
// library's start, BGR2YUYV's choice of converter, the plane tables at 640 x 480 and 641 x 481
// for every raster type, offsets, rounding of the image size, validity, equality, JSON and the
// description texts.
#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "media/video/ColorSpace.h"
#include "media/video/RasterImageLayout.h"
#include "media/video/VideoCodecType.h"
#include "media/video/VideoFormat.h"
#include "mediatypes/AudioFormat.h"

namespace {

using media::ColorSpace;
using media::VideoCodecType;
using media::VideoFormat;
using ratio::NaturalRatio32;

// Runs everything through one Setup call and checks nothing, so the tests can also build formats
// with a zero width, a 0/0 rate or a codec value outside the enumeration. The rate is the duration
// of a frame in seconds: the default 1/25 is described as 25Hz in DescriptionTexts.
VideoFormat Format(VideoCodecType type, std::uint32_t width, std::uint32_t height,
                   NaturalRatio32 rate = NaturalRatio32(1, 25), ColorSpace space = ColorSpace::BT_601) {
  VideoFormat format;
  format.Setup(type, rate, width, height, space);
  return format;
}

// A text that does not parse is recorded as a failure, but the helper goes on and returns the
// value as it stands, so the caller still runs. The message shows the length of the text, not the
// text itself.
JSON::Value Parsed(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text.size();
  return value;
}

// ---- names --------------------------------------------------------------------------------------

TEST(VideoNames, TablesAnswerExactlyAndFallBackOutsideTheLibrarysLifetime) {
  EXPECT_EQ(media::ColorSpaceToStr(ColorSpace::JPEG), L"JPEG");
  // While the tables are up, a value outside the enumeration gives an empty string; once they are
  // gone the same call answers "Undefined", as checked further down.
  EXPECT_EQ(media::ColorSpaceToStr(static_cast<ColorSpace>(8)), L"");
  EXPECT_EQ(media::StrToColorSpace(L"JPEG"), ColorSpace::JPEG);
  // The lookup wants the whole name: another case, a trailing blank, the empty string and a mere
  // beginning of a name all miss.
  for (const wchar_t* text : {L"jpeg", L"JPEG ", L"", L"BT_6"}) {
    EXPECT_EQ(media::StrToColorSpace(text), ColorSpace::Undefined) << text;
  }
  EXPECT_EQ(media::VideoCodecTypeToName(VideoCodecType::YUV420NV21), L"YUV420NV21");
  EXPECT_EQ(media::VideoCodecTypeToName(static_cast<VideoCodecType>(18)), L"");
  EXPECT_EQ(media::VideoCodecNameToType(L"H265HEVC"), VideoCodecType::H265HEVC);
  EXPECT_EQ(media::VideoCodecNameToType(L"h265hevc"), VideoCodecType::Undefined);
  EXPECT_EQ(media::ChromaSubsamplingToStr(media::ChromaSubsampling::S420), L"4:2:0");
  EXPECT_EQ(media::ChromaSubsamplingToStr(static_cast<media::ChromaSubsampling>(9)), L"");
  EXPECT_EQ(media::PixelComponentToStr(media::PixelComponent::YCbCrY), L"YCbCrY");
  EXPECT_EQ(media::StrToPixelComponent(L"CbCr"), media::PixelComponent::CbCr);
  EXPECT_EQ(media::StrToRasterLayout(L"Planar"), media::RasterLayout::Planar);
  // A miss has a different fallback per enumeration: Unused for raster layouts, Undefined for
  // colour spaces and codec types.
  EXPECT_EQ(media::StrToRasterLayout(L"planar"), media::RasterLayout::Unused);
  EXPECT_EQ(media::StrToChromaSubsampling(L"4:1:0"), media::ChromaSubsampling::S410);

  // The term hooks take the tables away; the init hooks bring them back.
  media::impl::term_module_raster_image_layout();
  // The tables are shared by the whole process, so they must be back before this test ends. The
  // checks up to the init calls are EXPECT for that reason: an ASSERT would return early and leave
  // later tests without names. The term hooks run in the reverse order of the init hooks below.
  media::impl::term_module_video_codec_type();
  media::impl::term_module_color_space();
  EXPECT_EQ(media::ColorSpaceToStr(ColorSpace::JPEG), L"Undefined");
  EXPECT_EQ(media::ColorSpaceToStr(static_cast<ColorSpace>(8)), L"Undefined");
  EXPECT_EQ(media::StrToColorSpace(L"JPEG"), ColorSpace::Undefined);
  // All bits set is the answer when there is no converter. With the tables up, the same two black
  // pixels give 0x80108010, as the converter test shows.
  EXPECT_EQ(media::BGR2YUYV(ColorSpace::BT_601, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(media::VideoCodecTypeToName(VideoCodecType::BGR24), L"Undefined");
  EXPECT_EQ(media::VideoCodecNameToType(L"BGR24"), VideoCodecType::Undefined);
  EXPECT_EQ(media::ChromaSubsamplingToStr(media::ChromaSubsampling::S420), L"Undefined");
  // Components and layouts fall back to "Unused" here, whereas chroma subsampling, colour spaces
  // and codec types fall back to "Undefined".
  EXPECT_EQ(media::PixelComponentToStr(media::PixelComponent::Y), L"Unused");
  EXPECT_EQ(media::RasterLayoutToStr(media::RasterLayout::Planar), L"Unused");
  EXPECT_EQ(media::StrToRasterLayout(L"Planar"), media::RasterLayout::Unused);
  media::impl::init_module_color_space();
  media::impl::init_module_video_codec_type();
  media::impl::init_module_raster_image_layout();
  // One name from the first table brought back and one from the last show that the init hooks can
  // run again after a term.
  EXPECT_EQ(media::ColorSpaceToStr(ColorSpace::JPEG), L"JPEG");
  EXPECT_EQ(media::RasterLayoutToStr(media::RasterLayout::Planar), L"Planar");
}

TEST(VideoNames, ClassesOfColourSpacesAndCodecTypes) {
  // Undefined counts as a valid colour space and falls in the RGB class, so being valid does not
  // mean that a conversion exists: BGR2YUYV refuses Undefined.
  EXPECT_TRUE(media::IsValidColorSpace(ColorSpace::Undefined));
  EXPECT_TRUE(media::IsRgbColorSpace(ColorSpace::Undefined));
  EXPECT_FALSE(media::IsYuvColorSpace(ColorSpace::RGB));
  EXPECT_TRUE(media::IsYuvColorSpace(ColorSpace::JPEG));
  EXPECT_FALSE(media::IsValidColorSpace(static_cast<ColorSpace>(8)));
  EXPECT_FALSE(media::IsYuvColorSpace(static_cast<ColorSpace>(8)));

  // Classes of every value 0 to 18: valid, raster, RGB pixels, YUV pixels, compressed.
  for (std::uint32_t v = 0; v <= 18; ++v) {
    const auto t = static_cast<VideoCodecType>(v);
    SCOPED_TRACE(v);
    // The classes nest: RGB pixels (1 to 4) and YUV pixels (5 to 12) make up the raster types, and
    // these with the compressed ones (13 to 17) make up the valid types. The loop takes in 0 and
    // 18 to show that both neighbours of the range belong to no class. A new codec type moves
    // these limits.
    EXPECT_EQ(media::IsValidVideoType(t), v >= 1 && v <= 17);
    EXPECT_EQ(media::IsRasterVideoType(t), v >= 1 && v <= 12);
    EXPECT_EQ(media::IsRgbPixelVideoType(t), v >= 1 && v <= 4);
    EXPECT_EQ(media::IsYuvPixelVideoType(t), v >= 5 && v <= 12);
    EXPECT_EQ(media::IsCompressedVideoType(t), v >= 13 && v <= 17);
  }
}

TEST(VideoNames, Bgr2YuyvPicksTheConverterOfTheColourSpace) {
  // Two pixels go into one 32-bit value: luma in bits 0 to 7 and 16 to 23, chroma in the other two
  // bytes. Black has neutral chroma 0x80 and luma 0x10 in the limited range of BT_601, but luma 0
  // in the full range of JPEG. White likewise gives 0xEB (235) against 0xFF (255).
  EXPECT_EQ(media::BGR2YUYV(ColorSpace::BT_601, 0, 0), 0x80108010u);
  EXPECT_EQ(media::BGR2YUYV(ColorSpace::JPEG, 0, 0), 0x80008000u);
  EXPECT_EQ(media::BGR2YUYV(ColorSpace::BT_709, 0xFFFFFF, 0xFFFFFF), 0x80EB80EBu);
  EXPECT_EQ(media::BGR2YUYV(ColorSpace::JPEG, 0xFFFFFF, 0xFFFFFF), 0x80FF80FFu);
  // The pairs mix differing pixels with one pair of equal ones, so that the equalities below are
  // tried on colours and not just on greys.
  const std::vector<std::array<std::uint32_t, 2>> pairs = {
      {0x00FF0000, 0x0000FF00}, {0x123456, 0xABCDEF}, {0x0000FF, 0x0000FF}, {0x808080, 0x102030}};
  for (const auto& [a, b] : pairs) {
    // RGB, Undefined and a value outside the enumeration have no YUV converter, so the result is
    // the all-ones mark whatever the pixels are.
    for (ColorSpace space : {ColorSpace::Undefined, ColorSpace::RGB, static_cast<ColorSpace>(8)}) {
      EXPECT_EQ(media::BGR2YUYV(space, a, b), 0xFFFFFFFFu);
    }
    // FCC gives the same results as BT_601, and SMPTE240 the same as BT_709; they have no
    // coefficients of their own that would show here.
    EXPECT_EQ(media::BGR2YUYV(ColorSpace::FCC, a, b), media::BGR2YUYV(ColorSpace::BT_601, a, b));
    EXPECT_EQ(media::BGR2YUYV(ColorSpace::SMPTE240, a, b), media::BGR2YUYV(ColorSpace::BT_709, a, b));
    EXPECT_EQ(media::BGR2YUYV(ColorSpace::BT_2020, a, b), media::csc2020->BGR2YUYV(a, b));
    // The top byte of either pixel does not count.
    EXPECT_EQ(media::BGR2YUYV(ColorSpace::BT_709, a | 0xFF000000, b | 0x12000000),
              media::BGR2YUYV(ColorSpace::BT_709, a, b));
  }
}

// ---- layouts and formats ----------------------------------------------------------------------

TEST(RasterLayout, CompressedTypesGiveTheEmptyRecord) {
  // The value 40 lies outside the enumeration and is treated like a compressed type. The answer is
  // the address of entry 0 of the shared table and not a null pointer, so callers may read
  // numberOfPlanes without a check.
  for (VideoCodecType t : {VideoCodecType::MPEG2, VideoCodecType::H264AVC, static_cast<VideoCodecType>(40)}) {
    const media::RasterImageLayoutInfo* info = media::GetRasterImageLayoutInfo(t);
    EXPECT_EQ(info, &media::raster_image_layout_data[0]);
    EXPECT_EQ(info->numberOfPlanes, 0u);
    EXPECT_EQ(info->planes[0].bytesPerElement, 0u);
  }
  const media::RasterImageLayoutInfo& nv21 = *media::GetRasterImageLayoutInfo(VideoCodecType::YUV420NV21);
  // In NV21 the Cr byte comes first in each chroma pair. The component order stays Y, Cb, Cr, so
  // it is the offsets that tell NV21 apart: Cb at 1, Cr at 0.
  EXPECT_EQ(nv21.components[1].component, media::PixelComponent::Cb);
  EXPECT_EQ(nv21.components[1].offset, 1u);
  EXPECT_EQ(nv21.components[2].offset, 0u);
  media::RasterImageLayoutInfo info;
  // Set fills a record owned by the caller, and Clear takes it back to the state of the empty
  // table entry. BGRA32 counts alpha as its fourth component.
  info.Set(VideoCodecType::BGRA32);
  EXPECT_EQ(info.numberOfComponents, 4u);
  EXPECT_EQ(info.components[3].component, media::PixelComponent::A);
  info.Clear();
  EXPECT_EQ(info.numberOfPlanes, 0u);
  EXPECT_EQ(info.planes[0].bytesPerElement, 0u);
}

// One row of expectations for a raster type. The length of the outer vector is also the expected
// number of planes. The rows are filled by position, so the order of the fields matters.
struct PlaneTableRow {
  VideoCodecType type;
  std::vector<std::array<std::uint64_t, 2>> at640;  // line size x lines per plane
  std::vector<std::array<std::uint64_t, 2>> at641;
  std::array<std::uint32_t, 2> stored641;  // the image size after rounding
};

TEST(VideoFormat, PlaneTablesOfEveryRasterType) {
  using T = VideoCodecType;
  // Sizes round up to the chroma grid first, and lines carry no padding beyond that. YUV420P at
  // 641 x 481 becomes 642 x 482 with chroma planes of 321 x 241. YUV411P needs a width divisible
  // by 4, hence 644 and 161, but keeps 481 lines. BGR24 has no grid, so a line is 641 * 3 = 1923
  // bytes.
  const std::vector<PlaneTableRow> rows = {
      {T::BGR24, {{1920, 480}}, {{1923, 481}}, {641, 481}},
      {T::RGB24, {{1920, 480}}, {{1923, 481}}, {641, 481}},
      {T::BGRA32, {{2560, 480}}, {{2564, 481}}, {641, 481}},
      {T::RGBA32, {{2560, 480}}, {{2564, 481}}, {641, 481}},
      {T::YUV444P, {{640, 480}, {640, 480}, {640, 480}}, {{641, 481}, {641, 481}, {641, 481}}, {641, 481}},
      {T::YUYV422, {{1280, 480}}, {{1284, 481}}, {642, 481}},
      {T::YUV422P, {{640, 480}, {320, 480}, {320, 480}}, {{642, 481}, {321, 481}, {321, 481}}, {642, 481}},
      {T::YUV420P, {{640, 480}, {320, 240}, {320, 240}}, {{642, 482}, {321, 241}, {321, 241}}, {642, 482}},
      {T::YUV411P, {{640, 480}, {160, 480}, {160, 480}}, {{644, 481}, {161, 481}, {161, 481}}, {644, 481}},
      {T::YUV410P, {{640, 480}, {160, 240}, {160, 240}}, {{644, 482}, {161, 241}, {161, 241}}, {644, 482}},
      {T::YUV420NV12, {{640, 480}, {640, 240}}, {{642, 482}, {642, 241}}, {642, 482}},
      {T::YUV420NV21, {{640, 480}, {640, 240}}, {{642, 482}, {642, 241}}, {642, 482}},
  };
  for (const PlaneTableRow& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    for (const bool odd : {false, true}) {
      const VideoFormat format = Format(row.type, odd ? 641 : 640, odd ? 481 : 480);
      const auto& planes = odd ? row.at641 : row.at640;
      // ASSERT, because the loop below takes its plane indexes from the expected table; with
      // another number of planes its messages would mislead.
      ASSERT_EQ(format.GetNumberOfPlanes(), planes.size());
      // The planes lie one behind the other without gaps. For YUV420P at 640 x 480 the offsets are
      // 0, 307200 and 384000, and the sum after the last plane, 460800, must be the size of the
      // buffer.
      std::uint64_t offset = 0;
      for (std::uint32_t p = 0; p < planes.size(); ++p) {
        EXPECT_EQ(format.GetRequiredPlaneLineSize(p), planes[p][0]) << "plane " << p;
        EXPECT_EQ(format.GetRasterPlaneInfo(p).lines, planes[p][1]) << "plane " << p;
        EXPECT_EQ(format.GetRequiredPlaneSize(p), planes[p][0] * planes[p][1]) << "plane " << p;
        EXPECT_EQ(format.GetPlaneOffset(p), offset) << "plane " << p;
        offset += planes[p][0] * planes[p][1];
      }
      EXPECT_EQ(format.GetRequiredBufferSize(), offset);
      // One plane too many is answered in two ways: the size getters return 0, while
      // GetPlaneOffset throws.
      EXPECT_EQ(format.GetRequiredPlaneSize(static_cast<std::uint32_t>(planes.size())), 0u);
      // No row has more than three planes, so the expected line size of plane 3 is 0 for every
      // type.
      EXPECT_EQ(format.GetRequiredPlaneLineSize(3), planes.size() > 3 ? planes[3][0] : 0u);
      EXPECT_THROW(format.GetPlaneOffset(static_cast<std::uint32_t>(planes.size())), std::exception);
      // 640 x 480 already fits the grid of every type and is stored unchanged; the odd size comes
      // back as the row says.
      const media::RectSize stored =
          odd ? media::RectSize{row.stored641[0], row.stored641[1]} : media::RectSize{640, 480};
      EXPECT_EQ(format.GetPixelSize(), stored);
    }
  }
  // Elements: a YUYV line of 640 pixels is 320 groups of 4 bytes; an NV12 chroma line 320 pairs.
  EXPECT_EQ(Format(T::YUYV422, 640, 480).GetRasterPlaneInfo(0).samplesPerLine, 320u);
  // samplesPerLine counts elements and not bytes: the NV12 chroma line has 640 bytes in elements
  // of two, one Cb and one Cr.
  EXPECT_EQ(Format(T::YUV420NV12, 640, 480).GetRasterPlaneInfo(1).samplesPerLine, 320u);
}

TEST(VideoFormat, ImageSizeRoundsUpToTheLayoutInEitherOrder) {
  VideoFormat format = Format(VideoCodecType::YUV420P, 640, 480);
  // The setter rounds at once by the codec type in force, so 641 is stored as 642.
  format.SetWidth(641);
  EXPECT_EQ(format.GetPixelWidth(), 642u);
  format.SetCodecType(VideoCodecType::BGR24);  // rounding is not undone
  EXPECT_EQ(format.GetPixelWidth(), 642u);

  // The width comes before the codec type in one format and after it in the other. Both setters
  // must therefore round, or the two would end with different widths.
  VideoFormat a, b;
  a.SetHeight(480), b.SetHeight(480);
  a.SetWidth(641);
  a.SetCodecType(VideoCodecType::YUV420P);
  b.SetCodecType(VideoCodecType::YUV420P);
  b.SetWidth(641);
  EXPECT_EQ(a.GetPixelWidth(), 642u);
  EXPECT_EQ(b.GetPixelWidth(), 642u);

  // A frame beyond 64 bits, or a size that cannot be rounded within 32 bits, has no layout.
  const VideoFormat huge = Format(VideoCodecType::BGRA32, 0xFFFFFFFF, 0xFFFFFFFF);
  // A line takes almost 2^34 bytes and there are almost 2^32 lines, so the frame needs about 2^66
  // bytes. The format then reports no planes and size 0 instead of a wrapped number.
  EXPECT_EQ(huge.GetNumberOfPlanes(), 0u);
  EXPECT_EQ(huge.GetRequiredBufferSize(), 0u);
  // The next even width would be 2^32, which does not fit in 32 bits. The width stays as given and
  // the layout is left empty, so a caller has to look at the planes and not at the width.
  const VideoFormat unroundable = Format(VideoCodecType::YUV420P, 0xFFFFFFFF, 2);
  EXPECT_EQ(unroundable.GetNumberOfPlanes(), 0u);
  EXPECT_EQ(unroundable.GetPixelWidth(), 0xFFFFFFFFu);
}

TEST(VideoFormat, ValidityAndCompressedFormats) {
  EXPECT_FALSE(VideoFormat().IsValidVideoFormat());
  EXPECT_TRUE(Format(VideoCodecType::RGB24, 640, 480).IsValidVideoFormat());
  // A rate is invalid when its denominator is 0, whether the numerator is 0 or not.
  EXPECT_FALSE(Format(VideoCodecType::RGB24, 640, 480, NaturalRatio32(0, 0)).IsValidVideoFormat());
  EXPECT_FALSE(Format(VideoCodecType::RGB24, 640, 480, NaturalRatio32(1, 0)).IsValidVideoFormat());
  EXPECT_FALSE(Format(VideoCodecType::RGB24, 0, 480).IsValidVideoFormat());
  // 18 is one past the last codec type.
  EXPECT_FALSE(Format(static_cast<VideoCodecType>(18), 640, 480).IsValidVideoFormat());

  // A compressed format is valid without any layout. The size getters answer 0, but
  // GetRasterPlaneInfo throws, so callers check the number of planes first.
  const VideoFormat h264 = Format(VideoCodecType::H264AVC, 1920, 1080);
  EXPECT_TRUE(h264.IsValidVideoFormat());
  EXPECT_TRUE(h264.IsCompressedVideoFormat());
  EXPECT_FALSE(h264.IsRasterVideoFormat());
  EXPECT_EQ(h264.GetNumberOfPlanes(), 0u);
  EXPECT_EQ(h264.GetRequiredBufferSize(), 0u);
  EXPECT_THROW(h264.GetRasterPlaneInfo(0), std::exception);
  EXPECT_EQ(h264.GetRasterLayout(), media::RasterLayout::Unused);
  // For H264AVC the factory gives back no parameter record.
  EXPECT_FALSE(VideoFormat::CreateCodecParameters(VideoCodecType::H264AVC));
}

TEST(VideoFormat, EqualityIgnoresColourSpaceAndComparesRatesByValue) {
  const VideoFormat base = Format(VideoCodecType::YUV420P, 640, 480);
  // Each case is compared with the base format; the name shows up in the message when the
  // comparison goes the wrong way.
  struct Case {
    const char* name;
    VideoFormat other;
    bool equal;
  };
  // 2/50 equals 1/25 by value. 0/0 also counts as equal to 1/25 although such a format is invalid,
  // so equality says nothing about validity. The sizes 642 and 482 are already even, so YUV420P
  // keeps them and they differ from the base.
  const std::vector<Case> cases = {
      {"other colour space", Format(VideoCodecType::YUV420P, 640, 480, {1, 25}, ColorSpace::JPEG), true},
      {"2/50", Format(VideoCodecType::YUV420P, 640, 480, {2, 50}), true},
      {"0/0", Format(VideoCodecType::YUV420P, 640, 480, {0, 0}), true},
      {"1/30", Format(VideoCodecType::YUV420P, 640, 480, {1, 30}), false},
      {"codec", Format(VideoCodecType::YUV422P, 640, 480), false},
      {"width", Format(VideoCodecType::YUV420P, 642, 480), false},
      {"height", Format(VideoCodecType::YUV420P, 640, 482), false},
  };
  for (const Case& c : cases) EXPECT_EQ(base == c.other, c.equal) << c.name;
  // A clone shares the record, and equals.
  VideoFormat withRecord = base;
  // The base has no record, so the presence of one is enough to make the formats unequal. The
  // record comes from an audio codec, which the setter takes as well.
  withRecord.SetCodecSpecificPars(media::AudioFormat::CreateCodecParameters(media::AudioCodecType::MP3));
  EXPECT_FALSE(base == withRecord);
  EXPECT_TRUE(*withRecord.Clone() == withRecord);
  EXPECT_EQ(withRecord.Clone()->GetCodecSpecificParameters(), withRecord.GetCodecSpecificParameters());
}

TEST(VideoFormat, JsonRoundTripAndForgivingReads) {
  // The width 641 is rounded to 642 on setup, and it is the stored 642 that goes into the JSON.
  const VideoFormat written = Format(VideoCodecType::YUV420P, 641, 480, {1001, 30000}, ColorSpace::BT_709);
  JSON::Value json;
  json.SetTypeObject();
  written.GetToJson(json);
  // The rate is written as an array of numerator and denominator, unreduced. There is no CodecPars
  // key because the format has no record.
  EXPECT_EQ(json.GetString(),
            L"{\"CodecType\":\"YUV420P\",\"ColorsSp\":\"BT_709\",\"FrameRate\":[1001,30000],\"Height\":480,"
            L"\"Width\":642}");
  VideoFormat read;
  EXPECT_TRUE(read.SetFromJson(json));
  EXPECT_TRUE(read == written);
  // Equality ignores the colour space and compares rates by value, so both the colour space and
  // the exact numerator need checks of their own.
  EXPECT_EQ(read.GetColorSpace(), ColorSpace::BT_709);
  EXPECT_EQ(read.GetRequiredBufferSize(), written.GetRequiredBufferSize());
  EXPECT_EQ(read.GetFrameRate().numerator, 1001u);

  // The expected state after reading one text, including the texts for which the read reports
  // false.
  struct Case {
    const wchar_t* text;
    bool result;
    VideoCodecType type;
    NaturalRatio32 rate;
    std::uint32_t width;
  };
  // A wrong kind of value, or a number out of range, makes the result false but does not stop the
  // reading: with a codec of 7, the width 4 still arrives. An unknown name such as "rgb24", or a
  // rate that is not an array of two, leaves the default and the result stays true. 4294967296 is
  // 2^32, one more than a 32-bit field holds.
  const std::vector<Case> cases = {
      {L"{\"CodecType\":\"RGB24\",\"FrameRate\":25,\"Width\":4,\"Height\":2}", true, VideoCodecType::RGB24, {}, 4},
      {L"{\"CodecType\":\"RGB24\",\"FrameRate\":[1,25,3],\"Width\":4}", true, VideoCodecType::RGB24, {}, 4},
      {L"{\"CodecType\":\"rgb24\",\"FrameRate\":[1,25]}", true, VideoCodecType::Undefined, {1, 25}, 0},
      {L"{\"CodecType\":7,\"FrameRate\":[1,25],\"Width\":4}", false, VideoCodecType::Undefined, {1, 25}, 4},
      {L"{\"CodecType\":\"RGB24\",\"FrameRate\":[1,4294967296],\"Width\":4}", false, VideoCodecType::RGB24, {}, 4},
      {L"{\"CodecType\":\"RGB24\",\"FrameRate\":[-1,25],\"Width\":4}", false, VideoCodecType::RGB24, {}, 4},
      {L"{\"CodecType\":\"RGB24\",\"Width\":-4,\"Height\":2}", false, VideoCodecType::RGB24, {}, 0},
      {L"{\"CodecType\":\"RGB24\",\"Width\":4.5,\"ColorsSp\":[]}", false, VideoCodecType::RGB24, {}, 0},
      {L"{\"CodecType\":\"H264AVC\",\"CodecPars\":{\"x\":1}}", true, VideoCodecType::H264AVC, {}, 0},
      {L"[1,2]", false, VideoCodecType::Undefined, {}, 0},
      {L"\"RGB24\"", false, VideoCodecType::Undefined, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    // The format starts out as BGR24, 8 x 8 at 1/25, so a key missing from the text shows whether
    // its field went back to the default. Text that is no object resets the fields too, and
    // reports false.
    VideoFormat format = Format(VideoCodecType::BGR24, 8, 8);
    bool result = false;
    // Bad content has to come back as false and not as an exception.
    ASSERT_NO_THROW(result = format.SetFromJson(Parsed(c.text)));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(format.GetCodecType(), c.type);
    EXPECT_EQ(format.GetFrameRate().numerator, c.rate.numerator);
    EXPECT_EQ(format.GetFrameRate().denominator, c.rate.denominator);
    EXPECT_EQ(format.GetPixelWidth(), c.width);
    EXPECT_FALSE(format.GetCodecSpecificParameters());
  }
}

TEST(VideoFormat, DescriptionTexts) {
  struct Case {
    VideoFormat format;
    std::wstring text;
  };
  // The rate is printed as frames per second, the inverse of the stored duration; 30000/1001 is
  // about 29.97 and comes out as "30.". RGB formats leave out subsampling, colour space and
  // layout, and compressed ones end after the rate. An invalid codec type gives no text, but an
  // invalid rate does not suppress the rest. The texts that are not empty end in a blank, which
  // belongs to the comparison.
  const std::vector<Case> cases = {
      {Format(VideoCodecType::YUV420P, 640, 480, {1, 25}, ColorSpace::BT_709),
       L"YUV420P 640x480 25Hz YUV raster 4:2:0 BT_709 Planar 3planes 3components "},
      {Format(VideoCodecType::BGR24, 320, 240, {0, 0}), L"BGR24 320x240 *invalid* FPS RGB raster 1planes 3components "},
      {Format(VideoCodecType::YUYV422, 720, 576, {1001, 30000}, ColorSpace::JPEG),
       L"YUYV422 720x576 30.Hz YUV raster 4:2:2 JPEG Single 1planes 1components "},
      {Format(VideoCodecType::H264AVC, 1920, 1080, {1, 50}), L"H264AVC 1920x1080 50Hz "},
      {VideoFormat(), L""},
      {Format(static_cast<VideoCodecType>(18), 640, 480), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.format.GetCodecDecriptionString(), c.text);
}

}  // namespace
