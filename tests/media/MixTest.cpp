// Mixing, gain and clearing: add-mixing with growth to silence, masks, mono mix-downs,
// crossfades over interleaved and planar buffers, gain ramps per plane, and clearing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MediaTestEnv.h"
#include "dsp/detail/MixRule.h"
#include "media/AudioBuffer.h"

namespace {

using namespace mediatest;
using media::AudioBuffer;
using media::AudioBufferPtr;

// T must be the sample type of the codec type, as the samples are copied in as raw bytes. For
// planar types the vector holds one whole plane after the other.
template <class T>
AudioBufferPtr BufferOf(AudioCodecType type, std::uint32_t channels, const std::vector<T>& samples) {
  // The division gives the number of frames, so the sample count has to be a multiple of the
  // channel count; otherwise the copy below would be larger than the frames allocated.
  auto b = AudioBuffer::Allocate(Format(type, channels),
                                 SampleCounter(static_cast<std::int64_t>(samples.size() / channels)));
  // Skipped for an empty vector, whose data() may be null; memcpy does not allow a null pointer
  // even for zero bytes.
  if (!samples.empty()) std::memcpy(b->GetMemoryPtr(), samples.data(), samples.size() * sizeof(T));
  return b;
}

// Returns the samples in memory order, so for a planar buffer the expected vectors list channel 0
// completely before channel 1.
template <class T>
std::vector<T> Contents(const AudioBuffer& b) {
  std::vector<T> out(b.GetDataSize() / sizeof(T));
  if (!out.empty()) std::memcpy(out.data(), b.GetMemoryPtr(), out.size() * sizeof(T));
  return out;
}

TEST(Mix, AddMixingGrowsWithSilenceAndMixesOnlyIntoFloat) {
  // A 16-bit buffer is prepared but not mixed.
  auto fixed = FilledBuffer<short>(false, 1, 10, 1);
  const auto before = Contents<short>(*fixed);
  const std::vector<short> source(10, 1000);
  // The full count is returned although no sample changes, so callers cannot tell from the result
  // whether a mix took place.
  EXPECT_EQ(fixed->MixAudioSamplesToBufferInterleaved<short>(source.data(), 0, 10, 1.0, 1.0), 10);
  EXPECT_EQ(Contents<short>(*fixed), before);

  // 80 samples are 40 stereo frames. Mixing 10 frames at frame 100 grows the buffer to 110 frames,
  // or 220 samples, and leaves frames 40 to 99, samples 80 to 199, as the gap.
  auto floats = BufferOf<float>(AudioCodecType::PCM32Float, 2, std::vector<float>(80, 0.25f));
  const std::vector<short> half(20, 16384);
  EXPECT_EQ(floats->MixAudioSamplesToBufferInterleaved<short>(half.data(), 100, 10, 1.0, 0.5), 10);
  const auto mixed = Contents<float>(*floats);
  ASSERT_EQ(mixed.size(), 220u);
  for (std::size_t i = 80; i < 200; ++i) ASSERT_EQ(mixed[i], 0.0f) << i;  // the gap is silent
  // 16384 is 0.5 at full scale, and the source weight of 0.5 makes it 0.25 on top of the silence.
  for (std::size_t i = 200; i < 220; ++i) ASSERT_EQ(mixed[i], 0.25f) << i;
  // The first weight applies to what is in the buffer and the second to the source. With 0.0 and
  // 1.0 the old 0.25 disappears and 0.5 remains.
  EXPECT_EQ(floats->MixAudioSamplesToBufferInterleaved<short>(half.data(), 0, 10, 0.0, 1.0), 10);
  EXPECT_EQ(Contents<float>(*floats)[0], 0.5f);

  // Growing an 8-bit buffer for a mix fills it with its silence, 128.
  auto u8 = BufferOf<unsigned char>(AudioCodecType::PCM8FixedU, 1, {1, 2});
  // Growth happens even though the 8-bit buffer takes no mix: 3 frames at frame 4 need 7 frames,
  // and the five new ones hold 128.
  EXPECT_EQ(u8->MixAudioSamplesToBufferInterleaved<float>(std::vector<float>(3).data(), 4, 3, 1.0, 1.0), 3);
  EXPECT_EQ(Contents<unsigned char>(*u8), (std::vector<unsigned char>{1, 2, 128, 128, 128, 128, 128}));

  // Planar buffers of several channels cannot take interleaved frames.
  auto planar = FilledBuffer<float>(true, 2, 4, 2);
  EXPECT_EQ(planar->MixAudioSamplesToBufferInterleaved<float>(std::vector<float>(8).data(), 0, 4, 1.0, 1.0), 0);
}

TEST(Mix, EverySourceTypeFollowsTheMixRule) {
  // Frames 3..10 of a 6-frame stereo buffer: 3..5 mixed into what was there, 6..10 grown.
  ForEachPair([&](auto d, auto s) {
    using D = typename decltype(d)::type;
    using S = typename decltype(s)::type;
    // Fixed-point destinations are not mixed into, so the rule can be checked for float and double
    // only, each against all source types.
    if constexpr (std::is_floating_point_v<D>) {
      // The extra parentheses keep the macro from reading the comma between the template arguments
      // as a separator.
      SCOPED_TRACE((dsptest::PairName<D, S>()));
      auto buffer = FilledBuffer<D>(false, 2, 6, 7);
      const auto before = Contents<D>(*buffer);
      const auto source = dsptest::Samples<S>(8 * 2, 8);
      ASSERT_EQ(buffer->template MixAudioSamplesToBufferInterleaved<S>(source.data(), 3, 8, 0.75, 0.5), 8);
      const auto after = Contents<D>(*buffer);
      // 8 frames from frame 3 end at frame 11, which makes 22 stereo samples.
      ASSERT_EQ(after.size(), 22u);
      for (std::size_t i = 0; i < after.size(); ++i) {
        // Samples 0 to 5 are the three frames before the mix and must stay the same bit for bit.
        if (i < 6) {
          ASSERT_TRUE(SameSample(after[i], before[i])) << i;
          continue;
        }
        // Samples up to index 11 existed before; those after it were grown as silence, so their
        // old value counts as 0.
        const double old = i < 12 ? static_cast<double>(before[i]) : 0.0;
        const D expected = static_cast<D>(old * 0.75 + dsp::detail::Weighted<D>(source[i - 6], 0.5));
        // Compares bits first. A NaN never equals itself and its bits may differ between the two
        // computations, so two NaNs are accepted as a match.
        ASSERT_TRUE(SameSample(after[i], expected) || (after[i] != after[i] && expected != expected)) << i;
      }
    }
  });
}

TEST(Mix, MaskAndBufferPartForms) {
  auto four = BufferOf<double>(AudioCodecType::PCM64Float, 4, std::vector<double>(8, 1.0));  // 2 frames
  const std::vector<float> pairs = {0.5f, 0.25f, -0.5f, -0.25f};
  // Mask 0x9 has bits 0 and 3 set, so the two source channels go to channels 0 and 3 in that
  // order. Frame 0 becomes 1 + 0.5 and 1 + 0.25, while channels 1 and 2 keep their 1.
  EXPECT_EQ(four->MixAudioSamplesToBufferInterleavedByMask<float>(pairs.data(), 0x9, 0, 2, 1.0, 1.0), 2);
  EXPECT_EQ(Contents<double>(*four), (std::vector<double>{1.5, 1, 1, 1.25, 0.5, 1, 1, 0.75}));
  // An empty mask selects no channel, yet the call reports both frames as done.
  EXPECT_EQ(four->MixAudioSamplesToBufferInterleavedByMask<float>(pairs.data(), 0, 0, 2, 1.0, 1.0), 2);
  EXPECT_EQ(Contents<double>(*four)[0], 1.5);

  // From another buffer: the mask must select as many channels as the source has.
  const auto twoChannels = BufferOf<float>(AudioCodecType::PCM32Float, 2, pairs);
  EXPECT_EQ(four->MixAudioSamplesByMaskFromBufferPartInterleaved(*twoChannels, 0x7, 0, 0, 0, 1.0, 1.0), 0);
  // The source start comes before the destination start, and a count of 0 means the rest of the
  // source. Frame 1 of the source, -0.5 and -0.25, thus goes into channels 1 and 2 of frame 0,
  // giving 0.5 and 0.75.
  EXPECT_EQ(four->MixAudioSamplesByMaskFromBufferPartInterleaved(*twoChannels, 0x6, 1, 0, 0, 1.0, 1.0), 1);
  EXPECT_EQ(Contents<double>(*four)[1], 0.5);
  EXPECT_EQ(Contents<double>(*four)[2], 0.75);
  const auto planarSource = FilledBuffer<float>(true, 2, 2, 3);
  EXPECT_EQ(four->MixAudioSamplesByMaskFromBufferPartInterleaved(*planarSource, 0x6, 0, 0, 0, 1.0, 1.0), 0);

  auto stereo = BufferOf<float>(AudioCodecType::PCM32Float, 2, std::vector<float>(4, 0.0f));
  // Frame 1 goes to frame 1 with a source weight of 2, which doubles -0.5 and -0.25.
  EXPECT_EQ(stereo->MixAudioSamplesFromBufferPartInterleaved(*twoChannels, 1, 1, 0, 1.0, 2.0), 1);
  EXPECT_EQ(Contents<float>(*stereo), (std::vector<float>{0, 0, -1.0f, -0.5f}));
  EXPECT_EQ(stereo->MixAudioSamplesFromBufferPartInterleaved(*planarSource, 0, 0, 0, 1.0, 1.0), 0);
  EXPECT_EQ(stereo->MixAudioSamplesFromBufferPartInterleaved(*FilledBuffer<float>(false, 1, 2, 1), 0, 0, 0, 1.0, 1.0),
            0);
}

TEST(Mix, MonoMixDowns) {
  // Allocated without a frame count; the first call below makes room for the frame it writes.
  auto mono = AudioBuffer::Allocate(Format(AudioCodecType::PCM32Float, 1));
  const std::vector<float> stereo = {1.0f, 0.5f};
  // Interleaved input is averaged over its channels: (1.0 + 0.5) / 2 = 0.75.
  EXPECT_EQ(mono->MixChannelsAndPutToMonoBuffer<float>(stereo.data(), 2, 0, 1), 1);
  EXPECT_EQ(Contents<float>(*mono)[0], 0.75f);
  const float* channels[] = {&stereo[0], &stereo[1]};
  // Separate channel pointers are summed without dividing, so the same two samples give 1.5. The
  // result replaces the earlier 0.75 and is not added to it.
  EXPECT_EQ(mono->MixChannelsAndPutToMonoBuffer<float>(channels, 2, 0, 1), 1);
  EXPECT_EQ(Contents<float>(*mono)[0], 1.5f);
  const float* withNull[] = {&stereo[0], nullptr};
  // One null channel pointer refuses the whole call, and so does a destination that is not mono.
  EXPECT_EQ(mono->MixChannelsAndPutToMonoBuffer<float>(withNull, 2, 0, 1), 0);
  auto two = AudioBuffer::Allocate(Format(AudioCodecType::PCM32Float, 2));
  EXPECT_EQ(two->MixChannelsAndPutToMonoBuffer<float>(stereo.data(), 2, 0, 1), 0);
  const auto source = BufferOf<short>(AudioCodecType::PCM16Fixed, 2, {16384, 0, 8192, 8192});
  // Takes source frame 1 and writes it to frame 0: both channels hold 8192, which is 0.25, and so
  // is their average.
  EXPECT_EQ(mono->MixChannelsFromBufferPartAndPutToMonoBuffer(*source, 1, 0, 0), 1);
  EXPECT_EQ(Contents<float>(*mono)[0], 0.25f);
  EXPECT_EQ(mono->MixChannelsFromBufferPartAndPutToMonoBuffer(*FilledBuffer<short>(true, 2, 2, 1), 0, 0, 0), 0);
}

TEST(Mix, Crossfades) {
  const auto ones = [](std::uint32_t channels, std::int64_t frames, bool planar) {
    return BufferOf<double>(planar ? AudioCodecType::PCM64FloatP : AudioCodecType::PCM64Float, channels,
                            std::vector<double>(static_cast<std::size_t>(frames) * channels, 1.0));
  };
  const auto zeros = BufferOf<short>(AudioCodecType::PCM16Fixed, 1, std::vector<short>(8, 0));
  auto b = ones(1, 4, false);
  double weight = 1.0;
  // The weight belongs to the buffer's own samples and drops by the step after each frame, while
  // the source gets the remainder. Fading ones to zeros therefore shows the weights themselves: 1,
  // 0.75, 0.5, 0.25. The variable is passed by reference and ends at the value for the next frame,
  // so a fade can continue in the next block.
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 0, 4), 4);
  EXPECT_EQ(Contents<double>(*b), (std::vector<double>{1.0, 0.75, 0.5, 0.25}));
  EXPECT_EQ(weight, 0.0);
  // A weight of 0 means the fade is already over, and the call refuses it.
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 0, 4), 0);

  b = ones(1, 6, false);
  weight = 1.0;
  // The fade is over after 4 frames; the remaining two are taken entirely from the source and the
  // weight stays at 0.
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 0, 6), 6);
  EXPECT_EQ(Contents<double>(*b), (std::vector<double>{1.0, 0.75, 0.5, 0.25, 0, 0}));
  EXPECT_EQ(weight, 0.0);

  b = ones(1, 6, false);
  // Here the steps do not meet 0 exactly: the six frames use 0.55 down to 0.05, and the last step
  // leaves the weight at -0.05. The comparisons need a tolerance because 0.1 has no exact binary
  // form.
  weight = 0.55;
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.1, 0, 0, 6), 6);
  EXPECT_NEAR(weight, -0.05, 1e-12);
  EXPECT_NEAR(Contents<double>(*b)[5], 0.05, 1e-12);

  b = ones(1, 8, false);
  weight = 1.0;
  // The destination start comes first here, then the source start, the reverse of the order in the
  // mixing calls.
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 4, 0, 4), 4);
  EXPECT_EQ(Contents<double>(*b), (std::vector<double>{1, 1, 1, 1, 1.0, 0.75, 0.5, 0.25}));

  for (const auto& [w, step] : std::vector<std::pair<double, double>>{{1.5, 0.1}, {1.0, 0.0}, {0.0, 0.1}}) {
    // A refused call must leave the caller's weight as it was; the copy makes that visible for a
    // weight above 1, a step of 0 and a finished fade.
    double bad = w;
    EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, bad, step, 0, 0, 4), 0);
    EXPECT_EQ(bad, w);
  }
  weight = 1.0;
  // The channel counts must agree and the destination must hold float samples; either fault gives
  // 0 frames.
  EXPECT_EQ(ones(2, 4, false)->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 0, 4), 0);
  EXPECT_EQ(BufferOf<short>(AudioCodecType::PCM16Fixed, 1, std::vector<short>(4))
                ->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 0, 4),
            0);

  // Planar buffers fade plane by plane, also from an interleaved source.
  for (const bool sourcePlanar : {false, true}) {
    auto planar = ones(2, 4, true);
    const auto source = BufferOf<float>(
        sourcePlanar ? AudioCodecType::PCM32FloatP : AudioCodecType::PCM32Float, 2,
        sourcePlanar ? std::vector<float>{0, 0, 0, 0, -1, -1, -1, -1} : std::vector<float>{0, -1, 0, -1, 0, -1, 0, -1});
    weight = 1.0;
    EXPECT_EQ(planar->XFadeAudioSamplesBufferPartInterleaved(*source, weight, 0.5, 1, 1, 3), 3);
    // Frames 1 to 3 use the weights 1, 0.5 and 0 in both planes, each plane starting again from
    // the initial weight. Against a source of -1 the second plane becomes 1, then 0.5 - 0.5 = 0,
    // then -1.
    EXPECT_EQ(Contents<double>(*planar), (std::vector<double>{1, 1, 0.5, 0, 1, 1, 0, -1}));
    EXPECT_EQ(weight, 0.0);
  }
  // Count 0 reaches to the end when both ends agree.
  b = ones(1, 4, false);
  weight = 1.0;
  // 4 frames are left in the buffer and 8 - 4 = 4 in the source. Starting the source at 3 would
  // leave 5 against 4, which is refused below.
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 4, 0), 4);
  weight = 1.0;
  EXPECT_EQ(b->XFadeAudioSamplesBufferPartInterleaved(*zeros, weight, 0.25, 0, 3, 0), 0);
}

TEST(Mix, GainRampsInterleavedAndPlanar) {
  struct Case {
    double start, end;
    std::int64_t offset, count;
    std::vector<double> expected;
  };
  // Frame k gets start + (end - start) * (k - offset) / count, so the end value itself is not
  // reached inside the ramp. With offset -2 and count 4, frames 0 and 1 are already at steps 2 and
  // 3, giving 0.5 and 0.75. Frames outside the ramp keep their level, a count of 0 runs to the end
  // of the buffer, and a negative count does nothing.
  const Case cases[] = {
      {0, 1, 0, 4, {0, 0.25, 0.5, 0.75}}, {0, 1, -2, 4, {0.5, 0.75, 1, 1}}, {0, 1, 2, 4, {1, 1, 0, 0.25}},
      {2, 2, 0, 0, {2, 2, 2, 2}},         {2, 2, 4, 0, {1, 1, 1, 1}},       {2, 2, -5, 4, {1, 1, 1, 1}},
      {2, 2, 1, -1, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    for (const bool planar : {false, true}) {
      // Two channels, the second at -1: every plane gets the same ramp.
      auto d = BufferOf<double>(
          planar ? AudioCodecType::PCM64FloatP : AudioCodecType::PCM64Float, 2,
          planar ? std::vector<double>{1, 1, 1, 1, -1, -1, -1, -1} : std::vector<double>{1, -1, 1, -1, 1, -1, 1, -1});
      d->ApplyGainFade(c.start, c.end, c.offset, c.count);
      auto f = BufferOf<float>(
          planar ? AudioCodecType::PCM32FloatP : AudioCodecType::PCM32Float, 2,
          planar ? std::vector<float>{1, 1, 1, 1, -1, -1, -1, -1} : std::vector<float>{1, -1, 1, -1, 1, -1, 1, -1});
      f->ApplyGainFade(c.start, c.end, c.offset, c.count);
      const auto dv = Contents<double>(*d);
      const auto fv = Contents<float>(*f);
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(dv[At(planar, 4, 2, k, 0)], c.expected[k]) << k;
        EXPECT_EQ(dv[At(planar, 4, 2, k, 1)], -c.expected[k]) << k;
        // Exact comparison is possible because all the gains used are whole numbers or quarters,
        // which float holds without rounding.
        EXPECT_EQ(fv[At(planar, 4, 2, k, 0)], static_cast<float>(c.expected[k])) << k;
        EXPECT_EQ(fv[At(planar, 4, 2, k, 1)], -static_cast<float>(c.expected[k])) << k;
      }
    }
  }
  auto fixed = BufferOf<short>(AudioCodecType::PCM16Fixed, 1, {100, 200});
  // Gain is not applied to fixed-point samples; the buffer stays as it was.
  fixed->ApplyGain(2, 0, 0);
  EXPECT_EQ(Contents<short>(*fixed), (std::vector<short>{100, 200}));
}

TEST(Mix, Clearing) {
  auto u8 = BufferOf<unsigned char>(AudioCodecType::PCM8FixedU, 3, {1, 2, 3, 4, 5, 6});
  // The argument is a mask of channels, not an index, so 0 selects none.
  u8->ClearAudioChannels(0);
  EXPECT_EQ(Contents<unsigned char>(*u8), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
  // 0x5 selects channels 0 and 2. The silence of unsigned 8-bit samples is 128, not 0.
  u8->ClearAudioChannels(0x5);
  EXPECT_EQ(Contents<unsigned char>(*u8), (std::vector<unsigned char>{128, 2, 128, 128, 5, 128}));
  u8->ClearAudioChannels(0x7);
  EXPECT_EQ(Contents<unsigned char>(*u8), std::vector<unsigned char>(6, 128));

  auto wide = FilledBuffer<short>(false, 32, 3, 4);
  const auto before = Contents<short>(*wide);
  wide->ClearAudioChannels(0x1);
  const auto after = Contents<short>(*wide);
  // With 32 channels, bit 0 must reach samples 0, 32 and 64 and leave the neighbouring channels
  // alone.
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i % 32 == 0 ? 0 : before[i]) << i;

  auto planar = BufferOf<int>(AudioCodecType::PCM32FixedP, 2,
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  // Here a count of 0 means no frames, unlike in the mixing and fading calls, where it means the
  // rest.
  planar->ClearAudioSamples(0, 0);
  EXPECT_EQ(Contents<int>(*planar)[0], 1);
  // The count is cut to the 10 frames of each plane, so frames 8 and 9 are cleared at indexes 8,
  // 9, 18 and 19 and the second plane's start is not touched.
  planar->ClearAudioSamples(8, 100);
  EXPECT_EQ(Contents<int>(*planar),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0}));
  // A negative start refuses the call; it is not cut to the part that lies inside the buffer.
  planar->ClearAudioSamples(-1, 2);
  EXPECT_EQ(Contents<int>(*planar)[0], 1);
  planar->ClearAudioSamples(0, 10);
  EXPECT_EQ(Contents<int>(*planar), std::vector<int>(20, 0));
  // The samples take 20 * 4 = 80 bytes, but the block has 96. Clearing all frames must also zero
  // the bytes after the samples.
  EXPECT_EQ(planar->GetMemorySize(), 96u);
  const unsigned char* memory = planar->GetMemoryPtr();
  for (std::size_t i = 0; i < planar->GetMemorySize(); ++i) ASSERT_EQ(memory[i], 0) << i;  // the whole block

  auto u8Frames = BufferOf<unsigned char>(AudioCodecType::PCM8FixedU, 1, {1, 2, 3});
  // One frame in the middle, to show that both neighbours survive and that the frame form uses 128
  // as silence too.
  u8Frames->ClearAudioSamples(1, 1);
  EXPECT_EQ(Contents<unsigned char>(*u8Frames), (std::vector<unsigned char>{1, 128, 3}));
}

}  // namespace
