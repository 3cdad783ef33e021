// The stream resampler on an in-memory source: a 1 kHz tone resampled 44.1 to 48 kHz within
// -80 dB of the ideal, blocks and positions, the tail flushed on the end mark before the mark is
// handed on, other streams and audio-less buffers passed through, refused layouts and formats.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

#include "GraphTestSource.h"
#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

using media::test::QueueSource;

// Stereo PCM64Float buffers of a 1 kHz tone, `frames` each, positions running from `start`.
void QueueTone(QueueSource& src, const MediaStreamID& id, std::uint32_t rate, int buffers, std::int64_t frames,
               std::int64_t start) {
  for (int b = 0; b < buffers; ++b) {
    MediaBuffer m;
    m.stream = id;
    m.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM64Float, rate, 2), SampleCounter(frames));
    double* d = reinterpret_cast<double*>(m.audio->GetMemoryPtr());
    for (std::int64_t i = 0; i < frames; ++i) {
      const double t = double(start + b * frames + i) / rate;
      d[2 * i] = d[2 * i + 1] = 0.5 * std::sin(2 * std::numbers::pi * 1000.0 * t);
    }
    m.audio->SetAudioPositionCounter(SampleCounter(start + b * frames));
    src.queue.push_back(m);
  }
}

std::shared_ptr<media::IAudioStreamResampler> Make(const MediaStreamID& id, std::shared_ptr<QueueSource> src,
                                                   unsigned in, unsigned out, AudioCodecType type) {
  auto r = media::CreateAudioStreamResampler();
  r->SelectStreamToProcess(id, media::MediaType::Audio);
  EXPECT_EQ(r->SuggestAudioFormat(type, id), type);
  EXPECT_TRUE(r->SetupResampling(2, in, out));
  r->ConnectMediaSource(std::move(src));
  return r;
}

TEST(StreamResampler, ToneWithinMinus80DbAndTailFlushedOnTheEndMark) {
  const MediaStreamID a(L"a");
  auto src = std::make_shared<QueueSource>();
  QueueTone(*src, a, 44100, 50, 441, 0);  // 0.5 s
  src->queue.push_back(MediaBuffer::EndOfStream(a));
  auto r = Make(a, src, 44100, 48000, AudioCodecType::PCM64Float);
  std::vector<double> left;
  std::int64_t expectedPos = 0;
  MediaBuffer b;
  for (int guard = 0; guard < 1000; ++guard) {
    b = r->GetMediaData();
    if (!b.audio) break;
    EXPECT_EQ(b.audio->GetAudioPositionCounter(), SampleCounter(expectedPos));
    EXPECT_EQ(b.audio->GetSampleFrequency(), 48000u);
    const std::int64_t n = b.audio->GetNumPcmSamples().count;
    expectedPos += n;
    const double* d = reinterpret_cast<const double*>(b.audio->GetMemoryPtr());
    for (std::int64_t i = 0; i < n; ++i) left.push_back(d[2 * i]);
  }
  EXPECT_TRUE(b.IsEndOfStream());  // after the flushed tail
  EXPECT_EQ(b.stream, a);
  // Every input frame comes out at the new rate: 24000 frames, give or take the filter's edge.
  EXPECT_NEAR(static_cast<double>(left.size()), 24000.0, 4.0);
  EXPECT_NE(left.size() % 1024, 0u);  // the last block is short

  // Fit the tone (any phase: the filter's delay) over the middle and measure what is left.
  double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
  for (std::size_t i = 2000; i < left.size() - 2000; ++i) {
    const double w = 2 * std::numbers::pi * 1000.0 * double(i) / 48000;
    ss += std::sin(w) * std::sin(w);
    sc += std::sin(w) * std::cos(w);
    cc += std::cos(w) * std::cos(w);
    xs += left[i] * std::sin(w);
    xc += left[i] * std::cos(w);
  }
  const double det = ss * cc - sc * sc, sa = (xs * cc - xc * sc) / det, ca = (xc * ss - xs * sc) / det;
  double sig = 0, err = 0;
  for (std::size_t i = 2000; i < left.size() - 2000; ++i) {
    const double w = 2 * std::numbers::pi * 1000.0 * double(i) / 48000;
    const double fit = sa * std::sin(w) + ca * std::cos(w);
    sig += fit * fit;
    err += (left[i] - fit) * (left[i] - fit);
  }
  EXPECT_NEAR(std::hypot(sa, ca), 0.5, 0.01);
  EXPECT_LT(10 * std::log10(err / sig), -80.0);
}

TEST(StreamResampler, BlocksPositionsAndPassThrough) {
  const MediaStreamID a(L"a"), b(L"b");
  auto src = std::make_shared<QueueSource>();
  auto r = Make(a, src, 48000, 16000, AudioCodecType::PCM64Float);
  EXPECT_EQ(r->SuggestAudioBufferSampleSize(SampleCounter(0), a), SampleCounter(1024));
  EXPECT_EQ(r->SuggestAudioBufferSampleSize(SampleCounter(480), a), SampleCounter(480));
  EXPECT_EQ(r->SuggestAudioBufferSampleSize(SampleCounter(100), b), SampleCounter(480));
  EXPECT_FALSE(r->SetupResampling(0, 48000, 16000));

  MediaBuffer other;
  other.stream = b;
  other.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM64Float, 48000, 2), SampleCounter(10));
  src->queue.push_back(other);
  src->queue.push_back(MediaBuffer());
  src->queue.push_back(MediaBuffer::EndOfStream(b));
  QueueTone(*src, a, 48000, 10, 480, 96000);
  EXPECT_EQ(r->GetMediaData().audio.get(), other.audio.get());
  EXPECT_TRUE(r->GetMediaData().IsNull());
  EXPECT_TRUE(r->GetMediaData().IsEndOfStream());  // another stream's mark passes untouched
  const MediaBuffer first = r->GetMediaData();
  ASSERT_TRUE(first.audio);
  EXPECT_EQ(first.audio->GetNumPcmSamples(), SampleCounter(480));
  EXPECT_EQ(first.audio->GetAudioPositionCounter(), SampleCounter(32000));
  const MediaBuffer second = r->GetMediaData();
  ASSERT_TRUE(second.audio);
  EXPECT_EQ(second.audio->GetAudioPositionCounter(), SampleCounter(32480));

  // A buffer of another channel count never reaches the engine: an empty result.
  r->ClearProcessingState();
  MediaBuffer mono;
  mono.stream = a;
  mono.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM64Float, 48000, 1), SampleCounter(480));
  src->queue.clear();
  src->queue.push_back(mono);
  EXPECT_TRUE(r->GetMediaData().IsEmpty());

  // Layouts the engine does not take are refused and forgotten.
  EXPECT_EQ(r->SuggestAudioFormat(AudioCodecType::PCM16FixedP, a), AudioCodecType::Undefined);
  EXPECT_EQ(r->SuggestAudioFormat(AudioCodecType::Undefined, a), AudioCodecType::Undefined);
  EXPECT_EQ(r->SuggestAudioFormat(AudioCodecType::PCM24Fixed, a), AudioCodecType::PCM24Fixed);
}

TEST(StreamResampler, ConvertsInputToItsWorkingType) {
  const MediaStreamID a(L"a");
  auto src = std::make_shared<QueueSource>();
  auto r = Make(a, src, 48000, 44100, AudioCodecType::PCM24Fixed);
  QueueTone(*src, a, 48000, 10, 480, 0);
  const MediaBuffer out = r->GetMediaData();
  ASSERT_TRUE(out.audio);
  EXPECT_EQ(out.audio->GetAudioCodecType(), AudioCodecType::PCM24Fixed);
  EXPECT_EQ(out.audio->GetNumPcmSamples(), SampleCounter(1024));
}

}  // namespace
