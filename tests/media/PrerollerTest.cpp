// Prerollers: audio trimmed to the sample at the target, video dropped by whole frames, other
// streams and marks passed on, and the suggestions forwarded to the source.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "GraphTestSource.h"
#include "media/files/Prerollers.h"

namespace {

using media::AudioCodecType;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

using ListSource = media::test::QueueSource;

MediaBuffer Audio(const MediaStreamID& stream, std::int64_t first, std::int64_t frames) {
  MediaBuffer b;
  b.audio =
      media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 8000, 1), SampleCounter(frames));
  auto* s = reinterpret_cast<std::int16_t*>(b.audio->GetMemoryPtr());
  for (std::int64_t i = 0; i < frames; ++i) s[i] = static_cast<std::int16_t>((first + i) % 30000);
  b.audio->SetAudioPositionCounter(first);
  b.stream = stream;
  return b;
}

TEST(AudioPreroller, TrimsDropsAndPassesByTable) {
  const MediaStreamID mine(L"mine");
  const MediaStreamID other(L"other");
  struct Case {
    const char* what;
    std::int64_t preroll;  // kNoPrerollPosition: none
    std::int64_t first, frames;
    bool otherStream;
    std::int64_t outFirst, outFrames;  // the first buffer that comes out
  };
  const Case cases[] = {
      {"none passes", media::kNoPrerollPosition, 1000, 1000, false, 1000, 1000},
      {"straddling is trimmed", 1500, 1000, 1000, false, 1500, 500},
      {"wholly before is dropped", 1500, 1000, 500, false, 2000, 100},
      {"starting at the target passes", 1500, 1500, 100, false, 1500, 100},
      {"another stream passes untrimmed", 1500, 1000, 1000, true, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = std::make_shared<ListSource>();
    // The first buffer selects the stream; the case's buffer follows.
    source->queue.push_back(Audio(mine, 0, 10));
    source->queue.push_back(Audio(c.otherStream ? other : mine, c.first, c.frames));
    source->queue.push_back(Audio(mine, 2000, 100));
    auto preroller = media::CreateAudioPcmPrerollProcessor();
    preroller->ConnectMediaSource(source);
    ASSERT_FALSE(preroller->GetMediaData().IsEmpty());
    if (c.preroll != media::kNoPrerollPosition) preroller->ResetPreroll(c.preroll);
    const MediaBuffer out = preroller->GetMediaData();
    ASSERT_TRUE(out.audio);
    EXPECT_EQ(out.audio->GetAudioPositionCounter().count, c.outFirst);
    ASSERT_EQ(out.audio->GetNumPcmSamples().count, c.outFrames);
    const auto* s = reinterpret_cast<const std::int16_t*>(out.audio->GetMemoryPtr());
    EXPECT_EQ(s[0], c.outFirst % 30000) << "the samples moved with the position";
  }
}

TEST(AudioPreroller, StaysInForceMarksPassAndSuggestionsForward) {
  const MediaStreamID mine(L"mine");
  auto source = std::make_shared<ListSource>();
  auto preroller = media::CreateAudioPcmPrerollProcessor();
  EXPECT_TRUE(preroller->GetMediaData().IsNull());
  EXPECT_EQ(preroller->SuggestAudioFormat(AudioCodecType::PCM16Fixed, mine), AudioCodecType::Undefined);
  EXPECT_EQ(preroller->SuggestAudioBufferSampleSize(10, mine).count, 0);
  preroller->ConnectMediaSource(source);
  EXPECT_EQ(preroller->SuggestAudioFormat(AudioCodecType::PCM16Fixed, mine), AudioCodecType::PCM16Fixed);
  EXPECT_EQ(preroller->SuggestAudioBufferSampleSize(10, mine).count, 10);
  preroller->SelectStreamToProcess(mine, media::MediaType::Audio);
  preroller->ResetPreroll(100);
  source->queue = {Audio(mine, 150, 10), Audio(mine, 0, 50), MediaBuffer::EndOfStream(mine), Audio(mine, 90, 20)};
  EXPECT_EQ(preroller->GetMediaData().audio->GetAudioPositionCounter().count, 150);
  // A buffer before the target again (the source went back without a new target) is dropped;
  // the mark is handed on.
  EXPECT_TRUE(preroller->GetMediaData().IsEndOfStream());
  EXPECT_EQ(preroller->GetMediaData().audio->GetNumPcmSamples().count, 10);
  preroller->Reset();
  EXPECT_FALSE(preroller->QueryMediaSource());
}

TEST(VideoPreroller, DropsWholeFramesBeforeTheTarget) {
  const MediaStreamID id(L"v");
  media::VideoFormat format;
  format.Setup(media::VideoCodecType::YUV420P, {1, 25}, 4, 4, media::ColorSpace::BT_601);
  auto source = std::make_shared<ListSource>();
  for (int f = 10; f < 20; ++f) {
    MediaBuffer b;
    b.video = media::VideoBuffer::Allocate(format, media::VideoBuffer::CreateType::RasterFrame);
    b.video->SetVideoPositionCounter(f);
    b.stream = id;
    source->queue.push_back(b);
  }
  auto preroller = media::CreateVideoPrerollProcessor();
  media::IMediaIfaceBase& query = *preroller;
  EXPECT_EQ(static_cast<media::IVideoPrerollProcessor*>(query), preroller.get());
  preroller->ConnectMediaSource(source);
  preroller->ResetPreroll(15);
  EXPECT_EQ(preroller->GetMediaData().video->GetVideoPositionCounter().count, 15);
  EXPECT_EQ(preroller->GetMediaData().video->GetVideoPositionCounter().count, 16);
}

}  // namespace
