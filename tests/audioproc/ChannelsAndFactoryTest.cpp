// The channels buffer (one resampling buffer per channel) and the factory that makes every
// kind from a context, with the labels of their metrics.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioProcTestEnv.h"
#include "StretchTestSupport.h"
#include "audioproc/BypassStretchBuffer.h"
#include "audioproc/RtpChannelsStretchBuffer.h"
#include "audioproc/SoxrStretchBuffer.h"
#include "audioproc/StretchBufferFactory.h"
#include "media/AlignedMemoryBuffer.h"

namespace {

using media::AudioCodecType;
using Media::RtpChannelsStretchBuffer;
using media::SampleCounter;
using Media::StretchBufferFactory;
using Network::StretchBufferType;
using stretchtest::Ramp;

// Push-clocked channel buffers without a resampler keep the samples as they are.
Network::StretchBufferContext ChannelsContext(std::uint32_t channels) {
  // 10 ms of target and 40 ms of size at 16 kHz are 160 and 640 frames per channel.
  auto c = stretchtest::Context(StretchBufferType::Channels, 16000, channels, 10, 40);
  c.StretchOption = false;
  c.SyncScheme.ResamplerType = dsp::AudioResamplerType::None;
  return c;
}

bool HasFill(metrics::Registry& registry, const std::wstring& device, const metrics::LabelPair& comp) {
  // The metric is looked up by device name and component label together, so a hit shows both which
  // buffer registered it and of what kind it is.
  return stretchtest::FindMetric<metrics::ValueStat<double>>(registry, "buffer_size",
                                                             stretchtest::DeviceLabels(device, comp),
                                                             metrics::Labels{metrics::LabelBufferSize}) != nullptr;
}

class ChannelsTest : public ::testing::Test {
 protected:
  void SetUp() override { audioproctest::ClearLog(); }
  // Both sides seen by every channel buffer, so that the next pushes are kept.
  static void Start(RtpChannelsStretchBuffer& b, std::uint32_t channels) {
    // Each channel is pushed and pulled by the same 10 frames, which leaves its fill at 0; the
    // fills expected by the tests count from there.
    std::vector<float> block(10);
    for (std::uint32_t i = 0; i < channels; ++i) {
      b.PushChannelData(i, block.data(), 10);
      b.PullChannelData(i, block.data(), 10);
    }
  }
  metrics::Registry registry;
};

TEST_F(ChannelsTest, OneNamedResamplingBufferPerChannel) {
  // The level has to be up before the constructor runs, since the creation notes are written
  // there. It holds for the whole program, so it is lowered again right after.
  audioproctest::SetLogLevel(5);
  auto c = ChannelsContext(2);
  c.LogEnabled = true;
  RtpChannelsStretchBuffer b(registry, {}, c, L"dev");
  audioproctest::SetLogLevel(2);
  EXPECT_TRUE(b.IsComplete());
  for (const wchar_t* name : {L"dev #0", L"dev #1"})
    EXPECT_TRUE(HasFill(registry, name, metrics::LabelCompSoxrStretchBuffer)) << name;
  EXPECT_EQ(audioproctest::LogTextsWith(L"Creating channels stretch buffer: dev").size(), 1u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"Multichannel Duplicate-Delete StretchBuffer created (dev)").size(), 1u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"dev #0.Soxr: Soxr StretchBuffer created.").size(), 1u);
  // Channel 1 exists, as its metric above shows, but only channel 0 writes a creation note of its
  // own.
  EXPECT_TRUE(audioproctest::LogTextsWith(L"dev #1.Soxr").empty());
}

TEST_F(ChannelsTest, SplitsStreamsAndAddressesChannels) {
  RtpChannelsStretchBuffer b(registry, {}, ChannelsContext(2), L"dev");
  Start(b, 2);
  // Ramp counts up by one per frame and starts channel 1 at 10000, so a sample's value tells its
  // channel and its position.
  const auto planar = Ramp(160, 2, 0.0f);
  EXPECT_TRUE(b.PushData(planar.data(), 160));  // channel 0: floats 0-159, channel 1: 160-319
  EXPECT_TRUE(b.PushData(planar.data(), 160));
  std::vector<float> one(160);
  EXPECT_TRUE(b.PullChannelData(1, one.data(), 160));
  EXPECT_EQ(one.front(), 10000.0f);
  EXPECT_EQ(one.back(), 10159.0f);
  // Both channels held 320 frames and 160 were pulled from channel 1 alone, so the fills differ:
  // 160 at least, 320 at most. GetNumElems gives the larger one here.
  EXPECT_EQ(b.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{160, 320}));
  EXPECT_EQ(b.GetNumElems(), 320u);
  EXPECT_TRUE(b.PullChannelData(0, one.data(), 160));
  EXPECT_EQ(one.back(), 159.0f);
  // With two channels the valid indexes are 0 and 1. Index 2 is refused in both directions and
  // leaves the fills at 160 each.
  EXPECT_FALSE(b.PushChannelData(2, one.data(), 10));
  EXPECT_FALSE(b.PullChannelData(2, one.data(), 10));
  EXPECT_EQ(b.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{160, 160}));

  // Interleaved 16-bit is converted and split; planar float goes as it is.
  auto s16 = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 16000, 2), SampleCounter(2));
  auto* p = reinterpret_cast<std::int16_t*>(s16->GetMemoryPtr());
  // Two frames, left and right in turn: 0.25, -0.5, then 0.125, -0.25 of full scale. These are
  // exact in float, so the way there and back can be compared for equality.
  const std::int16_t frames[] = {8192, -16384, 4096, -8192};
  std::copy(frames, frames + 4, p);
  EXPECT_TRUE(b.PushData(*s16));
  auto fp = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32FloatP, 16000, 2), SampleCounter(2));
  EXPECT_TRUE(b.PullData(*fp));  // the oldest two frames of each channel
  EXPECT_TRUE(b.PushData(*fp));
  std::vector<float> out(160 * 2);
  // Each channel now holds 158 frames left of the ramp, 2 from the 16-bit block and 2 from the
  // planar block, in that order. Pulling 158 brings the 16-bit frames to the front.
  EXPECT_TRUE(b.PullData(out.data(), 158));
  EXPECT_TRUE(b.PullData(*s16));  // the converted 16-bit block
  EXPECT_EQ(std::vector<std::int16_t>(p, p + 4), std::vector<std::int16_t>(frames, frames + 4));
  auto* q = reinterpret_cast<float*>(fp->GetMemoryPtr());
  // The buffer still holds the very values expected below from the earlier pull, so it is
  // overwritten first; otherwise a pull that wrote nothing would pass.
  std::fill_n(q, 4, -1.0f);
  EXPECT_TRUE(b.PullData(*fp));  // the planar float block pushed back
  EXPECT_EQ(std::vector<float>(q, q + 4), (std::vector<float>{0.0f, 1.0f, 10000.0f, 10001.0f}));

  auto empty =
      media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32FloatP, 16000, 2), SampleCounter(0));
  // A block of zero frames is refused, not taken as an empty success.
  EXPECT_FALSE(b.PushData(*empty));
  b.OnSyncError();
  EXPECT_EQ(b.GetIoRatio(), 1.0);
  EXPECT_EQ(b.SetIoRatio(1.5), 1.0);
  // The pulls above had already taken out all that was pushed, so the zero fills are no effect of
  // OnSyncError.
  EXPECT_EQ(b.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{0, 0}));
  EXPECT_TRUE(b.PushData(planar.data(), 10));  // the channel buffers were not told: still Ready
}

TEST_F(ChannelsTest, FillsPerChannelAndWriterPerPlane) {
  RtpChannelsStretchBuffer b(registry, {}, ChannelsContext(2), L"dev");
  Start(b, 2);
  std::vector<float> block(5, 1.0f);
  // Channels can be fed unevenly: 5 frames in channel 0 and 3 in channel 1 give a minimum of 3 and
  // a maximum of 5.
  EXPECT_TRUE(b.PushChannelData(0, block.data(), 5));
  EXPECT_TRUE(b.PushChannelData(1, block.data(), 3));
  EXPECT_EQ(b.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{3, 5}));
  std::vector<unsigned long> channels;
  const Media::StretchBufferWriter writer = [&](float* destination, const SampleCounter& frames, const SampleCounter&,
                                                dsp::AudioChannelPlacement placement,
                                                std::optional<unsigned long> channel) {
    EXPECT_EQ(placement, dsp::AudioChannelPlacement::Planar);
    // A call without a channel would be recorded as 99 and fail the comparison with {0, 1} below.
    channels.push_back(channel.value_or(99));
    std::fill_n(destination, frames.count, 2.0f);
  };
  EXPECT_TRUE(b.PushData(writer, 4));
  EXPECT_EQ(channels, (std::vector<unsigned long>{0, 1}));
  // The writer ran once per channel for 4 frames each, so the fills go from 3 and 5 to 7 and 9.
  EXPECT_EQ(b.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{7, 9}));

  RtpChannelsStretchBuffer mono(registry, {}, ChannelsContext(1), L"m");
  Start(mono, 1);
  std::vector<float> seven(7, 1.0f);
  EXPECT_TRUE(mono.PushData(seven.data(), 7));
  EXPECT_EQ(mono.GetMinMaxNumElems(), (std::pair<std::uint64_t, std::uint64_t>{7, 7}));
}

TEST(StretchBufferFactory, KindsInterfacesAndLabels) {
  metrics::Registry registry;
  // One row per type, with the interfaces the factory is expected to make it for; DD and the
  // unknown value 9 give null from both calls. The component label is dereferenced only for Soxr
  // and Bypass, so a null there does no harm.
  const struct {
    StretchBufferType type;
    bool sync;
    bool async;
    const metrics::LabelPair* comp;
  } table[] = {
      {StretchBufferType::DD, false, false, nullptr},
      {StretchBufferType::Soxr, true, false, &metrics::LabelCompSoxrStretchBuffer},
      {StretchBufferType::Bypass, true, false, &metrics::LabelCompBypassStretchBuffer},
      {StretchBufferType::Channels, false, true, &metrics::LabelCompAsyncChannelsStretchBuffer},
      {static_cast<StretchBufferType>(9), false, false, nullptr},
  };
  for (const auto& row : table) {
    // The registry is shared by all rows, so each type gets its own device name and cannot find a
    // metric left by another row.
    const std::wstring name = L"k" + std::to_wstring(static_cast<int>(row.type));
    auto c = stretchtest::Context(row.type, 16000, 1, 30, 60, name.c_str());
    auto sync = StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, c);
    auto async = StretchBufferFactory::CreateAndInitAsyncStretchBuffer(registry, c);
    EXPECT_EQ(static_cast<bool>(sync), row.sync) << name;
    EXPECT_EQ(static_cast<bool>(async), row.async) << name;
    if (row.type == StretchBufferType::Soxr || row.type == StretchBufferType::Bypass) {
      EXPECT_TRUE(HasFill(registry, name, *row.comp)) << name;
    }
    if (row.type == StretchBufferType::Channels) {
      // Even a single channel gets the numbered name when it is made through the channels buffer.
      EXPECT_TRUE(HasFill(registry, name + L" #0", metrics::LabelCompSoxrStretchBuffer));
    }
  }
  auto bypass =
      std::dynamic_pointer_cast<Media::BypassStretchBuffer>(StretchBufferFactory::CreateAndInitSyncStretchBuffer(
          registry, stretchtest::Context(StretchBufferType::Bypass, 16000, 2, 30, 60)));
  ASSERT_TRUE(bypass);
  // 30 ms and 60 ms at 16 kHz are 480 and 960 frames; the count is per channel, so stereo does not
  // double it.
  EXPECT_EQ(bypass->GetTargetSamples(), 480u);
  EXPECT_EQ(bypass->GetSizeSamples(), 960u);

  auto monoContext = stretchtest::Context(StretchBufferType::Channels, 16000, 1, 10, 20, L"mono");
  // For one channel the synchronous call returns a plain Soxr buffer under the device's own name,
  // without " #0". The asynchronous call below still wraps the channel in a channels buffer, and
  // so does the synchronous one for stereo.
  EXPECT_TRUE(std::dynamic_pointer_cast<Media::SoxrStretchBuffer>(
      Media::CreateAndInitSyncChannelsStretchBuffer(registry, monoContext)));
  EXPECT_TRUE(HasFill(registry, L"mono", metrics::LabelCompSoxrStretchBuffer));
  auto monoChannels = std::dynamic_pointer_cast<RtpChannelsStretchBuffer>(
      Media::CreateAndInitAsyncChannelsStretchBuffer(registry, monoContext));
  ASSERT_TRUE(monoChannels);
  EXPECT_EQ(monoChannels->GetMinMaxNumElems().second, 0u);
  auto stereo = stretchtest::Context(StretchBufferType::Channels, 16000, 2, 10, 20, L"st");
  EXPECT_TRUE(std::dynamic_pointer_cast<RtpChannelsStretchBuffer>(
      Media::CreateAndInitSyncChannelsStretchBuffer(registry, stereo)));
}

TEST(StretchBufferFactory, ChannelsBufferMissingAChannelFailsWhole) {
  metrics::Registry registry;
  // This test has no fixture to clear the log, and the count at its end must not include earlier
  // records.
  audioproctest::ClearLog();
  // Aligned allocations return null while both buffers are made, so their channel buffers cannot
  // be created. The previous allocator is put back before the checks.
  const auto previous = media::SetAlignedMallocForTest([](unsigned long, unsigned long) -> void* { return nullptr; });
  auto b = StretchBufferFactory::CreateAndInitAsyncStretchBuffer(
      registry, stretchtest::Context(StretchBufferType::Channels, 16000, 2, 10, 20));
  RtpChannelsStretchBuffer direct(registry, {}, ChannelsContext(2), L"d");
  media::SetAlignedMallocForTest(previous);
  // The factory returns null for an incomplete buffer, while direct construction yields an object
  // whose state has to be asked through IsComplete.
  EXPECT_FALSE(b);
  EXPECT_FALSE(direct.IsComplete());
  std::vector<float> block(20);
  EXPECT_TRUE(direct.PushData(block.data(), 10));  // no channel buffer left to refuse it
  EXPECT_EQ(audioproctest::LogTextsWith(L"Cannot init RtpChannelsStretchBuffer").size(), 1u);
}

}  // namespace
