// The PCM partitioner: documented cuts, and any split of a stream into pushes giving the
// partitions of one push, for buffer and float pushes into interleaved and planar partitions.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "MediaTestEnv.h"
#include "media/AudioPartitionerPcm.h"

namespace {

using namespace mediatest;
using media::AudioBuffer;
using media::AudioPartitionerPcm;

// Collects every partition's samples as floats, channel by channel frame by frame.
struct Collector {
  std::vector<std::vector<float>> partitions;
  std::vector<std::int64_t> fills;
  void Attach(AudioPartitionerPcm& p) {
    p.PartitionCallback = [this](const AudioBuffer& b, const SampleCounter& fill) {
      std::vector<float> samples(static_cast<std::size_t>(b.GetNumPcmSamples().count) * b.GetNumChannels());
      b.GetAudioFromBuffer<float>(samples.data(), b.GetNumPcmSamples(), b.GetNumChannels(), false, 0, 0, 0);
      partitions.push_back(std::move(samples));
      fills.push_back(fill.count);
    };
  }
};

float Float(short x) { return dsp::ConvertSample<float, short>(x); }

// A stereo 16-bit buffer whose frame f holds f and -f.
media::AudioBufferPtr Ramp(std::int64_t first, std::int64_t count) {
  auto b = AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 2), SampleCounter(count));
  auto* s = reinterpret_cast<short*>(b->GetMemoryPtr());
  for (std::int64_t f = 0; f < count; ++f) {
    s[2 * f] = static_cast<short>(first + f);
    s[2 * f + 1] = static_cast<short>(-(first + f));
  }
  return b;
}

TEST(Partitioner, DocumentedCuts) {
  const auto format = Format(AudioCodecType::PCM32Float, 2);
  AudioPartitionerPcm p(format, 480);
  Collector out;
  out.Attach(p);
  p.Push(*Ramp(0, 1000));
  ASSERT_EQ(out.partitions.size(), 2u);
  EXPECT_EQ(out.partitions[1][0], Float(480));
  p.Push(*Ramp(1000, 440));
  ASSERT_EQ(out.partitions.size(), 3u);
  EXPECT_EQ(out.partitions[2][0], Float(960));    // the 40 kept from before
  EXPECT_EQ(out.partitions[2][80], Float(1000));  // then the new push
  p.Push(*Ramp(0, 1440));
  EXPECT_EQ(out.partitions.size(), 6u);
  p.Push(*Ramp(0, 100));
  EXPECT_EQ(out.partitions.size(), 6u);
  for (const std::int64_t fill : out.fills) EXPECT_EQ(fill, 0);

  // Without a callback partitions are dropped and the fill still advances.
  p.PartitionCallback = nullptr;
  p.Push(*Ramp(0, 380));  // completes the 100 held and drops that partition
  out.Attach(p);
  p.Push(*Ramp(500, 480));
  ASSERT_EQ(out.partitions.size(), 7u);
  EXPECT_EQ(out.partitions[6][0], Float(500));

  // Set-up drops the partial partition.
  p.Setup(format, 4);
  p.Push(*Ramp(0, 3));
  p.Setup(format, 4);
  p.Push(*Ramp(10, 4));
  ASSERT_EQ(out.partitions.size(), 8u);
  EXPECT_EQ(out.partitions[7][0], Float(10));

  for (const auto& bad : {Format(AudioCodecType::OPUS, 2), Format(AudioCodecType::PCM16Fixed, 0)}) {
    AudioPartitionerPcm ignored(bad, 4);
    Collector none;
    none.Attach(ignored);
    ignored.Push(*Ramp(0, 100));
    EXPECT_TRUE(none.partitions.empty());
  }
  AudioPartitionerPcm zero(format, 0);
  Collector none;
  none.Attach(zero);
  zero.Push(*Ramp(0, 100));
  EXPECT_TRUE(none.partitions.empty());
}

TEST(Partitioner, AnySplitGivesThePartitionsOfOnePush) {
  constexpr std::int64_t kTotal = 2000;
  const auto whole = Ramp(0, kTotal);
  std::vector<float> left(kTotal), right(kTotal);
  float* channels[] = {left.data(), right.data()};
  whole->CopyAudioFromBufferToMemory<float>(channels, 2);

  for (const bool planar : {false, true}) {
    const auto format = Format(planar ? AudioCodecType::PCM32FloatP : AudioCodecType::PCM32Float, 2);
    Collector reference;
    {
      AudioPartitionerPcm p(format, 480);
      reference.Attach(p);
      p.Push(*whole);
    }
    ASSERT_EQ(reference.partitions.size(), 4u);
    dsptest::Rng rng(planar ? 3 : 4);
    for (int trial = 0; trial < 20; ++trial) {
      for (const bool floatPushes : {false, true}) {
        SCOPED_TRACE(testing::Message() << (planar ? "planar" : "interleaved") << " trial " << trial
                                        << (floatPushes ? " float pushes" : " buffer pushes"));
        AudioPartitionerPcm p(format, 480);
        Collector split;
        split.Attach(p);
        std::int64_t at = 0;
        while (at < kTotal) {
          const std::int64_t n = std::min<std::int64_t>(kTotal - at, rng.Next() % 1100);
          if (floatPushes) {
            const float* from[] = {left.data() + at, right.data() + at};
            p.Push(from, n);
          } else {
            auto piece = AudioBuffer::Allocate(*whole->GetAudioFormatPtr(), SampleCounter(n));
            piece->CopyAudio(*whole, 0, at, n);
            p.Push(*piece);
          }
          at += n;
        }
        EXPECT_EQ(split.partitions, reference.partitions);
      }
    }
  }
}

TEST(Partitioner, PushesFromSeveralThreadsAreSerialised) {
  AudioPartitionerPcm p(Format(AudioCodecType::PCM32Float, 2), 100);
  std::int64_t partitions = 0;
  p.PartitionCallback = [&](const AudioBuffer&, const SampleCounter&) { ++partitions; };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      const auto piece = Ramp(0, 30);
      for (int i = 0; i < 50; ++i) p.Push(*piece);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(partitions, 4 * 50 * 30 / 100);
}

}  // namespace
