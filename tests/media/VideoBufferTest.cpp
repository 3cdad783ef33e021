// Video buffers: allocation per create type, set-up and memory, positions, plane queries,
// copies between buffers, pictures put from caller planes (against a pixel-by-pixel model, with
// source planes of exactly stride x lines and every other frame byte a sentinel), and colour
// fills per layout and colour space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp/DspTestSupport.h"
#include "media/video/VideoBuffer.h"

namespace {

using dsptest::kSentinel;
using media::ColorSpace;
using media::FrameCounter;
using media::VideoBuffer;
using media::VideoBufferPtr;
using media::VideoCodecType;
using media::VideoFormat;
using media::VideoPosition;
using CreateType = VideoBuffer::CreateType;
using Bytes = std::vector<unsigned char>;

// The rate is the duration of one frame in seconds, so the default {1, 25} means 25 frames a
// second. Passing {0, 0} makes a format for which Allocate refuses a RasterFrame.
std::shared_ptr<VideoFormat> Format(VideoCodecType type, std::uint32_t width, std::uint32_t height,
                                    ColorSpace space = ColorSpace::BT_601, ratio::NaturalRatio32 rate = {1, 25}) {
  auto format = std::make_shared<VideoFormat>();
  format->Setup(type, rate, width, height, space);
  return format;
}

// Returns a copy of the whole data area, so a snapshot taken before a call is not changed by it.
Bytes FrameBytes(const VideoBuffer& buffer) {
  return Bytes(buffer.GetBufferMemoryPtr(), buffer.GetBufferMemoryPtr() + buffer.GetBufferSize());
}

// ---- creation and set-up ------------------------------------------------------------------------

TEST(VideoBuffer, AllocationPerCreateType) {
  // The create type has to agree with the kind of format: the raster types need a pixel format and
  // Compressed a compressed one, while Unspecified goes with either.
  const auto raster = Format(VideoCodecType::YUV420P, 64, 48);
  const auto compressed = Format(VideoCodecType::H264AVC, 64, 48);
  struct Case {
    std::shared_ptr<VideoFormat> format;
    CreateType type;
    bool made;
    std::size_t size;
  };
  // A YUV420P frame of 64 x 48 takes 3072 luma bytes and twice 768 chroma bytes, 4608 in all. The
  // cast value 9 behaves like Unspecified. A {0, 0} rate or a null format yields no buffer.
  const std::vector<Case> cases = {
      {raster, CreateType::RasterFrame, true, 64 * 48 * 3 / 2},
      {raster, CreateType::RasterEmpty, true, 0},
      {raster, CreateType::Unspecified, true, 0},
      {raster, static_cast<CreateType>(9), true, 0},
      {raster, CreateType::Compressed, false, 0},
      {compressed, CreateType::Compressed, true, 0},
      {compressed, CreateType::Unspecified, true, 0},
      {compressed, CreateType::RasterFrame, false, 0},
      {compressed, CreateType::RasterEmpty, false, 0},
      {Format(VideoCodecType::YUV420P, 64, 48, ColorSpace::BT_601, {0, 0}), CreateType::RasterFrame, false, 0},
      {nullptr, CreateType::Unspecified, false, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const VideoBufferPtr buffer = VideoBuffer::Allocate(c.format, c.type);
    ASSERT_EQ(static_cast<bool>(buffer), c.made);
    // A refused case has no buffer to look at, and the checks below would dereference null.
    if (!buffer) continue;
    EXPECT_TRUE(buffer->IsValidVideoBuffer());
    EXPECT_EQ(buffer->GetBufferSize(), c.size);
    EXPECT_EQ(buffer->GetVideoPosition(), VideoPosition(0, {1, 25}));
    // The buffer holds the caller's own format object, unlike the overload below that takes a
    // reference.
    EXPECT_EQ(buffer->GetVideoFormatPtr(), c.format);
  }
  // By reference: a clone of the format.
  const VideoBufferPtr cloned = VideoBuffer::Allocate(*raster, CreateType::RasterFrame);
  ASSERT_TRUE(cloned);
  EXPECT_NE(cloned->GetVideoFormatPtr(), raster);
  EXPECT_TRUE(*cloned->GetVideoFormatPtr() == *raster);
  // A payload size: compressed formats only.
  const VideoBufferPtr payload = VideoBuffer::Allocate(compressed, std::size_t{1000});
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->GetBufferSize(), 1000u);
  EXPECT_TRUE(payload->IsCompressedVideoBuffer());
  EXPECT_FALSE(VideoBuffer::Allocate(raster, std::size_t{1000}));
  EXPECT_TRUE(VideoBuffer::Allocate(*compressed, std::size_t{0}));
}

// There are two kinds of refusal. A create type that does not suit a raster format throws, while a
// compressed format for a raster frame, or a payload size for a raster format, returns false.
// Either way the format, the position and the 384 bytes stay. Allocate differs here: it accepts
// Unspecified with a raster format.
TEST(VideoBuffer, SetupRefusesBeforeChangingAnything) {
  const auto raster = Format(VideoCodecType::BGR24, 16, 8);
  const VideoBufferPtr buffer = VideoBuffer::Allocate(raster, CreateType::RasterFrame);
  ASSERT_TRUE(buffer);
  // A counter other than 0 is needed to notice a partial set-up, since a successful one puts it
  // back to 0.
  buffer->SetVideoPositionCounter(5);
  const auto other = Format(VideoCodecType::RGB24, 32, 8);
  for (CreateType type : {CreateType::Compressed, CreateType::Unspecified}) {
    EXPECT_THROW(buffer->SetupVideoBuffer(other, type), std::invalid_argument);
  }
  EXPECT_FALSE(buffer->SetupVideoBuffer(Format(VideoCodecType::H264AVC, 16, 8), CreateType::RasterFrame));
  EXPECT_FALSE(buffer->SetupVideoBuffer(raster, std::size_t{10}));  // not compressed
  EXPECT_EQ(buffer->GetVideoFormatPtr(), raster);
  EXPECT_EQ(buffer->GetVideoPositionCounter(), FrameCounter(5));
  EXPECT_EQ(buffer->GetBufferSize(), 16u * 8 * 3);

  EXPECT_TRUE(buffer->SetupVideoBuffer(other, CreateType::RasterEmpty));
  EXPECT_EQ(buffer->GetBufferSize(), 0u);
  EXPECT_EQ(buffer->GetVideoPositionCounter(), FrameCounter(0));
  EXPECT_TRUE(buffer->SetupVideoBuffer(other, CreateType::RasterFrame));
  EXPECT_EQ(buffer->GetBufferSize(), 32u * 8 * 3);
}

TEST(VideoBuffer, MemoryReleaseCleanupAndReset) {
  const VideoBufferPtr buffer = VideoBuffer::Allocate(Format(VideoCodecType::YUV420P, 16, 8), CreateType::RasterFrame);
  ASSERT_TRUE(buffer);
  ASSERT_NE(buffer->GetPlaneMemoryPtr(2), nullptr);
  // Plane 1 starts right after the 16 x 8 luma bytes, at 128.
  EXPECT_EQ(buffer->GetPlaneMemoryPtr(1), buffer->GetBufferMemoryPtr() + 128);
  EXPECT_THROW(buffer->GetPlaneMemoryPtr(3), std::out_of_range);

  // Releasing drops the bytes but keeps the format, so the width can still be asked for and memory
  // can be given again.
  buffer->ReleaseDataBuffer();
  EXPECT_TRUE(buffer->IsValidVideoBuffer());
  EXPECT_EQ(buffer->GetPixelWidth(), 16u);
  EXPECT_EQ(buffer->GetPlaneMemoryPtr(0), nullptr);
  EXPECT_EQ(buffer->GetPlaneMemoryPtr(3), nullptr);  // no data: no index check

  // The start of a plane is what counts against the data size. Plane 0 starts at 0 and gets a
  // pointer although its 128 bytes do not fit in 10; plane 1 starts at 128 and gets null. A
  // non-null pointer is therefore no promise of a whole plane.
  ASSERT_TRUE(buffer->SetDataBufferSize(10));  // shorter than one frame
  EXPECT_NE(buffer->GetPlaneMemoryPtr(0), nullptr);
  EXPECT_EQ(buffer->GetPlaneMemoryPtr(1), nullptr);  // past the data

  // Reset clears the format and the size but leaves the allocation for reuse. Cleanup gives up the
  // allocation too.
  buffer->ResetVideoBuffer();
  EXPECT_FALSE(buffer->IsValidVideoBuffer());
  EXPECT_EQ(buffer->GetBufferSize(), 0u);
  EXPECT_NE(buffer->GetBufferPtr()->GetMemorySize(), 0u);  // storage kept
  buffer->CleanupVideoBuffer();
  EXPECT_EQ(buffer->GetBufferPtr()->GetMemorySize(), 0u);
  EXPECT_EQ(buffer->GetPixelWidth(), 0u);
  EXPECT_EQ(buffer->GetVideoCodecType(), VideoCodecType::Undefined);
  EXPECT_EQ(buffer->GetVideoPosition(), VideoPosition());
  // Plane queries need a raster format.
  EXPECT_THROW(buffer->GetPlaneLineSize(0), std::logic_error);
  EXPECT_THROW(buffer->GetPlaneSize(0), std::logic_error);
  EXPECT_THROW(buffer->GetFormatBufferSize(), std::logic_error);
  // The format is checked before the data: without a format this throws, whereas the released
  // buffer above, which still had one, returned null.
  EXPECT_THROW(buffer->GetPlaneMemoryPtr(0), std::logic_error);
  // This buffer has a format and 4 bytes, yet a compressed format has no planes to measure.
  const VideoBufferPtr h264 = VideoBuffer::Allocate(Format(VideoCodecType::H264AVC, 16, 8), std::size_t{4});
  EXPECT_THROW(h264->GetPlaneSize(0), std::logic_error);
}

TEST(VideoBuffer, Positions) {
  // Without a format there is no frame period, so the times are defaults. The rate's denominator
  // is 1, not 0, and can still be divided by.
  const VideoBufferPtr bare = VideoBuffer::Allocate();
  EXPECT_EQ(bare->GetBufferDuration(), VideoPosition());
  EXPECT_EQ(bare->GetFormatFrameRate().denominator, 1u);
  EXPECT_EQ(bare->GetEndingVideoPosition(), VideoPosition());
  EXPECT_FALSE(bare->SetVideoPosition(1.0));  // no period yet

  const VideoBufferPtr buffer = VideoBuffer::Allocate(Format(VideoCodecType::RGB24, 4, 4), CreateType::RasterEmpty);
  // Frame 7 begins at 7/25 s, which is 0.28 s, and ends where frame 8 begins.
  buffer->SetVideoPositionCounter(7);
  EXPECT_EQ(buffer->GetEndingVideoPosition(), VideoPosition(8, {1, 25}));
  EXPECT_EQ(buffer->GetBufferDuration(), VideoPosition(1, {1, 25}));
  EXPECT_DOUBLE_EQ(buffer->GetVideoPositionSeconds(), 0.28);
  EXPECT_EQ(buffer->GetVideoPositionMillisecs(), 280);
  // From audio: 1.5 s at 48 kHz is frame 37.5, rounded down.
  EXPECT_TRUE(buffer->SetVideoPosition(media::AudioPosition(72000, 48000)));
  EXPECT_EQ(buffer->GetVideoPositionCounter(), FrameCounter(37));
  // 0.1 s is 2.5 frames. From 37 this gives 39.5, rounded down to 39. The half frame dropped from
  // 37.5 above is not carried along, or the result would be 40.
  buffer->AddVideoPosition(0.1);
  EXPECT_EQ(buffer->GetVideoPositionCounter(), FrameCounter(39));
  // 39 - 9 leaves frame 30, and 30/25 s is 1200000 microseconds.
  buffer->AddVideoPositionCounter(-9);
  EXPECT_EQ(buffer->GetVideoPositionMicrosecs(), 1200000);
}

// ---- pixels between buffers ---------------------------------------------------------------------

TEST(VideoBuffer, CopiesBetweenBuffersOfOneLayoutOnly) {
  const auto yuv = Format(VideoCodecType::YUV420P, 16, 8);
  const VideoBufferPtr source = VideoBuffer::Allocate(yuv, CreateType::RasterFrame);
  // Each of the 192 bytes holds its own index, which fits in a byte, so a misplaced byte shows.
  for (std::size_t i = 0; i < source->GetBufferSize(); ++i)
    source->GetBufferMemoryPtr()[i] = static_cast<unsigned char>(i);

  const VideoBufferPtr bgr = VideoBuffer::Allocate(Format(VideoCodecType::BGR24, 16, 8), CreateType::RasterFrame);
  bgr->MakeBlack();
  const VideoBufferPtr wider = VideoBuffer::Allocate(Format(VideoCodecType::YUV420P, 18, 8), CreateType::RasterFrame);
  wider->MakeBlack();
  // One target differs in codec, the other in width alone; either is enough for the copy to do
  // nothing.
  for (const VideoBufferPtr& target : {bgr, wider}) {
    const Bytes before = FrameBytes(*target);
    target->CopyVideoPixelsFrom(*source);
    EXPECT_EQ(FrameBytes(*target), before);
  }

  // Codec and size match, and that is enough: the colour space differs, but the bytes are taken as
  // they are, without conversion. The target starts with no memory, so the copy has to size the
  // frame first.
  const VideoBufferPtr same =
      VideoBuffer::Allocate(Format(VideoCodecType::YUV420P, 16, 8, ColorSpace::JPEG), CreateType::RasterEmpty);
  // The position does not travel with the pixels: 3 is still there after the copy, although the
  // source is at 0.
  same->SetVideoPositionCounter(3);
  same->CopyVideoPixelsFrom(*source);
  EXPECT_EQ(FrameBytes(*same), FrameBytes(*source));
  EXPECT_EQ(same->GetVideoPositionCounter(), FrameCounter(3));
  same->CopyVideoPixelsFrom(*same);
  EXPECT_EQ(FrameBytes(*same), FrameBytes(*source));

  // Two buffers of one memory object see each other's changes.
  const VideoBufferPtr twin = VideoBuffer::Allocate(*source);
  EXPECT_EQ(twin->GetVideoPosition(), source->GetVideoPosition());
  twin->GetPlaneMemoryPtr(2)[0] = 0xEE;
  EXPECT_EQ(source->GetPlaneMemoryPtr(2)[0], 0xEE);
  // Source and target are the same memory here, so the copy has to leave it as it is.
  twin->CopyVideoPixelsFrom(*source);
  EXPECT_EQ(source->GetPlaneMemoryPtr(2)[0], 0xEE);
}

// ---- pictures from caller planes ----------------------------------------------------------------

struct Picture {
  std::vector<Bytes> planes;  // each exactly stride x lines
  // Bytes from one line to the next, padding included, under the same index as the plane.
  std::vector<std::uint32_t> strides;
};

// Source planes for a picture of the codec, each line padded by `pad` bytes, every byte
// distinct enough to show where it went.
Picture MakePicture(VideoCodecType codec, std::uint32_t width, std::uint32_t height, std::uint32_t pad) {
  // The pointer is used without a check, so the codec must be one that has a raster layout.
  const media::RasterImageLayoutInfo& layout = *media::GetRasterImageLayoutInfo(codec);
  Picture picture;
  for (std::uint32_t p = 0; p < layout.numberOfPlanes; ++p) {
    const auto& d = layout.planes[p];
    // Both divisions round up, so a partly covered element is still present: 5 pixels at divisor 2
    // give (5 + 1) / 2 = 3 elements. Pictures of odd size, whether refused or snapped, thus have
    // complete planes.
    const std::uint32_t lineBytes = (width + d.horizontalDivisor - 1) / d.horizontalDivisor * d.bytesPerElement;
    const std::uint32_t lines = (height + d.verticalDivisor - 1) / d.verticalDivisor;
    picture.strides.push_back(lineBytes + pad);
    Bytes plane(std::size_t{lineBytes + pad} * lines);
    // Values run from 1 to 251. As 7 and 251 share no factor, a plane repeats only after 251
    // bytes, and 31 shifts the pattern from plane to plane.
    for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<unsigned char>(1 + (i * 7 + p * 31) % 251);
    picture.planes.push_back(std::move(plane));
  }
  return picture;
}

// The frame the put must leave: the sentinel frame with every source element that lands inside
// the frame copied to its place, element by element.
Bytes Expected(const VideoFormat& format, const Picture& picture, std::uint32_t width, std::uint32_t height,
               std::int32_t left, std::int32_t top) {
  // Starting from the sentinel makes the model strict outside the picture as well: a stray write
  // there is a difference.
  Bytes frame(format.GetRequiredBufferSize(), kSentinel);
  const media::RasterImageLayoutInfo& layout = format.GetRasterImageLayoutInfo();
  const std::int64_t frameW = format.GetPixelWidth(), frameH = format.GetPixelHeight();
  for (std::uint32_t p = 0; p < layout.numberOfPlanes; ++p) {
    const auto& d = layout.planes[p];
    const std::int64_t h = d.horizontalDivisor, v = d.verticalDivisor, b = d.bytesPerElement;
    // The loops count elements, not pixels. Division rounds down here, so a size that is no
    // multiple of the divisor would lose its last part; callers pass sizes that are multiples or
    // already snapped.
    for (std::int64_t ey = 0; ey < height / v; ++ey) {
      for (std::int64_t ex = 0; ex < width / h; ++ex) {
        // The frame pixel at which the element starts. With left -6 and divisor 2, elements 0 to 2
        // fall at -6, -4 and -2 and are dropped, and element 3 lands at 0.
        const std::int64_t x = left + ex * h, y = top + ey * v;
        // This has to come before the offset is worked out, because a negative place turned
        // unsigned would index far outside the frame.
        if (x < 0 || y < 0 || x >= frameW || y >= frameH) continue;
        const auto to = format.GetPlaneOffset(p) +
                        static_cast<std::uint64_t>(
                            (y / v) * static_cast<std::int64_t>(format.GetRequiredPlaneLineSize(p)) + (x / h) * b);
        const auto from = static_cast<std::size_t>(ey * picture.strides[p] + ex * b);
        std::memcpy(&frame[to], &picture.planes[p][from], static_cast<std::size_t>(b));
      }
    }
  }
  return frame;
}

// One row of the put test. Left and top are signed because a picture may start outside the frame;
// result is what the put should return.
struct PutCase {
  const char* name;
  VideoCodecType codec;
  std::uint32_t width, height;
  std::int32_t left, top;
  bool snap;
  bool result;
  // What the put copies after snapping (0: as given); the model places that much.
  std::uint32_t copiedWidth = 0, copiedHeight = 0;
};

TEST(VideoBuffer, PutsPicturesClippedToTheFrame) {
  using T = VideoCodecType;
  // Without snap, sizes and offsets must be multiples of the layout's divisors: YUV411P takes
  // width 12 but not 6, and YUV420P refuses left 1. With snap the sizes are rounded down, as 15 x
  // 7 to 12 x 6 in YUV410P. A picture wholly outside the frame, or rounded down to nothing, still
  // gives true, since nothing is left to copy.
  const std::vector<PutCase> cases = {
      {"inside", T::YUV420P, 16, 8, 4, 2, false, true},
      {"whole frame", T::YUV420P, 32, 24, 0, 0, false, true},
      {"negative left and top", T::YUV420P, 16, 8, -6, -4, false, true},
      {"left -2, width 4: two columns at column 0", T::YUV420P, 4, 2, -2, 0, false, true},
      {"past the right and bottom edges", T::YUV420P, 16, 16, 24, 20, false, true},
      {"larger than the frame on every side", T::YUV420P, 48, 40, -8, -8, false, true},
      {"left at the frame's width", T::YUV420P, 4, 2, 32, 0, false, true},
      {"top at the frame's height", T::YUV420P, 4, 2, 0, 24, false, true},
      {"skipped part covers the width", T::YUV420P, 4, 2, -4, 0, false, true},
      {"odd width", T::YUV420P, 5, 4, 0, 0, false, false},
      {"odd width snapped", T::YUV420P, 5, 3, 2, 2, true, true, 4, 2},
      {"odd left", T::YUV420P, 4, 2, 1, 0, false, false},
      {"odd top", T::YUV420P, 4, 2, 0, -1, false, false},
      {"snapped to nothing", T::YUV420P, 1, 1, 0, 0, true, true, 0, 0},
      {"BGR24 odd sizes", T::BGR24, 7, 5, 3, -1, false, true},
      {"BGRA32 clipped", T::BGRA32, 9, 9, 28, 20, false, true},
      {"YUYV422", T::YUYV422, 10, 3, -4, 1, false, true},
      {"YUYV422 odd left", T::YUYV422, 10, 3, 3, 1, false, false},
      {"YUV444P", T::YUV444P, 5, 7, 29, 19, false, true},
      {"YUV422P", T::YUV422P, 6, 5, 2, 21, false, true},
      {"YUV411P", T::YUV411P, 12, 3, -4, 2, false, true},
      {"YUV411P width 6", T::YUV411P, 6, 3, 0, 0, false, false},
      {"YUV410P", T::YUV410P, 12, 6, 4, -2, false, true},
      {"YUV410P snapped", T::YUV410P, 15, 7, 4, 2, true, true, 12, 6},
      {"NV12", T::YUV420NV12, 10, 6, 24, 20, false, true},
      {"NV21 negative", T::YUV420NV21, 10, 6, -2, -2, false, true},
  };
  for (const PutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame is 32 x 24 in every row, which is why left 32 and top 24 in the table lie just
    // outside it.
    const auto format = Format(c.codec, 32, 24);
    const VideoBufferPtr buffer = VideoBuffer::Allocate(format, CreateType::RasterFrame);
    ASSERT_TRUE(buffer);
    std::memset(buffer->GetBufferMemoryPtr(), kSentinel, buffer->GetBufferSize());
    // The padding of 3 makes the stride differ from the line length; a put that took the lines as
    // packed would slip by 3 bytes a line.
    const Picture picture = MakePicture(c.codec, c.width, c.height, 3);
    std::vector<const unsigned char*> planes;
    for (const Bytes& plane : picture.planes) planes.push_back(plane.data());
    EXPECT_EQ(buffer->PutVideoPixelsToBuffer(c.codec, planes.data(), picture.strides.data(), c.width, c.height, c.left,
                                             c.top, c.snap),
              c.result);
    // In a snap row the copied sizes are taken as they stand, so the 0 x 0 of "snapped to nothing"
    // makes the model leave the frame alone.
    const std::uint32_t w = c.snap ? c.copiedWidth : c.width, h = c.snap ? c.copiedHeight : c.height;
    // A refused put must not have written a byte, so the model is then the sentinel alone.
    const Bytes expected =
        c.result ? Expected(*format, picture, w, h, c.left, c.top) : Bytes(format->GetRequiredBufferSize(), kSentinel);
    EXPECT_EQ(FrameBytes(*buffer), expected);
  }
}

TEST(VideoBuffer, PutRefusesPlanesAndCallsThatDoNotFit) {
  const auto format = Format(VideoCodecType::YUV420P, 32, 24);
  const VideoBufferPtr buffer = VideoBuffer::Allocate(format, CreateType::RasterFrame);
  std::memset(buffer->GetBufferMemoryPtr(), kSentinel, buffer->GetBufferSize());
  // With no padding, strides 8, 4 and 4 are the smallest that hold an 8 x 4 picture, so lowering
  // one makes it too short.
  const Picture picture = MakePicture(VideoCodecType::YUV420P, 8, 4, 0);
  const unsigned char* planes[] = {picture.planes[0].data(), picture.planes[1].data(), picture.planes[2].data()};
  const unsigned char* missing[] = {picture.planes[0].data(), nullptr, picture.planes[2].data()};
  std::uint32_t strides[] = {8, 4, 4};
  const std::uint32_t zeroStride[] = {8, 0, 4};
  const std::uint32_t shortStride[] = {8, 3, 4};  // one chroma line is 4 bytes

  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, missing, strides, 8, 4, 0, 0, false));
  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, zeroStride, 8, 4, 0, 0, false));
  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, shortStride, 8, 4, 0, 0, false));
  // The codec must be the buffer's own. YUV422P has three planes as well, but its chroma planes
  // would need 4 lines where these have 2.
  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV422P, planes, strides, 8, 4, 0, 0, false));
  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, nullptr, strides, 8, 4, 0, 0, false));
  EXPECT_FALSE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, nullptr, 8, 4, 0, 0, false));
  // One look after the six calls is enough, since the buffer was filled once and should still be
  // untouched.
  EXPECT_EQ(FrameBytes(*buffer), Bytes(buffer->GetBufferSize(), kSentinel));
  // Nothing to copy is acceptable.
  EXPECT_TRUE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, strides, 0, 4, 0, 0, false));
  // The null plane refused above is accepted here: an empty size is settled before the planes are
  // looked at.
  EXPECT_TRUE(buffer->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, missing, strides, 8, 0, 0, 0, false));

  const VideoBufferPtr bare = VideoBuffer::Allocate();
  EXPECT_FALSE(bare->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, strides, 8, 4, 0, 0, false));
  const VideoBufferPtr h264 = VideoBuffer::Allocate(Format(VideoCodecType::H264AVC, 32, 24), std::size_t{16});
  // The codec matches the buffer's, but a compressed format has no planes to put into.
  EXPECT_FALSE(h264->PutVideoPixelsToBuffer(VideoCodecType::H264AVC, planes, strides, 8, 4, 0, 0, false));

  // A frame that cannot be sized is refused and nothing is written.
  const VideoBufferPtr empty = VideoBuffer::Allocate(format, CreateType::RasterEmpty);
  // The replacement stays in force until the second call puts the old allocator back, so that call
  // must be reached. For this reason the check in between is EXPECT, not ASSERT.
  const auto previous = media::SetAlignedMallocForTest([](unsigned long, unsigned long) -> void* { return nullptr; });
  EXPECT_FALSE(empty->PutVideoPixelsToBuffer(VideoCodecType::YUV420P, planes, strides, 8, 4, 0, 0, false));
  // A fill needs a frame too, so it meets the same allocation failure and has to return without
  // writing.
  empty->MakeBlack();
  media::SetAlignedMallocForTest(previous);
  EXPECT_EQ(empty->GetBufferSize(), 0u);
  EXPECT_EQ(empty->GetBufferMemoryPtr(), nullptr);
}

// ---- colour fills ---------------------------------------------------------------------------------

struct ColorCase {
  const char* name;
  VideoCodecType codec;
  ColorSpace space;
  // Alpha is in the top byte, then red, green and blue: 0x80112233 puts blue 0x33 first in BGRA32.
  std::uint32_t color;
  std::vector<Bytes> patterns;  // per plane, repeated over it
};

TEST(VideoBuffer, FillsEveryLayoutWithTheColour) {
  using T = VideoCodecType;
  using S = ColorSpace;
  // In BT.601, red is luma 81 with chroma 90 and 240, packed as 81, 90, 81, 240 in YUYV422; NV12
  // and NV21 hold the chroma pair in opposite orders. Black has luma 16 in BT.601 and BT.2020 but
  // 0 in JPEG. With an Undefined or RGB space, black in a YUV layout is 255 throughout.
  const std::vector<ColorCase> cases = {
      {"BGR24 red", T::BGR24, S::RGB, 0x00FF0000, {{0, 0, 255}}},
      {"RGB24 red", T::RGB24, S::RGB, 0x00FF0000, {{255, 0, 0}}},
      {"RGB24 grey", T::RGB24, S::RGB, 0x00404040, {{0x40}}},
      {"BGRA32", T::BGRA32, S::RGB, 0x80112233, {{0x33, 0x22, 0x11, 0x80}}},
      {"RGBA32", T::RGBA32, S::RGB, 0x80112233, {{0x80, 0x11, 0x22, 0x33}}},
      {"BGRA32 uniform", T::BGRA32, S::RGB, 0x7F7F7F7F, {{0x7F}}},
      {"YUYV422 black BT.601", T::YUYV422, S::BT_601, 0, {{16, 128, 16, 128}}},
      {"YUYV422 red BT.601", T::YUYV422, S::BT_601, 0x00FF0000, {{81, 90, 81, 240}}},
      {"YUYV422 black, no YUV space", T::YUYV422, S::Undefined, 0, {{255}}},
      {"YUV420P black JPEG", T::YUV420P, S::JPEG, 0, {{0}, {128}, {128}}},
      {"YUV420P white BT.709", T::YUV420P, S::BT_709, 0xFFFFFF, {{235}, {128}, {128}}},
      {"YUV420P black, RGB space", T::YUV420P, S::RGB, 0, {{255}, {255}, {255}}},
      {"YUV444P blue FCC", T::YUV444P, S::FCC, 0x000000FF, {{41}, {240}, {110}}},
      {"YUV422P black", T::YUV422P, S::BT_2020, 0, {{16}, {128}, {128}}},
      {"YUV411P red", T::YUV411P, S::SMPTE240, 0x00FF0000, {{63}, {102}, {240}}},
      {"YUV410P black", T::YUV410P, S::BT_601, 0, {{16}, {128}, {128}}},
      {"NV12 red BT.601", T::YUV420NV12, S::BT_601, 0x00FF0000, {{81}, {90, 240}}},
      {"NV21 red BT.601", T::YUV420NV21, S::BT_601, 0x00FF0000, {{81}, {240, 90}}},
      {"NV12 black", T::YUV420NV12, S::BT_601, 0, {{16}, {128, 128}}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto format = Format(c.codec, 10, 6, c.space);
    // The buffer starts without memory, so the fill has to allocate the frame itself; the size
    // check after it shows that it did.
    const VideoBufferPtr buffer = VideoBuffer::Allocate(format, CreateType::RasterEmpty);
    // Colour 0 goes through MakeBlack, so both entry points run over the table.
    if (c.color == 0) {
      buffer->MakeBlack();
    } else {
      buffer->MakeColor(c.color);
    }
    ASSERT_EQ(buffer->GetBufferSize(), format->GetRequiredBufferSize());
    // The loop indexes patterns by plane, so a row with too few of them has to stop here.
    ASSERT_EQ(c.patterns.size(), format->GetNumberOfPlanes());
    for (std::uint32_t p = 0; p < format->GetNumberOfPlanes(); ++p) {
      const unsigned char* plane = buffer->GetPlaneMemoryPtr(p);
      const Bytes& pattern = c.patterns[p];
      // The index runs over the whole plane without restarting at a line, so each line has to hold
      // a whole number of patterns. In YUYV422, 10 pixels are five groups of 4 bytes.
      for (std::size_t i = 0; i < format->GetRequiredPlaneSize(p); ++i) {
        ASSERT_EQ(plane[i], pattern[i % pattern.size()]) << "plane " << p << ", byte " << i;
      }
    }
  }
  // Without a raster format nothing happens.
  const VideoBufferPtr h264 = VideoBuffer::Allocate(Format(T::H264AVC, 10, 6), std::size_t{5});
  // The bytes get a known value first, so that a fill would show.
  std::memset(h264->GetBufferMemoryPtr(), 1, 5);
  h264->MakeBlack();
  EXPECT_EQ(FrameBytes(*h264), Bytes(5, 1));
}

// The order of all four bytes is reversed; swapping within each 16-bit half would give 0x22114433
// instead.
TEST(VideoBuffer, SwabyReversesBytes) { EXPECT_EQ(media::swaby(0x11223344), 0x44332211u); }

}  // namespace
