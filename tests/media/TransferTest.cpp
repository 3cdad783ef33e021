// Sample transfer: every pair of the six sample types over the four pairs of layouts against the
// dsp per-sample rule, channel counts reconciled, growth plane by plane, round trips of lossless
// pairs, per-channel arrays, mask selection and insertion, and the buffer-to-buffer forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MediaTestEnv.h"
#include "media/AudioBuffer.h"

namespace {

using namespace mediatest;
using media::AudioBuffer;
using media::AudioBufferPtr;

// The size n is in elements, not frames, so callers multiply by the channel count.
// UntouchedOutside looks for the same marker sample.
template <class T>
std::vector<T> Sentinels(std::size_t n) {
  return dsptest::SentinelBlock<T>(n);
}

// Frames [dstOffset, dstOffset + n) of the destination hold the converted source frames
// [srcOffset, srcOffset + n) in the first `channels` channels.
template <class D, class S>
::testing::AssertionResult Converted(const void* dst, bool dstPlanar, std::size_t dstFrames, std::uint32_t dstChannels,
                                     std::size_t dstOffset, const void* src, bool srcPlanar, std::size_t srcFrames,
                                     std::uint32_t srcChannels, std::size_t srcOffset, std::size_t n,
                                     std::uint32_t channels) {
  // An n of 0 would pass without comparing anything, so callers first assert the count the
  // transfer returned.
  for (std::size_t k = 0; k < n; ++k) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      // The position needs the total frame count of the block because planes lie one after
      // another: in 8-frame planes frame 2 of channel 1 is element 10, while interleaved with 3
      // channels it is element 7. After growth the new length must therefore be passed.
      const S in = Read<S>(src, At(srcPlanar, srcFrames, srcChannels, srcOffset + k, c));
      const D expected = dsp::ConvertSample<D, S>(in);
      const D actual = Read<D>(dst, At(dstPlanar, dstFrames, dstChannels, dstOffset + k, c));
      if (!SameSample(expected, actual)) {
        return ::testing::AssertionFailure() << "frame " << dstOffset + k << " channel " << c;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every element outside frames [first, first + n) of the block still holds the sentinel.
template <class T>
::testing::AssertionResult UntouchedOutside(const std::vector<T>& block, bool planar, std::size_t frames,
                                            std::uint32_t channels, std::size_t first, std::size_t n) {
  for (std::size_t f = 0; f < frames; ++f) {
    // The range is half open, so with first = 3 and n = 4 frames 3 to 6 are skipped and frame 7 is
    // checked again.
    if (f >= first && f < first + n) continue;
    for (std::uint32_t c = 0; c < channels; ++c) {
      if (!SameSample(block[At(planar, frames, channels, f, c)], dsptest::SentinelSample<T>())) {
        return ::testing::AssertionFailure() << "frame " << f << " channel " << c << " was written";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The first type and flag describe the buffer, the second ones the caller's block.
template <class D, class S>
std::string Name(bool bufferPlanar, bool blockPlanar) {
  return dsptest::PairName<D, S>() + (bufferPlanar ? " planar" : " interleaved") + " buffer, " +
         (blockPlanar ? "planar" : "interleaved") + " block";
}

TEST(Transfer, EveryTypePairAndLayoutPairFollowsTheSampleRule) {
  constexpr std::uint32_t kChannels = 3;
  // The lambda gets one tag object per type; only the nested type of each tag is used, through
  // decltype.
  ForEachPair([&](auto d, auto s) {
    using D = typename decltype(d)::type;  // the buffer's samples
    using S = typename decltype(s)::type;  // the caller's samples
    for (const bool bufferPlanar : {false, true}) {
      for (const bool blockPlanar : {false, true}) {
        // The second pair of parentheses keeps the comma in Name<D, S> from splitting the macro
        // argument; the Converted checks below need it for the same reason.
        SCOPED_TRACE((Name<D, S>(bufferPlanar, blockPlanar)));
        // Put: block frames 1..6 to buffer frames 2..7 of an empty buffer, which grows.
        const auto block = dsptest::Samples<S>(7 * kChannels, 3);
        // Allocated without a sample count, the buffer holds no frames, so the put has to create
        // all of its memory.
        auto put = AudioBuffer::Allocate(Format(CodecFor<D>(bufferPlanar), kChannels));
        // The last three arguments are buffer offset, block offset and count. A count of 0 takes
        // the rest of the block, 7 - 1 = 6 frames, and the buffer ends at 2 + 6 = 8.
        ASSERT_EQ(put->PutAudioToBuffer(block.data(), 7, kChannels, blockPlanar, 2, 1, 0), 6);
        ASSERT_EQ(put->GetNumPcmSamples(), 8);
        EXPECT_TRUE((Converted<D, S>(put->GetMemoryPtr(), bufferPlanar, 8, kChannels, 2, block.data(), blockPlanar, 7,
                                     kChannels, 1, 6, kChannels)));

        // Get: buffer frames 2..5 to block frames 3..6 of an 8-frame block with sentinels.
        const auto source = FilledBuffer<D>(bufferPlanar, kChannels, 9, 5);
        auto out = Sentinels<S>(8 * kChannels);
        // Seven frames are left in the buffer and five fit in the block, so the explicit count of
        // 4 is the limit here.
        ASSERT_EQ(source->GetAudioFromBuffer(out.data(), 8, kChannels, blockPlanar, 2, 3, 4), 4);
        EXPECT_TRUE((Converted<S, D>(out.data(), blockPlanar, 8, kChannels, 3, source->GetMemoryPtr(), bufferPlanar, 9,
                                     kChannels, 2, 4, kChannels)));
        // Converted looks only at the frames that were meant to be written; this check catches a
        // write before or behind them.
        EXPECT_TRUE(UntouchedOutside(out, blockPlanar, 8, kChannels, 3, 4));

        // Between buffers: source frames 4..8 behind the 3 frames a 3-frame buffer holds.
        auto target = FilledBuffer<S>(blockPlanar, kChannels, 3, 9);
        // The bytes are saved before the copy because growth may move the memory and, in a planar
        // buffer, shifts the planes. They keep the old layout and so are read below as a block of
        // 3 frames.
        const std::vector<unsigned char> head(target->GetMemoryPtr(), target->GetMemoryPtr() + target->GetDataSize());
        // The arguments are target offset, source offset and count. Zero again means the rest, 9 -
        // 4 = 5 frames, and the target ends at 3 + 5 = 8.
        ASSERT_EQ(target->CopyAudio(*source, 3, 4, 0), 5);
        ASSERT_EQ(target->GetNumPcmSamples(), 8);
        EXPECT_TRUE((Converted<S, D>(target->GetMemoryPtr(), blockPlanar, 8, kChannels, 3, source->GetMemoryPtr(),
                                     bufferPlanar, 9, kChannels, 4, 5, kChannels)));
        // Growth keeps every channel's first frames where they were.
        EXPECT_TRUE((Converted<S, S>(target->GetMemoryPtr(), blockPlanar, 8, kChannels, 0, head.data(), blockPlanar, 3,
                                     kChannels, 0, 3, kChannels)));
      }
    }
  });
}

TEST(Transfer, LosslessPairsRoundTrip) {
  // T through a buffer of D and back is the identity where D holds every value of T.
  ForEachPair([&](auto d, auto t) {
    using D = typename decltype(d)::type;
    using T = typename decltype(t)::type;
    constexpr bool fixedT = !kFloat<T>;
    // A float has 24 significant bits, so it holds fixed samples of up to 24 bits but not every
    // 32-bit one; a double holds all six types. Between fixed types the buffer needs at least as
    // many bits as the caller. A float kept in a fixed buffer is left out, since it would be
    // rounded.
    constexpr bool lossless = std::is_same_v<D, T> || std::is_same_v<D, double> ||
                              (std::is_same_v<D, float> && fixedT && kBits<T> <= 24) ||
                              (!kFloat<D> && fixedT && kBits<D> >= kBits<T>);
    if constexpr (lossless) {
      for (const bool bufferPlanar : {false, true}) {
        for (const bool blockPlanar : {false, true}) {
          SCOPED_TRACE((Name<D, T>(bufferPlanar, blockPlanar)));
          // The seed also sets the shape: seed 3 gives 3 channels and 51 frames, so mono and wider
          // blocks are both covered.
          for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const std::uint32_t channels = seed;
            const std::int64_t frames = 17 * seed;
            const auto in = dsptest::Samples<T>(static_cast<std::size_t>(frames) * channels, seed);
            auto buffer = AudioBuffer::Allocate(Format(CodecFor<D>(bufferPlanar), channels));
            ASSERT_EQ(
                buffer->CopyAudioFromMemoryToBuffer(in.data(), kBits<T>, kFloat<T>, frames, channels, blockPlanar),
                frames);
            auto out = Sentinels<T>(in.size());
            ASSERT_EQ(buffer->GetAudioFromBuffer(out.data(), frames, channels, blockPlanar, 0, 0, 0), frames);
            // Comparing bytes is stricter than comparing values: it would also notice 0.0 coming
            // back as -0.0.
            EXPECT_EQ(std::memcmp(in.data(), out.data(), in.size() * sizeof(T)), 0);
          }
        }
      }
    }
  });
}

TEST(Transfer, ChannelCountsAreReconciled) {
  // Two channels into four: the added channels are silent, 128 for unsigned 8-bit samples.
  const std::vector<short> stereo = {16384, -16384, 256, -256, 0, 32767};
  auto wide = AudioBuffer::Allocate(Format(AudioCodecType::PCM8FixedU, 4));
  ASSERT_EQ(wide->PutAudioToBuffer(stereo.data(), 3, 2, false, 0, 0, 0), 3);
  const unsigned char* u8 = wide->GetMemoryPtr();
  EXPECT_EQ(std::vector<unsigned char>(u8, u8 + 12),
            (std::vector<unsigned char>{192, 64, 0x80, 0x80, 129, 127, 0x80, 0x80, 128, 255, 0x80, 0x80}));
  auto out = Sentinels<unsigned char>(4 * 4);
  const auto two = FilledBuffer<short>(true, 2, 3, 1);
  // The three source frames go to block frames 1 to 3, so frame 0 has to keep its sentinels.
  ASSERT_EQ(two->GetAudioFromBuffer(out.data(), 4, 4, false, 0, 1, 0), 3);
  // The channels the source lacks must be overwritten with silence, not left as they were in the
  // caller's memory.
  for (std::size_t f = 1; f < 4; ++f) {
    EXPECT_EQ(out[f * 4 + 2], 0x80);
    EXPECT_EQ(out[f * 4 + 3], 0x80);
  }
  EXPECT_TRUE(UntouchedOutside(out, false, 4, 4, 1, 3));
  // Only the first two channels are compared, since the source has no others.
  EXPECT_TRUE((Converted<unsigned char, short>(out.data(), false, 4, 4, 1, two->GetMemoryPtr(), true, 3, 2, 0, 3, 2)));

  // Four channels into two: the first two, nothing beyond the block.
  const auto four = FilledBuffer<float>(false, 4, 5, 2);
  auto narrow = Sentinels<float>(5 * 2);
  // The block has planes for two channels only; source channels 2 and 3 are dropped, although in
  // the interleaved buffer they lie between the samples that are read.
  ASSERT_EQ(four->GetAudioFromBuffer(narrow.data(), 5, 2, true, 0, 0, 0), 5);
  EXPECT_TRUE((Converted<float, float>(narrow.data(), true, 5, 2, 0, four->GetMemoryPtr(), false, 5, 4, 0, 5, 2)));
}

TEST(Transfer, CountsOffsetsAndGrowth) {
  const auto hundred = FilledBuffer<short>(false, 2, 100, 4);
  auto block = Sentinels<short>(50 * 2);
  // 90 frames remain after offset 10, but the block has room for 50.
  EXPECT_EQ(hundred->GetAudioFromBuffer(block.data(), 50, 2, false, 10, 0, 0),
            50);  // cut to the block
  // An offset equal to the block's length leaves no room, and one equal to the buffer's length, as
  // in the next call, leaves nothing to read. Both give 0.
  EXPECT_EQ(hundred->GetAudioFromBuffer(block.data(), 50, 2, false, 10, 50, 0), 0);
  EXPECT_EQ(hundred->GetAudioFromBuffer(block.data(), 50, 2, false, 100, 0, 0), 0);
  // With 80 frames left and room for 50, the requested 30 decide.
  EXPECT_EQ(hundred->GetAudioFromBuffer(block.data(), 50, 2, false, 20, 0, 30), 30);
  EXPECT_EQ(hundred->GetAudioFromBuffer<short>(block.data(), 50, 2, false, 20, 0, 30), 30);

  auto forty = FilledBuffer<float>(false, 2, 40, 5);
  const auto ten = dsptest::Samples<float>(10 * 2, 6);
  // Writing may start beyond the end: the buffer goes from 40 frames to 100 + 10 = 110. The check
  // covers the ten new frames and not the gap from 40 to 99.
  EXPECT_EQ(forty->PutAudioToBuffer(ten.data(), 10, 2, false, 100, 0, 0), 10);
  EXPECT_EQ(forty->GetNumPcmSamples(), 110);
  EXPECT_TRUE((Converted<float, float>(forty->GetMemoryPtr(), false, 110, 2, 100, ten.data(), false, 10, 2, 0, 10, 2)));

  // A planar buffer grows plane by plane: each channel keeps its samples.
  auto planar = FilledBuffer<short>(true, 2, 4, 7);
  // The copy is taken while the second plane still starts at element 4. With 8 frames it starts at
  // element 8, so merely extending the memory would leave channel 1 in the wrong place.
  const std::vector<short> before(reinterpret_cast<short*>(planar->GetMemoryPtr()),
                                  reinterpret_cast<short*>(planar->GetMemoryPtr()) + 8);
  const auto source = FilledBuffer<short>(false, 2, 4, 8);
  ASSERT_EQ(planar->CopyAudio(*source, 4, 0, 4), 4);
  ASSERT_EQ(planar->GetNumPcmSamples(), 8);
  EXPECT_TRUE((Converted<short, short>(planar->GetMemoryPtr(), true, 8, 2, 0, before.data(), true, 4, 2, 0, 4, 2)));
  EXPECT_TRUE(
      (Converted<short, short>(planar->GetMemoryPtr(), true, 8, 2, 4, source->GetMemoryPtr(), false, 4, 2, 0, 4, 2)));
  // A source offset at the end of the source copies nothing, and neither does a negative one.
  EXPECT_EQ(planar->CopyAudio(*source, 0, 4, 0), 0);
  EXPECT_EQ(planar->CopyAudio(*source, 0, -1, 0), 0);
}

TEST(Transfer, InterleavedRunsAndWholeBlocks) {
  auto planar2 = AudioBuffer::Allocate(Format(AudioCodecType::PCM16FixedP, 2), SampleCounter(4));
  const auto samples = dsptest::Samples<short>(20, 9);
  // An interleaved run cannot go into two separate planes, so nothing is taken. With a single
  // channel both layouts are the same memory, and the planar buffer below accepts the run.
  EXPECT_EQ(planar2->PutAudioSamplesToBufferInterleaved(samples.data(), 16, false, 0, 2), 0);
  auto planar1 = AudioBuffer::Allocate(Format(AudioCodecType::PCM16FixedP, 1));
  EXPECT_EQ(planar1->PutAudioSamplesToBufferInterleaved(samples.data(), 16, false, 0, 3), 3);
  auto fresh = AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 2));
  // In this call a count of 0 means no samples, unlike in PutAudioToBuffer, and the buffer does
  // not even get memory.
  EXPECT_EQ(fresh->PutAudioSamplesToBufferInterleaved(samples.data(), 16, false, 0, 0), 0);
  EXPECT_EQ(fresh->GetBufferPtr()->GetMemoryPtr(), nullptr);
  auto ten = FilledBuffer<short>(false, 2, 10, 10);
  // Appending at the end grows the buffer to 15 frames, which at 2 channels of 2 bytes is 60
  // bytes.
  EXPECT_EQ(ten->PutAudioSamplesToBufferInterleaved(samples.data(), 16, false, 10, 5), 5);
  EXPECT_EQ(ten->GetDataSize(), 60u);
  // Here too 0 is an empty request. The next call fails on the planar source, and the last one
  // shows that another sample type is no obstacle.
  EXPECT_EQ(ten->CopyAudioSamplesFromBufferPartInterleaved(*FilledBuffer<short>(false, 2, 4, 1), 0, 0, 0), 0);
  EXPECT_EQ(ten->CopyAudioSamplesFromBufferPartInterleaved(*FilledBuffer<short>(true, 2, 4, 1), 0, 0, 2), 0);
  EXPECT_EQ(ten->CopyAudioSamplesFromBufferPartInterleaved(*FilledBuffer<int>(false, 2, 4, 1), 1, 0, 2), 2);

  // Reading interleaved runs: from an offset to the end, never from several planes.
  std::vector<float> run(3 * 2);
  // No count is passed: the call reads to the end, 15 - 12 = 3 frames, and is not told how large
  // the memory is. The caller must provide for all remaining frames, here 6 floats.
  EXPECT_EQ(ten->GetAudioSamplesFromBufferInterleaved<float>(run.data(), 12, 0), 3);
  EXPECT_TRUE((Converted<float, short>(run.data(), false, 3, 2, 0, ten->GetMemoryPtr(), false, 15, 2, 12, 3, 2)));
  EXPECT_EQ(FilledBuffer<short>(true, 2, 4, 1)->GetAudioSamplesFromBufferInterleaved<float>(run.data(), 0, 1), 0);

  // Whole-buffer copies between equal layouts convert every sample and leave the position.
  auto floats = AudioBuffer::Allocate(Format(AudioCodecType::PCM32Float, 2));
  floats->SetAudioPositionCounter(77);
  // The target starts empty and takes on the source's length of 15 frames.
  ASSERT_EQ(floats->CopyAudioSamplesFrom(*ten), 15);
  EXPECT_EQ(floats->GetAudioPositionCounter(), 77);
  EXPECT_TRUE(
      (Converted<float, short>(floats->GetMemoryPtr(), false, 15, 2, 0, ten->GetMemoryPtr(), false, 15, 2, 0, 15, 2)));
  // A planar source does not match the interleaved target, so nothing is copied.
  EXPECT_EQ(floats->CopyAudioSamplesFrom(*FilledBuffer<short>(true, 2, 4, 1)), 0);
  EXPECT_EQ(ten->CopyAudioSamplesFrom(*ten), 0);  // the source shares this memory
}

TEST(Transfer, PerChannelArraysPlaneByPlane) {
  for (const bool planar : {false, true}) {
    SCOPED_TRACE(planar ? "planar" : "interleaved");
    // Gather into frames 3..6 of a 10-frame buffer, each pointer from its sample 2 on.
    auto buffer = FilledBuffer<int>(planar, 3, 10, 1);
    const std::vector<unsigned char> before(buffer->GetMemoryPtr(), buffer->GetMemoryPtr() + buffer->GetDataSize());
    std::vector<std::vector<short>> channels = {dsptest::Samples<short>(6, 2), dsptest::Samples<short>(6, 3),
                                                dsptest::Samples<short>(6, 4)};
    const void* pointers[] = {channels[0].data(), nullptr, channels[2].data()};
    // The arguments after the format are the offset into each pointer and the count. Samples 2 to
    // 5 are used, the last of the six in each array, and the null pointer leaves channel 1 alone.
    ASSERT_EQ(buffer->GatherAudioToBuffer(3, pointers, 16, false, 2, 4), 4);
    for (std::uint32_t c = 0; c < 3; ++c) {
      for (std::size_t f = 0; f < 10; ++f) {
        const int actual = Read<int>(buffer->GetMemoryPtr(), At(planar, 10, 3, f, c));
        // All ten frames are checked, so the skipped channel and the frames around the written
        // range must still hold their old values.
        const bool written = c != 1 && f >= 3 && f < 7;
        // Buffer frame f comes from sample f - 3 + 2: frame 3 from sample 2, frame 6 from sample
        // 5.
        const int expected = written ? dsp::ConvertSample<int, short>(channels[c][f - 3 + 2])
                                     : Read<int>(before.data(), At(planar, 10, 3, f, c));
        EXPECT_EQ(actual, expected) << "frame " << f << " channel " << c;
      }
    }
    // Scatter frames 90..99 of a 100-frame buffer; each pointer from its sample 1 on.
    const auto hundred = FilledBuffer<float>(planar, 2, 100, 5);
    std::vector<std::vector<double>> out = {Sentinels<double>(11), Sentinels<double>(11)};
    void* outPointers[] = {out[0].data(), out[1].data()};
    // The count comes before the buffer offset here. Of the 20 frames asked for only 100 - 90 = 10
    // exist, and the 11-element arrays have room for just those behind the skipped first element.
    ASSERT_EQ(hundred->ScatterAudioFromBuffer(outPointers, 64, true, 1, 20, 90), 10);
    for (std::uint32_t c = 0; c < 2; ++c) {
      for (std::size_t k = 0; k < 10; ++k) {
        const float in = Read<float>(hundred->GetMemoryPtr(), At(planar, 100, 2, 90 + k, c));
        EXPECT_TRUE(SameSample(out[c][1 + k], dsp::ConvertSample<double, float>(in))) << c << " " << k;
      }
      EXPECT_TRUE(SameSample(out[c][0], dsptest::SentinelSample<double>()));
    }
  }

  // Memory that cannot grow takes what fits.
  std::vector<short> attached(8 * 2, 0);
  auto fixed =
      AudioBuffer::AllocateAndAttachMemory<short>(Format(AudioCodecType::PCM16Fixed, 2), attached.data(), 8, 0);
  const auto five = dsptest::Samples<short>(5, 1);
  const void* two[] = {five.data(), five.data()};
  // From frame 6 of 8 only two of the five frames fit; from frame 8 none do, and the length stays
  // the same.
  EXPECT_EQ(fixed->GatherAudioToBuffer(6, two, 16, false, 0, 5), 2);
  EXPECT_EQ(fixed->GatherAudioToBuffer(8, two, 16, false, 0, 5), 0);
  EXPECT_EQ(fixed->GetNumPcmSamples(), 8);

  // A null pointer skips its channel when copying the whole buffer out.
  const auto source = FilledBuffer<short>(false, 2, 4, 3);
  auto left = Sentinels<short>(4), right = Sentinels<short>(4);
  // The left array is never handed over, so its sentinels must all survive while the right one is
  // filled.
  void* skip[] = {nullptr, right.data()};
  EXPECT_EQ(source->CopyAudioFromBufferToMemory(skip, 16, false, 2), 4);
  EXPECT_TRUE(SentinelsOutside(left, 0, 0));
  // The memory pointer counts bytes, so + 2 skips one short and channel 1 is read as if it were
  // channel 0, still with the stride of two channels.
  EXPECT_TRUE(
      (Converted<short, short>(right.data(), false, 4, 1, 0, source->GetMemoryPtr() + 2, false, 4, 2, 0, 4, 1)));
}

TEST(Transfer, MaskSelectionAndInsertionOverTheFourLayoutPairs) {
  for (const bool bufferPlanar : {false, true}) {
    for (const bool blockPlanar : {false, true}) {
      SCOPED_TRACE((Name<float, short>(bufferPlanar, blockPlanar)));
      // Select channels 1 and 3 of a four-channel buffer; higher mask bits make no difference.
      const auto four = FilledBuffer<short>(bufferPlanar, 4, 6, 11);
      auto packed = Sentinels<float>(6 * 2);
      // The low four bits of the mask are 1010, channels 1 and 3. Bits above the buffer's four
      // channels are ignored, so two selected channels match the two the block has.
      ASSERT_EQ(four->SelectAudioChannelsFromBuffer<float>(packed.data(), 2, 0xFFFFFFFA, blockPlanar), 6);
      for (std::uint32_t k = 0; k < 2; ++k) {
        for (std::size_t f = 0; f < 6; ++f) {
          // Selected channels are packed in rising order: block channel 0 comes from buffer
          // channel 1, and block channel 1 from channel 3.
          const short in = Read<short>(four->GetMemoryPtr(), At(bufferPlanar, 6, 4, f, 1 + 2 * k));
          EXPECT_EQ(packed[At(blockPlanar, 6, 2, f, k)], (dsp::ConvertSample<float, short>(in)));
        }
      }
      // 0xA selects two channels but the block is declared with three; the mismatch is refused
      // with 0.
      EXPECT_EQ(four->SelectAudioChannelsFromBuffer<float>(packed.data(), 3, 0xA, blockPlanar), 0);

      // Insert a packed two-channel block into channels 0 and 2 of a three-channel buffer.
      auto three = FilledBuffer<float>(bufferPlanar, 3, 5, 12);
      const std::vector<unsigned char> before(three->GetMemoryPtr(), three->GetMemoryPtr() + three->GetDataSize());
      const auto block = dsptest::Samples<short>(5 * 2, 13);
      // 0x5 sets bits 0 and 2, so block channel 0 goes to buffer channel 0 and block channel 1 to
      // buffer channel 2. Channel 1 has to keep its earlier samples.
      ASSERT_EQ(three->InsertAudioChannelsToBuffer(block.data(), 5, 2, 0x5, blockPlanar), 5);
      for (std::size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(Read<float>(three->GetMemoryPtr(), At(bufferPlanar, 5, 3, f, 0)),
                  (dsp::ConvertSample<float, short>(block[At(blockPlanar, 5, 2, f, 0)])));
        EXPECT_EQ(Read<float>(three->GetMemoryPtr(), At(bufferPlanar, 5, 3, f, 2)),
                  (dsp::ConvertSample<float, short>(block[At(blockPlanar, 5, 2, f, 1)])));
        EXPECT_TRUE(SameSample(Read<float>(three->GetMemoryPtr(), At(bufferPlanar, 5, 3, f, 1)),
                               Read<float>(before.data(), At(bufferPlanar, 5, 3, f, 1))));
      }

      // Select from a wider block into the buffer, and the buffer into a wider block.
      auto two = AudioBuffer::Allocate(Format(CodecFor<float>(bufferPlanar), 2));
      const auto wideBlock = dsptest::Samples<short>(4 * 3, 14);
      // 0x6 picks channels 1 and 2 of the block for channels 0 and 1 of the buffer, which starts
      // empty and grows to 4 frames. The check reads the last frame of the second channel.
      ASSERT_EQ(two->SelectAudioChannelsToBuffer(wideBlock.data(), 4, 3, 0x6, blockPlanar), 4);
      EXPECT_EQ(Read<float>(two->GetMemoryPtr(), At(bufferPlanar, 4, 2, 3, 1)),
                (dsp::ConvertSample<float, short>(wideBlock[At(blockPlanar, 4, 3, 3, 2)])));
      auto wideOut = Sentinels<short>(4 * 3);
      // 0x3 puts the two buffer channels into block channels 0 and 1; channel 2 is not silenced
      // but keeps its sentinels.
      ASSERT_EQ(two->InsertAudioChannelsFromBuffer<short>(wideOut.data(), 3, 0x3, blockPlanar), 4);
      for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_TRUE(SameSample(wideOut[At(blockPlanar, 4, 3, f, 2)], dsptest::SentinelSample<short>()));
        // Buffer channel 1 came from channel 2 of the first block. The way through float and back
        // is exact for 16-bit samples, so plain equality holds.
        EXPECT_EQ(wideOut[At(blockPlanar, 4, 3, f, 1)], wideBlock[At(blockPlanar, 4, 3, f, 2)]);
      }
    }
  }
  // The mask has 32 bits and cannot name channel 32, so a buffer of 33 channels is refused even
  // though only channel 0 is wanted.
  const auto wide33 = AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 33), SampleCounter(2));
  std::vector<short> one(2);
  EXPECT_EQ(wide33->SelectAudioChannelsFromBuffer<short>(one.data(), 1, 1, false), 0);
  // Selecting every channel through pointers is the plain copy; fewer need valid pointers.
  const auto source = FilledBuffer<short>(false, 2, 3, 15);
  std::vector<short> c0(3), c1(3);
  short* both[] = {c0.data(), c1.data()};
  EXPECT_EQ(source->SelectAudioChannelsFromBuffer<short>(both, 2, 0x3), 3);
  short* missing[] = {nullptr};
  // A null pointer for a selected channel makes the whole call return 0, unlike
  // CopyAudioFromBufferToMemory above, which skips that channel.
  EXPECT_EQ(source->SelectAudioChannelsFromBuffer<short>(missing, 1, 0x2), 0);
  short* second[] = {c0.data()};
  // Pointers are numbered by selected channel, not by buffer channel: the first one receives
  // channel 1 and replaces what c0 got from channel 0.
  EXPECT_EQ(source->SelectAudioChannelsFromBuffer<short>(second, 1, 0x2), 3);
  // In two interleaved channels, frame 2 of channel 1 is element 2 * 2 + 1 = 5.
  EXPECT_EQ(c0[2], Read<short>(source->GetMemoryPtr(), 5));
  // An unknown memory format converts nothing but covers the count.
  auto target = AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 1));
  const std::vector<short> twelveBit(3 * 2);
  // The result is still 3 frames, so for such a format the returned count does not show that
  // samples were converted.
  EXPECT_EQ(target->SelectAudioChannelsToBuffer(twelveBit.data(), 12, false, 3, 2, 0x1, false), 3);
  EXPECT_EQ(target->InsertAudioChannelsToBuffer(twelveBit.data(), 12, false, 3, 1, 0x1, false), 3);
}

}  // namespace
