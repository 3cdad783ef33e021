// The bypass buffer: refill to the target when dry, trim to the target on overflow, FIFO order
// through every push and pull form, refusals, and its fill statistic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AudioProcTestEnv.h"
#include "StretchTestSupport.h"
#include "audioproc/BypassStretchBuffer.h"

namespace {

using media::AudioCodecType;
using Media::BypassStretchBuffer;
using Media::BypassStretchBufferInfo;
using media::SampleCounter;
using stretchtest::Ramp;

const metrics::Labels kLabels{metrics::LabelCompBypassStretchBuffer};

class BypassTest : public ::testing::Test {
 protected:
  std::unique_ptr<BypassStretchBuffer> Make(std::uint32_t rate, std::uint32_t channels, std::uint32_t targetMs,
                                            std::uint32_t sizeMs, bool log = true) {
    BypassStretchBufferInfo info;
    info.Name = L"bp";
    info.SampleRate = rate;
    info.Channels = channels;
    info.TargetMs = targetMs;
    info.BufferSizeMs = sizeMs;
    info.LogEnabled = log;
    return std::make_unique<BypassStretchBuffer>(registry, kLabels, info);
  }
  metrics::ValueStat<double>* SizeMetric() {
    return stretchtest::FindMetric<metrics::ValueStat<double>>(registry, "buffer_size", kLabels,
                                                               metrics::Labels{metrics::LabelBufferSize});
  }
  // Pulls n frames and checks they are silence.
  static void PullSilence(BypassStretchBuffer& b, std::size_t n, std::uint32_t channels, bool expected) {
    std::vector<float> out(n * channels, 1.0f);
    EXPECT_EQ(b.PullData(out.data(), SampleCounter(static_cast<std::int64_t>(n))), expected);
    for (float v : out) ASSERT_EQ(v, 0.0f);
  }

  void SetUp() override { audioproctest::ClearLog(); }

  metrics::Registry registry;
};

TEST_F(BypassTest, StartsAtTargetAndRefusesBlocksAboveIt) {
  auto b = Make(48000, 2, 20, 40);
  EXPECT_EQ(b->GetTargetSamples(), 960u);
  EXPECT_EQ(b->GetSizeSamples(), 1920u);
  EXPECT_EQ(b->GetNumElems(), 960u);
  const auto block = Ramp(961, 2, 0.0f);
  EXPECT_FALSE(b->PushData(block.data(), 961));
  EXPECT_EQ(b->GetNumElems(), 960u);
  EXPECT_EQ(
      audioproctest::LogTextsWith(L"bp.Bypass: Trying to push 961 samples with max capacity of 1920 samples.").size(),
      1u);
  EXPECT_EQ(b->SetIoRatio(1.5), 1.0);
  EXPECT_EQ(b->GetIoRatio(), 1.0);
}

TEST_F(BypassTest, RefillAndTrim) {
  auto b = Make(48000, 2, 20, 40);
  PullSilence(*b, 480, 2, true);  // the initial fill
  EXPECT_EQ(b->GetNumElems(), 480u);

  auto fresh = Make(48000, 2, 20, 40);
  const auto forty = Ramp(40, 2, 1.0f);
  EXPECT_TRUE(fresh->PushData(forty.data(), 40));
  EXPECT_EQ(fresh->GetNumElems(), 1000u);
  PullSilence(*fresh, 1200, 2, false);  // underflow: everything held is dropped
  EXPECT_EQ(fresh->GetNumElems(), 0u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"bp.Bypass: Total underflow").size(), 1u);
  const auto block = Ramp(480, 2, 1.0f);
  EXPECT_FALSE(fresh->PushData(block.data(), 480));  // refilled first
  EXPECT_EQ(fresh->GetNumElems(), 960u + 480u);

  auto full = Make(48000, 2, 20, 40);
  const auto most = Ramp(740, 2, 1.0f);
  EXPECT_TRUE(full->PushData(most.data(), 740));
  EXPECT_EQ(full->GetNumElems(), 1700u);
  EXPECT_FALSE(full->PushData(block.data(), 480));  // 220 free: trimmed to 960 first
  EXPECT_EQ(full->GetNumElems(), 1440u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"bp.Bypass: Total overflow").size(), 1u);
  // The newest 960 frames before the block are kept: the last 960 of the 740 pushed frames
  // (preceded by silence), then the block.
  std::vector<float> out(1440 * 2);
  EXPECT_TRUE(full->PullData(out.data(), 1440));
  EXPECT_EQ(out[0], 0.0f);                        // silence of the start
  EXPECT_EQ(out[220], 1.0f);                      // first pushed frame, channel 0
  EXPECT_EQ(out[1439], 480.0f);                   // last block frame, channel 0
  EXPECT_EQ(out[1440 + 959], 740.0f + 10000.0f);  // channel 1, last of the 740 frames

  auto zero = Make(48000, 2, 20, 40);
  EXPECT_TRUE(zero->PushData(block.data(), 0));
  EXPECT_EQ(zero->GetNumElems(), 960u);
  PullSilence(*zero, 960, 2, true);
  EXPECT_FALSE(zero->PushData(block.data(), 0));  // empty: refilled
  EXPECT_EQ(zero->GetNumElems(), 960u);
}

TEST_F(BypassTest, FifoThroughEveryForm) {
  auto b = Make(16000, 2, 10, 40);  // target 160, size 640 frames
  // Planar push behind the initial silence, then writer pushes across the end of the ring.
  const auto a = Ramp(150, 2, 0.0f);
  EXPECT_TRUE(b->PushData(a.data(), 150));
  PullSilence(*b, 160, 2, true);
  std::vector<std::pair<std::int64_t, std::int64_t>> pieces;
  const Media::StretchBufferWriter writer = [&](float* destination, const SampleCounter& frames,
                                                const SampleCounter& offset, dsp::AudioChannelPlacement placement,
                                                std::optional<unsigned long> channel) {
    EXPECT_EQ(placement, dsp::AudioChannelPlacement::Interleaved);
    EXPECT_FALSE(channel);
    pieces.emplace_back(offset.count, frames.count);
    for (std::int64_t f = 0; f < frames.count; ++f) {
      destination[2 * f] = static_cast<float>(offset.count + f);
      destination[2 * f + 1] = -static_cast<float>(offset.count + f);
    }
  };
  // Written so far: 310 frames; the ring's end is 330 frames away.
  EXPECT_TRUE(b->PushData(writer, 100));
  EXPECT_TRUE(b->PushData(writer, 160));
  EXPECT_TRUE(b->PushData(writer, 160));
  using Piece = std::pair<std::int64_t, std::int64_t>;
  EXPECT_EQ(pieces, (std::vector<Piece>{{0, 100}, {0, 160}, {0, 70}, {70, 90}}));
  std::vector<float> sink(150 * 2);
  EXPECT_TRUE(b->PullData(sink.data(), 150));
  EXPECT_EQ(sink, a);
  std::vector<float> all(420 * 2);
  EXPECT_TRUE(b->PullData(all.data(), 420));
  EXPECT_EQ(all[99], 99.0f);
  EXPECT_EQ(all[100 + 160 + 10], 10.0f);   // channel 0 of the third block, frame 10
  EXPECT_EQ(all[420 + 260 + 75], -75.0f);  // channel 1 of the third block, frame 75

  // Audio buffers in other layouts and sample types are converted both ways.
  auto c = Make(16000, 2, 10, 40);
  auto s16 = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 16000, 2), SampleCounter(4));
  auto* p = reinterpret_cast<std::int16_t*>(s16->GetMemoryPtr());
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::int16_t>(i * 4096);
  EXPECT_TRUE(c->PushData(*s16));
  EXPECT_TRUE(c->PushData(*s16));
  PullSilence(*c, 160, 2, true);
  auto f32 = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32Float, 16000, 2), SampleCounter(4));
  EXPECT_TRUE(c->PullData(*f32));
  const auto* q = reinterpret_cast<const float*>(f32->GetMemoryPtr());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q[i], static_cast<float>(i) / 8.0f);
  EXPECT_TRUE(c->PushData(*f32));
  for (int round = 0; round < 2; ++round) {  // the second s16 block, then the float block
    std::fill_n(p, 8, std::int16_t{1});
    EXPECT_TRUE(c->PullData(*s16));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], i * 4096) << round;
  }
  media::AudioBufferPtr invalid = media::AudioBuffer::Allocate();
  EXPECT_FALSE(c->PushData(*invalid));
  EXPECT_FALSE(c->PullData(*invalid));
}

TEST_F(BypassTest, PullAboveCapacityLeavesBuffers) {
  auto b = Make(16000, 1, 10, 20);  // size 320 frames
  auto block =
      media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32Float, 16000, 1), SampleCounter(321));
  std::fill_n(reinterpret_cast<float*>(block->GetMemoryPtr()), 321, 0.5f);
  EXPECT_FALSE(b->PullData(*block));
  EXPECT_EQ(reinterpret_cast<float*>(block->GetMemoryPtr())[320], 0.5f);
  EXPECT_EQ(b->GetNumElems(), 160u);
  EXPECT_EQ(
      audioproctest::LogTextsWith(L"bp.Bypass: Trying to pull 321 samples with max capacity of 320 samples.").size(),
      1u);
  PullSilence(*b, 321, 1, false);
  EXPECT_EQ(b->GetNumElems(), 160u);
}

TEST_F(BypassTest, FillStatisticInMillisecondsWithASecondWindow) {
  auto b = Make(44100, 1, 20, 60);  // target 882 frames
  auto* metric = SizeMetric();
  ASSERT_NE(metric, nullptr);
  const auto block = Ramp(441, 1, 0.0f);
  std::vector<float> out(441);
  // Each 441-frame pull counts 441 / 44 = 10 whole ms: the 101st brings the window above 1 s.
  for (int i = 1; i <= 101; ++i) {
    ASSERT_TRUE(b->PushData(block.data(), 441));
    ASSERT_TRUE(b->PullData(out.data(), 441));
    const auto data = metric->Get(false);
    ASSERT_EQ(data.steps, i <= 100 ? static_cast<std::uint64_t>(i) : 1u) << i;
    EXPECT_DOUBLE_EQ(data.max, 882.0 / 44.0);
  }
}

TEST_F(BypassTest, OddRatesAndChannelCounts) {
  auto slow = Make(500, 1, 100, 400);  // 50 frames target, 200 size
  EXPECT_EQ(slow->GetNumElems(), 50u);
  const auto block = Ramp(25, 1, 1.0f);
  std::vector<float> out(25);
  EXPECT_TRUE(slow->PushData(block.data(), 25));
  EXPECT_TRUE(slow->PullData(out.data(), 25));
  EXPECT_DOUBLE_EQ(SizeMetric()->Get(false).max, 50.0 * 1000.0 / 500.0);

  auto none = Make(16000, 0, 10, 20);  // taken as one channel
  EXPECT_EQ(none->GetNumElems(), 160u);
  EXPECT_TRUE(none->PushData(block.data(), 25));
  EXPECT_EQ(none->GetNumElems(), 185u);
}

}  // namespace
