// The timestamp checker: strict order within a kind, equal allowed across kinds, NaN always out
// of order, the media-buffer dispatch, and the one log line per violation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MediaTestEnv.h"
#include "media/files/BufferPtsChecker.h"

namespace {

using media::MediaBuffer;

// At 1000 Hz the position counter is in milliseconds. Rounding matters because a product such as
// 2.4 * 1000 need not be exact, and truncation could lose a step.
media::AudioBufferPtr AudioAt(double seconds) {
  auto b = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM16Fixed, 1000, 1),
                                        media::SampleCounter(1));
  b->SetAudioPositionCounter(static_cast<std::int64_t>(std::llround(seconds * 1000)));
  return b;
}

media::VideoBufferPtr VideoAt(double seconds) {
  media::VideoFormat format;
  format.Setup(media::VideoCodecType::YUV420P, {1, 10}, 4, 4, media::ColorSpace::BT_601);
  auto b = media::VideoBuffer::Allocate(format, media::VideoBuffer::CreateType::RasterEmpty);
  b->SetVideoPositionCounter(static_cast<std::int64_t>(std::llround(seconds * 10)));
  return b;
}

// Either handle may be empty, which gives a media buffer with one kind only.
MediaBuffer Media(media::AudioBufferPtr audio, media::VideoBufferPtr video) {
  MediaBuffer b;
  b.audio = std::move(audio);
  b.video = std::move(video);
  return b;
}

TEST(BufferPtsChecker, PairsInAndOutOfOrder) {
  media::BufferPtsChecker checker("Owner", "object");
  // a1 and a1b are separate buffers with equal times, unlike the later check of v1 against itself,
  // which is logged as "same buffer".
  auto a1 = AudioAt(1.0), a1b = AudioAt(1.0), a2 = AudioAt(2.0);
  auto v1 = VideoAt(1.0), v2 = VideoAt(2.0);
  mediatest::ClearLog();
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(*a1, *a2));
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(*a1, *a1b)) << "strict within a kind";
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(*a1, *v1)) << "equal across kinds";
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(*v1, *a1));
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(*v2, *v1));
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(*v1, *v1));
  // One line for each of the three failures since ClearLog; the pairs in order log nothing.
  EXPECT_EQ(mediatest::LogTextsWith(L"PTS checker").size(), 3u);
  EXPECT_EQ(mediatest::LogTextsWith(L"video.PTS1=1.000000, video.PTS2=1.000000; same buffer; object").size(), 1u);

  // Media buffers: neither part on either side is in order; a first with audio and video
  // against a second with video compares the video parts.
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(MediaBuffer(), MediaBuffer()));
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(Media(a2, v1), Media({}, v2)));
  // This case shows that video is what counts: the audio at 1.0 against the video at 1.0 would
  // pass as equal across kinds, but 2.0 against 1.0 fails.
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(Media(a1, v2), Media({}, v1)));
  EXPECT_TRUE(checker.CheckThatPts1LessThanPts2(Media(a2, {}), MediaBuffer())) << "nothing to compare";
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(Media({}, v2), Media(a1, {})));
}

TEST(BufferPtsChecker, TheLineNamesBothSidesAndTheObject) {
  // The wide-string constructor; the test above uses the narrow one.
  media::BufferPtsChecker checker(std::wstring(L"MediaFile"), std::wstring(L"/x/y.wav"));
  mediatest::ClearLog();
  EXPECT_FALSE(checker.CheckThatPts1LessThanPts2(*VideoAt(2.5), *AudioAt(2.4)));
  const auto lines = mediatest::LogTextsWith(L"PTS checker");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"PTS checker: MediaFile: Non-monotonic successive PTS detected: video.PTS1=2.500000, "
                          L"audio.PTS2=2.400000; /x/y.wav"),
            std::wstring::npos)
      << lines[0];
  // The cast gives the null pointer a type, which selects the narrow-string constructor.
  EXPECT_THROW(media::BufferPtsChecker(static_cast<const char*>(nullptr), "x"), std::logic_error);
}

}  // namespace
