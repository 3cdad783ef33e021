// The channel mixer on an in-memory source: each rule on a recognisable frame (channel c holds
// c + 1), positions kept, buffers unlike the set-up refused, other streams and end marks passed.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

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

// Three frames of `channels` float channels, channel c holding (c + 1) / 10.
MediaBuffer Frames(const MediaStreamID& id, std::uint32_t channels, std::uint32_t rate = 48000) {
  MediaBuffer b;
  b.stream = id;
  b.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, rate, channels), SampleCounter(3));
  float* f = reinterpret_cast<float*>(b.audio->GetMemoryPtr());
  // The channel index is i % channels, so stereo holds 0.1, 0.2 three times over. The three frames
  // are alike, which lets a test compare the first and the last frame with the same expected
  // values.
  for (std::uint32_t i = 0; i < 3 * channels; ++i) f[i] = static_cast<float>(i % channels + 1) / 10.0f;
  // Any value but zero will do: a mixer that forgot to carry the position over would then be
  // noticed.
  b.audio->SetAudioPositionCounter(SampleCounter(777));
  return b;
}

// The table expects a mix to mono to be the plain average: six channels give (0.1 + 0.2 + ... +
// 0.6) / 6 = 0.35. Mono is repeated on all four outputs. Six to two adds 0.707 of channel 3 to
// channels 0 and 1, so the first becomes 0.1 + 0.2828 = 0.3828. The other cases keep the channels
// both sides have and fill the rest with zero.
TEST(ChannelMixer, RulesTable) {
  struct Case {
    const char* name;
    std::uint32_t in, out;
    std::vector<float> frame;  // the expected first output frame
  } cases[] = {
      {"stereo to mono", 2, 1, {0.15f}},
      {"six to mono", 6, 1, {0.35f}},
      {"mono to four", 1, 4, {0.1f, 0.1f, 0.1f, 0.1f}},
      {"same count", 3, 3, {0.1f, 0.2f, 0.3f}},
      {"six to two", 6, 2, {0.1f + 0.707f * 0.4f, 0.2f + 0.707f * 0.4f}},
      {"four to three", 4, 3, {0.1f, 0.2f, 0.3f}},
      {"two to five", 2, 5, {0.1f, 0.2f, 0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    const MediaStreamID a(L"a");
    auto src = std::make_shared<QueueSource>();
    src->queue.push_back(Frames(a, c.in));
    auto m = media::CreateAudioStreamChannelMixer(media::ChannelMixerType::Default);
    m->SelectStreamToProcess(a, media::MediaType::Audio);
    EXPECT_EQ(m->SuggestAudioFormat(AudioCodecType::PCM32Float, a), AudioCodecType::PCM32Float);
    EXPECT_TRUE(m->SetupChannelMixing(c.in, c.out, 48000));
    m->ConnectMediaSource(src);
    const MediaBuffer out = m->GetMediaData();
    // Stops the test here, because the lines below dereference the audio.
    ASSERT_TRUE(out.audio) << c.name;
    EXPECT_EQ(out.audio->GetNumChannels(), c.out) << c.name;
    EXPECT_EQ(out.audio->GetNumPcmSamples(), SampleCounter(3)) << c.name;
    EXPECT_EQ(out.audio->GetAudioPositionCounter(), SampleCounter(777)) << c.name;
    const float* f = reinterpret_cast<const float*>(out.audio->GetMemoryPtr());
    for (std::size_t i = 0; i < c.frame.size(); ++i) {
      EXPECT_NEAR(f[i], c.frame[i], 1e-6) << c.name << " " << i;
      // 2 * c.out is where the third frame starts, index 4 for two channels. A mixer that handled
      // just the first frame would fail here.
      EXPECT_NEAR(f[2 * c.out + i], c.frame[i], 1e-6) << c.name << " last frame " << i;
    }
  }
}

TEST(ChannelMixer, TypesRefusalsAndPassThrough) {
  EXPECT_FALSE(media::CreateAudioStreamChannelMixer(static_cast<media::ChannelMixerType>(2)));
  const MediaStreamID a(L"a"), b(L"b");
  auto src = std::make_shared<QueueSource>();
  auto m = media::CreateAudioStreamChannelMixer(media::ChannelMixerType::Default);
  EXPECT_TRUE(m->GetMediaData().IsNull());
  EXPECT_EQ(m->SuggestAudioFormat(AudioCodecType::PCM16Fixed, a), AudioCodecType::PCM16Fixed);
  EXPECT_EQ(m->SuggestAudioFormat(AudioCodecType::Undefined, b), AudioCodecType::Undefined);
  EXPECT_TRUE(m->SetupChannelMixing(2, 1, 0));  // the rate comes with the first buffer
  m->ConnectMediaSource(src);
  // Each GetMediaData call below takes one entry, so the order of this list is the order of the
  // expectations.
  src->queue = {Frames(b, 2), MediaBuffer(),       Frames(a, 2),
                Frames(a, 3), Frames(a, 2, 44100), MediaBuffer::EndOfStream(a)};
  EXPECT_EQ(m->GetMediaData().stream, b);
  EXPECT_TRUE(m->GetMediaData().IsNull());
  const MediaBuffer mono = m->GetMediaData();
  ASSERT_TRUE(mono.audio);
  EXPECT_EQ(mono.audio->GetAudioCodecType(), AudioCodecType::PCM16Fixed);
  // The average of 0.1 and 0.2 is 0.15, and 0.15 * 32768 = 4915.2 is cut to 4915.
  EXPECT_EQ(reinterpret_cast<const short*>(mono.audio->GetMemoryPtr())[0], static_cast<short>(0.15 * 32768));
  // A refused buffer uses up its call: the answer is empty, and the next entry has to wait for the
  // next call.
  EXPECT_TRUE(m->GetMediaData().IsEmpty());  // three channels where two were set up
  // Set-up gave rate 0, so the first buffer of stream a fixed it at 48000 and 44100 no longer
  // matches.
  EXPECT_TRUE(m->GetMediaData().IsEmpty());  // another rate
  EXPECT_TRUE(m->GetMediaData().IsEndOfStream());
  EXPECT_EQ(m->SuggestAudioFormat(AudioCodecType::PCM32FloatP, a), AudioCodecType::Undefined);
  EXPECT_EQ(m->SuggestAudioFormat(AudioCodecType::Undefined, a), AudioCodecType::Undefined);
}

}  // namespace
