// Graph interfaces and the two small processors on a tiny in-memory source: the query and Cast,
// stream selection, negotiation, the copy-convert conversion (types, layouts, positions, format
// following the input) and the pass-through of other streams, video, empty buffers and the end
// mark; clearing a chain stops at its plain source.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

// Hands out the queued buffers, then empty ones.
class QueueSource final : public media::IMediaSource {
 public:
  // Tests fill this directly; the front element goes out first, so the order of insertion is the
  // order of the reads.
  std::deque<MediaBuffer> queue;
  int suggestions = 0;

  MediaBuffer GetMediaData() override {
    // The check must come first, since front() and pop_front() on an empty deque are undefined.
    // The default buffer returned here is what the tests see as IsNull().
    if (queue.empty()) return {};
    // Taken by value because pop_front() destroys the element that front() refers to.
    MediaBuffer b = queue.front();
    queue.pop_front();
    return b;
  }
  // Agrees to whatever type is proposed, so a processor that forwards the question gets its own
  // proposal back as the answer.
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID) override {
    ++suggestions;
    return type;
  }
  media::VideoCodecType SuggestVideoFormat(media::VideoCodecType type, MediaStreamID) override { return type; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID) override { return frames; }
};

// A buffer of `frames` stereo PCM16 frames valued by frame index, at position `at`.
MediaBuffer Pcm16(const MediaStreamID& id, std::int64_t frames, std::int64_t at,
                  AudioCodecType type = AudioCodecType::PCM16Fixed, std::uint32_t rate = 48000,
                  std::uint32_t channels = 2) {
  MediaBuffer b;
  b.stream = id;
  b.audio = AudioBuffer::Allocate(AudioFormat(type, rate, channels), SampleCounter(frames));
  short* s = reinterpret_cast<short*>(b.audio->GetMemoryPtr());
  // The index runs over samples, not frames: in interleaved stereo, frame f of channel c holds 100
  // * (2 * f + c). A planar type is filled in memory order too, so with 7 frames the second plane
  // starts at sample 7 with the value 700. From index 328 on, 100 * i no longer fits 16 bits, so
  // checks on values should stay at low indexes.
  for (std::int64_t i = 0; i < frames * channels; ++i) s[i] = static_cast<short>(100 * i);
  b.audio->SetAudioPositionCounter(SampleCounter(at));
  return b;
}

TEST(MediaGraph, QueryAndCast) {
  auto p = media::CreateCopyConvertMediaProcessor();
  media::IMediaIfaceBase& base = *p;
  // The conversion must lead to the same object that the factory's pointer holds, and an interface
  // the processor does not implement must give null, not an exception.
  EXPECT_EQ(static_cast<media::IMediaProcessor*>(base), p.get());
  EXPECT_NE(static_cast<media::IMediaSource*>(base), nullptr);
  EXPECT_NE(static_cast<media::IMediaConnPoint*>(base), nullptr);
  EXPECT_EQ(static_cast<media::IMediaFile*>(base), nullptr);
  EXPECT_EQ(static_cast<media::IAudioStreamResampler*>(base), nullptr);
  EXPECT_EQ(static_cast<media::IPositionable*>(base), nullptr);

  // Watches the object's lifetime without owning it, so the resets below show exactly which handle
  // keeps it alive.
  std::weak_ptr<media::IMediaProcessor> watch = p;
  std::shared_ptr<media::IMediaSource> asSource = p;
  // From here asSource is the sole owner, and the cast has to work from a different interface than
  // the one the object was created through.
  p.reset();
  auto back = media::Cast<media::IMediaProcessor>(asSource);
  ASSERT_TRUE(back);
  asSource.reset();
  EXPECT_FALSE(watch.expired());  // the cast handle keeps it alive on its own
  back.reset();
  EXPECT_TRUE(watch.expired());

  // A null handle and an object without the requested interface both give an empty pointer.
  EXPECT_FALSE(media::Cast<media::IMediaProcessor>(nullptr));
  EXPECT_FALSE(media::Cast<media::IMediaProcessor>(std::make_shared<QueueSource>()));
}

TEST(MediaGraph, TransparentPassesEverything) {
  auto t = media::CreateTransparentMediaProcessor();
  // With no source connected there is nothing to forward to: the answers are a null buffer,
  // Undefined and a size of 0. The same two questions are asked again once a source is connected,
  // and then the source's own answers come back.
  EXPECT_TRUE(t->GetMediaData().IsNull());
  EXPECT_EQ(t->SuggestAudioFormat(AudioCodecType::PCM16Fixed, MediaStreamID(L"a")), AudioCodecType::Undefined);
  EXPECT_EQ(t->SuggestAudioBufferSampleSize(SampleCounter(480), MediaStreamID(L"a")), SampleCounter(0));
  auto src = std::make_shared<QueueSource>();
  const MediaStreamID a(L"a");
  src->queue.push_back(Pcm16(a, 10, 0));
  src->queue.push_back(MediaBuffer::EndOfStream(a));
  t->ConnectMediaSource(src);
  EXPECT_EQ(t->QueryMediaSource(), src);
  EXPECT_EQ(t->SuggestAudioFormat(AudioCodecType::PCM32Float, a), AudioCodecType::PCM32Float);
  EXPECT_EQ(t->SuggestAudioBufferSampleSize(SampleCounter(480), a), SampleCounter(480));
  const MediaBuffer first = t->GetMediaData();
  EXPECT_EQ(first.audio->GetNumPcmSamples(), SampleCounter(10));
  EXPECT_TRUE(t->GetMediaData().IsEndOfStream());
  // Reset drops the connection itself, not just data on its way through.
  t->Reset();
  EXPECT_FALSE(t->QueryMediaSource());
}

TEST(MediaGraph, CopyConvertNegotiatesAndConverts) {
  auto p = media::CreateCopyConvertMediaProcessor();
  const MediaStreamID a(L"a"), b(L"b");
  // The order of these calls matters. The first accepted suggestion ties the processor to its
  // stream, so the three refused ones (no type, a compressed type, a cleared id) come first and
  // must not select anything.
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::Undefined, a), AudioCodecType::Undefined);
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::MP3, a), AudioCodecType::Undefined);
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::PCM32Float, MediaStreamID()), AudioCodecType::Undefined);
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::PCM32Float, a), AudioCodecType::PCM32Float);  // adopts a
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::PCM32Float, b), AudioCodecType::Undefined);
  // Undefined works as a question here: it returns the type agreed for the selected stream and
  // changes nothing. For stream b there is no agreement, so the answer stays Undefined.
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::Undefined, a), AudioCodecType::PCM32Float);
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::Undefined, b), AudioCodecType::Undefined);
  EXPECT_TRUE(p->GetMediaData().IsNull());  // no source

  auto src = std::make_shared<QueueSource>();
  const MediaBuffer in = Pcm16(a, 480, 9600);
  // Each GetMediaData() below takes one entry, so the order of this list and the order of the
  // checks must be changed together.
  src->queue = {in,
                Pcm16(b, 10, 0),
                Pcm16(MediaStreamID(), 10, 0),
                MediaBuffer(),
                Pcm16(a, 7, 0, AudioCodecType::PCM16FixedP),
                Pcm16(a, 5, 0, AudioCodecType::PCM16Fixed, 8000, 1),
                MediaBuffer::EndOfStream(a)};
  p->ConnectMediaSource(src);
  const MediaBuffer out = p->GetMediaData();
  ASSERT_TRUE(out.audio);
  // The conversion has to deliver a separate buffer, because the caller may still hold the input;
  // its samples are checked again further down.
  EXPECT_NE(out.audio.get(), in.audio.get());
  EXPECT_EQ(out.audio->GetAudioCodecType(), AudioCodecType::PCM32Float);
  EXPECT_EQ(out.audio->GetNumChannels(), 2u);
  EXPECT_EQ(out.audio->GetSampleFrequency(), 48000u);
  EXPECT_EQ(out.audio->GetNumPcmSamples(), SampleCounter(480));
  EXPECT_EQ(out.audio->GetAudioPositionCounter(), SampleCounter(9600));
  const float* f = reinterpret_cast<const float*>(out.audio->GetMemoryPtr());
  // Sample 3 was filled with 300, and 16-bit full scale maps to 1.0 by dividing by 32768.
  EXPECT_FLOAT_EQ(f[3], 300.0f / 32768.0f);
  EXPECT_EQ(reinterpret_cast<const short*>(in.audio->GetMemoryPtr())[3], 300);  // input untouched

  // Another stream, a cleared id and an empty buffer come back as they were.
  EXPECT_EQ(p->GetMediaData().stream, b);
  EXPECT_TRUE(p->GetMediaData().stream.IsCleared());
  EXPECT_TRUE(p->GetMediaData().IsNull());
  // A planar input is converted to the interleaved delivered type, every sample written.
  const MediaBuffer planar = p->GetMediaData();
  ASSERT_TRUE(planar.audio);
  const float* pf = reinterpret_cast<const float*>(planar.audio->GetMemoryPtr());
  // Index 1 of the interleaved output is frame 0 of channel 1. In the planar input of 7 frames
  // that sample lies at index 7, which holds 700.
  EXPECT_FLOAT_EQ(pf[1], 700.0f / 32768.0f);  // frame 0 of the second plane
  // Another rate and channel count: the output format follows.
  const MediaBuffer mono = p->GetMediaData();
  ASSERT_TRUE(mono.audio);
  EXPECT_EQ(mono.audio->GetNumChannels(), 1u);
  EXPECT_EQ(mono.audio->GetSampleFrequency(), 8000u);
  EXPECT_TRUE(p->GetMediaData().IsEndOfStream());

  // Reset forgets the agreed stream as well as the source, so the question about stream a gets
  // Undefined again, as at the start.
  p->Reset();
  EXPECT_FALSE(p->QueryMediaSource());
  EXPECT_EQ(p->SuggestAudioFormat(AudioCodecType::Undefined, a), AudioCodecType::Undefined);
}

TEST(MediaGraph, ClearingAChainStopsAtItsSource) {
  auto src = std::make_shared<QueueSource>();
  auto p1 = media::CreateCopyConvertMediaProcessor();
  auto p2 = media::CreateTransparentMediaProcessor();
  auto p3 = media::CreateCopyConvertMediaProcessor();
  p1->ConnectMediaSource(src);
  p2->ConnectMediaSource(p1);
  p3->ConnectMediaSource(p2);
  // Starts at the far end and works through the connected processors. Clearing their state must
  // leave the links in place, so both p3 and p1 still report their sources afterwards.
  media::ClearChainProcessingState(p3);
  EXPECT_EQ(p3->QueryMediaSource(), p2);
  EXPECT_EQ(p1->QueryMediaSource(), src);
  // An empty chain is accepted and does nothing.
  media::ClearChainProcessingState(nullptr);
}

}  // namespace
